#include "engine/graphics/tile/FlxGraphicsShader.h"

#include "platform/runtime/ClassBuilder.h"

namespace flixel::graphics::tile {

void FlxGraphicsShader::constructed() {
  // A subclass's constructor has run by now and may have set its own.
  if (_glFragmentSource.empty()) _glFragmentSource = FRAGMENT_SOURCE;
  if (_glVertexSource.empty()) _glVertexSource = VERTEX_SOURCE;
  const bool engineSources = _glFragmentSource == FRAGMENT_SOURCE && _glVertexSource == VERTEX_SOURCE;
  platform::gl::GraphicsShader::constructed();
  _glslGenerated = true;
  // The engine's own program (a graphic's shader) has a lighter twin for
  // its common case; a game shader's own sources keep their program.
  if (engineSources)
    setPlainVariant(PLAIN_VERTEX_SOURCE, PLAIN_FRAGMENT_SOURCE, {{"hasTransform", true}, {"hasColorTransform", false}});
  reserveForOneQuad();
}

const FlxGraphicsShader::DrawParameters& FlxGraphicsShader::drawParameters() {
  const uint32_t generation = get_parameterGeneration();
  if (_drawParameters.generation == generation && generation != 0) return _drawParameters;
  _drawParameters.generation = generation;
  _drawParameters.bitmap = get_bitmap();
  _drawParameters.alpha = get_alpha();
  _drawParameters.colorMultiplier = get_colorMultiplier();
  _drawParameters.colorOffset = get_colorOffset();
  _drawParameters.hasTransform = get_hasTransform();
  _drawParameters.hasColorTransform = get_hasColorTransform();
  return _drawParameters;
}

void FlxGraphicsShader::useBatchValues(std::string_view attribute) {
  _batchValues = findParameter(attribute);
  _batchValueComponents = _batchValues && _batchValues->isAttribute ? _batchValues->get_components() : 0;
  if (!_batchValueComponents) _batchValues = nullptr;
}

void FlxGraphicsShader::reserveForOneQuad() {
  // A sprite with a shader of its own (a note's colour swap) is a batch of
  // one quad: four vertices. Room for that now, so a sprite first drawn in
  // the middle of a song allocates nothing then.
  constexpr size_t kVertices = 4;
  const std::pair<const char*, size_t> room[] = {{"alpha", kVertices},
                                                 {"colorMultiplier", kVertices * 4},
                                                 {"colorOffset", kVertices * 4},
                                                 {"hasTransform", 1},
                                                 {"hasColorTransform", 1}};
  for (const auto& [name, values] : room)
    if (auto p = findParameter(name)) p->value.reserve(values);
}

}  // namespace flixel::graphics::tile

RT_REFLECT(flixel::graphics::tile::FlxGraphicsShader, "flixel.graphics.tile.FlxGraphicsShader") {
  c.constructor<>();
  c.property("alpha", &FlxGraphicsShader::get_alpha);
  c.property("colorMultiplier", &FlxGraphicsShader::get_colorMultiplier);
  c.property("colorOffset", &FlxGraphicsShader::get_colorOffset);
  c.property("hasColorTransform", &FlxGraphicsShader::get_hasColorTransform);
  c.property("hasTransform", &FlxGraphicsShader::get_hasTransform);
  c.property("glslGenerated", &FlxGraphicsShader::get_glslGenerated);
}
