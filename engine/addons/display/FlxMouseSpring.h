#pragma once
// A spring that pulls an extended sprite's spring point towards the mouse:
// one step per update, whatever the elapsed time. The spring holds its
// sprite weakly (the sprite owns the spring).
//
// `retainVelocity` keeps the spring's velocity through `reset`, so a sprite
// released while swinging carries on from where it was when pressed again.

#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::addons::display {

class FlxExtendedSprite;

class FlxMouseSpring : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxMouseSpring, platform::rt::Object)
 public:
  FlxMouseSpring(FlxExtendedSprite* sprite, bool retainVelocity = false, double tension = 0.1, double friction = 0.95,
                 double gravity = 0);

  void update(double elapsed);
  void reset();

  platform::rt::WeakRef<FlxExtendedSprite> sprite;
  double tension;
  double friction;
  double gravity;
  bool _retainVelocity;
  double _vx = 0;
  double _vy = 0;
  double _dx = 0;
  double _dy = 0;
  double _ax = 0;
  double _ay = 0;
};

}  // namespace flixel::addons::display
