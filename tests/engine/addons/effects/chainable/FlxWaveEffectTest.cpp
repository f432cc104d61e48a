// The chainable wave effect and the sprite that shows a target through a
// chain: canvas size and offset, the fast sine, the START and END bands,
// interlacing, inactive effects, disabled chains and the divisions by zero
// the formulas leave open.
#include "engine/addons/effects/chainable/FlxWaveEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/addons/effects/chainable/FlxEffectSprite.h"
#include "engine/core/HeadlessGame.h"
#include "platform/geom/Rectangle.h"

namespace {

using namespace flixel::addons::effects::chainable;
using flixel::FlxSprite;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

class FlxWaveEffectTest : public ::testing::Test {
 protected:
  testing_core::HeadlessGame game;

  // Opaque white rows, `width` wide.
  static Ref<BitmapData> rows(int32_t width, int32_t height) {
    // The third argument makes the bitmap transparent, and the white rows are opaque. On the clear
    // canvas of the effect the left edge of a row then shows how far it was shifted.
    return make<BitmapData>(width, height, true, 0xFFFFFFFFu);
  }
  // The first opaque column of a row of the output.
  static int32_t firstOpaque(const BitmapData& b, int32_t row) {
    // Any alpha above 0 counts. A blank row gives -1, which the range checks below reject.
    for (int32_t x = 0; x < b.get_width(); ++x)
      if (b.getPixel32(x, row) >> 24) return x;
    return -1;
  }
  static Ref<FlxSprite> target(int32_t w, int32_t h) {
    // The position is not (0, 0), so a test can tell the place of the effect sprite from that of
    // its target.
    auto t = make<FlxSprite>(50, 60);
    t->makeGraphic(w, h);
    return t;
  }
};

TEST_F(FlxWaveEffectTest, DefaultsWidenTheSpriteAndRecentreIt) {
  auto wave = make<FlxWaveEffect>();
  // The sprite draws the target's frame through the chain: update moves the clock of the effects,
  // and draw builds the picture and takes over the offset. With the default strength of 10 the
  // width is 20 + 2 * 10 = 40, and the offset of -10 puts the unshifted picture back in its place.
  auto sprite = make<FlxEffectSprite>(target(20, 10), std::vector<FlxEffectSprite::EffectRef>{wave});
  sprite->update(0.1);
  sprite->draw();
  EXPECT_EQ(sprite->get_pixels()->get_width(), 40);
  EXPECT_EQ(sprite->get_pixels()->get_height(), 10);
  EXPECT_DOUBLE_EQ(wave->offset->x, -10);
  EXPECT_DOUBLE_EQ(wave->offset->y, 0);
  auto screen = sprite->getScreenPosition();
  EXPECT_DOUBLE_EQ(screen->x, -10) << "the effect sprite sits at (0, 0), shifted by the offset";
  screen->put();

  // The strength of 6 now widens the other axis: 10 + 2 * 6 = 22, with an offset of -6.
  auto vertical = make<FlxWaveEffect>(FlxWaveMode::ALL, 6, 0.5, 3, 5, FlxWaveDirection::VERTICAL);
  auto out = vertical->apply(rows(20, 10));
  EXPECT_EQ(out->get_width(), 20);
  EXPECT_EQ(out->get_height(), 22);
  EXPECT_DOUBLE_EQ(vertical->offset->y, -6);
}

TEST_F(FlxWaveEffectTest, FastSineFollowsItsConstants) {
  auto wave = make<FlxWaveEffect>();
  EXPECT_DOUBLE_EQ(wave->calculateOffset(0), 0);
  // The clock is written directly, so the phase does not depend on the speed. The factor
  // 0.3183098862 turns pi / 2 into 0.5 up to its own rounding, hence the tolerance.
  wave->_time = std::numbers::pi / 2;
  EXPECT_NEAR(wave->calculateOffset(0), 1.0, 1e-9) << "x = 0.5 gives exactly 2 x 0.5";
  wave->_time = 0;
  // p / wavelength = 10 radians: x wraps by an even whole number.
  const double x0 = 10 * 0.3183098862;
  // Clearing the lowest bit of the rounded-up value makes it even, which leaves x between -1 and
  // 1, one full wave. Here x0 is about 3.183, rounded up to 4, so x is about -0.817.
  const double x = x0 - (static_cast<int32_t>(std::ceil(x0)) & ~1);
  // The formula has one branch for each sign of x. With x = -0.817, y is about 0.666 and y * x
  // about -0.544, close to sin(10).
  const double y = x > 0 ? ((x * 3.6 - 7.2) * x + 0.5) * x + 3.1 : 3.1 - ((x * 3.6 + 7.2) * x + 0.5) * x;
  EXPECT_DOUBLE_EQ(wave->calculateOffset(50), y * x);
  EXPECT_NEAR(wave->calculateOffset(50), std::sin(10.0), 0.06);
  wave->update(0.5);
  EXPECT_DOUBLE_EQ(wave->_time, 1.5) << "speed 3 radians per second";
}

TEST_F(FlxWaveEffectTest, StartAndEndLeaveOneBandAtRest) {
  auto start = make<FlxWaveEffect>(FlxWaveMode::START, 10, 0.5);
  start->_time = std::numbers::pi / 2;
  auto out = start->apply(rows(4, 100));
  EXPECT_GE(firstOpaque(*out, 0), 19) << "full strength at the top";
  EXPECT_EQ(firstOpaque(*out, 50), 10) << "the factor has fallen to 0 at the centre";
  for (int32_t row : {51, 75, 99}) EXPECT_EQ(firstOpaque(*out, row), 10) << row;

  auto end = make<FlxWaveEffect>(FlxWaveMode::END, 10, 0.5);
  end->_time = std::numbers::pi / 2;
  out = end->apply(rows(4, 100));
  for (int32_t row : {0, 25, 49}) EXPECT_EQ(firstOpaque(*out, row), 10) << row;
  // The sine at row 90 is that of 90 / 5 + pi / 2 radians, about 0.66, far enough from zero for a
  // visible shift.
  EXPECT_NE(firstOpaque(*out, 90), 10) << "waving after the centre";
}

TEST_F(FlxWaveEffectTest, InterlaceShiftsOddLinesAndIsClamped) {
  auto wave = make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 3, 5, FlxWaveDirection::HORIZONTAL, 0.5);
  wave->_time = 1.0;
  // Taken while the interlace offset is 0.5 and compared below with the plain sine, which shows
  // that even lines ignore the offset.
  const double even = wave->calculateOffset(2);
  wave->set_interlaceOffset(0);
  EXPECT_NEAR(wave->calculateOffset(3), std::sin(3 / 5.0 + 1.0), 0.06);
  wave->set_interlaceOffset(0.5);
  EXPECT_NEAR(wave->calculateOffset(3), std::sin(3 / 5.0 + 1.0 + std::numbers::pi), 0.06);
  EXPECT_NEAR(even, std::sin(2 / 5.0 + 1.0), 0.06);
  // The setter returns the value it stored, already clamped to 0..1.
  EXPECT_DOUBLE_EQ(wave->set_interlaceOffset(2), 1);
  EXPECT_DOUBLE_EQ(wave->set_interlaceOffset(-1), 0);
}

TEST_F(FlxWaveEffectTest, InactiveEffectsAndDisabledChainsShowTheFrameUnchanged) {
  auto wave = make<FlxWaveEffect>();
  // Set before the first update, so neither the clock nor the canvas of the effect has been
  // touched yet.
  wave->active = false;
  auto sprite = make<FlxEffectSprite>(target(20, 10), std::vector<FlxEffectSprite::EffectRef>{wave});
  sprite->update(1.0);
  EXPECT_DOUBLE_EQ(wave->_time, 0) << "not updated";
  sprite->draw();
  EXPECT_EQ(sprite->get_pixels()->get_width(), 20) << "not applied";
  EXPECT_DOUBLE_EQ(sprite->_effectOffset->x, 0);

  wave->active = true;
  sprite->draw();
  EXPECT_EQ(sprite->get_pixels()->get_width(), 40);
  // The effect itself stays active; the sprite passes the chain by. The offset must go back to 0
  // as well, or the -10 of the last draw would still shift the unchanged frame.
  sprite->effectsEnabled = false;
  sprite->draw();
  EXPECT_EQ(sprite->get_pixels()->get_width(), 20);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(sprite->_effectOffset->x, 0);
  EXPECT_DOUBLE_EQ(sprite->_effectOffset->y, 0);
}

TEST_F(FlxWaveEffectTest, ApplyDisposesItsInputAndReturnsACopy) {
  auto wave = make<FlxWaveEffect>();
  auto input = rows(4, 4);
  auto out = wave->apply(input);
  // apply takes over its input, so a caller must not use that bitmap afterwards. The result has to
  // be separate from _pixels for the same reason: a second wave effect fed with it would dispose
  // the canvas of this one.
  EXPECT_TRUE(input->get_disposed());
  EXPECT_NE(out, wave->_pixels);
  EXPECT_EQ(out->get_width(), 24);
  // A larger canvas stays in use.
  auto small = wave->apply(rows(2, 2));
  // Two columns would need 2 + 2 * 10 = 22, but the canvas of 24 from the first call is kept.
  EXPECT_EQ(small->get_width(), 24);
}

TEST_F(FlxWaveEffectTest, ZeroWavelengthAndExtremeCentresGiveDefinedPictures) {
  struct Case {
    FlxWaveMode mode;
    double center;
    int32_t wavelength;
  };
  // Wavelength 0 divides the line by zero, and a centre at the very edge leaves a band of no
  // height to divide by. In C++ turning an infinite or NaN shift into an integer is undefined, so
  // such values must be caught before they become pixels.
  for (const Case& c : {Case{FlxWaveMode::ALL, 0.5, 0}, Case{FlxWaveMode::START, 0, 5}, Case{FlxWaveMode::END, 1, 5},
                        Case{FlxWaveMode::START, 1, -3}}) {
    auto wave = make<FlxWaveEffect>(c.mode, 10, c.center, 3, c.wavelength);
    wave->_time = 0.7;
    auto out = wave->apply(rows(4, 20));
    for (int32_t row = 0; row < 20; ++row) {
      const int32_t at = firstOpaque(*out, row);
      // A row that begins at 10 and moves by at most 10 either way begins somewhere in 0..20.
      EXPECT_GE(at, 0) << "row " << row;
      EXPECT_LE(at, 20) << "row " << row;
    }
    // START with its centre at 0 ends its band before the first row, and END with its centre at 1
    // begins after the last, so no row may move.
    const bool atRest =
        (c.mode == FlxWaveMode::START && c.center == 0) || (c.mode == FlxWaveMode::END && c.center == 1);
    if (!atRest) continue;
    for (int32_t row = 0; row < 20; ++row) EXPECT_EQ(firstOpaque(*out, row), 10) << "one band at rest, row " << row;
  }
}

}  // namespace
