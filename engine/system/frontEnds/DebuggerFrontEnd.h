#pragma once
// Debugger controls. The overlay is not attached: the flags are stored only,
// the signals never fire, and layout and button calls do nothing. The engine
// reads the precision of its debug texts from here.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/debug/FlxDebuggerLayout.h"
#include "engine/debug/TrackerProfile.h"
#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::system::frontEnds {

class DebuggerFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(DebuggerFrontEnd, platform::rt::Object)
 public:
  DebuggerFrontEnd() = default;

  void track(platform::rt::Value, std::string = "") {}
  void setLayout(flixel::system::debug::FlxDebuggerLayout) {}
  // There are no debugger buttons: always null.
  platform::rt::Ref<platform::rt::Object> addButton(int32_t, platform::rt::Value, platform::rt::Callable,
                                                   bool = false, bool = false) {
    return nullptr;
  }
  void removeButton(platform::rt::Value, bool = true) {}
  void resetLayout() {}
  void addTrackerProfile(const platform::rt::Ref<flixel::system::debug::TrackerProfile>&) {}

  bool get_drawDebug() const { return drawDebug; }
  bool set_drawDebug(bool value) { return drawDebug = value; }
  bool get_visible() const { return visible; }
  bool set_visible(bool value) { return visible = value; }

  // Decimals of floats in the engine's debug texts.
  int32_t precision = 3;
  // F2, grave accent, backslash.
  std::vector<int32_t> toggleKeys{113, 192, 220};
  flixel::util::FlxTypedSignal<void()> drawDebugChanged;
  flixel::util::FlxTypedSignal<void()> visibilityChanged;

 private:
  bool drawDebug = false;
  bool visible = false;
};

}  // namespace flixel::system::frontEnds
