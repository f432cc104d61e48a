#pragma once
// The operating system's cursor over the window: shown or hidden.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::ui {

class Mouse : public platform::rt::Object {
  RT_DECLARE_CLASS(Mouse, platform::rt::Object)
 public:
  Mouse() = delete;

  static void show();
  static void hide();
  // What the last show or hide asked for (true before either).
  static bool get_shown() { return _shown; }

 private:
  static bool _shown;
};

}  // namespace platform::ui
