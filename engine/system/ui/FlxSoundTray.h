#pragma once
// The volume overlay. It shows nothing yet; the game object drives it every
// frame while it is active and re-centres it on resize.

#include "platform/display/Sprite.h"

namespace flixel::system::ui {

class FlxSoundTray : public platform::display::Sprite {
  RT_DECLARE_CLASS(FlxSoundTray, platform::display::Sprite)
 public:
  FlxSoundTray() = default;

  // Advances the hide animation by `ms` milliseconds.
  void update(double ms);
  // Re-scales and re-centres the tray on the stage.
  void screenCenter();

  bool active = false;
};

}  // namespace flixel::system::ui
