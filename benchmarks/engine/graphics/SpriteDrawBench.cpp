// Whole frames (logic step, draw stack, GL submission) of animated sprites of
// one atlas on the window's GL renderer:
//
// - 10,000 sprites through one camera and through four: milliseconds per
//   frame and draw calls. The one-camera run also times a raw GL floor that
//   draws the same 10,000 quads (same frames, size, texture and blend) in one
//   buffer upload and one draw call, reports the engine's time as a ratio to
//   it, and checks the engine's picture against the floor's at a handful of
//   pixels, so every sprite is known to be drawn.
// - 500 sprites over 200 shaders (200 batches): heap allocations per warm
//   frame, which must be 0.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "benchmarks/support/AllocationCounter.h"
#include "demo/DemoAtlas.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/Window.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/runtime/ClassBuilder.h"

namespace bench_sprites {

using FlxG = flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

struct FieldSettings {
  int sprites = 10000;
  int cameras = 1;
  // 0: every sprite draws with its graphic's own shader.
  int shaders = 0;
};
FieldSettings settings;

// Sprites on a grid over the screen, each on its own animation frame; with
// shaders, consecutive runs of sprites share one, so each run is one batch.
class SpriteFieldState : public flixel::FlxState {
  RT_DECLARE_CLASS(SpriteFieldState, flixel::FlxState)
 public:
  void create() override {
    for (int i = 1; i < settings.cameras; ++i) {
      auto camera = make<flixel::FlxCamera>((i % 2) * 640, (i / 2) * 360, 640, 360);
      FlxG::cameras->add(camera);
    }
    std::vector<Ref<flixel::graphics::tile::FlxGraphicsShader>> shaders;
    for (int i = 0; i < settings.shaders; ++i) shaders.push_back(make<flixel::graphics::tile::FlxGraphicsShader>());
    auto atlas = demo::DemoAtlas::frames();
    for (int i = 0; i < settings.sprites; ++i) {
      auto sprite = make<flixel::FlxSprite>((i % 125) * 10.0, (i / 125) * 9.0);
      sprite->set_frames(atlas);
      sprite->animation->addByPrefix("spin", "pad", 12);
      sprite->animation->play(std::string("spin"), false, false, i % demo::DemoAtlas::FRAME_COUNT);
      if (!shaders.empty()) sprite->shader = shaders[static_cast<size_t>(i) * shaders.size() / settings.sprites];
      add(sprite);
    }
  }
};

// A game in a hidden window, driven frame by frame with a fixed clock.
class SpriteGame {
 public:
  explicit SpriteGame(FieldSettings field) {
    settings = field;
    platform::rt::registerClass<SpriteFieldState>();
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    app = make<platform::app::Application>(config);
    stage = platform::display::Stage::createFor(*app);
    game = make<flixel::FlxGame>(WIDTH, HEIGHT, &SpriteFieldState::static_class(), 1.0, 60, 60, true);
    game->getTimer = [this] { return now; };
    platform::app::Lib::get_current()->addChild(game);
    for (int i = 0; i < 3; ++i) frame();  // the state is created and warm
  }
  ~SpriteGame() {
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    platform::app::Lib::get_current()->removeChild(game);
    FlxG::game = nullptr;
    platform::app::Lib::set_current(nullptr);
    stage->detach();
  }

  void frame() {
    now += 17;
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::Frame;
    app->dispatch(e);
  }

  Ref<platform::app::Application> app;
  Ref<platform::display::Stage> stage;
  Ref<flixel::FlxGame> game;
  int32_t now = 0;
};

// -- The raw GL floor ---------------------------------------------------------

// The least GL work that puts the sprites' quads on screen: one texture, one
// vertex buffer (four corners a quad) uploaded whole each frame, a fixed
// index buffer, one draw call, premultiplied "normal" blending and nearest
// sampling, as the engine draws them.
class QuadFloor {
 public:
  QuadFloor(const platform::display::BitmapData& texture, const std::vector<float>& vertices)
      : _vertices(vertices) {
    std::vector<uint8_t> rgba;
    texture.copyPremultipliedRGBA(rgba);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.get_width(), texture.get_height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glGenBuffers(1, &_buffer);
    glGenBuffers(1, &_indices);
    std::vector<uint32_t> indices;
    for (uint32_t q = 0; q < _vertices.size() / 16; ++q)
      for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + corner);
    _indexCount = static_cast<GLsizei>(indices.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    _program = link(
        "#version 120\n"
        "attribute vec2 position; attribute vec2 uv; varying vec2 vUv; uniform vec2 size;\n"
        "void main() { vUv = uv; gl_Position = vec4(position / size * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.0, 1.0); }\n",
        "#version 120\n"
        "varying vec2 vUv; uniform sampler2D bitmap;\n"
        "void main() { gl_FragColor = texture2D(bitmap, vUv); }\n");
    _position = glGetAttribLocation(_program, "position");
    _uv = glGetAttribLocation(_program, "uv");
  }
  ~QuadFloor() {
    glDeleteProgram(_program);
    glDeleteBuffers(1, &_buffer);
    glDeleteBuffers(1, &_indices);
    glDeleteTextures(1, &_texture);
  }

  void draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, WIDTH, HEIGHT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(_program);
    glUniform2f(glGetUniformLocation(_program, "size"), WIDTH, HEIGHT);
    glUniform1i(glGetUniformLocation(_program, "bitmap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(_position);
    glEnableVertexAttribArray(_uv);
    glVertexAttribPointer(_position, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(_uv, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glDisableVertexAttribArray(_position);
    glDisableVertexAttribArray(_uv);
  }

  // 0xAARRGGBB of a pixel of the frame just drawn (y down).
  static uint32_t pixel(int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }

 private:
  static GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  }
  static GLuint link(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
  }

  std::vector<float> _vertices;
  GLuint _texture = 0, _buffer = 0, _indices = 0, _program = 0;
  GLsizei _indexCount = 0;
  GLint _position = -1, _uv = -1;
};

// Four corners per sprite (top left, top right, bottom left, bottom right):
// its current frame's region of the atlas at the sprite's place (x, y, u, v
// per vertex).
std::vector<float> quadsOf(flixel::FlxState& state, const platform::display::BitmapData& texture) {
  std::vector<float> out;
  double tw = texture.get_width(), th = texture.get_height();
  for (const auto& member : state.members) {
    auto* sprite = dynamic_cast<flixel::FlxSprite*>(member.get());
    if (!sprite || !sprite->frame || !sprite->frame->frame) continue;
    const auto& f = *sprite->frame;
    double x0 = sprite->x + f.offset->x, y0 = sprite->y + f.offset->y;
    double x1 = x0 + f.frame->width, y1 = y0 + f.frame->height;
    double u0 = f.frame->x / tw, v0 = f.frame->y / th;
    double u1 = (f.frame->x + f.frame->width) / tw, v1 = (f.frame->y + f.frame->height) / th;
    const double corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}};
    for (const auto& c : corners)
      for (double n : c) out.push_back(static_cast<float>(n));
  }
  return out;
}

bool closeColors(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    if (std::abs(ca - cb) > 2) return false;
  }
  return true;
}

// Pixels over the whole field of sprites, edges and overlaps included.
constexpr int SAMPLES[][2] = {{5, 5},     {50, 40},   {333, 217}, {640, 360}, {900, 100},
                              {1239, 20}, {700, 650}, {1200, 700}, {48, 47},  {1000, 500}};

double secondsOf(const std::function<void()>& work, int times) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws the floor and compares its picture with the engine's, then times
// both.
void compareWithFloor(benchmark::State& state, SpriteGame& run) {
  auto* renderer = run.stage->get_renderer();
  auto enginePicture = renderer->renderToBitmap(*run.stage, WIDTH, HEIGHT, 0xFF000000u);
  flixel::graphics::FlxGraphic* graphic = demo::DemoAtlas::frames()->get_parent();
  if (!graphic || !graphic->bitmap || !FlxG::get_state()) {
    state.SkipWithError("the atlas bitmap is gone");
    return;
  }
  run.app->get_window()->makeCurrent();
  QuadFloor floor(*graphic->bitmap, quadsOf(*FlxG::get_state(), *graphic->bitmap));
  floor.draw();
  int matching = 0;
  std::string mismatches;
  for (const auto& s : SAMPLES) {
    uint32_t expected = QuadFloor::pixel(s[0], s[1]), seen = enginePicture->getPixel32(s[0], s[1]);
    if (closeColors(expected, seen)) {
      ++matching;
    } else {
      char text[96];
      std::snprintf(text, sizeof text, " (%d, %d): engine %08X, floor %08X;", s[0], s[1], seen, expected);
      mismatches += text;
    }
  }
  state.counters["pixels_checked"] = static_cast<double>(std::size(SAMPLES));
  state.counters["pixels_matching"] = matching;
  if (matching != static_cast<int>(std::size(SAMPLES)))
    state.SkipWithError(("the engine's picture differs from the floor's:" + mismatches).c_str());

  // Engine and floor frames alternate, so both see the same machine load;
  // each is timed until GL has finished it, so neither pays for the other.
  auto floorFrame = [&] {
    floor.draw();
    run.app->get_window()->swapBuffers();
    glFinish();
  };
  auto engineFrame = [&] {
    run.frame();
    run.app->get_window()->makeCurrent();
    glFinish();
  };
  floorFrame();
  const int frames = 20;
  double floorSeconds = 0, engineSeconds = 0;
  for (int i = 0; i < frames; ++i) {
    engineSeconds += secondsOf(engineFrame, 1);
    floorSeconds += secondsOf(floorFrame, 1);
  }
  floorSeconds /= frames;
  engineSeconds /= frames;
  state.counters["floor_ms_per_frame"] = floorSeconds * 1000;
  state.counters["engine_ms_alternating"] = engineSeconds * 1000;
  state.counters["ratio_to_floor"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0;
}

void drawFrames(benchmark::State& state) {
  FieldSettings field;
  field.cameras = static_cast<int>(state.range(0));
  SpriteGame run(field);
  int64_t calls = 0, frames = 0;
  for (auto _ : state) {
    run.frame();
    calls += flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
    ++frames;
  }
  state.counters["draw_calls_per_frame"] = frames ? static_cast<double>(calls) / frames : 0;
  state.counters["cameras"] = field.cameras;
  if (field.cameras == 1 && frames) compareWithFloor(state, run);
}

// Once warm, drawing a frame of many batches (the draw stack, the display
// list and its GL submission) allocates nothing. Whole frames are counted
// too: they add the window's frame event, handed through the display
// list's event dispatch.
void drawBatchesWithoutAllocating(benchmark::State& state) {
  FieldSettings field;
  field.sprites = 500;
  field.shaders = 200;
  SpriteGame run(field);
  for (int i = 0; i < 10; ++i) run.frame();
  const int wholeFrames = 10;
  int64_t frameStart = bench::allocationsSoFar();
  for (int i = 0; i < wholeFrames; ++i) run.frame();
  int64_t frameAllocations = bench::allocationsSoFar() - frameStart;

  int64_t calls = 0, draws = 0, drawAllocations = 0;
  for (auto _ : state) {
    run.now += 17;
    run.game->step();
    int64_t before = bench::allocationsSoFar();
    run.game->draw();
    run.stage->render();
    drawAllocations += bench::allocationsSoFar() - before;
    run.app->get_window()->swapBuffers();
    calls += flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
    ++draws;
  }
  state.counters["allocs_per_draw"] = draws ? static_cast<double>(drawAllocations) / draws : 0;
  state.counters["allocs_per_whole_frame"] = static_cast<double>(frameAllocations) / wholeFrames;
  state.counters["draw_calls_per_frame"] = draws ? static_cast<double>(calls) / draws : 0;
  state.counters["sprites"] = field.sprites;
  state.counters["shaders"] = field.shaders;
  if (drawAllocations != 0) state.SkipWithError("a warm draw allocated");
  if (frameAllocations != 0) state.SkipWithError("a warm window frame allocated");
}

}  // namespace bench_sprites

RT_REFLECT(bench_sprites::SpriteFieldState, "bench.SpriteFieldState") { c.constructor<>(); }

BENCHMARK(bench_sprites::drawFrames)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(bench_sprites::drawBatchesWithoutAllocating)->Unit(benchmark::kMillisecond)->Iterations(30);
