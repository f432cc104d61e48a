#pragma once
// The engine's drawable object: a positioned object that shows one frame of
// a cached graphic. It holds the graphic (its use count kept), the frames
// cut from it and the current frame, an animation controller that changes
// the frame over time, and the transforms applied when drawing: scale and
// origin (the pivot of scale and rotation), offset (the drawn image's
// displacement from the hitbox), flips, alpha, colour, blend, shader and a
// clip rectangle.
//
// What is drawn is `_frame`, the sprite's own copy of `frame` clipped to
// `clipRect`. `framePixels` is a rendering of the current frame with flips
// and colour applied; in tile rendering it is made only when something asks
// for it (drawFrame, useFramePixels, pixelsOverlapPoint).
//
// Built in two phases like every positioned object: the constructor keeps
// its arguments and `constructed()` runs the set-up, then loads the simple
// graphic, so overrides in subclasses take part.
//
// Graphics made with makeGraphic (without `unique`), and graphics loaded
// from the same source, are shared through the bitmap cache: stamp and
// replaceColor change the pixels every sprite of that graphic shows.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Value.h"

namespace platform::display {
class BitmapData;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::tile {
class FlxGraphicsShader;
}

namespace flixel {

class FlxSprite : public FlxObject {
  RT_DECLARE_CLASS(FlxSprite, FlxObject)
 public:
  using SpriteRef = platform::rt::Ref<FlxSprite>;
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;
  using FrameRef = platform::rt::Ref<flixel::graphics::frames::FlxFrame>;
  using FramesRef = platform::rt::Ref<flixel::graphics::frames::FlxFramesCollection>;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using ShaderRef = platform::rt::Ref<flixel::graphics::tile::FlxGraphicsShader>;
  using AnimationRef = platform::rt::Ref<flixel::animation::FlxAnimationController>;
  using Color = flixel::util::FlxColor;
  using Blend = std::optional<platform::display::BlendMode>;

  // The flips a facing direction asks for.
  struct FacingFlip {
    bool x = false;
    bool y = false;
  };

  explicit FlxSprite(double x = 0, double y = 0, flixel::system::FlxGraphicSource simpleGraphic = {});
  ~FlxSprite() override;

  void constructed() override;

  // -- Life cycle ----------------------------------------------------------------
  void initVars() override;
  void destroy() override;
  // A new sprite at (0, 0) sharing this one's frames and animations.
  virtual SpriteRef clone();

  // -- Loading a graphic (each returns the sprite) ---------------------------------
  // Shares another sprite's frames, animations and clip rectangle.
  virtual FlxSprite* loadGraphicFromSprite(FlxSprite* sprite);
  // A cached graphic, a bitmap or an asset key. A source the cache cannot
  // turn into a graphic leaves the sprite as it was.
  virtual FlxSprite* loadGraphic(const flixel::system::FlxGraphicSource& graphic, bool animated = false,
                                 int32_t frameWidth = 0, int32_t frameHeight = 0, bool unique = false,
                                 const std::string& key = "");
  // A pre-rotated sheet of `rotations` steps; frame >= 0 takes one square
  // frame of a single-row strip.
  virtual FlxSprite* loadRotatedGraphic(const flixel::system::FlxGraphicSource& graphic, int32_t rotations = 16,
                                        int32_t frame = -1, bool antiAliasing = false, bool autoBuffer = false,
                                        const std::string& key = "");
  FlxSprite* loadRotatedFrame(const FrameRef& frame, int32_t rotations = 16, bool antiAliasing = false,
                              bool autoBuffer = false);
  // A solid rectangle. Without `unique`, sprites asking for the same size and
  // colour share one bitmap.
  virtual FlxSprite* makeGraphic(int32_t width, int32_t height, Color color = Color(0xFFFFFFFFu), bool unique = false,
                                 const std::string& key = "");
  // Called whenever new frames are set; for subclasses.
  virtual void graphicLoaded() {}
  // The built-in placeholder when there is nothing to draw.
  void checkEmptyFrame();

  // -- Frames ----------------------------------------------------------------------
  const FramesRef& get_frames() const { return frames; }
  // Drops every animation.
  virtual FramesRef set_frames(FramesRef value);
  // Keeps the animations (and the playing one where it was) when asked.
  FlxSprite* setFrames(FramesRef value, bool saveAnimations = true);
  const FrameRef& get_frame() const { return frame; }
  // Null shows the first frame of `frames` when there is one.
  virtual FrameRef set_frame(FrameRef value);
  void resetFrame();
  const GraphicRef& get_graphic() const { return graphic; }
  // Keeps the use counts of the old and the new graphic.
  virtual GraphicRef set_graphic(GraphicRef value);
  virtual BitmapRef get_pixels();
  virtual BitmapRef set_pixels(BitmapRef value);
  int32_t get_numFrames() const { return numFrames; }

  // -- Size and pivot --------------------------------------------------------------
  // Hitbox = drawn size, image centred on it, origin at the frame's centre.
  virtual void updateHitbox();
  void centerOffsets(bool adjustPosition = false);
  void centerOrigin();
  // A side <= 0 keeps the proportions; the hitbox is left alone.
  void setGraphicSize(int32_t width = 0, int32_t height = 0);
  PointRef getGraphicMidpoint(PointRef point = nullptr);
  virtual void resetHelpers();
  void resetFrameSize();
  void resetSizeFromFrame();
  void resetSize();

  // -- Facing, flips, clipping and drawing options ------------------------------------
  int32_t get_facing() const { return facing; }
  virtual int32_t set_facing(int32_t direction);
  void setFacingFlip(int32_t direction, bool flipX, bool flipY);
  // `_facingFlip` as a dynamic value: direction -> {x, y}.
  platform::rt::Value facingFlipTable() const;
  bool get_flipX() const { return flipX; }
  bool get_flipY() const { return flipY; }
  virtual bool set_flipX(bool value);
  virtual bool set_flipY(bool value);
  const RectRef& get_clipRect() const { return clipRect; }
  // Rounds the rectangle in place and re-clips the shown frame.
  virtual RectRef set_clipRect(RectRef rect);
  Blend get_blend() const { return blend; }
  virtual Blend set_blend(Blend value) { return blend = value; }
  bool get_antialiasing() const { return antialiasing; }
  bool set_antialiasing(bool value) { return antialiasing = value; }
  bool get_useFramePixels() const { return useFramePixels; }
  bool set_useFramePixels(bool value);

  // -- Drawing ------------------------------------------------------------------------
  void draw() override;
  bool isSimpleRender(FlxCamera* camera = nullptr);
  bool isSimpleRenderBlit(FlxCamera* camera = nullptr);
  void drawSimple(FlxCamera* camera);
  void drawComplex(FlxCamera* camera);
  bool isOnScreen(FlxCamera* camera = nullptr) override;
  virtual void calcFrame(bool runOnCpp = false);
  // Brings `framePixels` up to date.
  virtual void drawFrame(bool force = false);
  BitmapRef updateFramePixels();
  bool checkFlipX();
  bool checkFlipY();
  void updateTrig();
  double set_angle(double value) override;

  // -- Colour ---------------------------------------------------------------------------
  double get_alpha() const { return alpha; }
  // Clamped to 0..1.
  virtual double set_alpha(double value);
  Color get_color() const { return color; }
  // Keeps all 32 bits: 0xFFFFFFFF is not plain white.
  virtual Color set_color(Color value);
  virtual void updateColorTransform();
  void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                         double alphaMultiplier = 1, int32_t redOffset = 0, int32_t greenOffset = 0,
                         int32_t blueOffset = 0, int32_t alphaOffset = 0);

  // -- Update ---------------------------------------------------------------------------
  void update(double elapsed) override;
  void updateAnimation(double elapsed);

  // -- Pixels ---------------------------------------------------------------------------
  // Draws the brush's current frame into this sprite's graphic at (x, y)
  // relative to this sprite's current frame.
  virtual void stamp(FlxSprite* brush, int32_t x = 0, int32_t y = 0);
  virtual std::optional<std::vector<PointRef>> replaceColor(Color color, Color newColor, bool fetchPositions = false);
  // The pixel under a world point, its alpha times `alpha` against mask.
  virtual bool pixelsOverlapPoint(const PointRef& point, int32_t mask = 0xFF, FlxCamera* camera = nullptr);

  // What update() and draw() read first lives in objects apart from the
  // sprite (its points, its animation, its frame and matrix): a group asks
  // for them a few members ahead, so that a field of many sprites does not
  // wait on each of them in turn.
  void prefetchUpdateState() const noexcept {
    __builtin_prefetch(last.get());
    __builtin_prefetch(velocity.get());
    __builtin_prefetch(acceleration.get());
    __builtin_prefetch(drag.get());
    __builtin_prefetch(maxVelocity.get());
    if (const auto* controller = animation.get()) {
      __builtin_prefetch(controller);
      __builtin_prefetch(controller->get_curAnim().get());
    }
  }
  void prefetchDrawState() const noexcept {
    __builtin_prefetch(_frame.get());
    __builtin_prefetch(_point.get());
    __builtin_prefetch(scrollFactor.get());
    __builtin_prefetch(offset.get());
    __builtin_prefetch(origin.get());
    __builtin_prefetch(scale.get());
    __builtin_prefetch(_matrix.get());
    __builtin_prefetch(colorTransform.get());
  }

  // -- State ------------------------------------------------------------------------------
  AnimationRef animation;
  BitmapRef framePixels;
  bool useFramePixels = true;
  bool antialiasing = false;
  bool dirty = true;
  FrameRef frame;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t numFrames = 0;
  FramesRef frames;
  GraphicRef graphic;
  double bakedRotationAngle = 0;
  double alpha = 1;
  int32_t facing = RIGHT;
  bool flipX = false;
  bool flipY = false;
  PointRef origin;
  PointRef offset;
  PointRef scale;
  Blend blend;
  Color color = Color(0xFFFFFF);
  platform::rt::Ref<platform::geom::ColorTransform> colorTransform;
  bool useColorTransform = false;
  RectRef clipRect;
  ShaderRef shader;

  FrameRef _frame;
  GraphicRef _frameGraphic;
  int32_t _facingHorizontalMult = 1;
  int32_t _facingVerticalMult = 1;
  platform::rt::Ref<platform::geom::Point> _flashPoint;
  platform::rt::Ref<platform::geom::Rectangle> _flashRect;
  platform::rt::Ref<platform::geom::Rectangle> _flashRect2;
  platform::rt::Ref<platform::geom::Point> _flashPointZero;
  platform::rt::Ref<flixel::math::FlxMatrix> _matrix;
  PointRef _halfSize;
  double _sinAngle = 0;
  double _cosAngle = 1;
  bool _angleChanged = true;
  std::map<int32_t, FacingFlip> _facingFlip;

 private:
  // Constructor argument, loaded in `constructed`.
  flixel::system::FlxGraphicSource _simpleGraphic;
};

}  // namespace flixel
