/*
 * Publishes the outline options by name, so reflective code can build an empty record, with every
 * option absent, and set single fields.
 */
#include "engine/util/LineStyleOptions.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::LineStyleOptions, "flixel.util.LineStyleOptions") {
  using L = flixel::util::LineStyleOptions;
  c.constructor<>();
  c.field("thickness", &L::thickness);
  c.field("color", &L::color);
  c.field("pixelHinting", &L::pixelHinting);
  c.field("scaleMode", &L::scaleMode);
  c.field("capsStyle", &L::capsStyle);
  c.field("jointStyle", &L::jointStyle);
  c.field("miterLimit", &L::miterLimit);
}
