#pragma once
// A running game without a window or sound card for the sound tests: the
// silent device on a hand-moved audio clock, saves in a private folder, the
// asset root in a scratch folder with tones written by the tests, and one
// step per frame (20 ms), each followed by the audio poll the platform's
// frame would run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputTestGame.h"
#include "platform/assets/Assets.h"
#include "platform/media/AudioTestSupport.h"

namespace testing_sound {

namespace fs = std::filesystem;

struct SoundGameTest : ::testing::Test {
  static inline std::string root;
  static inline std::optional<std::string> previousDataHome;

  static void SetUpTestSuite() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome = old;
    std::string templ = (fs::temp_directory_path() / "flxsound-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = templ;
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    fs::create_directories(root + "/assets/sounds");
    writeTone("assets/sounds/short.ogg", 0.3);
    writeTone("assets/sounds/long.ogg", 3.0);
    std::ofstream(root + "/assets/sounds/broken.ogg") << "not a sound";
  }
  static void TearDownTestSuite() {
    if (previousDataHome)
      setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void writeTone(const std::string& id, double seconds) {
    auto bytes = testing_media::toneOgg(seconds);
    std::ofstream(root + "/" + id, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
  }

  void SetUp() override {
    platform::media::SoundMixer::useDevice(std::make_unique<platform::media::SilentDevice>());
    previousRoot = platform::assets::Assets::get_rootDirectory();
    platform::assets::Assets::set_rootDirectory(root);
    platform::assets::Assets::get_cache()->clear();
    game = std::make_unique<testing_input::InputTestGame>();
  }
  void TearDown() override {
    game.reset();
    platform::media::SoundMixer::stopAll();
    platform::assets::Assets::get_cache()->clear();
    platform::assets::Assets::set_rootDirectory(previousRoot);
  }

  // `n` frames of one step each, with the audio clock moving alongside.
  void frames(int32_t n = 1) {
    for (int32_t i = 0; i < n; ++i) {
      clock.now += testing_input::InputTestGame::kStepMs / 1000.0;
      platform::media::SoundMixer::poll();
      game->frame();
    }
  }

  testing_media::FakeClock clock;
  std::string previousRoot;
  std::unique_ptr<testing_input::InputTestGame> game;
};

}  // namespace testing_sound
