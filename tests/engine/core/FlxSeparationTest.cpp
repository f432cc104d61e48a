// Overlap tests and frame-based separation of positioned objects: pushing
// apart, exchanging speeds by mass and elasticity, contact flags, one-way
// sides, riding platforms, and overlap with groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/FlxGroup.h"
#include "engine/core/FlxObject.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxCamera;
using flixel::FlxObject;
using flixel::group::FlxGroup;
using flixel::math::FlxPoint;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// An object that was at (lastX, lastY) at the start of the frame and is now at (x, y).
Ref<FlxObject> moved(double lastX, double lastY, double x, double y, double w = 10, double h = 10) {
  // Building the object sets `last` to its starting place, so the earlier position has to be
  // written afterwards. Separation takes x - last.x and y - last.y as the frame's movement.
  auto o = make<FlxObject>(x, y, w, h);
  o->last->set(lastX, lastY);
  return o;
}

// Each object gives way by half the overlap: 2 - 0.5 = 1.5 and 11 + 0.5 = 11.5. With equal masses
// the speeds swap around their average of 0, scaled by elasticity, so 0.5 turns 100 and -100 into
// -50 and 50.
TEST(FlxSeparationTest, HeadOnPairIsPushedApartAndExchangesSpeedByElasticity) {
  struct Case {
    double elasticity;
    double v1, v2;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, -100, 100}, Case{0.5, -50, 50}}) {
    SCOPED_TRACE(c.elasticity);
    // Spans [2, 12) and [11, 21): one pixel deep after moving 2 each.
    auto a = moved(0, 0, 2, 0), b = moved(13, 0, 11, 0);
    a->velocity->set_x(100);
    b->velocity->set_x(-100);
    a->elasticity = b->elasticity = c.elasticity;
    EXPECT_TRUE(FlxObject::separate(a.get(), b.get()));
    EXPECT_DOUBLE_EQ(a->x, 1.5);
    EXPECT_DOUBLE_EQ(b->x, 11.5);
    EXPECT_DOUBLE_EQ(a->velocity->x, c.v1);
    EXPECT_DOUBLE_EQ(b->velocity->x, c.v2);
    // Each object records its own side of the contact: the left one was hit on its right and the
    // other on its left.
    EXPECT_EQ(a->touching, FlxObject::RIGHT);
    EXPECT_EQ(b->touching, FlxObject::LEFT);
  }
}

// With equal masses both would end at the average of 0 and 100, which is 50. Mass 4 raises that to
// 100, so the heavier object loses nothing here.
TEST(FlxSeparationTest, HeavierObjectKeepsMoreOfItsSpeed) {
  auto a = moved(0, 0, 2, 0), b = moved(13, 0, 11, 0);
  a->velocity->set_x(100);
  b->velocity->set_x(0);
  a->mass = 4;
  EXPECT_TRUE(FlxObject::separateX(a.get(), b.get()));
  // r1 = 0, r2 = sqrt(100² × 4) = 200; both take the average with elasticity 0.
  EXPECT_DOUBLE_EQ(a->velocity->x, 100);
  EXPECT_DOUBLE_EQ(b->velocity->x, 100);
}

TEST(FlxSeparationTest, BoxBouncesOffAnImmovableWall) {
  // The box spans [5, 15) and the wall begins at 12, so the overlap is 3. The wall cannot yield,
  // so the box moves back by all of it, not by half.
  auto box = moved(0, 0, 5, 0), wall = moved(12, 0, 12, 0, 10, 50);
  wall->set_immovable(true);
  box->velocity->set_x(200);
  box->elasticity = 0.5;
  EXPECT_TRUE(FlxObject::separate(box.get(), wall.get()));
  EXPECT_EQ(box->x, 2);  // the whole overlap of 3
  // Against an immovable object the speed is reversed and scaled by the box's elasticity: -200 *
  // 0.5 = -100.
  EXPECT_DOUBLE_EQ(box->velocity->x, -100);
  EXPECT_EQ(wall->x, 12);
  EXPECT_EQ(wall->velocity->x, 0);
  EXPECT_EQ(box->touching, FlxObject::RIGHT);
  EXPECT_EQ(wall->touching, FlxObject::LEFT);

  // The same from the other side of the call.
  auto box2 = moved(0, 0, 5, 0);
  box2->velocity->set_x(200);
  box2->elasticity = 0.5;
  // The wall is used again, so the flag from the first collision is cleared before the second
  // call.
  wall->touching = FlxObject::NONE;
  // Swapping the arguments flips the direction of the overlap, yet the same object has to move.
  // Handling only one of the two being immovable would fail here.
  EXPECT_TRUE(FlxObject::separate(wall.get(), box2.get()));
  EXPECT_EQ(box2->x, 2);
  EXPECT_DOUBLE_EQ(box2->velocity->x, -100);
  EXPECT_EQ(wall->x, 12);
}

// In all three cases the boxes overlap by 7, yet nothing may change. Overlap alone is not enough:
// the pair must have moved relative to each other, and at least one of them must be able to give
// way.
TEST(FlxSeparationTest, PairsThatCannotOrNeedNotBeSeparatedAreLeftAlone) {
  struct Case {
    const char* name;
    bool immovable1, immovable2;
    double lastX1, lastX2;
  };
  // In "moved together" both travelled 5 pixels, so their relative motion is 0 even though neither
  // stood still.
  const Case cases[] = {
      {"both immovable", true, true, 0, 8},
      {"no relative motion", false, false, 5, 8},
      {"moved together", false, false, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = moved(c.lastX1, 0, 5, 0), b = moved(c.lastX2, 0, 8, 0);
    a->set_immovable(c.immovable1);
    b->set_immovable(c.immovable2);
    a->velocity->set_x(50);
    EXPECT_FALSE(FlxObject::separate(a.get(), b.get()));
    EXPECT_EQ(a->x, 5);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(a->velocity->x, 50);
    EXPECT_EQ(a->touching, FlxObject::NONE);
    EXPECT_EQ(b->touching, FlxObject::NONE);
  }
}

TEST(FlxSeparationTest, OverlapDeeperThanTheFrameMoveIsNotResolved) {
  struct Case {
    double overlap;
    bool separated;
  };
  // Moved 10 this frame: the bound is 10 + 0 + 4.
  for (Case c : {Case{12, true}, Case{14, true}, Case{15, false}}) {
    SCOPED_TRACE(c.overlap);
    auto a = moved(0, 0, 10, 0, 20, 20), rest = moved(30 - c.overlap, 0, 30 - c.overlap, 0, 20, 20);
    EXPECT_EQ(FlxObject::separateX(a.get(), rest.get()), c.separated);
    EXPECT_DOUBLE_EQ(a->x, c.separated ? 10 - c.overlap / 2 : 10);
    EXPECT_EQ(a->isTouching(FlxObject::RIGHT), c.separated);

    // Contact flags alone know no bound and move nothing.
    auto b = moved(0, 0, 10, 0, 20, 20), rest2 = moved(30 - c.overlap, 0, 30 - c.overlap, 0, 20, 20);
    // Flagging contact needs no bound, so an overlap of 15 that separation turns down is still
    // reported here.
    EXPECT_TRUE(FlxObject::updateTouchingFlags(b.get(), rest2.get()));
    EXPECT_EQ(b->x, 10);
    EXPECT_EQ(b->touching, FlxObject::RIGHT);
    EXPECT_EQ(rest2->touching, FlxObject::LEFT);
  }
  auto deep = moved(0, 0, 10, 0, 20, 20), rest = moved(15, 0, 15, 0, 20, 20);
  // Passing false switches the bound off and returns the plain depth, 30 - 15 = 15, which the
  // default call would refuse with a bound of 14.
  EXPECT_DOUBLE_EQ(FlxObject::computeOverlapX(deep.get(), rest.get(), false), 15);
}

// The bias is looked up on each call, not fixed at start. Raising it to 6 makes the bound 10 + 0 +
// 6 = 16, so an overlap of 15 is now accepted.
TEST(FlxSeparationTest, SeparationBiasIsReadWhenComputing) {
  auto a = moved(0, 0, 10, 0, 20, 20), rest = moved(15, 0, 15, 0, 20, 20);
  FlxObject::SEPARATE_BIAS = 6;
  double overlap = FlxObject::computeOverlapX(a.get(), rest.get());
  // Restored before the check, since the static is shared with the other tests.
  FlxObject::SEPARATE_BIAS = 4;
  EXPECT_DOUBLE_EQ(overlap, 15);
}

TEST(FlxSeparationTest, OneWayPlatformOnlyStopsFromAbove) {
  // A platform that only collides on its top side.
  auto makePlatform = [] {
    // The platform has not moved this frame, so only the other object's motion decides which side
    // is hit.
    auto p = moved(0, 100, 0, 100, 100, 10);
    p->set_immovable(true);
    p->set_allowCollisions(FlxObject::UP);
    return p;
  };
  auto platform = makePlatform();
  // The faller's bottom goes from 95 to 102 and crosses the top at 100. The overlap of 2 is taken
  // off its y, 92 - 2 = 90, and with no elasticity its speed drops to 0.
  auto faller = moved(20, 85, 20, 92);
  faller->velocity->set_y(300);
  EXPECT_TRUE(FlxObject::separate(faller.get(), platform.get()));
  EXPECT_EQ(faller->y, 90);
  EXPECT_EQ(faller->velocity->y, 0);
  EXPECT_EQ(faller->touching, FlxObject::DOWN);
  EXPECT_EQ(platform->touching, FlxObject::UP);

  // Rising from 112 to 105 brings the object in from underneath. That would be contact with the
  // platform's lower side, which is not in its allowCollisions, so it passes through.
  auto riser = moved(20, 112, 20, 105);
  EXPECT_FALSE(FlxObject::separate(riser.get(), makePlatform().get()));
  EXPECT_EQ(riser->y, 105);

  // The right edge moves from -2 to 5 and enters through the left side, which is closed to
  // collisions. With no vertical motion the open top does not come into play either.
  auto sideways = moved(-12, 102, -5, 102);
  EXPECT_FALSE(FlxObject::separate(sideways.get(), makePlatform().get()));
  EXPECT_EQ(sideways->x, -5);
}

// Landing on a platform adds the platform's own movement of this frame to the rider: 110 + 3 =
// 113. The rider's drag flag, and the platform's `moves` and `active`, must all be on, and each of
// the other cases turns off one of them.
TEST(FlxSeparationTest, RiderIsCarriedByAMovingPlatform) {
  struct Case {
    const char* name;
    bool collisonXDrag, platformMoves, platformActive;
    double riderX;
  };
  const Case cases[] = {
      {"carried", true, true, true, 113},
      {"drag off", false, true, true, 110},
      {"platform not moving", true, false, true, 110},
      {"platform inactive", true, true, false, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto platform = moved(97, 100, 100, 100, 50, 10);  // moved 3 right this frame
    platform->set_immovable(true);
    platform->set_moves(c.platformMoves);
    platform->set_active(c.platformActive);
    auto rider = moved(110, 85, 110, 92);
    rider->collisonXDrag = c.collisonXDrag;
    EXPECT_TRUE(FlxObject::separate(rider.get(), platform.get()));
    // The landing itself does not depend on the carrying: the overlap of 2 is removed in all
    // cases, including those where x stays at 110.
    EXPECT_EQ(rider->y, 90);
    EXPECT_EQ(rider->x, c.riderX);

    // The platform named first carries the same way.
    auto rider2 = moved(110, 85, 110, 92);
    rider2->collisonXDrag = c.collisonXDrag;
    // Which argument is the platform must not matter, so the carrying has to work for either
    // order.
    EXPECT_TRUE(FlxObject::separate(platform.get(), rider2.get()));
    EXPECT_EQ(rider2->x, c.riderX);
  }
}

TEST(FlxSeparationTest, LandingSetsFloorUntilTheNextUpdate) {
  auto ground = moved(0, 100, 0, 100, 200, 10);
  ground->set_immovable(true);
  auto lander = moved(20, 85, 20, 92);
  FlxObject::separate(lander.get(), ground.get());
  EXPECT_TRUE(lander->isTouching(FlxObject::FLOOR));
  EXPECT_TRUE(lander->justTouched(FlxObject::FLOOR));
  // Contact lasts one frame. The update moves it into `wasTouching` and clears `touching`, so
  // separation has to run again in each frame for the object to keep counting as grounded.
  lander->update(0);
  EXPECT_FALSE(lander->isTouching(FlxObject::FLOOR));
  EXPECT_EQ(lander->wasTouching, FlxObject::DOWN);
}

// An object whose mass is not above zero acts like an immovable one: the box gives way by the
// whole overlap of 3, from 5 to 2. Dividing by such a mass would put infinity or NaN into the
// speeds.
TEST(FlxSeparationTest, MasslessObjectHoldsItsPlace) {
  struct Case {
    double mass;
  };
  // NaN is listed because comparisons with it are false, so a check such as mass <= 0 would let it
  // through.
  for (Case c : {Case{0}, Case{-2}, Case{NAN}}) {
    SCOPED_TRACE(c.mass);
    auto box = moved(0, 0, 5, 0), block = moved(12, 0, 12, 0);
    box->velocity->set_x(200);
    block->mass = c.mass;
    EXPECT_TRUE(FlxObject::separateX(box.get(), block.get()));
    EXPECT_EQ(box->x, 2);
    EXPECT_EQ(box->velocity->x, 0);
    EXPECT_EQ(block->x, 12);
    EXPECT_EQ(block->velocity->x, 0);
  }
  auto a = moved(0, 0, 2, 0), b = moved(13, 0, 11, 0);
  // With two massless objects neither can give way, so the pair is refused just like two immovable
  // ones.
  a->mass = b->mass = 0;
  EXPECT_FALSE(FlxObject::separate(a.get(), b.get()));
  EXPECT_FALSE(std::isnan(a->velocity->x));
}

TEST(FlxSeparationTest, SeparateIsTheCollideProcessCallbackByName) {
  auto box = moved(0, 0, 5, 0), wall = moved(12, 0, 12, 0);
  wall->set_immovable(true);
  Value fn = platform::rt::Reflection::getStatic(FlxObject::static_class(), "separate");
  // Stops the test if the name does not give a function, since the next lines call it.
  ASSERT_TRUE(fn.isCallable());
  // The call by name takes boxed references where the C++ function takes plain pointers, and its
  // result comes back as a Value to be read as a bool.
  Value args[] = {Value(box), Value(wall)};
  EXPECT_TRUE(fn.asCallable().call(args).asBool());
  EXPECT_EQ(box->x, 2);
}

// Null is accepted in either place. The answer is false, or an overlap of 0, so callers need no
// check of their own.
TEST(FlxSeparationTest, NullObjectsAreNeverSeparated) {
  auto a = moved(0, 0, 5, 0);
  EXPECT_FALSE(FlxObject::separate(a.get(), nullptr));
  EXPECT_FALSE(FlxObject::updateTouchingFlags(nullptr, a.get()));
  EXPECT_EQ(FlxObject::computeOverlapY(nullptr, a.get()), 0);
}

// -- Overlap tests ------------------------------------------------------------------

TEST(FlxOverlapTest, ObjectsOverlapStrictly) {
  auto o = make<FlxObject>(0, 0, 10, 10);
  struct Case {
    double x, y;
    bool overlaps;
  };
  const Case cases[] = {{9.9, 0, true}, {10, 0, false}, {-10, 0, false}, {0, -9.9, true}, {5, 5, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(o->overlaps(make<FlxObject>(c.x, c.y, 10, 10).get()), c.overlaps) << c.x << "," << c.y;
    // overlapsAt tests as if the object stood at the given point. Its real place at (100, 100)
    // would overlap nothing here, so a true answer shows that it was not used.
    EXPECT_EQ(make<FlxObject>(100, 100, 10, 10)->overlapsAt(c.x, c.y, o.get()), c.overlaps) << c.x << "," << c.y;
  }
  EXPECT_FALSE(o->overlaps(nullptr));
  // A plain FlxBasic has no position or size, so the answer is false, as it is for null.
  EXPECT_FALSE(o->overlaps(make<flixel::FlxBasic>().get()));  // nothing to place
}

TEST(FlxOverlapTest, PointInsideIncludesOnlyTheLeftAndTopEdges) {
  auto o = make<FlxObject>(10, 10, 10, 10);
  struct Case {
    double x, y;
    bool inside;
  };
  // The area is half open, [10, 20) on both axes. Two boxes standing side by side therefore never
  // both claim a point on their shared edge.
  const Case cases[] = {{10, 10, true}, {19.9, 19.9, true}, {20, 15, false}, {15, 20, false}, {9.9, 15, false}};
  for (const Case& c : cases) EXPECT_EQ(o->overlapsPoint(FlxPoint::get(c.x, c.y)), c.inside) << c.x << "," << c.y;
}

TEST(FlxOverlapTest, ScreenSpaceUsesEachObjectsScrollFactor) {
  auto camera = make<FlxCamera>(0, 0, 640, 480);
  camera->scroll->set(100, 0);
  auto hud = make<FlxObject>(0, 0, 10, 10);
  hud->scrollFactor->set(0, 0);  // fixed to the screen
  // In the world the two are 105 pixels apart. On screen the thing appears at 105 - 100 = 5,
  // inside the hud object's [0, 10), because only the thing follows the scroll.
  auto thing = make<FlxObject>(105, 0, 10, 10);
  EXPECT_FALSE(hud->overlaps(thing.get()));
  EXPECT_TRUE(hud->overlaps(thing.get(), true, camera.get()));
  // Placed at (200, 0) the hud object is 200 pixels further right on screen too.
  EXPECT_FALSE(hud->overlapsAt(200, 0, thing.get(), true, camera.get()));

  // A point is a world position seen at scroll factor 1.
  EXPECT_TRUE(hud->overlapsPoint(FlxPoint::get(105, 5), true, camera.get()));
  EXPECT_FALSE(hud->overlapsPoint(FlxPoint::get(105, 5)));
  auto weak = FlxPoint::weak(105, 5);
  // A weak point goes back to its pool once the call has used it, so it must not be read as a
  // position afterwards.
  hud->overlapsPoint(weak, true, camera.get());
  EXPECT_TRUE(weak->_inPool);
}

TEST(FlxOverlapTest, GroupsAreWalkedAndMembersThatDoNotExistAreSkipped) {
  auto o = make<FlxObject>(0, 0, 10, 10);
  auto group = make<FlxGroup>();
  EXPECT_FALSE(o->overlaps(group.get()));

  auto far = make<FlxObject>(50, 50, 10, 10);
  auto near = make<FlxObject>(5, 5, 10, 10);
  group->add(far);
  group->add(near);
  EXPECT_TRUE(o->overlaps(group.get()));
  // Placed at 45 the object spans [45, 55) and meets only `far`, so the walk has to go through the
  // group and not stop at its own bounds.
  EXPECT_TRUE(o->overlapsAt(45, 45, group.get()));

  // The kill clears `exists`, which takes the member out of the walk. `far` remains but does not
  // reach the object.
  near->kill();
  EXPECT_FALSE(o->overlaps(group.get()));
  near->revive();
  near->set_alive(false);  // only `exists` counts
  EXPECT_TRUE(o->overlaps(group.get()));

  // Removing without splicing leaves null slots behind, and the walk has to step over them.
  group->remove(near);
  group->remove(far);
  EXPECT_EQ(group->get_length(), 2);  // two null slots
  EXPECT_FALSE(o->overlaps(group.get()));

  // Inner groups are walked too; a killed one takes part in nothing.
  auto inner = make<FlxGroup>();
  inner->add(near);
  group->add(inner);
  EXPECT_TRUE(o->overlaps(group.get()));
  inner->kill();
  // Brings the member back so that the only thing left to hide it is the inner group's own
  // `exists`.
  near->revive();
  EXPECT_FALSE(o->overlaps(group.get()));
}

}  // namespace
