#include "demo/DemoOverlay.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/ClassBuilder.h"

namespace demo {

using platform::rt::make;

void DemoOverlay::create() {
  auto panel = make<flixel::FlxSprite>();
  panel->makeGraphic(360, 200, flixel::util::FlxColor(0xFFE0C040u));
  panel->screenCenter();
  // Stays in the middle of the view wherever the camera looks.
  panel->scrollFactor->set(0, 0);
  add(panel);
  FlxSubState::create();
}

void DemoOverlay::update(double elapsed) {
  FlxSubState::update(elapsed);
  _shown += elapsed;
  if (_shown >= SHOWN_FOR) close();
}

}  // namespace demo

RT_REFLECT(demo::DemoOverlay, "demo.DemoOverlay") { c.constructor<>(); }
