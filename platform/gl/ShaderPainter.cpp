/*
 * Turns a shader snapshot into one renderer draw: either a batch of quads, or a pass that
 * stretches a finished image over the whole target. Both ways fetch the shader's program, take its
 * bindings (resolved once and kept on the program), build the vertex streams, and hand the
 * renderer a callback that sets uniforms and textures when the program is in use. Values, inputs
 * and bindings are matched by position, so their lists must keep the same order. Scratch buffers
 * are static and reused, so drawing belongs to one thread.
 */
#include "platform/gl/ShaderPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gl/GlContext.h"

namespace platform::gl {

namespace {


// These names are filled through their own bindings or by the renderer, not from the shader's
// parameter values.
bool suppliedByPainter(const std::string& name) {
  return name == "openfl_Position" || name == "openfl_TextureCoord" || name == "openfl_Matrix" ||
         name == "openfl_TextureSize" || name == "openfl_HasColorTransform";
}

// A list element as an int or bool uniform. NaN (a script's 0 / 0) is 0 and
// false: converting it to an integer would be undefined.
GLint integralUniform(double value, bool isBool) {
  if (std::isnan(value) || value == 0) return 0;
  // Any other number is true: 0.25 gives 1 here, though as an int it would be cut to 0.
  if (isBool) return 1;
  // Clamped before the cast, which is undefined out of range: 2.9 gives 2, -2.9 gives -2 and 1e12
  // gives 2147483647.
  return static_cast<GLint>(std::clamp(value, -2147483648.0, 2147483647.0));
}

using Bindings = ShaderProgram::Bindings;

// Settles name, type and location once, so that each draw can switch on the role without comparing
// strings.
Bindings::Parameter bindingOf(const ShaderProgram& program, const ShaderParameter& p) {
  Bindings::Parameter b;
  const GlslDeclaration& d = p.get_declaration();
  b.components = static_cast<int8_t>(std::clamp(d.components(), 1, 16));
  b.count = std::max(1, d.arraySize);
  // Returned without a location; the entry still holds its place in the list.
  if (suppliedByPainter(p.name)) return b;
  if (p.isAttribute) {
    b.location = program.attributeLocation(p.name);
    // An attribute has at most four components, which is also the length of
    // VertexStream::fallback.
    b.components = static_cast<int8_t>(std::clamp(p.get_components(), 1, 4));
    if (p.name == "openfl_Alpha") {
      b.role = Bindings::Role::ObjectAlpha;
    } else if (p.name == "openfl_ColorMultiplier") {
      b.role = Bindings::Role::ObjectMultiplier;
    } else if (p.name == "openfl_ColorOffset") {
      b.role = Bindings::Role::ObjectOffset;
    } else {
      // What a vertex without a value reads: 1 for these two names, as is neutral for a factor,
      // and 0 for other attributes.
      b.role = p.name == "alpha" || p.name == "colorMultiplier" ? Bindings::Role::VertexOne : Bindings::Role::VertexZero;
    }
  } else {
    b.location = program.uniformLocation(p.name);
    b.role = Bindings::Role::Uniform;
    if (d.isIntegral()) {
      b.upload = d.type.find("bool") != std::string::npos ? Bindings::Upload::Bool : Bindings::Upload::Int;
    } else if (d.type == "mat2") {
      b.upload = Bindings::Upload::Mat2;
    } else if (d.type == "mat3") {
      b.upload = Bindings::Upload::Mat3;
    } else if (d.type == "mat4") {
      b.upload = Bindings::Upload::Mat4;
    }
  }
  // GL reports -1 for a name that is not active in the linked program. This overrides the role
  // chosen above, so draws pass over the parameter.
  if (b.location < 0) b.role = Bindings::Role::Skip;
  return b;
}

// The program's bindings for the shader's parameters and inputs, made the
// first time the program draws (and again for a differently shaped shader).
const Bindings& bindingsFor(const ShaderProgram& program, const ShaderSnapshot& shader) {
  // Shaders with the same sources share a program and therefore these bindings, so only locations
  // and layout belong here, never a shader's values.
  Bindings& b = program.bindings;
  if (b.built && b.parameters.size() == shader.values.size() && b.inputs.size() == shader.inputs.size()) return b;
  // Emptied first, because the loops below append: a rebuild would otherwise leave the old entries
  // in front and shift each index.
  b = Bindings();
  b.matrix = program.uniformLocation("openfl_Matrix");
  b.position = program.attributeLocation("openfl_Position");
  b.texCoord = program.attributeLocation("openfl_TextureCoord");
  b.textureSize = program.uniformLocation("openfl_TextureSize");
  b.hasColorTransform = program.uniformLocation("openfl_HasColorTransform");
  // One entry per value, skipped ones included, since draws index both lists with the same k.
  for (const auto& v : shader.values) b.parameters.push_back(bindingOf(program, *v.parameter));
  for (size_t k = 0; k < shader.inputs.size(); ++k) {
    b.inputs.push_back(program.uniformLocation(shader.inputs[k].name));
    // The first input of this name wins. What is kept is its index in the list, not its texture
    // unit.
    if (shader.inputs[k].name == "bitmap" && b.bitmapInput < 0) b.bitmapInput = static_cast<int32_t>(k);
  }
  b.built = true;
  return b;
}

// GL reads components times count numbers however many the script supplied, so the values are
// first fitted to exactly that length.
void uploadUniform(const Bindings::Parameter& b, const std::vector<double>& values) {
  const int comps = std::min<int>(b.components, 16);
  // With 3 components and a count of 4, need is 12: a list of 5 values leaves the last 7 at zero,
  // and values past the twelfth are ignored.
  const size_t need = static_cast<size_t>(comps) * static_cast<size_t>(b.count);
  const GLint location = b.location;
  if (b.upload == Bindings::Upload::Int || b.upload == Bindings::Upload::Bool) {
    static std::vector<GLint> v;  // reused: uniforms are set every draw
    // Zeroed on each call, as the buffer still holds the previous uniform's numbers and a short
    // list would let them through.
    v.assign(need, 0);
    const bool isBool = b.upload == Bindings::Upload::Bool;
    for (size_t i = 0; i < need && i < values.size(); ++i) v[i] = integralUniform(values[i], isBool);
    switch (comps) {
      case 1: glUniform1iv(location, b.count, v.data()); break;
      case 2: glUniform2iv(location, b.count, v.data()); break;
      case 3: glUniform3iv(location, b.count, v.data()); break;
      default: glUniform4iv(location, b.count, v.data()); break;
    }
    return;
  }
  static std::vector<GLfloat> v;  // reused: uniforms are set every draw
  v.assign(need, 0.0f);
  for (size_t i = 0; i < need && i < values.size(); ++i) v[i] = static_cast<GLfloat>(values[i]);
  switch (b.upload) {
    // Without transposing, the values fill columns: 1, 2, 3, 4 makes a mat2 whose first column is
    // 1, 2.
    case Bindings::Upload::Mat2: glUniformMatrix2fv(location, b.count, GL_FALSE, v.data()); return;
    case Bindings::Upload::Mat3: glUniformMatrix3fv(location, b.count, GL_FALSE, v.data()); return;
    case Bindings::Upload::Mat4: glUniformMatrix4fv(location, b.count, GL_FALSE, v.data()); return;
    default: break;
  }
  switch (comps) {
    case 1: glUniform1fv(location, b.count, v.data()); break;
    case 2: glUniform2fv(location, b.count, v.data()); break;
    case 3: glUniform3fv(location, b.count, v.data()); break;
    default: glUniform4fv(location, b.count, v.data()); break;
  }
}

// 1x1 transparent stand-in for inputs without a bitmap.
Texture& emptyTexture() {
  static rt::Ref<Texture> texture;
  static uint32_t generation = 0;
  // A texture belongs to the context it was made in, so a new context generation needs a new one.
  if (!texture || generation != GlContext::get_generation()) {
    texture = rt::make<Texture>();
    texture->uploadARGB(nullptr, 0, 0);
    generation = GlContext::get_generation();
  }
  return *texture;
}

// Sets the uniforms and textures of a draw; `bitmapOverride` replaces the
// `bitmap` input (filter passes). Returns the `bitmap` texture.
const Texture* setUniforms(const Bindings& b, TextureCache& textures, const ShaderSnapshot& shader,
                           const Texture* bitmapOverride, bool smoothOverride, bool hasColorTransform) {
  const Texture* main = nullptr;
  for (size_t k = 0; k < shader.inputs.size(); ++k) {
    const auto& input = shader.inputs[k];
    // Without a `bitmap` sampler bitmapInput is negative and matches no index, so the override
    // goes unused.
    const bool isBitmap = static_cast<int32_t>(k) == b.bitmapInput;
    const Texture* texture = nullptr;
    bool smooth = input.filter == TextureFilter::LINEAR;
    if (isBitmap && bitmapOverride) {
      texture = bitmapOverride;
      smooth = smoothOverride;
    } else if (input.bitmap) {
      texture = &textures.get(*input.bitmap);
    } else {
      texture = &emptyTexture();
    }
    // Noted before the location test: a program may use the texture size even where the sampler
    // itself is inactive.
    if (isBitmap) main = texture;
    const GLint location = b.inputs[k];
    if (location < 0) continue;
    texture->bind(input.unit);
    // Sampling is state of the texture, not of the shader, and another draw may have left it
    // different, so it is set again each time.
    const_cast<Texture*>(texture)->setSampling(smooth, input.wrap == TextureWrap::REPEAT);
    glUniform1i(location, input.unit);
  }
  // Binding the inputs can leave a higher unit active; later code that binds without choosing a
  // unit would then change that one.
  glActiveTexture(GL_TEXTURE0);
  for (size_t k = 0; k < shader.values.size(); ++k)
    if (b.parameters[k].role == Bindings::Role::Uniform) uploadUniform(b.parameters[k], shader.values[k].value);
  if (b.textureSize >= 0) {
    glUniform2f(b.textureSize, main ? static_cast<float>(main->get_width()) : 0.0f,
                main ? static_cast<float>(main->get_height()) : 0.0f);
  }
  if (b.hasColorTransform >= 0) glUniform1i(b.hasColorTransform, hasColorTransform ? 1 : 0);
  return main;
}

// Fills `streams` (emptied first; its buffer is kept between draws).
void streamsFor(const Bindings& b, const ShaderSnapshot& shader, double alpha, const geom::ColorTransform* ct,
                bool engineDefaults, std::vector<VertexStream>& streams) {
  streams.clear();
  for (size_t k = 0; k < shader.values.size(); ++k) {
    const Bindings::Parameter& p = b.parameters[k];
    if (p.role == Bindings::Role::Skip || p.role == Bindings::Role::Uniform) continue;
    VertexStream s;
    s.location = p.location;
    s.components = p.components;
    switch (p.role) {
      // The object roles leave `values` null, so one constant serves the whole batch: an alpha of
      // 0.5 is read as 0.5 at each vertex.
      case Bindings::Role::ObjectAlpha: s.fallback[0] = static_cast<float>(alpha); break;
      case Bindings::Role::ObjectMultiplier:
        s.fallback[0] = ct ? static_cast<float>(ct->redMultiplier) : 1.0f;
        s.fallback[1] = ct ? static_cast<float>(ct->greenMultiplier) : 1.0f;
        s.fallback[2] = ct ? static_cast<float>(ct->blueMultiplier) : 1.0f;
        s.fallback[3] = ct ? static_cast<float>(ct->alphaMultiplier) : 1.0f;
        break;
      case Bindings::Role::ObjectOffset:
        // Offsets are passed in the transform's own units; any scaling is left to the shader.
        s.fallback[0] = ct ? static_cast<float>(ct->redOffset) : 0.0f;
        s.fallback[1] = ct ? static_cast<float>(ct->greenOffset) : 0.0f;
        s.fallback[2] = ct ? static_cast<float>(ct->blueOffset) : 0.0f;
        s.fallback[3] = ct ? static_cast<float>(ct->alphaOffset) : 0.0f;
        break;
      default: {
        const float fallback = p.role == Bindings::Role::VertexOne ? 1.0f : 0.0f;
        for (float& f : s.fallback) f = fallback;
        const auto& values = shader.values[k].value;
        // A filter pass ignores per-vertex lists, which were laid out for the object's quads and
        // not for the single quad covering the target.
        if (!engineDefaults && !values.empty()) {
          // Borrowed, not copied: the snapshot's list must stay unchanged until the draw is done.
          s.values = values.data();
          s.count = values.size();
        }
      }
    }
    streams.push_back(s);
  }
}

// The uniform set-up of one draw, handed to the renderer through a single
// pointer so the callback fits std::function's own storage (no allocation).
struct UniformSetup {
  // Only references and pointers are held, so a set-up must not outlive the draw call it is made
  // for.
  const Bindings& bindings;
  TextureCache& textures;
  const ShaderSnapshot& shader;
  const Texture* bitmapOverride;
  bool smoothOverride;
  bool hasColorTransform;
  void operator()(const ShaderProgram& p) const {
    (void)p;
    // The program argument is not needed, as the bindings already hold that program's locations.
    setUniforms(bindings, textures, shader, bitmapOverride, smoothOverride, hasColorTransform);
  }
};

// Draws with the streams made in a buffer kept across draws.
void drawWithStreams(Renderer& renderer, QuadBatch& batch, const ShaderSnapshot& shader, double alpha,
                     const geom::ColorTransform* ct, bool engineDefaults, const UniformSetup& setup) {
  static std::vector<VertexStream> streams;
  // Entries left from the last draw may point into a snapshot that is gone; they are cleared here
  // before being read.
  streamsFor(setup.bindings, shader, alpha, ct, engineDefaults, streams);
  batch.bindings = &setup.bindings;
  // Lends the kept buffer to the batch without copying; the swap after the draw takes it back with
  // its capacity.
  batch.streams.swap(streams);
  renderer.drawQuads(batch, [&setup](const ShaderProgram& p) { setup(p); });
  batch.streams.swap(streams);
}

// The shader's lighter program when the draw's values are its case.
ShaderProgram* plainProgramFor(const ShaderSnapshot& shader) {
  const auto& when = shader.shader->get_plainCase();
  if (when.empty() || !ShaderPainter::usePlainVariants) return nullptr;
  for (const Shader::PlainCase& c : when) {
    // An index the snapshot has no value for cannot be checked, so the full program is used.
    if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= shader.values.size()) return nullptr;
    const auto& value = shader.values[static_cast<size_t>(c.parameter)].value;
    // Reads a bool as integralUniform does: an empty list, 0 and NaN are false, the rest true. If
    // the two differed, the lighter program could be picked for a draw the full one would paint
    // differently.
    const bool set = !value.empty() && value[0] != 0 && !std::isnan(value[0]);
    if (set != c.value) return nullptr;
  }
  return shader.shader->plainProgram();
}

}  // namespace

// Returns false with nothing drawn when there is no shader or its program does not build.
bool ShaderPainter::drawQuads(Renderer& renderer, TextureCache& textures, const ShaderSnapshot& shader,
                              const Quads& quads, const geom::Matrix& world, double alpha,
                              const geom::ColorTransform* ct) {
  if (!shader.shader) return false;
  ShaderProgram* program = shader.shader->program();
  if (!program) return false;
  // Asked only after the full program has built, so a shader with failing sources draws nothing
  // even if its variant would work.
  if (ShaderProgram* plain = plainProgramFor(shader)) program = plain;
  // Feeds only the openfl_HasColorTransform uniform; multipliers and offsets travel as attributes
  // either way.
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
  // Must follow the choice of program, since locations in the full and the lighter program can
  // differ.
  const Bindings& bindings = bindingsFor(*program, shader);
  // Texture coordinates need the bitmap's size before the draw.
  if (bindings.bitmapInput >= 0) {
    const auto& input = shader.inputs[static_cast<size_t>(bindings.bitmapInput)];
    if (input.bitmap) batch.texture = &textures.get(*input.bitmap);
  }
  drawWithStreams(renderer, batch, shader, alpha, ct, false, {bindings, textures, shader, nullptr, false, hasCt});
  return true;
}

bool ShaderPainter::drawFilterPass(Renderer& renderer, TextureCache& textures, const ShaderSnapshot& shader,
                                   const Texture& source) {
  if (!shader.shader) return false;
  ShaderProgram* program = shader.shader->program();
  if (!program) return false;
  double w = renderer.get_targetWidth(), h = renderer.get_targetHeight();
  const double rect[4] = {0, 0, static_cast<double>(source.get_width()), static_cast<double>(source.get_height())};
  // Scales a quad of the source's size to the target: a 200 x 100 source on an 800 x 600 target
  // gets factors 4 and 6. The lower bound of 1 avoids dividing by zero for an empty source.
  const double transform[6] = {w / std::max(1, source.get_width()), 0, 0, h / std::max(1, source.get_height()), 0, 0};
  QuadBatch batch;
  batch.program = program;
  batch.texture = &source;
  batch.rects = rect;
  batch.rectValues = 4;
  batch.transforms = transform;
  batch.transformValues = 6;
  const Bindings& bindings = bindingsFor(*program, shader);
  // The source replaces the shader's bitmap, but the filtering chosen on that input still applies.
  bool smooth = false;
  if (bindings.bitmapInput >= 0)
    smooth = shader.inputs[static_cast<size_t>(bindings.bitmapInput)].filter == TextureFilter::LINEAR;
  // The batch points at the local rect and transform, so the draw has to finish before this method
  // returns.
  drawWithStreams(renderer, batch, shader, 1.0, nullptr, true, {bindings, textures, shader, &source, smooth, false});
  return true;
}

}  // namespace platform::gl
