/*
 * Turns a window size into the place and scale at which the game is shown. A measurement fills
 * gameSize and deviceSize, derives scale and offset from them and moves the game object last.
 * Subclasses change the result by overriding single steps, so the steps share their data through
 * the four points rather than through arguments. A later change of alignment redoes one axis from
 * the sizes last measured.
 */
#include "engine/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::system::scaleModes {

using flixel::FlxG;
using flixel::math::FlxPoint;
using flixel::util::FlxHorizontalAlign;
using flixel::util::FlxVerticalAlign;

BaseScaleMode::BaseScaleMode()
    : deviceSize(FlxPoint::get()), gameSize(FlxPoint::get()), scale(FlxPoint::get()), offset(FlxPoint::get()) {
  // Both alignments start CENTER as stored; going through the setters here
  // would move a running game to (0, 0) before the mode is even in use.
}

// The order matters: updateGameSize overrides may read the logical size, so it is reset first, and
// updateScaleOffset needs both sizes stored before it divides and subtracts.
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

// The logical size is multiplied by the initial zoom before dividing: 640 wide at zoom 1 and shown
// 1280 wide gives scale 2, at zoom 2 it gives 1.
void BaseScaleMode::updateScaleOffset() {
  scale->set_x(gameSize->x / (FlxG::width * FlxG::initialZoom));
  scale->set_y(gameSize->y / (FlxG::height * FlxG::initialZoom));
  updateOffsetX();
  updateOffsetY();
}

// Centring rounds up to a whole pixel: a window of 801 and a game of 640 leave 161, half is 80.5,
// and the offset becomes 81. A game larger than the window gives a negative offset, so it
// overhangs on both sides.
void BaseScaleMode::updateOffsetX() {
  double spare = deviceSize->x - gameSize->x;
  switch (horizontalAlign) {
    case FlxHorizontalAlign::LEFT: offset->set_x(0); break;
    case FlxHorizontalAlign::CENTER: offset->set_x(platform::rt::toInt32(std::ceil(spare * 0.5))); break;
    case FlxHorizontalAlign::RIGHT: offset->set_x(spare); break;
  }
}

void BaseScaleMode::updateOffsetY() {
  double spare = deviceSize->y - gameSize->y;
  switch (verticalAlign) {
    case FlxVerticalAlign::TOP: offset->set_y(0); break;
    case FlxVerticalAlign::CENTER: offset->set_y(platform::rt::toInt32(std::ceil(spare * 0.5))); break;
    case FlxVerticalAlign::BOTTOM: offset->set_y(spare); break;
  }
}

void BaseScaleMode::updateGamePosition() {
  if (FlxG::game) {
    FlxG::game->set_x(offset->x);
    FlxG::game->set_y(offset->y);
  }
}

FlxHorizontalAlign BaseScaleMode::set_horizontalAlign(FlxHorizontalAlign value) {
  horizontalAlign = value;
  // With no offset point only the alignment is stored, and the next measurement applies it.
  if (offset) {
    updateOffsetX();
    updateGamePosition();
  }
  return value;
}

FlxVerticalAlign BaseScaleMode::set_verticalAlign(FlxVerticalAlign value) {
  verticalAlign = value;
  if (offset) {
    updateOffsetY();
    updateGamePosition();
  }
  return value;
}

}  // namespace flixel::system::scaleModes

RT_REFLECT(flixel::system::scaleModes::BaseScaleMode, "flixel.system.scaleModes.BaseScaleMode") {
  c.constructor<>();
  c.field("deviceSize", &BaseScaleMode::deviceSize);
  c.field("gameSize", &BaseScaleMode::gameSize);
  c.field("scale", &BaseScaleMode::scale);
  c.field("offset", &BaseScaleMode::offset);
  c.property("horizontalAlign", &BaseScaleMode::get_horizontalAlign, &BaseScaleMode::set_horizontalAlign,
             &BaseScaleMode::horizontalAlign);
  c.property("verticalAlign", &BaseScaleMode::get_verticalAlign, &BaseScaleMode::set_verticalAlign,
             &BaseScaleMode::verticalAlign);
  c.method("onMeasure", &BaseScaleMode::onMeasure);
  c.method("updateGameSize", &BaseScaleMode::updateGameSize);
  c.method("updateGamePosition", &BaseScaleMode::updateGamePosition);
  c.method("updateDeviceSize", &BaseScaleMode::updateDeviceSize);
  c.method("updateScaleOffset", &BaseScaleMode::updateScaleOffset);
  c.method("updateOffsetX", &BaseScaleMode::updateOffsetX);
  c.method("updateOffsetY", &BaseScaleMode::updateOffsetY);
}
