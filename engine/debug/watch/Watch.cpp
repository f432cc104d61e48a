/*
 * Registers Watch for reflection.
 */
#include "engine/debug/watch/Watch.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::debug::watch::Watch, "flixel.system.debug.watch.Watch") {
  using platform::rt::Ref;
  using platform::rt::Value;
  // Seven defaults serve eight parameters, matched from the end, so the title has to be given
  // here.
  c.constructor<std::string, Ref<platform::display::BitmapData>, double, double, bool, Ref<platform::geom::Rectangle>,
                bool, bool>({Value(), Value(0.0), Value(0.0), Value(true), Value(), Value(false), Value(true)});
}
