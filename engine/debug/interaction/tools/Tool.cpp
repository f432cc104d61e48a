/*
 * Supplies what the debug window's tools share: the link to the window, the button with its
 * tooltip, the cursor and the test for being the active tool. A derived init() calls Tool::init()
 * first, then sets _name, then calls setButton() and setCursor(), which both read the name. A
 * click on the button asks the window to make this tool the active one.
 */
#include "engine/debug/interaction/tools/Tool.h"

#include <utility>

#include "engine/debug/Tooltip.h"
#include "engine/debug/interaction/Interaction.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug::interaction::tools {

using platform::rt::Ref;
using platform::rt::Value;

Ref<Tool> Tool::init(Ref<Interaction> brain) {
  // Held weakly, so the tool does not keep its window alive; brain() has to be checked for null at
  // each use.
  _brain = brain.get();
  return Ref<Tool>(this);
}

bool Tool::isActive() const {
  Interaction* window = brain();
  // A tool counts as active just while the window itself is visible, so hiding the window also
  // stops tools that test this.
  return window && window->activeTool.get() == this && window->get_visible();
}

void Tool::setButton(const platform::rt::ClassInfo* iconClass) {
  // Without an icon class the button is still made, with a null icon.
  Ref<platform::display::BitmapData> icon;
  if (iconClass) {
    const Value size[] = {Value(0), Value(0)};
    icon = iconClass->create(size).cast<platform::display::BitmapData>();
  }
  button = platform::rt::make<flixel::system::ui::FlxSystemButton>(
      icon, platform::rt::Callable::bind(this, &Tool::onButtonClicked), true);
  button->set_toggled(true);
  std::string text = _name;
  // A tool named Pointer with the shortcut P would read "Pointer (P)".
  if (_shortcut) text += " (" + *_shortcut + ")";
  Tooltip::add(button, text);
}

void Tool::setCursor(Ref<platform::display::BitmapData> icon) {
  cursor = icon;
  // The member took its reference above, so the parameter can be moved from here.
  if (Interaction* window = brain()) window->registerCustomCursor(_name, std::move(icon));
}

void Tool::destroy() {
  if (!button) return;
  // Repeats until remove() reports nothing left, in case the button was given more than one
  // tooltip.
  while (Tooltip::remove(button)) {
  }
  button->destroy();
}

void Tool::onButtonClicked() {
  if (Interaction* window = brain()) window->setActiveTool(Ref<Tool>(this));
}

}  // namespace flixel::system::debug::interaction::tools

RT_REFLECT(flixel::system::debug::interaction::tools::Tool, "flixel.system.debug.interaction.tools.Tool") {
  using T = flixel::system::debug::interaction::tools::Tool;
  c.constructor<>();
  c.field("button", &T::button);
  c.field("cursor", &T::cursor);
  c.field("cursorInUse", &T::cursorInUse);
  c.field("_name", &T::_name);
  c.field("_shortcut", &T::_shortcut);
  c.method("init", &T::init);
  c.method("update", &T::update);
  c.method("draw", &T::draw);
  c.method("activate", &T::activate);
  c.method("deactivate", &T::deactivate);
  c.method("destroy", &T::destroy);
  c.method("isActive", &T::isActive);
  c.method("getName", &T::getName);
  c.method("setCursor", &T::setCursor);
  c.method("setCursorInUse", &T::setCursorInUse);
  c.method("useDefaultCursor", &T::useDefaultCursor);
  c.method("onButtonClicked", &T::onButtonClicked);
}
