#pragma once
// The key codes and names of the keyboard: 95 named codes, ANY (-2) and NONE
// (-1) among them. The table's declaration order is the keyboard's key-list
// order, so "the first key pressed" is the same on every run.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

// ENTRY(name, code), in declaration order. (Not X: the key X would take
// the macro's own name.)
#define FLX_KEY_TABLE(ENTRY)                                                                                          \
  ENTRY(ANY, -2) ENTRY(NONE, -1) ENTRY(A, 65) ENTRY(B, 66) ENTRY(C, 67) ENTRY(D, 68) ENTRY(E, 69) ENTRY(F, 70)        \
  ENTRY(G, 71) ENTRY(H, 72) ENTRY(I, 73) ENTRY(J, 74) ENTRY(K, 75) ENTRY(L, 76) ENTRY(M, 77) ENTRY(N, 78)             \
  ENTRY(O, 79) ENTRY(P, 80) ENTRY(Q, 81) ENTRY(R, 82) ENTRY(S, 83) ENTRY(T, 84) ENTRY(U, 85) ENTRY(V, 86)             \
  ENTRY(W, 87) ENTRY(X, 88) ENTRY(Y, 89) ENTRY(Z, 90) ENTRY(ZERO, 48) ENTRY(ONE, 49) ENTRY(TWO, 50)                   \
  ENTRY(THREE, 51) ENTRY(FOUR, 52) ENTRY(FIVE, 53) ENTRY(SIX, 54) ENTRY(SEVEN, 55) ENTRY(EIGHT, 56) ENTRY(NINE, 57)   \
  ENTRY(PAGEUP, 33) ENTRY(PAGEDOWN, 34) ENTRY(HOME, 36) ENTRY(END, 35) ENTRY(INSERT, 45) ENTRY(ESCAPE, 27)            \
  ENTRY(MINUS, 189) ENTRY(PLUS, 187) ENTRY(DELETE, 46) ENTRY(BACKSPACE, 8) ENTRY(LBRACKET, 219)                       \
  ENTRY(RBRACKET, 221) ENTRY(BACKSLASH, 220) ENTRY(CAPSLOCK, 20) ENTRY(SEMICOLON, 186) ENTRY(QUOTE, 222)              \
  ENTRY(ENTER, 13) ENTRY(SHIFT, 16) ENTRY(COMMA, 188) ENTRY(PERIOD, 190) ENTRY(SLASH, 191) ENTRY(GRAVEACCENT, 192)    \
  ENTRY(CONTROL, 17) ENTRY(ALT, 18) ENTRY(SPACE, 32) ENTRY(UP, 38) ENTRY(DOWN, 40) ENTRY(LEFT, 37) ENTRY(RIGHT, 39)   \
  ENTRY(TAB, 9) ENTRY(PRINTSCREEN, 301) ENTRY(F1, 112) ENTRY(F2, 113) ENTRY(F3, 114) ENTRY(F4, 115) ENTRY(F5, 116)    \
  ENTRY(F6, 117) ENTRY(F7, 118) ENTRY(F8, 119) ENTRY(F9, 120) ENTRY(F10, 121) ENTRY(F11, 122) ENTRY(F12, 123)         \
  ENTRY(NUMPADZERO, 96) ENTRY(NUMPADONE, 97) ENTRY(NUMPADTWO, 98) ENTRY(NUMPADTHREE, 99) ENTRY(NUMPADFOUR, 100)       \
  ENTRY(NUMPADFIVE, 101) ENTRY(NUMPADSIX, 102) ENTRY(NUMPADSEVEN, 103) ENTRY(NUMPADEIGHT, 104)                        \
  ENTRY(NUMPADNINE, 105) ENTRY(NUMPADMINUS, 109) ENTRY(NUMPADPLUS, 107) ENTRY(NUMPADPERIOD, 110)                      \
  ENTRY(NUMPADMULTIPLY, 106)

namespace flixel::input::keyboard {

class FlxKey : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxKey, platform::rt::Object)
 public:
  FlxKey() = delete;

#define FLX_KEY_CONSTANT(name, code) static constexpr int32_t name = code;
  FLX_KEY_TABLE(FLX_KEY_CONSTANT)
#undef FLX_KEY_CONSTANT

  struct Entry {
    const char* name;
    int32_t code;
  };
  // All 95, in declaration order.
  static std::span<const Entry> table();

  // Case does not matter; an unknown name (and "NONE") gives NONE.
  static int32_t fromString(std::string_view name);
  // The name, or null for NONE and every code outside the table.
  static platform::rt::Value toString(int32_t code);
  // The same without a value: null pointer for no name.
  static const char* nameOf(int32_t code);

  // Name to code and code to name, the 94 names other than NONE.
  static platform::rt::Value get_fromStringMap();
  static platform::rt::Value get_toStringMap();
};

}  // namespace flixel::input::keyboard
