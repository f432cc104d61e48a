/*
 * Keeps the song's tempo figures and turns times into steps and hit errors into ratings.
 * mapBPMChanges walks a chart once and records where each tempo change falls in steps and
 * milliseconds; changeAt finds the entry in force and stepAt counts steps from it. stepAt divides
 * by the current stepCrochet, so changeBPM has to be called with that entry's tempo first. The
 * state is static, shared by every caller, and reset() puts it back to its starting values.
 */
#include "Conductor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ClientPrefs.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

using platform::rt::Ref;
using platform::rt::Value;

double Conductor::bpm = DEFAULT_BPM;
// 600 ms a beat and 150 ms a step are what changeBPM gives for a tempo of 100. They are written
// out here and in reset(), so neither follows a change to DEFAULT_BPM.
double Conductor::crochet = 600;
double Conductor::stepCrochet = 150;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
double Conductor::safeZoneOffset = 0;
std::vector<Ref<BpmChangeEntry>> Conductor::bpmChangeMap;

namespace {

// Beyond the bounds a step is too short (a hold makes pieces by the
// million) or too long for any song.
bool usableTempo(double tempo) { return tempo >= Conductor::MIN_BPM && tempo <= Conductor::MAX_BPM; }

// A chart number, or nothing when the key is absent or holds no number.
bool numberOf(const Value& record, const char* key, double& out) {
  if (!record.isRecord()) return false;
  Value v = record.asRecord()->get(key);
  if (!v.isNumber()) return false;
  out = v.asFloat();
  return true;
}

// A section's length in whole steps: absent, negative or not finite counts
// as 0, so the map's steps and times never go backwards.
int64_t lengthInSteps(const Value& section) {
  double length = 0;
  if (!numberOf(section, "lengthInSteps", length) || !std::isfinite(length) || length <= 0) return 0;
  return std::min<int64_t>(static_cast<int64_t>(length), std::numeric_limits<int32_t>::max());
}

// Casting a double outside the int32_t range is undefined in C++, hence the bounds first. NaN
// would slip past both tests, so callers hand in finite numbers.
int32_t saturate(double value) {
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

void Conductor::changeBPM(double newBpm) {
  // A refused tempo leaves bpm, crochet and stepCrochet as they were, so the three keep agreeing.
  // A tempo of 150 gives 400 ms a beat and 100 ms a step.
  if (!usableTempo(newBpm)) {
    RT_TRACE("Ignored the tempo " + platform::rt::formatFloat(newBpm) + ": the tempo stays " +
             platform::rt::formatFloat(bpm));
    return;
  }
  bpm = newBpm;
  crochet = 60 / newBpm * 1000;
  stepCrochet = 60 / newBpm * 1000 * 0.25;
}

void Conductor::mapBPMChanges(const Value& song) {
  bpmChangeMap = {};
  double curBpm = DEFAULT_BPM;
  double chartBpm = 0;
  if (numberOf(song, "bpm", chartBpm) && usableTempo(chartBpm)) curBpm = chartBpm;
  int64_t totalSteps = 0;
  double totalPos = 0;
  Ref<platform::rt::IArray> notes = song.isRecord() ? song.asRecord()->get("notes").asIArray() : nullptr;
  const int32_t n = notes ? notes->get_length() : 0;
  for (int32_t i = 0; i < n; ++i) {
    Value section = notes->read(i);
    double sectionBpm = 0;
    // A change without a usable tempo is no change: the tempo in force goes on.
    const bool changes = section.isRecord() && section.asRecord()->get("changeBPM").truthy();
    if (changes && numberOf(section, "bpm", sectionBpm) && usableTempo(sectionBpm) &&
        sectionBpm != curBpm) {
      curBpm = sectionBpm;
      // Recorded before this section's length is added, so the entry marks its start. At tempo
      // 100, a first section of 16 steps lasts 2400 ms; a change to 150 in the second is stored at
      // step 16 and 2400 ms, and its 16 steps then add 1600 ms.
      bpmChangeMap.push_back(platform::rt::make<BpmChangeEntry>(saturate(static_cast<double>(totalSteps)), totalPos,
                                                                curBpm));
    }
    int64_t deltaSteps = lengthInSteps(section);
    totalSteps = std::min<int64_t>(totalSteps + deltaSteps, std::numeric_limits<int32_t>::max());
    totalPos += 60 / curBpm * 1000 * 0.25 * static_cast<double>(deltaSteps);
  }
  RT_VERBOSE("new BPM map BUDDY " + describeMap());
}

std::string Conductor::describeMap() {
  std::string text = "[";
  for (size_t i = 0; i < bpmChangeMap.size(); ++i) {
    const BpmChangeEntry* e = bpmChangeMap[i].get();
    if (i) text += ",";
    if (!e) {
      text += "null";
      continue;
    }
    text += "{stepTime: " + std::to_string(e->stepTime) + ", songTime: " + platform::rt::formatFloat(e->songTime) +
            ", bpm: " + platform::rt::formatFloat(e->bpm) + "}";
  }
  return text + "]";
}

// The edge of a window counts as inside: with windows of 45, 90 and 135, a diff of 90 is good and
// 136 falls through all three. diff is compared with its sign.
std::string Conductor::judgeNote(const Ref<platform::rt::Object>&, double diff) {
  const int32_t windows[] = {ClientPrefs::sickWindow, ClientPrefs::goodWindow, ClientPrefs::badWindow};
  const char* const names[] = {"sick", "good", "bad"};
  for (int i = 0; i < 3; ++i)
    if (diff <= windows[i]) return names[i];
  return "shit";
}

double Conductor::safeZoneFor(double safeFrames) { return safeFrames / 60 * 1000; }

// The pointer is borrowed from bpmChangeMap, and is null when no entry starts at or before the
// position.
BpmChangeEntry* Conductor::changeAt(double position) {
  BpmChangeEntry* current = nullptr;
  // No early exit: the last entry at or before the position wins, also in a
  // map a script has reordered.
  for (const auto& entry : bpmChangeMap)
    if (entry && entry->songTime <= position) current = entry.get();
  return current;
}

// With a change at step 16 and 2400 ms and steps of 100 ms, position 2650 gives floor(2.5) = 2, so
// step 18. Rounding down puts -50 ms at step -1, not 0. A stepCrochet of 0 fails the finite test,
// and step is left untouched.
bool Conductor::stepAt(double position, double noteOffset, int32_t& step) {
  const BpmChangeEntry* change = changeAt(position);
  const int32_t stepTime = change ? change->stepTime : 0;
  const double songTime = change ? change->songTime : 0;
  const double steps = std::floor((position - noteOffset - songTime) / stepCrochet);
  if (!std::isfinite(steps)) return false;
  step = saturate(static_cast<double>(stepTime) + steps);
  return true;
}

void Conductor::reset() {
  bpm = DEFAULT_BPM;
  crochet = 600;
  stepCrochet = 150;
  songPosition = 0;
  lastSongPos = 0;
  offset = 0;
  safeZoneOffset = safeZoneFor(ClientPrefs::safeFrames);
  bpmChangeMap = {};
}

// After the settings' defaults (ClientPrefs_defaults, order 0): the hit
// window follows the default safeFrames.
RT_STATIC_INIT(Conductor_defaults, 10) { Conductor::reset(); }

// The fields are bound directly: writing bpm by name leaves crochet and stepCrochet alone, while
// changeBPM updates all three.
RT_REFLECT(Conductor, "Conductor") {
  c.staticField("bpm", &Conductor::bpm);
  c.staticField("crochet", &Conductor::crochet);
  c.staticField("stepCrochet", &Conductor::stepCrochet);
  c.staticField("songPosition", &Conductor::songPosition);
  c.staticField("lastSongPos", &Conductor::lastSongPos);
  c.staticField("offset", &Conductor::offset);
  c.staticField("safeZoneOffset", &Conductor::safeZoneOffset);
  c.staticField("bpmChangeMap", &Conductor::bpmChangeMap);
  c.staticMethod("changeBPM", &Conductor::changeBPM);
  c.staticMethod("mapBPMChanges", &Conductor::mapBPMChanges);
  c.staticMethod("judgeNote", &Conductor::judgeNote, {Value(), Value(0.0)});
}
