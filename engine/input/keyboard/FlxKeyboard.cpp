/*
 * Decides which key events reach the key manager and under which code. Both handlers first resolve
 * the event through the correction table and hold back typing keys while the stage takes text
 * input; other events go on to the base handlers. For replays, record copies the pressed keys'
 * states out by code and playback writes them straight back into the inputs, without events.
 */
#include "engine/input/keyboard/FlxKeyboard.h"

#include "engine/core/FlxG.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input::keyboard {

using flixel::system::replay::CodeValuePair;
using platform::rt::Ref;

// ANY and NONE are table entries but get no input of their own, so record cannot list them. The
// order of these addKey calls follows the table.
FlxKeyboard::FlxKeyboard() {
  for (const FlxKey::Entry& e : FlxKey::table())
    if (e.code != FlxKey::ANY && e.code != FlxKey::NONE) addKey(e.code);
}

// Keys are "charCode_keyCode" in decimal, exactly as resolveKeyCode builds them. The map is built
// on the first call and never freed, so the reference stays valid until the program ends, even
// during static destruction.
const std::unordered_map<std::string, int32_t>& FlxKeyboard::nativeCorrection() {
  static const auto* table = new std::unordered_map<std::string, int32_t>{
      {"0_64", FlxKey::INSERT},        {"0_65", FlxKey::END},          {"0_67", FlxKey::PAGEDOWN},
      {"0_69", FlxKey::NONE},          {"0_73", FlxKey::PAGEUP},       {"0_266", FlxKey::DELETE},
      {"123_222", FlxKey::LBRACKET},   {"125_187", FlxKey::RBRACKET},  {"126_233", FlxKey::GRAVEACCENT},
      {"0_80", FlxKey::F1},            {"0_81", FlxKey::F2},           {"0_82", FlxKey::F3},
      {"0_83", FlxKey::F4},            {"0_84", FlxKey::F5},           {"0_85", FlxKey::F6},
      {"0_86", FlxKey::F7},            {"0_87", FlxKey::F8},           {"0_88", FlxKey::F9},
      {"0_89", FlxKey::F10},           {"0_90", FlxKey::F11},          {"48_224", FlxKey::ZERO},
      {"49_38", FlxKey::ONE},          {"50_233", FlxKey::TWO},        {"51_34", FlxKey::THREE},
      {"52_222", FlxKey::FOUR},        {"53_40", FlxKey::FIVE},        {"54_189", FlxKey::SIX},
      {"55_232", FlxKey::SEVEN},       {"56_95", FlxKey::EIGHT},       {"57_231", FlxKey::NINE},
      {"48_64", FlxKey::NUMPADZERO},   {"49_65", FlxKey::NUMPADONE},   {"50_66", FlxKey::NUMPADTWO},
      {"51_67", FlxKey::NUMPADTHREE},  {"52_68", FlxKey::NUMPADFOUR},  {"53_69", FlxKey::NUMPADFIVE},
      {"54_70", FlxKey::NUMPADSIX},    {"55_71", FlxKey::NUMPADSEVEN}, {"56_72", FlxKey::NUMPADEIGHT},
      {"57_73", FlxKey::NUMPADNINE},   {"43_75", FlxKey::NUMPADPLUS},  {"45_77", FlxKey::NUMPADMINUS},
      {"47_79", FlxKey::SLASH},        {"46_78", FlxKey::NUMPADPERIOD}, {"42_74", FlxKey::NUMPADMULTIPLY},
  };
  return *table;
}

namespace {
// With no stage there is no text input, so keys go through as usual.
bool textFieldHasKeyboard() {
  platform::display::Stage* stage = flixel::FlxG::get_stage();
  return stage && stage->get_textInput();
}
}  // namespace

// Expects a corrected code, not the raw one of the event. The range tests take in whatever lies
// between their ends, so the numbering in FlxKey matters here.
bool FlxKeyboard::typesText(int32_t code) {
  if ((code >= FlxKey::A && code <= FlxKey::Z) || (code >= FlxKey::ZERO && code <= FlxKey::NINE)) return true;
  if (code >= FlxKey::NUMPADZERO && code <= FlxKey::NUMPADPERIOD) return true;  // digits and operators
  switch (code) {
    case FlxKey::SPACE: case FlxKey::MINUS: case FlxKey::PLUS: case FlxKey::COMMA: case FlxKey::PERIOD:
    case FlxKey::SLASH: case FlxKey::SEMICOLON: case FlxKey::QUOTE: case FlxKey::LBRACKET: case FlxKey::RBRACKET:
    case FlxKey::BACKSLASH: case FlxKey::GRAVEACCENT: case FlxKey::BACKSPACE: case FlxKey::DELETE:
    case FlxKey::LEFT: case FlxKey::RIGHT: case FlxKey::HOME: case FlxKey::END:
      return true;
    default:
      return false;
  }
}

void FlxKeyboard::onKeyDown(KeyEvent event) {
  // The test must come before the move below, which gives the event away.
  if (textFieldHasKeyboard() && typesText(resolveKeyCode(event))) return;
  FlxKeyManagerBase::onKeyDown(std::move(event));
}

void FlxKeyboard::onKeyUp(KeyEvent event) {
  if (textFieldHasKeyboard() && typesText(resolveKeyCode(event))) {
    // Held from before the field took the keyboard: let go without a
    // "just released" step, which the volume keys would answer.
    if (Input* key = find(resolveKeyCode(event))) key->reset();
    return;
  }
  FlxKeyManagerBase::onKeyUp(std::move(event));
}

// Character code 0 with key code 80 gives "0_80", which the table turns into F1. Character code
// 112 with key code 80 gives "112_80", which has no entry, so the event's own 80 is returned. The
// underscore keeps pairs such as 1, 23 and 12, 3 apart.
int32_t FlxKeyboard::resolveKeyCode(const KeyEvent& event) {
  if (!event) return FlxKey::NONE;
  std::string text = std::to_string(event->charCode) + "_" + std::to_string(event->keyCode);
  auto found = nativeCorrection().find(text);
  return found == nativeCorrection().end() ? event->keyCode : found->second;
}

Ref<platform::rt::Array> FlxKeyboard::record() const {
  Ref<platform::rt::Array> pairs;
  for (const InputRef& key : _keyListArray) {
    if (!key || !key->get_pressed()) continue;
    // The array is made at the first pressed key, so a step with no key down allocates nothing and
    // returns null.
    if (!pairs) pairs = platform::rt::make<platform::rt::Array>();
    pairs->push(platform::rt::Value(platform::rt::make<CodeValuePair>(key->ID, key->current)));
  }
  return pairs;
}

// Writes the state directly instead of pressing or releasing. Null changes nothing, and keys that
// are not listed keep the state they had, so neither counts as a release.
void FlxKeyboard::playback(const Ref<platform::rt::Array>& pairs) {
  if (!pairs) return;
  for (const platform::rt::Value& v : pairs->items)
    if (auto pair = v.as<CodeValuePair>())
      if (Input* key = find(pair->code)) key->current = pair->value;
}

}  // namespace flixel::input::keyboard

// The four lists are inherited members, so their addresses have the base class's member type. The
// casts turn them into members of FlxKeyboard with a const reference.
RT_REFLECT(flixel::input::keyboard::FlxKeyboard, "flixel.input.keyboard.FlxKeyboard") {
  using List = const platform::rt::Ref<flixel::input::keyboard::FlxKeyList>;
  c.constructor<>();
  c.field("pressed", static_cast<List FlxKeyboard::*>(&FlxKeyboard::pressed));
  c.field("released", static_cast<List FlxKeyboard::*>(&FlxKeyboard::released));
  c.field("justPressed", static_cast<List FlxKeyboard::*>(&FlxKeyboard::justPressed));
  c.field("justReleased", static_cast<List FlxKeyboard::*>(&FlxKeyboard::justReleased));
  c.method("record", &FlxKeyboard::record);
  c.method("playback", &FlxKeyboard::playback);
}
