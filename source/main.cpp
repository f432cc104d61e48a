// Program entry: static start-up, the window and its stage, then the game.
//
// Until the game's own screens exist the game runs a small demonstration:
// two states that switch back and forth, the first opening an overlay for a
// second, each step driven by timers.
#include <cstdint>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/util/FlxTimer.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StaticInit.h"
#include "platform/runtime/Trace.h"

namespace demo {

using flixel::FlxG;
using flixel::util::FlxTimer;
using platform::rt::make;
using platform::rt::Ref;

// A filled rectangle on the game's display list, below the cameras.
Ref<platform::display::Sprite> showRect(uint32_t color, double x, double y, double width, double height) {
  auto rect = make<platform::display::Sprite>();
  rect->get_graphics()->beginFill(color);
  rect->get_graphics()->drawRect(x, y, width, height);
  rect->get_graphics()->endFill();
  FlxG::addChildBelowMouse(rect, -1000);
  return rect;
}

void setTitle(const std::string& what) {
  if (auto* app = platform::app::Lib::get_application())
    if (const auto& window = app->get_window()) window->set_title("Drumvale: Veltrum Engine - " + what);
}

// An overlay that closes itself after a second.
class DemoOverlay : public flixel::FlxSubState {
  RT_DECLARE_CLASS(DemoOverlay, flixel::FlxSubState)
 public:
  void create() override {
    _rect = showRect(0xE0C040, 440, 210, 400, 300);
    make<FlxTimer>()->start(1.0, [this](FlxTimer*) { close(); });
    setTitle("overlay");
  }
  void destroy() override {
    FlxG::removeChild(_rect);
    _rect = nullptr;
    FlxSubState::destroy();
  }

 private:
  Ref<platform::display::Sprite> _rect;
};

class DemoSecondState;

// Blue: opens the overlay after a second, then switches on when it closed.
class DemoFirstState : public flixel::FlxState {
  RT_DECLARE_CLASS(DemoFirstState, flixel::FlxState)
 public:
  void create() override;
  void destroy() override {
    FlxG::removeChild(_rect);
    _rect = nullptr;
    FlxState::destroy();
  }

 private:
  Ref<platform::display::Sprite> _rect;
};

// Green: switches back after two seconds.
class DemoSecondState : public flixel::FlxState {
  RT_DECLARE_CLASS(DemoSecondState, flixel::FlxState)
 public:
  void create() override {
    _rect = showRect(0x30A050, 0, 0, FlxG::width, FlxG::height);
    make<FlxTimer>()->start(2.0, [](FlxTimer*) { FlxG::switchState(make<DemoFirstState>()); });
    setTitle("second state");
  }
  void destroy() override {
    FlxG::removeChild(_rect);
    _rect = nullptr;
    FlxState::destroy();
  }

 private:
  Ref<platform::display::Sprite> _rect;
};

void DemoFirstState::create() {
  _rect = showRect(0x3050C0, 0, 0, FlxG::width, FlxG::height);
  setTitle("first state");
  make<FlxTimer>()->start(1.0, [this](FlxTimer*) {
    auto overlay = make<DemoOverlay>();
    overlay->closeCallback = platform::rt::Callable::from([] {
      setTitle("first state");
      make<FlxTimer>()->start(1.0, [](FlxTimer*) { FlxG::switchState(make<DemoSecondState>()); });
    });
    openSubState(overlay);
  });
}

}  // namespace demo

RT_REFLECT(demo::DemoOverlay, "demo.DemoOverlay") { c.constructor<>(); }
RT_REFLECT(demo::DemoFirstState, "demo.DemoFirstState") { c.constructor<>(); }
RT_REFLECT(demo::DemoSecondState, "demo.DemoSecondState") { c.constructor<>(); }

int main() {
  game_static_init();
  platform::rt::registerClass<demo::DemoOverlay>();
  platform::rt::registerClass<demo::DemoFirstState>();
  platform::rt::registerClass<demo::DemoSecondState>();
  RT_TRACE("Drumvale: Veltrum Engine 0.2.7 runtime started");

  auto app = platform::rt::make<platform::app::Application>();
  platform::rt::Ref<platform::display::Stage> stage;
  try {
    stage = platform::display::Stage::createFor(*app);
  } catch (const platform::rt::Error& e) {
    RT_TRACE(std::string("Cannot open the game window: ") + e.what());
    return 1;
  }
  auto game = platform::rt::make<flixel::FlxGame>(1280, 720, &demo::DemoFirstState::static_class(), 1.0, 60, 60, true);
  platform::app::Lib::get_current()->addChild(game);
  int code = app->exec();

  if (flixel::FlxG::get_state()) flixel::FlxG::get_state()->destroy();
  platform::app::Lib::get_current()->removeChild(game);
  flixel::FlxG::game = nullptr;
  platform::app::Lib::set_current(nullptr);
  stage->detach();
  return code;
}
