// The tab menu shows and feeds only the selected page; selection by code is
// silent. The kit's click rule: the widget on top takes the click, and a
// focus lock leaves widgets beneath it deaf. Buttons and the kit images.
#include "platform/ui/kit/FlxUITabMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/FlxAssets.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUICheckBox.h"
#include "platform/ui/kit/FlxUIClickable.h"
#include "platform/ui/kit/FlxUISpriteButton.h"
#include "platform/ui/kit/KitTestGame.h"

using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUIAssets;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUITabMenu;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using uikit_test::KitTestGame;

namespace {

// Each test gets its own KitTestGame, whose EventLog screen writes down the widget events. Tests
// about pages call build() first and then click through clickTab() and clickBox(); the others put
// loose widgets straight on the screen. Every click goes through the stage as a move, a press and
// a release with a frame after each, so hit testing runs as in a live game.
class FlxUITabMenuTest : public ::testing::Test {
 protected:
  // Five tabs 300 x 400 at (100, 50), each page holding one check box.
  void build() {
    std::vector<FlxUITabMenu::Tab> tabs;
    // One string serves as both the id and the label of a tab, which is why the ids read back
    // below look like captions.
    for (const char* name : {"Song", "Section", "Note", "Events", "Charting"}) tabs.push_back({name, name});
    menu = make<FlxUITabMenu>(nullptr, tabs, true);
    menu->resize(300, 400);
    menu->set_x(100);
    menu->set_y(50);
    for (const auto& tab : tabs) {
      auto page = make<FlxUI>(Value(), menu);
      // The page carries its tab's id as its name, and the check box gets the same name so that a
      // logged event tells which page it came from.
      page->name = tab.name;
      auto box = make<FlxUICheckBox>(10, 10, std::nullopt, std::nullopt, tab.name);
      box->name = tab.name;
      page->add(box);
      boxes.push_back(box);
      menu->addGroup(page);
    }
    kit.screen->add(menu);
    kit.frame();
  }
  void clickTab(int32_t index) {
    auto tab = menu->getTab(index);
    // The centre is worked out from the tab's current place and size, so the click still lands if
    // the tabs are laid out differently.
    kit.click(tab->x + tab->get_width() / 2, tab->y + tab->get_height() / 2);
  }
  // Where every page's check box is (they share a place on their pages).
  void clickBox() { kit.click(100 + 10 + 4, 50 + FlxUITabMenu::TAB_HEIGHT + 10 + 4); }

  KitTestGame kit;
  Ref<FlxUITabMenu> menu;
  std::vector<Ref<FlxUICheckBox>> boxes;
};

TEST_F(FlxUITabMenuTest, OnlyTheSelectedPageTakesClicks) {
  build();
  EXPECT_EQ(menu->get_width(), 300);
  EXPECT_EQ(menu->get_height(), 400) << "the size given to resize includes the tab row";
  // The panel behind the pages starts under the tab row and is shorter by that row, so the two
  // together fill the 400 pixels.
  EXPECT_EQ(menu->get_back()->get_y(), 50 + FlxUITabMenu::TAB_HEIGHT);
  EXPECT_EQ(menu->get_back()->get_height(), 400 - FlxUITabMenu::TAB_HEIGHT);
  EXPECT_EQ(menu->get_selected_tab(), 0);
  EXPECT_EQ(menu->get_selected_tab_id(), "Song");
  clickTab(2);
  EXPECT_EQ(menu->get_selected_tab_id(), "Note");
  // The middle part is the sender's name, which is empty here, hence the two colons in a row; the
  // tab's id travels as the data.
  EXPECT_EQ(kit.screen->events, (std::vector<std::string>{"click_tab::Note"}));
  clickBox();
  // All five boxes lie under the clicked point, so a hidden page that still took input would show
  // up as a second checked box. Only index 2, "Note", may change.
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->get_checked(), i == 2) << "page " << i;
}

TEST_F(FlxUITabMenuTest, SelectingByCodeIsSilentAndShowsThatPage) {
  build();
  menu->set_selected_tab(4);
  EXPECT_EQ(menu->get_selected_tab_id(), "Charting");
  menu->set_selected_tab(0);
  EXPECT_EQ(menu->get_selected_tab_id(), "Song");
  // The id is also a reflected property, and setting it goes through to the index: "Events" is the
  // fourth tab, so 3.
  platform::rt::Reflection::setField(*menu, "selected_tab_id", Value("Events"));
  EXPECT_EQ(menu->get_selected_tab(), 3);
  // Valid indexes are 0 to 4. Both an index past the end and an unknown id leave the earlier
  // selection in place.
  menu->set_selected_tab(7);
  menu->set_selected_tab_id("Nothing");
  EXPECT_EQ(menu->get_selected_tab(), 3) << "out of range: no change";
  kit.frame();
  clickBox();
  EXPECT_TRUE(boxes[3]->get_checked());
  // The log holds the check box's event alone, which proves that none of the selections above was
  // announced.
  EXPECT_EQ(kit.screen->events, (std::vector<std::string>{"click_check_box:Events:true"}));
}

TEST_F(FlxUITabMenuTest, TheWidgetOnTopTakesTheClick) {
  int under = 0, over = 0;
  // The buttons overlap, the second being 10 pixels right and 5 down from the first. It is added
  // later, so it lies on top.
  auto first = make<FlxUIButton>(100, 100, std::string("under"), platform::rt::Callable::from([&] { ++under; }));
  auto second = make<FlxUIButton>(110, 105, std::string("over"), platform::rt::Callable::from([&] { ++over; }));
  first->name = "under";
  second->name = "over";
  kit.screen->add(first);
  kit.screen->add(second);
  kit.frame();
  // (120, 110) is inside both buttons. (103, 103), used further down, is left of 110 and above
  // 105, so only the first button covers it.
  kit.click(120, 110);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  kit.click(103, 103);
  EXPECT_EQ(under, 1) << "where only the lower one is";
  EXPECT_EQ(kit.screen->events, (std::vector<std::string>{"click_button:over:over", "click_button:under:under"}));

  // The flag silences only the report to the screen. The button's own callback still runs, so
  // `over` rises to 2 while the log stays at two entries.
  second->broadcastToFlxUI = false;
  kit.click(120, 110);
  EXPECT_EQ(over, 2);
  EXPECT_EQ(kit.screen->events.size(), 2u) << "no event without broadcastToFlxUI";
}

TEST_F(FlxUITabMenuTest, AFocusLockLeavesWidgetsBeneathDeaf) {
  auto box = make<FlxUICheckBox>(100, 100, std::nullopt, std::nullopt, "beneath");
  auto list = make<flixel::addons::ui::FlxUIGroup>(300, 300);
  int listClicks = 0;
  // The entry sits at (0, 0) within the group, which puts it at (300, 300) on the screen; the
  // click at (310, 305) therefore lands on it.
  list->add(make<FlxUIButton>(0, 0, std::string("entry"), platform::rt::Callable::from([&] { ++listClicks; })));
  kit.screen->add(box);
  kit.screen->add(list);
  kit.frame();
  // The lock names the group, not the button inside it, so the click rule has to accept the
  // members of the lock's holder as well.
  FlxUI::forceFocus(true, list);
  kit.click(104, 104);
  EXPECT_FALSE(box->get_checked());
  kit.click(310, 305);
  EXPECT_EQ(listClicks, 1) << "the locked widget's members still take clicks";
  FlxUI::forceFocus(false, list);
  kit.click(104, 104);
  EXPECT_TRUE(box->get_checked());

  // The lock is taken again and never given back by hand, so destroying its holder is the only
  // thing that can clear it.
  FlxUI::forceFocus(true, list);
  kit.screen->remove(list);
  list->destroy();
  EXPECT_EQ(FlxUI::get_focusLock(), nullptr) << "a destroyed widget releases its lock";
  kit.click(104, 104);
  // The box was checked just before the second lock, so unchecked now means that this click got
  // through and toggled it.
  EXPECT_FALSE(box->get_checked());
}

TEST_F(FlxUITabMenuTest, ButtonsDrawTheirStatesAtAnySize) {
  auto button = make<FlxUIButton>(0, 0, std::string("Save"));
  EXPECT_EQ(button->get_width(), FlxUIButton::DEFAULT_WIDTH);
  // The slice gives the first and last pixel of the stretchable middle on each axis. In an
  // 18-pixel picture, 0 to 5 and 12 to 17 stay unscaled and 6 to 11 stretch.
  button->loadGraphicSlice9({FlxUIAssets::IMG_BUTTON_THIN}, 120, 30,
                            {flixel::addons::ui::FlxUI9SliceSprite::parseSlice(Value("6,6,11,11"))});
  EXPECT_EQ(button->get_width(), 120);
  EXPECT_EQ(button->get_height(), 30);
  // A single picture was passed, yet the button ends up with three frames.
  EXPECT_EQ(button->numFrames, 3);
  button->resize(60, 16);
  EXPECT_EQ(button->get_width(), 60);
  EXPECT_EQ(button->get_label()->get_text(), "Save");
  // An unknown key must not leave the button without a graphic, and the requested size still holds
  // for the picture used instead.
  button->loadGraphicSlice9({"no/such/image.png"}, 40, 20);
  EXPECT_EQ(button->get_width(), 40) << "a missing picture: the kit's own";
}

TEST_F(FlxUITabMenuTest, ASpriteButtonCarriesItsSpriteAndClicks) {
  auto arrow = make<flixel::FlxSprite>();
  arrow->loadGraphic(flixel::system::FlxAssets::getBitmapData(FlxUIAssets::IMG_DROPDOWN_MARK));
  int clicks = 0;
  auto button = make<flixel::addons::ui::FlxUISpriteButton>(200, 200, arrow,
                                                            platform::rt::Callable::from([&] { ++clicks; }));
  button->name = "dropdown";
  // The call by name takes what a script would pass: arrays of values for the images and slices,
  // plain numbers for the size, and a null last argument.
  std::vector<Value> images{Value(FlxUIAssets::IMG_BUTTON_THIN)}, slices{Value("6,6,11,11")};
  std::vector<Value> args{Value(make<platform::rt::Array>(images)), Value(20), Value(20),
                          Value(make<platform::rt::Array>(slices)), Value()};
  platform::rt::Reflection::callMethod(*button, "loadGraphicSlice9", args);
  EXPECT_EQ(button->get_width(), 20);
  // The pointers are compared because the button must carry the very sprite it was given, even
  // after its own graphic has been replaced.
  EXPECT_EQ(button->get_label().get(), arrow.get());
  kit.screen->add(button);
  kit.frame();
  kit.click(210, 210);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(kit.screen->events, (std::vector<std::string>{"click_button:dropdown:dropdown"}));
}

TEST_F(FlxUITabMenuTest, TheKitImagesAreServedUnderTheirKeys) {
  for (const auto& key : FlxUIAssets::keys()) {
    auto image = flixel::system::FlxAssets::getBitmapData(key);
    // A fatal check, since the next line dereferences the image.
    ASSERT_TRUE(image) << key;
    EXPECT_GT(image->get_width(), 0) << key;
    EXPECT_TRUE(flixel::system::FlxAssets::exists(key)) << key;
  }
  auto thin = flixel::system::FlxAssets::getBitmapData(FlxUIAssets::IMG_BUTTON_THIN);
  // The third part of the slice starts at 12, so an 18-pixel side leaves 6 pixels for the far
  // corner, the same as the near one.
  EXPECT_EQ(thin->get_width(), 18) << "the slice 6,6,11,11 fits it";
  EXPECT_EQ(thin->get_height(), 18);
}

}  // namespace
