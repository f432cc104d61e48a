#pragma once
// The test-only host of the debugger: puts a FlxDebugger container on the
// stage above the game, builds the "Tools" window in it, runs the window's
// update after every game step, and toggles the debugger with F2, grave
// accent or backslash. The game itself never attaches one.

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/debug/FlxDebugger.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/Window.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Callable.h"

namespace testing_debug {

using platform::rt::make;
using platform::rt::Ref;

struct DebuggerTestHost {
  explicit DebuggerTestHost(platform::display::Stage* stage) : stage(stage) {
    container = make<flixel::system::debug::FlxDebugger>();
    container->set_visible(false);
    stage->addChild(container);
    flixel::system::debug::Tooltip::init(container);
    // A fresh debugger, as in a new run: its windows number from 0.
    savedWindowAmount = flixel::system::debug::Window::windowAmount;
    flixel::system::debug::Window::windowAmount = 0;
    tools = make<flixel::system::debug::interaction::Interaction>(container);
    container->addChild(tools);
    onKey = platform::rt::Callable::from([this](Ref<platform::display::Event> event) {
      auto* e = dynamic_cast<platform::app::KeyboardEvent*>(event.get());
      if (e && e->get_type() == "keyDown" && isToggleKey(e->keyCode)) toggle();
    });
    onStep = platform::rt::Callable::from([this] {
      if (tools) tools->update();
    });
    stage->addEventListener("keyDown", onKey);
    flixel::FlxG::signals->postUpdate.add(onStep);
  }
  ~DebuggerTestHost() {
    stage->removeEventListener("keyDown", onKey);
    if (flixel::FlxG::signals) flixel::FlxG::signals->postUpdate.remove(onStep);
    if (tools) tools->destroy();
    stage->removeChild(container);
    flixel::system::debug::Tooltip::init(nullptr);
    flixel::system::debug::Tooltip::_tooltips.clear();
    if (flixel::FlxG::debugger) flixel::FlxG::debugger->set_visible(false);
    flixel::system::debug::Window::windowAmount = savedWindowAmount;
  }
  DebuggerTestHost(const DebuggerTestHost&) = delete;
  DebuggerTestHost& operator=(const DebuggerTestHost&) = delete;

  static bool isToggleKey(int32_t code) {
    const auto& keys = flixel::FlxG::debugger->toggleKeys;
    return std::find(keys.begin(), keys.end(), code) != keys.end();
  }
  void toggle() {
    bool shown = !flixel::FlxG::debugger->get_visible();
    flixel::FlxG::debugger->set_visible(shown);
    container->set_visible(shown);
    flixel::FlxG::debugger->visibilityChanged.dispatch();
  }

  platform::display::Stage* stage;
  Ref<flixel::system::debug::FlxDebugger> container;
  Ref<flixel::system::debug::interaction::Interaction> tools;
  platform::rt::Callable onKey;
  platform::rt::Callable onStep;
  int32_t savedWindowAmount = 0;
};

}  // namespace testing_debug
