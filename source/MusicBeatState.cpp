/*
 * Turns the song clock into steps and beats for the screens built on it, and puts fades around a
 * change of screen. update() recomputes curStep and curBeat before it calls stepHit(), so
 * overrides see current values. switchState() normally just starts the fade-out; the change itself
 * waits in CustomFadeTransition::finishCallback, and the next screen's create() opens the fade-in.
 * The engine's static skip flags each suppress one fade and are cleared here after use.
 */
#include "MusicBeatState.h"

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CustomFadeTransition.h"
#include "FlxVideo.h"
#include "PlayerSettings.h"
#include "engine/core/FlxG.h"
#include "engine/input/FlxBaseKeyList.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/scaleModes/FillScaleMode.h"
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/system/scaleModes/StageSizeScaleMode.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using flixel::FlxState;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using Transitionable = flixel::addons::transition::FlxTransitionableState;

// Weak, so it does not keep a closed screen alive.
platform::rt::WeakRef<MusicBeatState> MusicBeatState::musInstance;

MusicBeatState::MusicBeatState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : FlxUIState(std::move(transIn), std::move(transOut)) {
  std::vector<int32_t> resolution = ClientPrefs::getResolution();
  // Screen height against a base of 720: 1080 gives 1.5. The divisor is a double, so the fraction
  // is kept.
  scaleRatio = (resolution.size() > 1 ? resolution[1] : 0) / 720.0;
}

// Plain division rounds towards zero and would put step -1 in beat 0. Here -1 to -4 give beat -1,
// and -5 gives -(4 / 4) - 1 = -2. Adding 1 before negating also keeps the lowest int32_t from
// overflowing.
int32_t MusicBeatState::beatOf(int32_t step) { return step >= 0 ? step / 4 : -((-(step + 1)) / 4) - 1; }

void MusicBeatState::create() {
  // Read before the base create(), which works with the same flag and may clear it. Despite its
  // name, the flag suppresses the fade-in here.
  const bool skipFadeIn = Transitionable::skipNextTransOut;
  FlxUIState::create();
  musInstance = this;
  modeRatio = make<flixel::system::scaleModes::RatioScaleMode>(false);
  modeStage = make<flixel::system::scaleModes::StageSizeScaleMode>();
  if (!skipFadeIn) openSubState(make<CustomFadeTransition>(FADE_IN, true));
  Transitionable::skipNextTransOut = false;
}

void MusicBeatState::updateCurStep() {
  // The result comes back through curStep itself, so updateBeat() must run after this.
  Conductor::stepAt(Conductor::songPosition, ClientPrefs::noteOffset, curStep);
}

void MusicBeatState::updateBeat() { curBeat = beatOf(curStep); }

void MusicBeatState::update(double elapsed) {
  const int32_t oldStep = curStep;
  updateCurStep();
  updateBeat();
  // Any change counts, a jump back included, but only the step reached is reported: going from 3
  // to 5 calls stepHit() once, for 5, and no beatHit() for 4.
  if (curStep != oldStep && curStep > 0) stepHit();

  using flixel::input::keyboard::FlxKey;
  if (FlxG::keys && FlxG::keys->pressed->check(FlxKey::ALT) && FlxG::keys->justPressed->check(FlxKey::ENTER) &&
      FlxG::get_fullscreen() && ClientPrefs::screenScaleMode == "ADAPTIVE")
    FlxG::set_fullscreen(false);

  FlxUIState::update(elapsed);
}

// An override must call this one to keep beatHit() coming.
void MusicBeatState::stepHit() {
  if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::onFocusLost() { FlxVideo::onFocusLost(); }
void MusicBeatState::onFocus() { FlxVideo::onFocus(); }

void MusicBeatState::fixAspectRatio() {
  using namespace flixel::system::scaleModes;
  const std::string& mode = ClientPrefs::screenScaleMode;
  if (mode == "LETTERBOX") {
    FlxG::set_scaleMode(make<RatioScaleMode>(false));
  } else if (mode == "PAN") {
    FlxG::set_scaleMode(make<RatioScaleMode>(true));
  } else if (mode == "STRETCH") {
    FlxG::set_scaleMode(make<FillScaleMode>());
  } else if (mode == "ADAPTIVE") {
    // Also covers a call before create() has made the mode.
    if (!modeStage) modeStage = make<StageSizeScaleMode>();
    FlxG::set_scaleMode(modeStage);
  }
}

Ref<MusicBeatState> MusicBeatState::getState() { return FlxG::get_state().cast<MusicBeatState>(); }

namespace {
// Looks the screen up when the fade ends, not when it starts, and does nothing if it is gone by
// then.
void fixCurrentAspectRatio() {
  if (Ref<MusicBeatState> screen = MusicBeatState::musInstance.lock()) screen->fixAspectRatio();
}
}  // namespace

void MusicBeatState::switchState(Ref<FlxState> nextState) {
  Ref<MusicBeatState> current = getState();
  // Being handed the very state in force means a reset.
  const bool reset = nextState && nextState.get() == FlxG::get_state().get();
  if (!current) {
    // Not a screen of the game: the engine switches without a fade.
    if (reset) FlxG::resetState();
    else FlxG::switchState(nextState);
    return;
  }
  // Despite its name, this flag skips the fade-out. It is cleared at once, so the next switch
  // fades again.
  if (Transitionable::skipNextTransIn) {
    Transitionable::skipNextTransIn = false;
    // The engine ignores a switch to the state in force: a reset makes a new one.
    if (reset) FlxG::resetState();
    else FlxG::switchState(nextState);
    return;
  }
  current->openSubState(make<CustomFadeTransition>(FADE_OUT, false));
  if (reset) {
    CustomFadeTransition::finishCallback = Callable::from([] {
      fixCurrentAspectRatio();
      FlxG::resetState();
    });
  } else {
    // The capture keeps nextState alive until the fade ends. There is one static callback, so a
    // later call replaces the change that was waiting.
    CustomFadeTransition::finishCallback = Callable::from([nextState] {
      fixCurrentAspectRatio();
      FlxG::switchState(nextState);
    });
  }
}

void MusicBeatState::resetState() {
  Ref<FlxState> current = FlxG::get_state();
  // Passing the current state itself is what switchState() recognises as a reset.
  switchState(current);
}

Ref<Controls> MusicBeatState::get_controls() const {
  return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
}

// stepHit and beatHit are virtual, so a call by name still reaches the override of the actual
// screen.
RT_REFLECT(MusicBeatState, "MusicBeatState") {
  using platform::rt::Value;
  c.constructor<Ref<flixel::addons::transition::TransitionData>, Ref<flixel::addons::transition::TransitionData>>({Value(), Value()});
  c.field("lastBeat", &MusicBeatState::lastBeat);
  c.field("lastStep", &MusicBeatState::lastStep);
  c.field("curStep", &MusicBeatState::curStep);
  c.field("curBeat", &MusicBeatState::curBeat);
  c.field("scaleRatio", &MusicBeatState::scaleRatio);
  c.field("modeRatio", &MusicBeatState::modeRatio);
  c.field("modeStage", &MusicBeatState::modeStage);
  c.property("controls", &MusicBeatState::get_controls);
  c.method("stepHit", &MusicBeatState::stepHit);
  c.method("beatHit", &MusicBeatState::beatHit);
  c.method("updateCurStep", &MusicBeatState::updateCurStep);
  c.method("updateBeat", &MusicBeatState::updateBeat);
  c.method("fixAspectRatio", &MusicBeatState::fixAspectRatio);
  c.staticProperty("musInstance", &MusicBeatState::get_musInstance);
  c.staticMethod("switchState", &MusicBeatState::switchState);
  c.staticMethod("resetState", &MusicBeatState::resetState);
  c.staticMethod("getState", &MusicBeatState::getState);
}
