#pragma once
// The application kit's preloader: what runs before the document object.
// It puts a preloader display on the stage ("addedToStage" reaches it
// there), tells it how far loading has come ("progress", bytes) and that
// loading is done ("complete", cancelable). A display that cancels
// "complete" keeps the stage until it sends "unload" itself; otherwise the
// preloader finishes at once. Finishing takes the display off the stage
// and runs the hand-over, where the start-up creates the document object.
//
// The asset libraries are local files, loaded by the time the preloader
// starts: progress is reported once, complete.
//
//   auto preloader = make<Preloader>(make<FlxPreloader>(), [&] { addTheGame(); });
//   preloader->start(*stage);

#include <cstdint>
#include <functional>

#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class Stage;
}

namespace platform::app {

class Preloader : public rt::Object {
  RT_DECLARE_CLASS(Preloader, rt::Object)
 public:
  using HandOver = std::function<void()>;

  // `bytesTotal` is what the progress reports (0: unknown).
  Preloader(rt::Ref<display::Sprite> display, HandOver handOver, double bytesTotal = 0);

  // Shows the display and sends it the loading events.
  void start(display::Stage& stage);
  bool get_finished() const { return _finished; }
  const rt::Ref<display::Sprite>& get_display() const { return _display; }

  // The loading counters of the running preloader (the display's loader
  // information); 0 without one.
  static double get_bytesLoaded();
  static double get_bytesTotal();

 private:
  void onUnload(rt::Ref<display::Event> event);
  void finish();

  rt::Ref<display::Sprite> _display;
  HandOver _handOver;
  double _bytesTotal;
  bool _started = false;
  bool _finished = false;
  rt::Callable _onUnload;
  // Set while waiting for "unload", so nobody need hold the preloader.
  rt::Ref<Preloader> _waiting;
};

}  // namespace platform::app
