#pragma once
// The chart editor's test fixture: the gameplay fixture folder, a running
// game without a window, a private save slot and the scripted save dialog,
// and a 150 bpm chart (a step is 100 ms). Helpers press keys, type, click at
// world positions and write generated song tracks.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Conductor.h"
#include "CoolUtil.h"
#include "PlayState.h"
#include "Song.h"
#include "TitleState.h"
#include "editors/ChartAutosaves.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/app/TextEvent.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/media/VorbisEncoder.h"
#include "platform/runtime/FileSystem.h"
#include "source/GameplayObjectsTestSupport.h"
#include "source/ScreenTestGame.h"

namespace chart_editor_test {

using editors::ChartingState;
using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Section 0 holds a note and a hold, section 1 a typed note; one event group at 200 ms.
inline const char* const kChart =
    "{\"song\": {\"song\": \"Milk Tea\", \"bpm\": 150, \"speed\": 2.5, \"needsVoices\": false,"
    " \"player1\": \"bf\", \"player2\": \"bf\", \"gfVersion\": \"gf\", \"stage\": \"stage\","
    " \"arrowSkin\": \"\", \"splashSkin\": \"noteSplashes\", \"validScore\": true,"
    " \"events\": [[200, [[\"Hey!\", \"BF\", \"0.6\"]]]],"
    " \"notes\": [{\"lengthInSteps\": 16, \"mustHitSection\": true, \"sectionNotes\": [[300, 5, 0], [600, 1, 200]]},"
    " {\"lengthInSteps\": 16, \"mustHitSection\": true, \"sectionNotes\": [[1700, 2, 0, \"Hey!\"]]}]}}";

class ChartEditorTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    resetStatics();
    dialog = std::make_shared<platform::display::ScriptedFileDialog>();
    platform::display::FileReference::set_backend(dialog);
    flixel::FlxG::save = make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("charting-test", std::string("drumvale-tests"));
    keptDifficulty = PlayState::storyDifficulty;
    keptDifficulties = CoolUtil::difficulties;
    // The charts here are edited as the default difficulty, whatever a
    // menu's test left chosen.
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    PlayState::storyDifficulty = 1;
  }
  void TearDown() override {
    platform::display::FileReference::set_backend(nullptr);
    PlayState::SONG = Value();
    // A loaded autosave chooses its chart's difficulty: the next test starts on the one it had.
    PlayState::storyDifficulty = keptDifficulty;
    CoolUtil::difficulties = keptDifficulties;
    resetStatics();
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    GameplayObjectsTest::TearDown();
  }
  static void resetStatics() {
    ChartingState::curSection = 0;
    ChartingState::curQuant = 0;
    ChartingState::lastSong = "";
    ChartingState::vortex = false;
    forgetTheRun();
    editors::ChartAutosaves::maxBytes = editors::ChartAutosaves::DEFAULT_MAX_BYTES;
  }
  // What a run keeps in memory only goes, as when the game is killed.
  static void forgetTheRun() {
    ChartingState::editedChart.reset();
    ChartingState::autosaveChart.reset();
    ChartingState::autosaveId.clear();
    ChartingState::toldAutosaves = false;
  }
  Ref<ChartingState> open(const std::string& chart = kChart) {
    PlayState::SONG = chart.empty() ? Value() : Song::parseJSONshit(chart);
    // No fade in: the editor's frames run from the first one.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    return game.show(make<ChartingState>());
  }
  static Ref<Array> notesOf(const Ref<ChartingState>& editor, int32_t section) { return editor->sectionNotes(section); }

  // Letter keys come with their character, as the platform sends them.
  void hold(int32_t key, bool down) {
    game.key(down, key, key >= FlxKey::A && key <= FlxKey::Z ? key - FlxKey::A + 'a' : 0);
  }
  void press(int32_t key) {
    hold(key, true);
    game.frame();
    hold(key, false);
    game.frame();
  }
  // `key` pressed while `modifier` is held.
  void pressWith(int32_t modifier, int32_t key) {
    hold(modifier, true);
    press(key);
    hold(modifier, false);
    game.frame();
  }
  void type(const std::string& text) {
    game.stage->dispatchEvent(make<platform::app::TextEvent>(platform::app::TextEvent::TEXT_INPUT, true, false, text));
    game.frame();
  }
  // Moves the mouse over world point (x, y) of the editor's camera; one frame.
  void pointAt(double x, double y) {
    auto& scroll = flixel::FlxG::camera->scroll;
    game.window(platform::app::WindowEventType::MouseMove, x - scroll->x, y - scroll->y);
    game.frame();
  }
  void clickAt(double x, double y) {
    pointAt(x, y);
    auto& scroll = flixel::FlxG::camera->scroll;
    game.window(platform::app::WindowEventType::MouseDown, x - scroll->x, y - scroll->y);
    game.frame();
    game.window(platform::app::WindowEventType::MouseUp, x - scroll->x, y - scroll->y);
    game.frame();
  }
  // A 1 kHz tone at half scale of `seconds` at `rate` as an Ogg Vorbis file
  // (a waveform row of the editor spans more than one of its periods).
  static void writeTrack(const std::string& path, double seconds, int32_t rate = 44100, int32_t channels = 2) {
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> pcm(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
      for (int32_t c = 0; c < channels; ++c)
        pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
            0.5f * static_cast<float>(std::sin(2 * M_PI * 1000.0 * static_cast<double>(i) / rate));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform::rt::FileSystem::saveBytes(path, platform::media::VorbisEncoder::encode(pcm, channels, rate));
  }
  // The "Milk Tea" tracks in the packaged songs folder.
  void writeSongTracks(double seconds = 7, bool voices = true) {
    writeTrack(folder.root + "/assets/songs/milk-tea/Inst.ogg", seconds);
    if (voices) writeTrack(folder.root + "/assets/songs/milk-tea/Voices.ogg", seconds);
  }

  int32_t keptDifficulty = 0;
  std::vector<std::string> keptDifficulties;
  gametest::PrivateSaveFolder saves;
  screentest::ScreenTestGame game;
  std::shared_ptr<platform::display::ScriptedFileDialog> dialog;
};

}  // namespace chart_editor_test
