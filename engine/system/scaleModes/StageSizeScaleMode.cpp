#include "engine/system/scaleModes/StageSizeScaleMode.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxCamera.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::scaleModes {

void StageSizeScaleMode::onMeasure(int32_t width, int32_t height) {
  FlxG::width = width;
  FlxG::height = height;
  scale->set(1, 1);
  if (FlxG::game) {
    FlxG::game->set_y(0);
    FlxG::game->set_x(0);
  }
  const auto& camera = FlxG::camera;
  if (!camera) return;
  int32_t oldWidth = camera->width, oldHeight = camera->height;
  double zoom = camera->get_zoom();
  int32_t newWidth = platform::rt::toInt32(std::ceil(width / zoom));
  int32_t newHeight = platform::rt::toInt32(std::ceil(height / zoom));
  camera->set_width(newWidth);
  camera->set_height(newHeight);
  // Moved by what the camera really took: a size it refuses (a minimised
  // window measures 0 x 0) must not shift the view for good.
  if (const auto& sprite = camera->flashSprite) {
    sprite->set_x(sprite->get_x() + (camera->width - oldWidth) * 0.5);
    sprite->set_y(sprite->get_y() + (camera->height - oldHeight) * 0.5);
  }
}

}  // namespace flixel::system::scaleModes

RT_REFLECT(flixel::system::scaleModes::StageSizeScaleMode, "flixel.system.scaleModes.StageSizeScaleMode") {
  c.constructor<>();
}
