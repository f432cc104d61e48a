// The chart editor's frame (logic step, draw and GL submission) in a hidden
// 1280 x 720 window on the generated content: a 2,000-note chart over the
// "Copper Tide" tracks (50 sections of 40 notes, a hold every fourth note),
// the song playing, the waveform on, at zoom 1 and at zoom 24. Against it,
// in the same run, the floor: the same grid and the same section's notes
// on a bare screen, without waveform, widgets or song. Heap allocations
// per warm frame are counted too.
#include <benchmark/benchmark.h>

#include <string>

#include "Conductor.h"
#include "Note.h"
#include "PlayState.h"
#include "benchmarks/support/HiddenGame.h"
#include "editors/ChartGridSprite.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Record.h"

namespace {

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

constexpr int32_t kSections = 50;
constexpr int32_t kNotesPerSection = 40;
constexpr double kBpm = 140;

// The chart: every section 16 steps at 140 bpm, notes on all eight lanes.
Value benchChart() {
  const double step = 60000.0 / kBpm / 4;
  auto sections = make<Array>();
  for (int32_t s = 0; s < kSections; ++s) {
    auto notes = make<Array>();
    for (int32_t n = 0; n < kNotesPerSection; ++n) {
      const double time = (s * 16 + (n * 16.0) / kNotesPerSection) * step;
      notes->push(Value(Array::of({Value(time), Value(n % 8), Value(n % 4 == 0 ? step * 2 : 0.0)})));
    }
    sections->push(Value(Record::of({{"lengthInSteps", Value(16)},
                                     {"mustHitSection", Value(s % 2 == 0)},
                                     {"bpm", Value(kBpm)},
                                     {"changeBPM", Value(false)},
                                     {"sectionNotes", Value(notes)}})));
  }
  return Value(Record::of({{"song", Value("Copper Tide")},
                           {"notes", Value(sections)},
                           {"events", Value(make<Array>())},
                           {"bpm", Value(kBpm)},
                           {"needsVoices", Value(true)},
                           {"speed", Value(2.6)},
                           {"player1", Value("bf")},
                           {"player2", Value("dad")},
                           {"gfVersion", Value("gf")},
                           {"stage", Value("stage")},
                           {"arrowSkin", Value("")},
                           {"splashSkin", Value("noteSplashes")}}));
}

void chartEditorFrame(benchmark::State& state, int32_t zoomIndex) {
  bench::HiddenGame game;
  flixel::FlxG::save = make<flixel::util::FlxSave>();
  flixel::FlxG::save->bind("chart-grid-bench", std::string("drumvale-bench"));
  flixel::FlxG::save->data->set("chart_waveform", Value(true));
  editors::ChartingState::curSection = 0;
  editors::ChartingState::lastSong = "";
  PlayState::SONG = benchChart();
  auto editor = make<editors::ChartingState>();
  game.show(editor);
  if (flixel::FlxG::get_state() != editor || !flixel::FlxG::sound->music || !editor->audioBuffers[1]) {
    state.SkipWithError("the chart editor did not open with the song's tracks");
    return;
  }
  editor->curZoom = zoomIndex;
  editor->updateZoom();
  editor->changeSection(4);
  flixel::FlxG::sound->music->play();
  if (editor->vocals) editor->vocals->play();
  game.measure(state, 30);
  state.counters["waveform_rows"] = static_cast<double>(editor->waveformSprite->get_rows().size());
  state.counters["waveform_bitmap_h"] = editor->waveformSprite->get_pixels()->get_height();
  state.counters["window_draws"] = editor->waveformSprite->get_windowDraws();
  state.counters["shown_notes"] = static_cast<double>(editor->curRenderedNotes->members.size());
}

// The floor: the grid and one section's notes (and their preview) as the editor draws them, nothing else.
void gridAlone(benchmark::State& state, double zoom) {
  bench::HiddenGame game;
  auto screen = make<flixel::FlxState>();
  game.show(screen);
  Conductor::changeBPM(kBpm);
  const int32_t height = static_cast<int32_t>(editors::ChartingState::GRID_SIZE * 32 * zoom);
  screen->add(make<editors::ChartGridSprite>(editors::ChartingState::GRID_SIZE, editors::ChartingState::GRID_SIZE * 9,
                                             height));
  const double step = 60000.0 / kBpm / 4;
  for (int32_t n = 0; n < 2 * kNotesPerSection; ++n) {
    auto note = make<Note>(n * step, n % 4, nullptr, false, true);
    note->setGraphicSize(editors::ChartingState::GRID_SIZE, editors::ChartingState::GRID_SIZE);
    note->updateHitbox();
    note->set_x(editors::ChartingState::GRID_SIZE * (1 + n % 8));
    note->set_y(std::floor(n * 16.0 / kNotesPerSection) * editors::ChartingState::GRID_SIZE * zoom);
    if (n >= kNotesPerSection) note->set_alpha(0.6);
    screen->add(note);
  }
  game.measure(state, 30);
}

}  // namespace

static void BM_ChartEditor_FramePlayingWithWaveform_Zoom1(benchmark::State& state) { chartEditorFrame(state, 1); }
BENCHMARK(BM_ChartEditor_FramePlayingWithWaveform_Zoom1)->Unit(benchmark::kMillisecond);

static void BM_ChartEditor_FramePlayingWithWaveform_Zoom24(benchmark::State& state) { chartEditorFrame(state, 7); }
BENCHMARK(BM_ChartEditor_FramePlayingWithWaveform_Zoom24)->Unit(benchmark::kMillisecond);

static void BM_ChartEditor_FloorGridAndNotes_Zoom1(benchmark::State& state) { gridAlone(state, 1); }
BENCHMARK(BM_ChartEditor_FloorGridAndNotes_Zoom1)->Unit(benchmark::kMillisecond);

static void BM_ChartEditor_FloorGridAndNotes_Zoom24(benchmark::State& state) { gridAlone(state, 24); }
BENCHMARK(BM_ChartEditor_FloorGridAndNotes_Zoom24)->Unit(benchmark::kMillisecond);
