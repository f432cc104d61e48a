#pragma once
// A running game without a window for the screen tests: the input test
// game (one 20 ms step per frame on a fake clock), the song clock and the
// settings at their defaults, and helpers to make a screen current. Its
// cameras paint nothing (no screen test reads their pixels, and painting is
// nearly all of a frame without GL); the GL tests draw through GL instead.

#include <gtest/gtest.h>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CustomFadeTransition.h"
#include "MusicBeatState.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/input/InputTestGame.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"

namespace screentest {

struct ScreenTestGame : testing_input::InputTestGame {
  ScreenTestGame() {
    flixel::FlxG::cameras->paintBuffers = false;
    ClientPrefs::restoreDefaults();
    Conductor::reset();
    resetFlags();
  }
  ~ScreenTestGame() {
    resetFlags();
    Conductor::reset();
    ClientPrefs::restoreDefaults();
    flixel::FlxG::cameras->paintBuffers = true;
  }
  static void resetFlags() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    CustomFadeTransition::finishCallback = nullptr;
    CustomFadeTransition::nextCamera = nullptr;
  }
  // Makes `state` current at the next step (through the engine, no fade).
  template <class T>
  platform::rt::Ref<T> show(platform::rt::Ref<T> state) {
    flixel::FlxG::switchState(state);
    frame();
    return state;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Frames until `seconds` of game time have passed.
  void seconds(double s) { frames(static_cast<int>(s * 1000 / kStepMs + 0.5)); }
};

}  // namespace screentest
