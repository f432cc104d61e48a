// A two-line speech-bubble dialogue between the generated portraits, drawn
// one frame after the first (left) speaker has come to rest: the portrait
// sits at its resting x, the bubble is mirrored for it and shows white.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/core/GameWindow.h"
#include "tests/platform/display/PixelNear.h"

#include "ClientPrefs.h"
#include "DialogueBoxVeltrum.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Json.h"

using platform::rt::Ref;

namespace dialogue_box_veltrum_render_gl_test {

class DialogueBoxVeltrumRenderGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
    PlayState::SONG = platform::rt::Json::parse(
        "{\"song\": \"Fixture\", \"bpm\": 100, \"speed\": 1, \"needsVoices\": false, \"stage\": \"stage\","
        " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"notes\": []}");
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    openWindow();
    startGame(1280, 720, &PlayState::static_class(), 60);
    play = screenAfterSwitch<PlayState>();
  }
  void TearDown() override {
    play = nullptr;
    closeWindow();
    Paths::currentTrackedAssets.clear();
    PlayState::SONG = platform::rt::Value();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    std::filesystem::current_path(previous);
  }

  Ref<PlayState> play;
  std::filesystem::path previous;
};

}  // namespace dialogue_box_veltrum_render_gl_test

using dialogue_box_veltrum_render_gl_test::DialogueBoxVeltrumRenderGlTest;

TEST_F(DialogueBoxVeltrumRenderGlTest, TheFirstSpeakerRestsAtItsPlaceBesideAMirroredBubble) {
  ASSERT_TRUE(play);
  play->veltrumDialogue = nullptr;
  play->startDialogue(platform::rt::Json::parse(
      "{\"dialogue\": [{\"portrait\": \"dad\", \"expression\": \"talk\", \"text\": \"Ready\"},"
      " {\"portrait\": \"bf\", \"expression\": \"talk\", \"text\": \"Go\"}]}"));
  Ref<DialogueBoxVeltrum> box = play->veltrumDialogue;
  ASSERT_TRUE(box);
  ASSERT_EQ(box->arrayCharacters.size(), 2u);
  auto dad = box->arrayCharacters[0];
  for (int i = 0; i < 60 && dad->get_x() != dad->startingPos; ++i) frame();
  ASSERT_DOUBLE_EQ(dad->get_x(), dad->startingPos);
  frame();
  EXPECT_DOUBLE_EQ(dad->get_x(), DialogueBoxVeltrum::LEFT_CHAR_X + dad->jsonFile->get_position()[0]);
  EXPECT_DOUBLE_EQ(box->arrayCharacters[1]->get_x(), box->arrayCharacters[1]->startingPos + 600) << "bf waits";
  EXPECT_TRUE(box->box->get_flipX()) << "mirrored for a left speaker";
  auto picture = shot();
  const int32_t midX = static_cast<int32_t>(box->box->x + box->box->get_width() / 2);
  const int32_t midY = static_cast<int32_t>(box->box->y + box->box->get_height() / 2 + 40);
  EXPECT_TRUE(testing_pixels::pixelNear(picture->getPixel32(midX, midY), 0xFFFFFFFFu, 40)) << "the bubble's inside";
}
