#include "engine/input/mouse/FlxMouse.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::input::mouse::FlxMouse, "flixel.input.mouse.FlxMouse") {
  c.constructor<platform::rt::Ref<platform::rt::Object>>({nullptr});
  c.field("x", &FlxMouse::x);
  c.field("y", &FlxMouse::y);
  c.field("screenX", &FlxMouse::screenX);
  c.field("screenY", &FlxMouse::screenY);
}
