// The after-image trail: the accumulated alphas of the copies, the record
// rhythm, copies taking the newest state first, reset, a fixed graphic,
// switched-off axes and the pooled points going back on destroy.
#include "engine/addons/effects/FlxTrail.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessGame.h"
#include "engine/math/FlxPoint.h"

namespace {

using flixel::FlxSprite;
using flixel::addons::effects::FlxTrail;
using flixel::math::FlxPoint;
using platform::rt::make;
using platform::rt::Ref;

class FlxTrailTest : public ::testing::Test {
 protected:
  testing_core::HeadlessGame game;
  // Members are built in the order of their declaration, so the sprite is made once the game
  // exists and is released before the game goes. Keep it below game.
  Ref<FlxSprite> target = [] {
    auto s = make<FlxSprite>(100, 50);
    s->makeGraphic(8, 8);
    return s;
  }();
  // The index is not checked; callers must stay below the trail's length.
  FlxSprite& copy(FlxTrail& trail, size_t i) { return *trail.get_members()[i]; }
};

TEST_F(FlxTrailTest, CopiesFadeByRepeatedSubtraction) {
  auto trail = make<FlxTrail>(target);
  ASSERT_EQ(trail->get_members().size(), 10u);
  // The expected value is built by the same repeated subtraction, not as 0.4 - i * 0.05, so both
  // sides carry the same rounding error. That error matters at the ninth copy: eight subtractions
  // of 0.05 leave a tiny positive rest instead of 0, and the tenth copy would fall below zero and
  // reads 0.
  double expected = 0.4;
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(copy(*trail, i).alpha, expected) << "copy " << i;
    // Copies stay hidden until a recorded state reaches them, and they are not solid, so they take
    // no part in collisions.
    EXPECT_FALSE(copy(*trail, i).get_exists());
    EXPECT_FALSE(copy(*trail, i).get_solid());
    expected -= 0.05;
  }
  EXPECT_GT(copy(*trail, 8).alpha, 0) << "the ninth keeps a tiny alpha";
  EXPECT_LT(copy(*trail, 8).alpha, 1e-15);
  EXPECT_DOUBLE_EQ(copy(*trail, 9).alpha, 0);
  EXPECT_FALSE(copy(*trail, 9).get_alive()) << "the tenth is killed at creation";
}

TEST_F(FlxTrailTest, RecordsEveryDelayUpdatesNewestFirst) {
  // Three copies and a delay of three updates, so records fall on updates 3, 6 and so on.
  auto trail = make<FlxTrail>(target, nullptr, 3, 3);
  trail->update(0.016);
  trail->update(0.016);
  EXPECT_FALSE(copy(*trail, 0).get_exists());
  trail->update(0.016);
  EXPECT_TRUE(copy(*trail, 0).get_exists()) << "first record at the third update";
  EXPECT_FALSE(copy(*trail, 1).get_exists());
  EXPECT_DOUBLE_EQ(copy(*trail, 0).x, 100);

  // These changes fall between two records. At update 6 copy 0 takes the new state and copy 1
  // takes the one from update 3: x = 100 and angle 0.
  target->set_x(130);
  target->set_angle(45);
  target->scale->set(2, 2);
  for (int i = 0; i < 3; ++i) trail->update(0.016);
  EXPECT_DOUBLE_EQ(copy(*trail, 0).x, 130);
  EXPECT_DOUBLE_EQ(copy(*trail, 0).angle, 45);
  EXPECT_DOUBLE_EQ(copy(*trail, 0).scale->x, 2);
  EXPECT_DOUBLE_EQ(copy(*trail, 1).x, 100);
  EXPECT_DOUBLE_EQ(copy(*trail, 1).angle, 0);

  // The reset also empties the history. Had the old states been kept, the next record would bring
  // back copy 1 as well.
  trail->resetTrail();
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(copy(*trail, i).get_exists());
  for (int i = 0; i < 3; ++i) trail->update(0.016);
  EXPECT_TRUE(copy(*trail, 0).get_exists());
  EXPECT_FALSE(copy(*trail, 1).get_exists()) << "after a reset only copy 0 shows";
}

TEST_F(FlxTrailTest, LengthZeroAndIncreaseLength) {
  auto none = make<FlxTrail>(target, nullptr, 0, 1);
  for (int i = 0; i < 5; ++i) none->update(0.016);
  EXPECT_EQ(none->_counter, 5) << "never records, the counter keeps growing";
  EXPECT_TRUE(none->_recentPositions.empty());
  // Amounts of zero or less change nothing, so the length cannot become negative.
  none->increaseLength(0);
  none->increaseLength(-2);
  EXPECT_EQ(none->get_trailLength(), 0);
  EXPECT_TRUE(none->get_members().empty());
  // The trail has used up no alpha so far, so its first copy starts at the full 0.4.
  none->increaseLength(2);
  EXPECT_EQ(none->get_trailLength(), 2);
  EXPECT_DOUBLE_EQ(none->get_members()[0]->alpha, 0.4);
}

TEST_F(FlxTrailTest, AGivenGraphicRecordsNoFrames) {
  auto picture = make<FlxSprite>();
  picture->makeGraphic(4, 4, flixel::util::FlxColor(0xFF00FF00u));
  auto trail = make<FlxTrail>(target, picture->graphic, 2, 1);
  // Flipped before the record: with a given graphic the copy must ignore it, while positions are
  // still recorded.
  target->set_flipX(true);
  trail->update(0.016);
  EXPECT_TRUE(trail->_recentFrames.empty());
  EXPECT_TRUE(trail->_recentFlipX.empty());
  EXPECT_FALSE(copy(*trail, 0).flipX);
  EXPECT_EQ(trail->_recentPositions.size(), 1u);
}

TEST_F(FlxTrailTest, SwitchedOffAxesKeepTheLastPlace) {
  auto trail = make<FlxTrail>(target, nullptr, 2, 1);
  // This record gives copy 0 the values x = 100, y = 50 and angle 0, which the switched-off ones
  // keep.
  trail->update(0.016);
  // The arguments are angle, x and y in that order: only x keeps following the target.
  trail->changeValuesEnabled(false, true, false);
  target->set_x(200);
  target->set_y(300);
  target->set_angle(90);
  trail->update(0.016);
  EXPECT_DOUBLE_EQ(copy(*trail, 0).x, 200);
  EXPECT_DOUBLE_EQ(copy(*trail, 0).y, 50);
  EXPECT_DOUBLE_EQ(copy(*trail, 0).angle, 0) << "angles no longer recorded or applied";
}

TEST_F(FlxTrailTest, DestroyReturnsThePointsToThePool) {
  auto trail = make<FlxTrail>(target, nullptr, 3, 1);
  for (int i = 0; i < 5; ++i) trail->update(0.016);
  // The copied references keep the points within reach after destroy has emptied the trail's own
  // lists.
  std::vector<Ref<FlxPoint>> recorded = trail->_recentPositions;
  recorded.insert(recorded.end(), trail->_recentScales.begin(), trail->_recentScales.end());
  // Five records with a length of 3 leave 3 positions and 3 scales, so 6 points.
  ASSERT_EQ(recorded.size(), 6u) << "full histories reuse their points";
  for (auto& point : recorded) EXPECT_FALSE(point->_inPool);
  trail->destroy();
  for (auto& point : recorded) EXPECT_TRUE(point->_inPool);
  EXPECT_TRUE(trail->_recentPositions.empty());
  EXPECT_FALSE(trail->target);
}

}  // namespace
