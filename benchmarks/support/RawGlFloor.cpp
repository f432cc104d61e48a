#include "benchmarks/support/RawGlFloor.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/gl/BlendState.h"

namespace bench {

namespace {

constexpr const char* kVertexSource = R"(#version 120
attribute vec2 position;
attribute vec2 texCoord;
uniform mat4 projection;
varying vec2 uv;
void main() {
  uv = texCoord;
  gl_Position = projection * vec4(position, 0.0, 1.0);
})";

constexpr const char* kFragmentSource = R"(#version 120
uniform sampler2D image;
varying vec2 uv;
void main() { gl_FragColor = texture2D(image, uv); })";

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "raw GL floor: shader does not compile: %s\n", log);
  }
  return shader;
}

}  // namespace

RawGlFloor::RawGlFloor() {
  _program = glCreateProgram();
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentSource);
  glAttachShader(_program, vertex);
  glAttachShader(_program, fragment);
  // Attributes 0 and 1, where the renderer's own arrays start too.
  glBindAttribLocation(_program, 0, "position");
  glBindAttribLocation(_program, 1, "texCoord");
  glLinkProgram(_program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  _matrix = glGetUniformLocation(_program, "projection");
  glUseProgram(_program);
  glUniform1i(glGetUniformLocation(_program, "image"), 0);
  glUseProgram(0);
  glGenBuffers(1, &_vertices);
  glGenBuffers(1, &_indices);
}

RawGlFloor::~RawGlFloor() {
  glDeleteBuffers(1, &_vertices);
  glDeleteBuffers(1, &_indices);
  glDeleteProgram(_program);
}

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
  const float projection[16] = {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  std::copy(std::begin(projection), std::end(projection), _projection);
}

void RawGlFloor::draw() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glUseProgram(_program);
  glUniformMatrix4fv(_matrix, 1, GL_FALSE, _projection);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
  bool first = true;
  auto blend = platform::display::BlendMode::NORMAL;
  for (const auto& d : _draws) {
    if (first || d.blend != blend) {
      platform::gl::BlendState::forMode(d.blend).apply();
      blend = d.blend;
      first = false;
    }
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(d.firstIndex * sizeof(uint32_t)));
  }
  // Handed to the rasterizer, as the frame's buffer swap hands it its draws.
  glFlush();
}

void RawGlFloor::restore() {
  glDisableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

}  // namespace bench
