/*
 * Assembles the closed face of a drop-down from a background, a button and a text, building
 * whichever was not handed in. The background has to come first, because its size is used to lay
 * out the other two. All three join the group at the end and stay reachable through public fields,
 * from which the drop-down menu takes its row size and hooks up the button.
 */
#include "FlxUIDropDownHeader.h"

#include "engine/math/FlxPoint.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIAssets.h"

using flixel::addons::ui::FlxUI9SliceSprite;
using flixel::addons::ui::FlxUIAssets;
using flixel::addons::ui::FlxUISpriteButton;
using flixel::addons::ui::FlxUIText;
using platform::rt::make;
using platform::rt::Ref;

FlxUIDropDownHeader::FlxUIDropDownHeader(int32_t width, Ref<flixel::FlxSprite> background, Ref<FlxUIText> text,
                                         Ref<FlxUISpriteButton> button)
    : FlxUIGroup(0, 0), background(std::move(background)), text(std::move(text)), button(std::move(button)),
      _width(width) {}

void FlxUIDropDownHeader::constructed() {
  FlxUIGroup::constructed();
  if (!background) {
    background = make<FlxUI9SliceSprite>(0, 0, FlxUIAssets::IMG_BOX,
                                         make<platform::geom::Rectangle>(0, 0, _width, HEIGHT),
                                         std::vector<int32_t>{1, 1, 14, 14});
  }
  if (!button) {
    auto mark = make<flixel::FlxSprite>(0, 0);
    mark->loadGraphic(FlxUIAssets::IMG_DROPDOWN_MARK);
    button = make<FlxUISpriteButton>(0, 0, mark);
    button->broadcastToFlxUI = false;
    button->loadGraphicSlice9({FlxUIAssets::IMG_BUTTON_THIN}, 80, 20, {{6, 6, 11, 11}}, -1, -1, false, 18, 18);
    double side = background->get_height();
    // The whole header is the click area; the mark stays at the right end.
    button->resize(_width, side);
    button->set_x(background->get_x());
    // The mark is centred in a square as high as the header at the right end: with a width of 120,
    // a side of 20 and a mark 10 wide, x is 100 + 5 = 105. The offsets are kept per button state,
    // so each is set.
    for (const auto& offset : button->labelOffsets) {
      if (offset) offset->x = _width - side + (side - mark->get_width()) / 2;
      if (offset) offset->y = (side - mark->get_height()) / 2;
    }
  }
  if (!text) {
    text = make<FlxUIText>(0, 0, static_cast<int32_t>(background->get_width()));
    // Set before add(), so 2 and 4 act as offsets from the header's corner.
    text->set_x(2);
    text->set_y(4);
    text->set_color(flixel::util::FlxColor(0xFF000000u));
  }
  // The order of adding is the drawing order: the text must come last to stay readable above the
  // button.
  add(background);
  add(button);
  add(text);
}

void FlxUIDropDownHeader::destroy() {
  FlxUIGroup::destroy();
  if (background) background->destroy();
  if (text) text->destroy();
  if (button) button->destroy();
  background = nullptr;
  text = nullptr;
  button = nullptr;
}

RT_REFLECT(FlxUIDropDownHeader, "FlxUIDropDownHeader") {
  using T = FlxUIDropDownHeader;
  // The 120 repeats DEFAULT_WIDTH, so a change to one must be made to the other.
  c.constructor<int32_t, Ref<flixel::FlxSprite>, Ref<FlxUIText>, Ref<FlxUISpriteButton>>(
      {platform::rt::Value(120), platform::rt::Value(), platform::rt::Value(), platform::rt::Value()});
  c.field("background", &T::background);
  c.field("text", &T::text);
  c.field("button", &T::button);
}
