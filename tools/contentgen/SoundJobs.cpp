// Sound effects (mono) and the menu, pause and game-over loops (stereo).

#include <cmath>
#include <functional>

#include "Audio.h"
#include "Composer.h"
#include "Job.h"
#include "Random.h"

namespace contentgen {

namespace {

using synth::Wave;

// Draws all layers into a mono track and normalises last, so the peak applies to the finished mix
// and not to a single layer.
Track effect(double seconds, const std::function<void(Track&)>& draw, double peak = 0.8) {
  Track t(1, seconds);
  draw(t);
  t.normalise(peak);
  return t;
}

// The name serves as both job name and file name. The length is that of the whole track, so
// whatever draw adds has to fit within it.
struct Effect {
  std::string name;
  double seconds;
  std::function<void(Track&)> draw;
};

std::vector<Effect> effects() {
  std::vector<Effect> list;
  list.push_back({"scrollMenu", 0.12, [](Track& t) { synth::tone(t, 0, 0.1, 880, 990, 0.6, Wave::Square, 0.002, 0.06); }});
  list.push_back({"confirmMenu", 0.9, [](Track& t) {
                    // A rising major arpeggio. The notes start 0.07 s apart and overlap; the last
                    // runs from 0.21 to 0.81 s, inside the track's 0.9.
                    const double notes[] = {72, 76, 79, 84};
                    for (int i = 0; i < 4; ++i)
                      synth::tone(t, i * 0.07, 0.6, midiToHz(notes[i]), midiToHz(notes[i]), 0.4, Wave::Triangle, 0.003, 0.4);
                  }});
  list.push_back({"cancelMenu", 0.4, [](Track& t) { synth::tone(t, 0, 0.35, 660, 330, 0.6, Wave::Square, 0.002, 0.2); }});
  for (int i = 1; i <= 3; ++i)
    list.push_back({"missnote" + std::to_string(i), 0.5, [i](Track& t) {
                      // Each variant has its own fixed seed, 41 to 43, so the noise differs
                      // between the three files but stays the same from run to run.
                      Random rng(40 + i);
                      // The starting pitch drops with the variant, 160, 140 and 120 Hz, and all
                      // three slide down to 70.
                      synth::tone(t, 0, 0.4, 180.0 - i * 20, 70, 0.7, Wave::Saw, 0.002, 0.2);
                      synth::noiseBurst(t, 0, 0.15, 0.3, rng, 0.2);
                    }});
  // Three equal notes and then one an octave higher, 12 semitones up, for the last cue, which also
  // lasts longer. Both arrays are read with the same index.
  const double countdown[] = {69, 69, 69, 81};
  const char* countNames[] = {"intro3", "intro2", "intro1", "introGo"};
  for (int i = 0; i < 4; ++i)
    list.push_back({countNames[i], i == 3 ? 0.8 : 0.5, [i, hz = midiToHz(countdown[i])](Track& t) {
                      synth::kick(t, 0, 0.7);
                      synth::tone(t, 0, i == 3 ? 0.7 : 0.4, hz, hz, 0.5, Wave::Triangle, 0.002, 0.25);
                    }});
  list.push_back({"dvl_loss_sfx", 1.6, [](Track& t) {
                    Random rng(50);
                    synth::noiseBurst(t, 0, 0.4, 0.5, rng, 0.3);
                    synth::tone(t, 0.05, 1.4, 440, 110, 0.5, Wave::Saw, 0.005, 0.6);
                  }});
  list.push_back({"dialogue", 0.06, [](Track& t) { synth::tone(t, 0, 0.05, 1200, 1100, 0.5, Wave::Square, 0.001, 0.03); }});
  list.push_back({"ChartingTick", 0.05, [](Track& t) { synth::tone(t, 0, 0.04, 2000, 2000, 0.6, Wave::Sine, 0.001, 0.03); }});
  list.push_back({"Metronome_Tick", 0.06, [](Track& t) {
                    synth::tone(t, 0, 0.05, 1500, 1500, 0.6, Wave::Triangle, 0.001, 0.04);
                  }});
  for (int i = 1; i <= 4; ++i)
    list.push_back({"GF_" + std::to_string(i), 0.25, [i](Track& t) {
                      // Each variant sits three semitones above the one before: notes 67, 70, 73
                      // and 76.
                      synth::voice(t, 0, 0.2, 64 + i * 3, Timbre::Girl, 0.6);
                    }});
  return list;
}

// Pairs a file name with the plan it is rendered from; a new row in the table below is enough to
// add another music job.
struct Loop {
  const char* name;
  LoopPlan plan;
};

// freakyMenu's tempo is the title layout's "bpm".
const Loop kLoops[] = {
    {"freakyMenu", {kMenuBpm, 8, 62, 7001, true, true, 1.0}},
    {"breakfast", {80, 8, 57, 7002, false, true, 0.7}},
    {"gameOver", {90, 4, 52, 7003, false, true, 0.8}},
    {"offsetSong", {128, 8, 60, 7004, true, false, 1.0}},
};

}  // namespace

const double kTitleBpm = 102;

void addSoundJobs(JobList& jobs) {
  // The list is a temporary that ends with this loop, so every job must capture its own copy of
  // the effect.
  for (Effect& e : effects())
    jobs.push_back({"sounds/" + e.name, [e](Output& out) {
                      writeOgg(out, "sounds/" + e.name + ".ogg", effect(e.seconds, e.draw));
                    }});
}

void addMusicJobs(JobList& jobs) {
  for (const Loop& loop : kLoops)
    jobs.push_back({std::string("music/") + loop.name, [loop](Output& out) {
                      writeOgg(out, std::string("music/") + loop.name + ".ogg", renderLoop(loop.plan));
                    }});
  // A one-off ending, drawn here directly instead of through a loop plan.
  jobs.push_back({"music/gameOverEnd", [](Output& out) {
                    Track t(2, 3.0);
                    // The chord's notes enter 0.05 s apart, like a strum. The last starts at 0.15
                    // s and lasts 2.6, so it ends at 2.75, within the 3 seconds of the track.
                    const int chord[] = {64, 67, 72, 76};
                    for (int i = 0; i < 4; ++i)
                      synth::tone(t, i * 0.05, 2.6, midiToHz(chord[i]), midiToHz(chord[i]), 0.2, Wave::Triangle, 0.005, 1.5);
                    synth::kick(t, 0, 0.8);
                    t.normalise(0.8);
                    writeOgg(out, "music/gameOverEnd.ogg", t);
                  }});
}

}  // namespace contentgen
