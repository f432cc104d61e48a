#include "FlxVideo.h"

#include "platform/runtime/ClassBuilder.h"

void FlxVideo::onFocus() {}
void FlxVideo::onFocusLost() {}

RT_REFLECT(FlxVideo, "FlxVideo") {
  c.staticMethod("onFocus", &FlxVideo::onFocus);
  c.staticMethod("onFocusLost", &FlxVideo::onFocusLost);
}
