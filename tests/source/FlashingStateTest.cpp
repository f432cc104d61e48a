// The first-run question: accept switches flashing lights off, back keeps
// them on, and either answer is saved at once; both lead to a new title without fades, and the
// question is asked once per run.
#include <gtest/gtest.h>

#include "ClientPrefs.h"
#include "FlashingState.h"
#include "GameTestSupport.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "TitleState.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

class FlashingStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlashingState::leftState = false;
    PlayerSettings::init();
  }
  void TearDown() override { FlashingState::leftState = false; }
  // Presses and releases keys within one frame.
  void press(std::initializer_list<int32_t> keys) {
    for (int32_t k : keys) game.key(true, k);
    game.frame();
    for (int32_t k : keys) game.key(false, k);
  }
  // As the title opens it: no fade-in.
  Ref<FlashingState> showFromTitle() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<FlashingState>());
  }
  bool onTitle() const { return dynamic_cast<TitleState*>(FlxG::get_state().get()) != nullptr; }

  gametest::GameFolder folder;
  gametest::SettingsSlots slots;
  screentest::ScreenTestGame game;
};

}  // namespace

TEST_F(FlashingStateTest, AcceptTurnsTheLightsOffSavesAndReachesTheTitleAfterTheFlicker) {
  auto screen = showFromTitle();
  ASSERT_TRUE(screen->warnText);
  EXPECT_EQ(FlashingState::WARNING.size(), 183u);
  // Drawn without the tabs, which would push the centred lines off centre.
  EXPECT_EQ(screen->warnText->get_text(), FlashingState::shownWarning());
  EXPECT_EQ(screen->warnText->get_text().size(), 183u - 12u);
  EXPECT_EQ(screen->warnText->get_text().find('\t'), std::string::npos);
  press({13});
  EXPECT_TRUE(FlashingState::leftState);
  EXPECT_FALSE(ClientPrefs::flashing);
  EXPECT_EQ(slots.data()->get("flashing").asBool(), false) << "saved at once";
  press({27});  // input after the answer is ignored
  game.seconds(1.4);
  EXPECT_FALSE(onTitle());
  game.seconds(0.2);
  EXPECT_TRUE(onTitle()) << "1 s of flicker, then 0.5 s";
}

TEST_F(FlashingStateTest, BackOrBothAtOnceKeepTheLightsOnSaveThatAndFadeToTheTitle) {
  for (bool both : {false, true}) {
    FlashingState::leftState = false;
    ClientPrefs::flashing = false;  // a value the answer must replace
    slots.data()->remove("flashing");
    auto screen = showFromTitle();
    if (both)
      press({13, 27});
    else
      press({27});
    EXPECT_TRUE(ClientPrefs::flashing) << both;
    EXPECT_EQ(slots.data()->get("flashing").asBool(), true) << "saved at once, so it is asked once; " << both;
    game.seconds(0.5);
    EXPECT_LT(screen->warnText->alpha, 1) << "the text fades";
    game.seconds(0.6);
    EXPECT_TRUE(onTitle()) << both;
    EXPECT_TRUE(FlashingState::leftState);
  }
}
