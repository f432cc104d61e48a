// Every shipped song set up by song play on the generated content: with the
// camera settled on each focus the song's sections take (the opponent, the
// player, the girlfriend where a section asks for her) at the zoom it
// settles at, and a beat's zoom bump on top, every singer on the stage is
// whole inside the 1280 x 720 view in every frame of every animation of
// its character file.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Character.h"
#include "DrawnInkSupport.h"
#include "GameTestSupport.h"
#include "PlayState.h"
#include "ScreenTestGame.h"
#include "Song.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The songs of the shipped weeks, as free play lists them.
std::vector<std::string> shippedSongs() {
  std::vector<std::string> songs;
  std::istringstream list(platform::rt::FileSystem::getContent("assets/weeks/weekList.txt"));
  std::string week;
  while (std::getline(list, week)) {
    if (week.empty()) continue;
    Value file = platform::rt::Json::parse(platform::rt::FileSystem::getContent("assets/weeks/" + week + ".json"));
    auto entries = file.get("songs").asIArray();
    for (int32_t i = 0; i < entries->get_length(); ++i)
      songs.push_back(entries->read(i).asIArray()->read(0).toString());
  }
  return songs;
}

std::string songPath(std::string name) {
  for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The box of every frame of every animation the character file declares,
// each drawn with the offset its animation plays with, in the world.
drawnink::Box everyPose(Character& c) {
  drawnink::Box all;
  for (const auto& definition : c.animationsArray) {
    const std::string name = definition->get_anim();
    // The game-over screen's own character plays these, under its camera.
    if (name == "firstDeath" || name.rfind("death", 0) == 0) continue;
    auto animation = c.animation->getByName(name);
    if (!animation) continue;
    c.playAnim(name, true);
    for (int32_t i = 0; i < animation->frames->get_length(); ++i) {
      auto frame = c.get_frames()->getByIndex(animation->frames->at(i));
      if (frame) all.add(drawnink::drawnInk(c, *frame, c.offset->x, c.offset->y));
    }
  }
  c.dance();
  return all;
}

class ShippedStagesTest : public ::testing::Test {
 protected:
  gametest::ContentFolder content;
  screentest::ScreenTestGame game;
};

// How far a beat's bump zooms in past the zoom the camera rests at.
constexpr double kBeatBump = 0.015;

}  // namespace

TEST_F(ShippedStagesTest, EverySingerIsWholeOnScreenAtEveryCameraFocus) {
  std::vector<std::string> songs = shippedSongs();
  ASSERT_FALSE(songs.empty());
  std::set<std::string> stages;
  for (const std::string& song : songs) {
    SCOPED_TRACE(song);
    PlayState::SONG = Song::loadFromJson(songPath(song), songPath(song));
    Ref<PlayState> play = game.show(make<PlayState>());
    ASSERT_TRUE(play->dad && play->boyfriend && play->gf);
    stages.insert(PlayState::curStage);
    // The sections' focuses: each kind the chart holds.
    std::vector<std::pair<std::string, int32_t>> focuses;
    std::set<std::string> seen;
    auto sections = PlayState::SONG.get("notes").asIArray();
    for (int32_t i = 0; i < sections->get_length(); ++i) {
      Value s = sections->read(i);
      std::string kind = s.get("gfSection").truthy()        ? "girlfriend"
                         : s.get("mustHitSection").truthy() ? "player"
                                                            : "opponent";
      if (seen.insert(kind).second) focuses.push_back({kind, i});
    }
    for (const auto& [focus, section] : focuses) {
      SCOPED_TRACE("camera on the " + focus);
      play->moveCameraSection(section);
      play->isCameraOnForcedPos = true;  // the beats leave the camera where it is aimed
      // The zoom tween some songs start on a move runs to its end.
      for (int guard = 0; guard < 200 && play->cameraTwn; ++guard) game.frame();
      play->snapCamFollowToPos(play->camFollow->x, play->camFollow->y);
      game.frame();
      const flixel::FlxCamera& camera = *play->camGame;
      const double zoom = camera.get_zoom() + kBeatBump;
      std::vector<std::pair<const char*, Character*>> singers = {{"opponent", play->dad.get()},
                                                                 {"player", play->boyfriend.get()}};
      if (play->gf->get_visible()) singers.push_back({"girlfriend", play->gf.get()});
      for (const auto& [who, character] : singers) {
        drawnink::Box world = everyPose(*character);
        ASSERT_FALSE(world.empty()) << who;
        drawnink::Box screen =
            drawnink::onScreen(world, camera, character->scrollFactor->x, character->scrollFactor->y, zoom);
        EXPECT_TRUE(screen.left >= 0 && screen.top >= 0 && screen.right <= camera.width &&
                    screen.bottom <= camera.height)
            << "the " << who << " (" << character->curCharacter << ") is drawn over " << screen.left << ", "
            << screen.top << " to " << screen.right << ", " << screen.bottom << " at zoom " << zoom;
      }
      play->isCameraOnForcedPos = false;
    }
    PlayState::SONG = Value();
    PlayState::curStage = "";
  }
  EXPECT_TRUE(stages.count("stage")) << "the shipped songs play on the shipped stage";
}
