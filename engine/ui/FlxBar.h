#pragma once
// A sprite that shows a number between two ends as a partly filled bar: an
// "empty" picture with the matching part of a "filled" picture laid over
// it. The filled part grows in one of eight directions and snaps to
// `numDivisions` steps. A bar can mirror a named number field of a parent
// object, read by name every update, and follow the parent's position.
//
// Tile rendering (the game's): both pictures are cached graphics shared by
// key, and the filled part is the filled picture's frame clipped to the
// filled rectangle, drawn over the sprite's own frame. Blit rendering keeps
// both pictures as private bitmaps and composes them into the sprite's
// pixels whenever the value changes.
//
// Decided behaviour:
// - A value that is not a number is stored as it is, fires no callback,
//   shows no filled part and reads as `percent` 0; it never reaches an
//   integer conversion.
// - A parent field outside the range is compared clamped: the bar redraws
//   (and fires its callbacks) only when the clamped field changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/ui/FlxBarFillDirection.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/PropertyPath.h"
#include "platform/runtime/Value.h"

namespace flixel::ui {

class FlxBar : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxBar, flixel::FlxSprite)
 public:
  using ImageFrameRef = platform::rt::Ref<flixel::graphics::frames::FlxImageFrame>;
  using Colors = std::vector<flixel::util::FlxColor>;

  static constexpr const char* RANGE_ERROR = "FlxBar: max cannot be less than or equal to min";

  FlxBar(double x = 0, double y = 0, std::optional<FlxBarFillDirection> direction = std::nullopt,
         int32_t width = 100, int32_t height = 10, platform::rt::Value parentRef = platform::rt::Value(),
         std::string variable = "", double min = 0, double max = 100, bool showBorder = false);
  void constructed() override;

  // -- Pictures (each returns the bar) ------------------------------------------------
  FlxBar* createFilledBar(Color empty, Color fill, bool showBorder = false, Color border = Color(0xFFFFFFFFu));
  FlxBar* createColoredEmptyBar(Color empty, bool showBorder = false, Color border = Color(0xFFFFFFFFu));
  FlxBar* createColoredFilledBar(Color fill, bool showBorder = false, Color border = Color(0xFFFFFFFFu));
  FlxBar* createGradientBar(const Colors& empty, const Colors& fill, int32_t chunkSize = 1, int32_t rotation = 180,
                            bool showBorder = false, Color border = Color(0xFFFFFFFFu));
  FlxBar* createGradientEmptyBar(const Colors& empty, int32_t chunkSize = 1, int32_t rotation = 180,
                                 bool showBorder = false, Color border = Color(0xFFFFFFFFu));
  FlxBar* createGradientFilledBar(const Colors& fill, int32_t chunkSize = 1, int32_t rotation = 180,
                                  bool showBorder = false, Color border = Color(0xFFFFFFFFu));
  FlxBar* createImageBar(const flixel::system::FlxGraphicSource& empty = {},
                         const flixel::system::FlxGraphicSource& fill = {}, Color emptyBackground = Color(0xFF000000u),
                         Color fillBackground = Color(0xFF00FF00u));
  FlxBar* createImageEmptyBar(const flixel::system::FlxGraphicSource& empty = {},
                              Color background = Color(0xFF000000u));
  FlxBar* createImageFilledBar(const flixel::system::FlxGraphicSource& fill = {},
                               Color background = Color(0xFF00FF00u));

  // -- Value, range and parent -----------------------------------------------------
  // Throws RANGE_ERROR when max <= min, changing nothing.
  void setRange(double min, double max);
  double get_value() const { return value; }
  // Clamped into the range; returns its argument.
  double set_value(double v);
  double get_percent() const;
  // Ignored outside 0..100.
  double set_percent(double p);
  int32_t get_numDivisions() const { return numDivisions; }
  int32_t set_numDivisions(int32_t n);
  FlxBarFillDirection get_fillDirection() const { return fillDirection; }
  FlxBarFillDirection set_fillDirection(FlxBarFillDirection d);

  void setParent(platform::rt::Value parentRef, const std::string& variable, bool track = false,
                 int32_t offsetX = 0, int32_t offsetY = 0);
  void trackParent(int32_t offsetX, int32_t offsetY);
  void stopTrackingParent(int32_t posX, int32_t posY);
  void updateValueFromParent();
  // A null callback keeps the one set.
  void setCallbacks(platform::rt::Callable onEmpty, platform::rt::Callable onFilled, bool killOnEmpty = false);

  void updateBar();
  void updateEmptyBar();
  void updateFilledBar();

  ImageFrameRef get_frontFrames() const;
  ImageFrameRef set_frontFrames(ImageFrameRef value);
  ImageFrameRef get_backFrames() const;
  ImageFrameRef set_backFrames(ImageFrameRef value);

  // -- Overrides -----------------------------------------------------------------------
  std::string toString() override;
  void destroy() override;
  void update(double elapsed) override;
  void draw() override;
  BitmapRef set_pixels(BitmapRef value) override;

  // -- State ------------------------------------------------------------------------
  bool fixedPosition = true;
  double pxPerPercent = 0;
  PointRef positionOffset;
  bool killOnEmpty = false;
  double value = 0;
  double min = 0;
  double max = 100;
  double range = 100;
  double pct = 1;
  int32_t numDivisions = 100;
  platform::rt::Value parent;
  std::string parentVariable;
  int32_t barWidth;
  int32_t barHeight;
  ImageFrameRef frontFrames;
  FlxBarFillDirection fillDirection = FlxBarFillDirection::LEFT_TO_RIGHT;
  bool _fillHorizontal = true;
  FrameRef _frontFrame;
  RectRef _filledFlxRect;
  BitmapRef _emptyBar;
  platform::rt::Ref<platform::geom::Rectangle> _emptyBarRect;
  BitmapRef _filledBar;
  platform::rt::Ref<platform::geom::Point> _zeroOffset;
  platform::rt::Ref<platform::geom::Rectangle> _filledBarRect;
  platform::rt::Ref<platform::geom::Point> _filledBarPoint;
  int32_t _maxPercent = 100;
  platform::rt::Callable emptyCallback;
  platform::rt::Callable filledCallback;

  // Colours in key form: "0x" and eight upper-case hexadecimal digits.
  static std::string colorText(Color c);

 private:
  double clampToRange(double v) const;
  // The parent's field as a number: missing, null or not a number reads 0.
  double readParentValue();
  double readParentCoordinate(platform::rt::PropertyPath& path);
  BitmapRef coloredBitmap(Color fill, bool showBorder, Color border) const;
  BitmapRef gradientBitmap(const Colors& colors, int32_t chunkSize, int32_t rotation, bool showBorder,
                           Color border) const;
  std::string gradientKey(const Colors& colors, int32_t chunkSize, int32_t rotation, bool showBorder,
                          Color border) const;
  // Tile mode: the cached graphic under key, made by `make` when missing.
  ImageFrameRef cachedFrames(const std::string& key, BitmapRef (FlxBar::*make)() const);
  void takeEmptyPicture(const std::string& key, const BitmapRef& bitmap);
  void takeFilledPicture(const std::string& key, const BitmapRef& bitmap);
  // Blit mode: a sprite bitmap of the bar's size.
  void ensureBlitCanvas();
  void drawFilledFrame();

  std::optional<FlxBarFillDirection> _initDirection;
  bool _initBorder;
  platform::rt::PropertyPath _parentPath{""};
  platform::rt::PropertyPath _parentX{"x"};
  platform::rt::PropertyPath _parentY{"y"};
};

}  // namespace flixel::ui
