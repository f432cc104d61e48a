// The names scripts use for the HUD and the cut-scenes are song play's, while
// the data lives in its HUD and cut-scene parts: a write by name lands in
// the part, and the part's value is what the name reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayState.h"
#include "ScreenTestGame.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "platform/runtime/Reflection.h"

using platform::rt::make;
using platform::rt::Reflection;
using platform::rt::Value;

TEST(SongHudTest, NamesOfTheHudAndCutscenesReachTheirParts) {
  screentest::ScreenTestGame game;
  auto play = make<PlayState>();
  const Value self(play);

  Reflection::setMember(self, "botplaySine", Value(3.5));
  EXPECT_EQ(play->hud.botplaySine, 3.5);
  Reflection::setMember(self, "dialogueCount", Value(4));
  EXPECT_EQ(play->cutscenes.dialogueCount, 4);

  auto text = make<flixel::text::FlxText>(0, 0, 100, std::string("x"), 8);
  for (const char* name : {"scoreTxt", "timeTxt", "botplayTxt"}) {
    Reflection::setMember(self, name, Value(text));
    EXPECT_EQ(Reflection::getMember(self, name).asObject().get(), text.get()) << name;
  }
  EXPECT_EQ(play->hud.scoreTxt, text);
  EXPECT_EQ(play->hud.timeTxt, text);
  EXPECT_EQ(play->hud.botplayTxt, text);

  // Paths through the moved objects, as setProperty("scoreTxt.x", ...) takes them.
  Reflection::setPath(self, "scoreTxt.x", Value(120.0));
  EXPECT_EQ(play->hud.scoreTxt->x, 120);

  // The pixel box's lines read as a live list.
  Value lines = Reflection::getMember(self, "dialogue");
  ASSERT_TRUE(lines.isArray());
  lines.asIArray()->pushValue(Value("third"));
  EXPECT_EQ(play->cutscenes.dialogue, (std::vector<std::string>{"blah blah blah", "coolswag", "third"}));

  // The old member names are the parts' own, for the code that uses them.
  EXPECT_EQ(&play->scoreTxt, &play->hud.scoreTxt);
  EXPECT_EQ(&play->pixelDialogueBox, &play->cutscenes.pixelDialogueBox);
}
