/*
 * Turns a key code into a short label, taking the first source that answers. A fixed table comes
 * first, then digits worked out from the code's distance to the zero key of its row or pad, and
 * last the engine's own name with its case changed.
 */
#include "InputFormatter.h"

#include "engine/input/keyboard/FlxKey.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::input::keyboard::FlxKey;

namespace {

const char* fixedLabel(int32_t key) {
  switch (key) {
    case FlxKey::NONE: return "---";
    case FlxKey::BACKSPACE: return "BckSpc";
    case FlxKey::CONTROL: return "Ctrl";
    case FlxKey::ALT: return "Alt";
    case FlxKey::CAPSLOCK: return "Caps";
    case FlxKey::PAGEUP: return "PgUp";
    case FlxKey::PAGEDOWN: return "PgDown";
    case FlxKey::NUMPADMULTIPLY: return "#*";
    case FlxKey::NUMPADPLUS: return "#+";
    case FlxKey::NUMPADMINUS: return "#-";
    case FlxKey::NUMPADPERIOD: return "#.";
    case FlxKey::SEMICOLON: return ";";
    case FlxKey::COMMA: return ",";
    case FlxKey::PERIOD: return ".";
    case FlxKey::GRAVEACCENT: return "`";
    case FlxKey::LBRACKET: return "[";
    case FlxKey::RBRACKET: return "]";
    case FlxKey::QUOTE: return "'";
    case FlxKey::PRINTSCREEN: return "PrtScrn";
    default: return nullptr;
  }
}

}  // namespace

std::string InputFormatter::getKeyName(int32_t key) {
  if (const char* label = fixedLabel(key)) return label;
  // The digit comes from arithmetic on the code, so it relies on the ten codes being consecutive:
  // ZERO + 7 gives '0' + 7, which is "7". The pad's digits work alike with "#" in front.
  if (key >= FlxKey::ZERO && key <= FlxKey::NINE) return std::string(1, static_cast<char>('0' + key - FlxKey::ZERO));
  if (key >= FlxKey::NUMPADZERO && key <= FlxKey::NUMPADNINE)
    return "#" + std::string(1, static_cast<char>('0' + key - FlxKey::NUMPADZERO));
  const char* name = FlxKey::nameOf(key);
  if (!name || !*name) return "---";
  std::string label(name);
  // Starting at 1 keeps the first letter as it is, so a name such as "ENTER" becomes "Enter".
  for (size_t i = 1; i < label.size(); ++i)
    if (label[i] >= 'A' && label[i] <= 'Z') label[i] = static_cast<char>(label[i] - 'A' + 'a');
  return label;
}

RT_REFLECT(InputFormatter, "InputFormatter") { c.staticMethod("getKeyName", &InputFormatter::getKeyName); }
