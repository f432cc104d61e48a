#include "engine/core/FlxFlicker.h"

#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::effects {

using flixel::util::FlxPool;
using flixel::util::FlxTimer;
using platform::rt::Callable;
using platform::rt::Ref;

Ref<FlxPool<FlxFlicker>> FlxFlicker::_pool;
std::unordered_map<const FlxObject*, Ref<FlxFlicker>> FlxFlicker::_boundObjects;

namespace {

// The pool get and put use, made once and never freed. `_pool`, the handle
// scripts and tests see, is a static object: it is destroyed at exit before
// statics of other files (the engine's caches among them), and those still
// hand flickers back while they are torn down.
FlxPool<FlxFlicker>* liveFlickerPool = nullptr;

// The length of one logic step, for an interval that is still 0 when no
// step has run yet.
double oneStep() {
  int32_t rate = FlxG::get_updateFramerate();
  return rate > 0 ? 1.0 / rate : 1.0 / 60;
}

}  // namespace

Ref<FlxFlicker> FlxFlicker::flicker(FlxObject* object, double duration, double interval, bool endVisibility,
                                    bool forceRestart, Callable completionCallback, Callable progressCallback) {
  if (!object) return nullptr;
  if (FlxFlicker* current = running(object)) {
    if (!forceRestart) return Ref<FlxFlicker>(current);
    current->stop();
  }
  // Also catches NaN, which would leave the timer waiting for ever.
  if (!(interval > 0)) interval = FlxG::elapsed;
  if (!(interval > 0)) interval = oneStep();
  Ref<FlxFlicker> flicker = liveFlickerPool->get();
  flicker->start(object, duration, interval, endVisibility, std::move(completionCallback), std::move(progressCallback));
  _boundObjects[object] = flicker;
  return flicker;
}

bool FlxFlicker::isFlickering(FlxObject* object) { return running(object) != nullptr; }

void FlxFlicker::stopFlickering(FlxObject* object) {
  if (FlxFlicker* current = running(object)) current->stop();
}

FlxFlicker* FlxFlicker::running(FlxObject* object) {
  if (!object) return nullptr;
  auto it = _boundObjects.find(object);
  if (it == _boundObjects.end()) return nullptr;
  FlxFlicker* flicker = it->second.get();
  const Ref<FlxTimer>& t = flicker->timer;
  if (t && !t->_inManager && !t->finished) {
    flicker->stop();
    return nullptr;
  }
  return flicker;
}

void FlxFlicker::start(FlxObject* objectA, double durationA, double intervalA, bool endVisibilityA,
                       Callable completionCallbackA, Callable progressCallbackA) {
  object = objectA;
  duration = durationA;
  interval = intervalA;
  endVisibility = endVisibilityA;
  completionCallback = std::move(completionCallbackA);
  progressCallback = std::move(progressCallbackA);
  ++_run;
  int32_t loops = platform::rt::toInt32(duration / interval);
  // A blink shorter than one interval still ends (after one toggle); only a
  // duration of 0 blinks without end.
  if (loops == 0 && duration != 0) loops = 1;
  timer = platform::rt::make<FlxTimer>();
  timer->start(interval, Callable::bind(this, &FlxFlicker::flickerProgress), loops);
}

void FlxFlicker::flickerProgress(FlxTimer* t) {
  Ref<FlxFlicker> self(this);
  Ref<FlxObject> target = object;
  // A timer of an earlier run of this pooled flicker has nothing to toggle.
  if (!target || !t || t != timer.get()) return;
  uint32_t run = _run;
  target->set_visible(!target->get_visible());
  if (progressCallback) progressCallback(self);
  // Stopped or restarted by the callback: that blink is someone else's now.
  if (_run != run) return;
  if (t->loops > 0 && t->get_loopsLeft() <= 0) {
    target->set_visible(endVisibility);
    if (completionCallback) completionCallback(self);
    if (_run != run) return;
    releaseFlicker();
  }
}

void FlxFlicker::stop() {
  Ref<FlxFlicker> self(this);
  if (timer) timer->cancel();
  if (object) object->set_visible(true);
  releaseFlicker();
}

void FlxFlicker::releaseFlicker() {
  Ref<FlxFlicker> self(this);
  ++_run;
  if (object) {
    auto it = _boundObjects.find(object.get());
    if (it != _boundObjects.end() && it->second == this) _boundObjects.erase(it);
  }
  liveFlickerPool->put(self);
}

void FlxFlicker::destroy() {
  object = nullptr;
  timer = nullptr;
  completionCallback = nullptr;
  progressCallback = nullptr;
}

}  // namespace flixel::effects

RT_REFLECT(flixel::effects::FlxFlicker, "flixel.effects.FlxFlicker") {
  c.constructor<>();
  c.field("object", &FlxFlicker::object);
  c.field("endVisibility", &FlxFlicker::endVisibility);
  c.field("timer", &FlxFlicker::timer);
  c.field("completionCallback", &FlxFlicker::completionCallback);
  c.field("progressCallback", &FlxFlicker::progressCallback);
  c.field("duration", &FlxFlicker::duration);
  c.field("interval", &FlxFlicker::interval);
  c.staticProperty("_pool", [] { return FlxFlicker::_pool; });
  c.staticMethod("flicker", &FlxFlicker::flicker, {1.0, 0.04, true, true, nullptr, nullptr});
  c.staticMethod("isFlickering", &FlxFlicker::isFlickering);
  c.staticMethod("stopFlickering", &FlxFlicker::stopFlickering);
  c.method("start", &FlxFlicker::start);
  c.method("flickerProgress", &FlxFlicker::flickerProgress);
  c.method("stop", &FlxFlicker::stop);
  c.method("release", &FlxFlicker::releaseFlicker);
  c.method("destroy", &FlxFlicker::destroy);
}

RT_STATIC_INIT(FlxFlicker_pool, 0) {
  using flixel::effects::FlxFlicker;
  platform::rt::registerClass<flixel::util::FlxPool<FlxFlicker>>();
  flixel::effects::liveFlickerPool = platform::rt::make<flixel::util::FlxPool<FlxFlicker>>(&FlxFlicker::static_class()).detach();
  FlxFlicker::_pool = platform::rt::Ref(flixel::effects::liveFlickerPool);
}
