#pragma once
// The position part of the mouse and of each touch: one global position on
// the game surface (game pixels) and, through the default camera, a screen
// and a world position, all truncated to integers. Owners push a new global
// position in; the pointer never reads the platform itself.
//
// The object model has one base chain, and the mouse (a pointer) must be an
// input manager; so the pointer carries the manager contract, whose
// operations do nothing here. Standalone pointers and touches are never
// registered as managers.

#include <cstdint>
#include <string>

#include "engine/input/IFlxInputManager.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Ref.h"

namespace flixel {
class FlxBasic;
class FlxCamera;
}  // namespace flixel

namespace flixel::input {

class FlxPointer : public IFlxInputManager {
  RT_DECLARE_CLASS(FlxPointer, IFlxInputManager)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  FlxPointer() = default;

  // Camera null: FlxG.camera. Point null: a new one from the pool.
  PointRef getScreenPosition(flixel::FlxCamera* camera = nullptr, PointRef point = nullptr) const;
  PointRef getWorldPosition(flixel::FlxCamera* camera = nullptr, PointRef point = nullptr) const;
  PointRef getPositionInCameraView(flixel::FlxCamera* camera = nullptr, PointRef point = nullptr) const;
  // The stored world position.
  PointRef getPosition(PointRef point = nullptr) const;
  // Over the object, or over any existing member of a group (searched
  // through nested groups). Neither a group nor an object: false.
  bool overlaps(flixel::FlxBasic* objectOrGroup, flixel::FlxCamera* camera = nullptr) const;
  // Stage pixels in, divided by the scale mode's scale and truncated.
  void setGlobalScreenPositionUnsafe(double newX, double newY);
  void updatePositions();
  std::string toString() const;

  void destroy() override {}
  void reset() override {}
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}

  int32_t x = 0;
  int32_t y = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t _globalScreenX = 0;
  int32_t _globalScreenY = 0;

  // Scratch point of every pointer; meaningless between calls.
  static PointRef _cachedPoint;

 protected:
  // Stage pixels to game pixels, truncated toward zero.
  static int32_t toGameX(double stageX);
  static int32_t toGameY(double stageY);
};

}  // namespace flixel::input
