/*
 * Reads a control's value by asking its device at call time, and exposes the control to
 * reflection, where "value" has a getter and no setter.
 */
#include "platform/app/GameInputControl.h"

#include "platform/app/GameInputDevice.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

double GameInputControl::get_value() const { return _device ? _device->controlValue(_index) : 0; }

}  // namespace platform::app

RT_REFLECT(platform::app::GameInputControl, "openfl.ui.GameInputControl") {
  c.property("value", &GameInputControl::get_value);
  c.field("id", &GameInputControl::id);
  c.field("minValue", &GameInputControl::minValue);
  c.field("maxValue", &GameInputControl::maxValue);
}
