#include "platform/ui/kit/FlxUICheckBox.h"

#include <algorithm>
#include <cstdlib>

#include <utility>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxAssets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUIAssets.h"
#include "platform/ui/kit/FlxUI.h"

namespace flixel::addons::ui {

using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

namespace {

Ref<BitmapData> drawCheckBox() {
  const int32_t n = FlxUICheckBox::BOX_SIZE;
  auto bmp = make<BitmapData>(n, n, true, 0xFF202020u);
  for (int32_t y = 1; y < n - 1; ++y)
    for (int32_t x = 1; x < n - 1; ++x) bmp->setPixel32(x, y, 0xFFF0F0F0u);
  return bmp;
}

// A tick across the whole face, two pixels thick: a short stroke down to
// the bottom and a long one up to the top right, so a checked box is told
// from an empty one at a glance, not by a small square in its middle.
Ref<BitmapData> drawMark() {
  const int32_t n = FlxUICheckBox::BOX_SIZE;
  auto bmp = make<BitmapData>(n, n, true, 0x00000000u);
  const uint32_t ink = 0xFF1A7F1Au;
  auto stroke = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int32_t i = 0; i <= steps; ++i) {
      const int32_t x = x0 + (x1 - x0) * i / std::max(1, steps), y = y0 + (y1 - y0) * i / std::max(1, steps);
      for (int32_t dy = 0; dy < 2; ++dy)
        for (int32_t dx = 0; dx < 2; ++dx)
          if (x + dx > 0 && x + dx < n - 1 && y + dy > 0 && y + dy < n - 1) bmp->setPixel32(x + dx, y + dy, ink);
    }
  };
  // For the 11-pixel box: (2, 5) down to (4, 7), then up to (8, 1).
  stroke(2, n / 2, n / 2 - 1, n - 4);
  stroke(n / 2 - 1, n - 4, n - 3, 1);
  return bmp;
}

Ref<BitmapData> imageOr(const std::optional<std::string>& key, Ref<BitmapData> (*drawn)()) {
  if (key && !key->empty())
    if (auto bmp = flixel::system::FlxAssets::getBitmapData(*key)) return bmp;
  return drawn();
}

}  // namespace

FlxUICheckBox::FlxUICheckBox(double x, double y, std::optional<std::string> box, std::optional<std::string> check,
                             std::string label, double labelWidth)
    : FlxUIGroup(x, y),
      _boxImage(std::move(box)),
      _checkImage(std::move(check)),
      _labelText(std::move(label)),
      _labelWidth(labelWidth) {}

void FlxUICheckBox::constructed() {
  FlxUIGroup::constructed();
  _box = make<flixel::FlxSprite>();
  _box->loadGraphic(imageOr(_boxImage, drawCheckBox));
  _mark = make<flixel::FlxSprite>();
  _mark->loadGraphic(imageOr(_checkImage, drawMark));
  _label = make<FlxUIText>(_box->get_width() + 2, 0, _labelWidth, _labelText);
  _label->set_color(flixel::util::FlxColor(FlxUIAssets::CAPTION_COLOR));
  // The mark is no member: the group hands its own visibility to every
  // member, and the mark must stay hidden while unchecked.
  add(_box);
  add(_label);
}

bool FlxUICheckBox::set_checked(bool value) {
  _checked = value;
  return value;
}

bool FlxUICheckBox::pointerOver() const { return mouseOver(*this, {_box.get(), _label.get()}); }

void FlxUICheckBox::update(double elapsed) {
  FlxUIGroup::update(elapsed);
  if (FlxG::mouse && FlxG::mouse->get_justReleased() && takesPointer()) toggleByUser();
}

void FlxUICheckBox::draw() {
  FlxUIGroup::draw();
  if (!_mark || !get_visible()) return;
  stampDrawn();
  if (!_checked) return;
  _mark->set_x(_box->get_x());
  _mark->set_y(_box->get_y());
  _mark->scrollFactor->set(scrollFactor->x, scrollFactor->y);
  _mark->set_cameras(get_cameras());
  _mark->set_alpha(get_alpha());
  _mark->draw();
}

void FlxUICheckBox::toggleByUser() {
  Ref<FlxUICheckBox> self(this);  // the callback may drop the last other reference
  set_checked(!_checked);
  if (callback) callback.call({});
  if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, self, platform::rt::Value(_checked));
}

void FlxUICheckBox::destroy() {
  callback = platform::rt::Callable();
  if (_mark) _mark->destroy();
  _box = nullptr;
  _mark = nullptr;
  _label = nullptr;
  FlxUIGroup::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUICheckBox, "flixel.addons.ui.FlxUICheckBox") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUICheckBox;
  c.constructor<double, double, std::optional<std::string>, std::optional<std::string>, std::string, double>(
      {Value(), Value(), std::string(""), 100.0});
  c.property("checked", &T::get_checked, &T::set_checked);
  c.field("callback", &T::callback);
  c.method("getLabel", &T::getLabel);
}
