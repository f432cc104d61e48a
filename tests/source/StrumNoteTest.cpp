/*
 * Checks the receptors of the strum line and the splashes over them against small generated
 * atlases. The fixture writes both images' animations into the test folder and sets the chart and
 * the colour preferences, which are statics the objects read, so a test changes them before it
 * makes an object. The tests then drive the objects by hand through playAnim, update and
 * setupNoteSplash, without a running song.
 */
#include "StrumNote.h"

#include <gtest/gtest.h>

#include <string>

#include "ClientPrefs.h"
#include "GameplayObjectsTestSupport.h"
#include "Note.h"
#include "NoteSplash.h"
#include "PlayState.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Value;

namespace {

class StrumNoteTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    // The base goes first because it prepares the folder the atlases are written to; TearDown runs
    // in the opposite order.
    GameplayObjectsTest::SetUp();
    std::vector<gameplaytest::AtlasAnim> receptor;
    for (const char* p : {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"}) receptor.push_back({p, 1, 160, 160});
    for (const char* dir : {"left", "down", "up", "right"}) {
      receptor.push_back({std::string(dir) + " press", 2, 160, 160});
      receptor.push_back({std::string(dir) + " confirm", 2, 230, 230});
    }
    gameplaytest::writeAtlas(folder.assets, "NOTE_assets", receptor);
    std::vector<gameplaytest::AtlasAnim> splash;
    for (const char* c : {"purple", "blue", "green", "red"}) {
      splash.push_back({std::string("note splash ") + c + " 1", 4, 200, 200});
      splash.push_back({std::string("note splash ") + c + " 2", 4, 200, 200});
    }
    gameplaytest::writeAtlas(folder.assets, "noteSplashes", splash);
    PlayState::SONG = Value();
    PlayState::isPixelStage = false;
    // Only lane 0 gets a hue shift, 90 degrees, which the colour test reads back.
    ClientPrefs::arrowHSV = {{90, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  }
  void TearDown() override {
    PlayState::SONG = Value();
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    GameplayObjectsTest::TearDown();
  }
};

TEST_F(StrumNoteTest, RowsArePlacedByLaneAndPlayer) {
  // Lanes are 112 apart and player 1 stands 640 further right: lane 2 is 92 + 2 * 112 = 316, and
  // 316 + 640 = 956.
  const double expected[2][4] = {{92, 204, 316, 428}, {732, 844, 956, 1068}};
  for (int32_t player = 0; player < 2; ++player) {
    for (int32_t lane = 0; lane < 4; ++lane) {
      auto strum = make<StrumNote>(PlayState::STRUM_X, 50, lane, player);
      // Called by hand, as no group adds the receptor here.
      strum->postAddedToGroup();
      EXPECT_DOUBLE_EQ(strum->x, expected[player][lane]) << player << "/" << lane;
      EXPECT_EQ(strum->ID, lane);
      EXPECT_EQ(strum->animation->get_name(), "static");
    }
  }
}

TEST_F(StrumNoteTest, ResetAnimReturnsToStaticAfterItRunsOut) {
  auto strum = make<StrumNote>(42, 50, 3, 1);
  strum->postAddedToGroup();
  strum->playAnim("confirm", true);
  // The first 0.1 leaves 0.05 on the timer, so confirm stays; the second uses it up, and the timer
  // ends at exactly 0.
  strum->resetAnim = 0.15;
  strum->update(0.1);
  EXPECT_EQ(strum->animation->get_name(), "confirm");
  strum->update(0.1);
  EXPECT_EQ(strum->animation->get_name(), "static");
  EXPECT_EQ(strum->resetAnim, 0);
}

TEST_F(StrumNoteTest, PressedShowsTheLaneColourAndStaticClearsIt) {
  auto strum = make<StrumNote>(42, 50, 0, 1);
  strum->playAnim("pressed");
  // The hue is kept as a share of the full circle: 90 / 360 = 0.25.
  EXPECT_DOUBLE_EQ(strum->colorSwap->get_hue(), 0.25);
  strum->playAnim("static");
  EXPECT_DOUBLE_EQ(strum->colorSwap->get_hue(), 0);
}

TEST_F(StrumNoteTest, OneCharacterSkinsAreForNotesOnly) {
  PlayState::SONG = platform::rt::Json::parse(R"({"arrowSkin": "x"})");
  EXPECT_EQ(StrumNote::chartSkin(), "NOTE_assets");
  EXPECT_EQ(make<StrumNote>(0, 0, 0, 0)->get_texture(), "NOTE_assets");
  PlayState::SONG = platform::rt::Json::parse(R"({"arrowSkin": "xy"})");
  EXPECT_EQ(StrumNote::chartSkin(), "xy");
}

TEST_F(StrumNoteTest, SplashesBurstAtTheirOffsetAndKillThemselves) {
  PlayState::SONG = platform::rt::Json::parse(R"({"splashSkin": ""})");
  auto splash = make<NoteSplash>(100, 100, 0);
  EXPECT_EQ(splash->textureLoaded, "noteSplashes");
  auto frames = splash->get_frames();
  // Twenty rounds visit each lane five times, because the variant and the speed may differ from
  // one burst to the next.
  for (int i = 0; i < 20; ++i) {
    splash->revive();
    splash->setupNoteSplash(500, 100, i % 4);
    // Placed from the point given: 500 - 106.4 = 393.6 across and 100 - 112 = -12 down.
    EXPECT_NEAR(splash->x, 393.6, 1e-9);
    EXPECT_DOUBLE_EQ(splash->y, -12);
    EXPECT_DOUBLE_EQ(splash->offset->x, 10);
    EXPECT_DOUBLE_EQ(splash->get_alpha(), 0.6);
    std::string name = splash->animation->get_name().value_or("");
    EXPECT_TRUE(name == "note" + std::to_string(i % 4) + "-1" || name == "note" + std::to_string(i % 4) + "-2") << name;
    double fps = splash->animation->get_curAnim()->get_frameRate();
    EXPECT_GE(fps, 22);
    EXPECT_LE(fps, 26);
  }
  // Still the same frames object, so reusing a splash did not load its atlas again.
  EXPECT_EQ(splash->get_frames().get(), frames.get());
  // Four frames at 22 a second or faster last under 0.2 seconds, so ten steps of 0.1 are ample,
  // and the limit keeps a failure from looping for ever.
  for (int i = 0; i < 10 && splash->get_alive(); ++i) splash->update(0.1);
  EXPECT_FALSE(splash->get_alive());
}

}  // namespace
