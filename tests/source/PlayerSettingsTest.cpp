// The players: the first on the keyboard, gamepads in slots 0 and 1 bound
// to the first and second player, empty slots left unbound, and the
// stored keys applied again by the settings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ClientPrefs.h"
#include "GameTestSupport.h"
#include "PlayerSettings.h"
#include "TitleState.h"
#include "engine/core/FlxG.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/app/VirtualGamepad.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/runtime/Array.h"

using flixel::FlxG;
using flixel::input::gamepad::FlxGamepad;
using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Players and preferences are static and outlive a test, so the fixture resets both on either
// side. A test plugs in its pads with connect, then calls PlayerSettings::init, which binds
// whatever the manager's slots hold at that moment; a pad connected later needs another init.
class PlayerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerSettings::reset();
    ClientPrefs::restoreDefaults();
  }
  // Runs before the members below are destroyed, so the players are dropped while the game and the
  // pads still exist.
  void TearDown() override {
    PlayerSettings::reset();
    ClientPrefs::restoreDefaults();
  }
  // A virtual pad plugged in and seen by the manager.
  testing_gamepad::VirtualGamepad* connect() {
    // Held by unique_ptr so that the raw pointers handed to a test stay valid when a later connect
    // makes the vector grow.
    pads.push_back(std::make_unique<testing_gamepad::VirtualGamepad>("XInput Controller"));
    testing_gamepad::pump();
    return pads.back().get();
  }
  // The button goes down, and the next frame sees it.
  void hold(testing_gamepad::VirtualGamepad* pad, int button) {
    pad->button(button, true);
    testing_gamepad::pump();
    game.frame();
  }
  Ref<FlxGamepad> gamepadOf(const testing_gamepad::VirtualGamepad* pad) const {
    // Matches by device instance, not by slot, so a test can ask which slot a pad landed in.
    // Entries of the list may be null, and the result is null if no gamepad has this device.
    for (auto& g : FlxG::gamepads->_gamepads)
      if (g && g->get_device()->get_instanceID() == pad->instance()) return g;
    return nullptr;
  }
  static std::vector<int32_t> padInputs(const Ref<PlayerSettings>& player, int32_t id) {
    return player->controls->getInputsFor(Control::ACCEPT, Device::Gamepad(id));
  }

  // Members are destroyed in reverse order, so pads has to stay declared after game.
  testing_input::InputTestGame game;
  std::vector<std::unique_ptr<testing_gamepad::VirtualGamepad>> pads;  // unplugged before the game goes
};

}  // namespace

TEST_F(PlayerSettingsTest, WithoutGamepadsOnePlayerOnTheKeyboard) {
  PlayerSettings::init();
  ASSERT_TRUE(PlayerSettings::player1);
  EXPECT_EQ(PlayerSettings::numPlayers, 1);
  EXPECT_FALSE(PlayerSettings::player2);
  EXPECT_EQ(PlayerSettings::player1->id, 0);
  // Ids and names count from zero while the static fields count from one: player1 has id 0 and is
  // named "player0".
  EXPECT_EQ(PlayerSettings::player1->controls->get_name(), "player0");
  EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Solo());
  EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
  EXPECT_TRUE(padInputs(PlayerSettings::player1, 0).empty());
  game.key(true, FlxKey::SPACE);
  game.frame();
  EXPECT_TRUE(PlayerSettings::player1->controls->get_ACCEPT());
}

TEST_F(PlayerSettingsTest, TwoGamepadsMakeASecondPlayerOnTheSecondPad) {
  auto first = connect();
  auto second = connect();
  PlayerSettings::init();
  ASSERT_TRUE(PlayerSettings::player2);
  EXPECT_EQ(PlayerSettings::numPlayers, 2);
  auto& p1 = PlayerSettings::player1->controls;
  auto& p2 = PlayerSettings::player2->controls;
  EXPECT_EQ(p2->get_name(), "player1");
  EXPECT_EQ(p2->keyboardScheme, KeyboardScheme::None());
  EXPECT_TRUE(p2->getInputsFor(Control::ACCEPT, Device::Keys()).empty());
  // START on pad 1 must reach the second player alone; B on pad 0 below checks the other
  // direction.
  hold(second, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(p2->get_PAUSE());
  EXPECT_FALSE(p1->get_PAUSE()) << "the first player answers to pad 0 only";
  hold(first, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(p1->get_BACK());
  EXPECT_FALSE(p2->get_BACK());
}

TEST_F(PlayerSettingsTest, ASecondInitBindsAgainWithoutChangingQueries) {
  auto pad = connect();
  PlayerSettings::init();
  Ref<PlayerSettings> player = PlayerSettings::player1;
  // Counted before the second init, to measure what that call adds.
  size_t bound = player->controls->_accept->inputs->size();
  PlayerSettings::init();
  EXPECT_EQ(PlayerSettings::player1, player);
  EXPECT_EQ(PlayerSettings::numPlayers, 1);
  // Slot 0 is listed once per init, with no check for duplicates, and the accept action gains two
  // more inputs on top of those it had.
  EXPECT_EQ(player->controls->gamepadsAdded, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(player->controls->_accept->inputs->size(), bound + 2);
  hold(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(player->controls->get_ACCEPT());
  // The button is still down here, yet ACCEPT turns false: it reports the press for one frame, and
  // the doubled bindings must not stretch that.
  game.frame();
  EXPECT_FALSE(player->controls->get_ACCEPT());
}

// The first pad was removed while the second stayed: slot 0 is empty.
TEST_F(PlayerSettingsTest, AnEmptySlotIsLeftUnbound) {
  auto first = connect();
  connect();
  // The second pad keeps slot 1 when the first goes, so one gamepad is active but slot 0 holds
  // nothing for the first player.
  first->unplug();
  testing_gamepad::pump();
  ASSERT_EQ(FlxG::gamepads->get_numActiveGamepads(), 1);
  EXPECT_NO_THROW(PlayerSettings::init());
  ASSERT_TRUE(PlayerSettings::player1);
  EXPECT_TRUE(PlayerSettings::player1->controls->gamepadsAdded.empty());
  EXPECT_FALSE(PlayerSettings::player2) << "one active gamepad: one player";
  auto third = connect();
  EXPECT_EQ(FlxG::gamepads->getByID(0), gamepadOf(third)) << "a new pad fills the first empty slot";
  // Two pads are active now, in slots 0 and 1, so this init creates the second player. The first
  // player lists slot 0 just once because the earlier init found it empty.
  PlayerSettings::init();
  EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, std::vector<int32_t>{0});
  ASSERT_TRUE(PlayerSettings::player2);
  EXPECT_EQ(PlayerSettings::player2->controls->gamepadsAdded, std::vector<int32_t>{1});
}

TEST_F(PlayerSettingsTest, TheSettingsApplyStoredKeysAgain) {
  PlayerSettings::init();
  // The keys change after init, so the player can get them only through reloadControls. The -1 is
  // an unused place: {K, -1} ends up as the single key K.
  ClientPrefs::keyBinds->set("accept", platform::rt::Value(platform::rt::Array::of({platform::rt::Value(FlxKey::K),
                                                                                    platform::rt::Value(-1)})));
  ClientPrefs::keyBinds->set("volume_mute", platform::rt::Value(platform::rt::Array::of(
                                                {platform::rt::Value(FlxKey::M), platform::rt::Value(FlxKey::N)})));
  ClientPrefs::reloadControls();
  auto& controls = PlayerSettings::player1->controls;
  EXPECT_EQ(controls->getInputsFor(Control::ACCEPT, Device::Keys()), std::vector<int32_t>{FlxKey::K});
  EXPECT_EQ(TitleState::muteKeys, (std::vector<int32_t>{FlxKey::M, FlxKey::N}));
  EXPECT_EQ(FlxG::sound->muteKeys, (std::vector<int32_t>{FlxKey::M, FlxKey::N}));
  // Volume up was not changed above, so reloading leaves it on its default keys.
  EXPECT_EQ(FlxG::sound->volumeUpKeys, (std::vector<int32_t>{FlxKey::NUMPADPLUS, FlxKey::PLUS}));
  game.key(true, FlxKey::K, 'k');
  game.frame();
  EXPECT_TRUE(controls->get_ACCEPT());
  EXPECT_TRUE(PlayerSettings::onAvatarAdd);
}
