/*
 * Replays a logged frame through plain GL calls. The constructor makes the program and two
 * buffers, `load` uploads the geometry and keeps the window's draws, `draw` submits them, and
 * `restore` unbinds what `draw` left bound. `load` must come before `draw`, which reads the draw
 * list, buffers and projection it stored, and may be repeated for another log.
 */
#include "benchmarks/support/RawGlFloor.h"

#include <algorithm>
#include <iterator>

#include "platform/gl/BlendState.h"

namespace bench {

namespace {

// The floor's one program: positions in target pixels, the texture as it is.
constexpr const char* kVertexSource = R"(attribute vec2 position;
attribute vec2 texCoord;
uniform mat4 projection;
varying vec2 uv;
void main() {
  uv = texCoord;
  gl_Position = projection * vec4(position, 0.0, 1.0);
})";

constexpr const char* kFragmentSource = R"(uniform sampler2D image;
varying vec2 uv;
void main() { gl_FragColor = texture2D(image, uv); })";

}  // namespace

RawGlFloor::RawGlFloor() : _program(platform::rt::make<platform::gl::ShaderProgram>(kVertexSource, kFragmentSource)) {
  _position = _program->attributeLocation("position");
  _texCoord = _program->attributeLocation("texCoord");
  _matrix = _program->uniformLocation("projection");
  _program->use();
  // glUniform1i writes to the program in use, so `use` comes first. The sampler stays on texture
  // unit 0, the one `draw` binds to.
  glUniform1i(_program->uniformLocation("image"), 0);
  glUseProgram(0);
  glGenBuffers(1, &_vertices);
  glGenBuffers(1, &_indices);
}

RawGlFloor::~RawGlFloor() {
  glDeleteBuffers(1, &_vertices);
  glDeleteBuffers(1, &_indices);
}

// Only the draw list is filtered. The vertices and indices are uploaded whole, so each kept draw's
// `firstIndex` still points at its own triangles.
void RawGlFloor::load(const platform::gl::DrawLog& log, int width, int height) {
  _draws.clear();
  for (const auto& d : log.draws)
    if (!d.offscreen) _draws.push_back(d);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(log.vertices.size() * sizeof(float)), log.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(log.indices.size() * sizeof(uint32_t)),
               log.indices.data(), GL_STATIC_DRAW);
  // Target pixels, y down, to clip space.
  const float w = static_cast<float>(width > 0 ? width : 1), h = static_cast<float>(height > 0 ? height : 1);
  // Stored column by column, as GL reads it. At 1280 x 720, x = 0 goes to -1 and x = 1280 to 1,
  // while y = 0 goes to 1 (the top) and y = 720 to -1.
  const float projection[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  std::copy(std::begin(projection), std::end(projection), _projection);
}

void RawGlFloor::draw() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  _program->use();
  glUniformMatrix4fv(_matrix, 1, GL_FALSE, _projection);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glEnableVertexAttribArray(static_cast<GLuint>(_position));
  // Each vertex is four floats, position then texture coordinate: a stride of 16 bytes, with the
  // second pair 8 bytes in.
  glVertexAttribPointer(static_cast<GLuint>(_position), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(static_cast<GLuint>(_texCoord));
  glVertexAttribPointer(static_cast<GLuint>(_texCoord), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  // Applied once before the loop so that the tracked mode and the GL state agree. After that, only
  // a change of mode costs a call.
  auto blend = platform::display::BlendMode::NORMAL;
  platform::gl::BlendState::forMode(blend).apply();
  for (const auto& d : _draws) {
    if (d.blend != blend) {
      blend = d.blend;
      platform::gl::BlendState::forMode(blend).apply();
    }
    glBindTexture(GL_TEXTURE_2D, d.texture);
    // With an element buffer bound, the pointer is a byte offset: `firstIndex` 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(d.firstIndex * sizeof(uint32_t)));
  }
  // Handed to the rasterizer, as the frame's buffer swap hands it its draws.
  glFlush();
}

// The two attribute arrays are disabled by the locations `draw` enabled them with. The textures
// and blend mode of the last draw stay set.
void RawGlFloor::restore() {
  glDisableVertexAttribArray(static_cast<GLuint>(_position));
  glDisableVertexAttribArray(static_cast<GLuint>(_texCoord));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

}  // namespace bench
