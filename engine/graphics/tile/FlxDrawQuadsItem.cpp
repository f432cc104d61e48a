#include "engine/graphics/tile/FlxDrawQuadsItem.h"

#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/gl/ShaderInput.h"
#include "platform/gl/ShaderParameter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GrowingAssign.h"

namespace flixel::graphics::tile {

namespace {

constexpr size_t kRoomQuads = 16;

void assignOrClear(std::vector<double>& target, const std::optional<std::vector<double>>& source) {
  if (source) {
    platform::rt::assignGrowing(target, *source);
  } else {
    target.clear();
  }
}

}  // namespace

void FlxDrawQuadsItem::setParameterValue(platform::gl::ShaderParameter* parameter, bool value) {
  if (parameter) parameter->setBool(value);
}

FlxDrawQuadsItem::FlxDrawQuadsItem() {
  type = FlxDrawItemType::TILES;
  // Items are pooled and handed to whichever batch comes next; room for a
  // few quads from the start means most never grow in the middle of a song.
  rects.reserve(kRoomQuads * 4);
  transforms.reserve(kRoomQuads * 6);
  alphas.reserve(kRoomQuads * VERTICES_PER_QUAD);
}
FlxDrawQuadsItem::~FlxDrawQuadsItem() = default;

void FlxDrawQuadsItem::reset() {
  FlxDrawBaseItem::reset();
  rects.clear();
  transforms.clear();
  alphas.clear();
  if (colorMultipliers) colorMultipliers->clear();
  if (colorOffsets) colorOffsets->clear();
}

void FlxDrawQuadsItem::dispose() {
  FlxDrawBaseItem::dispose();
  rects = {};
  transforms = {};
  alphas = {};
  colorMultipliers.reset();
  colorOffsets.reset();
}

void FlxDrawQuadsItem::addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
                               platform::geom::ColorTransform* transform) {
  // A frame without a region has nothing to sample; skipping it keeps the
  // per-quad arrays in step.
  if (!frame || !frame->frame) return;
  const auto& r = *frame->frame;
  rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
  transforms.insert(transforms.end(), {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty});
  double alphaMultiplier = transform ? transform->alphaMultiplier : 1.0;
  alphas.insert(alphas.end(), VERTICES_PER_QUAD, alphaMultiplier);
  if (!colored && !hasColorOffsets) return;
  if (!colorMultipliers) colorMultipliers.emplace().reserve(kRoomQuads * VERTICES_PER_QUAD * 4);
  if (!colorOffsets) colorOffsets.emplace().reserve(kRoomQuads * VERTICES_PER_QUAD * 4);
  for (int32_t i = 0; i < VERTICES_PER_QUAD; ++i) {
    if (transform) {
      colorMultipliers->insert(colorMultipliers->end(),
                               {transform->redMultiplier, transform->greenMultiplier, transform->blueMultiplier, 1.0});
      colorOffsets->insert(colorOffsets->end(),
                           {transform->redOffset, transform->greenOffset, transform->blueOffset, transform->alphaOffset});
    } else {
      colorMultipliers->insert(colorMultipliers->end(), {1.0, 1.0, 1.0, 1.0});
      colorOffsets->insert(colorOffsets->end(), {0.0, 0.0, 0.0, 0.0});
    }
  }
}

void FlxDrawQuadsItem::drawOn(platform::display::Graphics& target, bool smoothing) {
  if (rects.empty()) return;
  FlxGraphicsShader* fillShader = shader ? shader.get() : (graphics ? graphics->shader.get() : nullptr);
  // A disposed graphic has neither shader nor bitmap left to draw with.
  if (!fillShader || !graphics) return;
  if (auto input = fillShader->get_bitmap()) {
    input->input = graphics->bitmap;
    input->filter = smoothing ? platform::gl::TextureFilter::LINEAR : platform::gl::TextureFilter::NEAREST;
  }
  bool colorTransform = colored || hasColorOffsets;
  // The parameters' buffers are kept and grown by doubling: no allocation once warm.
  if (auto p = fillShader->get_alpha()) platform::rt::assignGrowing(p->value, alphas);
  if (colorTransform) {
    if (auto p = fillShader->get_colorMultiplier()) assignOrClear(p->value, colorMultipliers);
    if (auto p = fillShader->get_colorOffset()) assignOrClear(p->value, colorOffsets);
  }
  setParameterValue(fillShader->get_hasTransform().get(), true);
  setParameterValue(fillShader->get_hasColorTransform().get(), colorTransform);

  target.overrideBlendMode(blend.value_or(platform::display::BlendMode::NORMAL));
  target.beginShaderFill(fillShader);
  target.drawQuads(rects, {}, transforms);
}

void FlxDrawQuadsItem::render(flixel::FlxCamera* camera) {
  if (rects.empty() || !camera || !camera->canvas) return;
  drawOn(*camera->canvas->get_graphics(), camera->antialiasing || antialiasing);
  FlxDrawBaseItem::render(camera);
}

}  // namespace flixel::graphics::tile

RT_REFLECT(flixel::graphics::tile::FlxDrawQuadsItem, "flixel.graphics.tile.FlxDrawQuadsItem") {
  c.constructor<>();
  c.constant("VERTICES_PER_QUAD", platform::rt::Value(FlxDrawQuadsItem::VERTICES_PER_QUAD));
  c.field("shader", &FlxDrawQuadsItem::shader);
  c.staticMethod("setParameterValue", &FlxDrawQuadsItem::setParameterValue);
}
