#pragma once
// The graphics settings page. For now only its resolution routine, which
// the title screen runs at start-up and the page runs when the player
// accepts a new resolution or scale mode.

#include <optional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace options {

class GraphicsSettingsSubState : public platform::rt::Object {
  RT_DECLARE_CLASS(GraphicsSettingsSubState, platform::rt::Object)
 public:
  static constexpr const char* DEFAULT_RESOLUTION = "1280 x 720";

  // Applies ClientPrefs.screenRes to the window and the cameras' default
  // zoom, then has the running screen re-apply its scale mode.
  static void onChangeRes();
  // Width and height of a "W x H" text with positive integers; none for
  // anything else.
  static std::optional<std::pair<int32_t, int32_t>> parseResolution(const std::string& text);
};

}  // namespace options
