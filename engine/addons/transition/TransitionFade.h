#pragma once
// The "fade" effect: one sheet of the data's colour over the region. With
// no direction it fades by alpha; with a straight direction a sheet with a
// soft gradient edge (one pixel wide or high, stretched) slides across; with
// a diagonal direction a 3W x 3H sheet with a soft diagonal edge slides
// over both axes. One tween of the data's duration drives it.
//
// The wipe sheets are private bitmaps: their gradient is painted into them,
// so they never share the bitmap cache's plain colour rectangles.

#include <cstdint>
#include <string>

#include "engine/addons/transition/TransitionEffect.h"
#include "engine/core/FlxSprite.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::transition {

class TransitionFade : public TransitionEffect {
  RT_DECLARE_CLASS(TransitionFade, TransitionEffect)
 public:
  explicit TransitionFade(DataRef data);
  void constructed() override;

  FlxSprite::SpriteRef makeSprite(double dirX, double dirY, const flixel::math::FlxRect* region);
  // The diagonal sheet, sized from the game.
  platform::rt::Ref<platform::display::BitmapData> getGradient();
  void setTweenValues(int32_t status, double dirX, double dirY);
  void start(int32_t status) override;
  void finishTween(platform::rt::Value tween);
  void destroy() override;

  FlxSprite::SpriteRef back;
  std::string tweenStr;
  std::string tweenStr2;
  double tweenValStart = 0;
  double tweenValStart2 = 0;
  double tweenValEnd = 0;
  double tweenValEnd2 = 0;

 private:
  void setBackValue(const std::string& name, double value);
};

}  // namespace flixel::addons::transition
