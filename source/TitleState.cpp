#include "TitleState.h"

#include "engine/input/keyboard/FlxKey.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::input::keyboard::FlxKey;

// The built-in volume keys, until the settings apply the stored ones.
std::vector<int32_t> TitleState::muteKeys = {FlxKey::ZERO};
std::vector<int32_t> TitleState::volumeDownKeys = {FlxKey::NUMPADMINUS, FlxKey::MINUS};
std::vector<int32_t> TitleState::volumeUpKeys = {FlxKey::NUMPADPLUS, FlxKey::PLUS};

RT_REFLECT(TitleState, "TitleState") {
  c.staticField("muteKeys", &TitleState::muteKeys);
  c.staticField("volumeDownKeys", &TitleState::volumeDownKeys);
  c.staticField("volumeUpKeys", &TitleState::volumeUpKeys);
}
