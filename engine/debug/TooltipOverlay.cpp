/*
 * Draws a text box near the pointer while it is over the owner. The constructor only stores its
 * arguments; `constructed` builds the parts, sizes them through `updateSize` and subscribes to the
 * owner's mouse events, which `handleMouseEvents` turns into showing and hiding. A new text or
 * size goes through `updateSize` again, a new position through `ensureOnScreen`. `destroy` ends
 * the subscription and drops the parts.
 */
#include "engine/debug/TooltipOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/debug/DebuggerUtil.h"
#include "platform/app/MouseEvent.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

TooltipOverlay::TooltipOverlay(Ref<platform::display::Sprite> target, std::string text, double width, double height)
    : owner(std::move(target)), _initialText(std::move(text)), _initialWidth(width), _initialHeight(height) {}

void TooltipOverlay::constructed() {
  Sprite::constructed();
  maxSize = make<platform::geom::Point>(_initialWidth, _initialHeight);
  // Both bitmaps are 1 pixel wide and are stretched by updateSize: a scale equal to the box's
  // width in pixels gives that width, so no bitmap is redrawn on a resize.
  _shadow = make<Bitmap>(make<BitmapData>(1, 2, true, 0xFF000000));
  _background = make<Bitmap>(make<BitmapData>(1, 1, true, BG_COLOR));
  textField = DebuggerUtil::createTextField(2, 1);
  textField->set_alpha(TEXT_ALPHA);
  textField->set_text(_initialText);
  textField->set_wordWrap(true);
  // The order of adding is the order of drawing: shadow, background, then the text on top.
  addChild(_shadow);
  addChild(_background);
  addChild(textField);
  updateSize();
  set_visible(false);
  listenToOwner(true);
}

void TooltipOverlay::listenToOwner(bool add) {
  if (!owner) return;
  Callable listener = Callable::bind(this, &TooltipOverlay::handleMouseEvents);
  for (const char* type : {"mouseOver", "mouseOut"}) {
    if (add) owner->addEventListener(type, listener);
    else owner->removeEventListener(type, listener);
  }
}

void TooltipOverlay::setText(const std::string& text) {
  if (!textField) return;
  textField->set_text(text);
  updateSize();
  ensureOnScreen();
}

void TooltipOverlay::setVisible(bool value) {
  set_visible(value);
  if (get_visible()) {
    putOnTop();
    ensureOnScreen();
  }
}

void TooltipOverlay::toggleVisible() { setVisible(!get_visible()); }

void TooltipOverlay::putOnTop() {
  if (auto* parent = get_parent()) parent->addChild(Ref<platform::display::DisplayObject>(this));
}

void TooltipOverlay::reposition(double x, double y) {
  set_x(x);
  set_y(y);
  ensureOnScreen();
}

void TooltipOverlay::resize(double width, double height) {
  if (!maxSize) return;
  // The sign is dropped, so resize(-120, 40) stores 120 by 40 and makes a box of 128 by 48. A 0
  // hands that side back to the measured text.
  maxSize->x = platform::rt::toInt32(std::fabs(width));
  maxSize->y = platform::rt::toInt32(std::fabs(height));
  updateSize();
}

void TooltipOverlay::updateSize() {
  if (!maxSize || !textField) return;
  // Each side is decided on its own: a positive limit is used as it is, otherwise the text is
  // measured. With maxSize (100, 0) and a text 20 high the box becomes 108 by 28.
  _width = platform::rt::toInt32(maxSize->x > 0 ? maxSize->x : textField->get_textWidth()) + 8;
  _height = platform::rt::toInt32(maxSize->y > 0 ? maxSize->y : textField->get_textHeight()) + 8;
  _background->set_scaleX(_width);
  _background->set_scaleY(_height);
  _shadow->set_scaleX(_width);
  _shadow->set_y(_height);
  textField->set_width(_width);
}

void TooltipOverlay::ensureOnScreen() {
  platform::display::Stage* stage = flixel::FlxG::get_stage();
  // The left and top limits need no stage, so they hold even when there is none yet.
  set_x(std::max(0.0, get_x()));
  set_y(std::max(0.0, get_y()));
  if (!stage) return;
  double width = get_width(), height = get_height();
  // On a stage 800 wide, a box 100 wide at x 750 is moved back to 700.
  if (get_x() + width >= stage->get_stageWidth()) set_x(stage->get_stageWidth() - width);
  if (get_y() + height >= stage->get_stageHeight()) set_y(stage->get_stageHeight() - height);
}

void TooltipOverlay::destroy() {
  // A part that has been given another parent is left there and only forgotten. Once textField and
  // maxSize are null, setText, resize and updateSize return early.
  for (Ref<Bitmap>* part : {&_shadow, &_background}) {
    if (*part && (*part)->get_parent() == this) removeChild(*part);
    *part = nullptr;
  }
  if (textField && textField->get_parent() == this) removeChild(textField);
  textField = nullptr;
  maxSize = nullptr;
  // Must run before `owner` is cleared: listenToOwner does nothing without an owner, and the
  // listeners would stay on it.
  listenToOwner(false);
  owner = nullptr;
}

void TooltipOverlay::handleMouseEvents(Ref<platform::display::Event> event) {
  if (!event) return;
  const std::string& type = event->get_type();
  // A further "mouseOver" while the box is shown is ignored, so the box stays where it first
  // appeared. An event that is not a MouseEvent still shows the box, at its present position.
  if (type == "mouseOver" && !get_visible()) {
    if (auto* mouse = dynamic_cast<platform::app::MouseEvent*>(event.get())) {
      set_x(mouse->stageX + MARGIN_X);
      set_y(mouse->stageY + MARGIN_Y);
    }
    setVisible(true);
  } else if (type == "mouseOut") {
    setVisible(false);
  }
}

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::TooltipOverlay, "flixel.system.debug.TooltipOverlay") {
  using T = flixel::system::debug::TooltipOverlay;
  using platform::rt::Ref;
  using platform::rt::Value;
  // All four arguments have defaults, so a box can be created by reflection with no owner, and
  // then it has no listeners.
  c.constructor<Ref<platform::display::Sprite>, std::string, double, double>(
      {Value(), Value(""), Value(0.0), Value(0.0)});
  c.field("_width", &T::_width);
  c.field("_height", &T::_height);
  c.field("_background", &T::_background);
  c.field("_shadow", &T::_shadow);
  c.field("textField", &T::textField);
  c.field("owner", &T::owner);
  c.field("maxSize", &T::maxSize);
  c.method("setText", &T::setText);
  c.method("setVisible", &T::setVisible);
  c.method("toggleVisible", &T::toggleVisible);
  c.method("putOnTop", &T::putOnTop);
  c.method("reposition", &T::reposition);
  c.method("resize", &T::resize);
  c.method("updateSize", &T::updateSize);
  c.method("ensureOnScreen", &T::ensureOnScreen);
  c.method("destroy", &T::destroy);
  c.method("update", &T::update);
  c.method("handleMouseEvents", &T::handleMouseEvents);
  c.constant("BG_COLOR", Value(static_cast<int32_t>(T::BG_COLOR)));
  c.constant("TEXT_ALPHA", Value(T::TEXT_ALPHA));
  c.constant("MARGIN_X", Value(T::MARGIN_X));
  c.constant("MARGIN_Y", Value(T::MARGIN_Y));
}
