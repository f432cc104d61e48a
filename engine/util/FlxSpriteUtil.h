#pragma once
// A static toolbox for sprites: vector shapes drawn into a sprite's own
// pixels, fills and alpha masks, keeping sprites on or wrapping them around
// the screen, even spacing, fades and flicker shortcuts.
//
// Every shape is recorded on one shared off-screen surface (`flashGfxSprite`
// and its `flashGfx`), which each operation clears first and then rasterises
// into the sprite's bitmap; so a shape must be finished before the next one
// starts. The bitmap is changed in place: sprites sharing it all show it.

#include <optional>
#include <vector>

#include "engine/util/DrawStyleOptions.h"
#include "engine/util/FlxColor.h"
#include "engine/util/LineStyleOptions.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"

namespace flixel {
class FlxObject;
class FlxSprite;
namespace effects {
class FlxFlicker;
}
namespace math {
class FlxPoint;
}
namespace system {
class FlxGraphicSource;
}
}  // namespace flixel

namespace flixel::util {

class FlxSpriteUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxSpriteUtil, platform::rt::Object)
 public:
  using LineStyle = platform::rt::Ref<LineStyleOptions>;
  using DrawStyle = platform::rt::Ref<DrawStyleOptions>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  static platform::rt::Ref<platform::display::Sprite> flashGfxSprite;
  static platform::rt::Ref<platform::display::Graphics> flashGfx;

  // -- The drawing surface -------------------------------------------------------
  static void beginDraw(FlxColor fillColor, LineStyle lineStyle = nullptr);
  static void setLineStyle(const LineStyle& lineStyle);
  // Thickness 1 and white written into whichever is absent (a new record for none).
  static LineStyle getDefaultLineStyle(LineStyle lineStyle = nullptr);
  static FlxSprite* endDraw(FlxSprite* sprite, DrawStyle drawStyle = nullptr);
  static FlxSprite* updateSpriteGraphic(FlxSprite* sprite, DrawStyle drawStyle = nullptr);

  // -- Shapes, in the sprite's pixel space ----------------------------------------
  static FlxSprite* drawLine(FlxSprite* sprite, double startX, double startY, double endX, double endY,
                             LineStyle lineStyle = nullptr, DrawStyle drawStyle = nullptr);
  static FlxSprite* drawCurve(FlxSprite* sprite, double startX, double startY, double controlX, double controlY,
                              double anchorX, double anchorY, FlxColor fillColor = FlxColor(0u),
                              LineStyle lineStyle = nullptr, DrawStyle drawStyle = nullptr);
  static FlxSprite* drawRect(FlxSprite* sprite, double x, double y, double width, double height,
                             FlxColor fillColor = FlxColor(0xFFFFFFFFu), LineStyle lineStyle = nullptr,
                             DrawStyle drawStyle = nullptr);
  static FlxSprite* drawRoundRect(FlxSprite* sprite, double x, double y, double width, double height,
                                  double ellipseWidth, double ellipseHeight,
                                  FlxColor fillColor = FlxColor(0xFFFFFFFFu), LineStyle lineStyle = nullptr,
                                  DrawStyle drawStyle = nullptr);
  static FlxSprite* drawRoundRectComplex(FlxSprite* sprite, double x, double y, double width, double height,
                                         double topLeftRadius, double topRightRadius, double bottomLeftRadius,
                                         double bottomRightRadius, FlxColor fillColor = FlxColor(0xFFFFFFFFu),
                                         LineStyle lineStyle = nullptr, DrawStyle drawStyle = nullptr);
  // x or y of -1: the frame's centre; a radius below 1: half the smaller frame side.
  static FlxSprite* drawCircle(FlxSprite* sprite, double x = -1, double y = -1, double radius = -1,
                               FlxColor fillColor = FlxColor(0xFFFFFFFFu), LineStyle lineStyle = nullptr,
                               DrawStyle drawStyle = nullptr);
  static FlxSprite* drawEllipse(FlxSprite* sprite, double x, double y, double width, double height,
                                FlxColor fillColor = FlxColor(0xFFFFFFFFu), LineStyle lineStyle = nullptr,
                                DrawStyle drawStyle = nullptr);
  // An isosceles triangle as wide as it is high, its apex at the top middle.
  static FlxSprite* drawTriangle(FlxSprite* sprite, double x, double y, double height,
                                 FlxColor fillColor = FlxColor(0xFFFFFFFFu), LineStyle lineStyle = nullptr,
                                 DrawStyle drawStyle = nullptr);
  // The outline is left open; the fill closes it. The array is left as it was.
  static FlxSprite* drawPolygon(FlxSprite* sprite, std::vector<PointRef>& vertices,
                                FlxColor fillColor = FlxColor(0xFFFFFFFFu), LineStyle lineStyle = nullptr,
                                DrawStyle drawStyle = nullptr);

  // -- Whole sprites -------------------------------------------------------------
  static FlxSprite* fill(FlxSprite* sprite, FlxColor fillColor);
  // Null when the source or the mask is no bitmap.
  static FlxSprite* alphaMask(FlxSprite* output, const flixel::system::FlxGraphicSource& source,
                              const flixel::system::FlxGraphicSource& mask);
  static FlxSprite* alphaMaskFlxSprite(FlxSprite* sprite, FlxSprite* mask, FlxSprite* output);
  static FlxSprite* screenWrap(FlxSprite* sprite, bool left = true, bool right = true, bool top = true,
                               bool bottom = true);
  // A maximum of 0 or less means the game's size.
  static FlxSprite* bound(FlxSprite* sprite, double minX = 0, double maxX = 0, double minY = 0, double maxY = 0);
  static void space(const std::vector<platform::rt::Ref<FlxObject>>& objects, double startX, double startY,
                    std::optional<double> horizontalSpacing = std::nullopt,
                    std::optional<double> verticalSpacing = std::nullopt, bool spaceFromBounds = false,
                    platform::rt::Callable tweenFunction = nullptr);

  // -- Fades and flicker ---------------------------------------------------------
  static FlxSprite* fadeIn(FlxSprite* sprite, double duration = 1, bool resetAlpha = false,
                           platform::rt::Callable onComplete = nullptr);
  static FlxSprite* fadeOut(FlxSprite* sprite, double duration = 1, platform::rt::Callable onComplete = nullptr);
  static void alphaTween(FlxSprite* sprite, double value);
  static platform::rt::Ref<flixel::effects::FlxFlicker> flicker(FlxObject* object, double duration = 1, double interval = 0.04,
                                               bool endVisibility = true, bool forceRestart = true,
                                               platform::rt::Callable completionCallback = nullptr,
                                               platform::rt::Callable progressCallback = nullptr);
  static bool isFlickering(FlxObject* object);
  static FlxObject* stopFlickering(FlxObject* object);

 private:
  static FlxSprite* fadeTo(FlxSprite* sprite, double to, double duration, platform::rt::Callable onComplete);
  static FlxSprite* rt_drawPolygon(FlxSprite* sprite, std::vector<PointRef> vertices, FlxColor fillColor,
                                   LineStyle lineStyle, DrawStyle drawStyle) {
    return drawPolygon(sprite, vertices, fillColor, std::move(lineStyle), std::move(drawStyle));
  }
};

}  // namespace flixel::util
