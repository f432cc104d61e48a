#include "engine/graphics/tile/FlxDrawQuadsItem.h"

#include <algorithm>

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
  batchValues.reserve(kRoomQuads * VERTICES_PER_QUAD * 3);
}
FlxDrawQuadsItem::~FlxDrawQuadsItem() = default;

void FlxDrawQuadsItem::reset() {
  FlxDrawBaseItem::reset();
  rects.clear();
  transforms.clear();
  alphas.clear();
  batchValues.clear();
  if (colorMultipliers) colorMultipliers->clear();
  if (colorOffsets) colorOffsets->clear();
}

void FlxDrawQuadsItem::dispose() {
  FlxDrawBaseItem::dispose();
  rects = {};
  transforms = {};
  alphas = {};
  batchValues = {};
  colorMultipliers.reset();
  colorOffsets.reset();
}

void FlxDrawQuadsItem::addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
                               platform::geom::ColorTransform* transform) {
  // A frame without a region has nothing to sample; skipping it keeps the
  // per-quad arrays in step.
  if (!frame || !frame->frame) return;
  const auto& r = *frame->frame;
  // Items are handed to whichever batch comes next: growing goes straight
  // to the largest batch seen, so the pool settles after a few frames.
  const size_t quads = rects.size() / 4 + 1;
  if (rects.size() + 4 > rects.capacity()) {
    platform::rt::reserveGrowing(rects, quads * 4);
    platform::rt::reserveGrowing(transforms, quads * 6);
    platform::rt::reserveGrowing(alphas, quads * VERTICES_PER_QUAD);
  }
  rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
  transforms.insert(transforms.end(), {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty});
  double alphaMultiplier = transform ? transform->alphaMultiplier : 1.0;
  alphas.insert(alphas.end(), VERTICES_PER_QUAD, alphaMultiplier);
  if (!colored && !hasColorOffsets) return;
  if (!colorMultipliers) colorMultipliers.emplace().reserve(kRoomQuads * VERTICES_PER_QUAD * 4);
  if (!colorOffsets) colorOffsets.emplace().reserve(kRoomQuads * VERTICES_PER_QUAD * 4);
  platform::rt::reserveGrowing(*colorMultipliers, quads * VERTICES_PER_QUAD * 4);
  platform::rt::reserveGrowing(*colorOffsets, quads * VERTICES_PER_QUAD * 4);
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

void FlxDrawQuadsItem::addBatchValues(const FlxGraphicsShader& source) {
  if (!shader) return;
  const size_t components = static_cast<size_t>(shader->get_batchValueComponents());
  const size_t vertices = alphas.size();
  if (components == 0 || batchValues.size() >= vertices * components) return;
  platform::rt::reserveGrowing(batchValues, vertices * components);
  double values[4] = {0, 0, 0, 0};
  source.writeBatchValues(values);
  const size_t kept = std::min<size_t>(components, 4);
  // Earlier quads of the batch without numbers (none in practice) read 0.
  batchValues.resize((vertices - VERTICES_PER_QUAD) * components, 0.0);
  for (int32_t i = 0; i < VERTICES_PER_QUAD; ++i) {
    batchValues.insert(batchValues.end(), values, values + kept);
    batchValues.insert(batchValues.end(), components - kept, 0.0);
  }
}

void FlxDrawQuadsItem::drawOn(platform::display::Graphics& target, bool smoothing) {
  if (rects.empty()) return;
  FlxGraphicsShader* fillShader = shader ? shader.get() : (graphics ? graphics->shader.get() : nullptr);
  // A disposed graphic has neither shader nor bitmap left to draw with.
  if (!fillShader || !graphics) return;
  bool colorTransform = colored || hasColorOffsets;
  const FlxGraphicsShader::DrawParameters& parameters = fillShader->drawParameters();
  if (auto* input = parameters.bitmap.get()) {
    input->input = graphics->bitmap;
    input->filter = smoothing ? platform::gl::TextureFilter::LINEAR : platform::gl::TextureFilter::NEAREST;
  }
  // The parameters' buffers are kept and grown by doubling: no allocation once warm.
  if (auto* p = parameters.alpha.get()) platform::rt::assignGrowing(p->value, alphas);
  if (colorTransform) {
    if (auto* p = parameters.colorMultiplier.get()) assignOrClear(p->value, colorMultipliers);
    if (auto* p = parameters.colorOffset.get()) assignOrClear(p->value, colorOffsets);
  }
  if (auto* p = fillShader->get_batchValues()) platform::rt::assignGrowing(p->value, batchValues);
  setParameterValue(parameters.hasTransform.get(), true);
  setParameterValue(parameters.hasColorTransform.get(), colorTransform);

  target.overrideBlendMode(blend.value_or(platform::display::BlendMode::NORMAL));
  target.beginShaderFill(fillShader);
  target.drawQuads(rects, {}, transforms);
  // A shared batch shader outlives every screen: it must not keep the last
  // texture drawn through it (the recorded draw has its own reference).
  if (fillShader->get_batchValues() && parameters.bitmap) parameters.bitmap->input = nullptr;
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
