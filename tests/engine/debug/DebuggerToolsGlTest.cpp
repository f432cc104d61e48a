// The debugger's "Tools" window over a running game in a real window, with
// real SDL events: opening and closing with F2, dragging windows, selecting,
// moving, scaling and turning a sprite, and a button's tooltip. The pixels
// are read back from the drawn frame.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "tests/engine/core/GameWindow.h"

#include "tests/platform/app/SdlEventPush.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/HeadlessGame.h"
#include "engine/debug/DebuggerTestHost.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/Window.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"

namespace {

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

constexpr int kWidth = 640, kHeight = 360;
// The world pointer is half a tool cursor right and down of the screen pointer.
constexpr double kHalf = 5.5;

// Shift 16 gives red, 8 green and 0 blue: for 0xFFFF0000 the results are 255, 0 and 0.
int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Plays the user with SDL events. Each input helper queues one event and runs a frame, so a press
// and its release reach the game in different frames, as the tools need to see them.
class DebuggerToolsGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  // The host comes last because its constructor adds itself to the stage and to FlxG's postUpdate
  // signal, which the running game has to provide first.
  void SetUp() override {
    testing_core::resetHub();
    frameMs = 20;
    openWindow(kWidth, kHeight);
    startGame(kWidth, kHeight, nullptr, 50);
    runFrame();
    FlxG::camera->bgColor = 0xFF808080u;
    // Covers 300 to 340 across and 200 to 240 down, with its centre at (320, 220); the tests below
    // derive their points from these numbers.
    target = make<flixel::FlxSprite>(300, 200);
    target->makeGraphic(40, 40, flixel::util::FlxColor(0xFFFF0000u));
    FlxG::get_state()->add(target);
    host = std::make_unique<testing_debug::DebuggerTestHost>(stage.get());
    runFrame();
  }
  // The host's destructor still uses its raw stage pointer and FlxG, so it must go before the
  // window is closed.
  void TearDown() override {
    host.reset();
    closeWindow();
  }
  void key(bool down, SDL_Keycode sym) {
    testing_sdl::pushKey(windowId(), down, sym);
    runFrame();
  }
  void motion(int x, int y) {
    testing_sdl::pushMotion(windowId(), x, y);
    runFrame();
  }
  void button(bool down, int x, int y) {
    testing_sdl::pushButton(windowId(), down, x, y);
    runFrame();
  }
  void click(int x, int y) {
    motion(x, y);
    button(true, x, y);
    button(false, x, y);
  }
  // The first motion puts the pointer in place before the press. The whole way is then covered by
  // a single motion event, so a tool sees one step of (x1 - x0, y1 - y0).
  void drag(int x0, int y0, int x1, int y1) {
    motion(x0, y0);
    button(true, x0, y0);
    motion(x1, y1);
    button(false, x1, y1);
  }
  uint32_t pixel(int x, int y) { return stage->screenshot()->getPixel32(x, y); }
  bool isRed(uint32_t p) { return channel(p, 16) > 200 && channel(p, 8) < 60 && channel(p, 0) < 60; }
  // A point of the world as a screen pointer, for a tool with a cursor.
  static int screen(double world) { return static_cast<int>(world - kHalf + 0.5); }

  testing_core::HubSettings settings;
  Ref<flixel::FlxSprite> target;
  std::unique_ptr<testing_debug::DebuggerTestHost> host;
};

TEST_F(DebuggerToolsGlTest, F2OpensAndClosesOverTheGame) {
  EXPECT_FALSE(FlxG::debugger->get_visible());
  // This point lies in the header of the Tools window, whose corner starts at (2, 100). While the
  // debugger is closed, only the grey background shows there.
  uint32_t before = pixel(58, 112);
  EXPECT_NEAR(channel(before, 16), 0x80, 3);
  key(true, SDLK_F2);
  key(false, SDLK_F2);
  EXPECT_TRUE(FlxG::debugger->get_visible());
  ASSERT_EQ(host->tools->get_stage(), stage.get());
  runFrame();
  // The header: 0xBB black over the grey game.
  uint32_t header = pixel(58, 112);
  // Black at alpha 0xBB lets 68 of 255 parts of the grey through: 128 * 68 / 255 = 34 in whole
  // numbers.
  EXPECT_NEAR(channel(header, 16), 0x80 * (255 - 0xBB) / 255, 4);
  key(true, SDLK_F2);
  key(false, SDLK_F2);
  EXPECT_FALSE(FlxG::debugger->get_visible());
  runFrame();
  EXPECT_NEAR(channel(pixel(58, 112), 16), 0x80, 3);
}

TEST_F(DebuggerToolsGlTest, WindowsDragByTheHeaderAndClose) {
  key(true, SDLK_F2);
  // The press lands on the header, 38 right and 5 down of the window's corner. Moving 40 to the
  // right takes x from 2 to 42 and leaves y at 100.
  drag(40, 105, 80, 105);
  EXPECT_DOUBLE_EQ(host->tools->get_x(), 42);
  EXPECT_DOUBLE_EQ(host->tools->get_y(), 100);
  auto closable = make<flixel::system::debug::Window>("Closable", nullptr, 120, 60, false, nullptr, true);
  host->container->addChild(closable);
  closable->reposition(400, 20);
  runFrame();
  // The button's x is relative to its window, so the window's 400 is added; the last 3 moves the
  // point inside the button's edge.
  int bx = static_cast<int>(400 + closable->_closeButton->get_x() + 3), by = 20 + 3 + 3;
  click(bx, by);
  // The local reference keeps the closed window alive, so its cleared members can still be read
  // here.
  EXPECT_FALSE(closable->_closeButton);
  EXPECT_FALSE(closable->_header);
}

TEST_F(DebuggerToolsGlTest, PointerSelectsAndShiftDragMoves) {
  key(true, SDLK_F2);
  click(2 + 10 + 5, 100 + 20 + 5);  // the "Pointer" button
  ASSERT_EQ(host->tools->activeTool.get(),
            host->tools->getTool(&flixel::system::debug::interaction::tools::Pointer::static_class()).get());
  // Aims at the sprite's centre: screen(320) is 315, and the cursor's 5.5 brings the world pointer
  // to 320.5, well inside the sprite.
  click(screen(320), screen(220));
  ASSERT_EQ(host->tools->selectedItems->countLiving(), 1);
  key(true, SDLK_LSHIFT);
  drag(screen(320), screen(220), screen(350), screen(220));
  key(false, SDLK_LSHIFT);
  // The drag is 30 screen pixels long, and dividing by the scale gives world units. At a scale of
  // 1 the sprite ends at x 330 and spans 330 to 370, which is why 365 turns red and 310 no longer
  // is.
  double scale = FlxG::get_scaleMode()->scale->x;
  EXPECT_DOUBLE_EQ(target->x, 300 + 30 / scale);
  runFrame();
  EXPECT_TRUE(isRed(pixel(365, 220)));
  EXPECT_FALSE(isRed(pixel(310, 220)));
}

TEST_F(DebuggerToolsGlTest, TransformScalesAndTurns) {
  key(true, SDLK_F2);
  // Fills the selection directly, so this test doesn't depend on the Pointer tool; the Transform
  // tool is expected to take its target from it.
  host->tools->selectedItems->add(target);
  click(2 + 10 + 5, 100 + 40 + 5);  // the "Transform" button
  auto transform = host->tools->getTool(&flixel::system::debug::interaction::tools::Transform::static_class())
                       .cast<flixel::system::debug::interaction::tools::Transform>();
  ASSERT_EQ(transform->_target, target);
  motion(10, 10);
  // The top-right marker: (345, 195).
  EXPECT_FALSE(isRed(pixel(430, 230)));
  drag(screen(346), screen(196), screen(371), screen(196));
  // The drag is 25 pixels to the right and adds 2.5 to the scale of 1; with no vertical movement,
  // the y scale must stay as it was.
  EXPECT_NEAR(target->scale->x, 3.5, 1e-9);
  EXPECT_DOUBLE_EQ(target->scale->y, 1);
  // Growth around the centre would end at x 390, so red at 430 also shows that the sprite grew to
  // the right.
  runFrame();
  // 140 pixels wide now: the image reaches far right of where it ended.
  EXPECT_TRUE(isRed(pixel(430, 230)));
  // The top-left marker turns it.
  motion(10, 10);
  // Scaling has moved the markers, so the position is read from the tool instead of being worked
  // out from the sprite's first place.
  double m0x = transform->_markers[0]->x, m0y = transform->_markers[0]->y;
  drag(screen(m0x), screen(m0y), screen(m0x + 60), screen(m0y - 40));
  // Only the size of the turn is checked, not its direction or exact angle.
  EXPECT_GT(std::abs(target->angle), 5);
}

TEST_F(DebuggerToolsGlTest, HoveringTheMoverButtonShowsItsTooltip) {
  key(true, SDLK_F2);
  motion(2 + 35 + 5, 100 + 20 + 5);
  auto mover = host->tools->getTool(&flixel::system::debug::interaction::tools::Mover::static_class());
  bool shown = false;
  // Looks only at a visible tip owned by the Mover's button, so another button's tooltip can't
  // make the test pass.
  for (const auto& tip : flixel::system::debug::Tooltip::_tooltips)
    if (tip && tip->owner == mover->button && tip->get_visible()) shown = tip->textField->get_text() == "Mover (Shift)";
  EXPECT_TRUE(shown);
}

}  // namespace
