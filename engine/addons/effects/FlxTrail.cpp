/*
 * Keeps parallel histories of a target's state, newest first, and lays them over the group's
 * copies by index. increaseLength creates the copies hidden; update counts up to delay, then
 * record pushes the current state and applyTo shows each copy that has an entry. The switches and
 * the graphic source decide which histories are written and read. _trailLength caps the histories,
 * so it grows together with the copies.
 */
#include "engine/addons/effects/FlxTrail.h"

#include "engine/util/FlxDestroyUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::effects {

using flixel::math::FlxPoint;
using flixel::util::FlxDestroyUtil;
using platform::rt::make;

FlxTrail::FlxTrail(SpriteRef targetArg, flixel::system::FlxGraphicSource graphic, int32_t length, int32_t delayArg,
                   double alpha, double diff)
    : Super(),
      target(std::move(targetArg)),
      delay(delayArg),
      _graphic(std::move(graphic)),
      _transp(alpha),
      _difference(diff),
      _initLength(length) {}

void FlxTrail::constructed() {
  Super::constructed();
  // Taken once: a target origin changed later does not reach the copies, which turn around this
  // point.
  _spriteOrigin = target ? FlxPoint::get(target->origin->x, target->origin->y) : FlxPoint::get();
  increaseLength(_initLength);
  set_solid(false);
}

void FlxTrail::increaseLength(int32_t amount) {
  if (amount <= 0) return;
  _trailLength += amount;
  for (int32_t i = 0; i < amount; ++i) {
    auto copy = make<FlxSprite>(0, 0);
    if (_graphic.isNull()) {
      if (target) copy->loadGraphicFromSprite(target.get());
    } else {
      copy->loadGraphic(_graphic);
    }
    // A copy stays hidden until applyTo has a record for it, so a new trail fills up by one copy
    // per record.
    copy->set_exists(false);
    copy->set_active(false);
    add(copy);
    copy->set_alpha(_transp);
    // _transp outlives the call, so copies added later go on fading from where the last one
    // stopped. By default the tenth copy is given about 0.4 - 9 x 0.05 = -0.05, and the test below
    // kills it.
    _transp -= _difference;
    copy->set_solid(get_solid());
    if (copy->get_alpha() <= 0) copy->kill();
  }
}

void FlxTrail::changeGraphic(flixel::system::FlxGraphicSource graphic) {
  // A non-null graphic makes usesTargetFrames false: frame, flips and animation are then neither
  // recorded nor applied.
  _graphic = std::move(graphic);
  auto& copies = get_members();
  for (int32_t i = 0; i < _trailLength && i < static_cast<int32_t>(copies.size()); ++i)
    if (copies[static_cast<size_t>(i)]) copies[static_cast<size_t>(i)]->loadGraphic(_graphic);
}

void FlxTrail::changeValuesEnabled(bool angle, bool x, bool y, bool scale) {
  rotationsEnabled = angle;
  xEnabled = x;
  yEnabled = y;
  scalesEnabled = scale;
}

void FlxTrail::resetTrail() {
  _recentPositions.clear();
  _recentAngles.clear();
  _recentScales.clear();
  _recentFrames.clear();
  _recentFlipX.clear();
  _recentFlipY.clear();
  _recentAnimations.clear();
  for (auto& copy : get_members())
    if (copy) copy->set_exists(false);
}

void FlxTrail::recordPoint(std::vector<PointRef>& history, double px, double py) {
  PointRef point;
  // A full history reuses its oldest point: with length 10, the eleventh record takes the tenth
  // entry, overwrites it and moves it to the front, so the pool is not asked for another.
  if (history.size() >= static_cast<size_t>(_trailLength) && !history.empty()) {
    point = history.back();
    history.pop_back();
  } else {
    point = FlxPoint::get();
  }
  point->set(px, py);
  history.insert(history.begin(), point);
}

void FlxTrail::record() {
  recordPoint(_recentPositions, target->x - target->offset->x, target->y - target->offset->y);
  // A history whose switch is off gets no entry and may be shorter than the positions, hence the
  // size checks in applyTo.
  if (rotationsEnabled) cacheValue(_recentAngles, target->angle);
  if (scalesEnabled) recordPoint(_recentScales, target->scale->x, target->scale->y);
  if (usesTargetFrames()) {
    auto& anim = target->animation;
    cacheValue(_recentFrames, anim ? anim->get_frameIndex() : 0);
    cacheValue(_recentFlipX, target->flipX);
    cacheValue(_recentFlipY, target->flipY);
    cacheValue(_recentAnimations, anim ? anim->get_curAnim() : AnimRef());
  }
}

// i must be below the size of _recentPositions, which the loop in update ensures; the other
// histories are checked one by one.
void FlxTrail::applyTo(FlxSprite* copy, size_t i) {
  const auto& position = _recentPositions[i];
  if (xEnabled) copy->set_x(position->x);
  if (yEnabled) copy->set_y(position->y);
  if (rotationsEnabled) {
    copy->set_angle(i < _recentAngles.size() ? _recentAngles[i] : 0);
    copy->origin->set(_spriteOrigin->x, _spriteOrigin->y);
  }
  // A missing scale leaves the copy's own in place, whereas a missing angle or frame counts as 0.
  if (scalesEnabled && i < _recentScales.size()) copy->scale->set(_recentScales[i]->x, _recentScales[i]->y);
  if (usesTargetFrames() && copy->animation) {
    copy->animation->set_frameIndex(i < _recentFrames.size() ? _recentFrames[i] : 0);
    copy->set_flipX(i < _recentFlipX.size() && _recentFlipX[i]);
    copy->set_flipY(i < _recentFlipY.size() && _recentFlipY[i]);
    copy->animation->set_curAnim(i < _recentAnimations.size() ? _recentAnimations[i] : AnimRef());
  }
  copy->set_exists(true);
}

void FlxTrail::update(double elapsed) {
  ++_counter;
  // With delay 3, updates 3, 6 and 9 record, and ten copies reach back 27 updates from the newest
  // record. Without a target or copies the counter runs on, so a target set after a long gap is
  // recorded on the next update.
  if (_counter >= delay && _trailLength >= 1 && target) {
    _counter = 0;
    record();
    auto& copies = get_members();
    for (size_t i = 0; i < _recentPositions.size() && i < copies.size(); ++i)
      if (copies[i]) applyTo(copies[i].get(), i);
  }
  Super::update(elapsed);
}

void FlxTrail::destroy() {
  // The points in these two histories go back to the pool; the other histories hold plain values
  // or references and are just cleared.
  FlxDestroyUtil::putArray(_recentPositions);
  FlxDestroyUtil::putArray(_recentScales);
  _recentAngles.clear();
  _recentFrames.clear();
  _recentFlipX.clear();
  _recentFlipY.clear();
  _recentAnimations.clear();
  _spriteOrigin = nullptr;
  target = nullptr;
  _graphic = nullptr;
  Super::destroy();
}

}  // namespace flixel::addons::effects

RT_REFLECT(flixel::addons::effects::FlxTrail, "flixel.addons.effects.FlxTrail") {
  using platform::rt::Value;
  using T = flixel::addons::effects::FlxTrail;
  c.constructor<T::SpriteRef, flixel::system::FlxGraphicSource, int32_t, int32_t, double, double>(
      {Value(), 10, 3, 0.4, 0.05});
  c.field("target", &T::target);
  c.field("delay", &T::delay);
  c.field("xEnabled", &T::xEnabled);
  c.field("yEnabled", &T::yEnabled);
  c.field("rotationsEnabled", &T::rotationsEnabled);
  c.field("scalesEnabled", &T::scalesEnabled);
  c.field("framesEnabled", &T::framesEnabled);
  c.field("_counter", &T::_counter);
  c.field("_trailLength", &T::_trailLength);
  c.field("_transp", &T::_transp);
  c.field("_difference", &T::_difference);
  c.field("_recentPositions", &T::_recentPositions);
  c.field("_recentAngles", &T::_recentAngles);
  c.field("_recentScales", &T::_recentScales);
  c.field("_recentFrames", &T::_recentFrames);
  c.field("_recentAnimations", &T::_recentAnimations);
  c.field("_spriteOrigin", &T::_spriteOrigin);
  c.method("increaseLength", &T::increaseLength);
  c.method("changeGraphic", &T::changeGraphic);
  c.method("changeValuesEnabled", &T::changeValuesEnabled, {true, true, true});
  c.method("resetTrail", &T::resetTrail);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}
