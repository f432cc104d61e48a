/*
 * Recomputes the step and beat from the song clock on every update and calls beatHit before the
 * base class updates, so a beat handler already sees the new counters.
 */
#include "MusicBeatSubstate.h"

#include "Conductor.h"
#include "MusicBeatState.h"
#include "PlayerSettings.h"
#include "platform/runtime/ClassBuilder.h"

MusicBeatSubstate::MusicBeatSubstate() : FlxSubState(0) {}

void MusicBeatSubstate::update(double elapsed) {
  const int32_t oldStep = curStep;
  updateCurStep();
  curBeat = MusicBeatState::beatOf(curStep);
  // Comparing with the old step fires a beat once however many frames it spans: reaching step 8
  // calls beatHit, steps 9 to 11 do not.
  if (curStep != oldStep && curStep > 0 && curStep % 4 == 0) beatHit();
  FlxSubState::update(elapsed);
}

void MusicBeatSubstate::stepHit() {
  // With no check for a new or positive step, step 0 calls beatHit too.
  if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::updateCurStep() { Conductor::stepAt(Conductor::songPosition, 0, curStep); }

platform::rt::Ref<Controls> MusicBeatSubstate::get_controls() const {
  return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
}

RT_REFLECT(MusicBeatSubstate, "MusicBeatSubstate") {
  c.constructor<>();
  c.field("lastBeat", &MusicBeatSubstate::lastBeat);
  c.field("lastStep", &MusicBeatSubstate::lastStep);
  c.field("curStep", &MusicBeatSubstate::curStep);
  c.field("curBeat", &MusicBeatSubstate::curBeat);
  c.property("controls", &MusicBeatSubstate::get_controls);
  c.method("beatHit", &MusicBeatSubstate::beatHit);
  c.method("stepHit", &MusicBeatSubstate::stepHit);
  c.method("updateCurStep", &MusicBeatSubstate::updateCurStep);
}
