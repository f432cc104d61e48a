#pragma once
// The cameras of the game in drawing order, the ones objects draw to by
// default, and the per-step and per-frame passes over them.

#include <cstdint>

#include "engine/graphics/FlxCamera.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTypedSignal.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"

namespace flixel::system::frontEnds {

class CameraFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(CameraFrontEnd, platform::rt::Object)
 public:
  using CameraRef = platform::rt::Ref<flixel::FlxCamera>;
  using CameraSignal = flixel::util::FlxTypedSignal<void(CameraRef)>;

  CameraFrontEnd();

  // Appends the camera (and to `defaults` when it is a default draw target);
  // its ID becomes its index.
  CameraRef add(CameraRef newCamera, bool defaultDrawTarget = true);
  // Nothing for a camera that is not listed.
  void remove(CameraRef camera, bool destroy = true);
  // Removes and destroys every camera, then installs `newCamera` (null: a new
  // camera of the game size) as the one default camera and `FlxG.camera`.
  void reset(CameraRef newCamera = nullptr);
  // Adds a listed camera to `defaults` or takes it out; nothing for a camera
  // that is not listed.
  void setDefaultDrawTarget(CameraRef camera, bool value);

  // The camera effect of the same name on every listed camera. The callback
  // runs once, when the last camera that took the effect has finished it
  // (a camera that refused it, or no longer runs it, is not waited for).
  void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
            platform::rt::Callable onComplete = nullptr, bool force = false);
  void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, platform::rt::Callable onComplete = nullptr,
             bool force = false);
  void shake(double intensity = 0.05, double duration = 0.5, platform::rt::Callable onComplete = nullptr,
             bool force = true, flixel::util::FlxAxes axes = flixel::util::FlxAxes::XY);

  void update(double elapsed);
  void lock();
  void render();
  void unlock();
  void resize();

  uint32_t get_bgColor() const;
  uint32_t set_bgColor(uint32_t color);

  // Every camera, in drawing order.
  platform::rt::Ref<flixel::FlxCameraList> list;
  // The cameras objects without their own list draw to.
  platform::rt::Ref<flixel::FlxCameraList> defaults;
  CameraSignal cameraAdded;
  CameraSignal cameraRemoved;
  CameraSignal cameraResized;
  bool useBufferLocking = false;
  // Blit mode only. False leaves the cameras' buffers as they are instead of
  // painting sprites into them: every draw still runs, but not the pixel
  // work, which is nearly all of a frame without GL. For a game no one
  // looks at, such as a test stepping through screens.
  bool paintBuffers = true;
};

}  // namespace flixel::system::frontEnds
