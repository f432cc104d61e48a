/*
 * Each update measures the gap from the sprite's spring point to the mouse, turns it into
 * acceleration, adds that to a damped velocity and moves the sprite by the result.
 */
#include "engine/addons/display/FlxMouseSpring.h"

#include "engine/addons/display/FlxExtendedSprite.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::display {

FlxMouseSpring::FlxMouseSpring(FlxExtendedSprite* spriteArg, bool retainVelocity, double tensionArg, double frictionArg,
                               double gravityArg)
    : sprite(spriteArg),
      tension(tensionArg),
      friction(frictionArg),
      gravity(gravityArg),
      _retainVelocity(retainVelocity) {}

void FlxMouseSpring::update(double) {
  FlxExtendedSprite* target = sprite.get();
  if (!target || !FlxG::mouse) return;
  _dx = FlxG::mouse->x - target->get_springX();
  _dy = FlxG::mouse->y - target->get_springY();
  _ax = _dx * tension;
  _ay = _dy * tension;
  // Starting at rest 100 pixels away, the default tension and friction give acceleration 10,
  // velocity 9.5 and a first move of 9.5 pixels.
  _vx = (_vx + _ax) * friction;
  // Gravity joins before the damping. The spring point settles where the pull cancels it, gravity
  // / tension pixels below the mouse.
  _vy = (_vy + _ay + gravity) * friction;
  target->set_x(target->x + _vx);
  target->set_y(target->y + _vy);
}

void FlxMouseSpring::reset() {
  if (!_retainVelocity) {
    _vx = 0;
    _vy = 0;
  }
  // Gap and acceleration are recomputed by the next working update, so clearing them loses
  // nothing.
  _dx = _dy = _ax = _ay = 0;
}

}  // namespace flixel::addons::display

RT_REFLECT(flixel::addons::display::FlxMouseSpring, "flixel.addons.display.FlxMouseSpring") {
  using T = flixel::addons::display::FlxMouseSpring;
  c.field("tension", &T::tension);
  c.field("friction", &T::friction);
  c.field("gravity", &T::gravity);
  c.field("_retainVelocity", &T::_retainVelocity);
  c.field("_vx", &T::_vx);
  c.field("_vy", &T::_vy);
  c.field("_dx", &T::_dx);
  c.field("_dy", &T::_dy);
  c.field("_ax", &T::_ax);
  c.field("_ay", &T::_ay);
  c.method("update", &T::update);
  c.method("reset", &T::reset);
}
