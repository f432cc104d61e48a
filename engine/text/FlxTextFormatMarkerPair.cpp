/*
 * Registers the marker pair with the runtime's reflection: a constructor from format and marker,
 * and both fields by name.
 */
#include "engine/text/FlxTextFormatMarkerPair.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::text::FlxTextFormatMarkerPair, "flixel.text.FlxTextFormatMarkerPair") {
  using P = flixel::text::FlxTextFormatMarkerPair;
  c.constructor<platform::rt::Ref<flixel::text::FlxTextFormat>, std::string>();
  c.field("format", &P::format);
  c.field("marker", &P::marker);
}
