#pragma once
// Shared pieces of the video tests: libvlc without a display or sound card
// and quiet, the generated clip, its colours, and frames driven through the
// stage (where the video's listeners are) while playback runs in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FlxVideo.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/video/VlcBitmap.h"

namespace videotest {

// The clip of the content generator: 30 frames of 320 x 180 at 30 frames
// per second; the top-left quadrant is red until frame 15, then blue.
inline std::filesystem::path clipPath() { return std::filesystem::path(DV_CONTENT_DIR) / "videos/intro.mp4"; }
constexpr uint32_t kFirstTopLeft = 0xE02828;
constexpr uint32_t kSecondTopLeft = 0x283CDC;
// Compression and the colour conversion move a channel by a few steps.
constexpr int kChannelTolerance = 40;
// Real-time waits end here whatever happens: the clip lasts a second.
constexpr double kPatienceSeconds = 20;

inline bool near(uint32_t argb, uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    int a = static_cast<int>((argb >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > kChannelTolerance) return false;
  }
  return true;
}

// The pixel at the middle of the bitmap's top-left quadrant.
inline uint32_t topLeftPixel(const vlc::VlcBitmap& bitmap) {
  auto data = bitmap.get_bitmapData();
  return data ? data->getPixel32(data->get_width() / 4, data->get_height() / 4) : 0;
}

// libvlc made headless for the test's duration; the newest video bitmap
// disposed and forgotten at the end.
struct HeadlessVideo {
  HeadlessVideo() : previous(vlc::VlcBitmap::instanceArguments) {
    vlc::VlcBitmap::instanceArguments = {"--no-xlib", "--aout=dummy", "--quiet"};
  }
  ~HeadlessVideo() {
    if (auto bitmap = FlxVideo::vlcBitmap) {
      bitmap->dispose();
      if (flixel::FlxG::game && flixel::FlxG::game->contains(bitmap)) flixel::FlxG::game->removeChild(bitmap);
    }
    FlxVideo::vlcBitmap = nullptr;
    vlc::VlcBitmap::instanceArguments = previous;
  }
  HeadlessVideo(const HeadlessVideo&) = delete;
  HeadlessVideo& operator=(const HeadlessVideo&) = delete;
  std::vector<std::string> previous;
};

// Frames of `game` (a test game with a fake step clock) through its stage
// with a few real milliseconds between them, until `done` or the patience
// runs out; true when `done` came.
template <class Game, class Done>
bool framesUntil(Game& game, Done done, double seconds = kPatienceSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.now += Game::kStepMs;
    game.stage->frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  return true;
}

// `count` frames through the stage, without waiting.
template <class Game>
void stageFrames(Game& game, int count) {
  for (int i = 0; i < count; ++i) {
    game.now += Game::kStepMs;
    game.stage->frame();
  }
}

}  // namespace videotest
