#pragma once
// The base of every game overlay: tracks the song step and beat from the
// song clock like a screen does, but without the note offset, and calls
// only beatHit (on a new step above 0 that is a multiple of 4).

#include <cstdint>

#include "Controls.h"
#include "engine/core/FlxSubState.h"
#include "platform/runtime/Ref.h"

class MusicBeatSubstate : public flixel::FlxSubState {
  RT_DECLARE_CLASS(MusicBeatSubstate, flixel::FlxSubState)
 public:
  MusicBeatSubstate();

  void update(double elapsed) override;
  virtual void beatHit() {}

  // Calls beatHit when the step is a multiple of 4; not overridable.
  void stepHit();
  void updateCurStep();

  // The first player's controls; null before the players exist.
  platform::rt::Ref<Controls> get_controls() const;

  double lastBeat = 0;
  double lastStep = 0;
  int32_t curStep = 0;
  int32_t curBeat = 0;
};
