#pragma once
// A sprite covering a rectangle into whose bitmap a group of other sprites
// is painted again and again while the earlier paintings fade: every
// `delay` draws the bitmap is faded by a colour transform, then every
// existing member is drawn into it at its current place. Moving sprites
// leave smeared trails.
//
// A `delay` of 1 or less repaints on every draw.

#include <cstdint>
#include <optional>

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "platform/display/BlendMode.h"

namespace flixel::addons::effects {

class FlxTrailArea : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxTrailArea, flixel::FlxSprite)
 public:
  using SpriteGroup = flixel::group::FlxTypedGroup<flixel::FlxSprite>;

  FlxTrailArea(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0, double alphaMultiplier = 0.8,
               int32_t delay = 2, bool simpleRender = false, bool antialiasing = false,
               std::optional<platform::display::BlendMode> trailBlendMode = std::nullopt);
  void constructed() override;

  SpriteRef add(const SpriteRef& sprite);
  void resetTrail();
  // A side <= 0 becomes the game's; a new size starts an empty bitmap.
  void setSize(double width, double height) override;
  double set_width(double value) override;
  double set_height(double value) override;
  double get_width() const override { return _width; }
  double get_height() const override { return _height; }
  void draw() override;
  void destroy() override;

  int32_t delay = 2;
  bool simpleRender = false;
  std::optional<platform::display::BlendMode> blendMode;
  platform::rt::Ref<SpriteGroup> group;
  double redMultiplier = 1.0;
  double greenMultiplier = 1.0;
  double blueMultiplier = 1.0;
  double alphaMultiplier = 0.8;
  double redOffset = 0;
  double greenOffset = 0;
  double blueOffset = 0;
  double alphaOffset = 0;
  int32_t _counter = 0;
  double _width = 1;
  double _height = 1;
  BitmapRef _areaPixels;

 private:
  void newArea(double width, double height);
  void fade();
  void paint(FlxSprite& member);

  // Constructor arguments, used by `constructed`.
  int32_t _initWidth, _initHeight;
  bool _initAntialiasing;
  // The sprite's own set-up writes its size before the area exists.
  bool _ready = false;
  platform::rt::Ref<platform::geom::ColorTransform> _fade;
};

}  // namespace flixel::addons::effects
