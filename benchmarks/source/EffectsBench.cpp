// The shader effects: one 1280 x 720 camera picture drawn through three
// chained effects (VCR, chromatic aberration, bloom), against the same
// picture without effects, on this machine's GL (software on machines
// without a GPU); and one song-play update of five animated drivers, which
// must allocate nothing once warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "PlayState.h"
#include "Shaders.h"
#include "benchmarks/support/AllocationCounter.h"
#include "platform/app/Window.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/gl/DisplayListRenderer.h"
#include "platform/gl/ShaderFilter.h"

namespace {

using platform::rt::make;
using platform::rt::Ref;

// Argument 0: no effects; 1: VCR, chromatic aberration and bloom, in that order.
void BM_Effects_CameraFrame1280x720(benchmark::State& state) {
  platform::app::WindowAttributes attributes;
  attributes.width = 1280;
  attributes.height = 720;
  attributes.hidden = true;
  auto window = make<platform::app::Window>(attributes);
  auto renderer = make<platform::gl::DisplayListRenderer>();
  auto pixels = make<platform::display::BitmapData>(1280, 720, true, 0xFF3366CC);
  for (int y = 0; y < 720; y += 8)
    for (int x = 0; x < 1280; ++x) pixels->setPixel32(x, y, 0xFFFFFFFF);
  // The camera's display object: its picture, and its effects as filters.
  auto camera = make<platform::display::Sprite>();
  camera->addChild(make<platform::display::Bitmap>(pixels));
  auto root = make<platform::display::Sprite>();
  root->addChild(camera);
  if (state.range(0) == 1) {
    camera->set_filters({make<platform::gl::ShaderFilter>(make<VCRDistortionEffect>(0.5)->shader),
                         make<platform::gl::ShaderFilter>(make<ChromaticAberrationEffect>(0.005)->shader),
                         make<platform::gl::ShaderFilter>(make<BloomEffect>(1.0 / 512, 0.35)->shader)});
  }
  // Programs compiled and the picture uploaded before timing.
  renderer->render(*root, 1280, 720, 0xFF000000);
  glFinish();
  for (auto _ : state) {
    renderer->render(*root, 1280, 720, 0xFF000000);
    glFinish();
  }
  state.counters["effects"] = state.range(0) == 1 ? 3 : 0;
}
BENCHMARK(BM_Effects_CameraFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Song play's end-of-update calls for a grain, a VCR, a glitch, a
// background distortion and a pulse effect.
void BM_Effects_UpdateFiveAnimated(benchmark::State& state) {
  auto play = make<PlayState>();
  PlayState::instance = play.get();
  std::vector<Ref<platform::rt::Object>> drivers = {make<GrainEffect>(1.6, 1, false), make<VCRDistortionEffect>(0.5),
                                                    make<GlitchEffect>(0.1, 0.1, 0.1), make<DistortBGEffect>(0.1, 0.1, 0.1),
                                                    make<PulseEffect>(0.1, 0.1, 0.1)};
  auto runUpdates = [&] {
    for (size_t i = 0; i < play->shaderUpdates.size(); ++i) play->shaderUpdates[i](1.0 / 60);
  };
  runUpdates();  // warm
  int64_t before = bench::allocationsSoFar();
  int64_t iterations = 0;
  for (auto _ : state) {
    runUpdates();
    ++iterations;
  }
  int64_t allocations = bench::allocationsSoFar() - before;
  state.counters["drivers"] = static_cast<double>(play->shaderUpdates.size());
  state.counters["allocs_per_iteration"] = iterations ? static_cast<double>(allocations) / iterations : 0;
  PlayState::instance = nullptr;
}
BENCHMARK(BM_Effects_UpdateFiveAnimated);

}  // namespace
