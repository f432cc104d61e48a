// The action manager: sets per device, the default set, state-switch
// policies, JSON import and export, and its listeners' lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using namespace flixel::input::actions;
using platform::rt::Callable;
using platform::rt::Json;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Each test gets its own running game and a manager that is still empty. The manager listens to
// signals reached through FlxG, so it must be destroyed and not just dropped.
class FlxActionManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the game still exists while the manager
    // detaches. The null test serves a test that has already destroyed its manager and cleared the
    // pointer.
    if (manager) manager->destroy();
  }
  // Sets named s0, s1, ... in index order.
  void addSets(int count) {
    for (int i = 0; i < count; ++i) manager->addSet(make<FlxActionSet>("s" + std::to_string(i)));
  }
  // Flags come back in set index order, so a test compares the state of all sets at once and also
  // catches a set that changed by mistake.
  std::vector<bool> activeFlags() const {
    std::vector<bool> flags;
    for (auto& set : manager->sets) flags.push_back(set->active);
    return flags;
  }

  // The game is declared before the manager because members are built in this order and destroyed
  // in reverse: the manager can find the signals when it is made.
  testing_input::InputTestGame game;
  Ref<FlxActionManager> manager = make<FlxActionManager>();
};

// The first action added without a set creates "default" at index 0 and activates it for the
// mouse, the keyboard and all gamepads, so a simple game needs no set handling.
TEST_F(FlxActionManagerTest, AddActionOnAnEmptyManagerMakesTheDefaultSet) {
  auto accept = make<FlxActionDigital>("accept");
  EXPECT_TRUE(manager->addAction(accept));
  EXPECT_EQ(manager->get_numSets(), 1);
  ASSERT_TRUE(manager->defaultSet);
  EXPECT_EQ(manager->defaultSet->get_name(), "default");
  EXPECT_TRUE(manager->defaultSet->active);
  EXPECT_EQ(manager->registry->mouseSet, 0);
  EXPECT_EQ(manager->registry->keyboardSet, 0);
  EXPECT_EQ(manager->registry->gamepadAllSet, 0);
  EXPECT_EQ(manager->defaultSet->digitalActions.size(), 1u);

  auto back = make<FlxActionDigital>("back");
  // Index 5 names no set. The call fails and, as the unchanged size shows, does not fall back to
  // the default set.
  EXPECT_FALSE(manager->addAction(back, 5));
  EXPECT_EQ(manager->defaultSet->digitalActions.size(), 1u);
  // A list succeeds if every action in it was added. Repeating "back" therefore fails, while an
  // empty list has nothing that can fail and gives true.
  EXPECT_TRUE(manager->addActions({back, make<FlxActionAnalog>("move")}));
  EXPECT_FALSE(manager->addActions({back}));
  EXPECT_TRUE(manager->addActions({}));
}

TEST_F(FlxActionManagerTest, SetsAreFoundByIndexAndName) {
  addSets(2);
  // Adding a set twice is refused with -1, the same value getSetIndex gives for an unknown name.
  EXPECT_EQ(manager->addSet(manager->sets[0]), -1);
  EXPECT_EQ(manager->getSetIndex("s1"), 1);
  EXPECT_EQ(manager->getSetIndex("none"), -1);
  EXPECT_EQ(manager->getSetName(0), "s0");
  // Index 2 is one past the end. The name lookup answers with an empty string and getSet with
  // null, so neither needs a range check by the caller.
  EXPECT_EQ(manager->getSetName(2), "");
  EXPECT_FALSE(manager->getSet(-1));
  EXPECT_FALSE(manager->getSet(2));
  // The reference is kept so that the same set can be passed again after it has left the list.
  auto gone = manager->sets[1];
  EXPECT_TRUE(manager->removeSet(gone, false));
  EXPECT_FALSE(manager->removeSet(gone));
  EXPECT_EQ(manager->get_numSets(), 1);
}

TEST_F(FlxActionManagerTest, ActivationFollowsTheDevicesThatUseASet) {
  addSets(3);
  // A set built on its own starts active. Inside a manager the flag instead says whether some
  // device uses the set, so new sets read false here.
  EXPECT_EQ(activeFlags(), (std::vector<bool>{false, false, false}));
  manager->activateSet(0, FlxInputDevice::ALL, FlxInputDeviceID::ALL);
  // The keyboard moves from set 0 to set 1, but the mouse and gamepads still use set 0. Both sets
  // are in use, so both flags are true.
  manager->activateSet(1, FlxInputDevice::KEYBOARD, FlxInputDeviceID::ALL);
  EXPECT_EQ(activeFlags(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::KEYBOARD), manager->sets[1]);
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::MOUSE), manager->sets[0]);
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, FlxInputDeviceID::ALL), manager->sets[0]);
  // Pad 4 has no entry of its own and gets the set that all pads use.
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 4), manager->sets[0]);
  // No gamepad has input: the first active one has no set, whatever all pads use.
  EXPECT_FALSE(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, FlxInputDeviceID::FIRST_ACTIVE));
  EXPECT_FALSE(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, FlxInputDeviceID::NONE));
  EXPECT_FALSE(manager->getSetActivatedForDevice(FlxInputDevice::UNKNOWN));

  // Deactivating set 1 clears the mouse and keyboard whatever they held.
  manager->deactivateSet(1);
  EXPECT_EQ(manager->registry->mouseSet, -1);
  EXPECT_EQ(manager->registry->keyboardSet, -1);
  EXPECT_EQ(manager->registry->gamepadAllSet, -1);
  EXPECT_EQ(activeFlags(), (std::vector<bool>{false, false, false}));

  // Requests for devices that take no set change nothing.
  manager->activateSet(2, FlxInputDevice::UNKNOWN, 0);
  manager->activateSet(2, FlxInputDevice::MOUSE_WHEEL, 0);
  EXPECT_EQ(activeFlags(), (std::vector<bool>{false, false, false}));
}

TEST_F(FlxActionManagerTest, GrowingThePerGamepadListLeavesTheGapUnassigned) {
  addSets(3);
  // Recording pad 3 grows the list to four entries. The gap must hold -1, because 0 would assign
  // the set at index 0 to pads 0, 1 and 2.
  manager->activateSet(2, FlxInputDevice::GAMEPAD, 3);
  EXPECT_EQ(manager->registry->gamepadSets, (std::vector<int32_t>{-1, -1, -1, 2}));
  EXPECT_EQ(activeFlags(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 0));
  EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 3), manager->sets[2]);
  // With no active gamepad the first-active request records nothing.
  manager->activateSet(1, FlxInputDevice::GAMEPAD, FlxInputDeviceID::FIRST_ACTIVE);
  EXPECT_EQ(manager->registry->gamepadSets.size(), 4u);
  // A negative ID that is none of the named ones must not be used as an index, so the list stays
  // as it is.
  manager->activateSet(1, FlxInputDevice::GAMEPAD, -7);
  EXPECT_EQ(manager->registry->gamepadSets.size(), 4u);
  // NONE clears only that set's entries.
  manager->activateSet(0, FlxInputDevice::GAMEPAD, 1);
  // Before this call the list is -1, 0, -1, 2. Only the entry equal to 2 is cleared, and pad 1
  // keeps set 0.
  manager->registry->setActivate(2, FlxInputDevice::GAMEPAD, FlxInputDeviceID::NONE);
  EXPECT_EQ(manager->registry->gamepadSets, (std::vector<int32_t>{-1, 0, -1, -1}));
}

// The values match two running sums modulo 255, with the second multiplied by 256. For 1, 2, 3 the
// first sum runs 1, 3, 6 and the second 1, 4, 10, giving 10 * 256 + 6 = 2566. A negative entry
// keeps its sign, and 255 and 510 both reduce to 0, so different lists can share a checksum.
TEST_F(FlxActionManagerTest, CheapChecksum) {
  EXPECT_EQ(ActionSetRegister::cheapChecksum({1, 2, 3}), 2566);
  EXPECT_EQ(ActionSetRegister::cheapChecksum({}), 0);
  EXPECT_EQ(ActionSetRegister::cheapChecksum({-1}), -1 + 256 * -1);
  EXPECT_EQ(ActionSetRegister::cheapChecksum({255, 510}), 0);
}

TEST_F(FlxActionManagerTest, StateSwitchesClearSetsByPolicy) {
  struct Case {
    ResetPolicy policy;
    int remaining;
  };
  for (const Case& c : {Case{ResetPolicy::DEFAULT_SET_ONLY, 1}, Case{ResetPolicy::ALL_SETS, 0},
                        Case{ResetPolicy::NONE, 2}}) {
    auto m = make<FlxActionManager>();
    auto kept = make<FlxActionDigital>("kept");
    auto dropped = make<FlxActionDigital>("dropped");
    // On an empty manager this creates the default set, so "dropped" lives there and "kept" lives
    // in the set added after it. Each policy then shows which of the two it spares.
    m->addAction(dropped);
    auto own = make<FlxActionSet>("own");
    own->add(kept);
    m->addSet(own);
    m->resetOnStateSwitch = c.policy;
    FlxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(m->get_numSets(), c.remaining) << static_cast<int>(c.policy);
    // An action without an inputs list has been destroyed. Reading that flag shows that clearing a
    // set also destroys its actions, not just the manager's entry for them.
    EXPECT_EQ(dropped->inputs.has_value(), c.policy == ResetPolicy::NONE);
    EXPECT_EQ(kept->inputs.has_value(), c.policy != ResetPolicy::ALL_SETS);
    EXPECT_EQ(static_cast<bool>(m->defaultSet), c.policy == ResetPolicy::NONE);
    // Destroying each manager here keeps it from reacting to the signal sent for the next case.
    m->destroy();
  }
}

TEST_F(FlxActionManagerTest, DestroyStopsListening) {
  manager->addAction(make<FlxActionDigital>("accept"));
  manager->destroy();
  // Neither a switch nor a gamepad event reaches the destroyed manager.
  FlxG::signals->preStateSwitch.dispatch();
  FlxG::gamepads->deviceConnected.dispatch(make<flixel::input::gamepad::FlxGamepad>(0));
  FlxG::gamepads->deviceDisconnected.dispatch(make<flixel::input::gamepad::FlxGamepad>(0));
  // The other checks would also pass if the handler ran and did nothing, so this one asks the
  // signal itself whether the bound method is still registered.
  EXPECT_FALSE(FlxG::signals->preStateSwitch.has(Callable::bind(manager.get(), &FlxActionManager::onStateSwitched)));
  EXPECT_EQ(manager->get_numSets(), 0);
  // Clearing the pointer keeps TearDown from destroying the manager a second time.
  manager = nullptr;
}

TEST_F(FlxActionManagerTest, ConnectReportsTheModelInLowerCase) {
  std::vector<std::string> seen;
  // The listener receives the device kind, the pad's ID and the model name. Joining them in one
  // string lets a single comparison check all three.
  manager->deviceConnected.add(Callable::from([&](FlxInputDevice device, int32_t id, std::string model) {
    seen.push_back(std::string(flixel::util::FlxEnumValues<FlxInputDevice>::nameOf(device)) + " " +
                   std::to_string(id) + " " + model);
  }));
  manager->deviceDisconnected.add(Callable::from([&](FlxInputDevice, int32_t id, std::string) {
    seen.push_back("gone " + std::to_string(id));
  }));
  FlxG::gamepads->deviceConnected.dispatch(
      make<flixel::input::gamepad::FlxGamepad>(2, nullptr, flixel::input::gamepad::FlxGamepadModel::PS4));
  // No set is assigned to pad 2: its disconnect is not reported.
  FlxG::gamepads->deviceDisconnected.dispatch(make<flixel::input::gamepad::FlxGamepad>(2));
  // A null gamepad is accepted and reports nothing.
  manager->onDeviceDisconnected(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"GAMEPAD 2 ps4"}));
  addSets(1);
  manager->activateSet(0, FlxInputDevice::GAMEPAD, 2);
  // The handler is called directly this time. Pad 2 now has a set, and that alone turns the silent
  // disconnect above into a reported one.
  manager->onDeviceDisconnected(make<flixel::input::gamepad::FlxGamepad>(2));
  EXPECT_EQ(seen.back(), "gone 2");
}

TEST_F(FlxActionManagerTest, InitFromJsonSkipsUnnamedEntriesAndActivatesNothing) {
  auto data = Json::parse(R"({"actionSets":[{"name":"menu","digitalActions":["accept"]},{"analogActions":["x"]}]})");
  // The result counts the sets that were added: the second entry has no name and is left out, so
  // two entries give 1.
  EXPECT_EQ(manager->initFromJson(data), 1);
  ASSERT_EQ(manager->get_numSets(), 1);
  EXPECT_FALSE(manager->sets[0]->active);
  // Null data, a missing list, a null list and a list that is a number all count as no sets, and
  // none of them raises an error.
  for (const char* text : {"null", "{}", R"({"actionSets":null})", R"({"actionSets":3})"})
    EXPECT_EQ(manager->initFromJson(Json::parse(text)), 0) << text;
}

TEST_F(FlxActionManagerTest, ExportWritesNamesOnlyAndReadsBack) {
  auto menu = make<FlxActionSet>("menu");
  menu->add(make<FlxActionDigital>("accept"));
  manager->addSet(menu);
  std::string text = manager->exportToJson();
  // The comparison is exact, so field order, tabs and the short form of an empty list are part of
  // the format. Actions appear as bare names, unlike in a set's own toJson, which writes each one
  // as an object.
  EXPECT_EQ(text,
            "{\n"
            "\t\"actionSets\": [\n"
            "\t\t{\n"
            "\t\t\t\"name\": \"menu\",\n"
            "\t\t\t\"analogActions\": [],\n"
            "\t\t\t\"digitalActions\": [\n"
            "\t\t\t\t\"accept\"\n"
            "\t\t\t]\n"
            "\t\t}\n"
            "\t]\n"
            "}");
  // A second, empty manager does the reading, so the set and its action can only have come from
  // the text.
  auto other = make<FlxActionManager>();
  EXPECT_EQ(other->initFromJson(Json::parse(text)), 1);
  EXPECT_EQ(other->sets[0]->digitalActions[0]->get_name(), "accept");
  other->destroy();
}

TEST_F(FlxActionManagerTest, UpdateEvaluatesActiveSetsOnly) {
  auto on = make<FlxActionDigital>("on");
  auto off = make<FlxActionDigital>("off");
  // A binding to NONE passes while no key is down, so both actions would trigger without any
  // simulated input. If "off" stays untriggered, it is because its set was not evaluated.
  on->addKey(flixel::input::keyboard::FlxKey::NONE, flixel::input::FlxInputState::PRESSED);
  off->addKey(flixel::input::keyboard::FlxKey::NONE, flixel::input::FlxInputState::PRESSED);
  manager->addAction(on);
  auto idle = make<FlxActionSet>("idle");
  idle->add(off);
  // No device was given this set, so it is inactive, while the default set made two lines earlier
  // is active.
  manager->addSet(idle);
  game.frame();
  manager->update();
  EXPECT_TRUE(on->triggered);
  EXPECT_FALSE(off->triggered);
}

}  // namespace
