// The chart editor drawn in a hidden window on the generated content, on a
// small chart at zoom 0.5 so both halves of the grid are on screen: a
// note's cell is covered by the note at the rectangle the grid computes,
// the cells around it show the checkerboard, and the preview half is the
// same checkerboard dimmed by the black cover at 0.4.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/engine/core/GameWindow.h"

#include "ClientPrefs.h"
#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "editors/ChartingState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"

using editors::ChartingState;
using platform::rt::Ref;

namespace charting_render_test {

// 150 bpm: a step is 100 ms. Lane 3 at step 5 of section 0.
const char* const kRenderChart =
    "{\"song\": {\"song\": \"Render Fixture\", \"bpm\": 150, \"speed\": 1, \"player1\": \"bf\", \"player2\": \"dad\","
    " \"events\": [], \"notes\": [{\"lengthInSteps\": 16, \"mustHitSection\": true, \"sectionNotes\": [[500, 3, 0]]},"
    " {\"lengthInSteps\": 16, \"mustHitSection\": true, \"sectionNotes\": []}]}}";

int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

bool rgbNear(uint32_t actual, uint32_t expected, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance) return false;
  return true;
}

// One of the checkerboard's two colours, scaled by `light` (the cover dims to 0.6).
bool isGridColour(uint32_t pixel, double light) {
  for (uint32_t base : {0xE7E6E6u, 0xD9D5D5u}) {
    uint32_t scaled = 0;
    for (int shift : {16, 8, 0})
      scaled |= static_cast<uint32_t>(std::lround(channel(base, shift) * light)) << shift;
    if (rgbNear(pixel, scaled, 4)) return true;
  }
  return false;
}

class ChartingStateRenderGlTest : public ::testing::Test, public testing_core::GameWindow {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(DV_CONTENT_DIR).parent_path());
    ClientPrefs::restoreDefaults();
    Paths::currentModDirectory = "";
    ChartingState::curSection = 0;
    ChartingState::lastSong = "";
    ChartingState::vortex = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    PlayState::SONG = Song::parseJSONshit(kRenderChart);
    openWindow();
    startGame(1280, 720, &ChartingState::static_class(), 60);
    editor = screenAfterSwitch<ChartingState>();
  }
  void TearDown() override {
    editor = nullptr;
    closeWindow();
    PlayState::SONG = platform::rt::Value();
    Paths::currentTrackedAssets.clear();
    ChartingState::curSection = 0;
    ChartingState::lastSong = "";
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    std::filesystem::current_path(previous);
  }
  // The screen pixel of a world point under the main camera.
  uint32_t at(const Ref<platform::display::BitmapData>& picture, double wx, double wy) const {
    const auto& scroll = flixel::FlxG::camera->scroll;
    return picture->getPixel32(static_cast<int32_t>(std::floor(wx - scroll->x)),
                               static_cast<int32_t>(std::floor(wy - scroll->y)));
  }

  std::filesystem::path previous;
  Ref<ChartingState> editor;
};

}  // namespace charting_render_test

using charting_render_test::ChartingStateRenderGlTest;
using charting_render_test::isGridColour;

TEST_F(ChartingStateRenderGlTest, NoteCellsSitAtTheirRectanglesAndThePreviewIsDimmed) {
  ASSERT_TRUE(editor);
  editor->curZoom = 0;
  editor->updateZoom();
  for (int i = 0; i < 10; ++i) frame();
  ASSERT_DOUBLE_EQ(editor->gridBG->get_height(), 640);

  // The note: lane 3 is column 4 (x 160), step 5 at 20 px a step (y 100).
  Ref<Note> note;
  for (const auto& n : editor->curRenderedNotes->members)
    if (n && n->strumTime == 500) note = n;
  ASSERT_TRUE(note);
  EXPECT_DOUBLE_EQ(note->get_x(), 160);
  EXPECT_DOUBLE_EQ(note->get_y(), 100);
  EXPECT_DOUBLE_EQ(note->get_width(), 40);
  EXPECT_DOUBLE_EQ(note->get_height(), 40);

  auto picture = shot();
  ASSERT_TRUE(picture);
  // Cells well clear of the note, the strum line, the cursor square and the lines.
  for (double wy : {150.0, 250.0})
    for (double wx : {100.0, 260.0, 300.0})
      EXPECT_TRUE(isGridColour(at(picture, wx, wy), 1.0)) << "grid cell at " << wx << ", " << wy;
  EXPECT_FALSE(isGridColour(at(picture, 180, 120), 1.0)) << "the note covers its cell";
  EXPECT_TRUE(isGridColour(at(picture, 220, 120), 1.0)) << "the next cell is bare";
  // The preview half, below y 320, under the 0.4 black cover.
  for (double wx : {100.0, 180.0, 300.0}) {
    EXPECT_TRUE(isGridColour(at(picture, wx, 360), 0.6)) << "dimmed preview at " << wx;
    EXPECT_FALSE(isGridColour(at(picture, wx, 360), 1.0));
  }
}

namespace charting_render_test {

// The waveform of a generated song's instrumental over the lanes, at zoom 1 and at
// the deepest zoom, where the grid is far taller than a texture may be.
class ChartingWaveformRenderGlTest : public ChartingStateRenderGlTest {
 protected:
  void SetUp() override {
    if (flixel::FlxG::save && flixel::FlxG::save->data) {
      kept = flixel::FlxG::save->data->get("chart_waveform");
      flixel::FlxG::save->data->set("chart_waveform", platform::rt::Value(true));
    }
    ChartingStateRenderGlTest::SetUp();
  }
  void TearDown() override {
    ChartingStateRenderGlTest::TearDown();
    if (flixel::FlxG::save && flixel::FlxG::save->data) flixel::FlxG::save->data->set("chart_waveform", kept);
  }
  // Blue waveform pixels on the screen row of world y, inside the lanes.
  int blueOnRow(const Ref<platform::display::BitmapData>& picture, double wy) const {
    int count = 0;
    for (double wx = 41; wx < 360; wx += 1) {
      const uint32_t p = at(picture, wx, wy);
      if (channel(p, 0) > 200 && channel(p, 16) < 60 && channel(p, 8) < 60) ++count;
    }
    return count;
  }
  platform::rt::Value kept;
};

}  // namespace charting_render_test

using charting_render_test::ChartingWaveformRenderGlTest;

TEST_F(ChartingWaveformRenderGlTest, TheWaveformShowsAtEveryZoom) {
  ASSERT_TRUE(editor);
  editor->currentSongName = "tutorial";
  editor->loadSong();
  editor->loadAudioBuffer();
  editor->waveformUseInstrumental->set_checked(true);
  editor->updateWaveform();
  ASSERT_TRUE(editor->audioBuffers[0]) << "the generated tutorial's instrumental";
  for (int i = 0; i < 5; ++i) frame();
  auto picture = shot();
  int rowsWithBars = 0;
  for (double wy = 100; wy < 400; wy += 10) rowsWithBars += blueOnRow(picture, wy) > 0;
  EXPECT_GT(rowsWithBars, 5) << "bars on the first section's rows";

  editor->curZoom = 7;
  editor->updateZoom();
  ASSERT_DOUBLE_EQ(editor->gridBG->get_height(), 30720);
  editor->changeSection(0);
  flixel::FlxG::sound->music->set_time(1200);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_LE(editor->waveformSprite->get_pixels()->get_height(), editors::ChartWaveformSprite::WINDOW_HEIGHT);
  picture = shot();
  rowsWithBars = 0;
  const double y = editor->strumLine->get_y();
  for (double wy = y - 200; wy < y + 200; wy += 10) rowsWithBars += blueOnRow(picture, wy) > 0;
  EXPECT_GT(rowsWithBars, 5) << "the window follows the view far down the grid";
}
