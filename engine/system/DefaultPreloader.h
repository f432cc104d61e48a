#pragma once
// The bare contract with the application kit's preloader: the kit's
// loading events become the calls onInit (on the stage), onUpdate (bytes)
// and onLoaded (done). The display cancels the kit's "complete", so the
// kit waits until onLoaded sends "unload" from the display.

#include <cstdint>

#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"

namespace flixel::system::_FlxBasePreloader {

class DefaultPreloader : public platform::display::Sprite {
  RT_DECLARE_CLASS(DefaultPreloader, platform::display::Sprite)
 public:
  DefaultPreloader();

  void onAddedToStage(platform::rt::Ref<platform::display::Event> event);
  void onProgress(platform::rt::Ref<platform::display::Event> event);
  void onComplete(platform::rt::Ref<platform::display::Event> event);

  virtual void onInit() {}
  // The end signal: "unload" from the display itself.
  virtual void onLoaded();
  virtual void onUpdate(double bytesLoaded, double bytesTotal) {
    (void)bytesLoaded;
    (void)bytesTotal;
  }

 private:
  platform::rt::Callable _onAddedToStage;
  platform::rt::Callable _onProgress;
  platform::rt::Callable _onComplete;
};

}  // namespace flixel::system::_FlxBasePreloader
