#pragma once
// The stage of the application window: the root of the display tree, sized
// to the window. It turns the window's events into the display kit's:
// "activate" / "deactivate" on focus, "resize" after the size changed
// (stageWidth/stageHeight already updated), "keyDown"/"keyUp" (a held key
// repeats "keyDown"), "textInput" for typed text, the mouse events, "touchBegin"/"touchMove"/"touchEnd",
// and on every frame "enterFrame" (the stage first, then every
// object on it with a listener, in tree order) followed by drawing the tree.
// Listeners of one event run in the order they were added.
//
// The class belongs to the display kit (display objects point at their
// Stage); it lives beside the application because it is the window's.

#include <cstdint>
#include <exception>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/WindowListener.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace platform::gl {
class DisplayListRenderer;
}

namespace platform::display {

class Stage : public DisplayObjectContainer, public app::WindowListener {
  RT_DECLARE_CLASS(Stage, DisplayObjectContainer)
 public:
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* FULL_SCREEN = "fullScreen";
  static constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";

  // A stage of the given size, not yet tied to a window.
  explicit Stage(int32_t width = 0, int32_t height = 0);
  ~Stage() override;

  // Opens the application's window if needed, attaches a new stage to it
  // and puts Lib's root sprite on it.
  static rt::Ref<Stage> createFor(app::Application& application);

  // Receives the application's events from now on; the stage takes the
  // window's size and gives the application its frame rate.
  void attach(app::Application& application);
  void detach();
  app::Window* get_window() const;

  int32_t get_stageWidth() const { return _stageWidth; }
  int32_t get_stageHeight() const { return _stageHeight; }
  // Stored as given; the stage always shows the tree unscaled at the top left.
  const std::string& get_scaleMode() const { return _scaleMode; }
  std::string set_scaleMode(const std::string& value);
  const std::string& get_align() const { return _align; }
  std::string set_align(const std::string& value);
  // Frames per second of "enterFrame"; paces the application's loop.
  double get_frameRate() const;
  double set_frameRate(double value);
  // NORMAL, FULL_SCREEN or FULL_SCREEN_INTERACTIVE; both full-screen states
  // use desktop full screen.
  std::string get_displayState() const;
  std::string set_displayState(const std::string& value);
  // Background, 0xRRGGBB.
  uint32_t get_color() const { return _color; }
  uint32_t set_color(uint32_t value);
  double get_mouseX() const { return _mouseX; }
  double get_mouseY() const { return _mouseY; }
  bool get_focused() const { return _focused; }
  // Whether the window sends typed text ("textInput" events); kept for a
  // window attached later.
  bool get_textInput() const { return _textInput; }
  bool set_textInput(bool on);

  // Window events; an exception from their handling takes handleError.
  void onWindowEvent(const app::WindowEvent& event) override;
  // The stage's uncaught-error path: "uncaughtError" goes to
  // Lib::get_uncaughtErrorEvents(); unless a listener prevents its default,
  // the exception is traced and thrown on towards the process entry.
  static void handleError(const std::exception_ptr& error);
  // One frame without the window loop: "enterFrame", then drawing.
  void frame();
  // Draws the tree into the window (nothing without one).
  void render();
  // The last frame drawn, read back from the window; a 0 x 0 bitmap without one.
  rt::Ref<BitmapData> screenshot();
  // Saves the next drawn frame as a PNG under "screenshots/" (the key
  // PRINTSCREEN asks for it too).
  void requestScreenshot() { _screenshotRequested = true; }
  gl::DisplayListRenderer* get_renderer() const { return _renderer.get(); }

  // The object that takes a pointer event at a stage point: the top-most
  // visible, mouse-enabled container whose content (or a leaf child's)
  // covers it; the stage when none does. Pointer events are sent there and
  // bubble up to the stage, so stage listeners still see every one; a change
  // of that object sends "mouseOut" to the old one, then "mouseOver".
  DisplayObject* hitTarget(double x, double y);

 private:
  void handleWindowEvent(const app::WindowEvent& event);
  void broadcast(const char* type);
  const rt::Ref<Event>& broadcastEvent(const char* type);
  void dispatchPointer(const char* type, const app::WindowEvent& e);
  void sendPointer(DisplayObject& target, const char* type, const app::WindowEvent& e);
  void saveScreenshot();

  int32_t _stageWidth;
  int32_t _stageHeight;
  std::string _scaleMode = "noScale";
  std::string _align = "topLeft";
  double _frameRate = 60;
  std::string _displayState = NORMAL;
  uint32_t _color = 0x000000;
  double _mouseX = 0;
  double _mouseY = 0;
  bool _focused = true;
  bool _textInput = false;
  bool _screenshotRequested = false;
  rt::WeakRef<app::Application> _application;
  rt::WeakRef<DisplayObject> _pointerTarget;
  rt::Ref<gl::DisplayListRenderer> _renderer;
  rt::Ref<Event> _broadcastEvent;
};

}  // namespace platform::display
