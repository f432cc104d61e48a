/*
 * Shows a target sprite's current frame after running it through a chain of effects. draw copies
 * the frame, passes it from effect to effect, sums their offsets and gives the last bitmap to the
 * base class to display; getScreenPosition adds that sum to the place on screen. update drives the
 * active effects and, if asked, the target's animation.
 */
#include "engine/addons/effects/chainable/FlxEffectSprite.h"

#include <algorithm>

#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::effects::chainable {

using flixel::math::FlxPoint;
using flixel::util::FlxDestroyUtil;

FlxEffectSprite::FlxEffectSprite(SpriteRef targetArg, std::vector<EffectRef> effectsArg)
    : FlxSprite(0, 0), target(std::move(targetArg)), effects(std::move(effectsArg)), _effectOffset(FlxPoint::get()) {}

void FlxEffectSprite::update(double elapsed) {
  if (target && updateTargetAnimation && target->numFrames > 1) target->updateAnimation(elapsed);
  if (effectsEnabled)
    for (size_t i = 0; i < effects.size(); ++i)
      if (EffectRef effect = effects[i]; effect && effect->get_active()) effect->update(elapsed);
  FlxSprite::update(elapsed);
}

FlxEffectSprite::BitmapRef FlxEffectSprite::copyTargetFrame(const BitmapRef& frame) {
  // Effects are given this copy, so what they write does not touch the target's own frame, and
  // each draw starts from the target's pixels rather than the last result. The bitmap is reused
  // while the size stays the same; frame must not be null.
  if (_frameCopy && _frameCopy->get_width() == frame->get_width() && _frameCopy->get_height() == frame->get_height()) {
    // Without merging, the copy replaces every pixel: clear and redraw in one.
    platform::geom::Rectangle all(0, 0, frame->get_width(), frame->get_height());
    platform::geom::Point origin(0, 0);
    _frameCopy->copyPixels(frame.get(), &all, &origin);
  } else {
    FlxDestroyUtil::dispose(_frameCopy);
    _frameCopy = frame->clone();
  }
  return _frameCopy;
}

void FlxEffectSprite::draw() {
  if (target) {
    // A dirty target redraws first, otherwise framePixels could be out of date.
    if (target->dirty) target->drawFrame();
    if (BitmapRef frame = target->framePixels) {
      BitmapRef shown = copyTargetFrame(frame);
      // Cleared for each frame drawn, since the loop adds: shifts of (2, 0) and (-1, 3) give (1,
      // 3) and would otherwise pile up from draw to draw.
      _effectOffset->set(0, 0);
      if (effectsEnabled) {
        for (size_t i = 0; i < effects.size(); ++i) {
          EffectRef effect = effects[i];
          if (!effect || !effect->get_active()) continue;
          // An effect that returns null leaves the previous bitmap for the next one.
          if (BitmapRef out = effect->render(shown)) shown = out;
          if (PointRef shift = effect->get_offset()) _effectOffset->add(shift->x, shift->y);
        }
      }
      // The same bitmap again needs no new graphic: its new pixels upload by version.
      if (!graphic || graphic->bitmap != shown) set_pixels(shown);
      if (_flashRect) _flashRect->setTo(0, 0, shown->get_width(), shown->get_height());
    }
  }
  FlxSprite::draw();
}

FlxEffectSprite::PointRef FlxEffectSprite::getScreenPosition(PointRef point, FlxCamera* camera) {
  PointRef result = FlxSprite::getScreenPosition(point, camera);
  if (_effectOffset) result->addPoint(_effectOffset);
  return result;
}

void FlxEffectSprite::destroy() {
  // The effects are destroyed along with this sprite, while the target is only let go.
  FlxDestroyUtil::destroyArray(effects);
  _effectOffset = FlxDestroyUtil::put(_effectOffset);
  target = nullptr;
  FlxSprite::destroy();
  // This may be the very bitmap the sprite was showing, so it is let go only after the base class
  // has cleaned up.
  _frameCopy = nullptr;
}

}  // namespace flixel::addons::effects::chainable

RT_REFLECT(flixel::addons::effects::chainable::FlxEffectSprite, "flixel.addons.effects.chainable.FlxEffectSprite") {
  using namespace flixel::addons::effects::chainable;
  using T = FlxEffectSprite;
  using platform::rt::Value;
  c.constructor<T::SpriteRef, std::vector<T::EffectRef>>({Value()});
  c.field("target", &T::target);
  c.field("updateTargetAnimation", &T::updateTargetAnimation);
  c.field("effectsEnabled", &T::effectsEnabled);
  c.field("effects", &T::effects);
  c.field("_effectOffset", &T::_effectOffset);
  c.method("update", &T::update);
  c.method("draw", &T::draw);
  c.method("destroy", &T::destroy);
}
