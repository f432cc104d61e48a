/*
 * Opens an SDL window with a GL context and wraps its size, title, focus, text input and message
 * boxes. Construction starts the video system, sets the GL attributes, fits the window to the
 * screen, and only then creates the window, the context and what depends on a current context. A
 * null window pointer marks the closed state, which the members working on the window check before
 * calling SDL. The video system, the GL attributes, text input and the alert sink are shared by
 * the whole process, not held per window.
 */
#include "platform/app/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/WindowPlacement.h"
#include "platform/gl/GlContext.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

namespace platform::app {

namespace {

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// Running invisibly is only right when asked for (tests, benchmarks): a
// player without a display gets told so instead of a hidden, busy game.
bool offscreenAsked() {
  // Unset, empty and exactly "0" mean no; other values, even "false", mean yes.
  const char* value = std::getenv(Window::OFFSCREEN_VARIABLE);
  return value && value[0] && std::string_view(value) != "0";
}

// SDL reports no driver name while video is not started, hence the null check.
bool invisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// Returns with video running or throws "no display". An invisible driver that SDL picked by itself
// is refused unless offscreen running was asked for; one named in SDL_VIDEODRIVER is accepted.
void ensureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
    if (!invisibleDriver() || driverChosen || offscreenAsked()) return;
    RT_TRACE(std::string("Only an invisible video driver (") + SDL_GetCurrentVideoDriver() + ") is available");
    // Without shutting down again, a second call would find video initialised, return early and
    // accept the invisible driver.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw rt::Error("no display");
  }
  // Kept before the retry, whose own failure could replace SDL's error text; the trace then gives
  // the first cause.
  std::string reason = SDL_GetError();
  if (offscreenAsked() && !driverChosen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return;
  }
  RT_TRACE("Could not start the video system: " + reason);
  throw rt::Error("no display");
}

void messageBox(const std::string& message, const std::string& title) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0) {
    RT_TRACE(title + ": " + message);
  }
}

// The part of the display the window opens on that windows may use; empty
// when the driver knows no display (offscreen runs keep the asked size).
ScreenArea usableBounds(int display) {
  SDL_Rect bounds{0, 0, 0, 0};
  // A negative index is what SDL returns when it cannot tell a window's display; it gives the
  // empty area too.
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return {};
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

// Returns a reference, so setAlertSink can assign through it. The static is set up on first use,
// which lets alerts work before any window exists.
Window::AlertSink& alertSink() {
  static Window::AlertSink sink = messageBox;
  return sink;
}

}  // namespace

Window::Window(WindowAttributes attributes) : _attributes(std::move(attributes)) {
  ensureVideo();
  // GL attributes persist between windows; without the reset, multisampling set for an earlier
  // window would carry over to one that did not ask for it.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const ContextAttributes& context = _attributes.context;
  // A depth of 16 asks for 5-6-5 bits of red, green and blue, a depth of 32 for 8-8-8.
  const bool highColour = context.colorDepth > 16;
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, highColour ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, highColour ? 8 : 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, highColour ? 8 : 5);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, context.depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, context.stencil ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, context.hardware ? 1 : 0);
  if (context.antialiasing > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, context.antialiasing);
  }

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (_attributes.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_attributes.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (_attributes.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (_attributes.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (_attributes.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (_attributes.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (_attributes.minimized) flags |= SDL_WINDOW_MINIMIZED;
  flags |= _attributes.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Sizes are checked where the attributes are set; a struct filled by hand
  // still never asks SDL for an empty window.
  int width = std::max(1, _attributes.width), height = std::max(1, _attributes.height);
  std::optional<int> x = _attributes.x, y = _attributes.y;
  // A hidden window is a drawing surface nobody sees (benchmarks, tests,
  // headless runs): the screen does not bound it, and fitting it would
  // scale everything drawn in it.
  if (!_attributes.fullscreen && !_attributes.hidden) {
    // No window exists yet to ask for its display, so the fit uses display 0. The requested size
    // and position are replaced before creation, which avoids opening large and then shrinking.
    WindowPlacement placed = WindowPlacement::onScreen(width, height, x, y, usableBounds(0));
    if (placed.width != width || placed.height != height)
      RT_TRACE("The window of " + std::to_string(width) + " x " + std::to_string(height) +
               " does not fit the screen; it opens at " + std::to_string(placed.width) + " x " +
               std::to_string(placed.height));
    width = placed.width;
    height = placed.height;
    x = placed.x;
    y = placed.y;
  }
  const int atX = x ? *x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int atY = y ? *y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  _window = SDL_CreateWindow(_attributes.title.c_str(), atX, atY, width, height, flags);
  if (!_window && (context.hardware || context.antialiasing > 0)) {
    // Some drivers refuse the accelerated-visual or multisample request; any GL context will do.
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    _window = SDL_CreateWindow(_attributes.title.c_str(), atX, atY, width, height, flags);
  }
  // A constructor that throws does not run its destructor, so close() will not clean up; each
  // failure from here on has to release what was already made.
  if (!_window) throw rt::Error(sdlError("Could not open the window"));
  _glContext = SDL_GL_CreateContext(_window);
  if (!_glContext) {
    // Read before the window is destroyed, since that call may change SDL's error text.
    std::string reason = sdlError("Could not create the GL context");
    SDL_DestroyWindow(_window);
    _window = nullptr;
    throw rt::Error(reason);
  }
  SDL_GL_MakeCurrent(_window, _glContext);
  // Registered once the context is current; the number returned identifies this context to
  // GlContext in makeCurrent and close.
  _generation = gl::GlContext::contextCreated();
  // The swap interval applies to the current context, as does the glGetString query below, so both
  // must follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(context.vsync ? 1 : 0);
  _id = SDL_GetWindowID(_window);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  _context = rt::make<RenderContext>("opengl", version ? version : "");
  // SDL turns text input on with the video system; it waits for a field.
  SDL_StopTextInput();
}

bool Window::get_textInput() const { return _window && SDL_IsTextInputActive() == SDL_TRUE; }

// Returns the resulting request, so a closed window answers false even when asked to turn input
// on.
bool Window::set_textInput(bool on) {
  if (!_window) return false;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
  return on;
}

Window::~Window() { close(); }

// GlContext is told first, while the context still exists; then the context goes, and the window
// it was made for last. Clearing both pointers lets the destructor run this again after an
// explicit close.
void Window::close() {
  if (_glContext) {
    gl::GlContext::contextDestroyed(_generation);
    SDL_GL_DeleteContext(_glContext);
    _glContext = nullptr;
  }
  if (_window) {
    SDL_DestroyWindow(_window);
    _window = nullptr;
  }
}

int Window::get_width() const {
  if (!_window) return 0;
  int w = 0, h = 0;
  // Pixels, not window units: on a high-DPI display with a scale of 2, a window 800 units wide
  // gives 1600.
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int Window::get_height() const {
  if (!_window) return 0;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

// After closing, the stored title is returned; set_title keeps it up to date for that.
std::string Window::get_title() const { return _window ? SDL_GetWindowTitle(_window) : _attributes.title; }

std::string Window::set_title(const std::string& title) {
  _attributes.title = title;
  if (_window) SDL_SetWindowTitle(_window, title.c_str());
  return title;
}

// Ignores closed windows and sizes below 1. The size is fitted to the display the window is on
// now, starting from its present position.
void Window::resize(int width, int height) {
  if (!_window || width <= 0 || height <= 0) return;
  const ScreenArea screen = usableBounds(SDL_GetWindowDisplayIndex(_window));
  int x = 0, y = 0;
  SDL_GetWindowPosition(_window, &x, &y);
  WindowPlacement placed = WindowPlacement::onScreen(width, height, x, y, screen);
  SDL_SetWindowSize(_window, placed.width, placed.height);
  // Moves the window only if the fit changed its position. An area of zero width means no display
  // is known, so the window stays put.
  if (screen.width > 0 && (placed.x != x || placed.y != y)) SDL_SetWindowPosition(_window, *placed.x, *placed.y);
}

bool Window::get_fullscreen() const {
  // SDL's desktop full-screen flag contains the plain full-screen bit, so this test recognises
  // both modes.
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::set_fullscreen(bool value) {
  if (!_window) return value;
  if (SDL_SetWindowFullscreen(_window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    RT_TRACE(sdlError("Could not change full screen"));
  }
  // The requested value comes back even after a refusal, which is only traced; get_fullscreen
  // reads the window's actual state.
  return value;
}

bool Window::get_focused() const {
  return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::alert(const std::string& message, const std::string& title) { alertSink()(message, title); }

void Window::showAlert(const std::string& message, const std::string& title) { alertSink()(message, title); }

Window::AlertSink Window::setAlertSink(AlertSink sink) {
  // Copied before the assignment below overwrites it; passing the result back later restores the
  // previous sink.
  AlertSink old = alertSink();
  alertSink() = sink ? sink : messageBox;
  return old;
}

// Switches SDL's current context and GlContext's record of it together, so the two agree when
// several windows exist.
void Window::makeCurrent() {
  if (!_window || !_glContext) return;
  SDL_GL_MakeCurrent(_window, _glContext);
  gl::GlContext::makeCurrent(_generation);
}

void Window::swapBuffers() {
  if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace platform::app

// Size, focus and context are registered without setters, so reflection can only read them; a size
// change goes through resize.
RT_REFLECT(platform::app::Window, "lime.ui.Window") {
  c.property("width", &Window::get_width);
  c.property("height", &Window::get_height);
  c.property("title", &Window::get_title, &Window::set_title);
  c.property("fullscreen", &Window::get_fullscreen, &Window::set_fullscreen);
  c.property("focused", &Window::get_focused);
  c.property("textInput", &Window::get_textInput, &Window::set_textInput);
  c.property("context", &Window::get_context);
  c.method("resize", &Window::resize);
  c.method("alert", &Window::alert, {std::string(), std::string()});
  c.method("close", &Window::close);
}
