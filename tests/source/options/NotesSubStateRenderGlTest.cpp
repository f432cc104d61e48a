// The note-colours page drawn in a hidden window from the generated
// content: the first lane's arrow, unshifted and then with its hue turned
// by +120 (a third of the wheel), shows each solid area of its frame with
// the channels rotated as the colour-swap shader turns them (red to green,
// green to blue, blue to red).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "options/NotesSubState.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"

using platform::rt::make;
using platform::rt::Ref;

namespace notes_render_test {

// A bare screen with the page open over it.
class NotesPageHost : public flixel::FlxState {
  RT_DECLARE_CLASS(NotesPageHost, flixel::FlxState)
 public:
  void create() override {
    flixel::FlxState::create();
    page = make<options::NotesSubState>();
    openSubState(page);
  }
  Ref<options::NotesSubState> page;
};

struct SolidPoint {
  int32_t fx, fy;
  uint32_t color;
};

class NotesSubStateRenderGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  static void SetUpTestSuite() { platform::rt::registerClass<NotesPageHost>(); }
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
    ClientPrefs::globalAntialiasing = false;
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    options::NotesSubState::curSelected = 0;
    options::NotesSubState::typeSelected = 0;
    openWindow();
    startGame(1280, 720, &NotesPageHost::static_class(), 60);
    host = screenAfterSwitch<NotesPageHost>();
    ASSERT_TRUE(host);
    frame();
    host->page->bg->set_visible(false);
  }
  void TearDown() override {
    host = nullptr;
    closeWindow();
    Paths::currentTrackedAssets.clear();
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ClientPrefs::globalAntialiasing = true;
    std::filesystem::current_path(previous);
  }
  static uint32_t framePixel(flixel::FlxSprite& s, int32_t fx, int32_t fy) {
    auto& f = *s.frame->frame;
    return s.graphic->bitmap->getPixel32(static_cast<int32_t>(f.x) + fx, static_cast<int32_t>(f.y) + fy);
  }
  // Centres of opaque 7 x 7 areas of one colour in the shown frame.
  static std::vector<SolidPoint> solidPoints(flixel::FlxSprite& s) {
    std::vector<SolidPoint> found;
    const int32_t w = static_cast<int32_t>(s.frame->frame->width), h = static_cast<int32_t>(s.frame->frame->height);
    for (int32_t fy = 6; fy < h - 6; fy += 9)
      for (int32_t fx = 6; fx < w - 6; fx += 9) {
        const uint32_t c = framePixel(s, fx, fy);
        bool solid = (c >> 24) == 0xFF;
        for (int32_t dy = -3; solid && dy <= 3; ++dy)
          for (int32_t dx = -3; solid && dx <= 3; ++dx) solid = framePixel(s, fx + dx, fy + dy) == c;
        if (solid) found.push_back({fx, fy, c});
      }
    return found;
  }
  // Hue turned by a third of the wheel: each channel moves on by one.
  static uint32_t turnedByAThird(uint32_t c) {
    const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return 0xFF000000u | (b << 16) | (r << 8) | g;
  }
  uint32_t shownAt(const Ref<platform::display::BitmapData>& shot, flixel::FlxSprite& s, const SolidPoint& p) {
    const int32_t sx = static_cast<int32_t>(s.x - s.offset->x + s.frame->offset->x + p.fx);
    const int32_t sy = static_cast<int32_t>(s.y - s.offset->y + s.frame->offset->y + p.fy);
    return shot->getPixel32(sx, sy);
  }

  std::filesystem::path previous;
  Ref<NotesPageHost> host;
};

TEST_F(NotesSubStateRenderGlTest, TheFirstArrowTurnsByAThirdOfTheWheelAtHuePlus120) {
  auto& arrow = *host->page->grpNotes->members[0];
  ASSERT_DOUBLE_EQ(arrow.scale->x, 1) << "the selected lane is drawn at full size";
  std::vector<SolidPoint> points = solidPoints(arrow);
  ASSERT_GE(points.size(), 2u) << "solid areas to look at";
  bool anyColoured = false;
  for (const SolidPoint& p : points) anyColoured = anyColoured || turnedByAThird(p.color) != p.color;
  ASSERT_TRUE(anyColoured) << "the arrow has a colour that turns";

  frame();
  auto before = shot();
  host->page->updateValue(120);
  EXPECT_EQ(ClientPrefs::arrowHSV[0][0], 120);
  EXPECT_DOUBLE_EQ(host->page->shaderArray[0]->get_hue(), 120 / 360.0);
  frame();
  auto after = shot();
  for (const SolidPoint& p : points) {
    EXPECT_TRUE(testing_pixels::pixelNear(shownAt(before, arrow, p), p.color, 3)) << "unshifted at " << p.fx << ", " << p.fy;
    EXPECT_TRUE(testing_pixels::pixelNear(shownAt(after, arrow, p), turnedByAThird(p.color), 4))
        << "turned at " << p.fx << ", " << p.fy;
  }
}

}  // namespace notes_render_test

RT_REFLECT(notes_render_test::NotesPageHost, "notes_render_test.NotesPageHost") { c.constructor<>(); }
