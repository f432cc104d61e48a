/*
 * Describes how a kind of log message looks and what it sets off, and builds five shared presets
 * at start-up. Code that needs another look makes its own style through the same constructor.
 */
#include "engine/debug/LogStyle.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/UnlistedFields.h"

namespace flixel::system::debug {

using platform::rt::make;
using platform::rt::Ref;

// The presets are null references until initPresets has run.
Ref<LogStyle> LogStyle::NORMAL;
Ref<LogStyle> LogStyle::WARNING;
Ref<LogStyle> LogStyle::ERROR;
Ref<LogStyle> LogStyle::NOTICE;
Ref<LogStyle> LogStyle::CONSOLE;

// Strings and the callback are taken by value and moved into the fields, so the style owns its
// copies.
LogStyle::LogStyle(std::string prefix, std::string color, int32_t size, bool bold, bool italic, bool underlined,
                   std::optional<std::string> errorSound, bool openConsole, platform::rt::Callable callbackFunction)
    : prefix(std::move(prefix)),
      color(std::move(color)),
      size(size),
      bold(bold),
      italic(italic),
      underlined(underlined),
      errorSound(std::move(errorSound)),
      openConsole(openConsole),
      callbackFunction(std::move(callbackFunction)) {}

// Each call makes new objects, so a second call would leave earlier holders with styles that are
// no longer the presets.
void LogStyle::initPresets() {
  const std::string beep = "flixel/sounds/beep";
  NORMAL = make<LogStyle>();
  // Warnings and errors both beep and open the console; they differ only in prefix and colour.
  // Colours are six hex digits without a leading sign.
  WARNING = make<LogStyle>("[WARNING] ", "D9F85C", 12, false, false, false, beep, true);
  ERROR = make<LogStyle>("[ERROR] ", "FF8888", 12, false, false, false, beep, true);
  // The remaining arguments use the constructor's defaults.
  NOTICE = make<LogStyle>("[NOTICE] ", "5CF878");
  CONSOLE = make<LogStyle>("> ", "5A96FA");
}

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::LogStyle, "flixel.system.debug.LogStyle") {
  using L = flixel::system::debug::LogStyle;
  using platform::rt::Value;
  // Defaults match the parameters by position; the empty values stand for no error sound and no
  // callback.
  c.constructor<std::string, std::string, int32_t, bool, bool, bool, std::optional<std::string>, bool,
                platform::rt::Callable>({Value(""), Value("FFFFFF"), Value(12), Value(false), Value(false),
                                         Value(false), Value(), Value(false), Value()});
  c.field("prefix", &L::prefix);
  c.field("color", &L::color);
  c.field("size", &L::size);
  c.field("bold", &L::bold);
  c.field("italic", &L::italic);
  c.field("underlined", &L::underlined);
  c.field("errorSound", &L::errorSound);
  c.field("openConsole", &L::openConsole);
  c.field("callbackFunction", &L::callbackFunction);
  // Reachable by name, but not one of the style's listed settings.
  platform::rt::leaveOutOfFieldList(c.info(), "callbackFunction");
  c.staticField("NORMAL", &L::NORMAL);
  c.staticField("WARNING", &L::WARNING);
  c.staticField("ERROR", &L::ERROR);
  c.staticField("NOTICE", &L::NOTICE);
  c.staticField("CONSOLE", &L::CONSOLE);
}

// Before any state exists, so the log front end's callers always find them.
RT_STATIC_INIT(LogStyle_presets, 0) { flixel::system::debug::LogStyle::initPresets(); }
