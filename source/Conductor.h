#pragma once
// The song clock: the tempo with its beat and step lengths (ms), the song
// position (ms, double: never rounded to frames), the tempo changes of the
// loaded chart and the hit window. Song play owns the values during a song;
// screens and notes only read them. Scripts read and write every field by
// name.
//
// A tempo must be a number from MIN_BPM to MAX_BPM: changeBPM keeps the tempo in
// force instead of making the step length infinite, mapBPMChanges skips
// such changes and gives a chart without a usable tempo 100 bpm, and
// stepAt never turns a NaN or infinite quotient into a step.

#include <cstdint>
#include <string>
#include <vector>

#include "BpmChangeEntry.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class Conductor : public platform::rt::Object {
  RT_DECLARE_CLASS(Conductor, platform::rt::Object)
 public:
  Conductor() = delete;

  // The tempo of a chart that gives none (or none above 0).
  static constexpr double DEFAULT_BPM = 100;
  // The tempos a chart may use.
  static constexpr double MIN_BPM = 1;
  static constexpr double MAX_BPM = 1000;

  static double bpm;
  static double crochet;
  static double stepCrochet;
  static double songPosition;
  static double lastSongPos;
  static double offset;
  static double safeZoneOffset;
  static std::vector<platform::rt::Ref<BpmChangeEntry>> bpmChangeMap;

  static void changeBPM(double newBpm);
  // Rebuilds bpmChangeMap from a parsed chart tree ("bpm", "notes" with each
  // section's "changeBPM", "bpm" and "lengthInSteps").
  static void mapBPMChanges(const platform::rt::Value& song);
  // The rating of a hit `diff` ms off; `note` is accepted and ignored.
  static std::string judgeNote(const platform::rt::Ref<platform::rt::Object>& note = nullptr, double diff = 0);

  // safeFrames / 60 * 1000.
  static double safeZoneFor(double safeFrames);
  // The last tempo change at or before `position` (a change exactly at the
  // position counts); null before the first one.
  static BpmChangeEntry* changeAt(double position);
  // The step at `position` with `noteOffset` ms taken off: the change's
  // step plus the whole steps since the change, at stepCrochet. False, and
  // `step` untouched, when that is not a finite number; a step beyond the
  // 32-bit range is held at its end.
  static bool stepAt(double position, double noteOffset, int32_t& step);
  // The text form of bpmChangeMap, as the map's trace line shows it.
  static std::string describeMap();
  // Every field back to its start-up value (tests, a new run).
  static void reset();
};
