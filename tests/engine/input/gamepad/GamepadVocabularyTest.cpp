// The gamepad vocabulary and the gamepad side as it stands with no
// controller attached.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/runtime/Record.h"

using flixel::input::FlxInputState;
using namespace flixel::input::gamepad;
using platform::rt::make;
using platform::rt::Record;

namespace {

// Names are matched without regard to case, and an unknown or empty name gives -1, the same answer
// as "NONE", so a caller cannot tell a misspelt name from a deliberate NONE.
TEST(GamepadVocabularyTest, InputIDsByName) {
  struct Case {
    const char* name;
    int32_t id;
  };
  for (const Case& c : {Case{"a", 0}, Case{"A", 0}, Case{"dpad_left", 13}, Case{"Any", -2}, Case{"NONE", -1},
                        Case{"", -1}, Case{"TRIGGER", -1}, Case{"right_stick_digital_left", 41}})
    EXPECT_EQ(FlxGamepadInputID::fromString(c.name), c.id) << c.name;
  // The way back is narrower: -1 is a valid answer from fromString but has no name here, while -2
  // does.
  EXPECT_EQ(FlxGamepadInputID::toString(-1), std::nullopt);
  EXPECT_EQ(FlxGamepadInputID::toString(22), std::nullopt);
  EXPECT_EQ(FlxGamepadInputID::toString(-2), std::optional<std::string>("ANY"));
  EXPECT_EQ(FlxGamepadInputID::toString(41), std::optional<std::string>("RIGHT_STICK_DIGITAL_LEFT"));
  EXPECT_EQ(FlxGamepadInputID::fromStringMap().size(), 39u);
  EXPECT_EQ(FlxGamepadInputID::toStringMap().size(), 39u);
  // The loop goes from name to id to the same name, so no two names may share an id, and the
  // stored names must have the exact spelling that toString returns.
  for (auto& [name, id] : FlxGamepadInputID::fromStringMap()) EXPECT_EQ(FlxGamepadInputID::toString(id), name);
}

TEST(GamepadVocabularyTest, StickDefaultsAndSettings) {
  auto plain = make<FlxGamepadAnalogStick>(0, 1);
  EXPECT_EQ(plain->rawUp, -1);
  EXPECT_EQ(plain->rawDown, -1);
  EXPECT_EQ(plain->rawLeft, -1);
  EXPECT_EQ(plain->rawRight, -1);
  EXPECT_EQ(plain->digitalThreshold, 0.5);
  EXPECT_EQ(plain->mode, FlxAnalogToDigitalMode::BOTH);

  // A settings record replaces only what it names: with "threshold" alone, the raw ids stay at -1
  // and the mode stays BOTH.
  auto tuned = make<FlxGamepadAnalogStick>(2, 3, Record::of({{"threshold", 0.25}}));
  EXPECT_EQ(tuned->digitalThreshold, 0.25);
  EXPECT_EQ(tuned->rawUp, -1);
  EXPECT_EQ(tuned->mode, FlxAnalogToDigitalMode::BOTH);

  // The mode travels in the record as the plain number 2, which has to keep meaning ONLY_ANALOG.
  auto full = make<FlxGamepadAnalogStick>(
      2, 3, Record::of({{"up", 34}, {"down", 36}, {"left", 37}, {"right", 35}, {"mode", 2}}));
  EXPECT_EQ(full->rawUp, 34);
  EXPECT_EQ(full->rawRight, 35);
  EXPECT_EQ(full->mode, FlxAnalogToDigitalMode::ONLY_ANALOG);
  EXPECT_NE(full->toString().find("rawUp"), std::string::npos);
}

TEST(GamepadVocabularyTest, NoControllerMeansNoGamepad) {
  auto pads = make<FlxGamepadManager>();
  // With no pad to ask, the manager answers false even for NONE. A single pad differs, as the last
  // part of this test shows.
  for (int32_t id : {FlxGamepadInputID::ANY, FlxGamepadInputID::NONE, FlxGamepadInputID::A, FlxGamepadInputID::START})
    for (int32_t state : {FlxInputState::PRESSED, FlxInputState::RELEASED, FlxInputState::JUST_PRESSED})
      EXPECT_FALSE(pads->anyHasState(id, state));
  EXPECT_FALSE(pads->getFirstActiveGamepad());
  EXPECT_EQ(pads->getFirstActiveGamepadID(), -1);
  EXPECT_FALSE(pads->getByID(0));
  EXPECT_FALSE(pads->firstActive);
  EXPECT_FALSE(pads->lastActive);
  EXPECT_EQ(pads->get_numActiveGamepads(), 0);

  // A gamepad with no buttons: nothing pressed, no button in any state.
  auto pad = make<FlxGamepad>(1);
  EXPECT_FALSE(pad->checkStatus(FlxGamepadInputID::A, FlxInputState::RELEASED));
  EXPECT_FALSE(pad->checkStatus(FlxGamepadInputID::ANY, FlxInputState::PRESSED));
  // ANY and NONE are opposites for PRESSED: nothing is down, so ANY is false and NONE is true.
  EXPECT_TRUE(pad->checkStatus(FlxGamepadInputID::NONE, FlxInputState::PRESSED));
  EXPECT_EQ(pad->getXAxis(FlxGamepadInputID::LEFT_ANALOG_STICK), 0);
}

}  // namespace
