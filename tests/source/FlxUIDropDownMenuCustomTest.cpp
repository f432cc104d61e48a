// The game's drop-down list through the stage: where it opens, scrolling
// while open, silent selection, refills, the order of a pick's reports, and
// a callback that refills the very list it was picked from.
#include "FlxUIDropDownMenuCustom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/ui/kit/KitTestGame.h"

using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using uikit_test::KitTestGame;

// The menus are driven by simulated clicks and keys on a KitTestGame, whose screen logs the
// interface events in order. DropDownTest builds each menu onto that screen, and its click helpers
// turn an entry's index into a position, counting on a header and entries 20 pixels high. A pick
// can thus be seen in three places: the menu's own state, its callback and the event log.
// Selection made from code must leave the last two untouched.
RT_REFLECT(uikit_test::EventLog, "test.game.EventLog") { c.constructor<>(); }

namespace {

// names(3) gives entry0, entry1 and entry2.
std::vector<std::string> names(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back("entry" + std::to_string(i));
  return out;
}

class DropDownTest : public ::testing::Test {
 protected:
  // The true makes each entry's index its id, so picking "entry2" hands the callback "2". The menu
  // has been through one frame when it is returned.
  Ref<FlxUIDropDownMenuCustom> build(double x, double y, int count, Callable callback = nullptr) {
    auto menu = make<FlxUIDropDownMenuCustom>(x, y, FlxUIDropDownMenuCustom::makeStrIdLabelArray(names(count), true),
                                              std::move(callback));
    kit.screen->add(menu);
    kit.frame();
    return menu;
  }
  // The middle of entry i of a list opening below a header at (x, y).
  void clickEntry(double x, double y, int i) { kit.click(x + 40, y + 20 + 20 * i + 10); }
  void clickHeader(double x, double y) { kit.click(x + 60, y + 10); }

  KitTestGame kit;
};

}  // namespace

// Twenty entries and the header take 21 * 20 = 420 pixels of the 720. At y = 300 the list ends
// exactly at 720 and still opens down; at 301 it would end at 721 and opens up.
TEST_F(DropDownTest, AutomaticOpensUpOnlyWhenTheWholeListWouldPassTheBottom) {
  struct Case {
    FlxUIDropDownMenuDropDirection direction;
    double y;
    bool up;
  } cases[] = {
      {FlxUIDropDownMenuDropDirection::Automatic, 720 - 21 * 20, false},
      {FlxUIDropDownMenuDropDirection::Automatic, 720 - 21 * 20 + 1, true},
      {FlxUIDropDownMenuDropDirection::Down, 700, false},
      {FlxUIDropDownMenuDropDirection::Up, 0, true},
  };
  for (const auto& c : cases) {
    auto menu = build(0, c.y, 20);
    // The list is never opened here: direction and panel position must already be right while it
    // is closed.
    menu->set_dropDirection(c.direction);
    EXPECT_EQ(menu->dropsUp(), c.up) << c.y;
    const double panelY = menu->dropPanel->get_y();
    // Upwards, the panel lies its full 20 * 20 = 400 above the header, even off the screen: a
    // forced Up at y = 0 puts it at -400.
    EXPECT_DOUBLE_EQ(panelY, c.up ? c.y - 400 : c.y + 20) << c.y;
    // The first entry is at the panel's top in both directions; opening up does not reverse the
    // list.
    EXPECT_DOUBLE_EQ(menu->list[0]->get_y(), panelY);
  }
}

TEST_F(DropDownTest, ScrollsOneStepPerKeyOnlyWhileOpenAndStartsAtTheTopAgain) {
  auto menu = build(100, 100, 6);
  // Key 40 is the down arrow and 38 the up arrow.
  kit.press(40);
  EXPECT_EQ(menu->currentScroll, 0);  // closed: the arrows are not its
  menu->showList(true);
  for (int i = 0; i < 3; ++i) kit.press(40);
  EXPECT_EQ(menu->currentScroll, 3);
  // Entries scrolled past are parked far off the stage, and the entry at the scroll position takes
  // the panel's top.
  EXPECT_DOUBLE_EQ(menu->list[0]->get_y(), -99999);
  EXPECT_DOUBLE_EQ(menu->list[3]->get_y(), menu->dropPanel->get_y());
  kit.press(38);
  EXPECT_EQ(menu->currentScroll, 2);
  menu->showList(false);
  menu->showList(true);
  EXPECT_EQ(menu->currentScroll, 0);
  EXPECT_DOUBLE_EQ(menu->list[0]->get_y(), menu->dropPanel->get_y());
  // More presses than there are entries: the scroll stops at 6 - 1 = 5.
  for (int i = 0; i < 9; ++i) kit.press(40);
  EXPECT_EQ(menu->currentScroll, 5);  // the last entry alone at the top

  auto single = build(400, 100, 1);
  single->showList(true);
  kit.press(40);
  // With one entry the limit is 1 - 1 = 0, so the key does nothing.
  EXPECT_EQ(single->currentScroll, 0);
}

TEST_F(DropDownTest, SelectionByCodeIsSilentAndRefillsReuseButtons) {
  int calls = 0;
  auto menu = build(100, 100, 3, Callable::from([&calls](std::string) { ++calls; }));
  auto ids = FlxUIDropDownMenuCustom::makeStrIdLabelArray({"a", "b"}, true);
  EXPECT_EQ(ids[0]->name, "0");
  EXPECT_EQ(ids[1]->name, "1");
  EXPECT_EQ(ids[1]->label, "b");
  // Without the flag the label serves as the id as well.
  EXPECT_EQ(FlxUIDropDownMenuCustom::makeStrIdLabelArray({"a"})[0]->name, "a");

  EXPECT_EQ(menu->get_selectedLabel(), std::optional<std::string>("entry0"));
  menu->set_selectedLabel("nowhere");
  // An unknown label leaves the earlier selection in place.
  EXPECT_EQ(menu->get_selectedLabel(), std::optional<std::string>("entry0"));
  menu->set_selectedLabel("entry2");
  EXPECT_EQ(menu->get_selectedId(), std::optional<std::string>("2"));
  EXPECT_EQ(menu->header->text->get_text(), "entry2");
  menu->set_selectedId("1");
  EXPECT_EQ(menu->get_selectedLabel(), std::optional<std::string>("entry1"));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(kit.screen->events.empty());

  // Kept to compare identity: a refill must reuse the button object, both when the list shrinks to
  // two and when it grows to four.
  auto first = menu->list[0];
  menu->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray({"x", "y"}));
  ASSERT_EQ(menu->list.size(), 2u);
  EXPECT_EQ(menu->list[0], first);
  // A refill selects the first new entry, whatever was selected before.
  EXPECT_EQ(menu->get_selectedId(), std::optional<std::string>("x"));
  EXPECT_DOUBLE_EQ(menu->getPanelHeight(), 40);
  menu->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(names(4)));
  ASSERT_EQ(menu->list.size(), 4u);
  EXPECT_EQ(menu->list[0], first);
  EXPECT_EQ(menu->getBtnById("entry3"), menu->list[3]);
  // Four entries have the indices 0 to 3; one past the end gives null.
  EXPECT_EQ(menu->getBtnByIndex(4), nullptr);
  // An empty list keeps the last choice.
  menu->setData(std::vector<FlxUIDropDownMenuCustom::Entry>{});
  EXPECT_EQ(menu->get_selectedId(), std::optional<std::string>("entry0"));
  EXPECT_EQ(calls, 0);
}

TEST_F(DropDownTest, PickClosesShowsTheLabelCallsBackThenReports) {
  // Declared before the callback that captures it by reference, because the callback is built
  // before build returns the menu.
  Ref<FlxUIDropDownMenuCustom> menu;
  std::vector<std::string> seen;
  menu = build(100, 100, 3, Callable::from([&](std::string id) {
                 // Notes the menu's state at the moment of the call: id, open or closed, header
                 // text and events logged so far. Checks made after the click could not show this
                 // order.
                 seen.push_back(id + (menu->get_isOpen() ? ":open" : ":closed") + ":" + menu->header->text->get_text() +
                                ":" + std::to_string(kit.screen->events.size()));
               }));
  clickHeader(100, 100);
  EXPECT_TRUE(menu->get_isOpen());
  clickEntry(100, 100, 2);
  EXPECT_FALSE(menu->get_isOpen());
  // The list was already closed and the header changed, but the event was not yet logged: it comes
  // after the callback.
  EXPECT_EQ(seen, (std::vector<std::string>{"2:closed:entry2:0"}));
  ASSERT_FALSE(kit.screen->events.empty());
  EXPECT_EQ(kit.screen->events.back(), "click_dropdown::2");
  // A click outside closes the open list and picks nothing.
  clickHeader(100, 100);
  kit.click(700, 600);
  EXPECT_FALSE(menu->get_isOpen());
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DropDownTest, CallbackMayRefillTheListItWasPickedFrom) {
  Ref<FlxUIDropDownMenuCustom> menu;
  menu = build(100, 100, 4, Callable::from([&](std::string) {
                 menu->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray({"only"}));
               }));
  clickHeader(100, 100);
  clickEntry(100, 100, 3);  // its button goes in the refill
  // Frames after the refill let the menu run on with the picked button gone.
  kit.frame();
  kit.frame();
  ASSERT_EQ(menu->list.size(), 1u);
  EXPECT_EQ(menu->get_selectedLabel(), std::optional<std::string>("only"));
  // The report still carries the picked id 3, though the list now holds one entry.
  EXPECT_EQ(kit.screen->events.back(), "click_dropdown::3");
}

TEST_F(DropDownTest, HidingKeepsAnOpenListOpen) {
  auto menu = build(100, 100, 3);
  menu->showList(true);
  menu->set_visible(false);
  menu->set_visible(true);
  EXPECT_TRUE(menu->get_isOpen());
  // Showing the menu again brings back the entries of an open list, but must not reveal those of a
  // closed one, as checked at the end.
  EXPECT_TRUE(menu->list[1]->get_visible());
  menu->showList(false);
  menu->set_visible(false);
  menu->set_visible(true);
  EXPECT_FALSE(menu->get_isOpen());
  EXPECT_FALSE(menu->list[1]->get_visible());
}
