#include "engine/debug/FlxDebuggerLayout.h"

namespace flixel::system::debug {

std::string toString(FlxDebuggerLayout layout) {
  return "FlxDebuggerLayout." + std::string(flixel::util::FlxEnumValues<FlxDebuggerLayout>::nameOf(layout));
}

}  // namespace flixel::system::debug

// Early, so any later start-up step can make values by name.
RT_STATIC_INIT(FlxDebuggerLayout_class, -100) {
  platform::rt::registerClass<flixel::util::FlxEnumValues<flixel::system::debug::FlxDebuggerLayout>>();
}
