/*
 * Paints the group's members into one bitmap that is faded before each repaint, and shows that
 * bitmap as the sprite's own picture. draw counts its calls, then runs fade, runs paint for each
 * existing member, and hands the bitmap to the sprite if it is not already shown. A changed size
 * replaces the bitmap, which wipes the trail. Until constructed sets _ready, the size setters pass
 * straight through to the base class.
 */
#include "engine/addons/effects/FlxTrailArea.h"

#include <cmath>
#include <numbers>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::addons::effects {

using flixel::util::FlxDestroyUtil;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::toInt32;

FlxTrailArea::FlxTrailArea(int32_t x, int32_t y, int32_t width, int32_t height, double alphaMultiplierArg,
                           int32_t delayArg, bool simpleRenderArg, bool antialiasingArg,
                           std::optional<platform::display::BlendMode> trailBlendMode)
    : FlxSprite(x, y),
      delay(delayArg),
      simpleRender(simpleRenderArg),
      blendMode(trailBlendMode),
      alphaMultiplier(alphaMultiplierArg),
      _initWidth(width),
      _initHeight(height),
      _initAntialiasing(antialiasingArg) {}

void FlxTrailArea::constructed() {
  FlxSprite::constructed();
  group = make<SpriteGroup>();
  set_antialiasing(_initAntialiasing);
  _fade = make<platform::geom::ColorTransform>();
  _ready = true;
  // Creates the first bitmap, which set_pixels then shows, so the two calls must keep this order.
  // The default sides of 0 cover the game's area.
  setSize(_initWidth, _initHeight);
  set_pixels(_areaPixels);
}

FlxTrailArea::SpriteRef FlxTrailArea::add(const SpriteRef& sprite) { return group ? group->add(sprite) : nullptr; }

void FlxTrailArea::resetTrail() {
  if (!_areaPixels) return;
  auto pixels = _areaPixels->writablePixels();
  std::fill(pixels.begin(), pixels.end(), 0u);
}

// After set-up, the sprite's graphic keeps the old bitmap until the next repaint in draw notices
// the difference.
void FlxTrailArea::newArea(double width, double height) {
  _areaPixels = make<BitmapData>(toInt32(width), toInt32(height), true, 0);
}

void FlxTrailArea::setSize(double width, double height) {
  if (!_ready) return FlxSprite::setSize(width, height);
  if (width <= 0) width = FlxG::width;
  if (height <= 0) height = FlxG::height;
  // An unchanged size keeps the bitmap and the trail in it. Changing both sides here allocates
  // once, where set_width followed by set_height would allocate twice.
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  newArea(_width, _height);
}

double FlxTrailArea::set_width(double value) {
  if (!_ready) return FlxSprite::set_width(value);
  if (value <= 0) value = FlxG::width;
  if (value != _width) newArea(value, _height);
  return _width = value;
}

double FlxTrailArea::set_height(double value) {
  if (!_ready) return FlxSprite::set_height(value);
  if (value <= 0) value = FlxG::height;
  if (value != _height) newArea(_width, value);
  return _height = value;
}

// The public fields are read afresh at each repaint, so they can be changed at run time.
// Multipliers apply first, then offsets on the 0 to 255 scale: at 0.8 an opaque pixel's alpha goes
// 255, 204, about 163.
void FlxTrailArea::fade() {
  _fade->redMultiplier = redMultiplier;
  _fade->greenMultiplier = greenMultiplier;
  _fade->blueMultiplier = blueMultiplier;
  _fade->alphaMultiplier = alphaMultiplier;
  _fade->redOffset = redOffset;
  _fade->greenOffset = greenOffset;
  _fade->blueOffset = blueOffset;
  _fade->alphaOffset = alphaOffset;
  _flashRect2->setTo(0, 0, _areaPixels->get_width(), _areaPixels->get_height());
  _areaPixels->colorTransform(_flashRect2.get(), _fade.get());
}

void FlxTrailArea::paint(FlxSprite& member) {
  // The place relative to the area's corner: a member at x 120 with offset 4, in an area at x 100,
  // lands at 16.
  const double dx = member.x - x - member.offset->x;
  const double dy = member.y - y - member.offset->y;
  BitmapRef source = member.updateFramePixels();
  if (!source) return;
  // The quick path merges the plain frame, so the member's scale, angle and colour transform and
  // the area's blend mode have no effect.
  if (simpleRender) {
    _flashRect2->setTo(0, 0, member.frameWidth, member.frameHeight);
    _flashPoint->setTo(dx, dy);
    _areaPixels->copyPixels(source.get(), _flashRect2.get(), _flashPoint.get(), nullptr, nullptr, true);
    return;
  }
  _matrix->identity();
  const bool scaled = member.scale->x != 1 || member.scale->y != 1;
  // A baked rotation is already in the frame's pixels; turning the frame again would apply the
  // angle twice.
  const bool rotated = member.angle != 0 && member.bakedRotationAngle <= 0;
  if (scaled || rotated) {
    // Moving the origin to (0, 0) first makes it the fixed point. With origin 8 and scale 2, a
    // pixel at 0 goes to -8, then -16, then back to -8, while the pixel at 8 stays at 8.
    _matrix->translate(-member.origin->x, -member.origin->y);
    if (scaled) _matrix->scale(member.scale->x, member.scale->y);
    if (rotated) _matrix->rotate(member.angle * std::numbers::pi / 180);
    _matrix->translate(member.origin->x, member.origin->y);
  }
  _matrix->translate(dx, dy);
  _areaPixels->draw(source.get(), _matrix.get(), member.colorTransform.get(),
                    blendMode.value_or(platform::display::BlendMode::NORMAL), nullptr, antialiasing);
}

void FlxTrailArea::draw() {
  // With delay 2 every second draw repaints, but FlxSprite::draw below runs on every call.
  if (++_counter >= delay && _areaPixels) {
    _counter = 0;
    // Fading before painting leaves this round's paintings at full strength.
    fade();
    for (size_t i = 0; group && i < group->members.size(); ++i) {
      SpriteRef member = group->members[i];
      if (member && member->get_exists()) paint(*member);
    }
    // The same bitmap again needs no new graphic: its pixels upload by version.
    if (!graphic || graphic->bitmap != _areaPixels) set_pixels(_areaPixels);
  }
  FlxSprite::draw();
}

void FlxTrailArea::destroy() {
  group = FlxDestroyUtil::destroy(group);
  blendMode = std::nullopt;
  // While the sprite still shows this bitmap its graphic holds it, so it is disposed of here only
  // when the two differ. The comparison needs the sprite's pixels and so comes before
  // FlxSprite::destroy.
  if (get_pixels() != _areaPixels) FlxDestroyUtil::dispose(_areaPixels);
  _areaPixels = nullptr;
  FlxSprite::destroy();
}

}  // namespace flixel::addons::effects

RT_REFLECT(flixel::addons::effects::FlxTrailArea, "flixel.addons.effects.FlxTrailArea") {
  using platform::rt::Value;
  using T = flixel::addons::effects::FlxTrailArea;
  c.constructor<int32_t, int32_t, int32_t, int32_t, double, int32_t, bool, bool,
                std::optional<platform::display::BlendMode>>({0, 0, 0, 0, 0.8, 2, false, false, Value()});
  c.field("delay", &T::delay);
  c.field("simpleRender", &T::simpleRender);
  c.field("group", &T::group);
  c.field("redMultiplier", &T::redMultiplier);
  c.field("greenMultiplier", &T::greenMultiplier);
  c.field("blueMultiplier", &T::blueMultiplier);
  c.field("alphaMultiplier", &T::alphaMultiplier);
  c.field("redOffset", &T::redOffset);
  c.field("greenOffset", &T::greenOffset);
  c.field("blueOffset", &T::blueOffset);
  c.field("alphaOffset", &T::alphaOffset);
  c.field("_counter", &T::_counter);
  c.field("_areaPixels", &T::_areaPixels);
  c.method("add", &T::add);
  c.method("resetTrail", &T::resetTrail);
  c.method("setSize", &T::setSize);
  c.method("draw", &T::draw);
  c.method("destroy", &T::destroy);
}
