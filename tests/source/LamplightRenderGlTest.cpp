// The Lamplight mod's "Lantern Steps" as a player sees it, from the
// generated game folder with the mod current: at beat 5 the first lantern,
// risen at beat 4, shows its amber above where it hangs at rest, and the
// blinking "Lamplight" title shows its pixels on the HUD in the frames it
// is visible, and none in the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/platform/display/PixelNear.h"
#include "platform/media/AudioTestSupport.h"

#include "GroovakLua.h"
#include "ModchartSprite.h"
#include "ModchartText.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayWindowTestSupport.h"
#include "Song.h"
#include "SongScript.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SoundMixer.h"

using flixel::FlxG;
using platform::rt::Ref;

namespace {

constexpr uint32_t kTitleColor = 0xFFB040;  // the script's setTextColor

struct Probe {
  int32_t fx, fy;  // in the frame
  uint32_t color;
};

// Warm, bright and orange to yellow: the lantern's paper, not its cap,
// cord or the dusk behind it.
bool amber(uint32_t c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r >= 0xE0 && g >= 0x80 && g < r && b < g;
}

class LamplightRenderGlTest : public ::testing::Test, public testing_play::PlayWindow {
 protected:
  void SetUp() override {
    enterGameFolder();
    GroovakLua::installAsLoader();
    Paths::currentModDirectory = "lamplight";
    openPlay(Song::loadFromJson("lantern-steps", "lantern-steps"));
  }
  void TearDown() override {
    closePlay();
    Paths::currentModDirectory = "";
    SongScript::installLoader(nullptr);
  }
  // One frame with its share of sound mixed, so the music's clock keeps up.
  void step() {
    platform::media::SoundMixer::poll();
    sound.render(testing_media::kRate * frameMs / 1000);
    frame();
  }
  void stepUntilBeat(int32_t beat) {
    for (int guard = 0; guard < 3000 && play->curBeat < beat; ++guard) step();
    ASSERT_EQ(play->curBeat, beat);
  }

  // Screen position of a point given relative to the camera's scroll: the
  // camera magnifies about the middle of the game area.
  static double onScreen(double relative, double zoom, double size) { return (relative - size / 2) * zoom + size / 2; }
  static int32_t toPixel(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

  // The lantern's frame pixel (fx, fy) on the screen with the sprite's top at `y`.
  static std::pair<int32_t, int32_t> lanternPixel(flixel::FlxSprite& s, const flixel::FlxCamera& cam, double y,
                                                  const Probe& p) {
    const double left = s.x - s.offset->x - cam.scroll->x * s.scrollFactor->x;
    const double top = y - s.offset->y - cam.scroll->y * s.scrollFactor->y;
    const double zoom = cam.get_zoom();
    return {toPixel(onScreen(left + p.fx + 0.5, zoom, FlxG::width) - 0.5),
            toPixel(onScreen(top + p.fy + 0.5, zoom, FlxG::height) - 0.5)};
  }

  // Amber points in solid areas of the lantern's current frame (5 x 5 of one
  // colour), so smoothing at the edges does not count.
  static std::vector<Probe> amberProbes(flixel::FlxSprite& s) {
    auto f = s.frame;
    auto pixel = [&](int32_t fx, int32_t fy) -> uint32_t {
      int32_t rx = fx - static_cast<int32_t>(f->offset->x), ry = fy - static_cast<int32_t>(f->offset->y);
      if (rx < 0 || ry < 0 || rx >= f->frame->width || ry >= f->frame->height) return 0;
      return s.graphic->bitmap->getPixel32(static_cast<int32_t>(f->frame->x) + rx, static_cast<int32_t>(f->frame->y) + ry);
    };
    std::vector<Probe> found;
    const int32_t w = static_cast<int32_t>(f->sourceSize->x), h = static_cast<int32_t>(f->sourceSize->y);
    for (int32_t fy = 3; fy < h - 3; fy += 3)
      for (int32_t fx = 3; fx < w - 3; fx += 3) {
        const uint32_t c = pixel(fx, fy);
        bool solid = (c >> 24) == 0xFF && amber(c);
        for (int32_t dy = -2; solid && dy <= 2; ++dy)
          for (int32_t dx = -2; solid && dx <= 2; ++dx) solid = pixel(fx + dx, fy + dy) == c;
        if (solid) found.push_back({fx, fy, c});
      }
    return found;
  }

  // Opaque pixels of the title's colour in the text's own picture.
  static int32_t ownTitlePixels(flixel::FlxSprite& title) {
    auto f = title.frame;
    int32_t count = 0;
    for (int32_t y = 0; y < f->frame->height; ++y)
      for (int32_t x = 0; x < f->frame->width; ++x) {
        const uint32_t c = title.graphic->bitmap->getPixel32(static_cast<int32_t>(f->frame->x) + x,
                                                             static_cast<int32_t>(f->frame->y) + y);
        count += (c >> 24) == 0xFF && testing_pixels::pixelNear(c, kTitleColor, 24) ? 1 : 0;
      }
    return count;
  }
  // Pixels of the title's colour inside its box on the HUD, with a margin
  // for the beat's HUD zoom.
  int32_t titlePixels(const Ref<platform::display::BitmapData>& picture, const flixel::FlxSprite& title) {
    const double zoom = play->camHUD->get_zoom();
    const int32_t margin = 12;
    const int32_t x0 = std::max(0, toPixel(onScreen(title.x, zoom, FlxG::width)) - margin);
    const int32_t x1 = std::min(FlxG::width, toPixel(onScreen(title.x + title.get_width(), zoom, FlxG::width)) + margin);
    const int32_t y0 = std::max(0, toPixel(onScreen(title.y, zoom, FlxG::height)) - margin);
    const int32_t y1 = std::min(FlxG::height, toPixel(onScreen(title.y + title.get_height(), zoom, FlxG::height)) + margin);
    int32_t count = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) count += testing_pixels::pixelNear(picture->getPixel32(x, y), kTitleColor, 24) ? 1 : 0;
    return count;
  }

  // The lantern's amber where the sprite is now, all but a few points of it
  // (a note may pass in front), some above its highest amber at rest.
  void expectRisenLantern(const Ref<platform::display::BitmapData>& picture, flixel::FlxSprite& lamp, double restY) {
    const flixel::FlxCamera& cam = *play->camGame;
    const std::vector<Probe> probes = amberProbes(lamp);
    ASSERT_GE(probes.size(), 10u) << "the lantern's frame has amber to look for";
    int32_t restTop = FlxG::height;
    for (const Probe& p : probes) restTop = std::min(restTop, lanternPixel(lamp, cam, restY, p).second);
    int32_t matched = 0, aboveRest = 0;
    for (const Probe& p : probes) {
      auto [sx, sy] = lanternPixel(lamp, cam, lamp.y, p);
      ASSERT_TRUE(sx >= 0 && sx < FlxG::width && sy >= 0 && sy < FlxG::height) << "on screen: " << sx << ", " << sy;
      if (!testing_pixels::pixelNear(picture->getPixel32(sx, sy), p.color, 24)) continue;
      ++matched;
      if (sy < restTop) ++aboveRest;
    }
    EXPECT_GE(matched * 10, static_cast<int32_t>(probes.size()) * 9)
        << matched << " of " << probes.size() << " points of the lantern's amber seen";
    EXPECT_GT(aboveRest, 0) << "amber above the lantern's place at rest (top at " << restTop << ")";
  }
  // Shown: nearly every pixel of the title's colour in its picture is on the
  // screen, so nothing of the HUD covers it. Hidden: none.
  void expectTitle(const Ref<platform::display::BitmapData>& picture, flixel::FlxSprite& title, bool visible) {
    const int32_t own = ownTitlePixels(title), seen = titlePixels(picture, title);
    ASSERT_GT(own, 100);
    if (visible)
      EXPECT_GE(seen * 10, own * 9) << seen << " of the title's " << own << " pixels seen";
    else
      EXPECT_EQ(seen, 0) << "the blinking title is off";
  }

  testing_media::Loopback sound;
};

}  // namespace

TEST_F(LamplightRenderGlTest, AtBeatFiveTheRisenLanternGlowsAboveItsPlaceAndTheTitleBlinksOnTheHud) {
  ASSERT_TRUE(play);
  ASSERT_EQ(play->luaArray.size(), 2u) << "both of the mod's scripts run";
  auto lamp = play->modchartSprites->get("lantern1").as<ModchartSprite>();
  auto title = play->modchartTexts->get("lampTitle").as<ModchartText>();
  ASSERT_TRUE(lamp);
  ASSERT_TRUE(title);
  const double restY = lamp->y;

  stepUntilBeat(5);
  ASSERT_LT(lamp->y, restY - 20) << "the first lantern has risen";
  // The title blinks every half second, a beat: look at one frame of each
  // kind while beat 5 lasts.
  bool shown = false, hidden = false;
  for (int guard = 0; guard < 40 && play->curBeat == 5 && !(shown && hidden); ++guard) {
    if (title->get_visible() && !shown) {
      shown = true;
      auto picture = shot();
      expectRisenLantern(picture, *lamp, restY);
      expectTitle(picture, *title, true);
    } else if (!title->get_visible() && !hidden) {
      hidden = true;
      expectTitle(shot(), *title, false);
    }
    step();
  }
  EXPECT_TRUE(shown) << "the title was shown during beat 5";
  EXPECT_TRUE(hidden) << "the title blinked off during beat 5";
}
