// Script sounds on the loopback device and the stepped clock: tags without
// dots, a sound replaced under its tag, fades that keep a sound playing,
// the music behind an empty tag, positions of paused sounds, and an end
// that comes after the sound lost its tag.
#include <gtest/gtest.h>

#include <string>

#include "LuaTestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/media/AudioTestSupport.h"
#include "platform/media/SoundMixer.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The product is taken before the division, so the integer result loses as little as possible.
// steps() renders this many samples for each game frame, which keeps the audio and the game clock
// in pace.
constexpr int32_t kSoundSamplesPerStep = testing_media::kRate * testing_input::InputTestGame::kStepMs / 1000;

// eval puts "return " before its text and so takes an expression only, while run takes statements.
// assert turns a text that doesn't compile into a script error. The finished list is not emptied
// within a test, so the expectations further down are cumulative.
constexpr const char* kSoundProbe = R"lua(
  finished = {}
  function onCreate() luaDebugMode = true end
  function eval(code) return assert(loadstring("return " .. code))() end
  function run(code) assert(loadstring(code))() end
  function onSoundFinished(tag) finished[#finished + 1] = tag end
  function finishedList() return table.concat(finished, ",") end
)lua";

class GroovakLuaSoundsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    auto write = [](const std::string& path, double seconds) {
      auto bytes = testing_media::toneOgg(seconds, 660, 1, 0.3);
      gametest::writeFile(path, std::string(bytes.begin(), bytes.end()));
    };
    // The chime ends well within the 30 or 40 steps the tests wait, while the long tone outlasts
    // them and still has room after a jump to 30 s.
    write("assets/sounds/chime.ogg", 0.3);
    write("assets/sounds/long.ogg", 40);
    write("assets/music/tune.ogg", 2);
    startPlay();
    probe = script("t/sounds.lua", kSoundProbe);
  }
  void TearDown() override {
    // The music hangs on the static FlxG::sound rather than on the fixture, so it is stopped here
    // before the base class takes the rest down.
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    luatest::LuaTest::TearDown();
  }
  Value eval(const std::string& code) { return probe->call("eval", args({Value(code)})); }
  void run(const std::string& code) { probe->call("run", args({Value(code)})); }
  std::string finished() { return probe->call("finishedList", args()).asString(); }
  // Looks the tag up exactly as given, without taking dots out, and gives null when no sound is
  // held under it. Null says nothing about whether a sound is still audible.
  Ref<flixel::system::FlxSound> tracked(const std::string& tag) {
    const Value* v = play->modchartSounds->find(tag);
    return v ? v->as<flixel::system::FlxSound>() : nullptr;
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) {
      platform::media::SoundMixer::poll();
      sound.render(kSoundSamplesPerStep);
      game.frame();
    }
  }
  testing_media::Loopback sound;
  Ref<GroovakLua> probe;
};

}  // namespace

TEST_F(GroovakLuaSoundsTest, ATaggedSoundReportsItsEndOnce) {
  run("playSound('chime', 0.4, 'my.snd')");
  auto chime = tracked("mysnd");
  ASSERT_TRUE(chime);
  EXPECT_DOUBLE_EQ(chime->get_volume(), 0.4);
  run("stopSound('my.snd')");
  EXPECT_TRUE(tracked("mysnd")) << "the dotted tag does not reach it";
  steps(40);
  EXPECT_EQ(finished(), "mysnd");
  EXPECT_FALSE(tracked("mysnd"));

  // A second sound on the tag stops the first without an event.
  run("playSound('long', 1, 'a'); playSound('chime', 1, 'a')");
  // A report from the replaced sound would add a further "a" here; the single one belongs to the
  // chime that ran to its end.
  steps(40);
  EXPECT_EQ(finished(), "mysnd,a");
  // One character is enough for stopSound.
  run("playSound('long', 1, 'b'); stopSound('b')");
  EXPECT_FALSE(tracked("b"));
  steps(5);
  EXPECT_EQ(finished(), "mysnd,a");
}

TEST_F(GroovakLuaSoundsTest, FadesKeepTheSoundPlaying) {
  run("playSound('chime', 1, 'f'); soundFadeOut('f', 0.05, 0)");
  // Five steps are enough for the 0.05 s fade but not for the 0.3 s chime, so the volume is
  // already 0 while the sound still plays.
  steps(5);
  ASSERT_TRUE(tracked("f"));
  EXPECT_DOUBLE_EQ(tracked("f")->get_volume(), 0);
  EXPECT_TRUE(tracked("f")->get_playing()) << "silent, not stopped";
  steps(30);
  EXPECT_EQ(finished(), "f");

  // A cancelled fade takes the tag away, yet the end still reports it.
  run("playSound('chime', 1, 'g'); soundFadeOut('g', 5, 0)");
  steps(2);
  run("soundFadeCancel('g')");
  EXPECT_FALSE(tracked("g"));
  const double volume = eval("getSoundVolume('g')").asFloat();
  EXPECT_DOUBLE_EQ(volume, 0) << "not tracked";
  // With the tag gone this stops nothing, and the chime plays out and adds "g" to the list.
  run("stopSound('g')");
  steps(30);
  EXPECT_EQ(finished(), "f,g");

  // ...but never for a newer sound that took the tag meanwhile.
  run("playSound('chime', 1, 'h'); soundFadeOut('h', 5, 0)");
  steps(2);
  run("soundFadeCancel('h'); playSound('long', 1, 'h')");
  // Held to compare identity later: if the old chime's end had cleared the tag, the lookup would
  // give null instead of this sound.
  auto newer = tracked("h");
  steps(30);
  EXPECT_EQ(finished(), "f,g");
  EXPECT_EQ(tracked("h"), newer);
  run("stopSound('h')");
}

TEST_F(GroovakLuaSoundsTest, VolumesTimesAndTheMusic) {
  run("playSound('long', 1, 'v')");
  // Volumes are held within 0 to 1: 1.5 becomes 1 and -1 becomes 0.
  for (const auto& [value, expected] : std::vector<std::pair<double, double>>{{1.5, 1}, {-1, 0}, {0.3, 0.3}}) {
    run("setSoundVolume('v', " + std::to_string(value) + ")");
    EXPECT_DOUBLE_EQ(eval("getSoundVolume('v')").asFloat(), expected) << value;
  }
  run("playMusic('tune', 0.7, true)");
  ASSERT_TRUE(flixel::FlxG::sound->music);
  steps(10);
  EXPECT_DOUBLE_EQ(eval("getSoundVolume('')").asFloat(), 0.7) << "the music";
  EXPECT_EQ(eval("getSoundTime('')"), Value(0.0)) << "never the music's time";
  EXPECT_EQ(eval("getSoundTime('nobody')"), Value(0.0));
  // A nil tag counts as the empty one and so reaches the music.
  run("setSoundVolume(nil, 0.2)");
  EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_volume(), 0.2);

  // A paused sound moved to 30 s continues there.
  run("pauseSound('v'); setSoundTime('v', 30000)");
  EXPECT_FALSE(tracked("v")->get_playing());
  EXPECT_DOUBLE_EQ(eval("getSoundTime('v')").asFloat(), 30000);
  run("resumeSound('v')");
  steps(5);
  EXPECT_TRUE(tracked("v")->get_playing());
  EXPECT_NEAR(eval("getSoundTime('v')").asFloat(), 30100, 40);

  // A fade in resumes a paused sound.
  run("pauseSound('v'); soundFadeIn('v', 0.1, 0, 1)");
  steps(10);
  EXPECT_TRUE(tracked("v")->get_playing());
  EXPECT_DOUBLE_EQ(tracked("v")->get_volume(), 1);
  run("stopSound('v')");

  run("luaDeprecatedWarnings = true; musicFadeOut(0.1, 0)");
  steps(10);
  EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_volume(), 0);
  EXPECT_GE(gametest::countTraces("musicFadeOut is deprecated! Use soundFadeOut instead."), 1);
  run("playSound('../escape', 1, 'x')");
  EXPECT_FALSE(tracked("x"));
}
