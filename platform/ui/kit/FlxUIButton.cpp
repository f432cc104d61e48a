/*
 * Builds a button whose three state pictures are one generated sheet, and keeps its label in step
 * with them. The images and slices last loaded are remembered, so a resize can draw the sheet
 * again and, once centring has been asked for, place the label anew. Each update first asks the
 * shared click arbiter whether this button owns the pointer, and only then lets the engine's
 * button logic run. Drawing stamps the button for that arbiter's next answer.
 */
#include "platform/ui/kit/FlxUIButton.h"

#include <cmath>
#include <utility>

#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxTextAlign.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/kit/FlxUI.h"

namespace flixel::addons::ui {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

FlxUIButton::FlxUIButton(double x, double y, std::optional<std::string> label, platform::rt::Callable onClick)
    : Base(x, y, std::move(onClick)), _initLabel(std::move(label)) {}

void FlxUIButton::constructed() {
  Base::constructed();
  // The text is needed only once. Moving out of an optional leaves it engaged, hence the reset. No
  // text means no label at all, while an empty text still makes one.
  std::optional<std::string> text = std::move(_initLabel);
  _initLabel.reset();
  if (!text) return;
  auto made = make<FlxUIText>(0, 0, get_width(), *text);
  made->setFormat(std::nullopt, FlxUIText::DEFAULT_SIZE, flixel::util::FlxColor(up_color),
                  std::string(flixel::text::FlxTextAlign::CENTER));
  set_label(made);
  autoCenterLabel();
  updateStatusAnimation();
}

void FlxUIButton::loadDefaultGraphic() { loadGraphicSlice9({}, DEFAULT_WIDTH, DEFAULT_HEIGHT); }

void FlxUIButton::loadGraphicSlice9(const std::vector<std::string>& images, int32_t w, int32_t h,
                                    const std::vector<Slice>& slices, int32_t) {
  // Kept for resize(), which passes these same members back in. They are then assigned to
  // themselves, which std::vector allows; clearing them before the copy would lose the images.
  _sliceImages = images;
  _slices = slices;
  w = std::max(w, 1);
  h = std::max(h, 1);
  auto sheet = FlxUI9SliceSprite::drawStateSheet(images, w, h, slices);
  // A key of its own keeps this sheet apart from those of other buttons in the bitmap cache.
  const std::string key = FlxG::bitmap ? FlxG::bitmap->getUniqueKey("uibutton") : "uibutton";
  loadGraphic(sheet, true, w, h, false, key);
  if (graphic) graphic->persist = false;
  if (_centred) autoCenterLabel();
}

void FlxUIButton::loadGraphicSlice9Values(const Value& images, int32_t w, int32_t h, const Value& slices,
                                          const Value&) {
  std::vector<std::string> keys;
  // A value that is not an array leaves the list empty, which selects the kit's own button
  // pictures.
  if (auto list = images.asIArray())
    for (int32_t i = 0; i < list->get_length(); ++i) keys.push_back(list->read(i).toString());
  std::vector<Slice> parsed;
  if (auto list = slices.asIArray())
    for (int32_t i = 0; i < list->get_length(); ++i) parsed.push_back(FlxUI9SliceSprite::parseSlice(list->read(i)));
  loadGraphicSlice9(keys, w, h, parsed);
}

void FlxUIButton::resize(double w, double h) {
  // Rounds to the nearest pixel, so 79.6 becomes 80. Zero or negative sizes are raised to 1 by
  // loadGraphicSlice9.
  const int32_t width = static_cast<int32_t>(std::lround(w)), height = static_cast<int32_t>(std::lround(h));
  if (label) label->set_fieldWidth(std::max(width, 1));
  loadGraphicSlice9(_sliceImages, width, height, _slices);
}

void FlxUIButton::autoCenterLabel() {
  // Set even without a label, so that later loads centre one that has been added since.
  _centred = true;
  if (!label) return;
  // The width goes first because wrapping can change the label's height, which the next line
  // reads. For a button 20 high and a label 13 high, dy is floor(3.5) = 3, and the pressed state
  // uses 4 so the text sinks with the button.
  label->set_fieldWidth(std::max(1.0, get_width()));
  const double dy = std::floor((get_height() - label->get_height()) / 2);
  for (size_t i = 0; i < labelOffsets.size(); ++i)
    if (labelOffsets[i]) labelOffsets[i]->set(0, dy + (i == flixel::ui::FlxButtonStatus::PRESSED ? 1 : 0));
  updateLabelPosition();
}

void FlxUIButton::updateStatusAnimation() {
  Base::updateStatusAnimation();
  if (!label) return;
  const uint32_t colour = status == flixel::ui::FlxButtonStatus::PRESSED     ? down_color
                          : status == flixel::ui::FlxButtonStatus::HIGHLIGHT ? over_color
                                                                             : up_color;
  label->set_color(flixel::util::FlxColor(colour));
  updateLabelPosition();
}

void FlxUIButton::updateButton() {
  // Returns before the pointer question, so the status stays as the holder set it.
  if (skipButtonUpdate) return;
  if (!takesPointer()) {
    // Not on top (or locked out): the pointer is elsewhere as far as it knows.
    if (status != flixel::ui::FlxButtonStatus::NORMAL) onOutHandler();
    return;
  }
  Base::updateButton();
}

void FlxUIButton::onUpHandler() {
  Ref<FlxUIButton> self(this);  // the callback may drop the last other holder
  Base::onUpHandler();
  // The callback may have destroyed the button, so that is checked before the event goes out.
  if (broadcastToFlxUI && !isDestroyed()) FlxUI::event(CLICK_EVENT, self, Value(name));
}

bool FlxUIButton::pointerOver() const {
  return !isDestroyed() && mouseOver(*this, {const_cast<FlxUIButton*>(this)});
}

void FlxUIButton::draw() {
  Base::draw();
  // A hidden button is not stamped and so drops out of the next pass's candidates.
  if (visible && !isDestroyed()) stampDrawn();
}

void FlxUIButton::destroy() {
  // Otherwise a lock on this button could go on shutting out the other widgets for as long as the
  // object is still referenced.
  FlxUIClickable::releaseLock(this);
  _sliceImages.clear();
  _slices.clear();
  Base::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUIButton, "flixel.addons.ui.FlxUIButton") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUIButton;
  c.constructor<double, double, std::optional<std::string>, platform::rt::Callable>(
      {Value(0.0), Value(0.0), Value(), Value()});
  c.constant("CLICK_EVENT", Value(T::CLICK_EVENT));
  c.field("name", &T::name);
  c.field("broadcastToFlxUI", &T::broadcastToFlxUI);
  c.field("skipButtonUpdate", &T::skipButtonUpdate);
  c.field("up_color", &T::up_color);
  c.field("over_color", &T::over_color);
  c.field("down_color", &T::down_color);
  // Scripts get the Value version; slices and tile may be left out, the images and both sizes may
  // not.
  c.method("loadGraphicSlice9", &T::loadGraphicSlice9Values, {Value(), Value()});
  c.method("resize", &T::resize);
  c.method("autoCenterLabel", &T::autoCenterLabel);
}
