#pragma once
// The keyboard, `FlxG.keys`: the key manager over the FlxKey codes, with one
// input per named key (93) in the table's order, and a correction table for
// (character code, key code) pairs some platforms send for other keys.
//
// Our platform always sends a character code for letter keys, Ctrl held or
// not, so the corrections made for a character code of 0 never turn Ctrl+P
// into F1 or Ctrl+V into F7.
//
// While the window takes typed text (a text field has the focus), the keys
// that type or edit text belong to the field alone: they never reach the key
// lists, so neither the volume, mute, fullscreen and debug keys nor a
// screen's shortcuts see "-", "0" or "s" typed into a name. Enter, Escape,
// Tab, Up, Down and the function keys still reach the screens.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/FlxKeyManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/system/replay/CodeValuePair.h"
#include "platform/runtime/Array.h"

namespace flixel::input::keyboard {

class FlxKeyboard : public flixel::input::FlxKeyManager<int32_t, FlxKeyList> {
  RT_DECLARE_CLASS(FlxKeyboard, flixel::input::FlxKeyManagerBase)
 public:
  FlxKeyboard();

  void onKeyUp(KeyEvent event) override;
  void onKeyDown(KeyEvent event) override;
  // A key a focused text field takes: one that types a character, and the
  // editing keys (Backspace, Delete, Left, Right, Home, End).
  static bool typesText(int32_t keyCode);
  // The corrected code of "charCode_keyCode", else the event's key code.
  int32_t resolveKeyCode(const KeyEvent& event) override;

  // The pressed keys as (code, state) pairs in key-list order; null when
  // none is pressed.
  platform::rt::Ref<platform::rt::Array> record() const;
  // Sets each listed key's current state; codes without a key are skipped.
  void playback(const platform::rt::Ref<platform::rt::Array>& pairs);

  static const std::unordered_map<std::string, int32_t>& nativeCorrection();
};

}  // namespace flixel::input::keyboard
