#pragma once
// One composition makes a song's instrumental, its vocal track and its
// charts: a tempo map of 16-step sections and a list of phrase events.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Synth.h"

namespace contentgen {

// Tempo per section; all sections are 16 steps (one bar of four beats).
class TempoMap {
 public:
  TempoMap(int sections, double bpm) : _bpm(static_cast<size_t>(sections), bpm) {}
  // From `section` on, the tempo is `bpm`.
  void change(int section, double bpm);

  int sections() const { return static_cast<int>(_bpm.size()); }
  double bpmOf(int section) const { return _bpm[static_cast<size_t>(section)]; }
  bool changesAt(int section) const { return section > 0 && _bpm[static_cast<size_t>(section)] != _bpm[static_cast<size_t>(section - 1)]; }
  double stepSeconds(int section) const { return 15.0 / bpmOf(section); }
  // The time of a step counted from the song's start (may be the step
  // after the last section, the song's end).
  double timeOfStep(int step) const;
  double endTime() const { return timeOfStep(sections() * 16); }

 private:
  std::vector<double> _bpm;
};

enum class Singer { Opponent, Player };

struct PhraseEvent {
  int step;    // from the song's start
  int length;  // in steps
  int pitch;   // MIDI note
  int lane;    // 0 left, 1 down, 2 up, 3 right
  Singer singer;
  bool hazard = false;  // a "Hurt Note" in the hard chart only
};

struct SongPlan {
  std::string name;    // display name ("Lantern Steps")
  std::string folder;  // lower case, spaces as "-"
  std::string opponent;
  TempoMap tempo;
  double speed;
  uint64_t seed;
  int key;                           // MIDI root of the key
  std::vector<std::vector<int>> patterns;  // indices of the rhythm patterns used
  int hazards = 0;                   // how many hazard notes the hard chart carries
  Timbre opponentTimbre = Timbre::Dark;
  double tail = 2.0;                 // seconds of ring-out after the last bar
};

struct Composition {
  SongPlan plan;
  std::vector<PhraseEvent> events;  // time order, never overlapping
  // The singer of each section; sections nobody sings belong to the player.
  std::vector<Singer> sectionSinger;
  double length() const { return plan.tempo.endTime() + plan.tail; }
};

Composition compose(const SongPlan& plan);

// The instrumental: kick on every beat, backbeat snare, hats, bass and pads.
Track renderInstrumental(const Composition& song);
// The vocal track: every hard-chart note, the player's in one timbre and the
// opponent's in another.
Track renderVoices(const Composition& song);
// The loudest a song's mix may get: song play plays both tracks at full
// volume, and their sum stays about 2 dB under full scale, room for the
// encoder's overshoot and a sound effect on top.
inline constexpr double kSongMixPeak = 0.8;
// Both tracks of a song scaled together so that, played at once, their
// sum peaks at kSongMixPeak: { instrumental, voices }.
std::pair<Track, Track> renderSongMix(const Composition& song);

// The tempo of the title and menu loop (the title layout's "bpm").
inline constexpr double kMenuBpm = 102;

// The groove alone, for the menu and pause loops.
struct LoopPlan {
  double bpm;
  int bars;
  int key;
  uint64_t seed;
  bool drums = true;
  bool melody = true;
  double gain = 1.0;
};
Track renderLoop(const LoopPlan& plan);

// The three song plans in week order.
std::vector<SongPlan> songPlans();

}  // namespace contentgen
