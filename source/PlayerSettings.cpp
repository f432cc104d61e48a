/*
 * Keeps up to two players and gives each its own controls. Start-up code registers the key-binding
 * hook and makes the two signals; init then creates the players and binds gamepads, and may run
 * again because it creates a player only when its static reference is null. reset clears the
 * references and the count together, so a later init starts afresh.
 */
#include "PlayerSettings.h"

#include "ClientPrefs.h"

#include "engine/core/FlxG.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/runtime/ClassBuilder.h"

using platform::rt::make;
using platform::rt::Ref;

Ref<PlayerSettings> PlayerSettings::player1;
Ref<PlayerSettings> PlayerSettings::player2;
int32_t PlayerSettings::numPlayers = 0;
int32_t PlayerSettings::numAvatars = 0;
Ref<flixel::util::FlxSignal1> PlayerSettings::onAvatarAdd;
Ref<flixel::util::FlxSignal1> PlayerSettings::onAvatarRemove;

// Ids count from 0, so player1 has id 0 and controls named "player0".
PlayerSettings::PlayerSettings(int32_t idValue, KeyboardScheme scheme)
    : id(idValue), controls(make<Controls>("player" + std::to_string(idValue), scheme)) {}

namespace {

// The count of active gamepads doesn't tell which slots are filled: with gamepads in slots 1 and 2
// the count is 2, yet slot 0 is empty, so player1 gets no gamepad and player2 gets slot 1.
bool slotHoldsGamepad(int32_t slot) {
  auto& pads = flixel::FlxG::gamepads;
  return pads && pads->getByID(slot) != nullptr;
}

}  // namespace

void PlayerSettings::init() {
  if (!player1) {
    player1 = make<PlayerSettings>(0, KeyboardScheme::Solo());
    ++numPlayers;
  }
  int32_t numGamepads = flixel::FlxG::gamepads ? flixel::FlxG::gamepads->get_numActiveGamepads() : 0;
  // A slot emptied by a removed gamepad while another stays connected is
  // left unbound rather than failing the title screen.
  if (numGamepads > 0 && slotHoldsGamepad(0)) player1->controls->addDefaultGamepad(0);
  if (numGamepads > 1) {
    if (!player2) {
      player2 = make<PlayerSettings>(1, KeyboardScheme::None());
      ++numPlayers;
    }
    if (slotHoldsGamepad(1)) player2->controls->addDefaultGamepad(1);
  }
}

void PlayerSettings::reset() {
  player1 = nullptr;
  player2 = nullptr;
  numPlayers = 0;
}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) { controls->setKeyboardScheme(scheme); }

void PlayerSettings::reloadControls() {
  // The hook is registered before init has run, so player1 may still be null here; it is null
  // again after reset.
  if (player1 && player1->controls) player1->controls->reloadControls();
}

RT_STATIC_INIT(PlayerSettings_bindings, 0) { ClientPrefs::addBindingApplier(&PlayerSettings::reloadControls); }

// Made outside init, so the signals exist without a player and outlast reset.
RT_STATIC_INIT(PlayerSettings_signals, 0) {
  PlayerSettings::onAvatarAdd = make<flixel::util::FlxSignal1>();
  PlayerSettings::onAvatarRemove = make<flixel::util::FlxSignal1>();
}

RT_REFLECT(PlayerSettings, "PlayerSettings") {
  c.constructor<int32_t, KeyboardScheme>();
  c.field("id", &PlayerSettings::id);
  c.field("controls", &PlayerSettings::controls);
  c.method("setKeyboardScheme", &PlayerSettings::setKeyboardScheme);
  c.staticField("player1", &PlayerSettings::player1);
  c.staticField("player2", &PlayerSettings::player2);
  c.staticField("numPlayers", &PlayerSettings::numPlayers);
  c.staticField("numAvatars", &PlayerSettings::numAvatars);
  c.staticField("onAvatarAdd", &PlayerSettings::onAvatarAdd);
  c.staticField("onAvatarRemove", &PlayerSettings::onAvatarRemove);
  c.staticMethod("init", &PlayerSettings::init);
  c.staticMethod("reset", &PlayerSettings::reset);
}
