#pragma once
// How the application window is created. The defaults are the game's own
// window, read once when the window opens. Before that they may be
// overridden by name, from a configuration object or from the command line
// ("--window-<attribute>[=value]"): a name the window lacks is looked up
// among the context attributes. A value of the wrong kind or out of range
// is ignored with a trace line, so the window always opens with usable
// attributes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/ContextAttributes.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace platform::app {

struct WindowAttributes {
  // The largest window side accepted (the usual texture size limit).
  static constexpr int32_t MAX_SIZE = 16384;
  static constexpr const char* OPTION_PREFIX = "--window-";

  bool allowHighDPI = false;
  bool alwaysOnTop = false;
  bool borderless = false;
  // A host page element; desktop windows have none.
  rt::Value element;
  // Unset: the stage's own frame rate.
  std::optional<double> frameRate;
  bool fullscreen = false;
  int32_t height = 720;
  // Tests and tools open the window without showing it.
  bool hidden = false;
  bool maximized = false;
  bool minimized = false;
  rt::Ref<rt::Record> parameters = rt::Record::of({});
  bool resizable = true;
  std::string title = "Drumvale: Veltrum Engine";
  int32_t width = 1280;
  // Unset: centred on the display.
  std::optional<int32_t> x;
  std::optional<int32_t> y;
  ContextAttributes context;

  // Sets the window attribute, else the context attribute, of that name.
  // False (with a trace line) for an unknown name or an unusable value.
  bool set(const std::string& name, const rt::Value& value);
  // Every field of `config` that names an attribute, in order; other
  // fields are left alone, and null changes nothing.
  void applyConfig(const rt::Ref<rt::Record>& config);
  // Every "--window-<name>[=value]" argument; other arguments are not ours.
  // A bare option means true; a value is read as the attribute's kind.
  void applyArguments(const std::vector<std::string>& arguments);
};

}  // namespace platform::app
