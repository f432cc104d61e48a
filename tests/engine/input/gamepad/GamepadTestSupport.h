#pragma once
// A gamepad manager of its own over SDL's virtual pads, stepped by hand:
// pump the platform's events, then one manager update.

#include <gtest/gtest.h>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "platform/runtime/Convert.h"
#include "platform/app/VirtualGamepad.h"

namespace testing_gamepad {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::app::GameInput::start());
    pads = platform::rt::make<flixel::input::gamepad::FlxGamepadManager>();
  }
  void TearDown() override { pads->destroy(); }

  void step() {
    pump();
    pads->update();
  }
  // The gamepad reading that virtual pad; null when there is none.
  platform::rt::Ref<flixel::input::gamepad::FlxGamepad> padOf(const VirtualGamepad& pad) const {
    for (auto& g : pads->_gamepads)
      if (g && g->get_device() && g->get_device()->get_instanceID() == pad.instance()) return g;
    return nullptr;
  }

  platform::rt::Ref<flixel::input::gamepad::FlxGamepadManager> pads;
};

}  // namespace testing_gamepad
