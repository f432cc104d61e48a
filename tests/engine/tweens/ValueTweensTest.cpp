// Value, number, angle and colour tweens: what they write, when, and their errors.

#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/FlxSprite.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Error.h"
#include "tests/engine/tweens/TweenTestSupport.h"

namespace {

using flixel::FlxSprite;
using flixel::tweens::FlxTween;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Value;

// Checks the tweens that write values: fields of an object, a bare number, an angle and a colour.
// The tests step the fixture's manager by hand and read both the target and, where it has one, the
// tween's own value, because setters and wrapping can make the two differ. Several cases use a
// start delay, since the kinds behave differently while waiting: a field tween has not yet read
// its start value, whereas number and colour tweens already deliver theirs.
struct ValueTweensTest : tweentest::TweenFixture {};

using testsupport::errorOf;

TEST_F(ValueTweensTest, VarTweenMovesThroughSetters) {
  auto sprite = make<FlxSprite>(20, 0);
  sprite->set_alpha(1);
  manager->tween(sprite, Record::of({{"x", 100}, {"alpha", 3}}), 1);
  manager->update(0.5);
  // Halfway from 20 to 100 is 60. Alpha would be 2 at this point, but the setter holds it at 1.
  EXPECT_DOUBLE_EQ(sprite->x, 60);
  EXPECT_DOUBLE_EQ(sprite->alpha, 1) << "alpha goes through set_alpha, which clamps";
  manager->update(0.6);
  EXPECT_EQ(sprite->x, 100) << "exactly the end value";

  // The start value is the one found after the delay, and paths reach held objects.
  auto later = make<FlxSprite>(0, 0);
  manager->tween(later, Record::of({{"x", 100}, {"scale.x", 3}}), 1, Record::of({{"startDelay", 1.0}}));
  manager->update(0.5);
  // Changed during the delay, so the run goes from 50 to 100 and its middle is 75, not 50.
  later->x = 50;
  manager->update(0.5);
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(later->x, 75);
  EXPECT_DOUBLE_EQ(later->scale->x, 2);
}

TEST_F(ValueTweensTest, VarTweenErrorTexts) {
  auto sprite = make<FlxSprite>(0, 0);
  // A broken step inside a path throws at creation, before any update.
  EXPECT_EQ(errorOf([&] { manager->tween(sprite, Record::of({{"nothing.x", 1}}), 1); }),
            "The object does not have the property \"nothing\" in \"nothing.x\"");
  EXPECT_EQ(errorOf([&] { manager->tween(sprite, Record::of({{"x.y", 1}}), 1); }),
            "The object does not have the property \"x\" in \"x.y\"")
      << "a numeric step is no object";
  EXPECT_EQ(errorOf([&] { manager->tween(sprite, nullptr, 1); }),
            "Unsupported properties container - use an object containing key/value pairs.");
  EXPECT_TRUE(manager->_tweens.empty()) << "a tween that failed its set-up is not listed";

  auto tween = make<flixel::tweens::misc::VarTween>(nullptr, manager);
  // The field exists but holds null, which is reported just like a missing one.
  tween->tween(Record::of({{"label", "text"}, {"gone", Value()}}), Record::of({{"gone", 1}}), 1);
  // Called directly, because errors raised during a manager update are traced, not thrown to the
  // caller.
  EXPECT_EQ(errorOf([&] { tween->setStartValues(); }), "The object does not have the property \"gone\"");
  tween->tween(Record::of({{"label", "text"}}), Record::of({{"label", 1}}), 1);
  EXPECT_EQ(errorOf([&] { tween->setStartValues(); }), "The property \"label\" is not numeric.");
}

TEST_F(ValueTweensTest, NumTweenDeliversDuringTheDelay) {
  std::vector<double> seen;
  manager->num(0, 1, 2, Record::of({{"startDelay", 1.0}}), Callable::from([&](double v) { seen.push_back(v); }));
  for (int i = 0; i < 6; ++i) manager->update(0.5);
  // The two zeros come from the updates at 0.5 and 1.0, within the delay. The other four share out
  // the duration of 2 in steps of a quarter.
  EXPECT_EQ(seen, (std::vector<double>{0, 0, 0.25, 0.5, 0.75, 1}));
}

TEST_F(ValueTweensTest, AngleTweenWrapsTheSpriteOnly) {
  auto sprite = make<FlxSprite>(0, 0);
  auto tween = manager->angle(sprite, 0, 720, 1);
  manager->update(0.25);
  EXPECT_DOUBLE_EQ(sprite->angle, 180);
  manager->update(1);
  // 720 is two full turns and wraps to 0 on the sprite, while the tween keeps the unwrapped value
  // to count with.
  EXPECT_EQ(sprite->angle, 0);
  EXPECT_EQ(tween->angle, 720);

  auto negative = manager->angle(sprite, -370, -370, 1);
  // Already written when the tween is made, with no update in between: -370 loses one full turn
  // and becomes -10.
  EXPECT_EQ(sprite->angle, -10) << "the wrap keeps the sign";
  negative->cancel();
}

TEST_F(ValueTweensTest, ColorTweenInterpolatesChannels) {
  auto sprite = make<FlxSprite>(0, 0);
  auto tween = manager->color(sprite, 1, 0xFF0000FFu, 0x00FF0000u, Record::of({{"startDelay", 1.0}}));
  manager->update(0.5);
  EXPECT_EQ(tween->color, 0xFF0000FFu) << "the start colour is forced during the delay";
  manager->update(1);
  // Half a second into the run each changing channel is at 127.5 and is cut down to 127, or 7F.
  // Green is 0 at both ends and stays there.
  EXPECT_EQ(tween->color, 0x7F7F007Fu);
  EXPECT_EQ(static_cast<uint32_t>(sprite->color.bits()), 0x7F7F007Fu);
  EXPECT_DOUBLE_EQ(sprite->alpha, 127 / 255.0);
}

TEST_F(ValueTweensTest, CancelByFieldPicksTheTweenKind) {
  auto sprite = make<FlxSprite>(0, 0);
  auto angle = manager->angle(sprite, 0, 90, 1);
  auto color = manager->color(sprite, 1, 0xFFFFFFFFu, 0xFF000000u);
  auto number = manager->num(0, 1, 1);
  // Only the tween that writes the named field may go; the colour tween of the same sprite must
  // survive until its own field is named.
  manager->cancelTweensOf(sprite, {"angle"});
  EXPECT_FALSE(angle->get_active());
  EXPECT_TRUE(color->get_active());
  manager->cancelTweensOf(sprite, {"color"});
  EXPECT_FALSE(color->get_active());
  // The number tween has no object, so neither call can reach it.
  EXPECT_EQ(manager->_tweens.size(), 1u);
  EXPECT_TRUE(number->get_active());
}

}  // namespace
