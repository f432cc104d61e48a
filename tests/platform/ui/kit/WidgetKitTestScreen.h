/*
 * Builds one fixed screen whose positions and colours the pixel checks rely on, so moving a widget
 * here means changing the sample points there. create() registers the corner picture, fills the
 * menu's pages and adds the boxes; destroy() drops the references and takes the picture back. The
 * widgets are public members so that a test can drive them directly, but they are set only between
 * those two calls. Whoever uses the screen also has to supply its reflection block once in the
 * program.
 */
#pragma once
// The kit's test screen: a tab menu of five tabs, 300 x 400 at (10, 10),
// whose first page holds an input text, a stepper, a check box and a
// nine-slice button; the second page a red marker square. Beside the menu,
// three nine-slice boxes of one picture (a coloured 6-pixel corner each) at
// three sizes. `extra` more check boxes go on the first page (the
// benchmark's 40 widgets).

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/ui/kit/FlxUI.h"
#include "platform/ui/kit/FlxUI9SliceSprite.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUICheckBox.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/FlxUINumericStepper.h"
#include "platform/ui/kit/FlxUIState.h"
#include "platform/ui/kit/FlxUITabMenu.h"

namespace uikit_test {

namespace corners {
constexpr const char* KEY = "test/uikit/corners.png";
constexpr uint32_t TOP_LEFT = 0xFFFF0000u, TOP_RIGHT = 0xFF00FF00u, BOTTOM_LEFT = 0xFF0000FFu,
                   BOTTOM_RIGHT = 0xFFFFFF00u, MIDDLE = 0xFFFFFFFFu;
// 18 x 18, sliced "6,6,11,11": each 6 x 6 corner its own colour.
inline platform::rt::Ref<platform::display::BitmapData> draw() {
  // Filled with the middle colour from the start, so the loop has only the four corners to write.
  auto bmp = platform::rt::make<platform::display::BitmapData>(18, 18, true, MIDDLE);
  for (int32_t y = 0; y < 18; ++y)
    for (int32_t x = 0; x < 18; ++x) {
      // The corners are 0 to 5 and 12 to 17 on each axis, leaving 6 to 11 as the middle, in line
      // with the slice. No pixel can be in two corners, so the order of the tests below does not
      // matter.
      const bool left = x < 6, right = x >= 12, top = y < 6, bottom = y >= 12;
      if (top && left) bmp->setPixel32(x, y, TOP_LEFT);
      if (top && right) bmp->setPixel32(x, y, TOP_RIGHT);
      if (bottom && left) bmp->setPixel32(x, y, BOTTOM_LEFT);
      if (bottom && right) bmp->setPixel32(x, y, BOTTOM_RIGHT);
    }
  return bmp;
}
}  // namespace corners

class WidgetKitTestScreen : public flixel::addons::ui::FlxUIState {
  RT_DECLARE_CLASS(WidgetKitTestScreen, flixel::addons::ui::FlxUIState)
 public:
  using Ref9 = platform::rt::Ref<flixel::addons::ui::FlxUI9SliceSprite>;
  static constexpr uint32_t MARKER = 0xFFFF0000u;
  // Read once in create(), so it has to be set before the screen is made. Being static, it keeps
  // its value for later screens until it is reset.
  static inline int32_t extra = 0;

  void create() override {
    using namespace flixel::addons::ui;
    using platform::rt::make;
    FlxUIState::create();
    flixel::FlxG::cameras->set_bgColor(0xFF000000u);
    // Has to come before the nine-slice boxes below, which look their picture up by this key.
    flixel::system::FlxAssets::registerBuiltInImage(corners::KEY, corners::draw);
    std::vector<FlxUITabMenu::Tab> tabs;
    for (const char* name : {"Song", "Section", "Note", "Events", "Charting"}) tabs.push_back({name, name});
    menu = make<FlxUITabMenu>(nullptr, tabs, true);
    menu->resize(300, 400);
    menu->set_x(10);
    menu->set_y(10);
    auto first = make<FlxUI>(platform::rt::Value(), menu);
    // The page's name is the id of the tab it belongs to, as with "Section" below. The other three
    // tabs get no page here.
    first->name = "Song";
    input = make<FlxUIInputText>(10, 10, 100, "Test");
    // Steps of 1 from a starting value of 120, kept within 1 to 339, with one decimal.
    stepper = make<FlxUINumericStepper>(10, 40, 1, 120, 1, 339, 1);
    check = make<FlxUICheckBox>(10, 70, std::nullopt, std::nullopt, "Mute", 100);
    button = make<FlxUIButton>(10, 100, std::string("Save"));
    button->loadGraphicSlice9({FlxUIAssets::IMG_BUTTON_THIN}, 80, 20,
                              {FlxUI9SliceSprite::parseSlice(platform::rt::Value("6,6,11,11"))});
    first->add(input);
    first->add(stepper);
    first->add(check);
    first->add(button);
    // The extra boxes fill two columns 140 pixels apart, in rows of 12 pixels under the button.
    // Box 3, for example, goes to x = 10 + 140 = 150 and y = 130 + 12 = 142.
    for (int32_t i = 0; i < extra; ++i)
      first->add(make<FlxUICheckBox>(10 + 140 * (i % 2), 130 + 12 * (i / 2), std::nullopt, std::nullopt,
                                     "box " + std::to_string(i), 100));
    auto second = make<FlxUI>(platform::rt::Value(), menu);
    second->name = "Section";
    // With the page's origin at (10, 30), the marker appears at (210, 330) on the screen.
    auto marker = make<flixel::FlxSprite>(200, 300);
    marker->makeGraphic(20, 20, flixel::util::FlxColor(MARKER));
    second->add(marker);
    menu->addGroup(first);
    menu->addGroup(second);
    add(menu);
    const int sizes[3][2] = {{20, 20}, {60, 30}, {100, 50}};
    for (int i = 0; i < 3; ++i) {
      // All three share one picture and one slice and differ only in target size, so any
      // difference between their corners comes from the scaling.
      auto box = make<FlxUI9SliceSprite>(340, 20 + 80 * i, corners::KEY,
                                         make<platform::geom::Rectangle>(0, 0, sizes[i][0], sizes[i][1]),
                                         std::vector<int32_t>{6, 6, 11, 11});
      slices.push_back(box);
      add(box);
    }
  }
  void destroy() override {
    // These are second references to widgets that the screen owns as members; they are let go
    // before the base class tears the members down.
    menu = nullptr;
    input = nullptr;
    stepper = nullptr;
    check = nullptr;
    button = nullptr;
    slices.clear();
    // The image registry outlives the screen, so the entry made in create() is replaced with null
    // here.
    flixel::system::FlxAssets::registerBuiltInImage(corners::KEY, nullptr);
    FlxUIState::destroy();
  }

  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> menu;
  platform::rt::Ref<flixel::addons::ui::FlxUIInputText> input;
  platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper> stepper;
  platform::rt::Ref<flixel::addons::ui::FlxUICheckBox> check;
  platform::rt::Ref<flixel::addons::ui::FlxUIButton> button;
  std::vector<Ref9> slices;
};

}  // namespace uikit_test
