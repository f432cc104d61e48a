// Song play set up from a fixture chart on the generated "stage", one frame
// drawn: the health bar shows the opponent's colour on its left and the
// player's on its right, the characters stand where the stage file and
// their own offsets put them, and with down scroll the bar moves up.
#include <gtest/gtest.h>

#include "tests/platform/display/PixelNear.h"

#include "ClientPrefs.h"
#include "Conductor.h"
#include "PlayState.h"
#include "PlayWindowTestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using platform::rt::Ref;

namespace {

uint32_t healthColor(const Character& c) {
  const auto& rgb = c.healthColorArray;
  return 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 |
         static_cast<uint32_t>(rgb[2]);
}

class PlayStateRenderGlTest : public ::testing::Test, public testing_play::PlayWindow {
 protected:
  void start(bool downScroll) {
    ClientPrefs::downScroll = downScroll;
    previousTimeBar = ClientPrefs::timeBarType;
    ClientPrefs::timeBarType = "Disabled";
    openPlay(platform::rt::Json::parse(
        "{\"song\": \"Fixture\", \"bpm\": 100, \"speed\": 1, \"needsVoices\": false, \"stage\": \"stage\","
        " \"player1\": \"bf\", \"player2\": \"dad\", \"gfVersion\": \"gf\","
        " \"notes\": [{\"sectionNotes\": [[2000, 0, 0]], \"mustHitSection\": true}]}"));
    frame();
  }
  void TearDown() override {
    closePlay();
    ClientPrefs::downScroll = false;
    ClientPrefs::timeBarType = previousTimeBar;
  }
  // The bar's pixel at a fraction of its width, on its middle row.
  uint32_t barPixel(const Ref<platform::display::BitmapData>& shot, double fraction) {
    auto& bar = *play->healthBar;
    return shot->getPixel32(static_cast<int32_t>(bar.x + bar.get_width() * fraction),
                            static_cast<int32_t>(bar.y + bar.get_height() / 2));
  }

  std::string previousTimeBar;
};

}  // namespace

TEST_F(PlayStateRenderGlTest, TheBarShowsBothSidesAndTheSingersStandInTheirSlots) {
  start(false);
  ASSERT_TRUE(play);
  auto stageFile = platform::rt::Json::parse(platform::rt::FileSystem::getContent("assets/stages/stage.json"));
  auto slot = [&](const char* name, int i) { return stageFile.get(name).asIArray()->read(i).asFloat(); };
  EXPECT_DOUBLE_EQ(play->boyfriend->x, slot("boyfriend", 0) + play->boyfriend->positionArray[0]);
  EXPECT_DOUBLE_EQ(play->boyfriend->y, slot("boyfriend", 1) + play->boyfriend->positionArray[1]);
  EXPECT_DOUBLE_EQ(play->dad->x, slot("opponent", 0) + play->dad->positionArray[0]);
  EXPECT_DOUBLE_EQ(play->gf->y, slot("girlfriend", 1) + play->gf->positionArray[1]);
  EXPECT_DOUBLE_EQ(play->healthBarBG->y, 720 * 0.89);
  auto picture = shot();
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.1), healthColor(*play->dad), 12))
      << "the opponent's colour on the left";
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.9), healthColor(*play->boyfriend), 12))
      << "the player's on the right";
}

TEST_F(PlayStateRenderGlTest, WithDownScrollTheBarSitsNearTheTop) {
  start(true);
  ASSERT_TRUE(play);
  EXPECT_DOUBLE_EQ(play->healthBarBG->y, 720 * 0.11);
  auto picture = shot();
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.1), healthColor(*play->dad), 12));
  EXPECT_TRUE(testing_pixels::pixelNear(barPixel(picture, 0.9), healthColor(*play->boyfriend), 12));
}
