#pragma once
// The engine's stock preloader display: a dark blue screen at twice the
// size of its own pixels, with a glow, the engine logo flashing in, a
// progress bar, a version-and-percentage line, a corner vignette and scan
// lines. At 100 % the whole display has faded out, so with no minimum
// display time the one frame it shows is drawn transparent.

#include <cstdint>

#include "engine/system/FlxBasePreloader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace flixel::system {

class FlxPreloader : public FlxBasePreloader {
  RT_DECLARE_CLASS(FlxPreloader, FlxBasePreloader)
 public:
  explicit FlxPreloader(double minDisplayTime = 0) : FlxBasePreloader(minDisplayTime) {}

  void create() override;
  void update(double percent) override;
  void destroy() override;

  platform::rt::Ref<platform::display::Sprite> _buffer;
  platform::rt::Ref<platform::display::Bitmap> _bmpBar;
  platform::rt::Ref<platform::display::TextField> _text;
  platform::rt::Ref<platform::display::Sprite> _logo;
  platform::rt::Ref<platform::display::Sprite> _logoGlow;

 private:
  platform::rt::Ref<platform::display::Sprite> makeLogo() const;
};

}  // namespace flixel::system
