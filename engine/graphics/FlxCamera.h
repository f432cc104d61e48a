#pragma once
// A view onto the game world. This holds the view geometry and the per-frame
// hooks the frame loop calls; following, effects and the draw stack come with
// the renderer.

#include <cstdint>
#include <optional>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {
class BitmapData;
}
namespace flixel::graphics::frames {
class FlxFrame;
}
namespace flixel::graphics::tile {
class FlxGraphicsShader;
}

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

  // Drawing calls of sprites (virtual so tests can record them). Tile rendering batches `frame`; blit rendering
  // paints `pixels` into the camera's buffer. A null blend is normal blending.
  virtual void drawPixels(flixel::graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                  const flixel::math::FlxMatrix& matrix, platform::geom::ColorTransform* transform = nullptr,
                  std::optional<platform::display::BlendMode> blend = std::nullopt, bool smoothing = false,
                  flixel::graphics::tile::FlxGraphicsShader* shader = nullptr) {
    (void)frame, (void)pixels, (void)matrix, (void)transform, (void)blend, (void)smoothing, (void)shader;
  }
  virtual void copyPixels(flixel::graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                  platform::geom::Rectangle* sourceRect, const platform::geom::Point& destPoint,
                  platform::geom::ColorTransform* transform = nullptr,
                  std::optional<platform::display::BlendMode> blend = std::nullopt, bool smoothing = false,
                  flixel::graphics::tile::FlxGraphicsShader* shader = nullptr) {
    (void)frame, (void)pixels, (void)sourceRect, (void)destPoint, (void)transform, (void)blend, (void)smoothing,
        (void)shader;
  }
  // Strict: a point with a size that only touches the visible area is outside.
  bool containsPoint(const flixel::math::FlxPoint& point, double width = 0, double height = 0) const {
    return point.x + width > viewOffsetX && point.x < viewOffsetWidth && point.y + height > viewOffsetY &&
           point.y < viewOffsetHeight;
  }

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
