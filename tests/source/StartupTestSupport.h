#pragma once
// The game's own start-up on a stage without a window: Lib's root sprite on
// a stage of a chosen size, a fake clock behind Lib::getTimer, the saves in
// a private folder, and everything the start-up made undone afterwards.

#include <gtest/gtest.h>

#include <cstdint>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameTestSupport.h"
#include "Main.h"
#include "PlayerSettings.h"
#include "SongAchievements.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/Sprite.h"

namespace gametest {

struct StartupStage {
  explicit StartupStage(int32_t width = 1280, int32_t height = 720) {
    testing_core::resetHub();
    ClientPrefs::restoreDefaults();
    PlayerSettings::reset();
    oldClock = platform::app::Lib::setTimeSource([this] { return now; });
    stage = platform::rt::make<platform::display::Stage>(width, height);
    root = platform::rt::make<platform::display::Sprite>();
    stage->addChild(root);
    platform::app::Lib::set_current(root);
  }
  ~StartupStage() {
    if (platform::rt::Ref<flixel::FlxState> state = flixel::FlxG::get_state()) state->destroy();
    while (root->get_numChildren() > 0) root->removeChildAt(0);
    Main::fpsVar = nullptr;
    flixel::FlxG::game = nullptr;
    flixel::FlxG::camera = nullptr;
    platform::app::Lib::set_current(nullptr);
    platform::app::Lib::setTimeSource(oldClock);
    flixel::graphics::FlxGraphic::defaultPersist = false;
    PlayerSettings::reset();
    ClientPrefs::restoreDefaults();
    Conductor::reset();
    SettingsSlots::forget();
    SongAchievements::install(nullptr);  // the start-up puts in the real rules
    flixel::FlxG::save = platform::rt::make<flixel::util::FlxSave>();
    if (flixel::FlxG::cameras) flixel::FlxG::cameras->paintBuffers = true;
  }
  StartupStage(const StartupStage&) = delete;
  StartupStage& operator=(const StartupStage&) = delete;

  // The Main the start-up added to the root.
  platform::rt::Ref<Main> main() const {
    return root->get_numChildren() ? root->getChildAt(0).cast<Main>() : nullptr;
  }
  // One frame `ms` after the last.
  // Nothing looks at the cameras' pixels, so their buffers stay unpainted
  // (the start-up makes the cameras, so this is set again each frame).
  void frame(int32_t ms = 17) {
    now += ms;
    if (flixel::FlxG::cameras) flixel::FlxG::cameras->paintBuffers = false;
    stage->frame();
  }

  testing_core::HubSettings settings;  // restored last
  PrivateSaveFolder saves;
  int32_t now = 0;
  platform::app::Lib::TimeSource oldClock;
  platform::rt::Ref<platform::display::Stage> stage;
  platform::rt::Ref<platform::display::Sprite> root;
};

}  // namespace gametest
