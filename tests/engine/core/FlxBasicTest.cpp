/*
 * Checks the base object's ID counter, its camera lookup, its four state flags and its access by
 * name. An object with a camera list of its own uses that list, and otherwise the global default
 * list, which several tests replace and the fixture puts back. The flags are changed through
 * virtual setters, so a subclass that overrides them can observe the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxBasic;
using flixel::FlxCamera;
using flixel::FlxCameraList;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace {

// Restores the default camera list each test replaces.
struct FlxBasicTest : ::testing::Test {
  // Taken when the fixture is built, before the test body can replace the list. TearDown runs
  // after a failed assertion too, so no list leaks into the next test.
  Ref<FlxCameraList> savedDefaults = FlxCamera::_defaultCameras;
  void TearDown() override { FlxCamera::_defaultCameras = savedDefaults; }
};

// Records the order in which the flag setters run.
class Recorder : public FlxBasic {
 public:
  // The call is noted before it is passed on to the base, which must still run for the flag to
  // change.
  bool set_alive(bool value) override {
    calls.push_back(std::string("alive=") + (value ? "1" : "0"));
    return FlxBasic::set_alive(value);
  }
  bool set_exists(bool value) override {
    calls.push_back(std::string("exists=") + (value ? "1" : "0"));
    return FlxBasic::set_exists(value);
  }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(FlxBasicTest, IdsAreConsecutiveAndTheCounterIsWritableByName) {
  auto a = make<FlxBasic>();
  auto b = make<FlxBasic>();
  EXPECT_EQ(b->ID, a->ID + 1);
  // The counter holds the next ID to give out: the next object takes 5000 and leaves 5001 behind.
  Reflection::setStatic(FlxBasic::static_class(), "idEnumerator", Value(5000));
  EXPECT_EQ(make<FlxBasic>()->ID, 5000);
  EXPECT_EQ(Reflection::getStatic(FlxBasic::static_class(), "idEnumerator").asInt(), 5001);
}

TEST_F(FlxBasicTest, CameraFallsBackToTheDefaultList) {
  auto c1 = make<FlxCamera>(0, 0, 10, 10, 1.0);
  auto c2 = make<FlxCamera>(0, 0, 10, 10, 1.0);
  struct Case {
    const char* name;
    Ref<FlxCameraList> own;
    Ref<FlxCameraList> defaults;
    FlxCamera* expected;
  };
  // An own list that is empty counts as no list, so the third case reaches c2 in the defaults.
  // With nothing in either list the camera is null.
  const Case cases[] = {
      {"no own list, empty defaults", nullptr, make<FlxCameraList>(), nullptr},
      {"no own list, no defaults", nullptr, nullptr, nullptr},
      {"empty own list falls through", make<FlxCameraList>(), FlxCameraList::of({c2}), c2.get()},
      {"own list wins", FlxCameraList::of({c1}), FlxCameraList::of({c2}), c1.get()},
  };
  for (const Case& c : cases) {
    FlxCamera::_defaultCameras = c.defaults;
    auto basic = make<FlxBasic>();
    basic->set_cameras(c.own);
    EXPECT_EQ(basic->get_camera().get(), c.expected) << c.name;
  }
}

TEST_F(FlxBasicTest, SetCameraReplacesOnlyTheFirstOwnCamera) {
  auto c1 = make<FlxCamera>(), c2 = make<FlxCamera>(), c3 = make<FlxCamera>();
  auto basic = make<FlxBasic>();
  // The test keeps this list and sees the change in it, so set_camera edits the stored list in
  // place and leaves c2 alone.
  auto own = FlxCameraList::of({c1, c2});
  basic->set_cameras(own);
  basic->set_camera(c3);
  EXPECT_EQ(own->items, (std::vector<Ref<FlxCamera>>{c3, c2}));

  auto fresh = make<FlxBasic>();
  fresh->set_camera(c1);
  EXPECT_EQ(fresh->get_cameras()->items, (std::vector<Ref<FlxCamera>>{c1}));
}

TEST_F(FlxBasicTest, CamerasWithoutOwnListIsTheDefaultListItself) {
  FlxCamera::_defaultCameras = make<FlxCameraList>();
  auto basic = make<FlxBasic>();
  // The pushed camera arrives in the default list, so get_cameras hands out the shared list and
  // not a copy. Changing it this way affects every object without a list of its own.
  basic->get_cameras()->push(make<FlxCamera>());
  EXPECT_EQ(FlxCamera::_defaultCameras->get_length(), 1);
  // Handing a list over stores that very list.
  auto own = make<FlxCameraList>();
  basic->set_cameras(own);
  EXPECT_EQ(basic->get_cameras().get(), own.get());
}

TEST_F(FlxBasicTest, KillAndReviveSetAliveBeforeExists) {
  auto r = make<Recorder>();
  r->kill();
  r->revive();
  EXPECT_EQ(r->calls, (std::vector<std::string>{"alive=0", "exists=0", "alive=1", "exists=1"}));
}

TEST_F(FlxBasicTest, DestroyClearsExistsAndCamerasOnly) {
  auto basic = make<FlxBasic>();
  basic->set_camera(make<FlxCamera>());
  basic->destroy();
  // Only exists goes down. An object that was destroyed still reports itself alive, so alive alone
  // does not tell whether it may be used.
  EXPECT_FALSE(basic->get_exists());
  EXPECT_TRUE(basic->get_alive());
  EXPECT_TRUE(basic->get_active());
  EXPECT_TRUE(basic->get_visible());
  EXPECT_EQ(basic->get_cameras().get(), FlxCamera::_defaultCameras.get());
}

TEST_F(FlxBasicTest, FlagsByNameGoThroughTheSetters) {
  auto r = make<Recorder>();
  Reflection::setField(*r, "alive", Value(false));
  // The recorder sees the write, so setting the flag by name runs the virtual setter instead of
  // writing the field directly.
  EXPECT_EQ(r->calls, (std::vector<std::string>{"alive=0"}));
  EXPECT_FALSE(Reflection::getField(*r, "alive").asBool());
  EXPECT_EQ(Reflection::getField(*r, "flixelType").asInt(), FlxBasic::BASIC);
  // The type can be read by name but not written, and the attempt throws instead of being ignored.
  EXPECT_THROW(Reflection::setField(*r, "flixelType", Value(2)), platform::rt::Error);
}

TEST_F(FlxBasicTest, ToStringListsTheFourFlags) {
  auto basic = make<FlxBasic>();
  EXPECT_EQ(basic->toString(), "(active: true | visible: true | alive: true | exists: true)");
  basic->kill();
  EXPECT_EQ(basic->toString(), "(active: true | visible: true | alive: false | exists: false)");
}
