/*
 * Keeps the clock, direction, repetition and chaining that the tween kinds share. update advances
 * _secondsSinceStart, derives scale from it and only marks a run as finished; finish is the
 * separate step that counts the run, calls onComplete and either ends the tween or restarts it. On
 * ending, the first tween of the chain is started and takes over the rest of the list. The static
 * factories and the bulk cancel and complete calls go to globalManager, which must be set before
 * they are used.
 */
#include "engine/tweens/FlxTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FlxSprite.h"
#include "engine/tweens/FlxTweenManager.h"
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
#include "engine/math/FlxPoint.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::tweens {

using platform::rt::Callable;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

Ref<FlxTweenManager> FlxTween::globalManager;

FlxTween::FlxTween(TweenOptions options, Ref<FlxTweenManager> owner) {
  // From here on options is never null and has a type, so the reads below need no checks for
  // either.
  options = resolveTweenOptions(std::move(options));
  Value kind = options->get("type");
  // The type may arrive as a float and is cut to an integer, since its bits are tested as flags.
  // Going through set_type also sets backward.
  set_type(kind.isInt() ? kind.asInt() : platform::rt::toInt32(kind.asFloat()));
  onStart = options->get("onStart").asCallable();
  onUpdate = options->get("onUpdate").asCallable();
  onComplete = options->get("onComplete").asCallable();
  ease = options->get("ease").asCallable();
  setDelays(options->get("startDelay").asFloat(), options->get("loopDelay").asFloat());
  manager = owner ? owner : globalManager;
}

TweenOptions FlxTween::resolveTweenOptions(TweenOptions options) {
  if (!options) return Record::of({{"type", Value(ONESHOT)}});
  // The default is written into the record that was passed in, not into a fresh one.
  if (options->get("type").isNull()) options->set("type", Value(ONESHOT));
  return options;
}

// Lets go of the callbacks and of other tweens, any of which may refer back to this one and keep
// it alive. Chained tweens are released, not destroyed.
void FlxTween::destroy() {
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  ease = nullptr;
  manager = nullptr;
  _chainedTweens.clear();
  _nextTweenInChain = nullptr;
}

// Without an ease the progress stays linear. The result is not clamped, so curves such as backIn
// can take scale outside 0..1.
double FlxTween::easedProgress(double t) const { return ease ? ease(t).asFloat() : t; }

void FlxTween::update(double elapsed) {
  _secondsSinceStart += elapsed;
  double delay = currentDelay();
  // During the delay scale keeps its old value and no callback runs.
  if (_secondsSinceStart < delay) return;
  // A run of no length is over as soon as its delay is: its end values apply
  // at once, so a chain behind it goes on.
  double t = duration > 0 ? (_secondsSinceStart - delay) / duration : 1;
  scale = easedProgress(t);
  // The reversal comes after easing, so a backward run mirrors the eased value: quadIn at half
  // time gives 1 - 0.25 = 0.75.
  if (backward) scale = 1 - scale;
  // A clock standing exactly at the delay does not yet count as started, unless the run has no
  // length. start clears _running, so a repeating tween calls onStart on each run.
  if ((_secondsSinceStart > delay || duration <= 0) && !_running) {
    _running = true;
    if (onStart) onStart(this);
  }
  if (_secondsSinceStart >= delay + duration) {
    // The exact end replaces the eased value, because a curve need not land on 0 or 1. onUpdate is
    // not called on this last step; finish reports it through onComplete.
    scale = backward ? 0 : 1;
    finished = true;
  } else if (onUpdate) {
    onUpdate(this);
  }
}

// Combined kinds resolve to one, so no tween stays finished and completes on
// every update: ping-pong over loop over one-shot over persist; a type with
// none of the kinds acts as the default one-shot.
int32_t FlxTween::endKind() const {
  // BACKWARD only gives the direction, so it has no say in how a run ends.
  int32_t kind = type & ~BACKWARD;
  if (kind & PINGPONG) return PINGPONG;
  if (kind & LOOPING) return LOOPING;
  if (kind & ONESHOT) return ONESHOT;
  if (kind & PERSIST) return PERSIST;
  return ONESHOT;
}

void FlxTween::finish() {
  // Holds a reference for the whole call, because onComplete or the removal below may drop the
  // last other one.
  Ref<FlxTween> self(this);
  executions++;
  if (onComplete) onComplete(this);
  // Read after onComplete, so a type changed in that callback already decides how this run ends.
  int32_t kind = endKind();
  if (kind == PERSIST || kind == ONESHOT) {
    // The chain goes on before the removal, since handing over needs this tween's manager and
    // list.
    onEnd();
    // Cuts off any overrun: with a start delay of 0.5 and a duration of 2, a clock at 2.6 goes
    // back to 2.5.
    _secondsSinceStart = startDelay + duration;
    if (kind == ONESHOT)
      if (auto owner = get_manager()) owner->remove(self);
    return;
  }
  if (duration > 0) {
    // Carries the overrun into the next run: with a delay of 0.5, a duration of 2 and a clock at
    // 2.6, fmod leaves 0.1, so scale becomes 0.05 before easing. For an active tween the restart
    // below sets the clock to 0, so scale is what remains of this.
    _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
    scale = std::max(_secondsSinceStart - _delayToUse, 0.0) / duration;
    if (ease && scale > 0 && scale < 1) scale = easedProgress(scale);
  } else {
    // A zero duration gets its own branch because the fmod and the division above would give NaN.
    _secondsSinceStart = _delayToUse;
    scale = 1;
  }
  if (kind == PINGPONG) {
    // The direction flips first, so the carried scale is mirrored for the new run: 0.05 becomes
    // 0.95 on the way back.
    backward = !backward;
    if (backward) scale = 1 - scale;
  }
  restart();
}

// Rewinds the clock but leaves executions alone, so a tween that has already completed a run does
// not count as new. The delay is taken into _delayToUse here, which is what the percentage is
// measured from.
FlxTween* FlxTween::start() {
  _waitingForRestart = false;
  _secondsSinceStart = 0;
  _delayToUse = currentDelay();
  active = true;
  _running = false;
  finished = false;
  return this;
}

// An inactive tween only notes the request; set_active carries it out once the tween is active
// again.
void FlxTween::restart() {
  if (active) start();
  else _waitingForRestart = true;
}

void FlxTween::onEnd() {
  setVarsOnEnd();
  processTweenChain();
}

// Also used by then to park a tween that must wait for its turn.
void FlxTween::setVarsOnEnd() {
  set_active(false);
  _running = false;
  finished = true;
}

bool FlxTween::set_active(bool value) {
  active = value;
  if (_waitingForRestart) restart();
  return value;
}

// No type at all means one-shot, and a bare BACKWARD becomes a persisting backward tween. Because
// backward is set anew, assigning a type during a ping-pong also resets its current direction.
int32_t FlxTween::set_type(int32_t value) {
  if (value == 0) value = ONESHOT;
  else if (value == BACKWARD) value = PERSIST | BACKWARD;
  type = value;
  backward = (value & BACKWARD) != 0;
  return type;
}

// The sign is dropped. Once a run has completed, the new value is only stored and the delay in use
// stays as it is.
double FlxTween::set_startDelay(double value) {
  double d = std::fabs(value);
  if (executions == 0) _delayToUse = d;
  return startDelay = d;
}

double FlxTween::set_loopDelay(double value) {
  double d = std::isnan(value) ? 0 : std::fabs(value);
  if (executions > 0) {
    // The percentage must be taken before _delayToUse changes, since it is measured from the old
    // delay. Before the first completed run none of this applies, as the loop delay is not yet in
    // use.
    double p = get_percent();
    _secondsSinceStart = duration * p + std::max(d - loopDelay, 0.0);
    _delayToUse = d;
  }
  return loopDelay = d;
}

// NaN counts as no delay. Passed on, it would make the delay test in update false and turn scale
// into NaN.
FlxTween* FlxTween::setDelays(double start, double loop) {
  set_startDelay(std::isnan(start) ? 0 : start);
  set_loopDelay(std::isnan(loop) ? 0 : loop);
  return this;
}

// Gives the share of time passed, without easing and without the delay: a clock at 1.5 with a
// delay of 0.5 and a duration of 2 gives 0.5. A run without length has only 0 and 1.
double FlxTween::get_percent() const {
  double past = std::max(_secondsSinceStart - _delayToUse, 0.0);
  if (duration > 0) return past / duration;
  return past > 0 || finished ? 1 : 0;
}

// Moves only the clock; scale follows at the next update. With a duration of 2 and a delay of 0.5,
// 0.25 sets the clock to 1.
double FlxTween::set_percent(double value) { return _secondsSinceStart = duration * value + _delayToUse; }

// The base has no target object, so it matches nothing.
bool FlxTween::isTweenOf(const Value&, const std::string*) { return false; }

// Queues the tween on this one and returns this one, so a->then(b)->then(c) puts both b and c in
// the list of a.
FlxTween* FlxTween::then(const Ref<FlxTween>& tween) {
  if (!tween) return this;
  // The tween may already be running, so it is stopped and taken out of its manager until its turn
  // comes. The false goes with a tween that will be used again.
  tween->setVarsOnEnd();
  if (auto owner = tween->get_manager()) owner->remove(tween, false);
  _chainedTweens.push_back(tween);
  return this;
}

// The pause is a number tween from 0 to 0 that lasts as long as the delay. With no manager to make
// it, nothing is queued.
FlxTween* FlxTween::wait(double delay) {
  Ref<FlxTweenManager> owner = globalManager ? globalManager : get_manager();
  return owner ? then(owner->num(0, 0, delay)) : this;
}

void FlxTween::processTweenChain() {
  if (_chainedTweens.empty()) return;
  // The local reference keeps the tween alive when its entry is erased. If a holds b and c, the
  // end of a starts b, and b is left holding c.
  Ref<FlxTween> next = _chainedTweens.front();
  _chainedTweens.erase(_chainedTweens.begin());
  _nextTweenInChain = next;
  doNextTween(next);
  _chainedTweens.clear();
}

void FlxTween::doNextTween(const Ref<FlxTween>& next) {
  // A tween that is already active is not started again, but it still inherits the rest of the
  // list.
  if (!next->active) {
    next->start();
    if (auto owner = get_manager()) owner->add(next);
  }
  next->setChain(std::move(_chainedTweens));
}

// Appends, so tweens queued on the receiver itself run before the inherited ones.
void FlxTween::setChain(std::vector<Ref<FlxTween>> list) {
  _chainedTweens.insert(_chainedTweens.end(), std::make_move_iterator(list.begin()),
                        std::make_move_iterator(list.end()));
}

// Ends this tween without calling onComplete, but still through onEnd, so the next tween in the
// chain starts. Use cancelChain to stop them all.
void FlxTween::cancel() {
  Ref<FlxTween> self(this);
  onEnd();
  if (auto owner = get_manager()) owner->remove(self);
}

void FlxTween::cancelChain() {
  Ref<FlxTween> self(this);
  // The chain may have moved on already, so the tween that took over is cancelled first, and
  // through it any later ones.
  if (_nextTweenInChain) _nextTweenInChain->cancelChain();
  // Must come before cancel, which would otherwise start the next tween in the list.
  _chainedTweens.clear();
  cancel();
}

// This and the factories below dereference globalManager without a test, so calling them before it
// is set is an error.
Ref<misc::VarTween> FlxTween::tween(Value object, Ref<Record> values, double duration, TweenOptions options) {
  return globalManager->tween(std::move(object), std::move(values), duration, std::move(options));
}

Ref<misc::NumTween> FlxTween::num(double fromValue, double toValue, double duration, TweenOptions options,
                                  Callable tweenFunction) {
  return globalManager->num(fromValue, toValue, duration, std::move(options), std::move(tweenFunction));
}

Ref<misc::AngleTween> FlxTween::angle(Ref<FlxSprite> sprite, double fromAngle, double toAngle, double duration,
                                      TweenOptions options) {
  return globalManager->angle(std::move(sprite), fromAngle, toAngle, duration, std::move(options));
}

Ref<misc::ColorTween> FlxTween::color(Ref<FlxSprite> sprite, double duration, uint32_t fromColor,
                                      uint32_t toColor, TweenOptions options) {
  return globalManager->color(std::move(sprite), duration, fromColor, toColor, std::move(options));
}

Ref<motion::LinearMotion> FlxTween::linearMotion(Ref<FlxObject> object, double fromX, double fromY, double toX,
                                                 double toY, double timeOrSpeed, bool byDuration,
                                                 TweenOptions options) {
  return globalManager->linearMotion(std::move(object), fromX, fromY, toX, toY, timeOrSpeed, byDuration,
                                     std::move(options));
}

Ref<motion::QuadMotion> FlxTween::quadMotion(Ref<FlxObject> object, double fromX, double fromY, double controlX,
                                             double controlY, double toX, double toY, double timeOrSpeed,
                                             bool byDuration, TweenOptions options) {
  return globalManager->quadMotion(std::move(object), fromX, fromY, controlX, controlY, toX, toY, timeOrSpeed,
                                   byDuration, std::move(options));
}

Ref<motion::CubicMotion> FlxTween::cubicMotion(Ref<FlxObject> object, double fromX, double fromY, double aX,
                                               double aY, double bX, double bY, double toX, double toY,
                                               double duration, TweenOptions options) {
  return globalManager->cubicMotion(std::move(object), fromX, fromY, aX, aY, bX, bY, toX, toY, duration,
                                    std::move(options));
}

Ref<motion::CircularMotion> FlxTween::circularMotion(Ref<FlxObject> object, double centerX, double centerY,
                                                     double radius, double angle, bool clockwise,
                                                     double timeOrSpeed, bool byDuration, TweenOptions options) {
  return globalManager->circularMotion(std::move(object), centerX, centerY, radius, angle, clockwise, timeOrSpeed,
                                       byDuration, std::move(options));
}

Ref<motion::LinearPath> FlxTween::linearPath(Ref<FlxObject> object, std::vector<Ref<flixel::math::FlxPoint>> points,
                                             double timeOrSpeed, bool byDuration, TweenOptions options) {
  return globalManager->linearPath(std::move(object), std::move(points), timeOrSpeed, byDuration,
                                   std::move(options));
}

Ref<motion::QuadPath> FlxTween::quadPath(Ref<FlxObject> object, std::vector<Ref<flixel::math::FlxPoint>> points,
                                         double timeOrSpeed, bool byDuration, TweenOptions options) {
  return globalManager->quadPath(std::move(object), std::move(points), timeOrSpeed, byDuration, std::move(options));
}

// Adapter for calls by name: a field that is not a string becomes a null pointer, which is
// distinct from an empty name.
bool FlxTween::rt_isTweenOf(Value object, Value field) {
  std::string name = field.isString() ? field.asString() : std::string();
  return isTweenOf(object, field.isString() ? &name : nullptr);
}

void FlxTween::cancelTweensOf(Value object, std::vector<std::string> paths) {
  globalManager->cancelTweensOf(std::move(object), std::move(paths));
}

void FlxTween::completeTweensOf(Value object, std::vector<std::string> paths) {
  globalManager->completeTweensOf(std::move(object), std::move(paths));
}

}  // namespace flixel::tweens

RT_REFLECT(flixel::tweens::FlxTween, "flixel.tweens.FlxTween") {
  using T = FlxTween;
  c.staticField("globalManager", &T::globalManager);
  c.constant("PERSIST", platform::rt::Value(T::PERSIST));
  c.constant("LOOPING", platform::rt::Value(T::LOOPING));
  c.constant("PINGPONG", platform::rt::Value(T::PINGPONG));
  c.constant("ONESHOT", platform::rt::Value(T::ONESHOT));
  c.constant("BACKWARD", platform::rt::Value(T::BACKWARD));
  c.field("duration", &T::duration);
  c.field("ease", &T::ease);
  c.field("onStart", &T::onStart);
  c.field("onUpdate", &T::onUpdate);
  c.field("onComplete", &T::onComplete);
  c.field("finished", &T::finished);
  c.field("scale", &T::scale);
  c.field("backward", &T::backward);
  c.field("executions", &T::executions);
  // Registered without a setter, unlike the properties below, whose setters keep related state in
  // step, such as backward with type.
  c.property("manager", &T::get_manager);
  c.property("active", &T::get_active, &T::set_active, &T::active);
  c.property("type", &T::get_type, &T::set_type, &T::type);
  c.property("startDelay", &T::get_startDelay, &T::set_startDelay, &T::startDelay);
  c.property("loopDelay", &T::get_loopDelay, &T::set_loopDelay, &T::loopDelay);
  c.property("percent", &T::get_percent, &T::set_percent);
  c.method("destroy", &T::destroy);
  c.method("update", &T::update);
  c.method("start", &T::start);
  c.method("finish", &T::finish);
  c.method("restart", &T::restart);
  c.method("cancel", &T::cancel);
  c.method("cancelChain", &T::cancelChain);
  c.method("then", &T::then);
  c.method("addChainedTween", &T::addChainedTween);
  c.method("wait", &T::wait);
  c.method("setDelays", &T::setDelays, {platform::rt::Value(0.0), platform::rt::Value(0.0)});
  c.method("isTweenOf", &T::rt_isTweenOf);
  // The defaults belong to the last parameters, here the duration and the options; the object and
  // the values have none.
  c.staticMethod("tween", &T::tween, {platform::rt::Value(1.0), platform::rt::Value()});
  c.staticMethod("num", &T::num, {platform::rt::Value(1.0), platform::rt::Value(), platform::rt::Value()});
  c.staticMethod("angle", &T::angle, {platform::rt::Value(1.0), platform::rt::Value()});
  c.staticMethod("color", &T::color, {platform::rt::Value(1.0), platform::rt::Value(0), platform::rt::Value(0), platform::rt::Value()});
  c.staticMethod("linearMotion", &T::linearMotion, {platform::rt::Value(1.0), platform::rt::Value(true), platform::rt::Value()});
  c.staticMethod("quadMotion", &T::quadMotion, {platform::rt::Value(1.0), platform::rt::Value(true), platform::rt::Value()});
  c.staticMethod("cubicMotion", &T::cubicMotion, {platform::rt::Value(1.0), platform::rt::Value()});
  c.staticMethod("circularMotion", &T::circularMotion, {platform::rt::Value(1.0), platform::rt::Value(true), platform::rt::Value()});
  c.staticMethod("linearPath", &T::linearPath, {platform::rt::Value(1.0), platform::rt::Value(true), platform::rt::Value()});
  c.staticMethod("quadPath", &T::quadPath, {platform::rt::Value(1.0), platform::rt::Value(true), platform::rt::Value()});
  c.staticMethod("cancelTweensOf", &T::cancelTweensOf, {platform::rt::Value()});
  c.staticMethod("completeTweensOf", &T::completeTweensOf, {platform::rt::Value()});
}
