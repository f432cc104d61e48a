// The three songs: instrumental and vocal tracks, the three charts and the
// events file, all from one composition.

#include "Audio.h"
#include "Composer.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"

namespace contentgen {

namespace {

enum class Difficulty { Easy, Normal, Hard };

// Both step and length count sixteenths, 16 steps to a section. A length of 1 is a plain tap, and
// anything longer becomes a hold.
struct ChartNote {
  int step, length, lane;
  bool hazard;
};

// Hard takes every event; Normal keeps the eighth-note events, merging a
// sixteenth into the note it follows; Easy keeps the events on beats and
// halves their holds. Hazards are for Hard only.
std::vector<ChartNote> notesFor(const Composition& song, Difficulty difficulty) {
  std::vector<ChartNote> notes;
  for (const PhraseEvent& e : song.events) {
    ChartNote note{e.step, e.length, e.lane, e.hazard};
    if (difficulty == Difficulty::Hard) {
      notes.push_back(note);
      continue;
    }
    // Skipped before the rules below, so a hazard never lengthens the note in front of it.
    if (e.hazard) continue;
    if (difficulty == Difficulty::Normal) {
      // An off-beat sixteenth is merged only if the last kept note ends exactly where it starts: a
      // tap at step 4 followed by one at step 5 becomes a single note of length 2, in the first
      // one's lane. After a gap the sixteenth is dropped. This relies on the events being in step
      // order.
      if (e.step % 2 == 0) {
        notes.push_back(note);
      } else if (!notes.empty() && notes.back().step + notes.back().length == e.step) {
        notes.back().length += e.length;
      }
    } else if (e.step % 4 == 0) {
      // The hold is length less 1, and that part is halved, rounding down: length 5 becomes 3,
      // length 2 becomes 1, and a tap stays a tap.
      note.length = 1 + (e.length - 1) / 2;
      notes.push_back(note);
    }
  }
  return notes;
}

// The fields common to the charts and the events file. Both callers start from this record and set
// the keys in which they differ, so the empty notes and events here are defaults.
JsonValue header(const Composition& song) {
  JsonValue s = JsonValue::object();
  s.set("song", song.plan.name)
      .set("notes", JsonValue::array())
      .set("events", JsonValue::array())
      .set("bpm", song.plan.tempo.bpmOf(0))
      .set("needsVoices", true)
      .set("speed", song.plan.speed)
      .set("player1", "bf")
      .set("player2", song.plan.opponent)
      .set("gfVersion", "gf")
      .set("stage", "stage")
      .set("arrowSkin", "NOTE_assets")
      .set("splashSkin", "noteSplashes")
      .set("validScore", true);
  return s;
}

JsonValue chart(const Composition& song, Difficulty difficulty) {
  const TempoMap& tempo = song.plan.tempo;
  std::vector<ChartNote> notes = notesFor(song, difficulty);
  JsonValue sections = JsonValue::array();
  // Runs on across the sections, so each note is placed once. The notes must be sorted by step;
  // one out of order would stop the inner loop and hold back all notes after it.
  size_t next = 0;
  for (int section = 0; section < tempo.sections(); ++section) {
    JsonValue sectionNotes = JsonValue::array();
    for (; next < notes.size() && notes[next].step / 16 == section; ++next) {
      const ChartNote& n = notes[next];
      double time = tempo.timeOfStep(n.step) * 1000.0;
      // Times are in milliseconds. The first step is the tap itself, so length 3 with steps of
      // 0.125 s gives a hold of 250, and length 1 gives 0. The step length is that of the section
      // where the note starts.
      double hold = (n.length - 1) * tempo.stepSeconds(section) * 1000.0;
      JsonValue entry = JsonValue::array({time, n.lane, hold});
      // Only hazards have a fourth element, the note type; plain notes stay at three.
      if (n.hazard) entry.push("Hurt Note");
      sectionNotes.push(std::move(entry));
    }
    JsonValue s = JsonValue::object();
    s.set("sectionNotes", std::move(sectionNotes))
        .set("lengthInSteps", 16)
        .set("typeOfSection", 0)
        .set("mustHitSection", song.sectionSinger[static_cast<size_t>(section)] == Singer::Player)
        .set("gfSection", false)
        .set("bpm", tempo.bpmOf(section))
        .set("changeBPM", tempo.changesAt(section))
        .set("altAnim", false);
    sections.push(std::move(s));
  }
  JsonValue record = header(song);
  record.set("notes", std::move(sections));
  if (difficulty == Difficulty::Easy) record.set("speed", song.plan.speed * 0.85);
  JsonValue file = JsonValue::object();
  file.set("song", std::move(record));
  return file;
}

// A camera zoom where the tempo rises and a cheer after the last sung bar.
JsonValue eventsFile(const Composition& song) {
  const TempoMap& tempo = song.plan.tempo;
  JsonValue events = JsonValue::array();
  // Starts at 1 because the opening tempo is already in the header and is no change.
  for (int section = 1; section < tempo.sections(); ++section)
    if (tempo.changesAt(section))
      events.push(JsonValue::array({tempo.timeOfStep(section * 16) * 1000.0,
                                    JsonValue::array({JsonValue::array({"Add Camera Zoom", "0.03", "0.04"})})}));
  // Placed at the start of the last section: with 20 sections that is step 304.
  events.push(JsonValue::array({tempo.timeOfStep((tempo.sections() - 1) * 16) * 1000.0,
                                JsonValue::array({JsonValue::array({"Hey!", "BF", "0.6"})})}));
  JsonValue record = header(song);
  record.set("events", std::move(events)).set("player3", nullptr).set("validScore", false);
  JsonValue file = JsonValue::object();
  file.set("song", std::move(record));
  return file;
}

// Composes once, so the three difficulties are selections from the same events. Normal has no
// suffix in its file name, and only a plan with hazards gets an events file.
void writeCharts(Output& out, const SongPlan& plan) {
  Composition song = compose(plan);
  std::string base = "data/" + plan.folder + "/" + plan.folder;
  out.writeText(base + "-easy.json", chart(song, Difficulty::Easy).dump());
  out.writeText(base + ".json", chart(song, Difficulty::Normal).dump());
  out.writeText(base + "-hard.json", chart(song, Difficulty::Hard).dump());
  if (plan.hazards > 0) out.writeText("data/" + plan.folder + "/events.json", eventsFile(song).dump());
}

}  // namespace

void addSongJobs(JobList& jobs) {
  for (const SongPlan& plan : songPlans()) {
    // One job for both tracks: their levels are set together, by the mix.
    jobs.push_back({"songs/" + plan.folder, [plan](Output& out) {
                      // The chart job composes the same plan separately, so sound and charts match
                      // only as long as compose gives the same result for the same plan.
                      auto [inst, voices] = renderSongMix(compose(plan));
                      writeOgg(out, "songs/" + plan.folder + "/Inst.ogg", inst);
                      writeOgg(out, "songs/" + plan.folder + "/Voices.ogg", voices);
                    }});
    // The plan is captured by value, since the job runs after this loop and its reference are
    // gone.
    jobs.push_back({"data/" + plan.folder, [plan](Output& out) { writeCharts(out, plan); }});
  }
}

}  // namespace contentgen
