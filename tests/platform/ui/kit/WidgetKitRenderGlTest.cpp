// The kit's test screen on a real window: the tab box's outline, the check
// mark only while checked, only the selected tab's page drawn, nine-slice
// corners unscaled at three sizes, and a field typed into through SDL's
// own text-input events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/HeadlessGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/WidgetKitTestScreen.h"
#include "tests/platform/app/SdlEventPush.h"

using flixel::FlxG;
using flixel::addons::ui::FlxUIAssets;
using platform::app::Application;
using platform::rt::make;
using platform::rt::Ref;
using uikit_test::WidgetKitTestScreen;
namespace corners = uikit_test::corners;

namespace {

::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 8) {
  return testing_pixels::pixelNear(actual, expected, tolerance);
}

// Runs the kit's test screen in a 640 x 480 window and judges it by reading pixels back. A test
// changes a widget, runs a frame and then samples; positions are the menu's (10, 10), plus the
// 20-pixel tab row, plus the place on the page. Each test opens and closes its own window, so no
// widget state carries over.
class WidgetKitRenderGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<WidgetKitTestScreen>(); }
  void SetUp() override {
    testing_core::resetHub();
    // 20 ms a frame matches the 50 updates a second given to startGame, so each runFrame() makes
    // one step.
    frameMs = 20;
    openWindow(640, 480);
    startGame(640, 480, &WidgetKitTestScreen::static_class(), 50);
    // Frames have to run before a test body can use the screen: they switch to it, which creates
    // its widgets, and draw it.
    runFrame();
    runFrame();
  }
  void TearDown() override { closeWindow(); }
  // The cast is unchecked, so this holds only while the kit's test screen is the current state.
  WidgetKitTestScreen& screen() { return static_cast<WidgetKitTestScreen&>(*FlxG::get_state()); }
  // Each call takes a new screenshot of what was last drawn, so a change to a widget shows only
  // after another runFrame().
  uint32_t pixel(int x, int y) { return stage->screenshot()->getPixel(x, y); }

  testing_core::HubSettings settings;
};

TEST_F(WidgetKitRenderGlTest, TheBoxAndItsWidgetsShow) {
  ASSERT_TRUE(FlxG::renderTile);
  // The menu is 300 x 400 with its 20-pixel tab row: the box is 300 x 380 from (10, 30).
  const uint32_t edge = FlxUIAssets::PANEL_EDGE_COLOR & 0xFFFFFFu, panel = FlxUIAssets::PANEL_COLOR & 0xFFFFFFu;
  // The outline is the box's own outermost pixel: columns 10 to 10 + 300 - 1 = 309, and rows 30 to
  // 30 + 380 - 1 = 409.
  EXPECT_TRUE(near(pixel(10, 300), edge)) << "left outline";
  EXPECT_TRUE(near(pixel(309, 300), edge)) << "right outline";
  EXPECT_TRUE(near(pixel(200, 409), edge)) << "bottom outline";
  EXPECT_TRUE(near(pixel(200, 411), 0x000000)) << "below the menu's 400 pixels";
  EXPECT_TRUE(near(pixel(200, 380), panel)) << "inside";
  EXPECT_TRUE(near(pixel(311, 300), 0x000000)) << "outside";

  // The check box at page (10, 70): its face inside, the mark only while checked.
  const int markX = 10 + 10 + 5, markY = 30 + 70 + 5;
  // The sample is 5 pixels into the check box: x = 10 + 10 + 5 = 25 and y = 30 + 70 + 5 = 105.
  EXPECT_TRUE(near(pixel(markX, markY), 0xF0F0F0)) << "unchecked";
  screen().check->set_checked(true);
  runFrame();
  EXPECT_TRUE(near(pixel(markX, markY), 0x1A7F1A)) << "checked: the tick's green";
  EXPECT_TRUE(near(pixel(10 + 10 + 8, 30 + 70 + 2), 0x1A7F1A)) << "the tick's long stroke reaches the top right";
  EXPECT_TRUE(near(pixel(10 + 10 + 2, 30 + 70 + 2), 0xF0F0F0)) << "a tick, not a filled square";
  EXPECT_TRUE(near(pixel(10 + 10, 30 + 70 + 5), 0x202020)) << "the box's outline";
}

TEST_F(WidgetKitRenderGlTest, OnlyTheSelectedPageIsDrawn) {
  // The second page's marker square at page (200, 300).
  const int mx = 10 + 210, my = 30 + 310;
  const uint32_t panel = FlxUIAssets::PANEL_COLOR & 0xFFFFFFu;
  // The 20-pixel marker covers 210 to 229 across and 330 to 349 down, so (220, 340) is its centre.
  // Bare panel here means that the second page is not drawn.
  EXPECT_TRUE(near(pixel(mx, my), panel));
  EXPECT_TRUE(near(pixel(10 + 15, 30 + 75), 0xF0F0F0)) << "the first page's check box";
  screen().menu->set_selected_tab(1);
  runFrame();
  EXPECT_TRUE(near(pixel(mx, my), 0xFF0000));
  // This point was on the check box's outline; it must now show the panel behind it.
  EXPECT_TRUE(near(pixel(10 + 10, 30 + 75), panel)) << "the first page's check box is gone";
}

TEST_F(WidgetKitRenderGlTest, NineSliceCornersKeepTheirSizeAtThreeSizes) {
  const int sizes[3][2] = {{20, 20}, {60, 30}, {100, 50}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The boxes stand in one column at y = 20, 100 and 180, in the order the screen makes them.
    const int x = 340, y = 20 + 80 * i, w = sizes[i][0], h = sizes[i][1];
    EXPECT_TRUE(near(pixel(x, y), corners::TOP_LEFT));
    EXPECT_TRUE(near(pixel(x + 5, y + 5), corners::TOP_LEFT)) << "the corner's last pixel";
    EXPECT_TRUE(near(pixel(x + 6, y + 6), corners::MIDDLE)) << "no corner beyond 6 pixels";
    // x + w - 6 is the first column of the right corner and x + w - 7 the last of the middle. For
    // the 20-pixel box these are 354 and 353, so a corner scaled by even one pixel fails.
    EXPECT_TRUE(near(pixel(x + w - 6, y + 5), corners::TOP_RIGHT));
    EXPECT_TRUE(near(pixel(x + w - 7, y + 5), corners::MIDDLE));
    EXPECT_TRUE(near(pixel(x + 5, y + h - 6), corners::BOTTOM_LEFT));
    EXPECT_TRUE(near(pixel(x + w - 1, y + h - 1), corners::BOTTOM_RIGHT));
    EXPECT_TRUE(near(pixel(x + w - 7, y + h - 7), corners::MIDDLE));
    EXPECT_TRUE(near(pixel(x + w, y + h), 0x000000)) << "nothing past the box";
  }
}

TEST_F(WidgetKitRenderGlTest, AClickedFieldTakesSdlTextInput) {
  auto& field = *screen().input;
  // The screen fills the field with "Test"; it is emptied so that the final text comes from the
  // event alone.
  field.set_text("");
  // The pointer goes to (40, 45), which is 20 pixels across and 5 down inside the field at page
  // (10, 10).
  testing_sdl::pushMotion(windowId(), 10 + 10 + 20, 30 + 10 + 5);
  runFrame();
  // Press and release get a frame each, so the game sees the button go down before it comes up.
  testing_sdl::pushButton(windowId(), true, 40, 45);
  runFrame();
  testing_sdl::pushButton(windowId(), false, 40, 45);
  runFrame();
  ASSERT_TRUE(field.get_hasFocus());
  EXPECT_TRUE(stage->get_window()->get_textInput());
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = windowId();
  // The letter takes two bytes in UTF-8, so this also covers text that is not plain ASCII. The
  // event was zeroed, and copying at most size - 1 bytes keeps the closing zero.
  std::strncpy(e.text.text, "é", sizeof e.text.text - 1);
  SDL_PushEvent(&e);
  runFrame();
  EXPECT_EQ(field.get_text(), "é");
  field.set_hasFocus(false);
  // The window's text input follows the field's focus both ways: on after the click, off once
  // focus is dropped.
  EXPECT_FALSE(stage->get_window()->get_textInput());
}

}  // namespace

RT_REFLECT(uikit_test::WidgetKitTestScreen, "test.uikit.WidgetKitTestScreen") { c.constructor<>(); }

TEST_F(WidgetKitRenderGlTest, TheFileNoticeShowsAboveAnOpaqueScreenAndGoesAfterItsSeconds) {
  using flixel::addons::ui::FileDialogNotice;
  const uint32_t screenColour = 0x2060A0;
  auto cover = make<flixel::FlxSprite>(0, 0);
  cover->makeGraphic(640, 480, flixel::util::FlxColor(0xFF000000u | screenColour));
  // Added after the menu and the boxes, so it covers them all; the notice must then appear above
  // even the last member of the screen.
  screen().add(cover);
  runFrame();
  // Left of the text, inside the strip at the bottom.
  const int sx = 3, sy = 480 - static_cast<int>(FileDialogNotice::STRIP_MARGIN) - 6;
  // Shows that the sample point holds the cover's colour beforehand. Without this, the strip's
  // colour found later would prove little.
  ASSERT_TRUE(near(pixel(sx, sy), screenColour));
  auto notice = FileDialogNotice::instance();
  notice->show("Could not save x.json: disk full", false);
  runFrame();
  EXPECT_TRUE(near(pixel(sx, sy), FileDialogNotice::STRIP_COLOR & 0xFFFFFFu)) << "drawn over the opaque screen";
  notice->show("Saved x.json", true);
  EXPECT_EQ(notice->get_shownText(), "Saved x.json") << "a later success takes the error's place";
  // At 20 ms a frame, each second takes 50 frames; the five extra leave room for rounding and for
  // the frame that takes the notice down.
  const int framesShown = static_cast<int>(FileDialogNotice::SHOWN_SECONDS * 1000 / frameMs) + 5;
  for (int i = 0; i < framesShown; ++i) runFrame();
  EXPECT_EQ(notice->get_shownText(), "");
  EXPECT_TRUE(near(pixel(sx, sy), screenColour)) << "gone after its seconds";
}
