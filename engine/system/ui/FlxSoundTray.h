#pragma once
// The volume overlay: ten bars above the word "VOLUME", as many lit as the
// master volume has tenths (none while muted). `show` brings it down for a
// second; then it slides up at twice the game height per second and, once
// out of sight, stores volume and mute in the engine save slot. Drawn by
// the display list, outside the cameras; the game object updates it every
// frame while `active` and re-centres it on resize.

#include <cstdint>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace flixel::system::ui {

class FlxSoundTray : public platform::display::Sprite {
  RT_DECLARE_CLASS(FlxSoundTray, platform::display::Sprite)
 public:
  // The engine sound each change beeps with.
  static constexpr const char* BEEP = "flixel/sounds/beep";

  FlxSoundTray();

  // Beeps unless silent, comes down and lights the bars for the volume.
  void show(bool silent = false);
  // Advances the hold and the slide by `ms` milliseconds.
  void update(double ms);
  // Re-scales and re-centres the tray on the stage.
  void screenCenter();

  bool active = false;
  double _timer = 0;
  std::vector<platform::rt::Ref<platform::display::Bitmap>> _bars;
  int32_t _width = 80;
  double _defaultScale = 2.0;
  platform::rt::Ref<platform::display::TextField> _text;

 private:
  void save();
};

}  // namespace flixel::system::ui
