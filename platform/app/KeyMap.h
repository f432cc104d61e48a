#pragma once
// SDL keys to the display kit's key codes and character codes.

#include <SDL2/SDL_keyboard.h>

namespace platform::app {

class KeyMap {
 public:
  // Key code as the stage reports it (A = 65, digits 48..57, LEFT = 37,
  // F1 = 112, numeric pad 0 = 96, ...); 0 for keys without one.
  static int keyCode(SDL_Keycode key);
  // Character code the key types: lower-case letters unless shifted, the
  // shifted symbol of the US layout, 13 for enter, 0 for keys that type
  // nothing (arrows, modifiers, function keys).
  static int charCode(SDL_Keycode key, bool shift);
  // 0 standard, 1 left, 2 right, 3 numeric pad.
  static int keyLocation(SDL_Keycode key);
};

}  // namespace platform::app
