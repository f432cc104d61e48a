/*
 * Builds and animates the loading screen. `create` lays it out in half-size coordinates inside
 * `_buffer`, which is drawn at scale 2, and leaves the moving parts in fields; `update` then turns
 * the progress fraction into bar width, text and fade values, and `destroy` takes the buffer off
 * and lets go of the parts. Stacking follows the order of the `addChild` calls, so moving one
 * changes what covers what.
 */
#include "engine/system/FlxPreloader.h"

#include <cmath>
#include <random>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/GraphicLogoCorners.h"
#include "engine/system/GraphicLogoLight.h"
#include "platform/app/Stage.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/TextFormat.h"

namespace flixel::system {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Sprite;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// A new uniform value in [0, 1) on every call.
double randomAlpha() {
  // Static, so the generator is seeded once and later calls carry on its sequence.
  static std::mt19937 engine(std::random_device{}());
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

// Needs `_width` and `_height`, so `create` sets them first. It is called twice, for the logo and
// its glow, which therefore coincide.
Ref<Sprite> FlxPreloader::makeLogo() const {
  auto logo = make<Sprite>();
  FlxAssets::drawLogo(logo->get_graphics().get());
  // Grows with the screen: a `_height` of 240 gives 240 / 8 * 0.04 = 1.2. It is applied before
  // centring, because the width and height read back below must be the scaled ones.
  double scale = _height / 8.0 * 0.04;
  logo->set_scaleX(scale);
  logo->set_scaleY(scale);
  logo->set_x((_width - logo->get_width()) / 2);
  logo->set_y((_height - logo->get_height()) / 2);
  return logo;
}

void FlxPreloader::create() {
  _buffer = make<Sprite>();
  _buffer->set_scaleX(2);
  _buffer->set_scaleY(2);
  addChild(_buffer);
  platform::display::Stage* stage = get_stage();
  // Halved to match the buffer's scale of 2: a 640 by 480 stage gives 320 by 240. Without a stage
  // both are 0.
  _width = static_cast<int32_t>((stage ? stage->get_stageWidth() : 0) / 2);
  _height = static_cast<int32_t>((stage ? stage->get_stageHeight() : 0) / 2);

  _buffer->addChild(make<Bitmap>(make<BitmapData>(_width, _height, false, 0xFF00345Eu)));

  auto glow = createBitmap(Value::ofClass(_FlxPreloader::GraphicLogoLight::static_class()),
                           Callable::from([this](Ref<Bitmap> light) {
                             light->set_width(_height);
                             light->set_height(_height);
                             light->set_x((_width - light->get_width()) / 2);
                           }));
  glow->set_smoothing(true);
  _buffer->addChild(glow);

  _bmpBar = make<Bitmap>(make<BitmapData>(1, 7, false, 0xFF5F6AFFu));
  _bmpBar->set_x(4);
  // The bar is 7 high, so this leaves 4 pixels under it, the same as the gap at its left.
  _bmpBar->set_y(_height - 11);
  _buffer->addChild(_bmpBar);

  _text = make<platform::display::TextField>();
  _text->set_defaultTextFormat(make<platform::text::TextFormat>(FlxAssets::FONT_DEFAULT, 8.0, 0x5F6AFFu));
  _text->set_embedFonts(true);
  _text->set_selectable(false);
  _text->set_multiline(false);
  _text->set_x(2);
  _text->set_y(_bmpBar->get_y() - 11);
  _text->set_width(200);
  _buffer->addChild(_text);

  _logo = makeLogo();
  _buffer->addChild(_logo);
  _logoGlow = makeLogo();
  _logoGlow->set_blendMode(BlendMode::SCREEN);
  _buffer->addChild(_logoGlow);

  // The vignette covers the whole buffer.
  auto corners = createBitmap(Value::ofClass(_FlxPreloader::GraphicLogoCorners::static_class()),
                              Callable::from([this](Ref<Bitmap> vignette) {
                                vignette->set_width(_width);
                                vignette->set_height(_height);
                              }));
  corners->set_smoothing(true);
  _buffer->addChild(corners);

  auto lines = make<BitmapData>(_width, _height, false, 0xFFFFFFFFu);
  for (int32_t y = 0; y < _height; y += 2) {
    platform::geom::Rectangle row(0, y, _width, 1);
    lines->fillRect(&row, 0xFF000000u);
  }
  auto scanLines = make<Bitmap>(lines);
  scanLines->set_blendMode(BlendMode::OVERLAY);
  scanLines->set_alpha(0.25);
  _buffer->addChild(scanLines);

  FlxBasePreloader::create();
}

void FlxPreloader::update(double percent) {
  // Covers calls before `create` or after `destroy`, when the parts used below are null.
  if (!_buffer) return;
  // The bitmap is 1 pixel wide, so its scale is its width: with a `_width` of 320, 0.5 gives 156,
  // and 1 gives 312, which ends 4 pixels short of the right edge.
  _bmpBar->set_scaleX(percent * (_width - 8));
  std::string version = FlxG::VERSION ? FlxG::VERSION->toString() : std::string();
  _text->set_text(version + " " + std::to_string(static_cast<int64_t>(std::floor(percent * 100))) + "%");
  const double p = percent;
  // The glow flickers first, then the logo, each with a new random alpha per call. No branch takes
  // values from 0.7 to 0.8, so the alphas set last stay in place there.
  if (p < 0.1) {
    _logoGlow->set_alpha(0);
    _logo->set_alpha(0);
  } else if (p < 0.15) {
    _logoGlow->set_alpha(randomAlpha());
    _logo->set_alpha(0);
  } else if (p < 0.2) {
    _logoGlow->set_alpha(0);
    _logo->set_alpha(0);
  } else if (p < 0.25) {
    _logoGlow->set_alpha(0);
    _logo->set_alpha(randomAlpha());
  } else if (p < 0.7) {
    _logoGlow->set_alpha((p - 0.45) / 0.45);
    _logo->set_alpha(1);
  } else if (p > 0.8 && p < 0.9) {
    _logoGlow->set_alpha(1 - (p - 0.8) / 0.1);
    _logo->set_alpha(0);
  } else if (p > 0.9) {
    // Fades the buffer with everything in it over the last tenth: 0.95 gives about 0.5 and 1 gives
    // 0.
    _buffer->set_alpha(1 - (p - 0.9) / 0.1);
  }
}

void FlxPreloader::destroy() {
  if (_buffer) removeChild(_buffer);
  _buffer = nullptr;
  _bmpBar = nullptr;
  _text = nullptr;
  _logo = nullptr;
  _logoGlow = nullptr;
  FlxBasePreloader::destroy();
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxPreloader, "flixel.system.FlxPreloader") {
  using platform::rt::Value;
  c.constructor<double>({Value(0.0)});
  c.field("_buffer", &FlxPreloader::_buffer);
  c.field("_bmpBar", &FlxPreloader::_bmpBar);
  c.field("_text", &FlxPreloader::_text);
  c.field("_logo", &FlxPreloader::_logo);
  c.field("_logoGlow", &FlxPreloader::_logoGlow);
}
