#pragma once
// A view onto the game world. This holds the view geometry and the per-frame
// hooks the frame loop calls; following, effects and the draw stack come with
// the renderer.

#include <cstdint>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Sprite.h"

namespace flixel {

class FlxCamera : public FlxBasic {
  RT_DECLARE_CLASS(FlxCamera, FlxBasic)
 public:
  // The zoom a camera built with zoom 0 takes.
  static double defaultZoom;
  // The cameras every object without its own list draws to.
  static platform::rt::Ref<FlxCameraList> _defaultCameras;
  static platform::rt::Ref<FlxCameraList> get_defaultCameras() { return _defaultCameras; }
  static platform::rt::Ref<FlxCameraList> set_defaultCameras(platform::rt::Ref<FlxCameraList> value) {
    return _defaultCameras = std::move(value);
  }

  FlxCamera(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);

  void update(double elapsed) override;
  void destroy() override;

  // A screen rectangle into the camera's drawing space, in place.
  const platform::rt::Ref<flixel::math::FlxRect>& transformRect(const platform::rt::Ref<flixel::math::FlxRect>& rect);

  // Per-frame passes of the camera front end.
  void checkResize() {}
  void clearDrawStack() {}
  void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0);
  void render() {}
  void drawFX() {}
  void onResize() { updateViewOffsets(); }

  double get_zoom() const { return zoom; }
  double set_zoom(double value);

  // Stands for the camera in the game's display list.
  platform::rt::Ref<platform::display::Sprite> flashSprite;
  // The world point shown at the view's top-left corner.
  platform::rt::Ref<flixel::math::FlxPoint> scroll;
  double x = 0;
  double y = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t bgColor = 0xFF000000;
  bool useBgAlphaBlending = false;
  bool pixelPerfectRender = false;
  double initialZoom = 1;
  double scaleX = 0;
  double scaleY = 0;
  double viewOffsetX = 0;
  double viewOffsetY = 0;
  double viewOffsetWidth = 0;
  double viewOffsetHeight = 0;
  double viewWidth = 0;
  double viewHeight = 0;

 private:
  void updateViewOffsets();

  double zoom = 1;
};

}  // namespace flixel
