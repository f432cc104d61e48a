/*
 * Plays one tile's part in a transition, from waiting out its delay to resting on an end picture.
 * start() only arms a countdown; update() adds up elapsed time and, once the delay is reached,
 * onTime() hands the stored status to setStatus(), which plays the matching animation. When that
 * animation ends, onFinishAnim() moves IN on to FULL and OUT on to EMPTY. The animations are built
 * once in constructed(), from the number of frames found in the strip.
 */
#include "engine/addons/transition/FlxTransitionSprite.h"

#include <vector>

#include "engine/addons/transition/GraphicTransTileDiamond.h"
#include "engine/addons/transition/TransitionStatus.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using flixel::graphics::FlxGraphic;
using platform::rt::Callable;

FlxTransitionSprite::FlxTransitionSprite(double x, double y, double delay, flixel::system::FlxGraphicSource graphic,
                                         int32_t graphicWidth, int32_t graphicHeight, int32_t frameRate)
    : FlxSprite(x, y),
      _delay(delay),
      status(TransitionStatus::IN),
      _newStatus(TransitionStatus::NO_STATUS),
      _initGraphic(std::move(graphic)),
      _initWidth(graphicWidth),
      _initHeight(graphicHeight),
      _frameRate(frameRate) {}

void FlxTransitionSprite::constructed() {
  FlxSprite::constructed();
  flixel::system::FlxGraphicSource source = _initGraphic;
  // The member is cleared so that the sprite doesn't hold on to the source after loading.
  _initGraphic = nullptr;
  if (source.isNull()) {
    source = FlxGraphic::fromClass(&GraphicTransTileDiamond::static_class());
    // The built-in strip is cut in 32 x 32 frames whatever size was passed in.
    _initWidth = _initHeight = 32;
  }
  loadGraphic(source, true, _initWidth, _initHeight);
  // The strip stays cached across state switches.
  if (graphic) {
    graphic->persist = true;
    graphic->set_destroyOnNoUse(false);
  }
  // Read after loadGraphic, which cuts the frames. With 17 frames, "in" runs 1 to 15, "out" runs
  // 15 to 1, "empty" is frame 0 and "full" is frame 16.
  const int32_t n = numFrames;
  std::vector<int32_t> growing, shrinking;
  for (int32_t i = 1; i <= n - 2; ++i) growing.push_back(i);
  for (int32_t i = n - 2; i >= 1; --i) shrinking.push_back(i);
  animation->add("empty", std::vector<int32_t>{0}, 0, false);
  animation->add("in", growing, _frameRate, false);
  animation->add("full", std::vector<int32_t>{n - 1}, 0, false);
  animation->add("out", shrinking, _frameRate, false);
  animation->play(std::string("full"));
  animation->finishCallback = Callable::bind(this, &FlxTransitionSprite::onFinishAnim);
  status = TransitionStatus::FULL;
}

std::optional<std::string> FlxTransitionSprite::animationFor(int32_t value) {
  switch (value) {
    case TransitionStatus::IN: return std::string("in");
    case TransitionStatus::OUT: return std::string("out");
    case TransitionStatus::EMPTY: return std::string("empty");
    case TransitionStatus::FULL: return std::string("full");
    case TransitionStatus::NO_STATUS: return std::string("empty");
    default: return std::nullopt;
  }
}

void FlxTransitionSprite::start(int32_t newStatus) {
  _starting = true;
  _finished = false;
  _count = 0;
  _newStatus = newStatus;
}

void FlxTransitionSprite::setStatus(int32_t value) {
  std::optional<std::string> name = animationFor(value);
  // A strip too short for growing frames has no "in" or "out": the tile
  // shows its end at once instead of waiting for an animation that never ends.
  if (name && !animation->getByName(*name)) {
    // The recursion is one step deep, since FULL and EMPTY match neither test. With two frames, a
    // request for IN ends with status FULL on frame 1.
    if (value == TransitionStatus::IN) return setStatus(TransitionStatus::FULL);
    if (value == TransitionStatus::OUT) return setStatus(TransitionStatus::EMPTY);
  }
  animation->play(name);
  animation->finishCallback = Callable::bind(this, &FlxTransitionSprite::onFinishAnim);
  status = value;
}

void FlxTransitionSprite::update(double elapsed) {
  // The base update runs first, so an animation begun by onTime() below isn't advanced in the same
  // call.
  FlxSprite::update(elapsed);
  if (!_starting) return;
  _count += elapsed;
  // With a delay of 0.1 and steps of 0.04 the count goes 0.04, 0.08, 0.12, so the third update
  // fires. A delay of 0 fires on the first update.
  if (_count >= _delay) onTime();
}

void FlxTransitionSprite::onTime() {
  _starting = false;
  _count = 0;
  setStatus(_newStatus);
  _newStatus = TransitionStatus::NO_STATUS;
}

void FlxTransitionSprite::onFinishAnim(platform::rt::Value) {
  if (_finished) return;
  // Set before setStatus(), which plays another animation and binds this callback again: a finish
  // reported for the end picture must not be handled as a second one. start() clears the flag.
  _finished = true;
  if (status == TransitionStatus::IN)
    setStatus(TransitionStatus::FULL);
  else if (status == TransitionStatus::OUT)
    setStatus(TransitionStatus::EMPTY);
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::FlxTransitionSprite, "flixel.addons.transition.FlxTransitionSprite") {
  using platform::rt::Value;
  using T = flixel::addons::transition::FlxTransitionSprite;
  // These defaults repeat those of the constructor's declaration; changed on one side only,
  // reflected and direct construction would differ.
  c.constructor<double, double, double, flixel::system::FlxGraphicSource, int32_t, int32_t, int32_t>(
      {Value(0.0), Value(0.0), Value(0.0), Value(), Value(32), Value(32), Value(40)});
  c.field("_delay", &T::_delay);
  c.field("_count", &T::_count);
  c.field("_starting", &T::_starting);
  c.field("_finished", &T::_finished);
  c.field("status", &T::status);
  c.field("_newStatus", &T::_newStatus);
  c.method("start", &T::start);
  c.method("setStatus", &T::setStatus);
  c.method("startStatus", &T::startStatus);
  c.method("onTime", &T::onTime);
  c.method("onFinishAnim", &T::onFinishAnim);
  c.method("update", &T::update);
}
