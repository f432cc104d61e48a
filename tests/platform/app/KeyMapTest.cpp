/*
 * Checks how SDL key symbols become a key code, a character code and a key location, first against
 * a table of known keys and then with a sweep over the letters.
 */
#include <gtest/gtest.h>

#include "platform/app/KeyMap.h"

using platform::app::KeyMap;

namespace {

struct KeyCase {
  SDL_Keycode key;
  bool shift;
  // Stands for the key whatever shift does: SDLK_1 gives 49 both ways, while its character goes
  // from '1' to '!'.
  int keyCode;
  // 0 for keys that type nothing, such as arrows and function keys; Backspace and Delete do carry
  // one, 8 and 127.
  int charCode;
  // 0 for an ordinary key, 1 for the left and 2 for the right of a pair, 3 for the keypad.
  int location;
};

TEST(KeyMapTest, SdlKeysGiveStageCodes) {
  const KeyCase cases[] = {
      {SDLK_a, false, 65, 'a', 0},       {SDLK_p, true, 80, 'P', 0},      {SDLK_e, false, 69, 'e', 0},
      {SDLK_1, false, 49, '1', 0},       {SDLK_1, true, 49, '!', 0},      {SDLK_LEFT, false, 37, 0, 0},
      {SDLK_UP, false, 38, 0, 0},        {SDLK_RIGHT, false, 39, 0, 0},   {SDLK_DOWN, false, 40, 0, 0},
      {SDLK_F1, false, 112, 0, 0},       {SDLK_F12, false, 123, 0, 0},    {SDLK_RETURN, false, 13, 13, 0},
      {SDLK_ESCAPE, false, 27, 27, 0},   {SDLK_SPACE, false, 32, ' ', 0}, {SDLK_BACKSPACE, false, 8, 8, 0},
      {SDLK_LSHIFT, true, 16, 0, 1},     {SDLK_RCTRL, false, 17, 0, 2},   {SDLK_KP_0, false, 96, '0', 3},
      {SDLK_KP_5, false, 101, '5', 3},   {SDLK_KP_PLUS, false, 107, '+', 3}, {SDLK_MINUS, false, 189, '-', 0},
      {SDLK_EQUALS, true, 187, '+', 0},  {SDLK_SEMICOLON, false, 186, ';', 0}, {SDLK_BACKQUOTE, false, 192, '`', 0},
      {SDLK_LEFTBRACKET, false, 219, '[', 0}, {SDLK_QUOTE, false, 222, '\'', 0}, {SDLK_PRINTSCREEN, false, 301, 0, 0},
      {SDLK_DELETE, false, 46, 127, 0},  {SDLK_HOME, false, 36, 0, 0},    {SDLK_PAGEDOWN, false, 34, 0, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyMap::keyCode(c.key), c.keyCode) << SDL_GetKeyName(c.key);
    EXPECT_EQ(KeyMap::charCode(c.key, c.shift), c.charCode) << SDL_GetKeyName(c.key);
    EXPECT_EQ(KeyMap::keyLocation(c.key), c.location) << SDL_GetKeyName(c.key);
  }
}

TEST(KeyMapTest, LettersNeverTypeNothing) {
  // The keyboard's native-code correction turns (char 0, code 80..90) into
  // function keys: a letter must always carry its character.
  for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) {
    // P to Z have key codes 80 to 90, so a character of 0 would put them in that range, shifted or
    // not.
    EXPECT_NE(KeyMap::charCode(k, false), 0);
    EXPECT_NE(KeyMap::charCode(k, true), 0);
  }
}

}  // namespace
