/*
 * Builds the text form of a device description and registers its constructor, fields and toString
 * for reflection.
 */
#include "engine/input/actions/FlxInputDeviceObject.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::actions {

std::string FlxInputDeviceObject::toString() const {
  // Writes the kind by its enum name and escapes nothing: GAMEPAD, id 2 and model "pad" give
  // {device:GAMEPAD,id:2,model:pad}.
  return "{device:" + std::string(flixel::util::FlxEnumValues<FlxInputDevice>::nameOf(device)) +
         ",id:" + std::to_string(id) + ",model:" + model + "}";
}

}  // namespace flixel::input::actions

RT_REFLECT(flixel::input::actions::FlxInputDeviceObject, "flixel.input.actions.FlxInputDeviceObject") {
  using platform::rt::Value;
  c.constructor<flixel::input::actions::FlxInputDevice, int32_t, std::optional<std::string>>();
  c.field("device", &FlxInputDeviceObject::device);
  c.field("id", &FlxInputDeviceObject::id);
  c.field("model", &FlxInputDeviceObject::model);
  c.method("toString", &FlxInputDeviceObject::toString);
}
