#include "platform/gl/ShaderPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gl/GlContext.h"

namespace platform::gl {

namespace {


bool suppliedByPainter(const std::string& name) {
  return name == "openfl_Position" || name == "openfl_TextureCoord" || name == "openfl_Alpha" ||
         name == "openfl_ColorMultiplier" || name == "openfl_ColorOffset" || name == "openfl_Matrix" ||
         name == "openfl_TextureSize" || name == "openfl_HasColorTransform";
}

// A list element as an int or bool uniform. NaN (a script's 0 / 0) is 0 and
// false: converting it to an integer would be undefined.
GLint integralUniform(double value, bool isBool) {
  if (std::isnan(value) || value == 0) return 0;
  if (isBool) return 1;
  return static_cast<GLint>(std::clamp(value, -2147483648.0, 2147483647.0));
}

void uploadUniform(const GlslDeclaration& d, GLint location, const std::vector<double>& values) {
  int comps = d.components();
  int count = std::max(1, d.arraySize);
  size_t need = static_cast<size_t>(comps) * static_cast<size_t>(count);
  if (d.isIntegral()) {
    static std::vector<GLint> v;  // reused: uniforms are set every draw
    v.assign(need, 0);
    bool isBool = d.type.find("bool") != std::string::npos;
    for (size_t i = 0; i < need && i < values.size(); ++i) v[i] = integralUniform(values[i], isBool);
    switch (comps) {
      case 1: glUniform1iv(location, count, v.data()); break;
      case 2: glUniform2iv(location, count, v.data()); break;
      case 3: glUniform3iv(location, count, v.data()); break;
      default: glUniform4iv(location, count, v.data()); break;
    }
    return;
  }
  static std::vector<GLfloat> v;  // reused: uniforms are set every draw
  v.assign(need, 0.0f);
  for (size_t i = 0; i < need && i < values.size(); ++i) v[i] = static_cast<GLfloat>(values[i]);
  if (d.type == "mat2") {
    glUniformMatrix2fv(location, count, GL_FALSE, v.data());
  } else if (d.type == "mat3") {
    glUniformMatrix3fv(location, count, GL_FALSE, v.data());
  } else if (d.type == "mat4") {
    glUniformMatrix4fv(location, count, GL_FALSE, v.data());
  } else {
    switch (comps) {
      case 1: glUniform1fv(location, count, v.data()); break;
      case 2: glUniform2fv(location, count, v.data()); break;
      case 3: glUniform3fv(location, count, v.data()); break;
      default: glUniform4fv(location, count, v.data()); break;
    }
  }
}

// 1x1 transparent stand-in for inputs without a bitmap.
Texture& emptyTexture() {
  static rt::Ref<Texture> texture;
  static uint32_t generation = 0;
  if (!texture || generation != GlContext::get_generation()) {
    texture = rt::make<Texture>();
    texture->uploadARGB(nullptr, 0, 0);
    generation = GlContext::get_generation();
  }
  return *texture;
}

// Sets the uniforms and textures of a draw; `bitmapOverride` replaces the
// `bitmap` input (filter passes). Returns the `bitmap` texture.
const Texture* setUniforms(const ShaderProgram& program, TextureCache& textures, const ShaderSnapshot& shader,
                           const Texture* bitmapOverride, bool smoothOverride, bool hasColorTransform) {
  const Texture* main = nullptr;
  for (const auto& input : shader.inputs) {
    GLint location = program.uniformLocation(input.name);
    const Texture* texture = nullptr;
    bool smooth = input.filter == TextureFilter::LINEAR;
    if (input.name == "bitmap" && bitmapOverride) {
      texture = bitmapOverride;
      smooth = smoothOverride;
    } else if (input.bitmap) {
      texture = &textures.get(*input.bitmap);
    } else {
      texture = &emptyTexture();
    }
    if (input.name == "bitmap") main = texture;
    if (location < 0) continue;
    texture->bind(input.unit);
    const_cast<Texture*>(texture)->setSampling(smooth, input.wrap == TextureWrap::REPEAT);
    glUniform1i(location, input.unit);
  }
  glActiveTexture(GL_TEXTURE0);
  for (const auto& v : shader.values) {
    const auto& p = *v.parameter;
    if (p.isAttribute || suppliedByPainter(p.name)) continue;
    GLint location = program.uniformLocation(p.name);
    if (location >= 0) uploadUniform(p.get_declaration(), location, v.value);
  }
  GLint size = program.uniformLocation("openfl_TextureSize");
  if (size >= 0) {
    glUniform2f(size, main ? static_cast<float>(main->get_width()) : 0.0f,
                main ? static_cast<float>(main->get_height()) : 0.0f);
  }
  GLint hasCt = program.uniformLocation("openfl_HasColorTransform");
  if (hasCt >= 0) glUniform1i(hasCt, hasColorTransform ? 1 : 0);
  return main;
}

// Fills `streams` (emptied first; its buffer is kept between draws).
void streamsFor(const ShaderProgram& program, const ShaderSnapshot& shader, double alpha,
                const geom::ColorTransform* ct, bool engineDefaults, std::vector<VertexStream>& streams) {
  streams.clear();
  for (const auto& v : shader.values) {
    const auto& p = *v.parameter;
    if (!p.isAttribute || p.name == "openfl_Position" || p.name == "openfl_TextureCoord") continue;
    VertexStream s;
    s.location = program.attributeLocation(p.name);
    if (s.location < 0) continue;
    s.components = std::clamp(p.get_components(), 1, 4);
    if (p.name == "openfl_Alpha") {
      s.fallback[0] = static_cast<float>(alpha);
    } else if (p.name == "openfl_ColorMultiplier") {
      s.fallback[0] = ct ? static_cast<float>(ct->redMultiplier) : 1.0f;
      s.fallback[1] = ct ? static_cast<float>(ct->greenMultiplier) : 1.0f;
      s.fallback[2] = ct ? static_cast<float>(ct->blueMultiplier) : 1.0f;
      s.fallback[3] = ct ? static_cast<float>(ct->alphaMultiplier) : 1.0f;
    } else if (p.name == "openfl_ColorOffset") {
      s.fallback[0] = ct ? static_cast<float>(ct->redOffset) : 0.0f;
      s.fallback[1] = ct ? static_cast<float>(ct->greenOffset) : 0.0f;
      s.fallback[2] = ct ? static_cast<float>(ct->blueOffset) : 0.0f;
      s.fallback[3] = ct ? static_cast<float>(ct->alphaOffset) : 0.0f;
    } else {
      bool one = p.name == "alpha" || p.name == "colorMultiplier";
      for (float& f : s.fallback) f = one ? 1.0f : 0.0f;
      if (!engineDefaults && !v.value.empty()) {
        s.values = v.value.data();
        s.count = v.value.size();
      }
    }
    streams.push_back(s);
  }
}

// The uniform set-up of one draw, handed to the renderer through a single
// pointer so the callback fits std::function's own storage (no allocation).
struct UniformSetup {
  TextureCache& textures;
  const ShaderSnapshot& shader;
  const Texture* bitmapOverride;
  bool smoothOverride;
  bool hasColorTransform;
  void operator()(const ShaderProgram& p) const {
    setUniforms(p, textures, shader, bitmapOverride, smoothOverride, hasColorTransform);
  }
};

// Draws with the streams made in a buffer kept across draws.
void drawWithStreams(Renderer& renderer, QuadBatch& batch, const ShaderProgram& program, const ShaderSnapshot& shader,
                     double alpha, const geom::ColorTransform* ct, bool engineDefaults, const UniformSetup& setup) {
  static std::vector<VertexStream> streams;
  streamsFor(program, shader, alpha, ct, engineDefaults, streams);
  batch.streams.swap(streams);
  renderer.drawQuads(batch, [&setup](const ShaderProgram& p) { setup(p); });
  batch.streams.swap(streams);
}

}  // namespace

bool ShaderPainter::drawQuads(Renderer& renderer, TextureCache& textures, const ShaderSnapshot& shader,
                              const Quads& quads, const geom::Matrix& world, double alpha,
                              const geom::ColorTransform* ct) {
  if (!shader.shader) return false;
  ShaderProgram* program = shader.shader->program();
  if (!program) return false;
  bool hasCt = !geom::ColorTransform::isIdentity(ct);
  QuadBatch batch;
  batch.program = program;
  batch.rects = quads.rects;
  batch.rectValues = quads.rectValues;
  batch.indices = quads.indices;
  batch.indexCount = quads.indexCount;
  batch.transforms = quads.transforms;
  batch.transformValues = quads.transformValues;
  batch.world = world;
  // Texture coordinates need the bitmap's size before the draw.
  if (const auto* input = shader.findInput("bitmap")) {
    if (input->bitmap) batch.texture = &textures.get(*input->bitmap);
  }
  drawWithStreams(renderer, batch, *program, shader, alpha, ct, false, {textures, shader, nullptr, false, hasCt});
  return true;
}

bool ShaderPainter::drawFilterPass(Renderer& renderer, TextureCache& textures, const ShaderSnapshot& shader,
                                   const Texture& source) {
  if (!shader.shader) return false;
  ShaderProgram* program = shader.shader->program();
  if (!program) return false;
  double w = renderer.get_targetWidth(), h = renderer.get_targetHeight();
  const double rect[4] = {0, 0, static_cast<double>(source.get_width()), static_cast<double>(source.get_height())};
  const double transform[6] = {w / std::max(1, source.get_width()), 0, 0, h / std::max(1, source.get_height()), 0, 0};
  QuadBatch batch;
  batch.program = program;
  batch.texture = &source;
  batch.rects = rect;
  batch.rectValues = 4;
  batch.transforms = transform;
  batch.transformValues = 6;
  bool smooth = false;
  if (const auto* input = shader.findInput("bitmap")) smooth = input->filter == TextureFilter::LINEAR;
  drawWithStreams(renderer, batch, *program, shader, 1.0, nullptr, true, {textures, shader, &source, smooth, false});
  return true;
}

}  // namespace platform::gl
