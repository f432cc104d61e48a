// The dialogue portrait editor's frame on the generated content, in a hidden
// 1280 x 720 window: the "bf" portrait talking, both ghosts, the bubble, the
// typed example line and both panels; logic step, draw and GL submission per
// frame. Against it, the frame of song play's dialogue box showing the same
// portrait and a line of the same text (the floor), in the same run; the
// ratio is the editor's cost over the floor. Heap allocations per warm frame
// are counted too: the example line has finished typing within the two warm
// seconds, and nothing else is rebuilt per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "DialogueBoxVeltrum.h"
#include "benchmarks/support/HiddenGame.h"
#include "editors/DialogueCharacterEditorState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "platform/runtime/Json.h"

namespace {

using platform::rt::make;

}  // namespace

static void BM_PortraitEditor_Frame(benchmark::State& state) {
  bench::HiddenGame game;
  auto editor = make<editors::DialogueCharacterEditorState>();
  game.show(editor);
  if (flixel::FlxG::get_state() != editor || !editor->character) {
    state.SkipWithError("the portrait editor did not open");
    return;
  }
  game.measure(state, 120);
}
BENCHMARK(BM_PortraitEditor_Frame)->Unit(benchmark::kMillisecond);

static void BM_PortraitEditor_FloorDialogueBox(benchmark::State& state) {
  bench::HiddenGame game;
  auto screen = make<flixel::FlxState>();
  game.show(screen);
  auto box = make<DialogueBoxVeltrum>(platform::rt::Json::parse(
      "{\"dialogue\": [{\"portrait\": \"bf\", \"expression\": \"talk\", \"text\": \"" +
      editors::DialogueCharacterEditorState::DEFAULT_TEXT + "\", \"speed\": 0.05}]}"));
  screen->add(box);
  game.measure(state, 120);
}
BENCHMARK(BM_PortraitEditor_FloorDialogueBox)->Unit(benchmark::kMillisecond);
