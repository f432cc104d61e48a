// 10,000 textured quads of one texture and one shader per frame, recorded
// through Graphics and drawn by the GL display-list renderer into a hidden
// window (software GL on machines without a GPU). Reports draw calls and
// milliseconds per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "platform/app/Window.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/gl/GraphicsShader.h"

namespace {

using platform::rt::make;

void BM_TenThousandQuadsPerFrame(benchmark::State& state) {
  platform::app::WindowAttributes attributes;
  attributes.width = 1280;
  attributes.height = 720;
  attributes.hidden = true;
  auto window = make<platform::app::Window>(attributes);
  auto renderer = make<platform::gl::DisplayListRenderer>();
  auto texture = make<platform::display::BitmapData>(64, 64, true, 0xFF3366CC);
  auto shader = make<platform::gl::GraphicsShader>();
  shader->get_bitmap()->input = texture;
  auto root = make<platform::display::Sprite>();
  auto canvas = make<platform::display::Sprite>();
  root->addChild(canvas);

  const int quads = 10000;
  std::vector<double> rects, transforms;
  for (int i = 0; i < quads; ++i) {
    rects.insert(rects.end(), {double(i % 4) * 16, 0, 16, 16});
    transforms.insert(transforms.end(), {1, 0, 0, 1, double((i * 13) % 1264), double((i * 7) % 704)});
  }
  int drawCalls = 0;
  for (auto _ : state) {
    auto g = canvas->get_graphics();
    g->clear();
    g->beginShaderFill(shader.get());
    g->drawQuads(rects, {}, transforms);
    g->endFill();
    renderer->render(*root, 1280, 720, 0xFF000000);
    glFinish();
    drawCalls = renderer->get_drawCalls();
  }
  state.counters["draw_calls_per_frame"] = drawCalls;
  state.counters["quads_per_frame"] = quads;
}
BENCHMARK(BM_TenThousandQuadsPerFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
