/*
 * Pins the game to the window's corner without reading the offset; the inherited updateGameSize
 * already makes the shown size equal to the window's.
 */
#include "engine/system/scaleModes/FillScaleMode.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::scaleModes {

void FillScaleMode::updateGamePosition() {
  if (!FlxG::game) return;
  FlxG::game->set_y(0);
  FlxG::game->set_x(0);
}

}  // namespace flixel::system::scaleModes

RT_REFLECT(flixel::system::scaleModes::FillScaleMode, "flixel.system.scaleModes.FillScaleMode") {
  c.constructor<>();
}
