/*
 * Translates an SDL keycode into three independent answers: a key code, a typed character and a
 * location on the keyboard. The methods keep no state and depend on the keycode, plus the shift
 * flag for characters. Runs of consecutive SDL keycodes are handled by offset, the rest by switch,
 * and an unlisted key gives 0.
 */
#include "platform/app/KeyMap.h"

#include <cstring>

namespace platform::app {

int KeyMap::keyCode(SDL_Keycode key) {
  // SDL's letter keycodes are the lower-case ASCII values, so SDLK_c is 2 past SDLK_a and gives
  // 67.
  if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  // F13 does not follow F12 in SDL's numbering, so it needs a range of its own.
  if (key >= SDLK_F13 && key <= SDLK_F15) return 124 + (key - SDLK_F13);
  // SDL places keypad 0 after keypad 9, so it can't join this range and has its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    // Both enter keys give 13; keyLocation tells them apart with 3 against 0.
    case SDLK_KP_ENTER: return 13;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_LGUI:
    case SDLK_RGUI: return 15;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    case SDLK_PRINTSCREEN: return 301;
    case SDLK_APPLICATION: return 302;
    default: return 0;
  }
}

int KeyMap::charCode(SDL_Keycode key, bool shift) {
  if (key >= SDLK_a && key <= SDLK_z) return (shift ? 'A' : 'a') + (key - SDLK_a);
  // Keypad keys type the same character whether or not shift is held.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return '0';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PERIOD: return '.';
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_ENTER:
    case SDLK_RETURN: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_ESCAPE: return 27;
    case SDLK_DELETE: return 127;
    default: break;
  }
  // The printable keys of the US layout and their shifted symbols.
  static const char plain[] = "0123456789-=[]\\;',./` ";
  // Each position pairs with the same position in plain, so both strings must change together: '2'
  // sits at index 2 and shifts to '@'.
  static const char shifted[] = ")!@#$%^&*(_+{}|:\"<>?~ ";
  // Zero is kept out because strchr would match the terminator. The upper bound stops large
  // keycodes from being cut down to a char: F2 would otherwise become ';'.
  if (key > 0 && key < 128) {
    const char* at = std::strchr(plain, static_cast<char>(key));
    if (at) return shift ? shifted[at - plain] : *at;
  }
  return 0;
}

int KeyMap::keyLocation(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_LCTRL:
    case SDLK_LALT:
    case SDLK_LGUI: return 1;
    case SDLK_RSHIFT:
    case SDLK_RCTRL:
    case SDLK_RALT:
    case SDLK_RGUI: return 2;
    default: break;
  }
  if ((key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0 || key == SDLK_KP_MULTIPLY || key == SDLK_KP_PLUS ||
      key == SDLK_KP_MINUS || key == SDLK_KP_PERIOD || key == SDLK_KP_DIVIDE || key == SDLK_KP_ENTER)
    return 3;
  return 0;
}

}  // namespace platform::app
