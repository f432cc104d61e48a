// The completion list: filtering and ranking, scrolling over more
// candidates than rows, the keys it answers on the stage, the row cut to
// 150 pixels, and the end of closing with nothing to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/debug/completion/CompletionList.h"
#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/completion/CompletionListScrollBar.h"
#include "engine/input/InputTestGame.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::system::debug::completion::CompletionList;
using flixel::system::debug::completion::CompletionListEntry;
using flixel::system::debug::completion::CompletionListScrollBar;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using Names = std::vector<std::string>;

// Names count from 1 while indexes count from 0: numbered(3) gives item1, item2, item3, so index
// 10 holds item11.
Names numbered(int n) {
  Names out;
  for (int i = 1; i <= n; ++i) out.push_back("item" + std::to_string(i));
  return out;
}

// Gives one text for each row, empty rows included, so the result is as long as the list's
// capacity and expected names must be padded with empty strings.
Names rowTexts(const CompletionList& list) {
  Names out;
  for (auto& entry : list.entries) out.push_back(entry->label->get_text());
  return out;
}

// Returns the row on screen, not the index of the item. After scrolling they differ: selectedIndex
// 10 with lowerVisibleIndex 1 is row 9. The result is -1 when no row is selected.
int selectedRow(const CompletionList& list) {
  for (size_t i = 0; i < list.entries.size(); ++i)
    if (list.entries[i]->get_selected()) return static_cast<int>(i);
  return -1;
}

// Keys arrive as the stage's "keyDown" events, as they do from the window.
struct CompletionListTest : ::testing::Test {
  // Sends key-down events without releases, like a held key. The codes used below are 38 for Up,
  // 40 for Down, 13 for Enter and 27 for Escape.
  void press(int32_t keyCode, int times = 1) {
    for (int i = 0; i < times; ++i) game.key(true, keyCode);
  }
  // Makes a list and remembers it for TearDown; a list created any other way has to be added to
  // lists by hand, as ByName does.
  Ref<CompletionList> list(int32_t capacity) {
    auto l = make<CompletionList>(capacity);
    lists.push_back(l);
    return l;
  }
  // Takes the key handlers off the stage while both the game and the lists still exist.
  void TearDown() override {
    for (auto& l : lists)
      game.stage->removeEventListener("keyDown", platform::rt::Callable::bind(l.get(), &CompletionList::onKeyDown));
  }
  testing_input::InputTestGame game;
  // Declared after the game, so these references are released before the game is destroyed.
  std::vector<Ref<CompletionList>> lists;
};

TEST_F(CompletionListTest, ConstructionLaysOutRowsAndBar) {
  auto l = list(4);
  EXPECT_FALSE(l->get_visible());
  EXPECT_EQ(l->entries.size(), 4u);
  // Four rows of 20 pixels make 80, which also puts row 2 at y 40.
  EXPECT_EQ(l->actualHeight, 80);
  // The upper index is inclusive: rows 0 to 3 for a capacity of 4.
  EXPECT_EQ(l->upperVisibleIndex, 3);
  EXPECT_DOUBLE_EQ(l->entries[2]->get_y(), 40);
  EXPECT_DOUBLE_EQ(l->scrollBar->get_x(), 150);
  EXPECT_DOUBLE_EQ(l->scrollBar->get_height(), 80);
  // The first row is marked as selected even before there are any items.
  EXPECT_EQ(selectedRow(*l), 0);
  EXPECT_FALSE(l->get_filter().has_value());
  EXPECT_EQ(l->entries[0]->background->get_bitmapData(), CompletionListEntry::highlightBitmapData);
  EXPECT_EQ(l->entries[1]->background->get_bitmapData(), CompletionListEntry::normalBitmapData);
  EXPECT_THROW(make<CompletionList>(0), platform::rt::Error);
  // setY takes the bottom edge, so the list opens upwards: 300 - 80 = 220.
  l->setY(300);
  EXPECT_DOUBLE_EQ(l->get_y(), 220);
}

TEST_F(CompletionListTest, FilterAndRankingTable) {
  const Names candidates{"alpha", "Alpha", "_alpha", "beta", "alphabet"};
  struct Case {
    const char* filter;
    Names items;
  };
  // A candidate matches when it contains the filter anywhere, in either case, but its rank depends
  // on case. For "al", alpha and alphabet start with it, _alpha does so after its underscore, and
  // Alpha matches only without regard to case. For "AL" none has an exact start, so the candidates
  // keep their given order.
  const Case cases[] = {
      {"", {"alpha", "Alpha", "_alpha", "beta", "alphabet"}},
      {"al", {"alpha", "alphabet", "_alpha", "Alpha"}},
      {"AL", {"alpha", "Alpha", "_alpha", "alphabet"}},
      {"bet", {"beta", "alphabet"}},
      {"_a", {"_alpha"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // Each case needs a new list, because a list that is already shown keeps its old items.
    auto l = list(3);
    l->show(10, candidates);
    l->set_filter(std::string(c.filter));
    EXPECT_EQ(l->items, c.items);
    EXPECT_TRUE(l->get_visible());
    // The rows hold at most the first three items. The minimum keeps the range inside a shorter
    // result, and the resize adds the empty rows: "bet" shows beta, alphabet and an empty text.
    Names shown(c.items.begin(), c.items.begin() + std::min<size_t>(3, c.items.size()));
    shown.resize(3);
    EXPECT_EQ(rowTexts(*l), shown);
  }
  // The score is 2 for a direct start, 1 for a start after leading underscores and 0 for neither;
  // here case counts.
  EXPECT_EQ(CompletionList::startsWithExt("__x", "x"), 1);
  EXPECT_EQ(CompletionList::startsWithExt("x", "x"), 2);
  EXPECT_EQ(CompletionList::startsWithExt("X", "x"), 0);
}

TEST_F(CompletionListTest, ScrollingOverMoreAndFewerCandidates) {
  // Five candidates and ten rows: the rest stay empty, Down stops at the fifth.
  auto few = list(10);
  few->show(0, numbered(5));
  Names rows = numbered(5);
  rows.resize(10);
  EXPECT_EQ(rowTexts(*few), rows);
  press(40, 7);
  EXPECT_EQ(few->selectedIndex, 4);
  EXPECT_EQ(selectedRow(*few), 4);
  EXPECT_EQ(few->lowerVisibleIndex, 0);
  // Both lists listen on the same stage, so this one is closed to keep it from answering the keys
  // meant for the next.
  few->close();

  // Twenty and ten: ten Downs select the eleventh and show 2 to 11.
  auto many = list(10);
  many->show(0, numbered(20));
  // Up on the first item stays there instead of wrapping to the last.
  press(38);
  EXPECT_EQ(many->selectedIndex, 0);
  press(40, 10);
  EXPECT_EQ(many->selectedIndex, 10);
  EXPECT_EQ(many->lowerVisibleIndex, 1);
  EXPECT_EQ(many->upperVisibleIndex, 10);
  Names twenty = numbered(20);
  Names shown(twenty.begin() + 1, twenty.begin() + 11);
  EXPECT_EQ(rowTexts(*many), shown);
  EXPECT_EQ(selectedRow(*many), 9);
  // The handle: half the bar, moved down by one twentieth of it.
  EXPECT_DOUBLE_EQ(many->scrollBar->handle->get_height(), 100);
  // The bar is 10 rows of 20 pixels, or 200 high: 10 of 20 items give a handle of 100, and a first
  // visible index of 1 gives 200 * 1 / 20 = 10.
  EXPECT_DOUBLE_EQ(many->scrollBar->handle->get_y(), 10);
  // From index 10, thirty more steps would reach 40; the selection stops at 19 and the visible
  // range at 10 to 19.
  press(40, 30);
  EXPECT_EQ(many->selectedIndex, 19);
  EXPECT_EQ(many->lowerVisibleIndex, 10);
  EXPECT_EQ(many->upperVisibleIndex, 19);
  press(38, 30);
  EXPECT_EQ(many->selectedIndex, 0);
  EXPECT_EQ(many->lowerVisibleIndex, 0);
  EXPECT_EQ(many->upperVisibleIndex, 9);
}

TEST_F(CompletionListTest, EnterEscapeAndCallbacks) {
  auto l = list(3);
  Names accepted, selected;
  int closings = 0;
  l->show(0, {"one", "two", "three"});
  press(13);  // no callback: just closes
  EXPECT_FALSE(l->get_visible());
  // Closing with Enter resets the filter to none, which is different from an empty text.
  EXPECT_FALSE(l->get_filter().has_value());

  l->completed = platform::rt::Callable::from([&](std::string s) { accepted.push_back(s); });
  l->selectionChanged = platform::rt::Callable::from([&](std::string s) { selected.push_back(s); });
  l->closed = platform::rt::Callable::from([&] { ++closings; });
  l->show(0, {"one", "two", "three"});
  press(40);
  // Compares only the latest report, so the test doesn't fix how many came before it.
  EXPECT_EQ(selected.back(), "two");
  press(13);
  EXPECT_EQ(accepted, (Names{"two"}));
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(l->get_visible());
  // Hidden: keys are ignored.
  press(13);
  EXPECT_EQ(accepted.size(), 1u);

  l->show(0, {"one"});
  // Escape closes and reports the closing, but accepts nothing.
  press(27);
  EXPECT_FALSE(l->get_visible());
  EXPECT_EQ(closings, 2);
  EXPECT_TRUE(accepted.size() == 1u);
}

TEST_F(CompletionListTest, FilterMatchingNothingClosesWithTheTypedFilter) {
  auto l = list(3);
  int closings = 0;
  l->closed = platform::rt::Callable::from([&] { ++closings; });
  l->show(0, {"alpha", "beta"});
  l->set_filter(std::string("zz"));
  EXPECT_FALSE(l->get_visible());
  EXPECT_EQ(closings, 1);
  EXPECT_TRUE(l->items.empty());
  // The typed filter survives this kind of closing, whereas closing with Enter leaves none.
  EXPECT_EQ(l->get_filter(), std::optional<std::string>("zz"));
  EXPECT_EQ(rowTexts(*l), (Names{"", "", ""}));
}

TEST_F(CompletionListTest, EmptyCandidatesWithAFilterEndClosedAndEmpty) {
  auto l = list(3);
  int closings = 0;
  l->closed = platform::rt::Callable::from([&] { ++closings; });
  l->show(0, {});
  EXPECT_FALSE(l->get_visible());
  for (const char* typed : {"a", "ab", ""}) {
    SCOPED_TRACE(typed);
    l->set_filter(std::string(typed));
    EXPECT_FALSE(l->get_visible());
    EXPECT_TRUE(l->items.empty());
  }
  l->close();
  EXPECT_FALSE(l->get_visible());
  EXPECT_TRUE(l->items.empty());
  // The exact number of closings is left open; the upper limit fails a list whose closing keeps
  // setting off another.
  EXPECT_GE(closings, 1);
  EXPECT_LT(closings, 10);
}

TEST_F(CompletionListTest, ShowWhileShownKeepsTheOldItems) {
  auto l = list(3);
  l->show(0, {"old"});
  // A second show moves the list and replaces originalItems, but the items on display change only
  // once the list has been closed and shown again.
  l->show(5, {"new", "newer"});
  EXPECT_EQ(l->items, (Names{"old"}));
  EXPECT_EQ(l->originalItems, (Names{"new", "newer"}));
  EXPECT_DOUBLE_EQ(l->get_x(), 5);
  l->close();
  l->show(5, {"new", "newer"});
  EXPECT_EQ(l->items, (Names{"new", "newer"}));
}

TEST_F(CompletionListTest, WideRowsAreCutAndStayCut) {
  auto entry = make<CompletionListEntry>();
  entry->setItem("short");
  EXPECT_LT(entry->label->get_width(), 150);
  EXPECT_EQ(entry->label->get_autoSize(), platform::text::TextFieldAutoSize::LEFT);
  // Sixty wide letters need more than 150 pixels, so the label changes from following its text to
  // a fixed width. The short text set next doesn't change it back.
  entry->setItem(std::string(60, 'W'));
  EXPECT_DOUBLE_EQ(entry->label->get_width(), 150);
  EXPECT_EQ(entry->label->get_autoSize(), platform::text::TextFieldAutoSize::NONE);
  entry->setItem("x");
  EXPECT_DOUBLE_EQ(entry->label->get_width(), 150);
  EXPECT_EQ(entry->label->get_autoSize(), platform::text::TextFieldAutoSize::NONE);
  EXPECT_DOUBLE_EQ(entry->label->get_x(), CompletionListEntry::GUTTER);
  // Selecting twice swaps the background once.
  entry->set_selected(true);
  entry->set_selected(true);
  EXPECT_EQ(entry->background->get_bitmapData(), CompletionListEntry::highlightBitmapData);
}

TEST_F(CompletionListTest, ScrollBarHandleTable) {
  struct Case {
    int32_t lower, items, entries;
    double height, y;
  };
  // Height is 200 * entries / items and y is 200 * lower / items, both kept within the bar. A
  // lower of 18 would give 180, but a handle of 100 can go no further than 100. With fewer items
  // than rows, or none, the handle fills the bar.
  const Case cases[] = {
      {0, 20, 10, 100, 0}, {5, 20, 10, 100, 50}, {18, 20, 10, 100, 100}, {0, 5, 10, 200, 0}, {0, 0, 10, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lower);
    auto bar = make<CompletionListScrollBar>(150, 0, 5, 200);
    bar->updateHandle(c.lower, c.items, c.entries);
    EXPECT_DOUBLE_EQ(bar->handle->get_height(), c.height);
    EXPECT_DOUBLE_EQ(bar->handle->get_y(), c.y);
  }
}

TEST_F(CompletionListTest, ByName) {
  auto l = list(2);
  Value v(l);
  // Setting by name goes through the filter's setter; the empty text must arrive as a filter that
  // is set, not as none.
  v.set("filter", Value(""));
  EXPECT_EQ(l->get_filter(), std::optional<std::string>(""));
  const auto* entryClass = platform::rt::Reflection::resolveClass("flixel.system.debug.completion.CompletionListEntry");
  ASSERT_TRUE(entryClass);
  EXPECT_EQ(platform::rt::Reflection::getStatic(*entryClass, "WIDTH").asInt(), 150);
  EXPECT_TRUE(platform::rt::Reflection::getStatic(*entryClass, "normalBitmapData").isObject());
  auto made = platform::rt::Reflection::createInstance("flixel.system.debug.completion.CompletionList",
                                                       std::vector<Value>{Value(3)});
  auto created = made.cast<CompletionList>();
  ASSERT_TRUE(created);
  // This list wasn't made by list(), so it is added here for TearDown to remove its key handler.
  lists.push_back(created);
  EXPECT_EQ(created->entries.size(), 3u);
}

}  // namespace
