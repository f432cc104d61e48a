// The progress bar: defaults and cache keys, the filled length and where it
// sits for each fill direction, value assignments with their callbacks and
// clamping, ranges, percent, parents (fields, records, positions), values
// that are not numbers, and the blit path's composed pixels.
#include "engine/ui/FlxBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/HeadlessGame.h"
#include "engine/input/InputTestGame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxG;
using flixel::ui::FlxBar;
using flixel::ui::FlxBarFillDirection;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;
using Dir = FlxBarFillDirection;

// The game is a member, so gtest has it running before SetUp sets the flags, and those flags are
// in place before a test makes its first bar. A test that wants the other renderer flips both
// before building one.
class FlxBarTest : public ::testing::Test {
 protected:
  // Tile rendering, the game's; the game's settings put it back afterwards.
  void SetUp() override {
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
  }
  testing_input::InputTestGame game;

  // The defaults give 100 pixels for 0..100, so a value can be read directly as a pixel length. No
  // parent is passed, so the value moves only through calls made on the bar.
  static Ref<FlxBar> bar(double min = 0, double max = 100, int32_t width = 100, Dir d = Dir::LEFT_TO_RIGHT) {
    return make<FlxBar>(0, 0, d, width, 10, Value(), "", min, max);
  }
  // The callback holds a bare pointer to the counter, so the int has to outlive the last call that
  // can fire it.
  static Callable counting(int* n) {
    return Callable::from([n] { ++*n; });
  }
};

TEST_F(FlxBarTest, DefaultBarAndItsCachedPictures) {
  auto b = make<FlxBar>();
  EXPECT_EQ(b->barWidth, 100);
  EXPECT_EQ(b->barHeight, 10);
  EXPECT_EQ(b->fillDirection, Dir::LEFT_TO_RIGHT);
  EXPECT_EQ(b->min, 0);
  EXPECT_EQ(b->max, 100);
  EXPECT_EQ(b->value, 0);
  EXPECT_EQ(b->get_percent(), 0);
  EXPECT_EQ(b->frameWidth, 100);
  EXPECT_EQ(b->frameHeight, 10);
  // The key spells out kind, size and ARGB colour. A change to that format, even to a space or the
  // case of the hex digits, makes these lookups miss.
  ASSERT_TRUE(FlxG::bitmap->checkCache("empty: 100x10:0xFF005100"));
  ASSERT_TRUE(FlxG::bitmap->checkCache("filled: 100x10:0xFF00F400"));
  EXPECT_EQ(FlxG::bitmap->get("empty: 100x10:0xFF005100")->bitmap->getPixel32(5, 5), 0xFF005100u);
  EXPECT_EQ(b->get_pixels()->getPixel32(0, 0), 0xFF005100u) << "the sprite's own frame is the empty picture";
  // Raw pointers are compared because the point is identity: back frames and sprite frames are one
  // object, not two equal ones.
  EXPECT_EQ(b->get_backFrames().get(), b->frames.get());
  EXPECT_TRUE(b->get_frontFrames());
  // The "%" entry is not the fill percent, which is 0 here while the entry reads 1.
  EXPECT_EQ(b->toString(), "(min: 0 | max: 100 | range: 100 | %: 1 | px/%: 1 | value: 0)");
}

TEST_F(FlxBarTest, BorderAndGradientKeys) {
  auto b = bar();
  b->createFilledBar(flixel::util::FlxColor(0xFF112233u), flixel::util::FlxColor(0xFF445566u), true,
                     flixel::util::FlxColor(0xFF000000u));
  EXPECT_TRUE(FlxG::bitmap->checkCache("empty: 100x10:0xFF112233,border: 0xFF000000"));
  // The border is one pixel thick: (0, 0) carries the border colour and (1, 1) already the fill.
  // The border colour is part of the key, so bordered and plain pictures of the same size stay
  // apart.
  auto border = FlxG::bitmap->get("filled: 100x10:0xFF445566,border: 0xFF000000")->bitmap;
  EXPECT_EQ(border->getPixel32(0, 0), 0xFF000000u);
  EXPECT_EQ(border->getPixel32(1, 1), 0xFF445566u);
  b->createGradientBar({flixel::util::FlxColor(0xFF000000u), flixel::util::FlxColor(0xFFFFFFFFu)},
                       {flixel::util::FlxColor(0xFFFF0000u)}, 1, 180);
  // Each colour in the key is followed by a comma, the last one too, so a single colour still ends
  // in ",]". Unlike the filled-bar keys there is no "empty" or "filled" prefix.
  EXPECT_TRUE(FlxG::bitmap->checkCache("Gradient:100x10,colors:[0xFF000000,0xFFFFFFFF,],chunkSize: 1,rotation: 180"));
  EXPECT_TRUE(FlxG::bitmap->checkCache("Gradient:100x10,colors:[0xFFFF0000,],chunkSize: 1,rotation: 180"));
}

struct WidthCase {
  double min, max;
  int32_t barWidth, divisions;
  double value;
  double width;
};

TEST_F(FlxBarTest, FilledLengthSnapsToStepsThenPixels) {
  // Steps are cut down first, then the pixel length is rounded. With 10 divisions, 37 makes 3
  // whole steps of 10, so 30. On 393 pixels with 800 divisions, 0.5 is 400 steps, 196.5 pixels,
  // rounded to 197. And 0.999 of 2 is 49.95 steps, cut to 49; rounding there would give 50.
  const WidthCase cases[] = {
      {0, 100, 100, 100, 37, 37}, {0, 100, 100, 10, 37, 30}, {0, 1, 393, 800, 0.5, 197}, {0, 2, 100, 100, 0.999, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
    auto b = bar(c.min, c.max, c.barWidth);
    b->set_numDivisions(c.divisions);
    b->set_value(c.value);
    EXPECT_EQ(b->_filledFlxRect->width, c.width);
    EXPECT_EQ(b->_frontFrame->frame->width, c.width) << "the drawn frame is clipped to it";
  }
  auto b = bar(0, 2);
  b->set_value(0.999);
  // The percent is cut down as well: 0.999 / 2 is 49.95 %, reported as 49.
  EXPECT_EQ(b->get_percent(), 49);
}

TEST_F(FlxBarTest, WhereTheFilledPartSitsByDirection) {
  auto rtl = bar(0, 100, 100, Dir::RIGHT_TO_LEFT);
  rtl->set_value(60);
  // The filled part is anchored at the right edge: x = 100 - 60 = 40. At the full value the same
  // sum gives 0.
  EXPECT_EQ(rtl->_filledBarRect->x, 40);
  EXPECT_EQ(rtl->_filledBarRect->width, 60);
  EXPECT_EQ(rtl->_filledBarPoint->x, 40);
  rtl->set_value(100);
  EXPECT_EQ(rtl->_filledBarRect->x, 0);

  auto inside = bar(0, 100, 100, Dir::HORIZONTAL_INSIDE_OUT);
  inside->set_value(31);
  // The band grows from the centre: (100 - 31) / 2 = 34.5, cut to 34. The odd value is chosen to
  // show the direction of the rounding.
  EXPECT_EQ(inside->_filledBarRect->x, 34);
  EXPECT_EQ(inside->_filledBarPoint->x, 34);

  auto outside = bar(0, 100, 100, Dir::HORIZONTAL_OUTSIDE_IN);
  outside->set_value(25);
  // This direction closes in as the value rises, so the band is what remains: 100 - 25 = 75. The
  // point centres it at (100 - 75) / 2 = 12.5, cut to 12, while the rectangle keeps x at 0; here
  // the two differ, unlike in the other horizontal directions above.
  EXPECT_EQ(outside->_filledBarRect->width, 75);
  EXPECT_EQ(outside->_filledBarRect->x, 0) << "tile mode: the band stays at the start edge";
  EXPECT_EQ(outside->_filledBarPoint->x, 12);

  auto up = make<FlxBar>(0, 0, Dir::BOTTOM_TO_TOP, 10, 100);
  up->set_value(30);
  EXPECT_EQ(up->_filledBarRect->height, 30);
  // The vertical counterpart of right to left: the part rests on the bottom edge, so y = 100 - 30
  // = 70.
  EXPECT_EQ(up->_filledBarRect->y, 70);
}

TEST_F(FlxBarTest, AssignmentsClampFireCallbacksAndKill) {
  auto b = bar();
  int empty = 0, filled = 0;
  b->setCallbacks(counting(&empty), counting(&filled));
  // 150 is stored as 100, yet the setter returns 150, so a caller that needs the stored number
  // must read value afterwards. The filled callback answers to the clamped value.
  EXPECT_EQ(b->set_value(150), 150) << "the assignment yields its argument";
  EXPECT_EQ(b->value, 100);
  EXPECT_EQ(filled, 1);
  // The third argument turns on killing the bar when it runs empty. Both nulls leave the earlier
  // callbacks in place, so the drop to 0 below still counts in empty and also clears alive and
  // exists.
  b->setCallbacks(nullptr, nullptr, true);
  EXPECT_EQ(b->set_value(-5), -5);
  EXPECT_EQ(b->value, 0);
  EXPECT_EQ(empty, 1) << "a null callback keeps the one set";
  EXPECT_FALSE(b->get_alive());
  EXPECT_FALSE(b->get_exists());
}

TEST_F(FlxBarTest, RangesAndPercent) {
  auto b = bar();
  // An equal pair and a reversed pair are both refused: a range has to be wider than zero, since
  // the fill is a fraction of it.
  for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{2.0, 1.0}}) {
    try {
      b->setRange(lo, hi);
      // Reached only if setRange returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const platform::rt::Error& e) {
      EXPECT_STREQ(e.what(), "FlxBar: max cannot be less than or equal to min");
    }
  }
  EXPECT_EQ(b->max, 100) << "nothing changed";
  // The constructor applies the same rule, so a bar with an empty range cannot be made in the
  // first place.
  EXPECT_THROW(make<FlxBar>(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, Value(), "", 3, 3), platform::rt::Error);

  b->set_value(50);
  int filled = 0;
  b->filledCallback = counting(&filled);
  // Shrinking the range clamps the held 50 to 10, which is the new top, so the filled callback
  // fires although nobody assigned a value.
  b->setRange(0, 10);
  EXPECT_EQ(b->value, 10);
  EXPECT_EQ(filled, 1);

  auto two = bar(0, 2);
  two->set_percent(50);
  EXPECT_EQ(two->value, 1);
  // A percent above 100 is dropped, not clamped; clamping would have moved the value to 2.
  two->set_percent(101);
  EXPECT_EQ(two->value, 1) << "ignored";
  EXPECT_EQ(platform::rt::Reflection::getField(*two, "percent").asFloat(), 50) << "readable by name";

  auto fine = bar();
  fine->set_value(0.5);
  EXPECT_EQ(fine->get_percent(), 0);
  EXPECT_EQ(bar(5, 10)->value, 5) << "a new bar holds the lower end";
  // Zero divisions would leave no step size to snap to, so 0 falls back to 100.
  fine->set_numDivisions(0);
  EXPECT_EQ(fine->numDivisions, 100);
}

TEST_F(FlxBarTest, AValueThatIsNotANumberShowsNothingAndFiresNothing) {
  auto b = bar();
  // Set before the callbacks are attached, so the bar starts with a visible part for the NaN to
  // remove and this assignment is not counted.
  b->set_value(60);
  int calls = 0;
  b->setCallbacks(counting(&calls), counting(&calls));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is not equal to itself, so EXPECT_EQ cannot check it and isnan is used. For the same
  // reason it is neither at the lower nor at the upper end, and neither callback runs.
  EXPECT_TRUE(std::isnan(b->set_value(nan)));
  EXPECT_TRUE(std::isnan(b->value));
  EXPECT_EQ(b->get_percent(), 0);
  EXPECT_EQ(b->_filledBarRect->width, 0);
  EXPECT_EQ(calls, 0);
  b->draw();  // no filled part, no failure

  auto parent = Record::of({{"progress", nan}});
  auto time = make<FlxBar>(0, 0, Dir::LEFT_TO_RIGHT, 393, 10, Value(parent), "progress", 0, 1);
  time->setCallbacks(counting(&calls), counting(&calls));
  time->update(0.016);
  EXPECT_TRUE(std::isnan(time->value));
  EXPECT_EQ(time->get_percent(), 0);
  // Clamping by comparison would let NaN through, since comparisons with it are false; the bar has
  // to treat it separately to arrive at 0.
  time->setRange(0, 2);
  EXPECT_EQ(time->value, 0) << "a new range starts a non-number at the lower end";
}

TEST_F(FlxBarTest, ParentFieldsAreReadByNameAndOutOfRangeFieldsAreComparedClamped) {
  auto parent = Record::of({{"health", 1.0}});
  auto health = make<FlxBar>(0, 0, Dir::RIGHT_TO_LEFT, 100, 10, Value(parent), "health", 0, 2);
  // Naming a parent in the constructor does not read it, unlike setParent, which reads at once in
  // TrackingASpriteParent.
  EXPECT_EQ(health->value, 0) << "the field is read at the first update";
  health->update(0.016);
  EXPECT_EQ(health->value, 1);
  int filled = 0;
  health->filledCallback = counting(&filled);
  parent->set("health", 2.5);
  // The field stays at 2.5 while the bar can hold at most 2. Comparing the raw field with the held
  // value would find a difference on each update and fire three times; comparing the clamped 2
  // with 2 fires once.
  for (int i = 0; i < 3; ++i) health->update(0.016);
  EXPECT_EQ(health->value, 2);
  EXPECT_EQ(filled, 1) << "one redraw for the change, not one per update";
  parent->set("health", Value());
  health->update(0.016);
  EXPECT_EQ(health->value, 0) << "a null field reads 0";
}

TEST_F(FlxBarTest, TrackingASpriteParent) {
  auto sprite = make<flixel::FlxSprite>(100, 50);
  sprite->health = 0.75;
  sprite->scrollFactor->set(0.5, 0.5);
  auto b = make<FlxBar>(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, Value(), "", 0, 1);
  b->setParent(Value(sprite), "health", true, 4, 4);
  EXPECT_EQ(b->value, 0.75) << "read at once";
  // Only the value is taken over at once. The position waits for the next update, which then gives
  // 100 + 4 = 104 and 50 + 4 = 54.
  EXPECT_EQ(b->x, 0);
  b->update(0.016);
  EXPECT_EQ(b->x, 104);
  EXPECT_EQ(b->y, 54);
  EXPECT_EQ(b->scrollFactor->x, 1) << "a class instance's scroll factor is not copied";
  // The bar is placed at (7, 8) and let go, so moving the sprite to 300 afterwards no longer drags
  // it along.
  b->stopTrackingParent(7, 8);
  sprite->set_x(300);
  b->update(0.016);
  EXPECT_EQ(b->x, 7);

  auto record = Record::of({{"v", 1}, {"x", 10}, {"y", 20}, {"scrollFactor", Value(Record::of({{"x", 0}, {"y", 0.25}}))}});
  auto follower = bar();
  follower->setParent(Value(record), "v", true);
  EXPECT_EQ(follower->scrollFactor->y, 0.25) << "a record's scroll factor is";
}

TEST_F(FlxBarTest, BlitModeComposesThePictures) {
  FlxG::renderBlit = true;
  FlxG::renderTile = false;
  // Made after the flags are switched, because a bar built in tile mode has front frames and this
  // one must not, as checked near the end.
  auto b = bar();
  b->set_value(50);
  auto pixels = b->get_pixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->getPixel32(10, 5), 0xFF00F400u);
  EXPECT_EQ(pixels->getPixel32(90, 5), 0xFF005100u);
  // The bitmap fetched earlier is read again on purpose: the bar repaints it in place. Column 40
  // lay inside the 50-pixel fill and lies outside the 20-pixel one.
  b->set_value(20);
  EXPECT_EQ(pixels->getPixel32(40, 5), 0xFF005100u) << "the old filled part is erased";
  auto outside = bar(0, 100, 100, Dir::HORIZONTAL_OUTSIDE_IN);
  outside->set_value(50);
  // At 50 the band is 50 wide and starts at (100 - 50) / 2 = 25, so column 20 is empty and column
  // 50 filled.
  EXPECT_EQ(outside->get_pixels()->getPixel32(20, 5), 0xFF005100u);
  EXPECT_EQ(outside->get_pixels()->getPixel32(50, 5), 0xFF00F400u) << "the remaining band is centred";
  EXPECT_FALSE(b->get_frontFrames());
  b->destroy();
}

}  // namespace
