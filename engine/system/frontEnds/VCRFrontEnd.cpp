/*
 * Switches the paused flag and the system cursor together. Repeated calls return early, so pausing
 * twice does not touch the cursor a second time.
 */
#include "engine/system/frontEnds/VCRFrontEnd.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/ui/Mouse.h"

namespace flixel::system::frontEnds {

namespace {
// Without a mouse object the answer is false, and pausing then shows the cursor as it does for a
// game-drawn pointer.
bool mouseUsesSystemCursor() { return FlxG::mouse && FlxG::mouse->useSystemCursor; }
}  // namespace

void VCRFrontEnd::pause() {
  if (paused) return;
  if (!mouseUsesSystemCursor()) platform::ui::Mouse::show();
  paused = true;
}

void VCRFrontEnd::resume() {
  if (!paused) return;
  if (!mouseUsesSystemCursor()) platform::ui::Mouse::hide();
  paused = false;
}

}  // namespace flixel::system::frontEnds

RT_REFLECT(flixel::system::frontEnds::VCRFrontEnd, "flixel.system.frontEnds.VCRFrontEnd") {
  c.constructor<>();
  c.field("paused", &VCRFrontEnd::paused);
  c.field("stepRequested", &VCRFrontEnd::stepRequested);
  c.method("pause", &VCRFrontEnd::pause);
  c.method("resume", &VCRFrontEnd::resume);
}
