/*
 * Takes the logical size as the shown size and ignores the window, so with an initial zoom of 1
 * the inherited scale comes out as 1.
 */
#include "engine/system/scaleModes/FixedScaleMode.h"

#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::scaleModes {

void FixedScaleMode::updateGameSize(int32_t width, int32_t height) {
  (void)width, (void)height;
  gameSize->set(FlxG::width, FlxG::height);
}

}  // namespace flixel::system::scaleModes

RT_REFLECT(flixel::system::scaleModes::FixedScaleMode, "flixel.system.scaleModes.FixedScaleMode") {
  c.constructor<>();
}
