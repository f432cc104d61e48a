// Video cut-scenes on a play state: the generated clip plays through
// startVideo in real time and leads on to the countdown exactly once; a
// missing or broken file leads on at once or through the error path, and no
// picture stays over the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FlxVideo.h"
#include "GameplayObjectsTestSupport.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "ScreenTestGame.h"
#include "SongScript.h"
#include "VideoTestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace play_state_video_test {

// The sink is a plain function with no object behind it, so its messages are collected at
// namespace level. SetUp empties the list before each test.
std::vector<std::string> traces;
void captureTrace(const char*, int, std::string_view message) { traces.emplace_back(message); }

// Logs every event; answers Function_Stop to the first "onStartCountdown",
// as a script that opens with a video does.
struct VideoScript : SongScript {
  explicit VideoScript(std::vector<std::string>* log) : SongScript("video.lua"), log(log) {}
  Value call(const std::string& event, const Ref<platform::rt::Array>&) override {
    log->push_back(event);
    // Only the first countdown is held. If every one were vetoed, the countdown that startVideo
    // leads on to could never start.
    if (event == "onStartCountdown" && !vetoed) {
      vetoed = true;
      return Value(Function_Stop);
    }
    return Value(Function_Continue);
  }
  std::vector<std::string>* log;
  bool vetoed = false;
};

class PlayStateVideoTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    gameplaytest::GameplayObjectsTest::SetUp();
    gametest::writeFile("assets/scripts/video.lua", "-- holds the first countdown");
    // The loader ignores the path and the file's text, and it captures the fixture, so TearDown
    // must uninstall it before the fixture goes.
    SongScript::installLoader([this](const std::string&) -> Ref<SongScript> { return make<VideoScript>(&log); });
    PlayerSettings::reset();
    PlayerSettings::init();
    traces.clear();
    oldSink = platform::rt::Trace::setSink(&captureTrace);
  }
  void TearDown() override {
    platform::rt::Trace::setSink(oldSink);
    // `log` is declared after `game` and is therefore destroyed before it. Dropping the scripts
    // here keeps the end of the play state from writing to a log that no longer exists.
    if (auto play = PlayState::get_instance()) play->luaArray.clear();
    PlayState::SONG = Value();
    SongScript::installLoader(nullptr);
    PlayerSettings::reset();
    gameplaytest::GameplayObjectsTest::TearDown();
  }
  // SONG is set before the state is made and shown. On return the script has used up its one veto,
  // so the next attempt to start the countdown goes through.
  Ref<PlayState> play() {
    PlayState::SONG = platform::rt::Json::parse(
        "{\"song\": \"x\", \"bpm\": 120, \"speed\": 1, \"needsVoices\": false, \"validScore\": true,"
        " \"player1\": \"bf\", \"player2\": \"bf\", \"stage\": \"nowhere\", \"notes\": []}");
    return game.show(make<PlayState>());
  }
  int32_t count(const std::string& event) const {
    return static_cast<int32_t>(std::count(log.begin(), log.end(), event));
  }
  bool traced(const std::string& text) const {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(text) != t.npos; });
  }
  // A null bitmap or a missing game counts as not shown.
  static bool onDisplayList(const Ref<vlc::VlcBitmap>& bitmap) {
    return bitmap && FlxG::game && FlxG::game->contains(bitmap);
  }

  screentest::ScreenTestGame game;
  videotest::HeadlessVideo headless;  // after the game: ends before it
  std::vector<std::string> log;
  platform::rt::Trace::Sink oldSink = nullptr;
};

}  // namespace play_state_video_test

using play_state_video_test::PlayStateVideoTest;

TEST_F(PlayStateVideoTest, TheClipPlaysOverTheGameThenCountsInOnce) {
  ASSERT_TRUE(std::filesystem::exists(videotest::clipPath())) << "the content generator makes the clip";
  std::filesystem::create_directories("assets/videos");
  // This form of copy_file throws when the target exists, so the test needs a content folder
  // without an intro.mp4.
  std::filesystem::copy_file(videotest::clipPath(), "assets/videos/intro.mp4");
  auto state = play();
  ASSERT_EQ(count("onCountdownStarted"), 0) << "the script holds the countdown";

  state->startVideo("intro");
  // The test's own reference keeps the bitmap alive, so its state can still be read after the clip
  // has ended.
  Ref<vlc::VlcBitmap> bitmap = FlxVideo::vlcBitmap;
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(state->inCutscene);
  EXPECT_TRUE(onDisplayList(bitmap));
  EXPECT_EQ(FlxG::game->getChildIndex(bitmap) + 1, FlxG::game->getChildIndex(FlxG::game->_inputContainer))
      << "just below the input container: above every camera";
  // The clip is 320 by 180 and is shown at 1280 by 720, four times its size in both directions.
  EXPECT_DOUBLE_EQ(bitmap->get_height(), 720);
  EXPECT_DOUBLE_EQ(bitmap->get_width(), 1280);
  int32_t ready = 0;
  // Attached before any frame has run since startVideo, so the ready event is still to come.
  bitmap->onVideoReady = platform::rt::Callable::from([&ready] { ++ready; });

  // Playback runs in real time, so the test waits for a colour and not for a fixed number of
  // frames. The match is approximate, since video coding does not keep exact colours.
  ASSERT_TRUE(videotest::framesUntil(game, [&] { return videotest::near(videotest::topLeftPixel(*bitmap), videotest::kFirstTopLeft); }))
      << std::hex << videotest::topLeftPixel(*bitmap);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(bitmap->videoWidth, 320);
  EXPECT_EQ(bitmap->videoHeight, 180);
  // The top byte of the pixel is its alpha: 0xFF000000 >> 24 gives 0xFF.
  EXPECT_EQ(videotest::topLeftPixel(*bitmap) >> 24, 0xFFu) << "fully opaque";
  ASSERT_TRUE(videotest::framesUntil(game, [&] { return videotest::near(videotest::topLeftPixel(*bitmap), videotest::kSecondTopLeft); }))
      << "the colours change at frame 15";
  EXPECT_EQ(count("onCountdownStarted"), 0);

  ASSERT_TRUE(videotest::framesUntil(game, [&] { return count("onCountdownStarted") > 0; })) << "the clip ends";
  EXPECT_TRUE(bitmap->isDisposed);
  EXPECT_FALSE(bitmap->isPlaying);
  EXPECT_FALSE(bitmap->get_libvlc()) << "the player is released";
  EXPECT_FALSE(onDisplayList(bitmap));
  const double volume = bitmap->volume;
  // A listener that was still attached would change the bitmap's volume during these ten frames.
  // The second toggle puts the shared mute setting back.
  FlxG::sound->muted = !FlxG::sound->muted;
  videotest::stageFrames(game, 10);
  FlxG::sound->muted = !FlxG::sound->muted;
  EXPECT_EQ(bitmap->volume, volume) << "the volume listener is gone";
  // Counted again after the extra frames, so a second start that came late would show.
  EXPECT_EQ(count("onCountdownStarted"), 1);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(state->startedCountdown);
}

TEST_F(PlayStateVideoTest, WithoutAFileTheSongGoesOnAtOnce) {
  auto state = play();
  state->startVideo("nowhere");
  EXPECT_FALSE(FlxVideo::vlcBitmap) << "no bitmap was made";
  EXPECT_FALSE(state->inCutscene);
  // The countdown has already been let through; the five frames give a second one time to appear.
  game.frames(5);
  EXPECT_EQ(count("onCountdownStarted"), 1);
}

TEST_F(PlayStateVideoTest, ABrokenFileLeadsOnOnceAndLeavesNothingOnScreen) {
  // The file exists, so unlike the missing one it gets as far as making a bitmap. The failure
  // comes only once its 4,096 bytes of "x" are to be played.
  gametest::writeFile("assets/videos/broken.mp4", std::string(4096, 'x'));
  auto state = play();
  state->startVideo("broken");
  Ref<vlc::VlcBitmap> bitmap = FlxVideo::vlcBitmap;
  ASSERT_TRUE(bitmap);
  ASSERT_TRUE(videotest::framesUntil(game, [&] { return count("onCountdownStarted") > 0; }));
  // An error followed by an end event could lead on twice, so the count is taken ten frames after
  // the first countdown.
  videotest::stageFrames(game, 10);
  EXPECT_EQ(count("onCountdownStarted"), 1);
  EXPECT_FALSE(onDisplayList(bitmap));
  EXPECT_TRUE(bitmap->isDisposed);
}
