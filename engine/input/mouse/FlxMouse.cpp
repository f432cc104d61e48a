/*
 * Keeps the pointer position, three buttons, wheel and cursor picture in step with the stage.
 * Stage events only change the button inputs and the wheel; update then reads the position, moves
 * the cursor and advances the buttons, in that order because the buttons read the position. What
 * is shown depends on two switches, the cursor container and the platform's pointer, which the
 * visible and useSystemCursor setters set together. In a replay, playback writes the recorded
 * state in place of the live one.
 */
#include "engine/input/mouse/FlxMouse.h"

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/core/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/mouse/FlxMouseButtonID.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/system/FlxAssets.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/app/MouseEvent.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/Mouse.h"

namespace flixel::input::mouse {

using flixel::system::FlxAssets;
using flixel::system::replay::MouseRecord;
using platform::app::MouseEvent;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::ui::Mouse;

namespace {
// A button's handler, holding the button weakly like a bound method.
Callable buttonHandler(FlxMouseButton* button, bool down) {
  // The listener must not keep the button alive. Once the button is gone, lock gives null and the
  // event does nothing.
  platform::rt::WeakRef<FlxMouseButton> weak(button);
  return Callable::from([weak, down](platform::rt::Value) {
    if (Ref<FlxMouseButton> b = weak.lock()) down ? b->onDown() : b->onUp();
  });
}
}  // namespace

FlxMouse::FlxMouse(Ref<platform::display::Sprite> container) : cursorContainer(std::move(container)) {
  if (cursorContainer) {
    // The cursor picture lies right under the pointer. Were it open to mouse events, it would be
    // hit instead of the objects below it.
    cursorContainer->set_mouseChildren(false);
    cursorContainer->set_mouseEnabled(false);
  }
  _leftButton = make<FlxMouseButton>(FlxMouseButtonID::LEFT);
  _middleButton = make<FlxMouseButton>(FlxMouseButtonID::MIDDLE);
  _rightButton = make<FlxMouseButton>(FlxMouseButtonID::RIGHT);
  // The buttons must exist by now, since each handler takes its button's pointer when it is made.
  _listeners = {
      {MouseEvent::MOUSE_DOWN, buttonHandler(_leftButton.get(), true)},
      {MouseEvent::MOUSE_UP, buttonHandler(_leftButton.get(), false)},
      {MouseEvent::MIDDLE_MOUSE_DOWN, buttonHandler(_middleButton.get(), true)},
      {MouseEvent::MIDDLE_MOUSE_UP, buttonHandler(_middleButton.get(), false)},
      {MouseEvent::RIGHT_MOUSE_DOWN, buttonHandler(_rightButton.get(), true)},
      {MouseEvent::RIGHT_MOUSE_UP, buttonHandler(_rightButton.get(), false)},
      {MouseEvent::MOUSE_LEAVE, Callable::bind(this, &FlxMouse::onMouseLeave)},
      {MouseEvent::MOUSE_WHEEL, Callable::bind(this, &FlxMouse::onMouseWheel)},
  };
  listen(true);
  _onGameStart = Callable::bind(this, &FlxMouse::onGameStart);
  if (FlxG::signals) FlxG::signals->postGameStart.add(_onGameStart);
  // The platform's pointer stays hidden until the game starts, when onGameStart applies `visible`.
  Mouse::hide();
}

// The stage used for adding is remembered, weakly, so that removal goes to that same stage
// whatever FlxG returns by then. If there is no stage, or it has gone, nothing is done.
void FlxMouse::listen(bool on) {
  if (on) _stage = FlxG::get_stage();
  platform::display::Stage* stage = _stage.get();
  if (!stage) return;
  for (const Listener& l : _listeners) {
    if (on)
      stage->addEventListener(l.type, l.fn);
    else
      stage->removeEventListener(l.type, l.fn);
  }
  if (!on) _stage = nullptr;
}

void FlxMouse::update() {
  // Must be saved before updatePositions, because get_justMoved compares x and y with these.
  _prevX = x;
  _prevY = y;
  double gameX = FlxG::game ? FlxG::game->get_mouseX() : 0;
  double gameY = FlxG::game ? FlxG::game->get_mouseY() : 0;
  _globalScreenX = toGameX(gameX);
  _globalScreenY = toGameY(gameY);
  updatePositions();
  if (visible && cursorContainer) {
    // The container takes the game's mouse coordinates as read, not the converted ones that go
    // into _globalScreenX and _globalScreenY.
    cursorContainer->set_x(gameX);
    cursorContainer->set_y(gameY);
  }
  // Comes after updatePositions, since a button pressed in this step stores the mouse's screen
  // position as its press point.
  for (FlxMouseButton* button : {_leftButton.get(), _middleButton.get(), _rightButton.get()})
    if (button) button->update();
  // A wheel value lasts for one update. After an event with delta 3, the next update keeps 3 and
  // clears the flag, and the one after that sets wheel to 0.
  if (!_wheelUsed) wheel = 0;
  _wheelUsed = false;
}

void FlxMouse::reset() {
  for (FlxMouseButton* button : {_leftButton.get(), _middleButton.get(), _rightButton.get()})
    if (button) button->reset();
}

void FlxMouse::onFocus() {
  // Drops presses from before, whose release may have happened while another window had the focus.
  reset();
  // The order matters: set_visible has the last word. The other way round, a mouse hidden before
  // the focus was lost, with useSystemCursor on, would come back with the platform's pointer
  // shown.
  set_useSystemCursor(useSystemCursor);
  set_visible(_visibleWhenFocusLost);
}

void FlxMouse::onFocusLost() {
  // Must be read before `visible` is cleared below; onFocus restores this value.
  _visibleWhenFocusLost = visible;
  if (visible) {
    setContainerVisible(false);
    Mouse::hide();
    visible = false;
  }
  // Without the focus the platform's pointer is shown, whatever the game had chosen.
  Mouse::show();
}

void FlxMouse::destroy() {
  // The listeners come off first, so that no stage event reaches a mouse that is already partly
  // cleared.
  listen(false);
  cursorContainer = nullptr;
  _cursor = nullptr;
  _leftButton = flixel::util::FlxDestroyUtil::destroy(_leftButton);
  _middleButton = flixel::util::FlxDestroyUtil::destroy(_middleButton);
  _rightButton = flixel::util::FlxDestroyUtil::destroy(_rightButton);
  if (FlxG::signals) FlxG::signals->postGameStart.remove(_onGameStart);
}

// Takes the old picture out, turns the source into a bitmap, then places it in the container. The
// offset is in container units and is not scaled: the 24 pixel wide default arrow with scale 2 and
// xOffset -8 spans -8 to 40 around the pointer.
void FlxMouse::load(flixel::system::FlxGraphicSource graphic, double scale, int32_t xOffset, int32_t yOffset) {
  if (_cursor && cursorContainer) cursorContainer->removeChild(_cursor);
  _cursor = nullptr;
  if (graphic.isNull()) graphic = flixel::system::FlxGraphicSource(Ref<BitmapData>(make<_FlxMouse::GraphicCursor>(0, 0)));
  // A class may make a Bitmap, used as it is, or a BitmapData, which gets wrapped. One that cannot
  // be created, or makes something else, leaves _cursor null.
  if (const platform::rt::ClassInfo* cls = graphic.get_bitmapClass()) {
    Ref<platform::rt::Object> made = cls->get_canCreate() ? cls->create() : nullptr;
    if (auto bitmap = made.cast<Bitmap>())
      _cursor = bitmap;
    else if (auto data = made.cast<BitmapData>())
      _cursor = make<Bitmap>(data);
  } else if (auto data = graphic.get_bitmapData()) {
    _cursor = make<Bitmap>(data);
  } else if (graphic.get_isKey()) {
    // Absent: an empty cursor, shown as nothing.
    _cursor = make<Bitmap>(FlxAssets::exists(graphic.get_key()) ? FlxAssets::getBitmapData(graphic.get_key()) : nullptr);
  }
  // Any source that gave no bitmap ends up as the default arrow, so _cursor is set from here on.
  if (!_cursor) _cursor = make<Bitmap>(Ref<BitmapData>(make<_FlxMouse::GraphicCursor>(0, 0)));
  _cursor->set_x(xOffset);
  _cursor->set_y(yOffset);
  _cursor->set_scaleX(scale);
  _cursor->set_scaleY(scale);
  if (cursorContainer) cursorContainer->addChild(_cursor);
}

// While the container is shown, the default arrow takes the picture's place, so the pointer does
// not vanish. Otherwise the picture is just dropped, and showCursor loads the default when it is
// next needed.
void FlxMouse::unload() {
  if (!_cursor) return;
  if (cursorContainer && cursorContainer->get_visible()) {
    load();
  } else {
    if (cursorContainer) cursorContainer->removeChild(_cursor);
    _cursor = nullptr;
  }
}

bool FlxMouse::set_visible(bool value) {
  if (value)
    showCursor();
  else
    hideCursor();
  visible = value;
  return value;
}

bool FlxMouse::set_useSystemCursor(bool value) {
  if (value)
    showSystemCursor();
  else
    hideSystemCursor();
  useSystemCursor = value;
  return value;
}

void FlxMouse::setContainerVisible(bool value) {
  if (cursorContainer) cursorContainer->set_visible(value);
}

void FlxMouse::showCursor() {
  if (useSystemCursor) {
    Mouse::show();
    return;
  }
  // The picture is loaded only when first shown, so a mouse using the system cursor from the start
  // needs none.
  if (!_cursor) load();
  setContainerVisible(true);
  Mouse::hide();
}

void FlxMouse::hideCursor() {
  setContainerVisible(false);
  Mouse::hide();
}

void FlxMouse::showSystemCursor() {
  setContainerVisible(false);
  Mouse::show();
}

void FlxMouse::hideSystemCursor() {
  Mouse::hide();
  // Reads `visible` as it stands, so turning the system cursor off does not bring up a cursor that
  // was hidden.
  if (visible) setContainerVisible(true);
}

void FlxMouse::onMouseWheel(Ref<platform::display::Event> event) {
  if (!enabled) return;
  _wheelUsed = true;
  // The delta replaces the earlier one: of two wheel events between updates, the later counts.
  if (auto e = event.cast<MouseEvent>()) wheel = e->delta;
}

// A button let go outside the stage may send no event here, so the right and middle ones are
// released now. The left button keeps its state.
void FlxMouse::onMouseLeave(Ref<platform::display::Event>) {
  if (_rightButton) _rightButton->onUp();
  if (_middleButton) _middleButton->onUp();
}

// `visible` starts as true without any cursor having been shown. Passing it through the setter
// loads and shows the cursor.
void FlxMouse::onGameStart() { set_visible(visible); }

// Compares position, left button and wheel with the last record; the other two buttons are not
// recorded. A button going from JUST_PRESSED to PRESSED under a still pointer counts as a change.
Ref<MouseRecord> FlxMouse::record() {
  int32_t button = _leftButton ? _leftButton->current : 0;
  if (_globalScreenX == _lastX && _globalScreenY == _lastY && button == _lastLeftButtonState && wheel == _lastWheel)
    return nullptr;
  _lastX = _globalScreenX;
  _lastY = _globalScreenY;
  _lastLeftButtonState = button;
  _lastWheel = wheel;
  return make<MouseRecord>(_lastX, _lastY, button, wheel);
}

void FlxMouse::playback(const Ref<MouseRecord>& record) {
  if (!record) return;
  bool wasDown = _lastLeftButtonState == FlxInputState::PRESSED || _lastLeftButtonState == FlxInputState::JUST_PRESSED;
  bool nowUp = record->button == FlxInputState::RELEASED || record->button == FlxInputState::JUST_RELEASED;
  // Only the step from down to up sends an event, so that stage listeners see the release.
  if (wasDown && nowUp)
    if (platform::display::Stage* stage = _stage.get())
      stage->dispatchEvent(make<MouseEvent>(MouseEvent::MOUSE_UP, true, false, record->x, record->y));
  // Must follow the dispatch: this mouse listens for MOUSE_UP too, and its handler may release the
  // left button. Writing the state afterwards makes the recorded one stand.
  if (_leftButton) _leftButton->current = record->button;
  _lastLeftButtonState = record->button;
  wheel = record->wheel;
  _globalScreenX = record->x;
  _globalScreenY = record->y;
  updatePositions();
}

}  // namespace flixel::input::mouse

RT_REFLECT(flixel::input::mouse::FlxMouse, "flixel.input.mouse.FlxMouse") {
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<platform::display::Sprite>>({Value()});
  c.field("enabled", &FlxMouse::enabled);
  c.field("wheel", &FlxMouse::wheel);
  c.field("cursorContainer", &FlxMouse::cursorContainer);
  // Registered with their setters, so that a write through reflection also switches the cursors
  // and does not merely store the flag.
  c.property("visible", &FlxMouse::get_visible, &FlxMouse::set_visible, &FlxMouse::visible);
  c.property("useSystemCursor", &FlxMouse::get_useSystemCursor, &FlxMouse::set_useSystemCursor,
             &FlxMouse::useSystemCursor);
  c.field("_leftButton", &FlxMouse::_leftButton);
  c.field("_middleButton", &FlxMouse::_middleButton);
  c.field("_rightButton", &FlxMouse::_rightButton);
  c.field("_cursor", &FlxMouse::_cursor);
  c.field("_wheelUsed", &FlxMouse::_wheelUsed);
  c.field("_visibleWhenFocusLost", &FlxMouse::_visibleWhenFocusLost);
  c.field("_prevX", &FlxMouse::_prevX);
  c.field("_prevY", &FlxMouse::_prevY);
  c.property("justMoved", &FlxMouse::get_justMoved);
  c.property("pressed", &FlxMouse::get_pressed);
  c.property("justPressed", &FlxMouse::get_justPressed);
  c.property("justReleased", &FlxMouse::get_justReleased);
  c.property("justPressedTimeInTicks", &FlxMouse::get_justPressedTimeInTicks);
  c.property("pressedMiddle", &FlxMouse::get_pressedMiddle);
  c.property("justPressedMiddle", &FlxMouse::get_justPressedMiddle);
  c.property("justReleasedMiddle", &FlxMouse::get_justReleasedMiddle);
  c.property("justPressedTimeInTicksMiddle", &FlxMouse::get_justPressedTimeInTicksMiddle);
  c.property("pressedRight", &FlxMouse::get_pressedRight);
  c.property("justPressedRight", &FlxMouse::get_justPressedRight);
  c.property("justReleasedRight", &FlxMouse::get_justReleasedRight);
  c.property("justPressedTimeInTicksRight", &FlxMouse::get_justPressedTimeInTicksRight);
  // These defaults repeat those in the declaration (null, 1.0, 0, 0) and have to be changed
  // together with them.
  c.method("load", &FlxMouse::load, {Value(), Value(1.0), Value(0), Value(0)});
  c.method("unload", &FlxMouse::unload);
  c.method("record", &FlxMouse::record);
  c.method("playback", &FlxMouse::playback);
  c.method("onMouseWheel", &FlxMouse::onMouseWheel);
  c.method("onMouseLeave", &FlxMouse::onMouseLeave);
  c.method("onGameStart", &FlxMouse::onGameStart);
}
