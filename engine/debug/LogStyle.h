#pragma once
// How one kind of log entry would be shown: prefix, colour, size, face, a
// sound and whether the console opens. Five shared presets exist from
// start-up; with no log view attached nothing applies them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::system::debug {

class LogStyle : public platform::rt::Object {
  RT_DECLARE_CLASS(LogStyle, platform::rt::Object)
 public:
  // Shared by every user: a change to a preset holds for all.
  static platform::rt::Ref<LogStyle> NORMAL;
  static platform::rt::Ref<LogStyle> WARNING;
  static platform::rt::Ref<LogStyle> ERROR;
  static platform::rt::Ref<LogStyle> NOTICE;
  static platform::rt::Ref<LogStyle> CONSOLE;
  // Creates the presets, in the order above.
  static void initPresets();

  // Values are stored as given: the colour is not checked, the prefix not trimmed.
  explicit LogStyle(std::string prefix = "", std::string color = "FFFFFF", int32_t size = 12, bool bold = false,
                    bool italic = false, bool underlined = false, std::optional<std::string> errorSound = std::nullopt,
                    bool openConsole = false, platform::rt::Callable callbackFunction = nullptr);

  std::string prefix;
  // Six upper-case hex digits, red, green, blue, with no leading mark.
  std::string color;
  int32_t size;
  bool bold;
  bool italic;
  bool underlined;
  // A sound asset name without extension, or none.
  std::optional<std::string> errorSound;
  bool openConsole;
  platform::rt::Callable callbackFunction;
};

}  // namespace flixel::system::debug
