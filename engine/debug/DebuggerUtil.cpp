/*
 * Builds or configures text fields in one shared style. Creating a field is only a fresh TextField
 * passed through the same set-up as an existing one, so a style change belongs in initTextField.
 */
#include "engine/debug/DebuggerUtil.h"

#include <utility>

#include "engine/system/FlxAssets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/TextFormat.h"

namespace flixel::system::debug {

using platform::display::TextField;
using platform::rt::Ref;

Ref<TextField> DebuggerUtil::createTextField(double x, double y, uint32_t color, int32_t size) {
  return initTextField(platform::rt::make<TextField>(), x, y, color, size);
}

// Changes the given field in place and returns that same field; it is dereferenced at once, so it
// must not be null.
Ref<TextField> DebuggerUtil::initTextField(Ref<TextField> textField, double x, double y, uint32_t color,
                                           int32_t size) {
  textField->set_x(x);
  textField->set_y(y);
  textField->set_multiline(false);
  textField->set_wordWrap(false);
  textField->set_embedFonts(true);
  textField->set_selectable(false);
  textField->set_defaultTextFormat(platform::rt::make<platform::text::TextFormat>(
      flixel::system::FlxAssets::FONT_DEBUGGER, static_cast<double>(size), color & 0xFFFFFF));
  // 0x80FF0000 splits into text colour 0xFF0000 and alpha 128 / 255, about 0.5.
  textField->set_alpha(static_cast<double>((color >> 24) & 0xFF) / 255.0);
  textField->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
  return textField;
}

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::DebuggerUtil, "flixel.system.debug.DebuggerUtil") {
  using T = flixel::system::debug::DebuggerUtil;
  using platform::rt::Value;
  c.staticMethod("createTextField", &T::createTextField,
                 {Value(0.0), Value(0.0), Value(static_cast<int32_t>(0xFFFFFFFF)), Value(12)});
  // Four defaults for five parameters: the text field itself must be passed.
  c.staticMethod("initTextField", &T::initTextField,
                 {Value(0.0), Value(0.0), Value(static_cast<int32_t>(0xFFFFFFFF)), Value(12)});
  c.staticMethod("fixSize", &T::fixSize);
}
