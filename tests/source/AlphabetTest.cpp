// Sprite-font text: immediate and typed builds over a fixture atlas, glyph
// placement, the menu-item glide, replacing the text mid-reveal, and the
// attached text that follows a sprite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Alphabet.h"
#include "AttachedText.h"
#include "GameplayObjectsTestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimerManager.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Bold glyphs 50 × 60, normal ones 30 × 40 (capitals 30 × 50).
std::vector<gameplaytest::AtlasAnim> fixtureGlyphs() {
  // Each kind of glyph has a size of its own, so the positions expected by the tests can be worked
  // out and a glyph of the wrong kind shows in its width or height.
  std::vector<gameplaytest::AtlasAnim> anims;
  for (char c = 'A'; c <= 'Z'; ++c) anims.push_back({std::string(1, c) + " bold", 1, 50, 60});
  for (char c = 'a'; c <= 'z'; ++c) anims.push_back({std::string(1, c) + " lowercase", 1, 30, 40});
  for (char c = 'A'; c <= 'Z'; ++c) anims.push_back({std::string(1, c) + " capital", 1, 30, 50});
  for (const char* s : {"_", "-", "apostraphie"}) anims.push_back({s, 1, 20, 10});
  for (const char* s : {"bold )", "bold (", "bold7"}) anims.push_back({s, 1, 20, 60});
  return anims;
}

class AlphabetTest : public gameplaytest::SoundTimerObjectsTest {
 protected:
  void SetUp() override {
    SoundTimerObjectsTest::SetUp();
    // Written after the base class has set up its folder and before a test builds its first text,
    // which needs the atlas.
    gameplaytest::writeAtlas(folder.assets, "alphabet", fixtureGlyphs());
    gameplaytest::writeSound(folder.assets + "/sounds/dialogue.ogg", 0.05);
  }
  static std::vector<Ref<AlphaCharacter>> glyphs(Alphabet& text) {
    std::vector<Ref<AlphaCharacter>> out;
    for (auto& m : text.group->members)
      if (m) out.push_back(m);
    return out;
  }
  int32_t soundsPlayed() const {
    int32_t n = 0;
    for (auto& s : FlxG::sound->list->members)
      if (s && s->get_exists()) ++n;
    return n;
  }
  void tick(double seconds, double step = 0.01) {
    // Moves the timers alone, in small steps. The 1e-9 absorbs rounding in the sum, so 0.14 s is
    // 14 steps and not 15.
    for (double t = 0; t < seconds - 1e-9; t += step) timers->update(step);
  }
};

}  // namespace

TEST_F(AlphabetTest, ImmediateBuildsDrawOnlyTheirClassesWithSpacesAsGaps) {
  struct Case {
    const char* text;
    bool bold;
    size_t glyphs;
  } cases[] = {
      {"HELLO WORLD", true, 10}, {"hello world", true, 10}, {"a_b", false, 3},
      {"a_b", true, 2},          {"x\\ny", false, 3},        {"", false, 0},
  };
  // A space gives no glyph, so "HELLO WORLD" has 10. An underscore is drawn in normal text but is
  // a gap in bold. "x\\ny" holds a real backslash, which an immediate build leaves out, drawing x,
  // n and y.
  for (const Case& k : cases) {
    auto text = make<Alphabet>(0, 0, std::string(k.text), k.bold);
    EXPECT_EQ(glyphs(*text).size(), k.glyphs) << k.text << (k.bold ? " bold" : "");
    EXPECT_EQ(text->lettersArray.size(), k.glyphs) << k.text;
    EXPECT_EQ(text->finishedText, k.glyphs == 0) << "only an empty text counts as finished: " << k.text;
  }
  // Glyphs touch; a space widens the next gap by 40 × the text size.
  auto hello = make<Alphabet>(100, 10, std::string("hello WORLD"), true);
  auto g = glyphs(*hello);
  EXPECT_DOUBLE_EQ(g[0]->x, 100);
  EXPECT_DOUBLE_EQ(g[1]->x, g[0]->x + g[0]->get_width());
  // The space takes no index: 4 is the "o" and 5 the "W", with a gap of 40 between them at size 1.
  EXPECT_DOUBLE_EQ(g[5]->x - (g[4]->x + g[4]->get_width()), 40);
  EXPECT_EQ(g[0]->animation->get_curAnim()->name, "h");
  EXPECT_EQ(g[0]->frame->name, std::string("H bold0000")) << "lower case gives the same bold glyph";
  auto bold = make<Alphabet>(0, 0, std::string("a_b"), true);
  EXPECT_DOUBLE_EQ(glyphs(*bold)[1]->x - (glyphs(*bold)[0]->x + glyphs(*bold)[0]->get_width()), 40);
}

TEST_F(AlphabetTest, NormalGlyphsShareABottomEdgeAndBoldSymbolsShiftByTheirSize) {
  auto line = make<Alphabet>(0, 0, std::string("aB-'"), false);
  auto g = glyphs(*line);
  ASSERT_EQ(g.size(), 4u);
  // The 40 high "a" stands at 70 and the 50 high "B" at 60, so both end at 110. The dash and the
  // apostrophe are 10 high and are raised from that line by 16 and 20.
  EXPECT_DOUBLE_EQ(g[0]->y + g[0]->get_height(), 110);
  EXPECT_DOUBLE_EQ(g[1]->y + g[1]->get_height(), 110);
  EXPECT_EQ(g[1]->frame->name, std::string("B capital0000"));
  EXPECT_DOUBLE_EQ(g[2]->y, 110 - 10 - 16);
  EXPECT_DOUBLE_EQ(g[3]->y, 110 - 10 - 20);
  struct Case {
    // The shift to the left is 20 divided by the size, while the upward shift and the drawing
    // offset are multiplied by it.
    double size, left;
  } cases[] = {{0.5, 40}, {1, 20}, {2, 10}};
  for (const Case& k : cases) {
    auto glyph = make<AlphaCharacter>(100, 50, k.size);
    glyph->createBoldSymbol(")");
    EXPECT_DOUBLE_EQ(glyph->x, 100 - k.left) << k.size;
    EXPECT_DOUBLE_EQ(glyph->y, 50 - 5 * k.size);
    EXPECT_DOUBLE_EQ(glyph->offset->x, 12 * k.size);
  }
}

// A scaled glyph is centred on its hit box by its drawing offset; the
// bold opening bracket's own offset adds to that one, so its drawing stays
// 7 × the size left of where it was placed, as at full size.
TEST_F(AlphabetTest, ABoldOpeningBracketKeepsItsDrawingInPlaceAtAnySize) {
  for (double size : {0.5, 1.0, 2.0}) {
    auto glyph = make<AlphaCharacter>(100, 50, size);
    glyph->createBoldSymbol("(");
    EXPECT_DOUBLE_EQ(glyph->x, 100 - 65 * size) << size;
    EXPECT_DOUBLE_EQ(glyph->y, 50 - 5 * size) << size;
    // Scaling happens around the origin, which moves the drawn left edge by origin × (1 - scale).
    // At size 2 the glyph is placed at 100 - 130 = -30 but drawn from 86.
    const double drawnLeft = glyph->x - glyph->offset->x + glyph->origin->x * (1 - glyph->scale->x);
    EXPECT_DOUBLE_EQ(drawnLeft, 100 - 7 * size) << size;
  }
}

TEST_F(AlphabetTest, TypedTextsBreakLinesAndRevealOneGlyphPerTick) {
  auto instant = make<Alphabet>(0, 0, std::string("x\\ny"), false, true, 0);
  EXPECT_TRUE(instant->finishedText) << "speed 0 is complete on return";
  auto g = glyphs(*instant);
  ASSERT_EQ(g.size(), 2u) << "the backslash and n are a break";
  EXPECT_DOUBLE_EQ(g[0]->x, 90);
  EXPECT_DOUBLE_EQ(g[1]->x, 90);
  EXPECT_DOUBLE_EQ(g[1]->y - g[0]->y, 60) << "normal typed lines are 60 apart";
  // One sound for the whole text, although it has two glyphs.
  EXPECT_EQ(soundsPlayed(), 1);
  EXPECT_TRUE(instant->lettersArray.empty());

  auto slow = make<Alphabet>(0, 0, std::string("ab c"), true, true, 0.05);
  // The first glyph is due at 0.1 + 0.05 = 0.15 s, so it is missing at 0.14 s and there at 0.16 s.
  tick(0.14);
  EXPECT_TRUE(glyphs(*slow).empty()) << "the first glyph comes 0.1 s + speed after the start";
  tick(0.02);
  ASSERT_EQ(glyphs(*slow).size(), 1u);
  tick(0.2);
  g = glyphs(*slow);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_TRUE(slow->finishedText);
  EXPECT_FALSE(slow->typeTimer);
  EXPECT_DOUBLE_EQ(g[1]->x, g[0]->x + g[0]->get_width() + 3);
  EXPECT_DOUBLE_EQ(g[2]->x, g[1]->x + g[1]->get_width() + 3 + 20) << "a typed space is 20 wide";
  EXPECT_DOUBLE_EQ(g[0]->y, 55);
}

TEST_F(AlphabetTest, ALongTypedTextWrapsAtSpacesAndRisesOnceAtItsThirdLine) {
  std::string words;
  // A typed word and its space take 2 × 53 + 20 = 126 and a line breaks past 832, so a row holds
  // about seven words. Sixty words go far beyond the third row, yet the text may rise only once.
  for (int i = 0; i < 60; ++i) words += "ab ";
  auto text = make<Alphabet>(0, 100, words, true, true, 0);
  EXPECT_GE(text->curRow, 2);
  EXPECT_DOUBLE_EQ(text->y, 100 - 24) << "the whole text rose once";
  double widest = 0;
  for (auto& glyph : glyphs(*text)) widest = std::max(widest, glyph->x - 90);
  // A line breaks only at a space, so a word begun before the limit may run past it by its two
  // glyphs of 53 each.
  EXPECT_LT(widest, 1280 * 0.65 + 2 * 53) << "lines break at the first space past 0.65 of the width";
}

TEST_F(AlphabetTest, ChangeTextStopsARevealAndReplacesEveryGlyph) {
  auto text = make<Alphabet>(50, 0, std::string("abcdef"), false, true, 0.05);
  tick(0.2);
  ASSERT_FALSE(glyphs(*text).empty());
  // The old reveal is still running here. Its timer has to stop, or letters of "abcdef" would be
  // added to the new text.
  text->changeText("xy", -1);
  EXPECT_DOUBLE_EQ(text->typingSpeed, 0.05) << "-1 keeps the speed";
  EXPECT_DOUBLE_EQ(text->x, 50);
  // Far more time than two glyphs need, so leftovers of the old reveal would have appeared as
  // well.
  tick(1);
  auto g = glyphs(*text);
  ASSERT_EQ(g.size(), 2u) << "no glyph of the old reveal is left or added";
  EXPECT_EQ(g[0]->frame->name, std::string("x lowercase0000"));

  auto immediate = make<Alphabet>(0, 0, std::string("abc"));
  immediate->changeText("");
  EXPECT_TRUE(glyphs(*immediate).empty());
  EXPECT_TRUE(immediate->finishedText);
  immediate->changeText("q", 0.2);
  EXPECT_DOUBLE_EQ(immediate->typingSpeed, 0.2);

  auto discarded = make<Alphabet>(0, 0, std::string("abcdef"), false, true, 0.05);
  tick(0.2);
  discarded->destroy();
  tick(1);  // a timer left running would add to the destroyed group
  EXPECT_FALSE(discarded->typeTimer);
}

TEST_F(AlphabetTest, MenuItemsGlideToTheirSlots) {
  struct Case {
    // A slot is 156 further down and 20 further right for each step of targetY, from 90 and 345.6.
    // A forceX of minus infinity means that none is set; another value replaces the computed x.
    double targetY, forceX, x, y;
  } cases[] = {
      {0, -INFINITY, 90, 345.6},
      {1, -INFINITY, 110, 345.6 + 156},
      {-2, -INFINITY, 50, 345.6 - 312},
      {0, 200, 200, 345.6},
  };
  for (const Case& k : cases) {
    auto item = make<Alphabet>(0, 0, std::string("ab"), true);
    item->isMenuItem = true;
    item->targetY = k.targetY;
    item->forceX = k.forceX;
    // 200 frames are about 3.3 s, long enough for the glide to come within 1e-6 of its slot.
    for (int i = 0; i < 200; ++i) item->update(1.0 / 60);
    EXPECT_NEAR(item->x, k.x, 1e-6) << k.targetY;
    EXPECT_NEAR(item->y, k.y, 1e-6) << k.targetY;
    EXPECT_NEAR(glyphs(*item)[0]->x, k.x, 1e-6) << "glyphs move with the text";
  }
}

TEST_F(AlphabetTest, AttachedTextFollowsItsTrackerAndCopiesOnlyWhatItIsAsked) {
  auto row = make<flixel::FlxSprite>(300, 200);
  auto value = make<AttachedText>(std::string("ab"), 20, -5, true);
  value->update(0.1);
  EXPECT_DOUBLE_EQ(value->x, 0) << "no tracker: it stays where it was put";
  value->sprTracker = row;
  row->set_visible(false);
  row->set_alpha(0.3);
  value->update(0.1);
  // The offsets are added to the tracker's position: 300 + 20 and 200 - 5. By default visibility
  // is copied and alpha is not, so the text is hidden but keeps an alpha of 1.
  EXPECT_DOUBLE_EQ(value->x, 320);
  EXPECT_DOUBLE_EQ(value->y, 195);
  EXPECT_FALSE(value->get_visible());
  EXPECT_DOUBLE_EQ(value->alpha, 1);
  value->copyVisible = false;
  value->copyAlpha = true;
  // Set to visible while the tracker is hidden, so an update that still copied visibility would
  // hide it again.
  value->set_visible(true);
  value->update(0.1);
  EXPECT_TRUE(value->get_visible());
  EXPECT_DOUBLE_EQ(value->alpha, 0.3);
  auto empty = make<AttachedText>(std::string(""));
  empty->sprTracker = row;
  // A text without glyphs still has to follow its tracker, here with the default offset of 0.
  empty->update(0.1);
  EXPECT_DOUBLE_EQ(empty->x, 300);
  EXPECT_TRUE(glyphs(*empty).empty());
}
