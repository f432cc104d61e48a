#pragma once
// The engine's preloader base: a minimum display time, a progress value,
// one update(percent) per display frame and the hand-over. Everything
// counts as loaded from construction; with no minimum time the first frame
// on the stage draws once at 100 % and hands over in the same frame. The
// shown progress never runs ahead of the minimum display time.

#include <cstdint>

#include "engine/system/DefaultPreloader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace flixel::system {

class FlxBasePreloader : public _FlxBasePreloader::DefaultPreloader {
  RT_DECLARE_CLASS(FlxBasePreloader, _FlxBasePreloader::DefaultPreloader)
 public:
  explicit FlxBasePreloader(double minDisplayTime = 0);
  void constructed() override;

  void onInit() override;
  void onLoaded() override;
  void onUpdate(double bytesLoaded, double bytesTotal) override;
  void onEnterFrame(platform::rt::Ref<platform::display::Event> event);

  // An embedded image class (a class value or its dotted name) made with
  // (0, 0), handed to `onLoad` and returned.
  platform::rt::Ref<platform::display::Bitmap> createBitmap(const platform::rt::Value& bitmapDataClass,
                                                            platform::rt::Callable onLoad);
  platform::rt::Ref<platform::display::BitmapData> loadBitmapData(const platform::rt::Value& bitmapDataClass,
                                                                  platform::rt::Callable onLoad);

  // Subclasses draw here.
  virtual void create() {}
  virtual void destroy() {}
  virtual void update(double percent) { (void)percent; }

  double minDisplayTime = 0;
  double _percent = 0;
  int32_t _width = 0;
  int32_t _height = 0;
  bool _loaded = false;
  bool _destroyed = false;
  double _startTime = 0;

 private:
  platform::rt::Callable _onEnterFrame;
};

}  // namespace flixel::system
