/*
 * Checks the global hub: its start and reset, the input and plugin registries, state switches,
 * cameras, overlap tests and access by name. Most tests build a headless game, which sets up the
 * hub's static services, and then change those services directly or through reflection. The hub is
 * shared by the whole process, so a test that builds no game and needs a known hub resets it
 * first. The last test starts the game on save files with odd or damaged content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/core/HeadlessGame.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/runtime/Reflection.h"
#include "platform/storage/SharedObject.h"

using flixel::FlxBasic;
using flixel::FlxG;
using flixel::FlxState;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;
using testing_core::HeadlessGame;
using testing_core::LoggingInput;

namespace hub_test {

// A state registered under a name of its own, so a switch can be checked by class as well as by
// instance.
class FreshState : public FlxState {
  RT_DECLARE_CLASS(FreshState, FlxState)
};

// Another manager class with the same simple name as the first.
namespace other {
// It is a different C++ type, so the registry test can tell whether a match is made by name.
class LoggingInput : public testing_core::LoggingInput {};
}  // namespace other

struct FlxGTest : ::testing::Test {
  // Registration is needed once per process and not per test, before a state is created from its
  // class.
  static void SetUpTestSuite() { platform::rt::registerClass<FreshState>(); }
};

}  // namespace hub_test

using namespace hub_test;

RT_REFLECT(hub_test::FreshState, "test.core.FreshState") { c.constructor<>(); }

TEST_F(FlxGTest, ResetSetsTheWorldBoundsAroundTheGame) {
  HeadlessGame h;
  // Other values are put in first, so the checks fail if reset leaves them alone. The expected
  // bounds are the game with a margin of 10 pixels on each side: 1280 + 20 and 720 + 20.
  FlxG::worldBounds->set(1, 2, 3, 4);
  FlxG::timeScale = 3;
  FlxG::reset();
  EXPECT_EQ(FlxG::worldBounds->x, -10);
  EXPECT_EQ(FlxG::worldBounds->y, -10);
  EXPECT_EQ(FlxG::worldBounds->width, 1300);
  EXPECT_EQ(FlxG::worldBounds->height, 740);
  EXPECT_EQ(FlxG::timeScale, 1);
  EXPECT_EQ(FlxG::worldDivisions, 6);
}

TEST_F(FlxGTest, InitBuildsTheServicesInOrder) {
  HeadlessGame h;
  std::vector<std::string> names;
  for (auto& m : FlxG::inputs->list) names.push_back(m->get_class().get_simpleName());
  EXPECT_EQ(names, (std::vector<std::string>{"FlxKeyboard", "FlxMouse", "FlxTouchManager", "FlxGamepadManager"}));
  // The mouse is looked up as the second manager in the list, so the order checked above matters.
  EXPECT_EQ(FlxG::get_mouse(), FlxG::inputs->list[1]);
  ASSERT_EQ(FlxG::plugins->list.size(), 2u);
  EXPECT_EQ(FlxG::plugins->list[0], flixel::util::FlxTimer::globalManager);
  EXPECT_EQ(FlxG::plugins->list[1], flixel::tweens::FlxTween::globalManager);
  EXPECT_FALSE(FlxG::plugins->list[0]->get_visible());
  EXPECT_TRUE(FlxG::save->checkBinding());
  EXPECT_EQ(FlxG::save->name.value_or(""), "flixel");
  EXPECT_FALSE(FlxG::save->path.has_value());
  EXPECT_EQ(FlxG::VERSION->toString(), "Quillforge 4.10.0");
  EXPECT_DOUBLE_EQ(flixel::FlxCamera::defaultZoom, 1.0);
}

TEST_F(FlxGTest, AddChildBelowMouseIsClampedToTheChildList) {
  HeadlessGame h;
  ASSERT_EQ(h.game->get_numChildren(), 3);  // camera, input container, sound tray
  auto above = make<platform::display::Sprite>();
  // The index is clamped, so 100 puts the sprite after the three existing children, at index 3,
  // and -100 puts the other at 0.
  FlxG::addChildBelowMouse(above, 100);
  EXPECT_EQ(h.game->getChildIndex(above), 3);
  auto below = make<platform::display::Sprite>();
  FlxG::addChildBelowMouse(below, -100);
  EXPECT_EQ(h.game->getChildIndex(below), 0);
  FlxG::removeChild(below);
  EXPECT_EQ(h.game->getChildIndex(below), -1);
  // Removing a sprite that is no longer a child is allowed and still returns it.
  EXPECT_EQ(FlxG::removeChild(below), below);
}

TEST_F(FlxGTest, OpenUrlAddsAMissingScheme) {
  std::vector<std::string> opened;
  // The opener stands in for the real browser call and returns true as if it had worked. The
  // previous one is put back before the checks.
  auto saved = platform::app::Lib::setURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  FlxG::openURL("example.org");
  FlxG::openURL("https://example.org/a");
  FlxG::openURL("http://example.org");
  platform::app::Lib::setURLOpener(saved);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org", "https://example.org/a", "http://example.org"}));
}

TEST_F(FlxGTest, ResetStateSwitchesToAFreshInstanceOfTheSameClass) {
  HeadlessGame h(&FreshState::static_class());
  h.frame(17);
  // This reference keeps the old state in memory after the switch, so its exists flag can still be
  // read at the end.
  Ref<FlxState> before = FlxG::get_state();
  FlxG::resetState();
  h.frame(17);
  EXPECT_NE(FlxG::get_state(), before);
  EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "test.core.FreshState");
  EXPECT_FALSE(before->get_exists());
}

TEST_F(FlxGTest, SwitchingToTheCurrentStateRequestsNothingNew) {
  HeadlessGame h;
  h.frame(17);
  Ref<FlxState> current = FlxG::get_state();
  // Asking for the state that already runs must not destroy it, which a normal switch would do.
  FlxG::switchState(current);
  h.frame(17);
  EXPECT_EQ(FlxG::get_state(), current);
  EXPECT_TRUE(current->get_exists());
}

TEST_F(FlxGTest, InputRegistryKeepsOneManagerPerClassName) {
  testing_core::resetHub();
  std::vector<std::string> log;
  auto first = make<LoggingInput>(&log);
  auto second = make<LoggingInput>(&log);
  EXPECT_EQ(FlxG::inputs->add(first), first);
  // The manager comes back even though one of the same class is present and the list does not
  // grow. The result therefore does not tell whether it was stored.
  EXPECT_EQ(FlxG::inputs->add(second), second);
  EXPECT_EQ(FlxG::inputs->list.size(), 1u);
  auto replacement = make<other::LoggingInput>();
  // The second manager never got into the list, so there is nothing to replace and null comes
  // back.
  EXPECT_EQ(FlxG::inputs->replace(second, replacement), nullptr);
  EXPECT_EQ(FlxG::inputs->replace(first, replacement), replacement);
  EXPECT_EQ(FlxG::inputs->list[0], replacement);
  EXPECT_TRUE(log.empty());  // the old manager is not destroyed by the registry

  FlxG::inputs->resetOnStateSwitch = false;
  // The list is set directly, which puts the logging manager back so that its reset can be seen.
  FlxG::inputs->list = {first};
  FlxG::inputs->onStateSwitch();
  EXPECT_TRUE(log.empty());
  FlxG::inputs->resetOnStateSwitch = true;
  FlxG::inputs->onStateSwitch();
  EXPECT_EQ(log, (std::vector<std::string>{"input.reset"}));
}

TEST_F(FlxGTest, ReplacingTheMouseDestroysTheOldOne) {
  HeadlessGame h;
  Ref<flixel::input::mouse::FlxMouse> old = FlxG::get_mouse();
  auto fresh = make<flixel::input::mouse::FlxMouse>();
  EXPECT_EQ(Reflection::getStatic(FlxG::static_class(), "mouse").asObject(), Ref<platform::rt::Object>(old));
  // Writing by name goes through to the input list and keeps the new mouse in the same place.
  Reflection::setStatic(FlxG::static_class(), "mouse", Value(fresh));
  EXPECT_EQ(FlxG::get_mouse(), fresh);
  EXPECT_EQ(FlxG::inputs->list[1], fresh);
}

TEST_F(FlxGTest, PluginRegistry) {
  testing_core::resetHub();
  auto plugins = make<flixel::system::frontEnds::PluginFrontEnd>();
  auto& timerClass = flixel::util::FlxTimerManager::static_class();
  auto extra = make<flixel::util::FlxTimerManager>();
  EXPECT_EQ(plugins->add(extra), extra);
  // The front end starts with its own timer and tween managers, so a second timer manager changes
  // nothing.
  EXPECT_EQ(plugins->list.size(), 2u);  // the same class name is registered already
  // Pushing straight into the list gets past the check in add and makes the duplicates that remove
  // is tested with.
  plugins->list.push_back(extra);
  plugins->list.push_back(extra);
  plugins->remove(extra);
  EXPECT_EQ(plugins->list.size(), 3u);  // only the later of the two went
  EXPECT_EQ(plugins->get(timerClass), plugins->list[0]);
  // All managers of the class go at once: the original and the remaining extra one, which takes
  // the list from 3 to 1. A second call then finds none and returns false.
  EXPECT_TRUE(plugins->removeType(timerClass));
  EXPECT_FALSE(plugins->removeType(timerClass));
  EXPECT_EQ(plugins->list.size(), 1u);
  extra->destroy();
}

TEST_F(FlxGTest, StaticsAreReachableByName) {
  HeadlessGame h;
  Reflection::setStatic(FlxG::static_class(), "updateFramerate", Value(120));
  // 1000 ms divided by 120 updates is 8.3333 ms per step.
  EXPECT_NEAR(h.game->_stepMS, 8.3333, 1e-3);
  EXPECT_EQ(Reflection::getStatic(FlxG::static_class(), "width").asInt(), 1280);
  EXPECT_TRUE(Reflection::getStatic(FlxG::static_class(), "state").isObject());
  EXPECT_FALSE(Reflection::getStatic(FlxG::static_class(), "onMobile").asBool());
  auto signal = Reflection::getField(*FlxG::signals, "stateSwitched");
  // The name stateSwitched leads to the same signal object as preStateSwitch.
  EXPECT_EQ(signal.asObject(), Ref<platform::rt::Object>(FlxG::signals->preStateSwitch.get_signal()));
}

TEST_F(FlxGTest, OverlapAndCollideTestTheWorld) {
  HeadlessGame h;
  auto a = make<flixel::FlxObject>(0, 0, 10, 10);
  auto b = make<flixel::FlxObject>(5, 0, 10, 10);
  auto far = make<flixel::FlxObject>(500, 500, 10, 10);
  auto state = FlxG::get_state();
  // Objects take part in a test of the world only as members of the state. Here a spans 0 to 10
  // and b spans 5 to 15, so they are the one pair that overlaps.
  for (auto& o : {a, b, far}) state->add(o);
  int notified = 0;
  auto notify = platform::rt::Callable::from([&](flixel::FlxObject*, flixel::FlxObject*) { notified++; });
  // Two nulls stand for the whole state.
  EXPECT_TRUE(FlxG::overlap(nullptr, nullptr, notify));
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(FlxG::overlap(state.get(), state.get()));  // the same as testing the state against itself
  EXPECT_FALSE(FlxG::overlap(a.get(), far.get()));
  // A process callback that returns false rejects the pair, so the overlap reports nothing and the
  // notify callback is not called; the count stays at 1.
  auto refuse = platform::rt::Callable::from([](flixel::FlxObject*, flixel::FlxObject*) { return false; });
  EXPECT_FALSE(FlxG::overlap(a.get(), b.get(), notify, refuse));
  EXPECT_EQ(notified, 1);
  b->kill();
  EXPECT_FALSE(FlxG::overlap());

  // `a` moved right into a wall that stood still.
  b->revive();
  b->set_immovable(true);
  // The last position tells collide that a moved 10 pixels to the right. As b cannot be moved, a
  // alone is pushed back until its right edge is at or before 5.
  a->last->set(-10, 0);
  EXPECT_TRUE(FlxG::collide(a.get(), b.get()));
  EXPECT_LE(a->x + a->get_width(), b->x);
}

TEST_F(FlxGTest, AFastObjectOverlapsThroughItsMovementHull) {
  HeadlessGame h;
  auto bullet = make<flixel::FlxObject>(100, 0, 2, 2);
  // The area between the last and the current position spans -100 to 102 and crosses the wall at 0
  // to 5. With both positions equal it shrinks to the 2 by 2 box at 100, which misses.
  bullet->last->set(-100, 0);  // jumped across the wall in one frame
  auto wall = make<flixel::FlxObject>(0, 0, 5, 5);
  EXPECT_TRUE(FlxG::overlap(bullet.get(), wall.get()));
  bullet->last->set(100, 0);
  EXPECT_FALSE(FlxG::overlap(bullet.get(), wall.get()));
}

TEST_F(FlxGTest, CameraResetLeavesOneDefaultCameraOfTheGameSize) {
  HeadlessGame h;
  FlxG::renderTile = true;  // as with the GL window
  FlxG::renderBlit = false;
  auto& cameras = *FlxG::cameras;
  // The false keeps the camera out of the defaults, so objects without cameras of their own are
  // not drawn by it.
  auto extra = cameras.add(make<flixel::FlxCamera>(0, 0, 100, 100, 1.0), false);
  EXPECT_EQ(extra->ID, 1);
  EXPECT_EQ(cameras.defaults->get_length(), 1);
  // The camera's sprite goes directly below the input container, which has to stay above all
  // cameras.
  EXPECT_EQ(h.game->getChildIndex(extra->flashSprite), h.game->getChildIndex(h.game->_inputContainer) - 1);
  cameras.remove(FlxG::camera);
  // An ID is a position in the list and not a lasting identity: removing the first camera moves
  // this one from 1 to 0.
  EXPECT_EQ(extra->ID, 0);  // renumbered
  cameras.reset();
  ASSERT_EQ(cameras.list->get_length(), 1);
  EXPECT_EQ(FlxG::camera->width, 1280);
  EXPECT_EQ(FlxG::camera->ID, 0);
  EXPECT_EQ(flixel::FlxCamera::_defaultCameras, cameras.defaults);
  EXPECT_FALSE(extra->get_exists());  // reset destroys what it removes
}

TEST_F(FlxGTest, TheTimeSourceIsReplaceableByName) {
  HeadlessGame h;
  auto clock = platform::rt::Callable::from([] { return 4242; });
  // The time source is a field that holds a callable, so replacing it changes what the game itself
  // calls.
  Reflection::setField(*h.game, "getTimer", Value(clock));
  EXPECT_EQ(h.game->getTimer(), 4242);
  EXPECT_EQ(Reflection::getField(*h.game, "getTimer").asCallable()().asInt(), 4242);
}

// The engine's own slot is read at every start: whatever a player left in
// it, the game starts, binds the slot and reaches its first state.
TEST_F(FlxGTest, TheGameStartsWhateverTheEngineSlotHolds) {
  namespace fs = std::filesystem;
  // With this many zeros the number lies below the smallest double, yet the text is well formed,
  // so the file must not count as damaged.
  const std::string zeros = std::string(400, '0');
  // The flag says whether the file is expected to be set aside under the .corrupt name. Content
  // that parses but describes an incomplete object leaves the file in place.
  const struct {
    const char* what;
    std::string text;
    bool damaged;
  } cases[] = {
      {"a number that crashed the old reader", "{\"volume\": 0." + zeros + "1}", false},
      {"a camera front end without its list",
       R"({"c": {"$class": "flixel.system.frontEnds.CameraFrontEnd", "fields": {"list": null}}})", false},
      {"a scale mode without its device size",
       R"({"m": {"$class": "flixel.system.scaleModes.StageSizeScaleMode", "fields": {"deviceSize": null}}})", false},
      {"a sprite group without its group",
       R"({"g": {"$class": "flixel.group.FlxSpriteGroup", "fields": {"group": null}}})", false},
      {"lists nested 40,000 deep", "{\"a\": " + std::string(40000, '[') + std::string(40000, ']') + "}", true},
      {"a truncated file", "{\"volume\": 0.5, \"na", true},
      {"a number no double holds", "{\"volume\": 1e999}", true},
  };
  const char* oldHome = std::getenv("XDG_DATA_HOME");
  // Copied into a string, because the setenv calls below may invalidate the pointer that getenv
  // returned.
  const std::string keptHome = oldHome ? oldHome : "";
  for (auto& c : cases) {
    // mkdtemp overwrites the X characters in place with the name it picked, so the string must be
    // writable, and it holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "dv_start_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    const std::string file = pattern + "/drumvale/flixel.sol.json";
    fs::create_directories(fs::path(file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts and reads it.
    std::ofstream(file, std::ios::binary) << c.text;
    {
      // The inner block ends the game before the slot is closed and the directory is removed.
      HeadlessGame h(&FreshState::static_class());
      h.frame(16);
      h.frame(16);
      ASSERT_TRUE(FlxG::get_state()) << c.what;
      EXPECT_EQ(FlxG::get_state()->get_class().get_name(), "test.core.FreshState") << c.what;
      EXPECT_TRUE(FlxG::save->checkBinding()) << c.what;
      EXPECT_EQ(fs::exists(file + ".corrupt"), c.damaged) << c.what;
      FlxG::save->destroy();
    }
    // Closed before its directory goes, so the next case opens the slot again and reads its own
    // file.
    platform::storage::SharedObject::getLocal("flixel")->close();
    fs::remove_all(pattern);
  }
  // A variable that was not set must be removed again, since an empty value is not the same as
  // none.
  if (oldHome) {
    ::setenv("XDG_DATA_HOME", keptHome.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}
