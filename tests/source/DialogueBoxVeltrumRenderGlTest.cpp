// A two-line speech-bubble dialogue between the generated portraits, drawn
// one frame after the first (left) speaker has come to rest: the portrait
// sits at its resting x, the bubble is mirrored for it and shows white.
#include <gtest/gtest.h>

#include "tests/platform/display/PixelNear.h"

#include "ClientPrefs.h"
#include "DialogueBoxVeltrum.h"
#include "PlayState.h"
#include "PlayWindowTestSupport.h"
#include "engine/core/FlxG.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Json.h"

using platform::rt::Ref;

namespace dialogue_box_veltrum_render_gl_test {

class DialogueBoxVeltrumRenderGlTest : public ::testing::Test, public testing_play::PlayWindow {
 protected:
  void SetUp() override {
    openPlay(platform::rt::Json::parse(
        "{\"song\": \"Fixture\", \"bpm\": 100, \"speed\": 1, \"needsVoices\": false, \"stage\": \"stage\","
        " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\", \"notes\": []}"));
  }
  void TearDown() override { closePlay(); }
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

  // The tail points at the speaker: above the bubble's top edge only the
  // tail is drawn, on the picture's side as it is, or the other when mirrored.
  const auto& frame = box->box->get_frame();
  ASSERT_TRUE(frame && frame->get_parent());
  const auto& atlas = frame->get_parent()->get_bitmap();
  const auto& rect = frame->get_frame();
  int32_t leftInk = 0, rightInk = 0;
  const int32_t x0 = static_cast<int32_t>(rect->x), y0 = static_cast<int32_t>(rect->y);
  const int32_t w = static_cast<int32_t>(rect->width);
  for (int32_t y = y0; y < y0 + 40; ++y)
    for (int32_t x = x0; x < x0 + w; ++x)
      if ((atlas->getPixel32(x, y) >> 24) > 128) (x - x0 < w / 2 ? leftInk : rightInk)++;
  ASSERT_GT(leftInk + rightInk, 0) << "a tail above the bubble";
  const bool pictureTailLeft = leftInk > rightInk;
  EXPECT_EQ(pictureTailLeft != box->box->get_flipX(), true) << "drawn on the left, towards the left speaker";
}
