#pragma once
// Shared pieces of the settings screens' tests: the running game over the
// generated content with the settings slot and the first player's
// controls, and helpers to open the options screen and its entries, press
// and hold keys and count menu sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "../ScreenTestGame.h"
#include "ClientPrefs.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "options/BaseOptionsMenu.h"
#include "options/ControlsSubState.h"
#include "options/OptionsState.h"
#include "platform/assets/Assets.h"

namespace optionstest {

using flixel::input::keyboard::FlxKey;

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flixel::graphics::FlxGraphic::defaultPersist = false;
    resetStatics();
    PlayerSettings::init();
    // The game binds its own default slot: the settings slot, as the title binds it.
    gametest::SettingsSlots::bind();
  }
  void TearDown() override { resetStatics(); }
  static void resetStatics() {
    PlayState::isStoryMode = false;  // the story menu sets it when it opens
    options::OptionsState::curSelected = 0;
    options::ControlsSubState::curSelected = -1;
    options::ControlsSubState::curAlt = false;
    Paths::currentModDirectory = "";
    Paths::currentTrackedAssets.clear();
    Paths::localTrackedAssets.clear();
  }
  // Letter keys come with their character, as the platform sends them.
  void key(bool down, int32_t code) {
    game.key(down, code, code >= FlxKey::A && code <= FlxKey::Z ? code - FlxKey::A + 'a' : 0);
  }
  // Presses and releases keys within one frame each.
  void press(const std::vector<int32_t>& keys) {
    for (int32_t k : keys) key(true, k);
    game.frame();
    for (int32_t k : keys) key(false, k);
    game.frame();
  }
  // Holds the key for `frames` frames, then lets it go (one more frame).
  void hold(int32_t code, int frames) {
    key(true, code);
    game.frames(frames);
    key(false, code);
    game.frame();
  }
  template <class T>
  platform::rt::Ref<T> show(platform::rt::Ref<T> screen) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(screen);
  }
  // The screen-sized backgrounds are software-blitted every frame of a
  // test; tests that look at rows and values leave them out of the draw.
  static void hideBackdrop(const platform::rt::Ref<flixel::FlxSprite>& bg) {
    if (bg) bg->set_visible(false);
  }
  static void hideBackdrops(const platform::rt::Ref<flixel::FlxSubState>& page) {
    if (auto* list = dynamic_cast<options::BaseOptionsMenu*>(page.get())) hideBackdrop(list->bg);
    if (auto* keys = dynamic_cast<options::ControlsSubState*>(page.get())) hideBackdrop(keys->bg);
  }
  platform::rt::Ref<options::OptionsState> openOptions() {
    auto menu = show(platform::rt::make<options::OptionsState>());
    hideBackdrop(menu->bg);
    return menu;
  }
  // Selects the entry and opens it with Enter; the page it opened.
  template <class Page>
  platform::rt::Ref<Page> openEntry(const platform::rt::Ref<options::OptionsState>& menu, const std::string& label) {
    auto& list = menu->options;
    options::OptionsState::curSelected =
        static_cast<int32_t>(std::find(list.begin(), list.end(), label) - list.begin());
    menu->changeSelection();
    press({FlxKey::ENTER});
    hideBackdrops(menu->get_subState());
    return menu->get_subState().template cast<Page>();
  }
  template <class T>
  T* current() const {
    return dynamic_cast<T*>(flixel::FlxG::get_state().get());
  }
  // Times a menu sound was asked for.
  static int sounds(const std::string& name) {
    return static_cast<int>(std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), name));
  }

  gametest::ContentFolder content;
  gametest::SettingsSlots slots;
  gametest::TraceCapture capture;
  screentest::ScreenTestGame game;
};

}  // namespace optionstest
