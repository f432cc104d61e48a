#pragma once
// A kit screen in a running test game that writes down each widget event
// ("name:sender's name:data"), with helpers that click, type and press keys
// through the stage as the window would. One test file of each program
// holds EventLog's reflection block.

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/input/InputTestGame.h"
#include "platform/app/WindowEvent.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"
#include "platform/ui/kit/FlxUIState.h"

namespace uikit_test {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

class EventLog : public flixel::addons::ui::FlxUIState {
  RT_DECLARE_CLASS(EventLog, flixel::addons::ui::FlxUIState)
 public:
  void getEvent(const std::string& name, const Ref<platform::rt::Object>& sender, const Value& data,
                const Ref<platform::rt::Array>&) override {
    std::string who = "?";
    if (sender) {
      Value named = platform::rt::Reflection::getField(*sender, "name");
      who = named.isString() ? named.asString() : "?";
    }
    events.push_back(name + ":" + who + ":" + data.toString());
    senders.push_back(sender);
  }
  std::vector<std::string> events;
  std::vector<Ref<platform::rt::Object>> senders;
};

struct KitTestGame {
  KitTestGame() {
    platform::rt::registerClass<EventLog>();
    screen = make<EventLog>();
    flixel::FlxG::switchState(screen);
    game.frame();
  }
  void frame() { game.frame(); }
  void move(double x, double y) {
    game.window(platform::app::WindowEventType::MouseMove, x, y);
    game.frame();
  }
  void click(double x, double y) {
    move(x, y);
    game.window(platform::app::WindowEventType::MouseDown, x, y);
    game.frame();
    game.window(platform::app::WindowEventType::MouseUp, x, y);
    game.frame();
  }
  void type(const std::string& text) {
    platform::app::WindowEvent e;
    e.type = platform::app::WindowEventType::TextInput;
    e.text = text;
    game.stage->onWindowEvent(e);
    game.frame();
  }
  void press(int32_t keyCode, bool ctrl = false) {
    sendKey(true, keyCode, ctrl);
    game.frame();
    sendKey(false, keyCode, ctrl);
    game.frame();
  }
  void sendKey(bool down, int32_t keyCode, bool ctrl = false) {
    platform::app::WindowEvent e;
    e.type = down ? platform::app::WindowEventType::KeyDown : platform::app::WindowEventType::KeyUp;
    e.keyCode = keyCode;
    // Letters carry their character, as the platform sends them.
    e.charCode = keyCode >= 'A' && keyCode <= 'Z' ? keyCode - 'A' + 'a' : 0;
    e.ctrlKey = ctrl;
    game.stage->onWindowEvent(e);
  }

  testing_input::InputTestGame game;
  Ref<EventLog> screen;
};

}  // namespace uikit_test
