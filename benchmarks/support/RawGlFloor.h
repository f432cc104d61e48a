#pragma once
// The floor of a frame's GL submission: the draws the renderer logged for
// one frame (their textures, blend modes and triangles) drawn again through
// bare GL, with one plain textured program, the vertices already in a
// buffer and nothing but a texture bind, a blend change and the draw call
// between draws. What is left of the game's own submission above this is
// the renderer's work; the rest is the driver's.
//
// Draws into render targets are left out (song play makes none).

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/gl/DrawLog.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/runtime/Ref.h"

namespace bench {

class RawGlFloor {
 public:
  // Needs the GL context current, for its lifetime too.
  RawGlFloor();
  ~RawGlFloor();
  RawGlFloor(const RawGlFloor&) = delete;
  RawGlFloor& operator=(const RawGlFloor&) = delete;

  // Takes the log's window draws for a target of the given size (not the
  // part to time).
  void load(const platform::gl::DrawLog& log, int width, int height);
  bool empty() const { return _draws.empty(); }
  // Clears the window's frame buffer, makes every draw and flushes: the part
  // to time.
  void draw();
  // Leaves the GL state as the renderer's frame expects to find it.
  void restore();

 private:
  platform::rt::Ref<platform::gl::ShaderProgram> _program;
  GLint _position = -1, _texCoord = -1, _matrix = -1;
  GLuint _vertices = 0;
  GLuint _indices = 0;
  float _projection[16] = {};
  std::vector<platform::gl::DrawLog::Draw> _draws;
};

}  // namespace bench
