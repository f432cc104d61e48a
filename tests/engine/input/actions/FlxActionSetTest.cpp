// Action sets: membership, updates while active, JSON both ways, and the
// Steam operations with nothing to attach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/FlxInputState.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/actions/FlxActionSet.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Json.h"

using flixel::input::FlxInputState;
using namespace flixel::input::actions;
using platform::rt::Callable;
using platform::rt::Json;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// An input that writes which action evaluated it.
class LoggedInput : public FlxActionInputDigital {
 public:
  // The log is borrowed, not owned, so it must outlive the binding. The test declares its vector
  // before the actions that hold these bindings.
  LoggedInput(std::vector<std::string>* log, std::string name)
      : FlxActionInputDigital(FlxInputDevice::OTHER, 0, FlxInputState::PRESSED), log(log), name(std::move(name)) {}
  // Only the call is recorded and no input state changes, so the log shows evaluation order and
  // nothing else.
  void update() override { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

// Does the same on the analog base class, so that both kinds of action can write to one shared
// log.
class LoggedAnalogInput : public FlxActionInputAnalog {
 public:
  LoggedAnalogInput(std::vector<std::string>* log, std::string name)
      : FlxActionInputAnalog(FlxInputDevice::OTHER, 0, FlxInputState::PRESSED), log(log), name(std::move(name)) {}
  void update() override { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

class FlxActionSetTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;
};

TEST_F(FlxActionSetTest, AddAndRemoveKeepOneEntryPerAction) {
  auto set = make<FlxActionSet>("menu");
  EXPECT_TRUE(set->active);
  EXPECT_TRUE(set->digitalActions.empty() && set->analogActions.empty());
  auto accept = make<FlxActionDigital>("accept");
  auto move = make<FlxActionAnalog>("move");
  EXPECT_TRUE(set->add(accept));
  // The same action is refused the second time; a double entry would have it updated twice and
  // survive one removal.
  EXPECT_FALSE(set->add(accept));
  EXPECT_TRUE(set->add(move));
  EXPECT_EQ(set->digitalActions.size(), 1u);
  EXPECT_EQ(set->analogActions.size(), 1u);

  accept->addKey(65, FlxInputState::PRESSED);
  // Passing false takes the action out but leaves its bindings intact, so it can go into another
  // set. The default used for "accept" below destroys the action as well.
  EXPECT_TRUE(set->remove(move, false));
  EXPECT_TRUE(move->inputs.has_value());
  EXPECT_TRUE(set->remove(accept));
  EXPECT_FALSE(accept->inputs.has_value());  // destroyed
  EXPECT_FALSE(set->remove(accept));
}

TEST_F(FlxActionSetTest, UpdateEvaluatesDigitalThenAnalogOnlyWhileActive) {
  std::vector<std::string> log;
  auto analog = make<FlxActionAnalog>("move");
  analog->add(make<LoggedAnalogInput>(&log, "move"));
  auto first = make<FlxActionDigital>("first");
  first->add(make<LoggedInput>(&log, "first"));
  auto second = make<FlxActionDigital>("second");
  second->add(make<LoggedInput>(&log, "second"));
  auto set = make<FlxActionSet>("play");
  // The analog action is added first on purpose: it still comes last in the log, so the order is
  // set by kind first and by insertion only within a kind.
  set->add(analog);
  set->add(first);
  set->add(second);

  set->active = false;
  // An inactive set returns without updating a single binding, so its actions do not follow the
  // input meanwhile.
  set->update();
  EXPECT_TRUE(log.empty());
  set->active = true;
  set->update();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "move"}));
}

TEST_F(FlxActionSetTest, FromJsonBuildsNamedActionsWithTheirCallbacks) {
  int calls = 0;
  auto callback = Callable::from([&](Ref<FlxActionDigital>) { ++calls; });
  // The one callback is given to the digital actions as they are built, which is why calling it
  // through the first action below raises the count.
  auto set = FlxActionSet::fromJson(Json::parse(R"({"name":"menu","digitalActions":["accept","back"]})"), callback);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->get_name(), "menu");
  ASSERT_EQ(set->digitalActions.size(), 2u);
  EXPECT_EQ(set->digitalActions[0]->get_name(), "accept");
  EXPECT_EQ(set->digitalActions[1]->get_name(), "back");
  EXPECT_TRUE(set->analogActions.empty());
  set->digitalActions[0]->callback(set->digitalActions[0]);
  EXPECT_EQ(calls, 1);

  // Names are the elements' text; a number names an action too.
  auto numbered = FlxActionSet::fromJson(Json::parse(R"({"name":7,"analogActions":[1,"x"]})"));
  ASSERT_TRUE(numbered);
  EXPECT_EQ(numbered->get_name(), "7");
  EXPECT_EQ(numbered->analogActions[0]->get_name(), "1");

  // A set needs a name: a missing or null one gives no set, and so does JSON that is not an
  // object.
  for (const char* text : {R"({"digitalActions":["accept"]})", R"({"name":null})", "null", "[1]", R"("menu")"})
    EXPECT_FALSE(FlxActionSet::fromJson(Json::parse(text))) << text;
  // A list that is not an array gives no actions.
  auto odd = FlxActionSet::fromJson(Json::parse(R"({"name":"odd","digitalActions":"accept"})"));
  // A bad list is milder than a missing name: the set is still built, only without those actions.
  ASSERT_TRUE(odd);
  EXPECT_TRUE(odd->digitalActions.empty());
}

TEST_F(FlxActionSetTest, ToJsonWritesFieldsInOrderWithTabs) {
  auto set = make<FlxActionSet>("menu");
  set->add(make<FlxActionDigital>("accept"));
  // This is an exact comparison, so the field order is fixed too. The handle reads -1 until one is
  // assigned, and "active" is true because the set was never handed to a manager.
  EXPECT_EQ(set->toJson(),
            "{\n"
            "\t\"name\": \"menu\",\n"
            "\t\"digitalActions\": [\n"
            "\t\t{\n"
            "\t\t\t\"steamHandle\": -1,\n"
            "\t\t\t\"name\": \"accept\",\n"
            "\t\t\t\"type\": 0\n"
            "\t\t}\n"
            "\t],\n"
            "\t\"analogActions\": [],\n"
            "\t\"active\": true\n"
            "}");
}

TEST_F(FlxActionSetTest, SteamOperationsAttachNothingWithoutHandles) {
  auto set = make<FlxActionSet>("menu");
  auto accept = make<FlxActionDigital>("accept");
  set->add(accept);
  // The action's handle is still -1, so there is nothing to bind and its list stays empty.
  set->attachSteamController(0);
  EXPECT_TRUE(accept->inputs->empty());
  // With a handle written by hand the binding comes and goes.
  accept->steamHandle = 5;
  set->attachSteamController(2);
  // Attaching the same controller again must not add a second binding; the size check after it
  // expects one.
  set->attachSteamController(2);
  ASSERT_EQ(accept->inputs->size(), 1u);
  EXPECT_EQ((*accept->inputs)[0]->device, FlxInputDevice::STEAM_CONTROLLER);
  EXPECT_EQ((*accept->inputs)[0]->trigger, FlxInputState::JUST_PRESSED);
  // With false the call removes the binding that the earlier calls added for controller 2.
  set->attachSteamController(2, false);
  EXPECT_TRUE(accept->inputs->empty());
}

TEST_F(FlxActionSetTest, DestroyDestroysEveryAction) {
  auto set = make<FlxActionSet>("menu");
  auto accept = make<FlxActionDigital>("accept");
  set->add(accept);
  set->destroy();
  EXPECT_FALSE(accept->inputs.has_value());
  EXPECT_TRUE(set->digitalActions.empty());
  // There is no check after this call: an update of a destroyed set simply has to return.
  set->update();
}

}  // namespace
