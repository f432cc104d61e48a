// The video cut-scene player and its bitmap on a running test game: the
// locations handed to libvlc, the volume rule, and the generated clip played
// in real time (frame copies, focus, end and failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FlxVideo.h"
#include "GameTestSupport.h"
#include "ScreenTestGame.h"
#include "VideoTestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace flx_video_test {

// A video goes from a name through FlxVideo::checkFile to a location, is played by a VlcBitmap
// that sits on the game, and ends in finishCallback, whether it played out or failed. Events are
// taken up as frames run, so the tests step the game until a condition holds instead of waiting.
// FlxVideo::vlcBitmap is static and names the newest bitmap; a test that must look at one after
// its end holds its own reference. Trace messages are gathered here, outside the fixture, because
// the sink is a plain function.
std::vector<std::string> traces;
// The view is copied into a string, as its text need not outlive the call.
void captureTrace(const char*, int, std::string_view message) { traces.emplace_back(message); }

class FlxVideoTest : public ::testing::Test {
 protected:
  // Master volume and mute belong to FlxG::sound, not to the fixture, so they are saved here for
  // TearDown. The clip is copied under the relative path that the tests play.
  void SetUp() override {
    traces.clear();
    oldSink = platform::rt::Trace::setSink(&captureTrace);
    std::filesystem::create_directories("assets/videos");
    std::filesystem::copy_file(videotest::clipPath(), "assets/videos/intro.mp4");
    savedVolume = FlxG::sound->get_volume();
    savedMuted = FlxG::sound->muted;
  }
  // Runs before the members are destroyed, so the game and its sound front end still exist.
  void TearDown() override {
    FlxG::sound->set_volume(savedVolume);
    FlxG::sound->muted = savedMuted;
    platform::rt::Trace::setSink(oldSink);
  }
  // Compares whole messages, not parts of them.
  bool traced(const std::string& text) const {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t == text; });
  }
  // The result tells whether the condition was met, so callers assert on it rather than go on with
  // a video that never got there.
  template <class Done>
  bool until(Done done) {
    return videotest::framesUntil(game, done);
  }
  // A bitmap of its own on the game, playing the clip; ready when asked.
  Ref<vlc::VlcBitmap> playClip(double volume = 1.0) {
    auto bitmap = make<vlc::VlcBitmap>();
    // Set by hand because no FlxVideo is made here: the bitmap is tested without the player's
    // callbacks.
    FlxVideo::vlcBitmap = bitmap;  // disposed by the fixture
    bitmap->onVideoReady = Callable::from([this] { ++ready; });
    bitmap->volume = volume;
    FlxG::addChildBelowMouse(bitmap);
    bitmap->play(FlxVideo::checkFile("assets/videos/intro.mp4"));
    return bitmap;
  }

  // Members are destroyed in reverse order, so the folder outlasts the game that runs in it.
  gametest::GameFolder folder;
  screentest::ScreenTestGame game;
  videotest::HeadlessVideo headless;  // after the game: ends before it
  platform::rt::Trace::Sink oldSink = nullptr;
  double savedVolume = 1;
  bool savedMuted = false;
  int32_t ready = 0;
};

}  // namespace flx_video_test

using flx_video_test::FlxVideoTest;

TEST_F(FlxVideoTest, CheckFileGivesFileLocationsAndRefusesTheNetwork) {
  // Resolved the same way for every row, so that a linked temporary folder does not spoil the
  // comparison.
  const std::string cwd = std::filesystem::weakly_canonical(std::filesystem::current_path()).string();
  struct Case {
    std::string name, location;
  };
  // Paths become absolute, with ".." resolved and special bytes percent-encoded one by one: the
  // two bytes of an accented letter give %C3%A9. A drive letter is not taken for a scheme, nor is
  // a file name that merely starts with "http"; real network schemes give an empty location.
  const Case cases[] = {
      {"assets/videos/intro.mp4", "file://" + cwd + "/assets/videos/intro.mp4"},
      {"mods/../assets/videos/intro.mp4", "file://" + cwd + "/assets/videos/intro.mp4"},
      {"videos/my clip #1 100%.mp4", "file://" + cwd + "/videos/my%20clip%20%231%20100%25.mp4"},
      {"videos/\xC3\xA9t\xC3\xA9.mp4", "file://" + cwd + "/videos/%C3%A9t%C3%A9.mp4"},
      {"videos/http-intro.mp4", "file://" + cwd + "/videos/http-intro.mp4"},
      {"/srv/clips/a.mp4", "file:///srv/clips/a.mp4"},
      {"C:/clips/a.mp4", "file:///C:/clips/a.mp4"},
      {"C:\\clips\\a.mp4", "file:///C:/clips/a.mp4"},
      {"file:///srv/clips/a.mp4", "file:///srv/clips/a.mp4"},
      {"http://example.com/a.mp4", ""},
      {"https://example.com/a.mp4", ""},
      {"rtsp://example.com/live", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FlxVideo::checkFile(c.name), c.location) << c.name;
  const auto& traces = flx_video_test::traces;
  EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                          [](const std::string& t) { return t.find("refusing http://example.com") != t.npos; }));
}

TEST_F(FlxVideoTest, FixVolumeFollowsTheMasterVolumeOnTheNewestBitmap) {
  auto video = make<FlxVideo>("assets/videos/missing.mp4");
  struct Case {
    bool muted;
    double master, expected;
  };
  // Audible volumes are mapped to the upper half, 0.5 + master / 2: 0.1 gives 0.55 and 0.5 gives
  // 0.75. Muted, or nearly silent at 0.01, gives 0 instead of about 0.5.
  const Case cases[] = {{true, 1, 0}, {false, 0.1, 0.55}, {false, 1, 1}, {false, 0.01, 0}, {false, 0.5, 0.75}};
  for (const Case& c : cases) {
    FlxG::sound->muted = c.muted;
    FlxG::sound->set_volume(c.master);
    video->fixVolume(nullptr);
    EXPECT_DOUBLE_EQ(FlxVideo::vlcBitmap->volume, c.expected) << c.muted << " " << c.master;
  }
  // A later video's bitmap is the one the earlier listener sets.
  Ref<vlc::VlcBitmap> first = FlxVideo::vlcBitmap;
  auto second = make<FlxVideo>("assets/videos/missing.mp4");
  FlxG::sound->muted = false;
  FlxG::sound->set_volume(1);
  // A value the rule would not produce at full volume, so any write to the old bitmap would show.
  first->volume = 0.25;
  video->fixVolume(nullptr);
  EXPECT_DOUBLE_EQ(FlxVideo::vlcBitmap->volume, 1);
  EXPECT_DOUBLE_EQ(first->volume, 0.25);
  // The static reference now names the second bitmap, so the first has to be disposed and removed
  // by hand.
  first->dispose();
  FlxG::removeChild(first);
}

TEST_F(FlxVideoTest, TheEndStopsDisposesAndRemovesBeforeTheCallback) {
  auto video = make<FlxVideo>("assets/videos/intro.mp4");
  Ref<vlc::VlcBitmap> bitmap = FlxVideo::vlcBitmap;
  int32_t finished = 0;
  bool disposedFirst = false, removedFirst = false;
  // The flags are taken inside the callback, since a check after it could not tell whether the
  // clean-up came first.
  video->finishCallback = Callable::from([&] {
    ++finished;
    disposedFirst = bitmap->isDisposed && !bitmap->isPlaying;
    removedFirst = !FlxG::game->contains(bitmap);
  });
  video = nullptr;  // the bitmap's callbacks keep the player
  ASSERT_TRUE(until([&] { return finished > 0; }));
  // A few more frames give a second report the chance to show up.
  videotest::stageFrames(game, 5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(disposedFirst);
  EXPECT_TRUE(removedFirst);
  EXPECT_FALSE(traced("VLC ERROR - File not found?"));
  // The focus calls still reach the finished bitmap and change nothing.
  FlxVideo::onFocusLost();
  FlxVideo::onFocus();
  EXPECT_FALSE(FlxG::game->contains(bitmap));
}

TEST_F(FlxVideoTest, AMissingFileEndsThroughTheErrorPathOnce) {
  // The callback is set after construction, so a failure reported from within the constructor
  // would find none to call.
  auto video = make<FlxVideo>("assets/videos/missing.mp4");
  Ref<vlc::VlcBitmap> bitmap = FlxVideo::vlcBitmap;
  int32_t finished = 0;
  video->finishCallback = Callable::from([&] { ++finished; });
  EXPECT_EQ(finished, 0) << "reported on a later frame, on the main thread";
  ASSERT_TRUE(until([&] { return finished > 0; }));
  videotest::stageFrames(game, 5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(traced("VLC ERROR - File not found?"));
  EXPECT_TRUE(traced("An error has occured while trying to load the video.\n"
                     "Please, check if the file you're loading exists."));
  EXPECT_TRUE(bitmap->isDisposed);
  EXPECT_FALSE(FlxG::game->contains(bitmap)) << "no picture stays over the game";
}

TEST_F(FlxVideoTest, ANetworkLocationIsRefusedAndEndsThroughTheErrorPath) {
  // The refused location is empty, and playback of it fails like that of a missing file, so
  // finishCallback still runs and a cut-scene cannot hang on it.
  auto video = make<FlxVideo>("http://example.com/a.mp4");
  int32_t finished = 0;
  video->finishCallback = Callable::from([&] { ++finished; });
  ASSERT_TRUE(until([&] { return finished > 0; }));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(traced("VLC ERROR - File not found?"));
}

TEST_F(FlxVideoTest, FocusPausesAndResumesThePlayback) {
  auto video = make<FlxVideo>("assets/videos/intro.mp4");
  Ref<vlc::VlcBitmap> bitmap = FlxVideo::vlcBitmap;
  int32_t finished = 0;
  video->finishCallback = Callable::from([&] { ++finished; });
  ASSERT_TRUE(until([&] { return bitmap->initComplete; }));
  // Waits until the clock has really moved, so that the pause falls within the clip and not before
  // its start.
  ASSERT_TRUE(until([&] { return bitmap->getTime() > 100; }));
  FlxVideo::onFocusLost();
  EXPECT_FALSE(bitmap->isPlaying);
  // Let the pause take hold, then the clock must stand still.
  videotest::framesUntil(game, [] { return false; }, 0.3);
  // The condition above is never true, so the call simply runs frames for its 0.3 s; the time is
  // read after that.
  const int32_t pausedAt = bitmap->getTime();
  videotest::framesUntil(game, [] { return false; }, 0.4);
  EXPECT_EQ(bitmap->getTime(), pausedAt);
  EXPECT_EQ(finished, 0);
  FlxVideo::onFocus();
  EXPECT_TRUE(bitmap->isPlaying);
  ASSERT_TRUE(until([&] { return finished > 0; })) << "resumed to the end";
}

TEST_F(FlxVideoTest, TheBitmapCopiesAtMostEvery29MsAtA240HzFrameRate) {
  auto bitmap = playClip();
  // A decoded picture has been copied once: the decoder is under way.
  ASSERT_TRUE(until([&] { return bitmap->initComplete && videotest::topLeftPixel(*bitmap) != 0; }));
  ASSERT_TRUE(bitmap->isPlaying);
  // A second ahead of the real timer, so the first render is already due for a copy.
  int32_t fake = platform::app::Lib::getTimer() + 1000;
  auto old = platform::app::Lib::setTimeSource([&fake] { return fake; });
  std::vector<int32_t> copies;
  uint64_t version = bitmap->get_bitmapData()->get_version();
  // From one copy to the next, seven frames make 28 ms, too short for 29, and the eighth makes 32.
  // The first frame copies at once, so 64 frames give 64 / 8 = 8 copies.
  for (int i = 0; i < 64; ++i) {
    fake += 4;  // 250 frames a second
    bitmap->render();
    // A changed version of the bitmap data is the sign that a picture was copied in.
    if (bitmap->get_bitmapData()->get_version() != version) copies.push_back(fake);
    version = bitmap->get_bitmapData()->get_version();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Restored before the assertions: a failed ASSERT leaves the test, and the time source would go
  // on reading the local variable.
  platform::app::Lib::setTimeSource(old);
  ASSERT_EQ(copies.size(), 8u) << "one copy per eight frames of 4 ms";
  for (size_t i = 1; i < copies.size(); ++i) EXPECT_EQ(copies[i] - copies[i - 1], 32);
}

TEST_F(FlxVideoTest, TheVolumeSetBeforePlayingIsAppliedOnceReady) {
  auto bitmap = playClip(0.3);
  EXPECT_EQ(bitmap->get_libvlc()->get_appliedVolume(), 0) << "starts silent";
  EXPECT_EQ(bitmap->getVolume(), 0) << "0 before Playing";
  ASSERT_TRUE(until([&] { return bitmap->initComplete; }));
  // libvlc counts volume in percent: 0.3 becomes 30.
  EXPECT_EQ(bitmap->get_libvlc()->get_appliedVolume(), 30);
  EXPECT_DOUBLE_EQ(bitmap->volume, 0.3);
  EXPECT_EQ(ready, 1);
  ASSERT_TRUE(until([&] { return bitmap->getFPS() > 0; }));
  EXPECT_NEAR(bitmap->getFPS(), 30, 0.01) << "the clip's rate";
}

TEST_F(FlxVideoTest, ASecondPlayingEventDoesNotInitialiseAgain) {
  auto bitmap = playClip();
  ASSERT_TRUE(until([&] { return bitmap->initComplete && bitmap->get_bitmapData(); }));
  auto data = bitmap->get_bitmapData();
  // Puts a second playing event in by hand, and checkFlags handles it at once without waiting for
  // a frame.
  bitmap->get_libvlc()->storeEvent(vlc::VideoPlayerWrapper::EVENT_PLAYING, 0);
  bitmap->checkFlags();
  EXPECT_EQ(ready, 1);
  // The same object, so the picture already on the stage was not replaced.
  EXPECT_EQ(bitmap->get_bitmapData(), data);
}

TEST_F(FlxVideoTest, AFailedUploadEndsTheVideoThroughTheErrorPath) {
  auto video = make<FlxVideo>("assets/videos/intro.mp4");
  Ref<vlc::VlcBitmap> bitmap = FlxVideo::vlcBitmap;
  int32_t finished = 0;
  video->finishCallback = Callable::from([&] { ++finished; });
  // Both are awaited, as the data must exist before it can be disposed.
  ASSERT_TRUE(until([&] { return bitmap->initComplete && bitmap->get_bitmapData(); }));
  bitmap->get_bitmapData()->dispose();  // nothing to copy into any more
  ASSERT_TRUE(until([&] { return finished > 0; }));
  videotest::stageFrames(game, 5);
  EXPECT_EQ(finished, 1);
  // The failed copy reports its own reason first-hand; the general error message then shows that
  // the video ended by the same path as a missing file.
  EXPECT_TRUE(traced("error: the video's bitmap data is gone"));
  EXPECT_TRUE(traced("VLC ERROR - File not found?"));
  EXPECT_FALSE(FlxG::game->contains(bitmap));
}
