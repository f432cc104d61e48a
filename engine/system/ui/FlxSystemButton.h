#pragma once
// The debugger's small icon button: shows one bitmap, dims by 0.2 while the
// pointer is over it, and calls its handler when a press on it is followed
// by a release on it. In toggle mode `toggled` shows as alpha 0.3 (on) or
// 1.0 (off). A disabled button ignores hovering and releases, but a press
// still arms it.

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"

namespace flixel::system::ui {

class FlxSystemButton : public platform::display::Sprite {
  RT_DECLARE_CLASS(FlxSystemButton, platform::display::Sprite)
 public:
  FlxSystemButton(platform::rt::Ref<platform::display::BitmapData> icon = nullptr,
                  platform::rt::Callable upHandler = nullptr, bool toggleMode = false);
  void constructed() override;

  // Replaces the icon child (the old bitmap data is kept by its owner).
  void changeIcon(platform::rt::Ref<platform::display::BitmapData> icon);
  bool get_toggled() const { return toggled; }
  bool set_toggled(bool value);
  // Removes the button's four listeners and drops its icon and handler.
  virtual void destroy();

  void onMouseDown(platform::rt::Ref<platform::display::Event> event);
  void onMouseUp(platform::rt::Ref<platform::display::Event> event);
  void onMouseOver(platform::rt::Ref<platform::display::Event> event);
  void onMouseOut(platform::rt::Ref<platform::display::Event> event);

  platform::rt::Callable upHandler;
  bool enabled = true;
  bool toggleMode = false;
  bool toggled = false;
  platform::rt::Ref<platform::display::Bitmap> _icon;
  bool _mouseDown = false;

 private:
  void listen(bool add);
  platform::rt::Ref<platform::display::BitmapData> _initialIcon;
};

}  // namespace flixel::system::ui
