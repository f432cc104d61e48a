/*
 * Draws a week's picture that eases towards the row given by targetY and can blink. The blink
 * period is fixed in constructed() from the frame time of that moment; update() then counts frames
 * against it, so the blink is measured in updates, not seconds.
 */
#include "MenuItem.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

MenuItem::MenuItem(double x, double y, const std::string& weekName) : FlxSprite(x, y), _weekName(weekName) {}

void MenuItem::constructed() {
  FlxSprite::constructed();
  loadGraphic(Paths::image("storymenu/" + _weekName));
  antialiasing = ClientPrefs::globalAntialiasing;
  // A frame time above 0.2 s would give 0 frames and a colour rule that divides by it.
  double frameTime = flixel::FlxG::elapsed;
  // At 1/60 s per frame this gives 6 frames, at 1/120 s 12; a frame time of 0 takes 6.
  double frames = frameTime > 0 ? std::round(1 / (10 * frameTime)) : 6;
  fakeFramerate = std::max(1, platform::rt::toInt32(frames));
}

void MenuItem::startFlashing() { isFlashing = true; }

void MenuItem::update(double elapsed) {
  FlxSprite::update(elapsed);
  // Capped at 1 so that a long frame lands on the row instead of overshooting: 0.1 s would give
  // 1.02.
  double f = std::clamp(elapsed * 10.2, 0.0, 1.0);
  set_y(y + f * (slotY(targetY) - y));
  if (isFlashing) ++flashingInt;
  // With a period of 6, counts 0 to 2 are white and 3 to 5 cyan.
  bool cyan = flashingInt % fakeFramerate >= fakeFramerate / 2;
  set_color(Color(cyan ? FLASH_COLOR : 0xFFFFFFFFu));
}

RT_REFLECT(MenuItem, "MenuItem") {
  using T = MenuItem;
  c.constructor<double, double, std::string>({0.0, 0.0, platform::rt::Value("")});
  c.field("targetY", &T::targetY);
  c.field("isFlashing", &T::isFlashing);
  c.field("flashingInt", &T::flashingInt);
  c.field("fakeFramerate", &T::fakeFramerate);
  c.method("startFlashing", &T::startFlashing);
}
