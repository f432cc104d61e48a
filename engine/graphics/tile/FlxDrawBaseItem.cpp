/*
 * Holds the shared part of a camera's draw items: links to other items, the graphic and a
 * draw-call counter common to all. The base render only counts, and the base addQuad ignores its
 * arguments; neither draws. Both clean-up methods cut the links without following them, so a
 * chain's next item must be read first.
 */
#include "engine/graphics/tile/FlxDrawBaseItem.h"

#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/geom/ColorTransform.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::graphics::tile {

int32_t FlxDrawBaseItem::drawCalls = 0;

FlxDrawBaseItem::FlxDrawBaseItem() = default;
FlxDrawBaseItem::~FlxDrawBaseItem() = default;

// Leaves type, blend and the colour flags as they were.
void FlxDrawBaseItem::reset() {
  graphics = nullptr;
  antialiasing = false;
  nextTyped = nullptr;
  next = nullptr;
}

// Also clears the type, which reset keeps, but leaves antialiasing alone.
void FlxDrawBaseItem::dispose() {
  graphics = nullptr;
  next = nullptr;
  type = std::nullopt;
  nextTyped = nullptr;
}

void FlxDrawBaseItem::render(flixel::FlxCamera* camera) {
  (void)camera;
  // Adds one per call, even for an item without a graphic.
  ++drawCalls;
}

void FlxDrawBaseItem::addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
                              platform::geom::ColorTransform* transform) {
  (void)frame, (void)matrix, (void)transform;
}

}  // namespace flixel::graphics::tile

RT_REFLECT(flixel::graphics::tile::FlxDrawBaseItem, "flixel.graphics.tile.FlxDrawBaseItem") {
  c.constructor<>();
  c.field("nextTyped", &FlxDrawBaseItem::nextTyped);
  c.field("next", &FlxDrawBaseItem::next);
  c.field("graphics", &FlxDrawBaseItem::graphics);
  c.field("antialiasing", &FlxDrawBaseItem::antialiasing);
  c.field("colored", &FlxDrawBaseItem::colored);
  c.field("hasColorOffsets", &FlxDrawBaseItem::hasColorOffsets);
  c.field("blending", &FlxDrawBaseItem::blending);
  c.field("blend", &FlxDrawBaseItem::blend);
  c.field("type", &FlxDrawBaseItem::type);
  c.property("numVertices", &FlxDrawBaseItem::get_numVertices);
  c.property("numTriangles", &FlxDrawBaseItem::get_numTriangles);
  c.method("reset", &FlxDrawBaseItem::reset);
  c.method("dispose", &FlxDrawBaseItem::dispose);
  c.method("render", &FlxDrawBaseItem::render);
  c.staticField("drawCalls", &FlxDrawBaseItem::drawCalls);
  c.staticMethod("blendToInt", &FlxDrawBaseItem::blendToInt);
}
