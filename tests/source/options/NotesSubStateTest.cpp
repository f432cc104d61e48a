// The note-colours page: opening on the value edited last, browsing and
// its sounds, editing with the half-second hold and its speeds, the
// bounds, both resets, the numbers' placement, and the values saved when
// the page closes.
#include <gtest/gtest.h>

#include <cmath>

#include "OptionsTestSupport.h"
#include "options/NotesSubState.h"
#include "platform/runtime/IArray.h"

using flixel::FlxG;
using optionstest::FlxKey;
using options::NotesSubState;
using platform::rt::Ref;

namespace notes_sub_state_test {

// The fixture opens the page through the real options screen and drives it with key presses.
// curSelected and typeSelected are statics that outlive a page, so they are zeroed before and
// after each test; otherwise one test's selection would decide where the next page opens. The menu
// field keeps the options screen so that a test can check that the page has closed and open it
// again.
class NotesSubStateTest : public optionstest::OptionsTest {
 protected:
  void SetUp() override {
    optionstest::OptionsTest::SetUp();
    ClientPrefs::loadDefaultKeys();
    ClientPrefs::reloadControls();
    NotesSubState::curSelected = 0;
    NotesSubState::typeSelected = 0;
  }
  void TearDown() override {
    NotesSubState::curSelected = 0;
    NotesSubState::typeSelected = 0;
    optionstest::OptionsTest::TearDown();
  }
  // The page from the options screen, past its first five updates.
  Ref<NotesSubState> openPage() {
    // A failed opening comes back as null, and the frames run all the same. The five frames matter
    // to the callers: they press Enter or R straight afterwards and expect the page to react.
    menu = openOptions();
    auto page = openEntry<NotesSubState>(menu, "Note Colors");
    if (page) hideBackdrop(page->bg);
    game.frames(5);
    return page;
  }
  // Selects a value while browsing, then starts editing it.
  void edit(NotesSubState& page, int32_t lane, int32_t type) {
    // The two statics are written behind the page's back, so changeSelection() has to run for the
    // page to take up the new pair before Enter starts editing. A failed ASSERT ends this helper
    // alone; the calling test goes on.
    NotesSubState::curSelected = lane;
    NotesSubState::typeSelected = type;
    page.changeSelection();
    press({FlxKey::ENTER});
    ASSERT_TRUE(page.changingNote);
  }
  // Both indexes are unchecked, so arrowHSV must already hold that lane with its three values.
  static int32_t stored(int32_t lane, int32_t type) {
    return ClientPrefs::arrowHSV[static_cast<size_t>(lane)][static_cast<size_t>(type)];
  }
  static Alphabet& number(NotesSubState& page, int32_t lane, int32_t type) {
    // The twelve numbers lie in one flat list, lane by lane: lane 2, type 2 is 2 * 3 + 2 = 8.
    return *page.grpNumbers->members[static_cast<size_t>(lane * 3 + type)];
  }
  Ref<options::OptionsState> menu;
};

TEST_F(NotesSubStateTest, OpeningLaysOutFourLanesAndSelectsTheValueEditedLast) {
  ClientPrefs::arrowHSV = {{10, 0, 0}, {0, -20, 0}, {0, 0, 30}, {-90, 5, -5}};
  NotesSubState::curSelected = 2;
  NotesSubState::typeSelected = 1;
  // Opened by hand instead of through openPage(), so that the sound count can start right before
  // the Enter that opens the page.
  menu = openOptions();
  options::OptionsState::curSelected = 0;  // "Note Colors"
  menu->changeSelection();
  const int before = sounds("scrollMenu");
  press({FlxKey::ENTER});
  auto page = menu->get_subState().cast<NotesSubState>();
  ASSERT_TRUE(page);
  EXPECT_EQ(sounds("scrollMenu") - before, 1) << "opening selects once";
  ASSERT_EQ(page->grpNumbers->members.size(), 12u);
  ASSERT_EQ(page->grpNotes->members.size(), 4u);
  ASSERT_EQ(page->shaderArray.size(), 4u);
  EXPECT_EQ(number(*page, 3, 0).text, "-90");
  EXPECT_EQ(number(*page, 1, 1).text, "-20");
  // The three columns stand at 480, 705 and 930.
  for (int32_t j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(number(*page, 0, j).x, 480 + 225 * j);
  EXPECT_DOUBLE_EQ(page->grpNotes->members[3]->y, 165 * 3 + 35);
  // Hue is stored in degrees and reaches the shader as a fraction of 360; saturation and
  // brightness are divided by 100, so -20 becomes -0.2 and -5 becomes -0.05.
  EXPECT_DOUBLE_EQ(page->shaderArray[0]->get_hue(), 10 / 360.0);
  EXPECT_DOUBLE_EQ(page->shaderArray[1]->get_saturation(), -0.2);
  EXPECT_DOUBLE_EQ(page->shaderArray[3]->get_brightness(), -0.05);
  // The arrow and the array entry share one shader object, so a change made through shaderArray
  // recolours the arrow without a further step.
  EXPECT_EQ(page->grpNotes->members[0]->shader.get(), page->shaderArray[0]->shader.get());

  // Full alpha belongs to one number, not to its whole lane: the hue next to the selected
  // saturation stays dimmed.
  EXPECT_DOUBLE_EQ(number(*page, 2, 1).alpha, 1);
  EXPECT_DOUBLE_EQ(number(*page, 2, 0).alpha, 0.6);
  auto& selectedNote = *page->grpNotes->members[2];
  EXPECT_DOUBLE_EQ(selectedNote.alpha, 1);
  EXPECT_DOUBLE_EQ(selectedNote.scale->x, 1);
  EXPECT_DOUBLE_EQ(page->grpNotes->members[0]->scale->x, 0.75);
  EXPECT_DOUBLE_EQ(page->hsbText->y, selectedNote.y - 70);
  EXPECT_DOUBLE_EQ(page->blackBG->y, selectedNote.y - 20);
}

TEST_F(NotesSubStateTest, BrowsingWrapsAndUpOrDownPlaysTwoScrollsLeftOrRightOne) {
  auto page = openPage();
  struct Step {
    int32_t key;
    int32_t lane, type, scrolls;
  };
  // The steps form a chain, each starting where the one before ended. From lane 0, Up wraps to
  // lane 3 and Down wraps back; Left wraps type 0 to 2, and Right wraps it back to 0 before a
  // plain step to 1.
  for (const Step& s : {Step{FlxKey::UP, 3, 0, 2}, Step{FlxKey::DOWN, 0, 0, 2}, Step{FlxKey::LEFT, 0, 2, 1},
                        Step{FlxKey::RIGHT, 0, 0, 1}, Step{FlxKey::RIGHT, 0, 1, 1}}) {
    const int before = sounds("scrollMenu");
    press({s.key});
    EXPECT_EQ(NotesSubState::curSelected, s.lane);
    EXPECT_EQ(NotesSubState::typeSelected, s.type);
    EXPECT_EQ(sounds("scrollMenu") - before, s.scrolls) << s.key;
  }
}

TEST_F(NotesSubStateTest, HeldKeysRunOnAfterHalfASecondAndStopAtTheBounds) {
  struct Case {
    int32_t type, start, key;
    int32_t bound;
  };
  // Each start lies close enough to its bound for 100 held frames to run into it. Hue is bounded
  // at 180 either way, the other two types at 100.
  for (const Case& c : {Case{0, 170, FlxKey::RIGHT, 180}, Case{2, -95, FlxKey::LEFT, -100},
                        Case{1, 99, FlxKey::RIGHT, 100}, Case{0, -179, FlxKey::LEFT, -180}}) {
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ClientPrefs::arrowHSV[1][static_cast<size_t>(c.type)] = c.start;
    // The page is built after the start value is written, so that it opens showing that value.
    auto page = openPage();
    edit(*page, 1, c.type);
    hold(c.key, 100);
    EXPECT_EQ(stored(1, c.type), c.bound) << c.type << " from " << c.start;
    // A working value that ran on past the bound would have to be brought back first before the
    // opposite key showed any effect.
    EXPECT_DOUBLE_EQ(page->curValue, c.bound) << "the working value stops at the bound too";
    EXPECT_EQ(number(*page, 1, c.type).text, std::to_string(c.bound));
    // The first Escape leaves editing and the second closes the page, which must be gone before
    // the next case opens a new one.
    press({FlxKey::ESCAPE});
    press({FlxKey::ESCAPE});
    ASSERT_FALSE(menu->get_subState());
  }
}

TEST_F(NotesSubStateTest, PastTheDelayHueRunsAtNinetyAndSaturationAtFiftyPerSecond) {
  struct Case {
    int32_t type;
    double perSecond;
  };
  for (const Case& c : {Case{0, 90}, Case{1, 50}, Case{2, 50}}) {
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    auto page = openPage();
    edit(*page, 0, c.type);
    // The key stays down across the following frames, unlike with press(), so that the hold timer
    // can run.
    key(true, FlxKey::LEFT);
    game.frame();
    EXPECT_EQ(stored(0, c.type), -1) << "one unit on the press";
    game.frames(22);
    EXPECT_EQ(stored(0, c.type), -1) << "nothing more before half a second";
    game.frames(5);
    // Measuring starts after the delay has passed, so the wait does not lower the rate. One second
    // at 90 or 50 from here also ends short of -180 or -100, so no bound cuts the distance.
    const int32_t from = stored(0, c.type);
    game.seconds(1);
    const int32_t moved = from - stored(0, c.type);
    EXPECT_NEAR(moved, c.perSecond, 2) << c.type;
    // Halves round upwards: -90.5 is stored as -90, where std::round would give -91.
    EXPECT_EQ(stored(0, c.type), static_cast<int32_t>(std::floor(page->curValue + 0.5)))
        << "the rounded working value is stored";
    key(false, FlxKey::LEFT);
    game.frame();
    EXPECT_EQ(page->holdTime, 0);
    press({FlxKey::ESCAPE});
    press({FlxKey::ESCAPE});
  }
}

TEST_F(NotesSubStateTest, ResetZeroesTheLaneWhileBrowsingAndOneValueWhileEditing) {
  ClientPrefs::arrowHSV = {{5, 6, 7}, {11, 12, 13}, {0, 0, 0}, {0, 0, 0}};
  auto page = openPage();
  // SetUp left lane 0 selected, so R while browsing clears 5, 6 and 7 together.
  press({FlxKey::R});
  EXPECT_EQ(ClientPrefs::arrowHSV[0], (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(ClientPrefs::arrowHSV[1], (std::vector<int32_t>{11, 12, 13})) << "other lanes keep theirs";
  EXPECT_DOUBLE_EQ(page->shaderArray[0]->get_saturation(), 0);

  // In editing mode the same key clears just the selected 12; the hue 11 and the brightness 13
  // beside it must survive, in the settings and in the shader.
  edit(*page, 1, 1);
  press({FlxKey::R});
  EXPECT_EQ(ClientPrefs::arrowHSV[1], (std::vector<int32_t>{11, 0, 13}));
  EXPECT_EQ(number(*page, 1, 1).text, "0");
  EXPECT_DOUBLE_EQ(page->shaderArray[1]->get_saturation(), 0);
  EXPECT_DOUBLE_EQ(page->shaderArray[1]->get_hue(), 11 / 360.0);
}

TEST_F(NotesSubStateTest, EditingHidesTheOthersAndLeavingRestoresThemWithBothSounds) {
  auto page = openPage();
  edit(*page, 2, 2);
  // Index 8 is lane 2, type 2, the value being edited.
  for (int32_t i = 0; i < 12; ++i)
    EXPECT_DOUBLE_EQ(page->grpNumbers->members[static_cast<size_t>(i)]->alpha, i == 8 ? 1 : 0) << i;
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(page->grpNotes->members[static_cast<size_t>(i)]->alpha, i == 2 ? 1 : 0) << i;

  // Counted after edit(), so the sounds of entering the mode are left out.
  const int scrolls = sounds("scrollMenu"), cancels = sounds("cancelMenu");
  press({FlxKey::ENTER});
  EXPECT_FALSE(page->changingNote);
  EXPECT_EQ(sounds("scrollMenu") - scrolls, 1);
  EXPECT_EQ(sounds("cancelMenu") - cancels, 1);
  EXPECT_DOUBLE_EQ(page->grpNumbers->members[0]->alpha, 0.6);
  EXPECT_DOUBLE_EQ(page->grpNotes->members[0]->alpha, 0.6);
  EXPECT_DOUBLE_EQ(page->grpNotes->members[0]->scale->x, 0.75);
  EXPECT_EQ(menu->get_subState().get(), page.get()) << "leaving editing keeps the page";
}

TEST_F(NotesSubStateTest, NumbersAreRightAlignedAndANegativeOneSitsTenPixelsFurtherLeft) {
  auto page = openPage();
  edit(*page, 0, 0);
  struct Case {
    int32_t key;
    const char* text;
    double offsetX;
  };
  // From 0: right gives "1"; left twice then gives "-1" (two glyphs, and the sign).
  for (const Case& c : {Case{FlxKey::RIGHT, "1", 0}, Case{FlxKey::LEFT, "0", 0}, Case{FlxKey::LEFT, "-1", 30}}) {
    // The offset grows by 20 for each glyph after the first, and by 10 more for a minus sign: "-1"
    // has two glyphs and a sign, 20 + 10 = 30.
    press({c.key});
    EXPECT_EQ(number(*page, 0, 0).text, c.text);
    EXPECT_DOUBLE_EQ(number(*page, 0, 0).offset->x, c.offsetX) << c.text;
  }
  // The value goes straight into the settings; changeType(1) then moves from hue to saturation,
  // and that number must be placed for its new text.
  ClientPrefs::arrowHSV[0][1] = 12;
  page->changeType(1);
  EXPECT_DOUBLE_EQ(number(*page, 0, 1).offset->x, 20) << "two digits, no sign";
}

TEST_F(NotesSubStateTest, ValuesAreSavedWhenThePageCloses) {
  auto page = openPage();
  edit(*page, 3, 0);
  press({FlxKey::RIGHT});
  press({FlxKey::RIGHT});
  press({FlxKey::ESCAPE});
  press({FlxKey::ESCAPE});
  EXPECT_FALSE(menu->get_subState());
  // Read from the save slot and not from ClientPrefs, which would hold the 2 even if nothing had
  // been saved.
  auto saved = slots.data()->get("arrowHSV").asIArray();
  ASSERT_TRUE(saved);
  auto lane = saved->read(3).asIArray();
  ASSERT_TRUE(lane);
  EXPECT_EQ(lane->read(0).asInt(), 2);
  EXPECT_EQ(ClientPrefs::arrowHSV[3], (std::vector<int32_t>{2, 0, 0}));
}

TEST_F(NotesSubStateTest, AShortStoredShapeIsNeverIndexedOutside) {
  // One lane with two values stands in for a damaged save. Opening the page must fill it up with
  // zeros to four lanes of three, since the last lane's last value is edited below.
  ClientPrefs::arrowHSV = {{1, 2}};
  auto page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(number(*page, 2, 2).text, "0");
  edit(*page, 3, 2);
  press({FlxKey::RIGHT});
  // Asserted before the next line indexes lane 3.
  ASSERT_EQ(ClientPrefs::arrowHSV.size(), 4u);
  EXPECT_EQ(ClientPrefs::arrowHSV[3], (std::vector<int32_t>{0, 0, 1}));
}

}  // namespace notes_sub_state_test
