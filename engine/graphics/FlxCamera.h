#pragma once
// A view onto the game world: a rectangle of the game screen showing the
// world from `scroll`, magnified by `zoom`, with its own background, tint,
// opacity, rotation and filters. It follows a target, plays flash, fade and
// shake, and collects the frame's draw calls in a stack of batched draw
// items (tile rendering) or paints them into its own bitmap (blit rendering).
//
// Display structure: `flashSprite` (in the game's display list, placed on
// the camera's centre) holds `_scrollRect` (clips the view), which holds
// `canvas` (tile) or `_flashBitmap` (blit). The draw items are pooled in two
// class-wide free lists shared by every camera.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/graphics/FlxCameraFollowStyle.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxAxes.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class DisplayObject;
class Graphics;
}  // namespace platform::display
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxFrame;
}
namespace flixel::graphics::tile {
// The draw items stay declared only: their headers reach the shader classes.
class FlxDrawBaseItem;
class FlxDrawQuadsItem;
class FlxDrawTrianglesItem;
class FlxGraphicsShader;
}  // namespace flixel::graphics::tile

namespace flixel {

class FlxObject;
class FlxSprite;

class FlxCamera : public FlxBasic {
  RT_DECLARE_CLASS(FlxCamera, FlxBasic)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;
  using QuadsItemRef = platform::rt::Ref<flixel::graphics::tile::FlxDrawQuadsItem>;
  using TrianglesItemRef = platform::rt::Ref<flixel::graphics::tile::FlxDrawTrianglesItem>;
  using FilterList = std::vector<platform::rt::Ref<platform::display::BitmapFilter>>;

  // -- Class-wide state ----------------------------------------------------------
  // The zoom a camera built with zoom 0 takes, and what set_zoom(0) means.
  static double defaultZoom;
  // The cameras every object without its own list draws to.
  static platform::rt::Ref<FlxCameraList> _defaultCameras;
  static platform::rt::Ref<FlxCameraList> get_defaultCameras() { return _defaultCameras; }
  static platform::rt::Ref<FlxCameraList> set_defaultCameras(platform::rt::Ref<FlxCameraList> value) {
    return _defaultCameras = std::move(value);
  }
  // Free draw items, linked through `nextTyped`; they only ever grow.
  static QuadsItemRef _storageTilesHead;
  static TrianglesItemRef _storageTrianglesHead;
  // Scratch values of blit-mode triangle drawing.
  static std::vector<double> drawVertices;
  static platform::rt::Ref<platform::display::Sprite> trianglesSprite;
  static PointRef renderPoint;
  static RectRef renderRect;

  // A width or height below 1 means the game's; zoom 0 means `defaultZoom`.
  FlxCamera(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
  ~FlxCamera() override;

  void update(double elapsed) override;
  void destroy() override;
  bool set_visible(bool value) override;

  // Scroll bounds and follow target of `camera` (and its deadzone while it
  // has a target).
  FlxCamera* copyFrom(FlxCamera* camera);

  // -- Geometry ------------------------------------------------------------------
  double get_x() const { return x; }
  double set_x(double value);
  double get_y() const { return y; }
  double set_y(double value);
  void setPosition(double x = 0, double y = 0);
  // Sizes of 0 or less, and the current size, are ignored.
  int32_t get_width() const { return width; }
  int32_t get_height() const { return height; }
  int32_t set_width(int32_t value);
  int32_t set_height(int32_t value);
  void setSize(int32_t width, int32_t height);
  double get_zoom() const { return zoom; }
  double set_zoom(double value);
  void setScale(double x, double y);
  // After a window resize.
  void onResize();

  double get_alpha() const { return alpha; }
  double set_alpha(double value);
  double get_angle() const { return angle; }
  double set_angle(double value);
  uint32_t get_color() const { return color; }
  uint32_t set_color(uint32_t value);
  bool get_antialiasing() const { return antialiasing; }
  bool set_antialiasing(bool value);
  // Applied at the next update.
  void setFilters(FilterList filters);
  const FilterList& get_filters() const { return _filters; }

  void updateFlashOffset();
  void updateFlashSpritePosition();
  void updateInternalSpritePositions();
  void updateScrollRect();
  void updateBlitMatrix();
  // Blit mode: a new buffer when the size changed. Nothing in tile mode.
  void checkResize();
  void calcOffsetX();
  void calcOffsetY();

  // -- Scroll --------------------------------------------------------------------
  // A bound without a value leaves that side open.
  void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                       std::optional<double> maxY);
  void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0, bool updateWorld = false);
  // Keeps `scroll` inside the bounds (widened by the zoom).
  void updateScroll();
  // Centres the view on the point (a weak one goes back to its pool).
  void focusOn(flixel::math::FlxPoint* point);

  // -- Coordinates ---------------------------------------------------------------
  // Strict: a point with a size that only touches the visible area is outside.
  bool containsPoint(const flixel::math::FlxPoint& point, double width = 0, double height = 0) const;
  // Screen space into the camera's drawing space, in place (blit mode only).
  const RectRef& transformRect(const RectRef& rect);
  const PointRef& transformPoint(const PointRef& point);
  const PointRef& transformVector(const PointRef& vector);
  // Places a display object as if it were drawn by this camera.
  platform::display::DisplayObject* transformObject(platform::display::DisplayObject* object);

  // -- Follow --------------------------------------------------------------------
  // A null target stops following. No style means LOCKON; no lerp the
  // immediate one (60 / update rate).
  void follow(FlxObject* target, std::optional<FlxCameraFollowStyle> style = std::nullopt,
              std::optional<double> lerp = std::nullopt);
  double get_followLerp() const { return followLerp; }
  // Kept within 0..60 / update rate.
  double set_followLerp(double value);
  platform::rt::Ref<FlxObject> get_target() const;
  platform::rt::Ref<FlxObject> set_target(platform::rt::Ref<FlxObject> value);
  void updateFollow();
  // Jumps to where following is heading, without easing.
  void snapToTarget();

  // -- Effects -------------------------------------------------------------------
  // Ignored while a flash shows, unless forced.
  void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, platform::rt::Callable onComplete = nullptr,
             bool force = false);
  // Ignored while a fade runs, unless forced.
  void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
            platform::rt::Callable onComplete = nullptr, bool force = false);
  // Replaces a running shake unless `force` is false. A duration of 0 or
  // less does nothing.
  void shake(double intensity = 0.05, double duration = 0.5, platform::rt::Callable onComplete = nullptr,
             bool force = true, flixel::util::FlxAxes axes = flixel::util::FlxAxes::XY);
  // Stops all three without their callbacks.
  void stopFX();
  void updateFlash(double elapsed);
  void updateFade(double elapsed);
  void completeFade();
  void updateShake(double elapsed);
  // Paints the flash, then the fade, over the view.
  void drawFX();

  // -- Drawing -------------------------------------------------------------------
  // Drawing calls of sprites (virtual so tests can record them). Tile rendering batches `frame`; blit rendering
  // paints `pixels` into the camera's buffer. A null blend is normal blending.
  virtual void drawPixels(flixel::graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                          const flixel::math::FlxMatrix& matrix, platform::geom::ColorTransform* transform = nullptr,
                          std::optional<platform::display::BlendMode> blend = std::nullopt, bool smoothing = false,
                          flixel::graphics::tile::FlxGraphicsShader* shader = nullptr);
  // The frame unrotated and unscaled with its top-left corner at `destPoint`.
  virtual void copyPixels(flixel::graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                          platform::geom::Rectangle* sourceRect, const platform::geom::Point& destPoint,
                          platform::geom::ColorTransform* transform = nullptr,
                          std::optional<platform::display::BlendMode> blend = std::nullopt, bool smoothing = false,
                          flixel::graphics::tile::FlxGraphicsShader* shader = nullptr);
  // Textured triangles with vertex positions relative to `position`.
  void drawTriangles(flixel::graphics::FlxGraphic* graphic, const std::vector<double>& vertices,
                     const std::vector<int32_t>& indices, const std::vector<double>& uvtData,
                     const std::vector<int32_t>* colors = nullptr, flixel::math::FlxPoint* position = nullptr,
                     std::optional<platform::display::BlendMode> blend = std::nullopt, bool repeat = false,
                     bool smoothing = false);
  // The quad item the next quad goes into: the newest one while it is the
  // last of the stack and has the same key, else a new one.
  QuadsItemRef startQuadBatch(flixel::graphics::FlxGraphic* graphic, bool colored, bool hasColorTransform = false,
                              std::optional<platform::display::BlendMode> blend = std::nullopt, bool smooth = false,
                              flixel::graphics::tile::FlxGraphicsShader* shader = nullptr);
  TrianglesItemRef startTrianglesBatch(flixel::graphics::FlxGraphic* graphic, bool smoothing = false,
                                       bool isColored = false,
                                       std::optional<platform::display::BlendMode> blend = std::nullopt);
  TrianglesItemRef getNewDrawTrianglesItem(flixel::graphics::FlxGraphic* graphic, bool smoothing = false,
                                           bool isColored = false,
                                           std::optional<platform::display::BlendMode> blend = std::nullopt);
  // Gives every item back to the free lists and empties the stack.
  void clearDrawStack();
  // Every item of the stack, in drawing order.
  void render();
  // The whole view in one colour (tile mode: on `graphics`, else the canvas).
  void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0,
            platform::display::Graphics* graphics = nullptr);

  // -- State ---------------------------------------------------------------------
  double x = 0;
  double y = 0;
  // Changed only through setScale.
  double scaleX = 0;
  double scaleY = 0;
  // The scale times the scale mode's factors.
  double totalScaleX = 0;
  double totalScaleY = 0;
  std::optional<FlxCameraFollowStyle> style;
  // Watched, not owned: a target that goes away ends the following.
  platform::rt::WeakRef<FlxObject> target;
  PointRef targetOffset;
  // Easing of the scroll towards the follow target (set_followLerp).
  double followLerp = 1;
  // Camera pixels inside which the target moves without scrolling; null
  // keeps it centred.
  RectRef deadzone;
  std::optional<double> minScrollX;
  std::optional<double> maxScrollX;
  std::optional<double> minScrollY;
  std::optional<double> maxScrollY;
  // The world point shown at the view's top-left corner.
  PointRef scroll;
  // Blit mode: the camera image.
  platform::rt::Ref<platform::display::BitmapData> buffer;
  uint32_t bgColor = 0xFF000000;
  // Blit mode: the sprite whose pixels are `buffer`.
  platform::rt::Ref<FlxSprite> screen;
  bool useBgAlphaBlending = false;
  // Stands for the camera in the game's display list.
  platform::rt::Ref<platform::display::Sprite> flashSprite;
  bool pixelPerfectRender = false;
  int32_t width = 0;
  int32_t height = 0;
  // The visible part of the width x height area at the current scale.
  double viewOffsetX = 0;
  double viewOffsetY = 0;
  double viewOffsetWidth = 0;
  double viewOffsetHeight = 0;
  double viewWidth = 0;
  double viewHeight = 0;
  // Smoothing of everything this camera draws.
  bool antialiasing = false;
  // Look-ahead factor of the follow, per axis.
  PointRef followLead;
  bool filtersEnabled = true;
  // The zoom at which the display objects have their natural size.
  double initialZoom = 1;
  // Tile mode: receives every draw command.
  platform::rt::Ref<platform::display::Sprite> canvas;

  // Follow and effect state.
  PointRef _lastTargetPosition;
  PointRef _scrollTarget;
  uint32_t _fxFlashColor = 0;
  double _fxFlashDuration = 0;
  platform::rt::Callable _fxFlashComplete;
  double _fxFlashAlpha = 0;
  uint32_t _fxFadeColor = 0;
  double _fxFadeDuration = 0;
  bool _fxFadeIn = false;
  platform::rt::Callable _fxFadeComplete;
  bool _fxFadeCompleted = true;
  double _fxFadeAlpha = 0;
  double _fxShakeIntensity = 0;
  double _fxShakeDuration = 0;
  platform::rt::Callable _fxShakeComplete;
  flixel::util::FlxAxes _fxShakeAxes = flixel::util::FlxAxes::XY;

  // Display parts: the clip (child of flashSprite), and in blit mode the
  // bitmap showing `buffer`, the fill area and point, and the fill bitmap.
  platform::rt::Ref<platform::display::Sprite> _scrollRect;
  platform::rt::Ref<platform::display::Bitmap> _flashBitmap;
  platform::rt::Ref<platform::geom::Rectangle> _flashRect;
  platform::rt::Ref<platform::geom::Point> _flashPoint;
  platform::rt::Ref<platform::display::BitmapData> _fill;
  // From the camera's top-left corner to its centre, in screen pixels.
  PointRef _flashOffset;
  // Scratch rectangle of triangle drawing.
  RectRef _bounds;

  // The draw stack: first and last item, newest quad and triangle items.
  platform::rt::Ref<flixel::graphics::tile::FlxDrawBaseItem> _headOfDrawStack;
  platform::rt::Ref<flixel::graphics::tile::FlxDrawBaseItem> _currentDrawItem;
  QuadsItemRef _headTiles;
  TrianglesItemRef _headTriangles;

 private:
  // Reflection entry points for calls whose C++ form takes references.
  void rt_drawPixels(flixel::graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                     flixel::math::FlxMatrix* matrix, platform::geom::ColorTransform* transform,
                     std::optional<platform::display::BlendMode> blend, bool smoothing,
                     flixel::graphics::tile::FlxGraphicsShader* shader);
  void rt_copyPixels(flixel::graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                     platform::geom::Rectangle* sourceRect, platform::geom::Point* destPoint,
                     platform::geom::ColorTransform* transform, std::optional<platform::display::BlendMode> blend,
                     bool smoothing, flixel::graphics::tile::FlxGraphicsShader* shader);
  void rt_drawTriangles(flixel::graphics::FlxGraphic* graphic, std::vector<double> vertices,
                        std::vector<int32_t> indices, std::vector<double> uvtData,
                        std::optional<std::vector<int32_t>> colors, flixel::math::FlxPoint* position,
                        std::optional<platform::display::BlendMode> blend, bool repeat, bool smoothing);
  bool rt_containsPoint(flixel::math::FlxPoint* point, double width, double height) const;
  void rt_setFilters(FilterList filters) { setFilters(std::move(filters)); }

  // The tile-mode half of drawPixels and copyPixels.
  void batchQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
                 platform::geom::ColorTransform* transform, std::optional<platform::display::BlendMode> blend,
                 bool smoothing, flixel::graphics::tile::FlxGraphicsShader* shader);
  // Puts a new item at the end of the stack.
  void appendToStack(flixel::graphics::tile::FlxDrawBaseItem* item);
  // Paints a colour over the view with an effect's strength.
  void drawEffect(uint32_t color, double strength);

  double zoom = 1;
  double alpha = 1;
  double angle = 0;
  uint32_t color = 0xFFFFFFFF;
  FilterList _filters;
  // Blit mode: camera pixels to buffer pixels while zoomed out.
  flixel::math::FlxMatrix _blitMatrix;
  bool _useBlitMatrix = false;
  PointRef _point;
  flixel::math::FlxMatrix _helperMatrix;
  platform::geom::Point _helperPoint;
};

}  // namespace flixel
