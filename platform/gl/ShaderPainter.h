#pragma once
// Draws with a shader's recorded values: the quads of a shader fill, and
// the full-target passes of shader filters.
//
// What the painter supplies itself: openfl_Position and openfl_TextureCoord
// per vertex; openfl_Alpha, openfl_ColorMultiplier and openfl_ColorOffset
// as constants from the drawn object's alpha and colour transform;
// openfl_Matrix (projection x object), openfl_TextureSize (the size of the
// `bitmap` input) and openfl_HasColorTransform. Every other attribute takes
// its recorded per-vertex values; where they run short `alpha` and
// `colorMultiplier` read 1 and the rest 0. Every other uniform takes its
// recorded list, zeros where it is absent or short.

#include <cstddef>
#include <cstdint>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderSnapshot.h"
#include "platform/gl/TextureCache.h"

namespace platform::gl {

class ShaderPainter {
 public:
  // Off: shaders with a lighter variant (Shader::setPlainVariant) always
  // draw with their full program (the reference the variant is held to).
  static inline bool usePlainVariants = true;

  struct Quads {
    const double* rects = nullptr;
    size_t rectValues = 0;
    const int32_t* indices = nullptr;
    size_t indexCount = 0;
    const double* transforms = nullptr;
    size_t transformValues = 0;
  };

  // False when the shader has no working program (its error was traced).
  static bool drawQuads(Renderer& renderer, TextureCache& textures, const ShaderSnapshot& shader, const Quads& quads,
                        const geom::Matrix& world, double alpha, const geom::ColorTransform* colorTransform);

  // Covers the whole current target with the shader, its `bitmap` input
  // bound to `source` (coordinates 0..1 over the target). The engine's
  // per-vertex alpha and colour attributes read their defaults.
  static bool drawFilterPass(Renderer& renderer, TextureCache& textures, const ShaderSnapshot& shader,
                             const Texture& source);
};

}  // namespace platform::gl
