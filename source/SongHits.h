#pragma once
// The player's presses and the notes hit and missed: a key press to its lane
// and its moment in song time, the stack of notes it hits or the cost of a
// press that hits nothing, the holds kept, and what a hit or a miss does to
// the characters, the score, the health and the scripts, on both sides.

#include <cstdint>

#include "Note.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/runtime/Ref.h"

class PlayState;

class SongHits {
 public:
  using NoteRef = platform::rt::Ref<Note>;

  explicit SongHits(PlayState& play) : _play(play) {}
  SongHits(const SongHits&) = delete;
  SongHits& operator=(const SongHits&) = delete;

  void onKeyPress(const platform::rt::Ref<platform::app::KeyboardEvent>& event);
  void onKeyRelease(const platform::rt::Ref<platform::app::KeyboardEvent>& event);
  // The held lanes of this frame: hold pieces hit, the controller's presses.
  void keyShit();
  // A hit on the frame's clock (holds, the autoplayer and scripts).
  void goodNoteHit(const NoteRef& note);
  // A hit made at `timeMs` (song ms).
  void hitNote(const NoteRef& note, double timeMs);
  void opponentNoteHit(const NoteRef& note);
  void noteMiss(const NoteRef& note);
  void noteMissPress(int32_t direction);

 private:
  // A press of `key` at `timeMs` (song ms): its stack of notes hit, or the
  // cost of a press that hits nothing.
  void pressLane(int32_t key, double timeMs);

  PlayState& _play;
};
