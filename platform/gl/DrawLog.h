#pragma once
// What the renderer drew, as plain geometry: for each draw its texture,
// blend mode and triangles in target pixels (x, y, u, v per vertex). The
// renderer fills one only while it is set on it: a benchmark keeps a
// frame's draws to draw them again through bare GL, the floor of what the
// same draws cost the driver.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/Matrix.h"

namespace platform::gl {

struct DrawLog {
  struct Draw {
    GLuint texture = 0;  // 0: a solid fill
    platform::display::BlendMode blend = platform::display::BlendMode::NORMAL;
    size_t firstIndex = 0;
    size_t indexCount = 0;
    bool offscreen = false;  // into a render target, not the window
  };

  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  std::vector<Draw> draws;

  void clear() {
    vertices.clear();
    indices.clear();
    draws.clear();
  }

  // `xyuv` holds `count` vertices of `stride` floats, x, y, u, v first, in
  // the space `toTarget` maps to target pixels; `triangles` indexes them.
  void addMesh(const Draw& draw, const float* xyuv, size_t count, size_t stride, const geom::Matrix& toTarget,
               const uint32_t* triangles, size_t indexCount) {
    const uint32_t base = addVertices(xyuv, count, stride, toTarget);
    begin(draw, indexCount);
    for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + triangles[i]);
  }
  // `quads` quads of four vertices each (top left, top right, bottom left,
  // bottom right), laid out as above.
  void addQuads(const Draw& draw, const float* xyuv, size_t quads, size_t stride, const geom::Matrix& toTarget) {
    const uint32_t base = addVertices(xyuv, quads * 4, stride, toTarget);
    begin(draw, quads * 6);
    for (uint32_t q = 0; q < quads; ++q) {
      const uint32_t b = base + q * 4;
      indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
  }

 private:
  uint32_t addVertices(const float* xyuv, size_t count, size_t stride, const geom::Matrix& toTarget) {
    const auto base = static_cast<uint32_t>(vertices.size() / 4);
    for (size_t i = 0; i < count; ++i) {
      const float* v = xyuv + i * stride;
      vertices.push_back(static_cast<float>(toTarget.a * v[0] + toTarget.c * v[1] + toTarget.tx));
      vertices.push_back(static_cast<float>(toTarget.b * v[0] + toTarget.d * v[1] + toTarget.ty));
      vertices.push_back(v[2]);
      vertices.push_back(v[3]);
    }
    return base;
  }
  void begin(Draw draw, size_t indexCount) {
    draw.firstIndex = indices.size();
    draw.indexCount = indexCount;
    draws.push_back(draw);
  }
};

}  // namespace platform::gl
