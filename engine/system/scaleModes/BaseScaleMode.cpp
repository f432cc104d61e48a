#include "engine/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::scaleModes {

using flixel::FlxG;
using flixel::math::FlxPoint;

BaseScaleMode::BaseScaleMode()
    : deviceSize(FlxPoint::get()), gameSize(FlxPoint::get()), scale(FlxPoint::get()), offset(FlxPoint::get()) {}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
  FlxG::width = FlxG::initialWidth;
  FlxG::height = FlxG::initialHeight;
  updateGameSize(width, height);
  updateDeviceSize(width, height);
  updateScaleOffset();
  updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
  scale->set_x(gameSize->x / (FlxG::width * FlxG::initialZoom));
  scale->set_y(gameSize->y / (FlxG::height * FlxG::initialZoom));
  // Spare room is shared out evenly on both sides.
  offset->set_x(platform::rt::toInt32(std::ceil((deviceSize->x - gameSize->x) * 0.5)));
  offset->set_y(platform::rt::toInt32(std::ceil((deviceSize->y - gameSize->y) * 0.5)));
}

void BaseScaleMode::updateGamePosition() {
  if (FlxG::game) {
    FlxG::game->set_x(offset->x);
    FlxG::game->set_y(offset->y);
  }
}

}  // namespace flixel::system::scaleModes

RT_REFLECT(flixel::system::scaleModes::BaseScaleMode, "flixel.system.scaleModes.BaseScaleMode") {
  c.constructor<>();
  c.field("deviceSize", &BaseScaleMode::deviceSize);
  c.field("gameSize", &BaseScaleMode::gameSize);
  c.field("scale", &BaseScaleMode::scale);
  c.field("offset", &BaseScaleMode::offset);
  c.method("onMeasure", &BaseScaleMode::onMeasure);
  c.method("updateGameSize", &BaseScaleMode::updateGameSize);
  c.method("updateGamePosition", &BaseScaleMode::updateGamePosition);
}
