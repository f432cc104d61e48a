/*
 * Registers the draw options with the reflection system, so they can be created without arguments
 * and their five fields reached by name.
 */
#include "engine/util/DrawStyleOptions.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::DrawStyleOptions, "flixel.util.DrawStyleOptions") {
  using D = flixel::util::DrawStyleOptions;
  c.constructor<>();
  c.field("matrix", &D::matrix);
  c.field("colorTransform", &D::colorTransform);
  c.field("blendMode", &D::blendMode);
  c.field("clipRect", &D::clipRect);
  c.field("smoothing", &D::smoothing);
}
