// A frame of 10,000 animated sprites of one atlas drawn through one camera,
// and through four, on the window's GL renderer: milliseconds per frame
// (the whole frame: logic step, draw stack, GL submission and read-back of
// nothing) and the draw calls each frame makes.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "demo/DemoAtlas.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace bench_sprites {

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

int cameraCount = 1;
constexpr int SPRITES = 10000;

// Sprites on a grid over the screen, each on its own animation frame.
class SpriteFieldState : public flixel::FlxState {
  RT_DECLARE_CLASS(SpriteFieldState, flixel::FlxState)
 public:
  void create() override {
    for (int i = 1; i < cameraCount; ++i) {
      auto camera = make<flixel::FlxCamera>((i % 2) * 640, (i / 2) * 360, 640, 360);
      FlxG::cameras->add(camera);
    }
    auto atlas = demo::DemoAtlas::frames();
    for (int i = 0; i < SPRITES; ++i) {
      auto sprite = make<flixel::FlxSprite>((i % 125) * 10.0, (i / 125) * 9.0);
      sprite->set_frames(atlas);
      sprite->animation->addByPrefix("spin", "pad", 12);
      sprite->animation->play(std::string("spin"), false, false, i % demo::DemoAtlas::FRAME_COUNT);
      add(sprite);
    }
  }
};

void drawFrames(benchmark::State& state) {
  cameraCount = static_cast<int>(state.range(0));
  platform::rt::registerClass<SpriteFieldState>();
  platform::app::ApplicationConfig config;
  config.window.hidden = true;
  auto app = make<platform::app::Application>(config);
  auto stage = platform::display::Stage::createFor(*app);
  int32_t now = 0;
  auto game = make<flixel::FlxGame>(1280, 720, &SpriteFieldState::static_class(), 1.0, 60, 60, true);
  game->getTimer = [&now] { return now; };
  platform::app::Lib::get_current()->addChild(game);
  auto frame = [&] {
    now += 17;
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::Frame;
    app->dispatch(e);
  };
  for (int i = 0; i < 3; ++i) frame();  // the state is created and warm
  int64_t calls = 0, frames = 0;
  for (auto _ : state) {
    frame();
    calls += flixel::graphics::tile::FlxDrawBaseItem::drawCalls;
    ++frames;
  }
  state.counters["draw_calls_per_frame"] = frames ? static_cast<double>(calls) / frames : 0;
  state.counters["cameras"] = cameraCount;
  if (FlxG::get_state()) FlxG::get_state()->destroy();
  platform::app::Lib::get_current()->removeChild(game);
  FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  stage->detach();
}

}  // namespace bench_sprites

RT_REFLECT(bench_sprites::SpriteFieldState, "bench.SpriteFieldState") { c.constructor<>(); }

BENCHMARK(bench_sprites::drawFrames)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(30);
