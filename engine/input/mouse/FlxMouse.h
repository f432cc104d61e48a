#pragma once
// The engine's mouse, `FlxG.mouse`: a pointer that follows the platform's
// mouse every step, three buttons, the wheel, and the engine's own cursor
// image shown in the game's input container instead of (or besides) the
// system cursor.
//
// Cursor states: engine cursor (container shown, system cursor hidden),
// system cursor (container hidden, system cursor shown), none. `visible`
// false always gives none; true gives the engine cursor unless
// `useSystemCursor`.

#include <cstdint>

#include "engine/input/FlxPointer.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/system/replay/MouseRecord.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class Stage;
}

namespace flixel::input::mouse {

class FlxMouse : public flixel::input::FlxPointer {
  RT_DECLARE_CLASS(FlxMouse, flixel::input::FlxPointer)
 public:
  explicit FlxMouse(platform::rt::Ref<platform::display::Sprite> cursorContainer = nullptr);

  void update() override;
  void reset() override;
  void onFocus() override;
  void onFocusLost() override;
  // Removes the stage listeners it added and its game-start listener.
  void destroy() override;

  // A null graphic gives the default arrow; an unknown asset id an empty cursor.
  void load(flixel::system::FlxGraphicSource graphic = nullptr, double scale = 1.0, int32_t xOffset = 0,
            int32_t yOffset = 0);
  void unload();

  bool get_visible() const { return visible; }
  bool set_visible(bool value);
  bool get_useSystemCursor() const { return useSystemCursor; }
  bool set_useSystemCursor(bool value);

  bool get_justMoved() const { return x != _prevX || y != _prevY; }
  bool get_pressed() const { return _leftButton && _leftButton->get_pressed(); }
  bool get_justPressed() const { return _leftButton && _leftButton->get_justPressed(); }
  bool get_justReleased() const { return _leftButton && _leftButton->get_justReleased(); }
  int32_t get_justPressedTimeInTicks() const { return _leftButton ? _leftButton->justPressedTimeInTicks : -1; }
  bool get_pressedMiddle() const { return _middleButton && _middleButton->get_pressed(); }
  bool get_justPressedMiddle() const { return _middleButton && _middleButton->get_justPressed(); }
  bool get_justReleasedMiddle() const { return _middleButton && _middleButton->get_justReleased(); }
  int32_t get_justPressedTimeInTicksMiddle() const {
    return _middleButton ? _middleButton->justPressedTimeInTicks : -1;
  }
  bool get_pressedRight() const { return _rightButton && _rightButton->get_pressed(); }
  bool get_justPressedRight() const { return _rightButton && _rightButton->get_justPressed(); }
  bool get_justReleasedRight() const { return _rightButton && _rightButton->get_justReleased(); }
  int32_t get_justPressedTimeInTicksRight() const { return _rightButton ? _rightButton->justPressedTimeInTicks : -1; }

  // Replay: a record when something changed since the last one, else null.
  platform::rt::Ref<flixel::system::replay::MouseRecord> record();
  void playback(const platform::rt::Ref<flixel::system::replay::MouseRecord>& record);

  void onMouseWheel(platform::rt::Ref<platform::display::Event> event);
  void onMouseLeave(platform::rt::Ref<platform::display::Event> event);
  void onGameStart();

  bool enabled = true;
  int32_t wheel = 0;
  platform::rt::Ref<platform::display::Sprite> cursorContainer;
  bool visible = true;
  bool useSystemCursor = false;
  platform::rt::Ref<FlxMouseButton> _leftButton;
  platform::rt::Ref<FlxMouseButton> _middleButton;
  platform::rt::Ref<FlxMouseButton> _rightButton;
  platform::rt::Ref<platform::display::Bitmap> _cursor;
  bool _wheelUsed = false;
  bool _visibleWhenFocusLost = true;
  int32_t _lastX = 0;
  int32_t _lastY = 0;
  int32_t _lastWheel = 0;
  int32_t _lastLeftButtonState = 0;
  int32_t _prevX = 0;
  int32_t _prevY = 0;

 private:
  void showCursor();
  void hideCursor();
  void showSystemCursor();
  void hideSystemCursor();
  void setContainerVisible(bool value);
  void listen(bool on);

  platform::rt::WeakRef<platform::display::Stage> _stage;
  // The listeners as added, so destroy removes the same ones.
  struct Listener {
    const char* type;
    platform::rt::Callable fn;
  };
  std::vector<Listener> _listeners;
  platform::rt::Callable _onGameStart;
};

}  // namespace flixel::input::mouse
