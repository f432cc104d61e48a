#pragma once
// The base of the debugger's windows: a dark header with a title and an
// optional icon, a translucent background, a 2-pixel shadow below, an
// optional resize grip and close button. Dragged by the header, resized by
// the grip, kept inside optional bounds. Windows that cannot be closed take
// a number and remember whether they are shown in the save slot's
// "windowSettings" list (true = shown).

#include <cstdint>
#include <string>

#include "engine/system/ui/FlxSystemButton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/WeakRef.h"

namespace platform::display {
class Stage;
}

namespace flixel::system::debug {

class Window : public platform::display::Sprite {
  RT_DECLARE_CLASS(Window, platform::display::Sprite)
 public:
  using EventRef = platform::rt::Ref<platform::display::Event>;

  static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
  static constexpr uint32_t HEADER_COLOR = 0xBB000000;
  static constexpr double HEADER_ALPHA = 0.8;
  static constexpr int32_t HEADER_HEIGHT = 15;
  // Windows that cannot be closed made so far: the next one's number.
  static int32_t windowAmount;

  explicit Window(std::string title = "", platform::rt::Ref<platform::display::BitmapData> icon = nullptr,
                  double width = 0, double height = 0, bool resizable = true,
                  platform::rt::Ref<platform::geom::Rectangle> bounds = nullptr, bool closable = false,
                  bool alwaysOnTop = true);
  void constructed() override;

  // Releases the parts and every listener the window added.
  virtual void destroy();
  virtual void toggleVisible();
  virtual void update() {}

  // Shows or hides the window and records it (windows that cannot be closed).
  void setVisible(bool value);
  // Makes the window its parent's top child; nothing without a parent.
  void putOnTop();
  void reposition(double x, double y);
  void resize(double width, double height);
  void updateBounds(platform::rt::Ref<platform::geom::Rectangle> bounds);
  void updateSize();
  void bound();
  void close();

  void init(EventRef event);
  void onMouseMove(EventRef event);
  void onMouseDown(EventRef event);
  void onMouseUp(EventRef event);
  void loadSaveData();

  int32_t get_windowWidth() const { return _width; }
  int32_t get_windowHeight() const { return _height; }

  platform::rt::Ref<platform::geom::Point> minSize;
  platform::rt::Ref<platform::geom::Point> maxSize;
  platform::rt::Ref<flixel::system::ui::FlxSystemButton> toggleButton;
  int32_t _width = 0;
  int32_t _height = 0;
  platform::rt::Ref<platform::geom::Rectangle> _bounds;
  platform::rt::Ref<platform::display::Bitmap> _background;
  platform::rt::Ref<platform::display::Bitmap> _header;
  platform::rt::Ref<platform::display::Bitmap> _shadow;
  platform::rt::Ref<platform::display::TextField> _title;
  platform::rt::Ref<platform::display::Bitmap> _handle;
  platform::rt::Ref<platform::display::Bitmap> _icon;
  platform::rt::Ref<flixel::system::ui::FlxSystemButton> _closeButton;
  bool _overHeader = false;
  bool _overHandle = false;
  platform::rt::Ref<platform::geom::Point> _drag;
  bool _dragging = false;
  bool _resizing = false;
  bool _resizable = true;
  bool _closable = false;
  bool _alwaysOnTop = true;
  int32_t _id = 0;

 private:
  // The recorded list of shown windows; null while the save slot is unbound.
  static platform::rt::Ref<platform::rt::Array> settingsList(bool create);
  static void flushSettings();
  void removeListeners();

  std::string _initialTitle;
  platform::rt::Ref<platform::display::BitmapData> _initialIcon;
  double _initialWidth, _initialHeight;
  // The stage the pointer listeners were added to.
  platform::rt::WeakRef<platform::display::Stage> _listeningStage;
};

}  // namespace flixel::system::debug
