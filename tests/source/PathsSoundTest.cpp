// Sounds by key: the mod folders first, then the packaged tree on disk,
// once per file; a missing sound is traced and never cached; the stored
// clean-up drops the sounds of earlier screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "CoolUtil.h"
#include "GameTestSupport.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "platform/media/Sound.h"
#include "platform/media/VorbisEncoder.h"

using platform::rt::make;

namespace {

// Writes a tenth of a second of mono sound: 4410 samples at 44100 a second, as a square wave that
// flips each 50 samples. It goes through the real encoder, so a load that fails in a test comes
// from the path or the deliberately broken file, not from a made-up payload.
void writeOgg(const std::string& path) {
  std::vector<float> pcm(4410, 0.0f);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i % 100 < 50) ? 0.2f : -0.2f;
  std::vector<uint8_t> bytes = platform::media::VorbisEncoder::encode(pcm, 1, 44100);
  gametest::writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Paths keeps its state in statics that outlive a test, so it is reset both before the files are
// written and after the test. The folder and the trace capture are members: they exist before
// SetUp runs and go only after TearDown.
class PathsSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    writeOgg("assets/sounds/tick.ogg");
    writeOgg("assets/songs/two-words/Inst.ogg");
    writeOgg("assets/shared/sounds/thunder.ogg");
    writeOgg("mods/modA/sounds/tick.ogg");
    // Three numbered files, x1 to x3, so that each number soundRandom may pick from 1 to 3 has a
    // file behind it.
    for (int i = 1; i <= 3; ++i) writeOgg("assets/sounds/x" + std::to_string(i) + ".ogg");
  }
  void TearDown() override { reset(); }
  static void reset() {
    Paths::currentModDirectory = "";
    Paths::currentLevel.reset();
    Paths::currentTrackedSounds.clear();
    Paths::localTrackedAssets.clear();
    Paths::dumpExclusions.clear();
  }
  // The request list holds the bare key as the caller gave it ("tick"), while currentTrackedSounds
  // is keyed by file path. A test that looks for a path here finds nothing.
  static bool requested(const std::string& entry) {
    return std::find(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), entry) !=
           Paths::localTrackedAssets.end();
  }

  gametest::GameFolder folder;
  gametest::TraceCapture capture;
};

}  // namespace

TEST_F(PathsSoundTest, SoundsLoadOncePerFileWithModPriority) {
  auto first = Paths::sound("tick");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->get_isValid());
  EXPECT_EQ(Paths::sound("tick"), first);
  EXPECT_TRUE(Paths::currentTrackedSounds.count("assets/sounds/tick.ogg"));
  EXPECT_TRUE(requested("tick"));
  // No clean-up runs between the two mods. The same key gives another sound at once because the
  // cache is looked up by the resolved file, unlike images, which are kept by key.
  Paths::currentModDirectory = "modA";
  auto mod = Paths::sound("tick");
  ASSERT_TRUE(mod);
  EXPECT_NE(mod, first) << "sounds are kept by file: the mod's is another";
  EXPECT_TRUE(Paths::currentTrackedSounds.count("mods/modA/sounds/tick.ogg"));
  // The level makes the libraries part of the lookup; thunder was written under "shared" alone.
  // The cache key is the plain path, without the "shared:" that getPath puts in front.
  Paths::setCurrentLevel("week2");
  EXPECT_TRUE(Paths::sound("thunder"));
  EXPECT_TRUE(Paths::currentTrackedSounds.count("assets/shared/sounds/thunder.ogg")) << "the library prefix is dropped";
}

TEST_F(PathsSoundTest, SongsAndRandomSounds) {
  // The song name is turned into its folder name first: "Two Words" is read from "two-words".
  auto inst = Paths::inst("Two Words");
  ASSERT_TRUE(inst);
  EXPECT_TRUE(Paths::currentTrackedSounds.count("assets/songs/two-words/Inst.ogg"));
  flixel::FlxG::random = make<flixel::math::FlxRandom>();
  for (int i = 0; i < 12; ++i) {
    // The list is emptied before each draw, so that hits counts this draw alone. Without it the
    // numbers of earlier draws would add up, to 3 once each had come up. Twelve draws make it
    // likely that all the numbers are tried.
    Paths::localTrackedAssets.clear();
    EXPECT_TRUE(Paths::soundRandom("x", 1, 3));
    int hits = requested("x1") + requested("x2") + requested("x3");
    EXPECT_EQ(hits, 1);
  }
}

TEST_F(PathsSoundTest, AMissingSoundIsTracedAndNotCached) {
  EXPECT_EQ(Paths::sound("nowhere"), nullptr);
  EXPECT_FALSE(gametest::traces().empty());
  EXPECT_TRUE(Paths::currentTrackedSounds.empty()) << "a failure is not kept as if it had loaded";
  // The same key is asked for again after its file is written. A remembered failure would still
  // give null here.
  writeOgg("assets/sounds/nowhere.ogg");
  EXPECT_TRUE(Paths::sound("nowhere")) << "a file that appears later loads";
  // This file exists and starts with the Ogg mark, so the lookup succeeds and the decoding fails:
  // another way to null than the missing file above, with the same rule that nothing is kept.
  gametest::writeFile("assets/sounds/broken.ogg", "OggS but not really");
  EXPECT_EQ(Paths::sound("broken"), nullptr);
  EXPECT_FALSE(Paths::currentTrackedSounds.count("assets/sounds/broken.ogg"));
  CoolUtil::precacheSound("nowhere2");
  EXPECT_FALSE(Paths::currentTrackedSounds.count("assets/sounds/nowhere2.ogg"));
  EXPECT_EQ(Paths::sound("../../etc/passwd"), nullptr);
}

TEST_F(PathsSoundTest, StoredCleanUpKeepsTheSoundsOfThisScreenAndExclusions) {
  auto tick = Paths::sound("tick");
  Paths::music("tick");  // no such music: nothing kept
  Paths::inst("Two Words");
  Paths::excludeAsset("assets/songs/two-words/Inst.ogg");
  // The first clean-up keeps the tick because it is on the request list, then starts a new list.
  // Nothing asks for it before the second clean-up, which therefore drops it; the song stays both
  // times, as its path is excluded.
  Paths::clearStoredMemory();
  EXPECT_TRUE(Paths::currentTrackedSounds.count("assets/sounds/tick.ogg")) << "requested since the last clean-up";
  EXPECT_TRUE(Paths::currentTrackedSounds.count("assets/songs/two-words/Inst.ogg"));
  Paths::clearStoredMemory();
  EXPECT_FALSE(Paths::currentTrackedSounds.count("assets/sounds/tick.ogg")) << "not requested since: dropped";
  EXPECT_TRUE(Paths::currentTrackedSounds.count("assets/songs/two-words/Inst.ogg")) << "excluded";
  EXPECT_TRUE(tick->get_isValid()) << "a dropped sound still plays for whoever holds it";
}

// A mod's song without its Voices.ogg: the trace names the file in the mod,
// where the modder put the song, not the game's own folder.
TEST_F(PathsSoundTest, AMissingTrackOfAModsSongIsTracedWithTheModsPath) {
  // Only Inst.ogg is written, so Voices.ogg exists nowhere. What sets "tune" apart from
  // "elsewhere" below is that the active mod holds its song folder, and that decides which path
  // the trace names.
  writeOgg("mods/mymod/songs/tune/Inst.ogg");
  Paths::currentModDirectory = "mymod";
  gametest::traces().clear();
  EXPECT_EQ(Paths::voices("tune"), nullptr);
  ASSERT_FALSE(gametest::traces().empty());
  EXPECT_EQ(gametest::traces().back(), "Sound \"mods/mymod/songs/tune/Voices.ogg\" not found");
  // Emptied so that the last trace read below can only come from the second song.
  gametest::traces().clear();
  EXPECT_EQ(Paths::voices("elsewhere"), nullptr);
  ASSERT_FALSE(gametest::traces().empty());
  EXPECT_EQ(gametest::traces().back(), "Sound \"assets/songs/elsewhere/Voices.ogg\" not found")
      << "a song the mod does not hold is the game's";
  Paths::currentModDirectory = "";
}
