// The typewriter text: the typing and erasing clocks, variation, skip keys,
// the automatic erase after a wait, callbacks, the cursor, markup, line
// breaks put where the field wraps, and the defined behaviour for empty
// lines and delays at or below zero.
#include "engine/addons/text/FlxTypeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/input/InputTestGame.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"

namespace {

using flixel::addons::text::FlxTypeText;
using flixel::input::keyboard::FlxKey;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

class FlxTypeTextTest : public ::testing::Test {
 protected:
  testing_input::InputTestGame game;

  // The size 8 is fixed because the wrap cases further down depend on the width of the text.
  static Ref<FlxTypeText> typer(const std::string& text, int32_t width = 0) {
    return make<FlxTypeText>(0, 0, width, text, 8);
  }
  static Callable counter(int* count) {
    // The callable keeps the bare pointer, so the int must outlive the text object. The tests
    // declare their counters before the text for this reason.
    return Callable::from([count] { ++*count; });
  }
};

TEST_F(FlxTypeTextTest, TypingAdvancesByWholeDelaysAndKeepsTheRemainder) {
  auto t = typer("Hello world");
  t->update(0.1);
  EXPECT_EQ(t->text, "") << "nothing shows before start";
  t->start();
  // The default delay is 0.05 s: 0.04 is not enough, and 0.04 + 0.02 is.
  t->update(0.04);
  EXPECT_EQ(t->text, "");
  t->update(0.02);
  EXPECT_EQ(t->text, "H") << "the first character once the clock reaches the delay";

  t->resetText("Hello world");
  t->start(0.05, true);
  // Cleared by hand so the numbers are exact: 0.12 holds two whole delays of 0.05 and leaves 0.02
  // on the clock.
  t->_timer = 0;
  t->update(0.12);
  EXPECT_EQ(t->text, "He");
  EXPECT_NEAR(t->_timer, 0.02, 1e-9);
}

TEST_F(FlxTypeTextTest, VariationRestartsTheClockWithinHalfTheSpread) {
  auto t = typer("A long enough line of text to type for a while");
  t->setTypingVariation(0.5);
  // A variation of 0.5 on a delay of 0.05 is a spread of 0.025, so after a character the clock
  // restarts anywhere in -0.0125..0.0125. The lowest start plus the step below gives 0.0575, still
  // past the delay, and the 30 characters typed do not reach the end of the line.
  t->start(0.05, true);
  for (int i = 0; i < 30; ++i) {
    t->update(0.07);  // enough for an advance whatever the last restart
    EXPECT_GE(t->_timer, -0.0125 - 1e-12);
    EXPECT_LE(t->_timer, 0.0125 + 1e-12);
  }
  t->setTypingVariation(3, true);
  EXPECT_DOUBLE_EQ(t->_typeVarPercent, 1.0) << "the amount is clamped to 0..1";
}

TEST_F(FlxTypeTextTest, ErasingCountsAndKeepsItsRemainderByTheEraseDelay) {
  auto t = typer("abcdefghij");
  // Erasing needs no typing before it: it starts from the whole text. The empty delay keeps the
  // default of 0.02 s.
  t->erase(std::nullopt, true);
  t->_timer = 0;
  t->update(0.03);
  EXPECT_EQ(t->text, "abcdefghi") << "one character per 0.02 s";
  // The remainder is 0.03 - 0.02 = 0.01; taken by the typing delay of 0.05 it would be 0.03. The
  // next update brings the clock to 0.045, which removes two more characters.
  EXPECT_NEAR(t->_timer, 0.01, 1e-9) << "remainder modulo the erase delay, not the typing delay";
  t->update(0.035);
  EXPECT_EQ(t->text, "abcdefg");
}

TEST_F(FlxTypeTextTest, SkipKeysAndSkipFollowTheState) {
  int completed = 0, erased = 0;
  auto t = typer("Skip me please");
  t->start(0.05, true, false, std::vector<int32_t>{FlxKey::SPACE}, counter(&completed));
  t->eraseCallback = counter(&erased);
  game.key(true, FlxKey::SPACE);
  game.frame();  // the key is just pressed during the next step
  // The step is far shorter than the delay, so the whole text can come only from the skip key.
  t->update(0.001);
  EXPECT_EQ(t->text, "Skip me please");
  EXPECT_EQ(completed, 1) << "completion in the same update as the skip key";

  // During the wait: back to the prefix, no erase and no callback.
  t->prefix = "> ";
  t->start(0.05, true, true);
  t->waitTime = 5;
  // skip only makes a request, and the next update acts on it. The first one completes the line
  // and starts the wait of 5 seconds.
  t->skip();
  t->update(0.001);
  EXPECT_TRUE(t->_waiting);
  // The second request meets the wait and ends it by dropping the text at once, without passing
  // through the erasing state. That is why eraseCallback, though set, is not called.
  t->skip();
  t->update(0.001);
  EXPECT_EQ(t->text, "> ");
  EXPECT_FALSE(t->_waiting);
  EXPECT_FALSE(t->_erasing);
  EXPECT_EQ(erased, 0);
  game.key(false, FlxKey::SPACE);
}

TEST_F(FlxTypeTextTest, CallbacksAreKeptByStartAndReplacedByErase) {
  int completed = 0, erased = 0;
  auto t = typer("ab");
  t->start(0.01, true, false, std::nullopt, counter(&completed));
  // A forced restart without a callback. The one from the line above must survive it and be called
  // once.
  t->start(0.01, true);
  EXPECT_TRUE(t->completeCallback) << "start without a callback keeps the old one";
  t->update(0.05);
  EXPECT_EQ(completed, 1);
  t->erase(0.01, true, std::nullopt, counter(&erased));
  // Unlike start, this call drops the callback given just before, so erasing to the end calls
  // nothing.
  t->erase(0.01, true);
  EXPECT_FALSE(t->eraseCallback) << "erase without a callback clears the old one";
  t->update(0.05);
  EXPECT_EQ(erased, 0);
  EXPECT_EQ(t->text, "");
}

TEST_F(FlxTypeTextTest, AutoEraseWaitsUnpausedTimeThenErasesInTheSameUpdate) {
  auto t = typer("wait");
  t->start(0.01, true, true);
  t->waitTime = 1.0;
  t->update(0.05);
  ASSERT_TRUE(t->_waiting);
  // The wait adds up to 0.5 + 0.49 = 0.99 s, just short of 1.0, with the 5 paused seconds left
  // out; the last step brings it to 1.02.
  t->update(0.5);
  t->paused = true;
  t->update(5.0);
  EXPECT_TRUE(t->_waiting) << "paused time does not count";
  t->paused = false;
  t->update(0.49);
  EXPECT_TRUE(t->_waiting);
  EXPECT_EQ(t->text, "wait");
  t->update(0.03);
  EXPECT_FALSE(t->_waiting);
  EXPECT_TRUE(t->_erasing);
  EXPECT_EQ(t->text, "wai") << "the erase clock runs in the update where the wait ends";
}

TEST_F(FlxTypeTextTest, EmptyLinesCompleteAndBadDelaysStayDefined) {
  int completed = 0, erased = 0;
  auto empty = typer("");
  empty->start(0.04, true, false, std::nullopt, counter(&completed));
  // The update is shorter than the delay of 0.04: with nothing to type, completion does not wait
  // for the clock.
  empty->update(0.016);
  EXPECT_EQ(completed, 1) << "an empty line completes instead of hanging";
  empty->erase(std::nullopt, false, std::nullopt, counter(&erased));
  empty->update(0.016);
  EXPECT_EQ(erased, 1);

  for (double bad : {0.0, -1.0}) {
    auto t = typer("no division by zero");
    // With no positive delay the whole line appears in one update. A remainder modulo 0 would be
    // NaN, and as comparisons with NaN are false, the clock would never reach a delay again.
    t->start(bad, true);
    t->update(0.5);
    EXPECT_EQ(t->text, "no division by zero") << "delay " << bad;
    EXPECT_TRUE(std::isfinite(t->_timer));
    // Written to the field, because erase without arguments uses the delay stored there.
    t->eraseDelay = bad;
    t->erase();
    t->update(0.5);
    EXPECT_EQ(t->text, "");
    EXPECT_TRUE(std::isfinite(t->_timer));
  }
}

TEST_F(FlxTypeTextTest, CursorUsesItsFirstCharacterAndHidesBeforeALineBreak) {
  auto t = typer("ab\ncd");
  t->showCursor = true;
  t->cursorCharacter = "_#";
  t->start(0.05, true);
  t->update(0.3);  // past half a blink period: the cursor shows
  EXPECT_EQ(t->text, "ab\ncd_");
  t->resetText("ab\ncd");
  t->start(0.05, true);
  // Starts the blink in its hidden half, so the cursor cannot show in the next update.
  t->_cursorTimer = 0;
  t->update(0.1);  // two characters, next one a line break
  EXPECT_EQ(t->text, "ab");
  // Now the blink is in its visible half, and 0.01 s types nothing new, so the line break alone
  // keeps the cursor away.
  t->_cursorTimer = 0.3;
  t->update(0.01);
  EXPECT_EQ(t->text, "ab") << "no cursor in front of a line break";
}

TEST_F(FlxTypeTextTest, MarkupBecomesTheFinalTextAndTheShownTextStartsEmpty) {
  using flixel::text::FlxTextFormat;
  using flixel::text::FlxTextFormatMarkerPair;
  auto t = typer("");
  auto pair = make<FlxTextFormatMarkerPair>(make<FlxTextFormat>(flixel::util::FlxColor(0xFFFF0000u)), "*");
  // The asterisks are removed from the text that will be typed, and nothing shows before start.
  t->applyMarkup("a *red* word", {pair});
  EXPECT_EQ(t->text, "");
  EXPECT_EQ(t->get_finalText(), "a red word");
}

TEST_F(FlxTypeTextTest, LineBreaksReplaceTheSpaceWhereTheFieldWraps) {
  struct Case {
    std::string text;
    int32_t width;
    std::string expected;
  };
  // The break takes the place of the space, so the length of the text does not change. In the last
  // case the space stands before the first word, where there is nothing to wrap, and it stays
  // although the field is narrow.
  const std::vector<Case> cases = {
      {"Wrapping words", 60, "Wrapping\nwords"},
      {"one line", 400, "one line"},
      {" lead", 20, " lead"},
  };
  for (const Case& c : cases) {
    auto t = typer(c.text, c.width);
    // start works out the breaks for the whole line beforehand, so a word does not begin on one
    // line and jump to the next while it is typed.
    t->start(0.05, true);
    EXPECT_EQ(t->get_finalText(), c.expected) << c.text;
    EXPECT_EQ(t->text, "") << "the shown text is restored";
  }
}

TEST_F(FlxTypeTextTest, CharactersAreCodePoints) {
  // Each accented letter is two bytes in UTF-8, so the text has 5 bytes but 3 characters. Two
  // delays show two characters, which are three bytes; counting bytes would cut the text in the
  // wrong place.
  auto t = typer("\xC3\xA9t\xC3\xA9");  // "été"
  t->start(0.05, true);
  t->update(0.1);
  EXPECT_EQ(t->text, "\xC3\xA9t");
  EXPECT_EQ(t->finalLength(), 3);
}

}  // namespace
