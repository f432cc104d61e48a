/*
 * Runs a preloader display through its loading events and then calls the hand-over once. start()
 * sends progress and "complete"; finish() is reached from there, from "unload" or at once when
 * there is no display, and `_finished` makes repeated calls harmless.
 */
#include "platform/app/Preloader.h"

#include "platform/app/Stage.h"
#include "platform/display/ProgressEvent.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::app {

using display::Event;

namespace {

double& loadedCounter() {
  static double bytes = 0;
  return bytes;
}

double& totalCounter() {
  static double bytes = 0;
  return bytes;
}

}  // namespace

Preloader::Preloader(rt::Ref<display::Sprite> display, HandOver handOver, double bytesTotal)
    : _display(std::move(display)), _handOver(std::move(handOver)), _bytesTotal(bytesTotal) {
  _onUnload = rt::Callable::bind(this, &Preloader::onUnload);
}

double Preloader::get_bytesLoaded() { return loadedCounter(); }
double Preloader::get_bytesTotal() { return totalCounter(); }

void Preloader::start(display::Stage& stage) {
  if (_started) return;
  _started = true;
  if (!_display) {
    finish();
    return;
  }
  // Everything is on disk already: loading is complete from the start.
  loadedCounter() = totalCounter() = _bytesTotal;
  // Listening starts before the display is added, because it may send "unload" while
  // "addedToStage" is still being handled.
  _display->addEventListener(Event::UNLOAD, _onUnload);
  rt::Ref<Preloader> keep(this);
  stage.addChild(_display);
  if (_finished) return;  // the display handed over while being added
  _display->dispatchEvent(
      rt::make<display::ProgressEvent>(display::ProgressEvent::PROGRESS, false, false, _bytesTotal, _bytesTotal));
  if (_finished) return;
  // False means a listener cancelled the event and will send "unload" later.
  bool proceed = _display->dispatchEvent(rt::make<Event>(Event::COMPLETE, false, true));
  if (proceed) finish();
  // Waiting for "unload": the preloader stays alive until then, held or not.
  else if (!_finished) _waiting = keep;
}

void Preloader::onUnload(rt::Ref<Event>) { finish(); }

void Preloader::finish() {
  if (_finished) return;
  _finished = true;
  if (_display) {
    _display->removeEventListener(Event::UNLOAD, _onUnload);
    if (auto* parent = _display->get_parent()) parent->removeChild(_display);
  }
  loadedCounter() = totalCounter() = 0;
  // Takes over the reference that kept a waiting preloader alive, so the object lasts until the
  // hand-over has returned rather than ending in the middle of this method.
  rt::Ref<Preloader> self = std::move(_waiting);
  if (HandOver handOver = std::move(_handOver)) handOver();
}

}  // namespace platform::app

RT_REFLECT(platform::app::Preloader, "lime.app.Preloader") {
  c.property("finished", &Preloader::get_finished);
  c.property("display", &Preloader::get_display);
}
