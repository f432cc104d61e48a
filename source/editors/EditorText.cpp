/*
 * Small string helpers with no state of their own. The paste path runs from the clipboard through
 * ClipboardAdd into pasteInto, which rewrites the whole field, while trimming and number reading
 * share one blank test. Two of the helpers are registered for reflection, and a static initialiser
 * hands the file dialog a callback.
 */
#include "editors/EditorText.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/app/Clipboard.h"
#include "platform/runtime/ClassBuilder.h"
#include "Paths.h"
#include "platform/ui/kit/FileDialogPanel.h"
#include "platform/ui/kit/FlxUIInputText.h"

namespace editors {

namespace {
// Bytes of multi-byte UTF-8 characters fall outside both ranges, whether char is signed or not, so
// trimming never cuts into one.
bool isWs(char c) { return c == ' ' || (c >= 9 && c <= 13); }
}  // namespace

std::string EditorText::ClipboardAdd(const std::optional<std::string>& prefix) {
  std::string out = prefix.value_or("");
  std::string pasted = platform::app::Clipboard::get_text().value_or("");
  pasted.erase(std::remove(pasted.begin(), pasted.end(), '\n'), pasted.end());
  return out + pasted;
}

void EditorText::pasteInto(flixel::addons::ui::FlxUIInputText& field) {
  std::string text = ClipboardAdd(field.get_text());
  field.set_text(text);
  field.set_caretIndex(static_cast<int32_t>(text.size()));
}

std::string EditorText::trimWs(const std::string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && isWs(text[start])) ++start;
  while (end > start && isWs(text[end - 1])) --end;
  return text.substr(start, end - start);
}

std::optional<int32_t> EditorText::parseIntPrefix(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isWs(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  // A hex digit must follow the x: "0x1F" gives 31, but "0xg" stays decimal and gives 0, stopping
  // at the x.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
    base = 16;
    i += 2;
  }
  int64_t value = 0;
  bool any = false;
  // Holding the value at 2^40 keeps the next multiply by 16 well inside 64 bits, yet is still far
  // enough past 32 bits for the final clamp to work.
  constexpr int64_t cap = int64_t{1} << 40;
  for (; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int digit;
    if (std::isdigit(c))
      digit = c - '0';
    else if (base == 16 && std::isxdigit(c))
      digit = std::tolower(c) - 'a' + 10;
    else
      break;
    any = true;
    value = std::min(cap, value * base + digit);
  }
  // Text such as "", "-" or "abc" ends here, which keeps "no number" apart from a real 0.
  if (!any) return std::nullopt;
  if (negative) value = -value;
  value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(value);
}

std::string EditorText::toDisplayString(const platform::rt::Value& value) { return value.toString(); }

}  // namespace editors

RT_REFLECT(editors::EditorText, "editors.EditorText") {
  using T = editors::EditorText;
  c.staticMethod("trimWs", &T::trimWs);
  c.staticMethod("toDisplayString", &T::toDisplayString);
}

// The file dialog's shortcut to the mod folder the editors work in.
RT_STATIC_INIT(EditorFileDialogModFolder, 0) {
  // The folder is read on each call, so a later change of mod is followed.
  flixel::addons::ui::FileDialogPanel::currentModFolder = [] { return Paths::currentModDirectory; };
}
