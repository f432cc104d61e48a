/*
 * Runs the preloader from display frames instead of loading events. Reaching the stage calls
 * create and starts the frame listener; each frame then works out a percentage and passes it to
 * update. Byte reports are ignored, and onLoaded only sets state, so the base class's version,
 * which sends "unload", is called explicitly from the frame handler.
 */
#include "engine/system/FlxBasePreloader.h"

#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

namespace flixel::system {

using platform::display::Event;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

FlxBasePreloader::FlxBasePreloader(double minDisplayTimeValue) {
  _loaded = false;
  _destroyed = false;
  _percent = 0;
  minDisplayTime = minDisplayTimeValue;
  // Counted from construction, so time spent before reaching the stage is part of the minimum
  // display time.
  _startTime = platform::app::Lib::getTimer();
  _onEnterFrame = Callable::bind(this, &FlxBasePreloader::onEnterFrame);
}

void FlxBasePreloader::constructed() {
  DefaultPreloader::constructed();
  onLoaded();
}

void FlxBasePreloader::onInit() {
  DefaultPreloader::onInit();
  if (auto* stage = get_stage()) {
    stage->set_scaleMode("noScale");
    stage->set_align("topLeft");
  }
  // Before the frame listener, so that update finds what create has built.
  create();
  addEventListener(Event::ENTER_FRAME, _onEnterFrame);
}

void FlxBasePreloader::onLoaded() {
  // An override must call this version or set _loaded itself; otherwise the frame handler never
  // hands over.
  _loaded = true;
  _percent = 1;
}

void FlxBasePreloader::onUpdate(double, double) {}

void FlxBasePreloader::onEnterFrame(Ref<Event>) {
  const double time = platform::app::Lib::getTimer() - _startTime;
  // Seconds to milliseconds, to match the timer. With a minimum of 2 s, a frame at 500 ms shows at
  // most 500 / 2000 = 0.25; a minimum of zero skips the division.
  const double min = minDisplayTime * 1000;
  double percent = _percent;
  if (min > 0 && _percent > time / min) percent = time / min;
  if (!_destroyed) update(percent);
  if (_loaded && (min <= 0 || time / min >= 1)) {
    removeEventListener(Event::ENTER_FRAME, _onEnterFrame);
    // Listeners to "unload" may drop the last reference to this object, which is still needed for
    // destroy and the flag after it.
    Ref<FlxBasePreloader> keep(this);
    DefaultPreloader::onLoaded();
    destroy();
    _destroyed = true;
  }
}

Ref<platform::display::Bitmap> FlxBasePreloader::createBitmap(const Value& bitmapDataClass,
                                                              Callable onLoad) {
  // The callback is held back here because it expects the finished Bitmap, not its data.
  auto bitmap = make<platform::display::Bitmap>(loadBitmapData(bitmapDataClass, nullptr));
  if (onLoad) onLoad(Value(bitmap));
  return bitmap;
}

Ref<platform::display::BitmapData> FlxBasePreloader::loadBitmapData(const Value& bitmapDataClass,
                                                                    Callable onLoad) {
  Ref<platform::display::BitmapData> data;
  const platform::rt::ClassInfo* type = bitmapDataClass.isString()
                                            ? platform::rt::Reflection::resolveClass(bitmapDataClass.asString())
                                            : bitmapDataClass.asClass();
  if (type && type->get_canCreate()) {
    const Value args[] = {Value(0), Value(0)};
    data = type->create(args).cast<platform::display::BitmapData>();
  }
  // Called even when no bitmap could be made, with null data, and before this function returns.
  if (onLoad) onLoad(Value(data));
  return data;
}

}  // namespace flixel::system

RT_REFLECT(flixel::system::FlxBasePreloader, "flixel.system.FlxBasePreloader") {
  using platform::rt::Value;
  c.constructor<double>({Value(0.0)});
  c.field("minDisplayTime", &FlxBasePreloader::minDisplayTime);
  c.field("_percent", &FlxBasePreloader::_percent);
  c.field("_width", &FlxBasePreloader::_width);
  c.field("_height", &FlxBasePreloader::_height);
  c.field("_loaded", &FlxBasePreloader::_loaded);
  c.field("_destroyed", &FlxBasePreloader::_destroyed);
  c.field("_startTime", &FlxBasePreloader::_startTime);
  c.method("onEnterFrame", &FlxBasePreloader::onEnterFrame);
  c.method("createBitmap", &FlxBasePreloader::createBitmap);
  c.method("loadBitmapData", &FlxBasePreloader::loadBitmapData);
  c.method("create", &FlxBasePreloader::create);
  c.method("destroy", &FlxBasePreloader::destroy);
  c.method("update", &FlxBasePreloader::update);
}
