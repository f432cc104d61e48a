#pragma once
// The editors' end-to-end fixture: the game in a hidden window, started on
// the main menu, in a temporary game folder over the generated content with
// one mod folder "e2emod" (its sub-folders as the test names them); input
// goes through SDL's own event queue.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/app/SdlEventPush.h"

#include "ClientPrefs.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "editors/MasterEditorMenu.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/ui/FlxButton.h"
#include "platform/display/FileReference.h"
#include "platform/ui/kit/FileDialogPanel.h"

namespace editortest {

class EditorWindowTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  // The mod folder's sub-folders to make, e.g. "characters".
  explicit EditorWindowTest(std::vector<std::string> modFolders) : _modFolders(std::move(modFolders)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    previous = fs::current_path();
    root = fs::temp_directory_path() /
           ("dv-editor-e2e-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const std::string& sub : _modFolders) fs::create_directories(root / "mods" / "e2emod" / sub);
    fs::create_symlink(fs::path(DV_CONTENT_DIR), root / "assets");
    fs::current_path(root);
    ClientPrefs::restoreDefaults();
    PlayerSettings::init();
    Paths::currentModDirectory = "";
    platform::display::FileReference::lastFolder = root.string();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    frameMs = 17;
    openWindow();
    startGame(1280, 720, &MainMenuState::static_class(), 60);
    // The editors menu's mod is a choice of the test, not of an earlier one.
    editors::MasterEditorMenu::set_chosenDirectory(std::nullopt);
    frames(30);
  }
  void TearDown() override {
    closeWindow();
    Paths::currentModDirectory = "";
    editors::MasterEditorMenu::forgetReadChoice();
    Paths::currentTrackedAssets.clear();
    platform::display::FileReference::lastFolder = "";
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
  }
  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    testing_sdl::pushKey(windowId(), true, sym, mod);
    runFrame();
    testing_sdl::pushKey(windowId(), false, sym, mod);
    runFrame();
  }
  // One press of `sym` while Shift is held.
  void shiftKey(SDL_Keycode sym) {
    testing_sdl::pushKey(windowId(), true, SDLK_LSHIFT, KMOD_LSHIFT);
    runFrame();
    key(sym, KMOD_LSHIFT);
    testing_sdl::pushKey(windowId(), false, SDLK_LSHIFT);
    runFrame();
  }
  void click(double x, double y) {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    testing_sdl::pushMotion(windowId(), ix, iy);
    runFrame();
    testing_sdl::pushButton(windowId(), true, ix, iy);
    runFrame();
    testing_sdl::pushButton(windowId(), false, ix, iy);
    runFrame();
  }
  void clickOn(flixel::FlxObject& widget) { click(widget.get_x() + 6, widget.get_y() + widget.get_height() / 2); }
  void type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    runFrame();
  }
  // Clicks the first button with that text among `members`; false when none has it.
  template <class Members>
  bool clickButton(const Members& members, const std::string& text) {
    for (const auto& member : members) {
      auto* button = dynamic_cast<flixel::ui::FlxButton*>(member.get());
      if (!button || button->get_text().value_or("") != text) continue;
      clickOn(*button);
      return true;
    }
    return false;
  }
  // In the game's own file dialog: the current mod folder's shortcut, and
  // the listed entry in that row.
  void clickModShortcut() { clickInDialog(444 + 90, 136 + 8); }
  void clickDialogEntry(int row) { clickInDialog(10 + 100, 56 + 24.0 * row + 8); }
  void clickInDialog(double x, double y) {
    using flixel::addons::ui::FileDialogPanel;
    click((1280 - FileDialogPanel::WIDTH) / 2.0 + x, (720 - FileDialogPanel::HEIGHT) / 2.0 + y);
  }
  // Frames until the screen of that class is current and its fade-in is over.
  template <class T>
  void settle() {
    for (int i = 0; i < 600 && (!current<T>() || flixel::FlxG::get_state()->get_subState()); ++i) runFrame();
  }
  template <class T>
  T* current() {
    return dynamic_cast<T*>(flixel::FlxG::get_state().get());
  }

  std::filesystem::path previous, root;

 private:
  std::vector<std::string> _modFolders;
};

}  // namespace editortest
