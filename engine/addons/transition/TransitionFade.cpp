/*
 * Covers or uncovers the screen with one sprite, `back`, whose picture is chosen once, when the
 * effect is built, from the data's direction. start() then lets setTweenValues() pick the matching
 * property names and end points, puts the sprite at the start values and hands the end values to a
 * tween. The tween's completion goes through finishTween() into the base's delayed report. Sheet
 * and tween must agree: the shares used for the end points only fit the sizes that makeSprite()
 * and getGradient() give the sheet.
 */
#include "engine/addons/transition/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/transition/GraphicDiagonalGradient.h"
#include "engine/addons/transition/TransitionStatus.h"
#include "engine/core/FlxG.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxGradient.h"
#include "platform/display/BitmapDataChannel.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::addons::transition {

using flixel::util::FlxColor;
using platform::display::BitmapData;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::toInt32;
using platform::rt::Value;

namespace {

constexpr FlxColor kTransparent{0x00000000u};
// Wipe sheets are painted, so each gets a key of its own, never a plain
// rectangle's.
constexpr const char* kSheetKey = "TransitionFade.sheet";

// A bitmap side from a region side: whole pixels, never below one.
int32_t side(double length) { return std::max(1, toInt32(length)); }

}  // namespace

TransitionFade::TransitionFade(DataRef data) : TransitionEffect(std::move(data)) {}

void TransitionFade::constructed() {
  TransitionEffect::constructed();
  // Missing data or a missing direction reads as (0, 0), which selects the plain alpha fade.
  const double dirX = _data && _data->direction ? _data->direction->x : 0;
  const double dirY = _data && _data->direction ? _data->direction->y : 0;
  back = makeSprite(dirX, dirY, _data ? _data->region.get() : nullptr);
  // A zero scroll factor pins the sheet to the screen, however far the camera has scrolled.
  back->scrollFactor->set(0, 0);
  add(back);
}

// Picks the picture by which direction components are non-zero; their size does not matter, only
// zero, positive or negative. A straight wipe gets a sheet twice the region's length: one half
// solid to cover, the other half a gradient that forms the soft leading edge.
FlxSprite::SpriteRef TransitionFade::makeSprite(double dirX, double dirY, const flixel::math::FlxRect* region) {
  const double rx = region ? region->x : 0, ry = region ? region->y : 0;
  const double rw = region ? region->width : FlxG::width, rh = region ? region->height : FlxG::height;
  const FlxColor color = _data ? _data->color : FlxColor(0xFFFFFFFFu);
  auto s = make<FlxSprite>(rx, ry);
  if (dirX == 0 && dirY == 0) {
    s->makeGraphic(side(rw), side(rh), color);
    // A region below one pixel shows nothing rather than a stray pixel.
    s->scale->set(rw >= 1 ? 1.0 : 0.0, rh >= 1 ? 1.0 : 0.0);
  } else if (dirX == 0 && std::fabs(dirY) > 0) {
    // The gradient goes into the half that leads the movement. With a region 480 high and a
    // downward wipe, the sheet is 960 high, rows 0 to 479 stay solid and the gradient fills rows
    // 480 to 959; upwards, it fills rows 0 to 479 instead.
    const double locY = dirY > 0 ? rh : 0;
    s->makeGraphic(1, side(rh * 2), color, true, kSheetKey);
    Ref<BitmapData> pixels = s->get_pixels();
    auto grad = flixel::util::FlxGradient::createGradientBitmapData(1, side(rh), {color, kTransparent}, 1,
                                                                    dirY > 0 ? 90 : 270, true);
    platform::geom::Point at(0, locY);
    pixels->copyPixels(grad.get(), grad->get_rect().get(), &at);
    s->set_pixels(pixels);
    s->scale->set(rw, 1.0);
    // Needed after the scale change: it makes the sprite's width and height the stretched ones,
    // which setTweenValues() reads, and corrects the offset so that the strip stretches from its
    // position and not around its centre.
    s->updateHitbox();
  } else if (std::fabs(dirX) > 0 && dirY == 0) {
    const double locX = dirX > 0 ? rw : 0;
    s->makeGraphic(side(rw * 2), 1, color, true, kSheetKey);
    Ref<BitmapData> pixels = s->get_pixels();
    auto grad = flixel::util::FlxGradient::createGradientBitmapData(side(rw), 1, {color, kTransparent}, 1,
                                                                    dirX > 0 ? 0 : 180, true);
    platform::geom::Point at(locX, 0);
    pixels->copyPixels(grad.get(), grad->get_rect().get(), &at);
    s->set_pixels(pixels);
    s->scale->set(1.0, rh);
    s->updateHitbox();
  } else if (std::fabs(dirX) > 0 && std::fabs(dirY) > 0) {
    // The diagonal sheet is drawn for one orientation, with its solid corner at the top left, and
    // mirrored for negative components. It takes its size from the game; the region only gives the
    // sprite's first position.
    s->loadGraphic(getGradient());
    s->set_flipX(dirX < 0);
    s->set_flipY(dirY < 0);
  }
  return s;
}

// Builds a sheet in the data's colour whose transparency comes from a greyscale-like source. For a
// 640 x 480 game the source is stretched to 1280 x 960 and laid into the lower right of a 1920 x
// 1440 sheet, at (640, 480). The strips left of and above it stay solid, so the top left 640 x 480
// can cover the whole screen.
Ref<BitmapData> TransitionFade::getGradient() {
  const int32_t w = std::max(1, FlxG::width), h = std::max(1, FlxG::height);
  auto raw = make<_TransitionFade::GraphicDiagonalGradient>();
  auto scaled = make<BitmapData>(w * 2, h * 2, true);
  platform::geom::Matrix m;
  // The lower bound of 1 keeps a source without a size from causing a division by zero.
  m.scale(2.0 * w / std::max(1, raw->get_width()), 2.0 * h / std::max(1, raw->get_height()));
  scaled->draw(raw.get(), &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
  const FlxColor color = _data ? _data->color : FlxColor(0xFFFFFFFFu);
  auto result = make<BitmapData>(w * 3, h * 3, true, static_cast<uint32_t>(color));
  platform::geom::Point at(result->get_width() - scaled->get_width(), result->get_height() - scaled->get_height());
  // Only the alpha of the target changes: red 255 in the source leaves the colour opaque, red 0
  // makes it fully transparent.
  result->copyChannel(scaled.get(), scaled->get_rect().get(), &at, platform::display::BitmapDataChannel::RED,
                      platform::display::BitmapDataChannel::ALPHA);
  // Both working bitmaps are released here; only the result outlives the call.
  raw->dispose();
  scaled->dispose();
  return result;
}

// Fills the tween fields for one run. It reads the sprite's current width and height, so `back`
// must already have its final scale and hitbox. OUT, like any status other than IN, gets the same
// path with its ends swapped.
void TransitionFade::setTweenValues(int32_t status, double dirX, double dirY) {
  const bool covering = status == TransitionStatus::IN;
  const double bw = back ? back->get_width() : 0, bh = back ? back->get_height() : 0;
  const double W = FlxG::width, H = FlxG::height;
  // One axis of a wipe: from beyond the start edge onto the screen, or back.
  auto axis = [covering](double dir, double size, double screen, double share, double& from, double& to) {
    if (dir > 0) {
      from = covering ? -size : 0;
      to = covering ? 0 : -size;
    } else {
      // With a negative direction the solid part is the far end of the sheet, so the covering
      // position is shifted back by `share`. For a 640 wide screen and a 1280 wide straight sheet,
      // covering runs from 640 to -640; a diagonal sheet, 1920 wide with a share of 2/3, stops at
      // -1280.
      from = covering ? screen : -size * share;
      to = covering ? -size * share : screen;
    }
  };
  // A component that is not a number is neither zero nor non-zero: no case.
  const bool noX = dirX == 0, noY = dirY == 0, anyX = std::fabs(dirX) > 0, anyY = std::fabs(dirY) > 0;
  if (noX && noY) {
    tweenStr = "alpha";
    tweenValStart = covering ? 0 : 1;
    tweenValEnd = covering ? 1 : 0;
  } else if (anyX && noY) {
    tweenStr = "x";
    axis(dirX, bw, W, 0.5, tweenValStart, tweenValEnd);
  } else if (noX && anyY) {
    tweenStr = "y";
    axis(dirY, bh, H, 0.5, tweenValStart, tweenValEnd);
  } else if (anyX && anyY) {
    tweenStr = "x";
    tweenStr2 = "y";
    axis(dirX, bw, W, 2.0 / 3.0, tweenValStart, tweenValEnd);
    axis(dirY, bh, H, 2.0 / 3.0, tweenValStart2, tweenValEnd2);
  }
}

void TransitionFade::setBackValue(const std::string& name, double value) {
  // A name other than these three, including the empty one of an unused second axis, changes
  // nothing.
  if (!back) return;
  if (name == "alpha")
    back->set_alpha(value);
  else if (name == "x")
    back->set_x(value);
  else if (name == "y")
    back->set_y(value);
}

void TransitionFade::start(int32_t status) {
  TransitionEffect::start(status);
  if (!_data || !back) return;
  const double dirX = _data->direction ? _data->direction->x : 0, dirY = _data->direction ? _data->direction->y : 0;
  setTweenValues(status, dirX, dirY);
  // The start values must be in place before the tween is made, because it runs from the sprite's
  // current values to those in the record.
  setBackValue(tweenStr, tweenValStart);
  setBackValue(tweenStr2, tweenValStart2);
  auto values = make<Record>();
  if (!tweenStr.empty()) values->set(tweenStr, tweenValEnd);
  if (!tweenStr2.empty()) values->set(tweenStr2, tweenValEnd2);
  if (!_data->tweenOptions) _data->tweenOptions = make<Record>();
  // The options belong to the data, which other effects may use too, so the handler is set anew on
  // each start and replaces whatever `onComplete` was there.
  _data->tweenOptions->set("onComplete", Callable::bind(this, &TransitionFade::finishTween));
  flixel::tweens::FlxTween::tween(Value(back), values, _data->duration, _data->tweenOptions);
}

void TransitionFade::finishTween(Value) { delayThenFinish(); }

void TransitionFade::destroy() {
  // The base cancels the pending report and destroys the group's members, `back` among them, so
  // only the reference is left to drop.
  TransitionEffect::destroy();
  back = nullptr;
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::TransitionFade, "flixel.addons.transition.TransitionFade") {
  using T = flixel::addons::transition::TransitionFade;
  c.constructor<T::DataRef>();
  c.field("back", &T::back);
  c.field("tweenStr", &T::tweenStr);
  c.field("tweenStr2", &T::tweenStr2);
  c.field("tweenValStart", &T::tweenValStart);
  c.field("tweenValStart2", &T::tweenValStart2);
  c.field("tweenValEnd", &T::tweenValEnd);
  c.field("tweenValEnd2", &T::tweenValEnd2);
  c.method("getGradient", &T::getGradient);
  c.method("setTweenValues", &T::setTweenValues);
  c.method("start", &T::start);
  c.method("finishTween", &T::finishTween);
  c.method("destroy", &T::destroy);
}
