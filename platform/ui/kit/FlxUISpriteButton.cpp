/*
 * Makes a button whose label is a sprite and whose background is a nine-slice sheet drawn for the
 * current size. The images and slices last used are kept, so `resize` can redraw the sheet rather
 * than stretch it. Pointer handling goes to the base class only while `takesPointer` grants this
 * button the pointer, and a release is also sent as a UI event.
 */
#include "platform/ui/kit/FlxUISpriteButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUI.h"
#include "platform/ui/kit/FlxUIButton.h"

namespace flixel::addons::ui {

using platform::rt::Ref;
using platform::rt::Value;

FlxUISpriteButton::FlxUISpriteButton(double x, double y, Ref<flixel::FlxSprite> sprite, platform::rt::Callable onClick)
    : Base(x, y, std::move(onClick)), _initSprite(std::move(sprite)) {}

void FlxUISpriteButton::constructed() {
  Base::constructed();
  // Handed over only after the base is set up, then dropped, so the button holds no second
  // reference to the label.
  if (_initSprite) set_label(std::move(_initSprite));
  _initSprite = nullptr;
}

void FlxUISpriteButton::loadDefaultGraphic() {
  loadGraphicSlice9({}, FlxUIButton::DEFAULT_WIDTH, FlxUIButton::DEFAULT_HEIGHT);
}

// Sizes below 1 are raised to 1 so the sheet has pixels. The key is unique because the bitmap fits
// just this size and these slices. The unnamed parameters are accepted but have no effect.
void FlxUISpriteButton::loadGraphicSlice9(const std::vector<std::string>& images, int32_t w, int32_t h,
                                          const std::vector<Slice>& slices, int32_t, double, bool, int32_t,
                                          int32_t) {
  _sliceImages = images;
  _slices = slices;
  w = std::max(w, 1);
  h = std::max(h, 1);
  auto sheet = FlxUI9SliceSprite::drawStateSheet(images, w, h, slices);
  const std::string key = FlxG::bitmap ? FlxG::bitmap->getUniqueKey("uispritebutton") : "uispritebutton";
  loadGraphic(sheet, true, w, h, false, key);
  if (graphic) graphic->persist = false;
}

// Unpacks dynamic lists for the typed overload. A value that is not a list counts as empty, which
// for the images is the same call `loadDefaultGraphic` makes.
void FlxUISpriteButton::loadGraphicSlice9Values(const Value& images, int32_t w, int32_t h, const Value& slices,
                                                const Value&, double, bool, int32_t, int32_t) {
  std::vector<std::string> keys;
  if (auto list = images.asIArray())
    for (int32_t i = 0; i < list->get_length(); ++i) keys.push_back(list->read(i).toString());
  std::vector<Slice> parsed;
  if (auto list = slices.asIArray())
    for (int32_t i = 0; i < list->get_length(); ++i) parsed.push_back(FlxUI9SliceSprite::parseSlice(list->read(i)));
  loadGraphicSlice9(keys, w, h, parsed);
}

// Rounds to whole pixels, so 79.6 becomes 80.
void FlxUISpriteButton::resize(double w, double h) {
  loadGraphicSlice9(_sliceImages, static_cast<int32_t>(std::lround(w)), static_cast<int32_t>(std::lround(h)),
                    _slices);
}

void FlxUISpriteButton::updateButton() {
  if (skipButtonUpdate) return;
  // Without the pointer the base update is skipped, so the button must be returned to normal here.
  // The status test keeps the out handler from running again on every frame.
  if (!takesPointer()) {
    if (status != flixel::ui::FlxButtonStatus::NORMAL) onOutHandler();
    return;
  }
  Base::updateButton();
}

void FlxUISpriteButton::onUpHandler() {
  // The base handler may run a click callback that destroys or releases this button. The reference
  // keeps the memory valid, and the `isDestroyed` test then suppresses the event.
  Ref<FlxUISpriteButton> self(this);
  Base::onUpHandler();
  if (broadcastToFlxUI && !isDestroyed()) FlxUI::event(FlxUIButton::CLICK_EVENT, self, Value(name));
}

bool FlxUISpriteButton::pointerOver() const {
  return !isDestroyed() && mouseOver(*this, {const_cast<FlxUISpriteButton*>(this)});
}

void FlxUISpriteButton::draw() {
  Base::draw();
  // Tested after the base has drawn, so a hidden or destroyed button is not stamped.
  if (visible && !isDestroyed()) stampDrawn();
}

void FlxUISpriteButton::destroy() {
  // The lock is given up while the object is still intact, before the base class tears it down.
  FlxUIClickable::releaseLock(this);
  _sliceImages.clear();
  _slices.clear();
  Base::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUISpriteButton, "flixel.addons.ui.FlxUISpriteButton") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUISpriteButton;
  c.constructor<double, double, platform::rt::Ref<flixel::FlxSprite>, platform::rt::Callable>(
      {Value(0.0), Value(0.0), Value(), Value()});
  c.field("name", &T::name);
  c.field("broadcastToFlxUI", &T::broadcastToFlxUI);
  c.field("skipButtonUpdate", &T::skipButtonUpdate);
  // Scripts get the dynamic variant under the plain name. The six defaults fill the trailing
  // parameters, so only the images, width and height are required.
  c.method("loadGraphicSlice9", &T::loadGraphicSlice9Values,
           {Value(), Value(), Value(-1.0), Value(false), Value(0), Value(0)});
  c.method("resize", &T::resize);
}
