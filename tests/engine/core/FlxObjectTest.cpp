// The positioned object: construction through overridable setters, motion
// integration, screen positions, contact flags, health, paths and access by
// name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::FlxObject;
using flixel::util::FlxAxes;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {

// Records the order of the virtual calls made while it is built.
class TracedObject : public FlxObject {
 public:
  // Only forwards its arguments. During the base constructor C++ would not dispatch to the
  // overrides below, so the calls recorded in `calls` must come from a step that runs after the
  // whole object exists.
  TracedObject(double x, double y, double w, double h) : FlxObject(x, y, w, h) {}
  double set_x(double v) override {
    calls.push_back("x");
    return FlxObject::set_x(v);
  }
  double set_y(double v) override {
    calls.push_back("y");
    return FlxObject::set_y(v);
  }
  double set_width(double v) override {
    calls.push_back("w");
    return FlxObject::set_width(v);
  }
  double set_height(double v) override {
    calls.push_back("h");
    return FlxObject::set_height(v);
  }
  // Runs the base version first, because that is what fills `last`. Reading `last` before it would
  // record -1 instead of the starting x.
  void initVars() override {
    FlxObject::initVars();
    calls.push_back("initVars");
    lastAtInit = last ? last->x : -1;
  }
  std::vector<std::string> calls;
  // Stays at -1 if initVars never ran or found no `last`, which no test position equals.
  double lastAtInit = -1;
};

// Stands in for a path: linked through its `object` field, advanced by name.
class FakePath : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(FakePath, platform::rt::Object, "test.FakePath")
 public:
  // Ignores the elapsed time. Each call counts itself and writes a fixed speed, so a test can tell
  // from the object's movement whether the path ran before the motion step.
  void update(double) {
    ++updates;
    // Set the speed the way a path steers, to see it applied in the same frame.
    if (object) object->velocity->set(40, 0);
  }
  // The object reaches its path through these names, not through the C++ type, so they must match
  // what it looks up. `object` is marked nullable because unlinking writes null into it.
  static void rt_reflect(platform::rt::ClassBuilder<FakePath>& c) {
    c.field("object", &FakePath::object);
    c.nullable("object");
    c.field("active", &FakePath::active);
    c.method("update", &FakePath::update);
  }
  // A plain pointer that does not keep the object alive. Whoever links the path has to clear it
  // again before the object goes away.
  FlxObject* object = nullptr;
  bool active = true;
  int updates = 0;
};

// Fixture for the tests in this file: it registers the fake path with the runtime and pins the
// render flags, which are global and would otherwise carry over between tests.
struct FlxObjectTest : ::testing::Test {
  static void SetUpTestSuite() {
    // The static local runs the registration once per process, even if the suite is set up again.
    // The comma expression only serves to give the call a value to initialise it with.
    static const bool registered = (platform::rt::registerClass<FakePath>(), true);
    (void)registered;
  }
  // Cameras take their pixel-perfect default from the render method, which
  // an earlier test may have left at blitting: these run as the GL game does.
  void SetUp() override {
    // Both flags have to be saved before the next two lines overwrite them, so that TearDown can
    // put back what the earlier tests left.
    savedBlit = FlxG::renderBlit;
    savedTile = FlxG::renderTile;
    FlxG::renderBlit = false;
    FlxG::renderTile = true;
  }
  void TearDown() override {
    FlxG::renderBlit = savedBlit;
    FlxG::renderTile = savedTile;
  }
  bool savedBlit = false, savedTile = false;
};

TEST_F(FlxObjectTest, NewObjectHasItsDefaults) {
  auto o = make<FlxObject>(10, 20);
  EXPECT_EQ(o->get_flixelType(), FlxObject::OBJECT);
  EXPECT_EQ(o->last->x, 10);
  EXPECT_EQ(o->last->y, 20);
  EXPECT_EQ(o->scrollFactor->x, 1);
  EXPECT_EQ(o->scrollFactor->y, 1);
  EXPECT_EQ(o->maxVelocity->x, 10000);
  EXPECT_EQ(o->maxVelocity->y, 10000);
  EXPECT_EQ(o->health, 1);
  EXPECT_EQ(o->mass, 1);
  // The same value that ReachableByName reads back under the name ANY, so a new object collides on
  // all its sides.
  EXPECT_EQ(o->allowCollisions, 0x1111);
  EXPECT_TRUE(o->get_solid());
  // An empty optional is a third state next to true and false: the object has no opinion and the
  // camera decides.
  EXPECT_FALSE(o->get_pixelPerfectRender().has_value());
  // Solidity is not stored as a flag of its own. Clearing it empties allowCollisions, and
  // get_solid reads the answer back from there.
  o->set_solid(false);
  EXPECT_EQ(o->allowCollisions, 0);
  EXPECT_FALSE(o->get_solid());
}

// The order matters to subclasses: position and size go through the virtual setters first, and
// initVars comes last, so it can copy the finished position into `last`.
TEST_F(FlxObjectTest, ConstructionRunsOverriddenSettersThenInitVars) {
  auto o = make<TracedObject>(3, 4, 5, 6);
  EXPECT_EQ(o->calls, (std::vector<std::string>{"x", "y", "w", "h", "initVars"}));
  EXPECT_EQ(o->lastAtInit, 3);  // initVars sees the position already set
  EXPECT_EQ(o->get_width(), 5);
  EXPECT_EQ(o->get_height(), 6);
}

// The distance is the average of the speeds before and after the step, times the elapsed time.
// From rest with acceleration 100 for one second, the speed becomes 100 and the move is (0 + 100)
// / 2 = 50.
TEST_F(FlxObjectTest, MotionIsMidpointIntegrated) {
  struct Case {
    const char* name;
    double velocity, acceleration, drag, max, elapsed;
    double endVelocity, moved;
  };
  // Limits apply before averaging. In "speed bound" the speed would reach 1000 but is cut to 100,
  // so the move is 50, not 500. Drag of 100 on a speed of 20 stops at 0 without reversing, giving
  // (20 + 0) / 2 = 10.
  const Case cases[] = {
      {"constant speed", 100, 0, 0, 10000, 0.5, 100, 50},
      {"accelerating from rest", 0, 100, 0, 10000, 1, 100, 50},
      {"drag slows", 100, 0, 50, 10000, 1, 50, 75},
      {"drag stops at zero", 20, 0, 100, 10000, 1, 0, 10},
      {"speed bound", 0, 1000, 0, 100, 1, 100, 50},
      {"backwards", -100, -100, 0, 10000, 1, -200, -150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at y = 5 and x = 0 while both axes get equal motion shows that the move is added to
    // the position instead of replacing it.
    auto o = make<FlxObject>(0, 5);
    o->velocity->set(c.velocity, c.velocity);
    o->acceleration->set(c.acceleration, c.acceleration);
    o->drag->set(c.drag, c.drag);
    o->maxVelocity->set(c.max, c.max);
    o->update(c.elapsed);
    EXPECT_DOUBLE_EQ(o->velocity->x, c.endVelocity);
    EXPECT_DOUBLE_EQ(o->velocity->y, c.endVelocity);
    EXPECT_DOUBLE_EQ(o->x, c.moved);
    EXPECT_DOUBLE_EQ(o->y, 5 + c.moved);
    // `last` keeps the place from before the step. Separation later takes the difference between
    // it and the current position as this frame's movement.
    EXPECT_EQ(o->last->x, 0);
    EXPECT_EQ(o->last->y, 5);
  }
}

TEST_F(FlxObjectTest, AngularMotionTurnsThroughTheAngleSetter) {
  auto o = make<FlxObject>();
  o->angularAcceleration = 90;
  o->update(1);
  EXPECT_DOUBLE_EQ(o->angularVelocity, 90);
  EXPECT_DOUBLE_EQ(o->get_angle(), 45);
  o->maxAngular = 100;
  // The speed would grow from 90 to 180 but is capped at 100. The turn is again the average, (90 +
  // 100) / 2 = 95, and 45 + 95 = 140.
  o->update(1);
  EXPECT_DOUBLE_EQ(o->angularVelocity, 100);
  EXPECT_DOUBLE_EQ(o->get_angle(), 140);
}

// Switching `moves` off skips only the motion step. Saving `last` and handing `touching` over to
// `wasTouching` still happen, since contact tests depend on both in each frame.
TEST_F(FlxObjectTest, WithoutMovesUpdateStillSavesLastAndShiftsContacts) {
  auto o = make<FlxObject>(1, 2);
  o->set_moves(false);
  o->velocity->set(100, 100);
  // Moves the object away from its construction point, so `last` can only become (7, 8) if update
  // really copies it.
  o->setPosition(7, 8);
  o->touching = FlxObject::DOWN;
  o->update(1);
  EXPECT_EQ(o->last->x, 7);
  EXPECT_EQ(o->last->y, 8);
  EXPECT_EQ(o->x, 7);
  EXPECT_EQ(o->y, 8);
  EXPECT_EQ(o->velocity->x, 100);
  EXPECT_EQ(o->wasTouching, FlxObject::DOWN);
  EXPECT_EQ(o->touching, FlxObject::NONE);
}

// A contact is new when the side is set in `touching` but not in `wasTouching`. Frame 3 counts as
// new again because frame 2 passed without contact.
TEST_F(FlxObjectTest, JustTouchedOnlyInTheFirstFrameOfContact) {
  auto o = make<FlxObject>();
  // Per frame: whether the floor is touched, and whether that counts as new.
  const bool contact[] = {true, true, false, true};
  const bool fresh[] = {true, false, false, true};
  for (int frame = 0; frame < 4; ++frame) {
    if (contact[frame]) o->touching |= FlxObject::FLOOR;
    EXPECT_EQ(o->isTouching(FlxObject::FLOOR), contact[frame]) << "frame " << frame;
    EXPECT_EQ(o->justTouched(FlxObject::FLOOR), fresh[frame]) << "frame " << frame;
    EXPECT_FALSE(o->justTouched(FlxObject::CEILING));
    // Zero elapsed time moves nothing, yet it still shifts the flags, which is all this loop needs
    // to begin the next frame.
    o->update(0);
  }
}

TEST_F(FlxObjectTest, ScreenCenterUsesTheGameSize) {
  const int32_t oldWidth = FlxG::width, oldHeight = FlxG::height;
  FlxG::width = 1280;
  FlxG::height = 720;
  struct Case {
    FlxAxes axes;
    double x, y;
  };
  // Centring puts the object at half the space left over: (1280 - 100) / 2 = 590 and (720 - 50) /
  // 2 = 335. With a single axis the other coordinate keeps its starting 3 or 7.
  for (Case c : {Case{FlxAxes::X, 590, 7}, Case{FlxAxes::Y, 3, 335}, Case{FlxAxes::XY, 590, 335}}) {
    auto o = make<FlxObject>(3, 7, 100, 50);
    // The call hands back the object itself, which allows chaining.
    EXPECT_EQ(o->screenCenter(c.axes), o.get());
    EXPECT_EQ(o->x, c.x);
    EXPECT_EQ(o->y, c.y);
  }
  // The game size is global. EXPECT does not leave the test on a failure, so this restore is
  // reached even when a check above fails.
  FlxG::width = oldWidth;
  FlxG::height = oldHeight;
}

TEST_F(FlxObjectTest, ScreenPositionSubtractsScrollTimesScrollFactor) {
  auto camera = make<FlxCamera>(0, 0, 640, 480);
  camera->scroll->set(100, 50);
  auto o = make<FlxObject>(300, 200);
  // Scroll counts in proportion to the factor: x is 300 - 100 * 0.5 = 250, while a factor of 0
  // leaves y at 200 whatever the scroll.
  o->scrollFactor->set(0.5, 0);
  auto p = o->getScreenPosition(nullptr, camera.get());
  EXPECT_EQ(p->x, 250);
  EXPECT_EQ(p->y, 200);

  // A given point is filled and handed back.
  auto given = flixel::math::FlxPoint::get();
  EXPECT_EQ(o->getScreenPosition(given, camera.get()), given);

  o->setPosition(10.7, -3.2);
  o->scrollFactor->set(0, 0);
  // Rounding goes down, not toward zero, which only a negative coordinate can show: -3.2 becomes
  // -4, where truncation would give -3.
  o->pixelPerfectPosition = true;
  p = o->getScreenPosition(nullptr, camera.get());
  EXPECT_EQ(p->x, 10);
  EXPECT_EQ(p->y, -4);
}

TEST_F(FlxObjectTest, OnScreenIsAStrictOverlapWithTheView) {
  auto camera = make<FlxCamera>(0, 0, 640, 480);
  struct Case {
    double x, y;
    bool onScreen;
  };
  // Edges that merely meet do not count. At x = -10 the right edge lies exactly on 0 and the
  // object is off screen, while at y = -9.9 a tenth of a pixel reaches in and is enough.
  const Case cases[] = {{0, 0, true}, {639.5, 0, true}, {640, 0, false}, {-10, 0, false}, {0, -9.9, true}};
  for (const Case& c : cases) {
    auto o = make<FlxObject>(c.x, c.y, 10, 10);
    EXPECT_EQ(o->isOnScreen(camera.get()), c.onScreen) << c.x << "," << c.y;
  }
}

TEST_F(FlxObjectTest, PixelPerfectRenderFallsBackToTheCamera) {
  auto camera = make<FlxCamera>(0, 0, 640, 480);
  auto o = make<FlxObject>();
  camera->pixelPerfectRender = true;
  EXPECT_TRUE(o->isPixelPerfectRender(camera.get()));
  // An explicit false wins over the camera's true. Testing the optional for a value, not for
  // truth, is what keeps the two cases apart.
  o->set_pixelPerfectRender(false);
  EXPECT_FALSE(o->isPixelPerfectRender(camera.get()));
}

TEST_F(FlxObjectTest, BoundingBoxIsTheScreenRectangle) {
  auto camera = make<FlxCamera>(0, 0, 640, 480);
  camera->scroll->set(10, 20);
  auto o = make<FlxObject>(15.5, 30.25, 8.5, 4);
  auto box = o->getBoundingBox(camera.get());
  // The box returned is the object's own `_rect`, not a new one. A later call writes over it, so a
  // caller who wants to keep the numbers has to copy them.
  EXPECT_EQ(box, o->_rect);
  EXPECT_DOUBLE_EQ(box->x, 5.5);
  EXPECT_DOUBLE_EQ(box->y, 10.25);
  EXPECT_DOUBLE_EQ(box->width, 8.5);
  // With pixel-perfect rendering the place and the size are rounded down: 5.5 to 5, 10.25 to 10
  // and the width 8.5 to 8.
  o->set_pixelPerfectRender(true);
  box = o->getBoundingBox(camera.get());
  EXPECT_EQ(box->x, 5);
  EXPECT_EQ(box->y, 10);
  EXPECT_EQ(box->width, 8);
}

TEST_F(FlxObjectTest, PositionMidpointAndHitbox) {
  auto o = make<FlxObject>(10, 20, 30, 40);
  auto mid = o->getMidpoint();
  EXPECT_EQ(mid->x, 25);
  EXPECT_EQ(mid->y, 40);
  auto pos = flixel::math::FlxPoint::get();
  EXPECT_EQ(o->getPosition(pos), pos);
  EXPECT_EQ(pos->x, 10);
  auto hit = o->getHitbox();
  EXPECT_EQ(hit->x, 10);
  EXPECT_EQ(hit->y, 20);
  EXPECT_EQ(hit->width, 30);
  EXPECT_EQ(hit->height, 40);
}

TEST_F(FlxObjectTest, InWorldBoundsIsStrict) {
  // ASSERT leaves the test here if there are no bounds, because the lines below go through the
  // pointer.
  ASSERT_TRUE(FlxG::worldBounds);
  auto saved = flixel::math::FlxRect::get();
  // The values are copied because set() changes the shared rectangle in place. Keeping only
  // another reference to it would leave nothing to restore.
  saved->copyFrom(FlxG::worldBounds);
  FlxG::worldBounds->set(0, 0, 100, 100);
  struct Case {
    double x, y;
    bool inside;
  };
  // Touching the border from outside is not inside: -10 + 10 ends exactly at 0. An overlap of one
  // pixel, as at y = 99, is enough.
  const Case cases[] = {{-10, 50, false}, {-9.5, 50, true}, {100, 50, false}, {50, -10, false}, {50, 99, true}};
  for (const Case& c : cases) {
    auto o = make<FlxObject>(c.x, c.y, 10, 10);
    EXPECT_EQ(o->inWorldBounds(), c.inside) << c.x << "," << c.y;
  }
  FlxG::worldBounds->copyFrom(saved);
}

// Damage is subtracted from a starting health of 1 and the object is killed once the result is 0
// or less. Health is not clamped: damage 2 leaves -1, and damage -1 heals to 2.
TEST_F(FlxObjectTest, HurtKillsAtZeroHealth) {
  struct Case {
    double damage;
    bool alive;
  };
  for (Case c : {Case{1, false}, Case{0.5, true}, Case{2, false}, Case{-1, true}}) {
    auto o = make<FlxObject>();
    o->hurt(c.damage);
    EXPECT_EQ(o->get_alive(), c.alive) << c.damage;
    EXPECT_EQ(o->get_exists(), c.alive) << c.damage;
    EXPECT_DOUBLE_EQ(o->health, 1 - c.damage);
  }
}

TEST_F(FlxObjectTest, ResetRevivesAtANewPlaceWithoutSpeedOrContact) {
  auto o = make<FlxObject>(1, 1);
  o->velocity->set(5, 6);
  o->touching = FlxObject::ANY;
  o->wasTouching = FlxObject::LEFT;
  o->kill();
  o->reset(30, 40);
  EXPECT_TRUE(o->get_alive());
  EXPECT_TRUE(o->get_exists());
  EXPECT_EQ(o->x, 30);
  EXPECT_EQ(o->y, 40);
  // `last` must jump along with the position. Left at 1, it would make the next separation see a
  // move of 29 pixels in one frame.
  EXPECT_EQ(o->last->x, 30);
  EXPECT_EQ(o->last->y, 40);
  EXPECT_EQ(o->velocity->x, 0);
  EXPECT_EQ(o->velocity->y, 0);
  EXPECT_EQ(o->touching, FlxObject::NONE);
  EXPECT_EQ(o->wasTouching, FlxObject::NONE);
}

TEST_F(FlxObjectTest, PathIsLinkedAdvancedBeforeMotionAndUnlinkedOnDestroy) {
  auto o = make<FlxObject>();
  auto first = make<FakePath>(), second = make<FakePath>();
  o->set_path(first);
  EXPECT_EQ(first->object, o.get());
  // Giving the object another path clears the link of the first one, so two paths never steer the
  // same object here.
  o->set_path(second);
  EXPECT_EQ(first->object, nullptr);
  EXPECT_EQ(second->object, o.get());

  // The path sets the speed to 40 before motion is applied, so x is 40 * 0.5 = 20 already. Were
  // the path run after the motion, x would still be 0 in this frame.
  o->update(0.5);  // the path's speed moves the object in the same frame
  EXPECT_EQ(second->updates, 1);
  EXPECT_EQ(o->x, 20);
  // An inactive path stays linked but is not advanced, so the counter remains at 1.
  second->active = false;
  o->update(0.5);
  EXPECT_EQ(second->updates, 1);

  // Destroying the object also clears the path's plain pointer, which would otherwise outlive what
  // it points to.
  o->destroy();
  EXPECT_EQ(second->object, nullptr);
  EXPECT_FALSE(o->path);
}

// After destroy these fields are null although the reference `o` still holds the object itself.
// Code that may run afterwards has to check them before use.
TEST_F(FlxObjectTest, DestroyReleasesThePooledFields) {
  auto o = make<FlxObject>();
  o->destroy();
  EXPECT_FALSE(o->get_exists());
  EXPECT_FALSE(o->velocity);
  EXPECT_FALSE(o->acceleration);
  EXPECT_FALSE(o->drag);
  EXPECT_FALSE(o->maxVelocity);
  EXPECT_FALSE(o->scrollFactor);
  EXPECT_FALSE(o->last);
  EXPECT_FALSE(o->_point);
  EXPECT_FALSE(o->_rect);
}

TEST_F(FlxObjectTest, ReachableByName) {
  auto o = make<TracedObject>(0, 0, 0, 0);
  // Construction has already recorded its own calls. Clearing them leaves just the one caused by
  // the write by name.
  o->calls.clear();
  Reflection::setField(*o, "x", Value(12.0));  // through the overridden setter
  EXPECT_EQ(o->calls, std::vector<std::string>{"x"});
  EXPECT_EQ(Reflection::getField(*o, "x").asFloat(), 12.0);
  Reflection::setField(*o, "solid", Value(false));
  EXPECT_EQ(o->allowCollisions, FlxObject::NONE);
  Reflection::setField(*o, "pixelPerfectRender", Value(true));
  EXPECT_EQ(o->get_pixelPerfectRender(), std::optional<bool>(true));
  // An empty Value clears the optional again, so scripts can return the decision to the camera as
  // well as force it on or off.
  Reflection::setField(*o, "pixelPerfectRender", Value());
  EXPECT_FALSE(o->get_pixelPerfectRender().has_value());

  // The lookup covers methods as well as stored fields and properties: the last row of names are
  // functions.
  for (const char* name : {"width", "height", "pixelPerfectPosition", "angle", "moves", "immovable", "scrollFactor",
                           "velocity", "acceleration", "drag", "maxVelocity", "last", "mass", "elasticity",
                           "angularVelocity", "angularAcceleration", "angularDrag", "maxAngular", "health",
                           "touching", "wasTouching", "allowCollisions", "collisonXDrag", "path", "_point", "_rect",
                           "overlaps", "screenCenter", "reset", "hurt", "getScreenPosition"})
    EXPECT_TRUE(Reflection::hasField(*o, name)) << name;

  Value args[] = {Value(5.0), Value(6.0)};
  Reflection::callMethod(*o, "setPosition", args);
  EXPECT_EQ(o->y, 6);

  const auto& cls = FlxObject::static_class();
  EXPECT_EQ(Reflection::getStatic(cls, "ANY").asInt(), 0x1111);
  EXPECT_EQ(Reflection::getStatic(cls, "SEPARATE_BIAS").asFloat(), 4.0);
  Reflection::setStatic(cls, "SEPARATE_BIAS", Value(6.0));
  EXPECT_EQ(FlxObject::SEPARATE_BIAS, 6.0);
  // The write by name reached the real static, which separation reads in each computation. It goes
  // back to 4 so later tests see the usual bound.
  FlxObject::SEPARATE_BIAS = 4.0;
  EXPECT_TRUE(Reflection::getStatic(cls, "_firstSeparateFlxRect").isObject());
  EXPECT_TRUE(Reflection::getStatic(cls, "defaultPixelPerfectPosition").isBool());
  for (const char* name : {"separate", "separateX", "separateY", "computeOverlapX", "computeOverlapY",
                           "updateTouchingFlags", "updateTouchingFlagsX", "updateTouchingFlagsY"})
    EXPECT_TRUE(Reflection::getStatic(cls, name).isCallable()) << name;
}

TEST_F(FlxObjectTest, NewObjectsCopyTheDefaultPixelPerfectPosition) {
  FlxObject::defaultPixelPerfectPosition = true;
  auto o = make<FlxObject>();
  // The default is copied while an object is built. Changing it afterwards affects later objects
  // only, so `o` keeps true.
  FlxObject::defaultPixelPerfectPosition = false;
  EXPECT_TRUE(o->pixelPerfectPosition);
  EXPECT_FALSE(make<FlxObject>()->pixelPerfectPosition);
}

TEST_F(FlxObjectTest, TextFormListsPositionSizeVisibilityAndSpeed) {
  auto o = make<FlxObject>(10, 20.5, 3, 4);
  // Numbers are rounded to at most three decimals and whole ones are printed without a fraction:
  // 1.23456 becomes 1.235 and 10 stays 10.
  o->velocity->set(1.23456, 0);
  EXPECT_EQ(o->toString(), "(x: 10 | y: 20.5 | w: 3 | h: 4 | visible: true | velocity: (x: 1.235 | y: 0))");
}

}  // namespace
