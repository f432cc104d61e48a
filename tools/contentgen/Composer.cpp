/*
 * Turns song plans into notes and sound. compose draws rhythms and lanes from a seeded generator,
 * and its event list drives renderVoices; renderInstrumental builds the backing from the plan
 * alone, through the same chordOf and tempo map, so the two tracks agree in harmony and time.
 * renderSongMix runs both and sets their common level. renderLoop needs no Composition and works
 * from a LoopPlan.
 */
#include "Composer.h"

#include <algorithm>
#include <cmath>

#include "GenError.h"
#include "Random.h"

namespace contentgen {

// Overwrites every section up to the end, so several changes must be made in ascending order: a
// later call for an earlier section wipes out those after it.
void TempoMap::change(int section, double bpm) {
  for (size_t i = static_cast<size_t>(section); i < _bpm.size(); ++i) _bpm[i] = bpm;
}

double TempoMap::timeOfStep(int step) const {
  double t = 0;
  int section = 0;
  // Whole bars are summed at their own tempo, then the remaining steps. With 16 bars at 140 and
  // 160 from there on, step 264 is 27.43 s plus 8 steps of 0.09375 s, about 28.18 s.
  while (step >= 16 && section < sections()) {
    t += 16 * stepSeconds(section);
    step -= 16;
    ++section;
  }
  // At the song's end step, section equals sections(), one past the table; the clamp keeps the
  // index valid.
  int last = std::min(section, sections() - 1);
  return t + step * stepSeconds(last);
}

namespace {

struct Hit {
  int start, length;
};

// One-bar rhythms (start step, length in steps), from sparse to busy.
const std::vector<std::vector<Hit>> kPatterns = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 6}, {8, 6}},
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
    {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {8, 1}, {9, 1}, {10, 2}, {12, 4}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 3}, {11, 3}, {14, 2}},
    {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 2}, {10, 1}, {11, 1}, {12, 4}},
};

// A four-bar progression over the key: I, vi, IV, V.
const int kProgression[4] = {0, 9, 5, 7};

// The four tones rise in order, which lets compose index them by lane. Key 60 in section 1 has the
// minor vi chord: 69, 72, 76, 81.
std::vector<int> chordOf(int key, int section) {
  int root = key + kProgression[section % 4];
  bool minor = kProgression[section % 4] == 9;
  return {root, root + (minor ? 3 : 4), root + 7, root + 12};
}

}  // namespace

Composition compose(const SongPlan& plan) {
  Composition song{plan, {}, {}};
  Random rng(plan.seed);
  const int sections = plan.tempo.sections();
  song.sectionSinger.assign(static_cast<size_t>(sections), Singer::Player);
  int previousLane = -1;
  int patternIndex = 0;
  // The first and last bars are instrumental; in between the two singers
  // answer each other every two bars, the opponent first.
  for (int section = 1; section < sections - 1; ++section) {
    Singer singer = ((section - 1) / 2) % 2 == 0 ? Singer::Opponent : Singer::Player;
    song.sectionSinger[static_cast<size_t>(section)] = singer;
    // The choice lists take turns bar by bar, so neither plan.patterns nor a list in it may be
    // empty.
    const std::vector<int>& choices = plan.patterns[static_cast<size_t>(patternIndex++ % plan.patterns.size())];
    const std::vector<Hit>& pattern = kPatterns[static_cast<size_t>(choices[static_cast<size_t>(rng.below(static_cast<int>(choices.size())))])];
    std::vector<int> chord = chordOf(plan.key, section);
    int octave = singer == Singer::Player ? 12 : 0;
    for (const Hit& hit : pattern) {
      int lane = rng.below(4);
      // Two repeats in three are moved on by 1 to 3 lanes modulo 4, which cannot land on the same
      // lane again.
      if (lane == previousLane && rng.below(3) > 0) lane = (lane + 1 + rng.below(3)) % 4;
      previousLane = lane;
      // Left is the lowest chord tone, right the highest, so the arrows
      // follow the melody's height.
      song.events.push_back({section * 16 + hit.start, hit.length, chord[static_cast<size_t>(lane)] + octave, lane,
                             singer});
    }
  }
  // Hazards: the last note of some of the player's bars.
  int marked = 0;
  // Steps back three bars at a time, so short songs may get fewer than plan.hazards. With 50
  // sections and 3 hazards it tries 48, 45, 42, 39 and 36; 45 and 42 are the opponent's, so the
  // others are marked.
  for (int section = sections - 2; section > 0 && marked < plan.hazards; section -= 3) {
    if (song.sectionSinger[static_cast<size_t>(section)] != Singer::Player) continue;
    for (auto it = song.events.rbegin(); it != song.events.rend(); ++it)
      if (it->step / 16 == section) {
        it->hazard = true;
        ++marked;
        break;
      }
  }
  return song;
}

Track renderInstrumental(const Composition& song) {
  const TempoMap& tempo = song.plan.tempo;
  Track track(2, song.length());
  Random rng(song.plan.seed ^ 0x1157);
  for (int section = 0; section < tempo.sections(); ++section) {
    double step = tempo.stepSeconds(section);
    double start = tempo.timeOfStep(section * 16);
    std::vector<int> chord = chordOf(song.plan.key, section);
    bool edge = section == 0 || section == tempo.sections() - 1;
    for (int beat = 0; beat < 4; ++beat) {
      double at = start + beat * 4 * step;
      synth::kick(track, at, 0.9);
      if (!edge && beat % 2 == 1) synth::snare(track, at, 0.35, rng);
      if (!edge) synth::hat(track, at + 2 * step, 0.25, rng);
      // Bass notes start on the beats only: the grid's onsets stay on it.
      if (!edge && beat % 2 == 0) synth::bass(track, at, 8 * step - 0.01, chord[0] - 24, 0.22);
    }
    synth::pad(track, start, 16 * step, {chord[0] - 12, chord[1] - 12, chord[2] - 12}, edge ? 0.06 : 0.045);
  }
  track.normalise(0.85);
  return track;
}

Track renderVoices(const Composition& song) {
  const TempoMap& tempo = song.plan.tempo;
  Track track(2, song.length());
  for (const PhraseEvent& e : song.events) {
    double at = tempo.timeOfStep(e.step);
    double end = tempo.timeOfStep(e.step + e.length);
    // A short breath before the next note keeps every onset distinct.
    double length = std::max(0.05, end - at - 0.035);
    // Applied after the 0.05 s minimum: a four-step note at 160 bpm would last 0.34 s and is cut
    // to 0.12 s.
    if (e.hazard) length = std::min(length, 0.12);
    bool player = e.singer == Singer::Player;
    Timbre timbre = player ? Timbre::Bright : song.plan.opponentTimbre;
    synth::voice(track, at, length, e.pitch, timbre, 0.5, player ? 0.25 : -0.25);
  }
  track.normalise(0.8);
  return track;
}

std::pair<Track, Track> renderSongMix(const Composition& song) {
  Track inst = renderInstrumental(song);
  Track voices = renderVoices(song);
  const double loudest = inst.peakMixedWith(voices);
  // One factor for both tracks keeps their balance: a combined peak of 1.6 halves each. A quieter
  // pair is left as it is.
  if (loudest > kSongMixPeak) {
    inst.scale(kSongMixPeak / loudest);
    voices.scale(kSongMixPeak / loudest);
  }
  return {std::move(inst), std::move(voices)};
}

Track renderLoop(const LoopPlan& plan) {
  TempoMap tempo(plan.bars, plan.bpm);
  Track track(2, tempo.endTime());
  Random rng(plan.seed);
  for (int bar = 0; bar < plan.bars; ++bar) {
    double step = tempo.stepSeconds(bar), start = tempo.timeOfStep(bar * 16);
    std::vector<int> chord = chordOf(plan.key, bar);
    for (int beat = 0; beat < 4; ++beat) {
      double at = start + beat * 4 * step;
      if (plan.drums) {
        synth::kick(track, at, 0.8);
        if (beat % 2 == 1) synth::snare(track, at, 0.3, rng);
        synth::hat(track, at + 2 * step, 0.2, rng);
      }
      // Half a bar less 10 ms, so the note ends just before the next bass note starts.
      if (beat % 2 == 0) synth::bass(track, at, 8 * step - 0.01, chord[0] - 24, 0.2);
    }
    synth::pad(track, start, 16 * step, {chord[0] - 12, chord[1] - 12, chord[2] - 12}, 0.05);
    if (plan.melody)
      for (int s = 0; s < 16; s += 2)
        if (rng.below(3) > 0)
        {
          double hz = midiToHz(chord[static_cast<size_t>(rng.below(4))] + 12);
          synth::tone(track, start + s * step, step * 1.6, hz, hz, 0.08, synth::Wave::Triangle, 0.005, 0.1);
        }
  }
  // The plan's gain lowers or raises the target level, so it acts on the finished mix and not on
  // single instruments.
  track.normalise(0.8 * plan.gain);
  return track;
}

std::vector<SongPlan> songPlans() {
  std::vector<SongPlan> plans;
  // Tutorial: slow and sparse; the girlfriend sings against the player.
  plans.push_back({"Tutorial", "tutorial", "gf", TempoMap(26, 100), 1.6, 101, 60, {{0, 1}, {0, 2}}, 0, Timbre::Girl, 1.6});
  plans.push_back({"Lantern Steps", "lantern-steps", "dad", TempoMap(35, 120), 2.2, 202, 57, {{0, 2}, {2, 4}, {3, 0}}, 0,
                   Timbre::Dark, 2.0});
  SongPlan copper{"Copper Tide", "copper-tide", "dad", TempoMap(50, 140), 2.6, 303, 55, {{4, 3}, {4, 1}, {5, 4}}, 3,
                  Timbre::Dark, 1.5};
  // Must come before the push_back, which copies the plan. The 16 bars at 140 take 27.43 s and the
  // other 34 take 51 s, so the song lasts 78.43 s before its tail.
  copper.tempo.change(16, 160);
  plans.push_back(copper);
  return plans;
}

}  // namespace contentgen
