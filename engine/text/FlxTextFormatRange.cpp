/*
 * Registers the format range with the runtime's reflection: the constructor takes start and end,
 * while openEnd is a field only.
 */
#include "engine/text/FlxTextFormatRange.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::text::FlxTextFormatRange, "flixel.text.FlxTextFormatRange") {
  using R = flixel::text::FlxTextFormatRange;
  c.constructor<platform::rt::Ref<flixel::text::FlxTextFormat>, int32_t, int32_t>();
  c.field("range", &R::range);
  c.field("format", &R::format);
  c.field("openEnd", &R::openEnd);
}
