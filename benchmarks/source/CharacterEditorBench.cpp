// The character editor's frame on the generated content, in a hidden
// 1280 x 720 window: "bf" on the regular stage with its ghost shown, both
// panels, the offset list and the help text; logic step, draw and GL
// submission per frame. Against it, the same frame of song play's
// character alone on an empty screen (the floor), in the same run; the
// ratio is the editor's cost over the floor. Heap allocations per warm
// frame are counted too (0 expected: the offset list is rebuilt only after
// an edit).
#include <benchmark/benchmark.h>

#include <string>

#include "Character.h"
#include "benchmarks/support/HiddenGame.h"
#include "editors/CharacterEditorState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"

namespace {

using platform::rt::make;

}  // namespace

static void BM_CharacterEditor_Frame(benchmark::State& state) {
  bench::HiddenGame game;
  auto editor = make<editors::CharacterEditorState>(std::string("bf"), false);
  game.show(editor);
  if (flixel::FlxG::get_state() != editor || !editor->char_) {
    state.SkipWithError("the character editor did not open");
    return;
  }
  editor->onPickGhost("1");  // the ghost shown, in the first animation
  game.measure(state, 120);
  state.counters["offset_lines"] = static_cast<double>(editor->dumbTexts->members.size());
}
BENCHMARK(BM_CharacterEditor_Frame)->Unit(benchmark::kMillisecond);

static void BM_CharacterEditor_FloorCharacterAlone(benchmark::State& state) {
  bench::HiddenGame game;
  auto screen = make<flixel::FlxState>();
  game.show(screen);
  auto bf = make<Character>(700, 350, std::string("bf"), true);
  screen->add(bf);
  game.measure(state, 120);
}
BENCHMARK(BM_CharacterEditor_FloorCharacterAlone)->Unit(benchmark::kMillisecond);
