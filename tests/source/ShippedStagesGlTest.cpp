// Every shipped song drawn by song play in a hidden 1280 x 720 window, the
// camera settled on each focus its sections take: each singer covers
// exactly the screen box its frames' visible pixels give through the
// camera (the box the on-screen content test holds to the view), seen as
// the pixels that change when it is hidden; and the game-over screen
// shows the whole player. With DRUMVALE_SCREENSHOTS set to a folder, each
// picture is also saved there, to look the stages over by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Boyfriend.h"
#include "DrawnInkSupport.h"
#include "GameOverSubstate.h"
#include "PlayState.h"
#include "PlayWindowTestSupport.h"
#include "Song.h"
#include "engine/core/FlxG.h"
#include "platform/display/BitmapData.h"

using flixel::FlxG;
using platform::rt::Ref;

namespace {

void keep(const Ref<platform::display::BitmapData>& shot, const std::string& name) {
  if (const char* folder = std::getenv("DRUMVALE_SCREENSHOTS"); folder && *folder) {
    std::filesystem::create_directories(folder);
    shot->savePng(std::string(folder) + "/" + name + ".png");
  }
}

std::string songPath(std::string name) {
  for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

class ShippedStagesGlTest : public ::testing::Test, public testing_play::PlayWindow {
 protected:
  void TearDown() override {
    FlxG::timeScale = 1;
    if (play) closePlay();
  }
  // Draws one frame with the world standing still.
  Ref<platform::display::BitmapData> still() {
    FlxG::timeScale = 0;
    frame();
    auto picture = shot();
    FlxG::timeScale = 1;
    return picture;
  }
};

}  // namespace

TEST_F(ShippedStagesGlTest, EachSingerCoversItsScreenBoxAtEachFocus) {
  enterGameFolder();
  for (const std::string& song : {std::string("Tutorial"), std::string("Lantern Steps")}) {
    SCOPED_TRACE(song);
    openPlay(Song::loadFromJson(songPath(song), songPath(song)));
    ASSERT_TRUE(play);
    play->camHUD->set_visible(false);
    std::set<std::string> seen;
    auto sections = PlayState::SONG.get("notes").asIArray();
    for (int32_t i = 0; i < sections->get_length(); ++i) {
      auto s = sections->read(i);
      std::string focus = s.get("gfSection").truthy()        ? "girlfriend"
                          : s.get("mustHitSection").truthy() ? "player"
                                                             : "opponent";
      if (!seen.insert(focus).second) continue;
      SCOPED_TRACE("camera on the " + focus);
      play->moveCameraSection(i);
      play->isCameraOnForcedPos = true;
      for (int guard = 0; guard < 200 && play->cameraTwn; ++guard) frame();
      play->snapCamFollowToPos(play->camFollow->x, play->camFollow->y);
      frame();
      frame();
      auto whole = still();
      keep(whole, songPath(song) + "-camera-on-" + focus);
      for (Character* singer :
           std::initializer_list<Character*>{play->dad.get(), play->boyfriend.get(), play->gf.get()}) {
        if (!singer->get_visible()) continue;
        SCOPED_TRACE(singer->curCharacter);
        drawnink::Box expected =
            drawnink::onScreen(drawnink::drawnInk(*singer), *play->camGame, singer->scrollFactor->x,
                               singer->scrollFactor->y, play->camGame->get_zoom());
        singer->set_visible(false);
        auto without = still();
        singer->set_visible(true);
        drawnink::Box seenBox = drawnink::changed(*whole, *without);
        ASSERT_FALSE(seenBox.empty());
        // Smoothing spreads an edge by a pixel or two.
        EXPECT_NEAR(seenBox.left, std::max(0.0, expected.left), 3);
        EXPECT_NEAR(seenBox.top, std::max(0.0, expected.top), 3);
        EXPECT_NEAR(seenBox.right, std::min(1280.0, expected.right), 3);
        EXPECT_NEAR(seenBox.bottom, std::min(720.0, expected.bottom), 3);
      }
      play->isCameraOnForcedPos = false;
    }
    if (song == "Lantern Steps") {
      // The death: the fall, then the loop once the camera has drifted.
      play->health = -1;
      for (int i = 0; i < 200; ++i) frame();
      auto over = GameOverSubstate::get_instance();
      ASSERT_TRUE(over && over->boyfriend);
      auto& camera = *FlxG::camera;
      drawnink::Box body =
          drawnink::onScreen(drawnink::drawnInk(*over->boyfriend), camera, over->boyfriend->scrollFactor->x,
                             over->boyfriend->scrollFactor->y, camera.get_zoom());
      EXPECT_TRUE(body.left >= 0 && body.top >= 0 && body.right <= 1280 && body.bottom <= 720)
          << "the fallen player is drawn over " << body.left << ", " << body.top << " to " << body.right << ", "
          << body.bottom;
      keep(still(), "game-over");
    }
    closePlay();
    enterGameFolder();
  }
}
