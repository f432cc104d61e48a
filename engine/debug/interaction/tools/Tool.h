#pragma once
// The base of the interaction window's tools: a name, an optional toggle
// button with a tooltip, an optional cursor, and the five operations the
// window calls (init once, then update and draw every turn, activate and
// deactivate when the active tool changes).

#include <optional>
#include <string>

#include "engine/system/ui/FlxSystemButton.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::system::debug::interaction {
class Interaction;
}

namespace flixel::system::debug::interaction::tools {

class Tool : public platform::display::Sprite {
  RT_DECLARE_CLASS(Tool, platform::display::Sprite)
 public:
  Tool() = default;

  virtual platform::rt::Ref<Tool> init(platform::rt::Ref<Interaction> brain);
  virtual void update() {}
  virtual void draw() {}
  virtual void activate() {}
  virtual void deactivate() {}
  // Takes the button's tooltip away and switches the button off.
  virtual void destroy();

  bool isActive() const;
  const std::string& getName() const { return _name; }
  // The icon is created by name with [0, 0]; the button starts dim.
  void setButton(const platform::rt::ClassInfo* iconClass);
  void setCursor(platform::rt::Ref<platform::display::BitmapData> icon);
  void setCursorInUse(const std::string& name) { cursorInUse = name; }
  void useDefaultCursor() { cursorInUse.clear(); }
  void onButtonClicked();

  // The window that owns the tool (it holds the tool, not the other way round).
  Interaction* brain() const { return _brain.get(); }

  platform::rt::Ref<flixel::system::ui::FlxSystemButton> button;
  platform::rt::Ref<platform::display::BitmapData> cursor;
  std::string cursorInUse;
  std::string _name = "(Unknown tool)";
  std::optional<std::string> _shortcut;

 protected:
  platform::rt::WeakRef<Interaction> _brain;
};

}  // namespace flixel::system::debug::interaction::tools
