#include "engine/system/FlxBGSprite.h"

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system {

using platform::rt::Ref;

FlxBGSprite::FlxBGSprite() : FlxSprite() {}

void FlxBGSprite::constructed() {
  FlxSprite::constructed();
  // Unique: the owner writes its colour into the pixel.
  makeGraphic(1, 1, flixel::util::FlxColor(0xFFFFFFFFu), true, FlxG::bitmap->getUniqueKey("bg_graphic_"));
  scrollFactor->set(0, 0);
}

void FlxBGSprite::draw() {
  Ref<FlxCameraList> list = get_cameras();
  if (!list || !_frame) return;
  for (size_t i = 0; i < list->items.size(); ++i) {
    Ref<FlxCamera> camera = list->items[i];
    if (!camera || !camera->get_visible() || !camera->get_exists()) continue;
    _matrix->identity();
    _matrix->scale(camera->viewWidth, camera->viewHeight);
    // Placed on the visible area, which starts at the view offset once the
    // camera is zoomed past its initial zoom.
    _matrix->translate(camera->viewOffsetX, camera->viewOffsetY);
    camera->drawPixels(_frame.get(), framePixels.get(), *_matrix, colorTransform.get(), std::nullopt, false, nullptr);
  }
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxBGSprite, "flixel.system.FlxBGSprite") {
  c.constructor<>();
  c.method("draw", &FlxBGSprite::draw);
}
