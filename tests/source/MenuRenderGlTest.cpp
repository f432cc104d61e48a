// The menus drawn from the generated content in a hidden window: the main
// menu's highlighted item at x 100 and the y of its row, showing a frame of
// its "selected" animation (where that differs from "idle"), and the
// title's logo and prompt where the title layout file puts them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "FlashingState.h"
#include "GameTestSupport.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "TitleState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using flixel::FlxSprite;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::rt::make;
using platform::rt::Ref;

namespace {

using FrameRef = Ref<flixel::graphics::frames::FlxFrame>;

// Compares the three low bytes one by one and ignores the top (alpha) byte. The limit is
// inclusive: with tolerance 8, 0x20 against 0x28 passes and 0x20 against 0x29 fails, however close
// the other two channels are.
bool menuNear(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

// One point to look at: fx and fy count from the frame's own top left corner, not from the sheet's
// or the screen's, and color is the full 32-bit value read there, alpha included.
struct MenuProbe {
  int32_t fx, fy;
  uint32_t color;
};

class MenuRenderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientPrefs::restoreDefaults();
    Paths::currentModDirectory = "";
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    // Whatever creating the window put in SDL's queue is dropped, so the frames a test dispatches
    // by hand are not mixed with it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The state is destroyed first, while the game, the stage and the current root are still in
  // place, and the game leaves that root before the root is cleared. Both checks matter because a
  // test can stop before start() has made a game. The rest puts back statics that would otherwise
  // carry one test's screen, selection and settings into the next.
  void TearDown() override {
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    if (game) platform::app::Lib::get_current()->removeChild(game);
    FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
    Paths::currentTrackedAssets.clear();
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    FlashingState::leftState = false;
    TitleState::initialized = TitleState::closedState = false;
    MainMenuState::curSelected = 0;
    PlayerSettings::reset();
    ClientPrefs::restoreDefaults();
    Conductor::reset();
    gametest::SettingsSlots::forget();
    FlxG::save = make<flixel::util::FlxSave>();
  }
  // Starts the game on a T and steps it for at most five frames until that state is current. The
  // result is null if another state took its place or none came up, so callers assert on it before
  // use.
  template <class T>
  Ref<T> start() {
    game = make<flixel::FlxGame>(1280, 720, &T::static_class(), 1.0, 60, 60, true);
    // Set before the game joins the display tree, so from there on it reads the stepped clock and
    // the run does not depend on the machine's speed.
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    Ref<T> state;
    for (int i = 0; i < 5 && !state; ++i) {
      frame();
      state = FlxG::get_state().cast<T>();
    }
    return state;
  }
  void frame() {
    // 17 ms is just over the 16.67 ms of one step at 60 a second, so a dispatched frame is long
    // enough for an update.
    now += 17;
    WindowEvent e;
    e.type = WindowEventType::Frame;
    app->dispatch(e);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // Adds the frame's corner in the sheet to an offset inside the frame. Nothing is clamped, so an
  // offset past the frame's edge would read a neighbour in the sheet.
  static uint32_t framePixel(FlxSprite& s, const FrameRef& f, int32_t fx, int32_t fy) {
    return s.graphic->bitmap->getPixel32(static_cast<int32_t>(f->frame->x) + fx, static_cast<int32_t>(f->frame->y) + fy);
  }
  // Opaque 5 x 5 areas of one colour in the shown frame; with `other`,
  // only where that frame shows something else.
  static std::vector<MenuProbe> probes(FlxSprite& s, const FrameRef& other = nullptr) {
    const FrameRef& f = s.frame;
    std::vector<MenuProbe> found;
    const int32_t w = static_cast<int32_t>(f->frame->width), h = static_cast<int32_t>(f->frame->height);
    // The grid starts 4 pixels in and ends 4 short of the far edge, so the 2-pixel reach of the
    // area test below stays inside the frame. A frame 20 wide is looked at in columns 4 and 11;
    // one 8 wide or less gives no points.
    for (int32_t fy = 4; fy < h - 4; fy += 7)
      for (int32_t fx = 4; fx < w - 4; fx += 7) {
        const uint32_t c = framePixel(s, f, fx, fy);
        // Only full alpha counts, since a see-through pixel would mix with the background. The 25
        // equal pixels also leave room for a position that is rounded a pixel off.
        bool solid = (c >> 24) == 0xFF;
        for (int32_t dy = -2; solid && dy <= 2; ++dy)
          for (int32_t dx = -2; solid && dx <= 2; ++dx) solid = framePixel(s, f, fx + dx, fy + dy) == c;
        if (!solid) continue;
        // The 48 allowed here is far wider than the 8 used on the screenshot, so a point kept by
        // this test cannot match both frames at once.
        if (other && menuNear(framePixel(s, other, fx, fy), c, 48)) continue;
        found.push_back({fx, fy, c});
      }
    // Points are found row by row, so picking at quarters spreads the five from top to bottom: of
    // 12 found, numbers 0, 3, 6, 9 and 11 are returned.
    if (found.size() <= 5) return found;
    return {found[0], found[found.size() / 4], found[found.size() / 2], found[found.size() * 3 / 4], found.back()};
  }
  // A frame pixel's place on the screen for a sprite that does not scroll.
  static std::pair<int32_t, int32_t> onScreen(FlxSprite& s, const MenuProbe& p) {
    // The frame's offset puts back the margin trimmed from the sheet. Scale and angle are left
    // out, so this holds for sprites drawn at their own size and upright.
    const double left = s.x - s.offset->x + s.frame->offset->x;
    const double top = s.y - s.offset->y + s.frame->offset->y;
    // Rounds to the nearest pixel: left 100.25 with fx 4 gives 104. floor rather than a bare cast
    // keeps a place such as -0.7 at -1, where the caller's bounds test catches it; a cast would
    // turn it into 0.
    return {static_cast<int32_t>(std::floor(left + p.fx + 0.5)), static_cast<int32_t>(std::floor(top + p.fy + 0.5))};
  }
  // An ASSERT in here ends only this helper, not the test that called it. An empty list fails,
  // because a loop over no points would pass without having looked at anything.
  void expectShown(FlxSprite& s, const std::vector<MenuProbe>& points, const std::string& what) {
    ASSERT_FALSE(points.empty()) << what << ": no solid area to look at";
    auto picture = stage->screenshot();
    for (const MenuProbe& p : points) {
      auto [sx, sy] = onScreen(s, p);
      // Checked before the pixel is read, so a misplaced sprite is reported with its position and
      // not read from outside the picture.
      ASSERT_TRUE(sx >= 0 && sx < 1280 && sy >= 0 && sy < 720) << what << " off screen at " << sx << ", " << sy;
      EXPECT_TRUE(menuNear(picture->getPixel32(sx, sy), p.color, 8))
          << what << " at " << sx << ", " << sy << std::hex << ": 0x" << (picture->getPixel32(sx, sy) & 0xFFFFFF)
          << " for 0x" << (p.color & 0xFFFFFF);
    }
  }

  gametest::ContentFolder content;
  gametest::PrivateSaveFolder saves;
  Ref<platform::app::Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

}  // namespace

TEST_F(MenuRenderGlTest, TheHighlightedItemShowsItsSelectedFrameAtItsRow) {
  MainMenuState::curSelected = 1;  // "mods", the second row
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;  // no fade over it
  auto menu = start<MainMenuState>();
  ASSERT_TRUE(menu);
  frames(3);
  FlxSprite& item = *menu->menuItems->members[1];
  ASSERT_EQ(item.animation->get_curAnim()->name, "selected");
  EXPECT_DOUBLE_EQ(item.x, 100);
  // The formula and the plain number are both checked: the first ties the item to its row among
  // five, the second notices if the formula itself changes.
  EXPECT_DOUBLE_EQ(item.y, MainMenuState::itemY(5, 1));
  EXPECT_DOUBLE_EQ(item.y, 168);
  const auto idle = item.animation->getByName("idle");
  // The idle animation's first frame serves as the contrast, so the points chosen are ones where
  // an item still showing "idle" would fail.
  const FrameRef idleFrame = item.frames->getByIndex(idle->frames->at(0));
  expectShown(item, probes(item, idleFrame), "the highlighted item's selected frame");
  FlxSprite& plain = *menu->menuItems->members[2];
  ASSERT_EQ(plain.animation->get_curAnim()->name, "idle");
  expectShown(plain, probes(plain), "the next item, not highlighted");
}

TEST_F(MenuRenderGlTest, TheTitlesLogoAndPromptStandWhereTheLayoutPutsThem) {
  // An earlier run answered the first-run question (lights off: no flash)
  // and saw the intro, so the title shows at once.
  {
    gametest::SettingsSlots::bind();
    gametest::SettingsSlots::data()->set("flashing", platform::rt::Value(false));
    // Written out before the slots are forgotten, as the started game has to find the answer in
    // the save.
    FlxG::save->flush();
    gametest::SettingsSlots::forget();
  }
  TitleState::initialized = true;
  auto title = start<TitleState>();
  ASSERT_TRUE(title);
  // 75 frames of 17 ms are 1275 ms, a little more than that second.
  frames(75);  // the second before the title is built
  ASSERT_TRUE(title->skippedIntro);
  // The expected places come from the layout file itself, so moving the logo or the prompt there
  // needs no change here.
  auto layout = platform::rt::Json::parse(platform::rt::FileSystem::getContent("assets/images/gfDanceTitle.json"));
  ASSERT_TRUE(title->logoBl && title->titleText);
  EXPECT_DOUBLE_EQ(title->logoBl->x, layout.get("titlex").asFloat());
  EXPECT_DOUBLE_EQ(title->logoBl->y, layout.get("titley").asFloat());
  EXPECT_DOUBLE_EQ(title->titleText->x, layout.get("startx").asFloat());
  EXPECT_DOUBLE_EQ(title->titleText->y, layout.get("starty").asFloat());
  expectShown(*title->logoBl, probes(*title->logoBl), "the logo");
  expectShown(*title->titleText, probes(*title->titleText), "the prompt");
}
