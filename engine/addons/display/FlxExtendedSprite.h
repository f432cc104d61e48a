#pragma once
// A sprite the mouse can click, drag (with bounds, snapping, axis locks and
// pixel-exact hit tests), throw with the mouse's speed on release and pull
// with a spring, with simple gravity and friction against walls, floor and
// ceiling. Clicks, drags, throws and springs need the FlxMouseControl
// plug-in in FlxG.plugins; enabling one without it throws.
//
// Mouse callbacks take (sprite, mouse x, mouse y), relative to the sprite,
// -1 when the mouse is not over it. A snap grid below 1 pixel counts as 1.

#include <cstdint>
#include <optional>

#include "engine/addons/display/FlxMouseSpring.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxRect.h"
#include "platform/runtime/Callable.h"

namespace flixel::addons::display {

class FlxExtendedSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxExtendedSprite, flixel::FlxSprite)
 public:
  using SpringRef = platform::rt::Ref<FlxMouseSpring>;

  explicit FlxExtendedSprite(double x = 0, double y = 0, flixel::system::FlxGraphicSource simpleGraphic = {});

  void enableMouseClicks(bool onRelease, bool pixelPerfect = false, int32_t alphaThreshold = 255);
  void disableMouseClicks();
  void enableMouseDrag(bool lockCenter = false, bool pixelPerfect = false, int32_t alphaThreshold = 255,
                       RectRef boundsRect = nullptr, SpriteRef boundsSprite = nullptr);
  void disableMouseDrag();
  void enableMouseThrow(int32_t factorX, int32_t factorY);
  void disableMouseThrow();
  void enableMouseSnap(int32_t snapX, int32_t snapY, bool onDrag = true, bool onRelease = false);
  void disableMouseSnap();
  SpringRef enableMouseSpring(bool onPressed = true, bool retainVelocity = false, double tension = 0.1,
                              double friction = 0.95, double gravity = 0);
  void disableMouseSpring();
  void setDragLock(bool allowHorizontal = true, bool allowVertical = true);
  void setGravity(int32_t gravityX, int32_t gravityY, double frictionX = 500, double frictionY = 500,
                  double toleranceX = 10, double toleranceY = 10);
  void flipGravity();

  // Called by the plug-in.
  void startDrag();
  void stopDrag();
  void mousePressedHandler();
  void mouseReleasedHandler();

  // Steps of the update.
  void updateDrag();
  void updateGravity();
  void checkForClick();
  void checkBoundsRect();
  void checkBoundsSprite();
  void update(double elapsed) override;

  int32_t get_clicks() const { return _clickCounter; }
  int32_t set_clicks(int32_t value) { return _clickCounter = value; }
  int32_t get_springX() const;
  int32_t get_springY() const;
  const PointRef& get_point() const { return _point; }
  PointRef set_point(PointRef value) { return _point = value; }
  RectRef get_rect();
  bool get_mouseOver() const;
  int32_t get_mouseX() const;
  int32_t get_mouseY() const;

  int32_t priorityID = 0;
  bool isPressed = false;
  bool clickable = false;
  bool throwable = false;
  RectRef boundsRect;
  SpriteRef boundsSprite;
  bool hasGravity = false;
  int32_t gravityX = 0;
  int32_t gravityY = 0;
  double frictionX = 0;
  double frictionY = 0;
  double toleranceX = 0;
  double toleranceY = 0;
  bool isDragged = false;
  bool draggable = false;
  bool springOnPressed = true;
  int32_t springOffsetX = 0;
  int32_t springOffsetY = 0;
  platform::rt::Callable mousePressedCallback;
  platform::rt::Callable mouseReleasedCallback;
  SpringRef mouseSpring;
  platform::rt::Callable mouseStartDragCallback;
  platform::rt::Callable mouseStopDragCallback;
  bool hasMouseSpring = false;
  bool _snapOnDrag = false;
  bool _snapOnRelease = false;
  int32_t _snapX = 0;
  int32_t _snapY = 0;
  bool _clickOnRelease = false;
  bool _clickPixelPerfect = false;
  int32_t _clickPixelPerfectAlpha = 0;
  int32_t _clickCounter = 0;
  int32_t _throwXFactor = 0;
  int32_t _throwYFactor = 0;
  bool _dragPixelPerfect = false;
  int32_t _dragPixelPerfectAlpha = 0;
  int32_t _dragOffsetX = 0;
  int32_t _dragOffsetY = 0;
  bool _dragFromPoint = false;
  bool _allowHorizontalDrag = true;
  bool _allowVerticalDrag = true;

 private:
  // Throws unless the plug-in is registered.
  static void requirePlugin(const char* operation);
  // The mouse in this sprite's scroll space, before flooring.
  double scrollMouseX() const;
  double scrollMouseY() const;
  void snap();
  // Whether the sprite's pixel under the world point has at least `alpha`.
  bool pixelAt(int32_t px, int32_t py, int32_t alpha);
  void notify(const platform::rt::Callable& callback);
};

}  // namespace flixel::addons::display
