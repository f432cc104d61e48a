/*
 * Adds mouse and gravity behaviour to a sprite, working together with the FlxMouseControl plug-in.
 * On a fresh press over the sprite, `update` offers it to the plug-in's stack. The handlers for
 * press, release and the start and end of a drag then set the `isPressed` and `isDragged` flags,
 * which later updates read to move the sprite or run its spring. The enable methods only store
 * settings and switch flags, so they can be called again to change a running behaviour.
 */
#include "engine/addons/display/FlxExtendedSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/addons/plugin/FlxMouseControl.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"

namespace flixel::addons::display {

using flixel::addons::plugin::FlxMouseControl;
using flixel::math::FlxMath;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

namespace {

// Rounds towards minus infinity, so -0.5 becomes -1 and not 0. Points just left of or above an
// edge therefore stay outside it.
int32_t floorInt(double v) { return toInt32(std::floor(v)); }

}  // namespace

FlxExtendedSprite::FlxExtendedSprite(double x, double y, flixel::system::FlxGraphicSource simpleGraphic)
    : FlxSprite(x, y, std::move(simpleGraphic)) {}

// The enable methods that need the plug-in call this first, so a throw leaves the sprite's
// settings as they were. A missing plug-in list throws too.
void FlxExtendedSprite::requirePlugin(const char* operation) {
  if (FlxG::plugins && FlxG::plugins->get(FlxMouseControl::static_class())) return;
  throw platform::rt::Error(std::string("FlxExtendedSprite.") + operation +
                            " called but FlxMouseControl plugin not activated");
}

void FlxExtendedSprite::enableMouseClicks(bool onRelease, bool pixelPerfect, int32_t alphaThreshold) {
  requirePlugin("enableMouseClicks");
  clickable = true;
  // Enabling again restarts the count.
  _clickCounter = 0;
  _clickOnRelease = onRelease;
  _clickPixelPerfect = pixelPerfect;
  _clickPixelPerfectAlpha = alphaThreshold;
}

// Both callbacks are dropped and must be assigned again after a later enable. The click count
// stays readable.
void FlxExtendedSprite::disableMouseClicks() {
  clickable = false;
  mousePressedCallback = nullptr;
  mouseReleasedCallback = nullptr;
}

void FlxExtendedSprite::enableMouseDrag(bool lockCenter, bool pixelPerfect, int32_t alphaThreshold,
                                        RectRef boundsRectArg, SpriteRef boundsSpriteArg) {
  requirePlugin("enableMouseDrag");
  _dragPixelPerfect = pixelPerfect;
  draggable = true;
  _dragFromPoint = lockCenter;
  _dragPixelPerfectAlpha = alphaThreshold;
  // A null bound keeps the one set before. To remove a bound, clear the field itself.
  if (boundsRectArg) boundsRect = boundsRectArg;
  if (boundsSpriteArg) boundsSprite = boundsSpriteArg;
}

// A drag in progress is cut off by clearing the plug-in's shared target as well as this sprite's
// flag. It does not go through `stopDrag`, so there is no snap on release and no stop callback.
void FlxExtendedSprite::disableMouseDrag() {
  if (isDragged) {
    FlxMouseControl::dragTarget = nullptr;
    FlxMouseControl::isDragging = false;
  }
  isDragged = false;
  draggable = false;
  mouseStartDragCallback = nullptr;
  mouseStopDragCallback = nullptr;
}

void FlxExtendedSprite::enableMouseThrow(int32_t factorX, int32_t factorY) {
  requirePlugin("enableMouseThrow");
  throwable = true;
  _throwXFactor = factorX;
  _throwYFactor = factorY;
  // A sprite that is neither clickable nor draggable is made clickable. Turning the throw off
  // later does not undo this.
  if (!clickable && !draggable) clickable = true;
}

void FlxExtendedSprite::disableMouseThrow() { throwable = false; }

void FlxExtendedSprite::enableMouseSnap(int32_t snapX, int32_t snapY, bool onDrag, bool onRelease) {
  _snapX = snapX;
  _snapY = snapY;
  _snapOnDrag = onDrag;
  _snapOnRelease = onRelease;
}

// Only the flags are cleared; the grid size stays stored.
void FlxExtendedSprite::disableMouseSnap() {
  _snapOnDrag = false;
  _snapOnRelease = false;
}

// An existing spring is retuned in place, so references handed out earlier see the new values.
// `retainVelocity` is passed only when a new spring is made; to change it that way, disable the
// spring first.
FlxExtendedSprite::SpringRef FlxExtendedSprite::enableMouseSpring(bool onPressed, bool retainVelocity, double tension,
                                                                  double friction, double gravity) {
  requirePlugin("enableMouseSpring");
  springOnPressed = onPressed;
  hasMouseSpring = true;
  if (mouseSpring) {
    mouseSpring->tension = tension;
    mouseSpring->friction = friction;
    mouseSpring->gravity = gravity;
  } else {
    mouseSpring = make<FlxMouseSpring>(this, retainVelocity, tension, friction, gravity);
  }
  if (!clickable && !draggable) clickable = true;
  return mouseSpring;
}

void FlxExtendedSprite::disableMouseSpring() {
  hasMouseSpring = false;
  mouseSpring = nullptr;
}

void FlxExtendedSprite::setDragLock(bool allowHorizontal, bool allowVertical) {
  _allowHorizontalDrag = allowHorizontal;
  _allowVerticalDrag = allowVertical;
}

// Gravity becomes the sprite's acceleration. With both axes 0 the acceleration is cleared and
// `updateGravity` no longer runs, though the friction and tolerance values are still stored.
void FlxExtendedSprite::setGravity(int32_t gx, int32_t gy, double fx, double fy, double tx, double ty) {
  hasGravity = true;
  gravityX = gx;
  gravityY = gy;
  frictionX = fx;
  frictionY = fy;
  toleranceX = tx;
  toleranceY = ty;
  if (gx == 0 && gy == 0) hasGravity = false;
  acceleration->set(gx, gy);
}

// Turns each non-zero axis round and copies it to the acceleration: (0, 500) becomes (0, -500). An
// axis without gravity keeps whatever acceleration it has.
void FlxExtendedSprite::flipGravity() {
  if (gravityX != 0) {
    gravityX = -gravityX;
    acceleration->set_x(gravityX);
  }
  if (gravityY != 0) {
    gravityY = -gravityY;
    acceleration->set_y(gravityY);
  }
}

// Scales the camera's part of the mouse position by the scroll factor. With the mouse at screen
// 100 and world 300, a factor of 1 gives 300, 0.5 gives 200 and 0 gives 100.
double FlxExtendedSprite::scrollMouseX() const {
  const auto& mouse = *FlxG::mouse;
  return mouse.screenX + (mouse.x - mouse.screenX) * scrollFactor->x;
}

double FlxExtendedSprite::scrollMouseY() const {
  const auto& mouse = *FlxG::mouse;
  return mouse.screenY + (mouse.y - mouse.screenY) * scrollFactor->y;
}

bool FlxExtendedSprite::get_mouseOver() const {
  if (!FlxG::mouse) return false;
  // The mouse, the position and the size are each floored before the test, so it works on whole
  // pixels.
  return FlxMath::pointInCoordinates(floorInt(scrollMouseX()), floorInt(scrollMouseY()), floorInt(x), floorInt(y),
                                     floorInt(get_width()), floorInt(get_height()));
}

// `get_mouseOver` is false without a mouse, so the pointer is read only when there is one. The
// offset comes from the mouse's world position, not its scroll-space one.
int32_t FlxExtendedSprite::get_mouseX() const { return get_mouseOver() ? floorInt(FlxG::mouse->x - x) : -1; }
int32_t FlxExtendedSprite::get_mouseY() const { return get_mouseOver() ? floorInt(FlxG::mouse->y - y) : -1; }
int32_t FlxExtendedSprite::get_springX() const { return floorInt(x + springOffsetX); }
int32_t FlxExtendedSprite::get_springY() const { return floorInt(y + springOffsetY); }

// Rewrites and returns the same rectangle on each call, so a caller that keeps it sees it change.
// With no `_rect` the result is null.
FlxExtendedSprite::RectRef FlxExtendedSprite::get_rect() {
  if (_rect) _rect->set(x, y, get_width(), get_height());
  return _rect;
}

// The mouse position is read at the time of the call, so a callback sees where the mouse is after
// any drag or snap done before it.
void FlxExtendedSprite::notify(const platform::rt::Callable& callback) {
  if (callback) callback(Ref<FlxExtendedSprite>(this), get_mouseX(), get_mouseY());
}

bool FlxExtendedSprite::pixelAt(int32_t px, int32_t py, int32_t alpha) {
  if (!FlxMath::pointInCoordinates(px, py, x, y, get_width(), get_height())) return false;
  // The frame is redrawn first when it is stale or absent, so that the test reads the pixels as
  // they look now.
  if (dirty || !framePixels) drawFrame(true);
  BitmapRef bitmap = framePixels ? framePixels : get_pixels();
  if (!bitmap) return false;
  const uint32_t pixel = bitmap->getPixel32(floorInt(px - x), floorInt(py - y));
  // Alpha is the top byte: 0x80FFFFFF gives 128, which passes a threshold of 128 and fails 255.
  return static_cast<int32_t>(pixel >> 24) >= alpha;
}

void FlxExtendedSprite::checkForClick() {
  if (!FlxG::mouse || !get_mouseOver() || !FlxG::mouse->get_justPressed()) return;
  Ref<FlxExtendedSprite> self(this);
  const int32_t mx = floorInt(FlxG::mouse->x);
  const int32_t my = floorInt(FlxG::mouse->y);
  // With no pixel test asked for, the box test above is enough. Otherwise each test that is on
  // uses its own threshold and one success suffices; the else chain adds the sprite at most once
  // per call.
  if (!_clickPixelPerfect && !_dragPixelPerfect) {
    FlxMouseControl::addToStack(self);
  } else if (_clickPixelPerfect && pixelAt(mx, my, _clickPixelPerfectAlpha)) {
    FlxMouseControl::addToStack(self);
  } else if (_dragPixelPerfect && pixelAt(mx, my, _dragPixelPerfectAlpha)) {
    FlxMouseControl::addToStack(self);
  }
}

void FlxExtendedSprite::snap() {
  // A grid below one pixel would divide by zero.
  const double gx = std::max(_snapX, 1);
  const double gy = std::max(_snapY, 1);
  // With a grid of 16, x = 37 goes to 32 and x = -5 to -16: always to the line at or before the
  // position.
  set_x(std::floor(x / gx) * gx);
  set_y(std::floor(y / gy) * gy);
}

// The order matters: follow the mouse, pull back into the bounds, then snap the result. A locked
// axis is not moved by the mouse but still passes through bounds and snapping.
void FlxExtendedSprite::updateDrag() {
  if (!FlxG::mouse) return;
  if (_allowHorizontalDrag) set_x(floorInt(scrollMouseX()) - _dragOffsetX);
  if (_allowVerticalDrag) set_y(floorInt(scrollMouseY()) - _dragOffsetY);
  if (boundsRect) checkBoundsRect();
  if (boundsSprite) checkBoundsSprite();
  if (_snapOnDrag) snap();
}

// At most one correction is made per axis, the left or top edge first. For a rectangle from 0 to
// 200 and a sprite 50 wide, x = 170 reaches 220 and is set back to 150.
void FlxExtendedSprite::checkBoundsRect() {
  const auto& r = *boundsRect;
  if (x < r.x) {
    set_x(r.x);
  } else if (x + get_width() > r.x + r.width) {
    set_x(r.x + r.width - get_width());
  }
  if (y < r.y) {
    set_y(r.y);
  } else if (y + get_height() > r.y + r.height) {
    set_y(r.y + r.height - get_height());
  }
}

// Same clamping as for the rectangle, but the limits are read from the other sprite on each call,
// so they follow it when it moves or changes size.
void FlxExtendedSprite::checkBoundsSprite() {
  const auto& s = *boundsSprite;
  if (x < s.x) {
    set_x(s.x);
  } else if (x + get_width() > s.x + s.get_width()) {
    set_x(s.x + s.get_width() - get_width());
  }
  if (y < s.y) {
    set_y(s.y);
  } else if (y + get_height() > s.y + s.get_height()) {
    set_y(s.y + s.get_height() - get_height());
  }
}

// The offset is what `updateDrag` subtracts from the mouse. With the centre locked it is half the
// frame, cut to a whole number (33 gives 16). Otherwise it is the grabbed point in the same scroll
// space, which keeps the sprite from jumping when the drag begins.
void FlxExtendedSprite::startDrag() {
  isDragged = true;
  if (_dragFromPoint) {
    _dragOffsetX = toInt32(frameWidth * 0.5);
    _dragOffsetY = toInt32(frameHeight * 0.5);
  } else if (FlxG::mouse) {
    _dragOffsetX = floorInt(scrollMouseX() - x);
    _dragOffsetY = floorInt(scrollMouseY() - y);
  }
  notify(mouseStartDragCallback);
}

// Snaps before the callback, which therefore sees the final position and `isDragged` already
// false.
void FlxExtendedSprite::stopDrag() {
  isDragged = false;
  if (_snapOnRelease) snap();
  notify(mouseStopDragCallback);
}

void FlxExtendedSprite::mousePressedHandler() {
  isPressed = true;
  // A click is counted here or on release, not both, depending on `_clickOnRelease`. The callback
  // runs after the count, so it can read the new value.
  if (clickable && !_clickOnRelease) ++_clickCounter;
  notify(mousePressedCallback);
}

// The drag ends first, so its stop callback comes before the release callback. The throw replaces
// the velocity before that last callback, which can still change it: a mouse speed of 3 with a
// factor of 50 gives 150.
void FlxExtendedSprite::mouseReleasedHandler() {
  isPressed = false;
  if (isDragged) stopDrag();
  if (clickable && _clickOnRelease) ++_clickCounter;
  if (throwable) velocity->set(FlxMouseControl::speedX * _throwXFactor, FlxMouseControl::speedY * _throwYFactor);
  notify(mouseReleasedCallback);
}

// Handles contact on the axis gravity pulls along. While the sprite touches, friction becomes the
// drag on the other axis, so it slows as it slides along the surface; without contact that drag is
// 0. An axis with no velocity or no acceleration is skipped and leaves the drag as it was.
void FlxExtendedSprite::updateGravity() {
  const bool wall = isTouching(LEFT | RIGHT);
  const bool wasWall = (wasTouching & (LEFT | RIGHT)) > 0;
  if (velocity->x != 0) {
    if (acceleration->x < 0 || acceleration->x > 0) {
      if (wall) {
        drag->set_y(frictionY);
        const bool slow = acceleration->x < 0 ? velocity->x < toleranceX : velocity->x > -toleranceX;
        // Stops the sprite only on the first frame of contact. The horizontal test takes either
        // wall, the vertical one below just the side gravity points to.
        if (!wasWall && slow) velocity->set_x(0);
      } else {
        drag->set_y(0);
      }
    }
  }
  if (velocity->y != 0) {
    if (acceleration->y < 0 || acceleration->y > 0) {
      const int32_t side = acceleration->y < 0 ? UP : DOWN;
      if (isTouching(side)) {
        drag->set_x(frictionX);
        // With downward gravity and a tolerance of 10, a rebound at -6 is stopped and one at -40
        // goes on. A speed still heading down also passes the test.
        const bool slow = acceleration->y < 0 ? velocity->y < toleranceY : velocity->y > -toleranceY;
        if ((wasTouching & side) <= 0 && slow) velocity->set_y(0);
      } else {
        drag->set_x(0);
      }
    }
  }
}

// The base update comes last, so it starts from the position, velocity and drag set by the steps
// before it. A press is looked for only on the frame it happens and while the sprite is not
// already held.
void FlxExtendedSprite::update(double elapsed) {
  if (draggable && isDragged) updateDrag();
  if (!isPressed && FlxG::mouse && FlxG::mouse->get_justPressed()) checkForClick();
  if (hasGravity) updateGravity();
  if (hasMouseSpring && mouseSpring) {
    // A spring that works only while pressed is reset on each frame the sprite is not held,
    // instead of being updated.
    if (springOnPressed && !isPressed) {
      mouseSpring->reset();
    } else {
      mouseSpring->update(elapsed);
    }
  }
  FlxSprite::update(elapsed);
}

}  // namespace flixel::addons::display

// Registers the class under its runtime name with its fields, properties and methods. The default
// lists stand for the last parameters, so the four values of `setGravity` are its frictions and
// tolerances. They repeat the defaults of the C++ declarations and must be changed together with
// them.
RT_REFLECT(flixel::addons::display::FlxExtendedSprite, "flixel.addons.display.FlxExtendedSprite") {
  using platform::rt::Value;
  using T = flixel::addons::display::FlxExtendedSprite;
  const Value none;
  c.constructor<double, double, flixel::system::FlxGraphicSource>({0.0, 0.0, none});
  c.field("priorityID", &T::priorityID);
  c.field("isPressed", &T::isPressed);
  c.field("clickable", &T::clickable);
  c.field("throwable", &T::throwable);
  c.field("boundsRect", &T::boundsRect);
  c.field("boundsSprite", &T::boundsSprite);
  c.field("hasGravity", &T::hasGravity);
  c.field("gravityX", &T::gravityX);
  c.field("gravityY", &T::gravityY);
  c.field("frictionX", &T::frictionX);
  c.field("frictionY", &T::frictionY);
  c.field("toleranceX", &T::toleranceX);
  c.field("toleranceY", &T::toleranceY);
  c.field("isDragged", &T::isDragged);
  c.field("draggable", &T::draggable);
  c.field("springOnPressed", &T::springOnPressed);
  c.field("springOffsetX", &T::springOffsetX);
  c.field("springOffsetY", &T::springOffsetY);
  c.field("mousePressedCallback", &T::mousePressedCallback);
  c.field("mouseReleasedCallback", &T::mouseReleasedCallback);
  c.field("mouseSpring", &T::mouseSpring);
  c.field("mouseStartDragCallback", &T::mouseStartDragCallback);
  c.field("mouseStopDragCallback", &T::mouseStopDragCallback);
  c.field("hasMouseSpring", &T::hasMouseSpring);
  c.property("clicks", &T::get_clicks, &T::set_clicks);
  // Given a getter only, as are the other values computed from the sprite and the mouse.
  c.property("springX", &T::get_springX);
  c.property("springY", &T::get_springY);
  c.property("rect", &T::get_rect);
  c.property("mouseOver", &T::get_mouseOver);
  c.property("mouseX", &T::get_mouseX);
  c.property("mouseY", &T::get_mouseY);
  c.method("enableMouseClicks", &T::enableMouseClicks, {false, 255});
  c.method("disableMouseClicks", &T::disableMouseClicks);
  c.method("enableMouseDrag", &T::enableMouseDrag, {false, false, 255, none, none});
  c.method("disableMouseDrag", &T::disableMouseDrag);
  c.method("enableMouseThrow", &T::enableMouseThrow);
  c.method("disableMouseThrow", &T::disableMouseThrow);
  c.method("enableMouseSnap", &T::enableMouseSnap, {true, false});
  c.method("disableMouseSnap", &T::disableMouseSnap);
  c.method("enableMouseSpring", &T::enableMouseSpring, {true, false, 0.1, 0.95, 0.0});
  c.method("disableMouseSpring", &T::disableMouseSpring);
  c.method("setDragLock", &T::setDragLock, {true, true});
  c.method("setGravity", &T::setGravity, {500.0, 500.0, 10.0, 10.0});
  c.method("flipGravity", &T::flipGravity);
  c.method("startDrag", &T::startDrag);
  c.method("stopDrag", &T::stopDrag);
  c.method("mousePressedHandler", &T::mousePressedHandler);
  c.method("mouseReleasedHandler", &T::mouseReleasedHandler);
  c.method("updateDrag", &T::updateDrag);
  c.method("updateGravity", &T::updateGravity);
  c.method("checkForClick", &T::checkForClick);
  c.method("checkBoundsRect", &T::checkBoundsRect);
  c.method("checkBoundsSprite", &T::checkBoundsSprite);
  c.method("update", &T::update);
}
