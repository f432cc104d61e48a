#pragma once
// Text helpers the content editors share: the paste into a field, trimming,
// the whole-number prefix reader and the short text form of values.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel::addons::ui {
class FlxUIInputText;
}

namespace editors {

class EditorText : public platform::rt::Object {
  RT_DECLARE_CLASS(EditorText, platform::rt::Object)
 public:
  EditorText() = delete;

  // The prefix followed by the clipboard's text with its line feeds removed
  // (a null prefix counts as ""). The kit types nothing while Control is
  // held, so Control+V left no "v" in the field and the prefix is kept whole.
  static std::string ClipboardAdd(const std::optional<std::string>& prefix = std::string());
  // Pastes at the end of the field and puts the caret after it; the caller
  // then sends its own "change_input_text", so a paste counts as typing.
  static void pasteInto(flixel::addons::ui::FlxUIInputText& field);

  // Without the characters 9 to 13 and 32 at both ends.
  static std::string trimWs(const std::string& text);
  // The whole number the text starts with (blanks first, then an optional
  // sign, then decimal digits or "0x" and hex digits); none gives no value.
  // Values past the 32-bit range stop at its ends.
  static std::optional<int32_t> parseIntPrefix(const std::string& text);
  // The run time's text form: lists as "[10,0]", whole floats without a fraction.
  static std::string toDisplayString(const platform::rt::Value& value);
};

}  // namespace editors
