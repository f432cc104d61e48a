// The engine's demonstration screen as a program of its own (make demo):
// static start-up, the window and its stage, then the demo state.
#include <string>

#include "demo/DemoState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StaticInit.h"
#include "platform/runtime/Trace.h"

int main() {
  game_static_init();
  RT_TRACE("Drumvale: Veltrum Engine 0.2.7 runtime started");

  auto app = platform::rt::make<platform::app::Application>();
  platform::rt::Ref<platform::display::Stage> stage;
  try {
    stage = platform::display::Stage::createFor(*app);
  } catch (const platform::rt::Error& e) {
    RT_TRACE(std::string("Cannot open the game window: ") + e.what());
    return 1;
  }
  auto game = platform::rt::make<flixel::FlxGame>(1280, 720, &demo::DemoState::static_class(), 1.0, 60, 60, true);
  platform::app::Lib::get_current()->addChild(game);
  int code = app->exec();

  if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
  platform::app::Lib::get_current()->removeChild(game);
  flixel::FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  stage->detach();
  return code;
}
