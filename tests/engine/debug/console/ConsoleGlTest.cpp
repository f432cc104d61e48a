// Console commands over a running game in a real window, through the test
// host: a command zooms the next frame's picture, a bad one gives its error
// and the game goes on, and a completion list opened after "." typed as
// real key events inserts the candidate chosen with Down and Enter.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"

#include "tests/platform/app/SdlEventPush.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/debug/DebuggerTestHost.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/debug/completion/CompletionList.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/app/Application.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Reflection.h"
#include "platform/script/ScriptError.h"

namespace {

using flixel::FlxG;
using flixel::system::debug::completion::CompletionList;
using flixel::system::debug::console::ConsoleUtil;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

constexpr int kConsoleWidth = 640, kConsoleHeight = 360;

int consoleChannel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

class ConsoleGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow(kConsoleWidth, kConsoleHeight);
    startGame(kConsoleWidth, kConsoleHeight, nullptr, 50);
    runFrame();
    FlxG::camera->bgColor = 0xFF808080u;
    // 40 pixels square around the middle of the screen.
    target = make<flixel::FlxSprite>(300, 160);
    target->makeGraphic(40, 40, flixel::util::FlxColor(0xFFFF0000u));
    FlxG::get_state()->add(target);
    host = std::make_unique<testing_debug::DebuggerTestHost>(stage.get());
    ConsoleUtil::init();
    ConsoleUtil::registerObject("FlxG", Value::ofClass(FlxG::static_class()));
    ConsoleUtil::registerObject("state", Value(FlxG::get_state()));
    runFrame();
  }
  void TearDown() override {
    ConsoleUtil::parser = nullptr;
    ConsoleUtil::interp = nullptr;
    host.reset();
    closeWindow();
  }
  void tap(SDL_Keycode sym) {
    testing_sdl::pushKey(windowId(), true, sym);
    testing_sdl::pushKey(windowId(), false, sym);
    runFrame();
  }
  // Red pixels along the screen's middle row.
  int redWidth() {
    auto shot = stage->screenshot();
    int n = 0;
    for (int x = 0; x < kConsoleWidth; ++x) {
      uint32_t p = shot->getPixel32(x, kConsoleHeight / 2);
      n += consoleChannel(p, 16) > 200 && consoleChannel(p, 8) < 60;
    }
    return n;
  }

  testing_core::HubSettings settings;
  Ref<flixel::FlxSprite> target;
  std::unique_ptr<testing_debug::DebuggerTestHost> host;
};

TEST_F(ConsoleGlTest, CommandsReadAndZoomTheGame) {
  EXPECT_EQ(ConsoleUtil::runCommand("state.members.length").asInt(),
            static_cast<int32_t>(FlxG::get_state()->members.size()));
  EXPECT_EQ(ConsoleUtil::runCommand("state.members[0].x + 1").asFloat(), 301);
  int before = redWidth();
  EXPECT_NEAR(before, 40, 1);
  EXPECT_EQ(ConsoleUtil::runCommand("FlxG.camera.zoom = 2").asFloat(), 2);
  runFrame();
  EXPECT_DOUBLE_EQ(FlxG::camera->get_zoom(), 2);
  EXPECT_NEAR(redWidth(), 2 * before, 2);
}

TEST_F(ConsoleGlTest, ABadCommandGivesOneErrorAndTheGameRunsOn) {
  const char* bad[] = {"nosuch.x", "FlxG.camera.nosuch = 1", "state.members[0].x = 'text' - 1", "'open",
                       "FlxG.camera.zoom(2)"};
  for (const char* command : bad) {
    SCOPED_TRACE(command);
    EXPECT_THROW(ConsoleUtil::runCommand(command), platform::rt::Error);
    runFrame();
  }
  try {
    ConsoleUtil::runCommand("nosuch.x");
  } catch (const platform::script::ScriptError& e) {
    EXPECT_EQ(e.get_kind(), platform::script::ScriptErrorKind::UnknownVariable);
    EXPECT_STREQ(e.what(), "console:0: Unknown variable: nosuch");
  }
  int32_t steps = game->get_stepCount();
  runFrame();
  EXPECT_GT(game->get_stepCount(), steps);
  EXPECT_NEAR(redWidth(), 40, 1);
}

TEST_F(ConsoleGlTest, CompletionAfterADotTypedAsRealKeys) {
  tap(SDLK_F2);  // shows the debugger
  ConsoleUtil::registerObject("cam", Value(FlxG::camera));
  // A console-style input line of the host: typed characters go into a
  // text field, "." opens the completion list on the fields of the value
  // typed so far, an accepted item is inserted after the dot.
  auto line = flixel::system::debug::DebuggerUtil::createTextField(10, 300);
  host->container->addChild(line);
  auto list = make<CompletionList>(5);
  host->container->addChild(list);
  std::vector<std::string> offered;
  list->completed = platform::rt::Callable::from([&](std::string item) { line->set_text(line->get_text() + item); });
  auto onKey = platform::rt::Callable::from([&](Ref<platform::display::Event> event) {
    auto* key = dynamic_cast<platform::app::KeyboardEvent*>(event.get());
    if (!key || key->charCode < 32 || list->get_visible()) return;
    std::string typed = line->get_text();
    if (key->charCode == '.') {
      offered = ConsoleUtil::getFields(ConsoleUtil::runCommand(typed));
      list->show(line->get_x(), offered);
      list->setY(line->get_y());
    }
    line->set_text(typed + static_cast<char>(key->charCode));
  });
  stage->addEventListener("keyDown", onKey);
  for (SDL_Keycode k : {SDLK_c, SDLK_a, SDLK_m, SDLK_PERIOD}) tap(k);
  ASSERT_TRUE(list->get_visible());
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(list->items, offered);
  EXPECT_EQ(line->get_text(), "cam.");
  tap(SDLK_DOWN);
  EXPECT_EQ(list->selectedIndex, 1);
  tap(SDLK_RETURN);
  EXPECT_FALSE(list->get_visible());
  EXPECT_EQ(line->get_text(), "cam." + offered[1]);
  // What was inserted is a field the console can read.
  EXPECT_NO_THROW(ConsoleUtil::runCommand(line->get_text()));
  stage->removeEventListener("keyDown", onKey);
  stage->removeEventListener("keyDown", platform::rt::Callable::bind(list.get(), &CompletionList::onKeyDown));
}

}  // namespace
