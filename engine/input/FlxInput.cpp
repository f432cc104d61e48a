#include "engine/input/FlxInput.h"

#include "platform/runtime/ClassBuilder.h"

// Every input of this system is named by a 32-bit code.
RT_STATIC_INIT(FlxInput_class, -100) { platform::rt::registerClass<flixel::input::FlxInput<int32_t>>(); }
