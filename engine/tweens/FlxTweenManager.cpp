/*
 * Owns a set of tweens and drives them from one update call. The factory methods build a tween,
 * give it its target and range and hand it to add(); update() steps the active tweens and, only
 * after that pass, ends the ones that finished. The list `_tweens` has no stable order: each tween
 * keeps its index in `_slot`, and remove() fills a gap with the last tween, so a walk must allow
 * for tweens moving or being appended under it. Dotted field paths are resolved to pairs of object
 * and field before tweens are matched on them. A state switch empties the list through a signal
 * listener that destroy() takes off again.
 */
#include "engine/tweens/FlxTweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/tweens/misc/AngleTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/tweens/motion/CircularMotion.h"
#include "engine/tweens/motion/CubicMotion.h"
#include "engine/tweens/motion/LinearMotion.h"
#include "engine/tweens/motion/LinearPath.h"
#include "engine/tweens/motion/QuadMotion.h"
#include "engine/tweens/motion/QuadPath.h"
#include "engine/core/FlxObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

namespace flixel::tweens {

using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

void FlxTweenManager::constructed() {
  FlxBasic::constructed();
  set_visible(false);
  // Kept in a member because destroy() has to hand the same callable to remove().
  _clearListener = Callable::bind(this, &FlxTweenManager::clear);
  if (FlxG::signals) FlxG::signals->preStateSwitch.add(_clearListener);
}

// Like the other factories, this passes itself as the manager instead of leaving the constructor's
// null default, and sets the tween up completely before add(), so a listed tween has its target
// and values in place.
Ref<misc::VarTween> FlxTweenManager::tween(Value object, Ref<Record> values, double duration, TweenOptions options) {
  auto made = make<misc::VarTween>(std::move(options), Ref<FlxTweenManager>(this));
  made->tween(std::move(object), std::move(values), duration);
  return add(made);
}

Ref<misc::NumTween> FlxTweenManager::num(double fromValue, double toValue, double duration, TweenOptions options,
                                         Callable tweenFunction) {
  auto made = make<misc::NumTween>(std::move(options), Ref<FlxTweenManager>(this));
  made->tween(fromValue, toValue, duration, std::move(tweenFunction));
  return add(made);
}

Ref<misc::AngleTween> FlxTweenManager::angle(Ref<FlxSprite> sprite, double fromAngle, double toAngle, double duration,
                                             TweenOptions options) {
  auto made = make<misc::AngleTween>(std::move(options), Ref<FlxTweenManager>(this));
  made->tween(fromAngle, toAngle, duration, std::move(sprite));
  return add(made);
}

Ref<misc::ColorTween> FlxTweenManager::color(Ref<FlxSprite> sprite, double duration, uint32_t fromColor,
                                             uint32_t toColor, TweenOptions options) {
  auto made = make<misc::ColorTween>(std::move(options), Ref<FlxTweenManager>(this));
  made->tween(duration, fromColor, toColor, std::move(sprite));
  return add(made);
}

Ref<motion::LinearMotion> FlxTweenManager::linearMotion(Ref<FlxObject> object, double fromX, double fromY, double toX,
                                                        double toY, double timeOrSpeed, bool byDuration,
                                                        TweenOptions options) {
  auto made = make<motion::LinearMotion>(std::move(options), Ref<FlxTweenManager>(this));
  made->setObject(std::move(object));
  made->setMotion(fromX, fromY, toX, toY, timeOrSpeed, byDuration);
  return add(made);
}

Ref<motion::QuadMotion> FlxTweenManager::quadMotion(Ref<FlxObject> object, double fromX, double fromY,
                                                    double controlX, double controlY, double toX, double toY,
                                                    double timeOrSpeed, bool byDuration, TweenOptions options) {
  auto made = make<motion::QuadMotion>(std::move(options), Ref<FlxTweenManager>(this));
  made->setObject(std::move(object));
  made->setMotion(fromX, fromY, controlX, controlY, toX, toY, timeOrSpeed, byDuration);
  return add(made);
}

Ref<motion::CubicMotion> FlxTweenManager::cubicMotion(Ref<FlxObject> object, double fromX, double fromY, double aX,
                                                      double aY, double bX, double bY, double toX, double toY,
                                                      double duration, TweenOptions options) {
  auto made = make<motion::CubicMotion>(std::move(options), Ref<FlxTweenManager>(this));
  made->setObject(std::move(object));
  made->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
  return add(made);
}

Ref<motion::CircularMotion> FlxTweenManager::circularMotion(Ref<FlxObject> object, double centerX, double centerY,
                                                            double radius, double angle, bool clockwise,
                                                            double timeOrSpeed, bool byDuration,
                                                            TweenOptions options) {
  auto made = make<motion::CircularMotion>(std::move(options), Ref<FlxTweenManager>(this));
  made->setObject(std::move(object));
  made->setMotion(centerX, centerY, radius, angle, clockwise, timeOrSpeed, byDuration);
  return add(made);
}

namespace {
// Shared by both path kinds. The points go in before setMotion(), which receives no coordinates
// and so relies on the path already holding them. Null points are skipped, which shortens the path
// without an error.
template <class PathT>
Ref<PathT> makePath(FlxTweenManager* owner, Ref<FlxObject> object, const std::vector<Ref<flixel::math::FlxPoint>>& points,
                    double timeOrSpeed, bool byDuration, TweenOptions options) {
  auto made = make<PathT>(std::move(options), Ref<FlxTweenManager>(owner));
  for (const auto& point : points)
    if (point) made->addPoint(point->x, point->y);
  made->setObject(std::move(object));
  made->setMotion(timeOrSpeed, byDuration);
  return owner->add(made);
}
}  // namespace

Ref<motion::LinearPath> FlxTweenManager::linearPath(Ref<FlxObject> object, std::vector<Ref<flixel::math::FlxPoint>> points,
                                                    double timeOrSpeed, bool byDuration, TweenOptions options) {
  return makePath<motion::LinearPath>(this, std::move(object), points, timeOrSpeed, byDuration, std::move(options));
}

Ref<motion::QuadPath> FlxTweenManager::quadPath(Ref<FlxObject> object, std::vector<Ref<flixel::math::FlxPoint>> points,
                                                double timeOrSpeed, bool byDuration, TweenOptions options) {
  return makePath<motion::QuadPath>(this, std::move(object), points, timeOrSpeed, byDuration, std::move(options));
}

// The size before the push is the index the tween is about to get, so `_slot` is right from the
// start. start() comes last, so whatever it triggers finds the tween already listed and removable.
// A null tween is ignored.
void FlxTweenManager::addTween(const Ref<FlxTween>& tween, bool start) {
  if (!tween) return;
  tween->_slot = _tweens.size();
  _tweens.push_back(tween);
  if (start) tween->start();
}

// Takes a tween out in constant time when its `_slot` is current, at the price of list order.
// Deactivation and the optional destroy happen even if the tween turns out not to be in this list;
// the tween is returned either way, and null only for null.
Ref<FlxTween> FlxTweenManager::remove(const Ref<FlxTween>& tween, bool destroy) {
  if (!tween) return nullptr;
  // The argument may refer to an element of `_tweens` itself, which the swap below overwrites.
  // This copy keeps the tween alive and its identity fixed until the return.
  Ref<FlxTween> held = tween;
  held->set_active(false);
  if (destroy) held->destroy();
  size_t at = held->_slot;
  // The list is open to all: a slot it no longer matches is searched for.
  if (at >= _tweens.size() || _tweens[at] != held) {
    auto it = std::find(_tweens.begin(), _tweens.end(), held);
    if (it == _tweens.end()) return held;
    at = static_cast<size_t>(it - _tweens.begin());
  }
  // With five tweens and `at` = 1, the tween from slot 4 moves to slot 1, has its `_slot` set to
  // 1, and the list shrinks to four. The last tween needs no move, only the pop.
  if (at + 1 != _tweens.size()) {
    _tweens[at] = std::move(_tweens.back());
    _tweens[at]->_slot = at;
  }
  _tweens.pop_back();
  return held;
}

// Runs in two passes: step the tweens, then end those that finished. finish() may take tweens out
// or start new ones, and doing that inside the first pass would reorder the list while it is being
// walked. An Error from one tween costs only that tween; the others still run.
void FlxTweenManager::update(double elapsed) {
  // The member serves only to keep the buffer's capacity between calls. Working on a local means
  // that an update started from within a callback gets its own vector and cannot disturb this one.
  std::vector<Ref<FlxTween>> finished = std::move(_finished);
  finished.clear();
  // The size is read again on every turn, so a tween appended by a callback is reached in this
  // same pass and, if active, gets the same `elapsed`.
  for (size_t i = 0; i < _tweens.size();) {
    // A counted reference, not a reference into the list: a callback may remove this tween or make
    // the vector reallocate while the tween is still running.
    Ref<FlxTween> tween = _tweens[i];
    size_t slot = i++;
    if (!tween->get_active()) continue;
    try {
      tween->update(elapsed);
    } catch (const platform::rt::Error& error) {
      // With A, B, C, D and B failing in slot 1, cancelling moves D into slot 1 while `i` is
      // already 2. Setting `i` back to 1 lets D run, then C follows in slot 2.
      dropFailed(tween, error);
      // The tween that took the dropped one's slot has not run this step yet.
      if (slot < _tweens.size() && _tweens[slot] != tween) i = slot;
      continue;
    }
    if (tween->finished) finished.push_back(std::move(tween));
  }
  for (size_t i = 0; i < finished.size(); ++i) {
    try {
      finished[i]->finish();
    } catch (const platform::rt::Error& error) {
      dropFailed(finished[i], error);
    }
  }
  // Cleared before it goes back to the member, so that no ended tween is kept alive until the next
  // update; the capacity stays.
  finished.clear();
  _finished = std::move(finished);
}

// The error is logged and goes no further. Since the tween is ended with cancel(), a successor
// queued behind it still starts.
void FlxTweenManager::dropFailed(const Ref<FlxTween>& tween, const std::exception& error) {
  platform::rt::Trace::write(__FILE__, __LINE__, error.what());
  tween->cancel();
}

void FlxTweenManager::clear() {
  // The list is emptied before any tween is destroyed, so code that runs during the loop sees an
  // empty manager, and a tween it adds lands in the new list and is not dropped with the old ones.
  std::vector<Ref<FlxTween>> dropped = std::exchange(_tweens, {});
  for (auto& tween : dropped) {
    tween->set_active(false);
    tween->destroy();
  }
}

// Completes by stepping the tween with a huge elapsed time, which carries it past any ordinary
// delay and duration. Looping kinds have no final end and are left alone: PINGPONG with BACKWARD
// is 4 + 16 = 20, and 20 & 6 = 4, so it is skipped, while ONESHOT gives 8 & 6 = 0 and goes on.
// finish() is not called here; that belongs to update().
void FlxTweenManager::completeTween(FlxTween* tween) {
  if ((tween->get_type() & (FlxTween::LOOPING | FlxTween::PINGPONG)) == 0 && tween->get_active())
    tween->update(flixel::math::FlxMath::MAX_VALUE_FLOAT);
}

void FlxTweenManager::completeAll() {
  forEach([](FlxTween* tween) { completeTween(tween); });
}

// A null object is raised as an error to the caller instead of passing as an object that has no
// tweens.
void FlxTweenManager::checkTarget(const Value& object) {
  if (object.isNull()) throw platform::rt::Error("Cannot cancel tween variables of an object that is null.");
}

namespace {
// Records and reflected objects can hold fields; numbers and flags cannot.
bool holdsFields(const Value& v) { return v.isObject() || v.isRecord(); }
}  // namespace

// Turns each path into the object that directly holds the field, plus the field's name. For
// "scale.x" the loop reads "scale" from the object and leaves `begin` at 6, giving the pair (scale
// object, "x"); a plain "x" gives (object, "x"). Paths that cannot be followed are left out, so
// the result may be shorter than `paths`, or empty.
std::vector<std::pair<Value, std::string>> FlxTweenManager::resolvePaths(const Value& object,
                                                                         const std::vector<std::string>& paths) {
  std::vector<std::pair<Value, std::string>> targets;
  for (const std::string& path : paths) {
    Value target = object;
    size_t begin = 0;
    size_t dot;
    while ((dot = path.find('.', begin)) != std::string::npos && holdsFields(target)) {
      target = target.get(std::string_view(path).substr(begin, dot - begin));
      begin = dot + 1;
    }
    // A dot still found here means the walk stopped early at a value without fields. The second
    // test catches a last step that led to such a value, for example "x.y" where x is a number.
    if (dot == std::string::npos && holdsFields(target)) targets.emplace_back(target, path.substr(begin));
  }
  return targets;
}

// Uses cancel() and not cancelChain(), so successors queued behind the matched tweens still start.
void FlxTweenManager::cancelTweensOf(const Value& object, const std::vector<std::string>& paths) {
  forEachTweensOf(object, paths, [](FlxTween* tween) { tween->cancel(); });
}

// Matching tweens of the looping kinds keep running, because completeTween() passes over them.
void FlxTweenManager::completeTweensOf(const Value& object, const std::vector<std::string>& paths) {
  forEachTweensOf(object, paths, [](FlxTween* tween) { completeTween(tween); });
}

void FlxTweenManager::destroy() {
  FlxBasic::destroy();
  // The listener is bound to this manager, so it must come off the signal, or a later state switch
  // would still call clear() on a destroyed manager. Both checks matter: signals may be absent,
  // and a second destroy() finds the listener already null.
  if (FlxG::signals && _clearListener) FlxG::signals->preStateSwitch.remove(_clearListener);
  _clearListener = nullptr;
}

// Wraps a callable that arrives through access by name, so it goes through the same walk as the
// lambdas used in C++.
void FlxTweenManager::rt_forEach(Callable function) {
  forEach([&](FlxTween* tween) { function(tween); });
}

void FlxTweenManager::rt_forEachTweensOf(Value object, std::vector<std::string> paths, Callable function) {
  forEachTweensOf(object, paths, [&](FlxTween* tween) { function(tween); });
}

}  // namespace flixel::tweens

RT_REFLECT(flixel::tweens::FlxTweenManager, "flixel.tweens.FlxTweenManager") {
  using M = FlxTweenManager;
  using platform::rt::Value;
  c.constructor<>();
  // Exposing the list by name lets outside code reorder it without updating `_slot`, which is why
  // remove() verifies the slot before using it.
  c.field("_tweens", &M::_tweens);
  // The defaults fill the trailing parameters: here a duration of 1 and null options. Their number
  // and order must follow the method's signature, so a parameter added at the end needs an entry
  // in its list too.
  c.method("tween", &M::tween, {Value(1.0), Value()});
  c.method("num", &M::num, {Value(1.0), Value(), Value()});
  c.method("angle", &M::angle, {Value(1.0), Value()});
  // Four defaults, so by name even the duration and both colours may be left out, unlike in the
  // C++ declaration of FlxTween::color.
  c.method("color", &M::color, {Value(1.0), Value(0), Value(0), Value()});
  c.method("linearMotion", &M::linearMotion, {Value(1.0), Value(true), Value()});
  c.method("quadMotion", &M::quadMotion, {Value(1.0), Value(true), Value()});
  c.method("cubicMotion", &M::cubicMotion, {Value(1.0), Value()});
  c.method("circularMotion", &M::circularMotion, {Value(1.0), Value(true), Value()});
  c.method("linearPath", &M::linearPath, {Value(1.0), Value(true), Value()});
  c.method("quadPath", &M::quadPath, {Value(1.0), Value(true), Value()});
  // Access by name knows one adder per tween class; all behave the same.
  for (const char* name : {"add", "add_flixel_tweens_FlxTween", "add_flixel_tweens_misc_VarTween",
                           "add_flixel_tweens_misc_NumTween", "add_flixel_tweens_misc_AngleTween",
                           "add_flixel_tweens_misc_ColorTween", "add_flixel_tweens_motion_LinearMotion",
                           "add_flixel_tweens_motion_QuadMotion", "add_flixel_tweens_motion_CubicMotion",
                           "add_flixel_tweens_motion_CircularMotion", "add_flixel_tweens_motion_LinearPath",
                           "add_flixel_tweens_motion_QuadPath"})
    c.method(name, &M::rt_add, {Value(false)});
  // By name, a removal destroys the tween unless the caller passes false.
  c.method("remove", &M::remove, {Value(true)});
  c.method("update", &M::update);
  c.method("clear", &M::clear);
  c.method("completeAll", &M::completeAll);
  c.method("forEach", &M::rt_forEach);
  c.method("cancelTweensOf", &M::rt_cancelTweensOf, {Value()});
  c.method("completeTweensOf", &M::rt_completeTweensOf, {Value()});
  c.method("forEachTweensOf", &M::rt_forEachTweensOf);
  c.method("destroy", &M::destroy);
}
