#pragma once
// The application window: an SDL window with its GL context.

#include <cstdint>
#include <string>

#include "platform/app/RenderContext.h"
#include "platform/app/WindowAttributes.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

struct SDL_Window;

namespace platform::app {

class Window : public rt::Object {
  RT_DECLARE_CLASS(Window, rt::Object)
 public:
  // Set (to anything but "0") to let a machine without a display run on
  // the offscreen video driver; the test command sets it.
  static constexpr const char* OFFSCREEN_VARIABLE = "DRUMVALE_OFFSCREEN";

  // Opens the window and makes its GL context current; throws rt::Error
  // with SDL's reason when either cannot be had. Without any display it
  // throws "no display", unless OFFSCREEN_VARIABLE asks for the offscreen
  // video driver, so tools and tests still get a context.
  explicit Window(WindowAttributes attributes = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels.
  int get_width() const;
  int get_height() const;
  std::string get_title() const;
  std::string set_title(const std::string& title);
  // Logical size in window units; the resize event follows from the loop.
  void resize(int width, int height);
  bool get_fullscreen() const;
  // Desktop full screen on, or back to the windowed size.
  bool set_fullscreen(bool value);
  bool get_focused() const;
  // The platform's text input (composed characters as TextInput events):
  // off from the window's opening until a text field asks for it.
  bool get_textInput() const;
  bool set_textInput(bool on);

  // A modal message box; a trace line when no box can be shown.
  void alert(const std::string& message = "", const std::string& title = "");
  // The same box without a window (the process entry's fatal-error path).
  static void showAlert(const std::string& message, const std::string& title);
  using AlertSink = void (*)(const std::string& message, const std::string& title);
  // Replaces the message box (tests); null restores it. Returns the old sink.
  static AlertSink setAlertSink(AlertSink sink);

  const rt::Ref<RenderContext>& get_context() const { return _context; }
  const WindowAttributes& get_attributes() const { return _attributes; }

  void makeCurrent();
  void swapBuffers();
  // Closes the window and its context; further calls do nothing.
  void close();
  bool get_closed() const { return _window == nullptr; }

  SDL_Window* sdlWindow() const { return _window; }
  uint32_t get_id() const { return _id; }

 private:
  WindowAttributes _attributes;
  SDL_Window* _window = nullptr;
  void* _glContext = nullptr;
  uint32_t _generation = 0;
  uint32_t _id = 0;
  rt::Ref<RenderContext> _context;
};

}  // namespace platform::app
