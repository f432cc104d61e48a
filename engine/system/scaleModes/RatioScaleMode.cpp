/*
 * Fixes one side of the shown size to the window and derives the other from the game's aspect
 * ratio.
 */
#include "engine/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::scaleModes {

using flixel::FlxG;

// A 400 x 200 game has ratio 2; an 800 x 600 window is narrower, so width 800 leads and height
// becomes 400. With fillScreen the choice flips: height 600 leads and width becomes 1200.
void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
  double ratio = static_cast<double>(FlxG::width) / FlxG::height;
  double realRatio = static_cast<double>(width) / height;
  bool scaleY = realRatio < ratio;
  if (fillScreen) scaleY = !scaleY;
  if (scaleY) {
    gameSize->set_x(width);
    gameSize->set_y(platform::rt::toInt32(std::floor(gameSize->x / ratio)));
  } else {
    gameSize->set_y(height);
    gameSize->set_x(platform::rt::toInt32(std::floor(gameSize->y * ratio)));
  }
}

}  // namespace flixel::system::scaleModes

RT_REFLECT(flixel::system::scaleModes::RatioScaleMode, "flixel.system.scaleModes.RatioScaleMode") {
  c.constructor<bool>({false});
  c.field("fillScreen", &RatioScaleMode::fillScreen);
}
