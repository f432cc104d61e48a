/*
 * Hooks its listeners up in two steps: the constructor waits only for the stage, and the stage
 * handler then runs onInit, reports the bytes so far and starts listening for progress and
 * completion. Completion removes those last two listeners before it calls onLoaded, which
 * subclasses may override to delay the "unload" event.
 */
#include "engine/system/DefaultPreloader.h"

#include "platform/app/Preloader.h"
#include "platform/display/ProgressEvent.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::_FlxBasePreloader {

using platform::display::Event;
using platform::rt::Callable;
using platform::rt::Ref;

DefaultPreloader::DefaultPreloader() {
  // The bound callables are kept in fields so that the later removals can name the same listeners
  // that were added.
  _onAddedToStage = Callable::bind(this, &DefaultPreloader::onAddedToStage);
  _onProgress = Callable::bind(this, &DefaultPreloader::onProgress);
  _onComplete = Callable::bind(this, &DefaultPreloader::onComplete);
  addEventListener(Event::ADDED_TO_STAGE, _onAddedToStage);
}

void DefaultPreloader::onAddedToStage(Ref<Event>) {
  // Removed first, so that putting the display on a stage again does not run onInit twice.
  removeEventListener(Event::ADDED_TO_STAGE, _onAddedToStage);
  onInit();
  // A first report from the current counters, since the progress listener is not attached yet.
  onUpdate(platform::app::Preloader::get_bytesLoaded(), platform::app::Preloader::get_bytesTotal());
  addEventListener(platform::display::ProgressEvent::PROGRESS, _onProgress);
  addEventListener(Event::COMPLETE, _onComplete);
}

void DefaultPreloader::onProgress(Ref<Event> event) {
  auto progress = event.cast<platform::display::ProgressEvent>();
  if (progress) onUpdate(progress->bytesLoaded, progress->bytesTotal);
}

void DefaultPreloader::onComplete(Ref<Event> event) {
  // Cancelled: the kit waits for "unload" instead of finishing on its own.
  if (event) event->preventDefault();
  removeEventListener(platform::display::ProgressEvent::PROGRESS, _onProgress);
  removeEventListener(Event::COMPLETE, _onComplete);
  onLoaded();
}

void DefaultPreloader::onLoaded() { dispatchEvent(platform::rt::make<Event>(Event::UNLOAD, false, false)); }

}  // namespace flixel::system::_FlxBasePreloader

RT_REFLECT(flixel::system::_FlxBasePreloader::DefaultPreloader, "flixel.system._FlxBasePreloader.DefaultPreloader") {
  c.constructor<>();
  c.method("onAddedToStage", &DefaultPreloader::onAddedToStage);
  c.method("onProgress", &DefaultPreloader::onProgress);
  c.method("onComplete", &DefaultPreloader::onComplete);
  c.method("onInit", &DefaultPreloader::onInit);
  c.method("onLoaded", &DefaultPreloader::onLoaded);
  c.method("onUpdate", &DefaultPreloader::onUpdate);
}
