#pragma once
// The notes and events of the song being played, made from its chart:
// the music and vocals loaded, a note (and its hold pieces) for every chart
// note, within what one chart may build, and the pending chart events from
// the chart and the song's events file, each fired when the song reaches it.
//
// It belongs to one song play and fills that play's lists (notes,
// unspawnNotes, eventNotes, kept there under the names scripts know).

#include <cstdint>
#include <string>

#include "NoteStyle.h"
#include "SongChart.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class PlayState;

class SongNotes {
 public:
  using Value = platform::rt::Value;

  // What one chart may build: far above any real chart, low enough that a
  // broken one cannot fill the memory. Past it the rest is cut, traced
  // once. Each note or hold piece built holds about 16 KB until the song
  // ends, so the two together stay near 1 GB; half a million pieces took the
  // game past 5 GB. Tests set small ones.
  struct Limits {
    int64_t notes = 30'000;
    int64_t holdPieces = 30'000;
  };
  static Limits& limits();

  explicit SongNotes(PlayState& play) : _play(play) {}
  SongNotes(const SongNotes&) = delete;
  SongNotes& operator=(const SongNotes&) = delete;

  // The music, the notes and the events of the chart in PlayState::SONG,
  // read as it stands now (the set-up scripts may have changed it).
  void generate();
  // Appends a chart's (or the events file's) event groups to the pending events.
  void pushEvents(const Value& groups);
  // Fires, in order, every pending event the song clock has reached.
  void checkEvents();
  // Every note, on screen or to come, and every pending event, gone.
  void killAll();
  // The scroll speed set to `value`, each hold piece scaled by the new
  // speed over the old; a speed of 0 or less on either side leaves their
  // scale alone.
  void setSpeed(double value);

  // The look of notes, receptors and splashes for the chart in SONG on the
  // current stage, with the player's settings and this song's scroll speed.
  static platform::rt::Ref<NoteStyle> currentStyle();
  // A pending event's time in ms (0 when it has none), its name (1) and values (2, 3).
  static double timeOf(const Value& event);
  static std::string textOf(const Value& event, int32_t index);

 private:
  // One chart note: its head and hold pieces.
  void addChartNote(const SongChart::Entry& entry, double songSpeed2);
  void startBudget(double musicLength);
  bool takeNote();
  // The pieces of a hold from `time`, `length` ms long, one per step, within
  // the music and what is left of the chart's budget.
  int64_t holdPiecesAllowed(double time, double length, double step);

  struct Budget {
    int64_t notes = 0;
    int64_t pieces = 0;
    double holdEnd = 0;  // 0: no music to measure against
    bool notesCut = false;
    bool piecesCut = false;
    bool holdsCut = false;
  };
  Budget _budget;
  // Song play owns its notes: a plain back link.
  PlayState& _play;
};
