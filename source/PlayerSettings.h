#pragma once
// The players: the first with the keyboard scheme Solo, and one gamepad per
// player for the first two connected. Every screen reads
// PlayerSettings::player1->controls.

#include <cstdint>

#include "Controls.h"
#include "engine/util/FlxSignal.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class PlayerSettings : public platform::rt::Object {
  RT_DECLARE_CLASS(PlayerSettings, platform::rt::Object)
 public:
  PlayerSettings(int32_t id, KeyboardScheme scheme);

  // Creates the first player when absent, then binds the default gamepad
  // table to the gamepads in slots 0 and 1 (the second one to a second
  // player). An empty slot is left unbound. Safe to run again: the bindings
  // are added again, which changes no query.
  static void init();
  // No players; the avatars and signals stay.
  static void reset();
  void setKeyboardScheme(KeyboardScheme scheme);
  // The first player's controls take the saved key bindings again.
  static void reloadControls();

  int32_t id;
  platform::rt::Ref<Controls> controls;

  static platform::rt::Ref<PlayerSettings> player1;
  static platform::rt::Ref<PlayerSettings> player2;
  static int32_t numPlayers;
  static int32_t numAvatars;
  static platform::rt::Ref<flixel::util::FlxSignal1> onAvatarAdd;
  static platform::rt::Ref<flixel::util::FlxSignal1> onAvatarRemove;
};
