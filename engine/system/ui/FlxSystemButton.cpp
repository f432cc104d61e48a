/*
 * Turns the mouse events of a display sprite into a button. constructed adds the icon and the four
 * listeners; from then on a press sets _mouseDown, and a release that finds it set flips toggled
 * and calls the handler. Hovering shifts the alpha by a step, while toggling sets it outright.
 * destroy takes the listeners off again.
 */
#include "engine/system/ui/FlxSystemButton.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/UnlistedFields.h"

namespace flixel::system::ui {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Event;
using platform::rt::Callable;
using platform::rt::Ref;

// Only stores its arguments; the child and the listeners wait for constructed().
FlxSystemButton::FlxSystemButton(Ref<BitmapData> icon, Callable upHandler, bool toggleMode)
    : upHandler(std::move(upHandler)), toggleMode(toggleMode), _initialIcon(std::move(icon)) {}

void FlxSystemButton::constructed() {
  Sprite::constructed();
  // Moving the icon out leaves _initialIcon empty, so the button does not hold a second reference
  // to the bitmap data.
  if (_initialIcon) changeIcon(std::move(_initialIcon));
  listen(true);
}

// One table serves adding and removing, so the two cannot drift apart. Removal binds the methods
// afresh and therefore relies on bindings of the same object and method comparing equal.
void FlxSystemButton::listen(bool add) {
  const std::pair<const char*, Callable> listeners[] = {
      {"mouseUp", Callable::bind(this, &FlxSystemButton::onMouseUp)},
      {"mouseDown", Callable::bind(this, &FlxSystemButton::onMouseDown)},
      {"mouseOut", Callable::bind(this, &FlxSystemButton::onMouseOut)},
      {"mouseOver", Callable::bind(this, &FlxSystemButton::onMouseOver)}};
  for (const auto& [type, fn] : listeners) {
    if (add) addEventListener(type, fn);
    else removeEventListener(type, fn);
  }
}

void FlxSystemButton::changeIcon(Ref<BitmapData> icon) {
  // The old child goes first, or the new icon would be stacked on top of it.
  if (_icon) removeChild(_icon);
  _icon = platform::rt::make<Bitmap>(std::move(icon));
  addChild(_icon);
}

bool FlxSystemButton::set_toggled(bool value) {
  // Outside toggle mode the flag is still stored, but the alpha is left to hovering.
  if (toggleMode) set_alpha(value ? 0.3 : 1.0);
  return toggled = value;
}

void FlxSystemButton::destroy() {
  listen(false);
  _icon = nullptr;
  upHandler = nullptr;
}

void FlxSystemButton::onMouseDown(Ref<Event>) { _mouseDown = true; }

void FlxSystemButton::onMouseUp(Ref<Event>) {
  // A release without a press before it, as when the pointer was pressed elsewhere and dragged
  // here, does nothing.
  if (!enabled || !_mouseDown) return;
  // The state is settled before the handler runs: it can read the new toggled value, and no member
  // is touched after it returns.
  set_toggled(!toggled);
  _mouseDown = false;
  // A copy: the handler may destroy the button (a window's close button).
  if (platform::rt::Callable handler = upHandler) handler();
}

void FlxSystemButton::onMouseOver(Ref<Event>) {
  // A relative step, undone by onMouseOut: alpha 1.0 becomes 0.8 and then 1.0 again.
  if (enabled) set_alpha(get_alpha() - 0.2);
}

void FlxSystemButton::onMouseOut(Ref<Event>) {
  if (enabled) set_alpha(get_alpha() + 0.2);
}

}  // namespace flixel::system::ui

RT_REFLECT(flixel::system::ui::FlxSystemButton, "flixel.system.ui.FlxSystemButton") {
  using T = flixel::system::ui::FlxSystemButton;
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<platform::display::BitmapData>, platform::rt::Callable, bool>(
      {Value(), Value(), Value(false)});
  c.field("upHandler", &T::upHandler);
  c.field("enabled", &T::enabled);
  c.field("toggleMode", &T::toggleMode);
  c.property("toggled", &T::get_toggled, &T::set_toggled, &T::toggled);
  c.field("_icon", &T::_icon);
  c.field("_mouseDown", &T::_mouseDown);
  // A handler is reachable by name but not one of the button's listed fields.
  platform::rt::leaveOutOfFieldList(c.info(), "upHandler");
  c.method("changeIcon", &T::changeIcon);
  c.method("destroy", &T::destroy);
  c.method("onMouseDown", &T::onMouseDown);
  c.method("onMouseUp", &T::onMouseUp);
  c.method("onMouseOver", &T::onMouseOver);
  c.method("onMouseOut", &T::onMouseOut);
}
