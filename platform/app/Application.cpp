#include "platform/app/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/app/GameInput.h"
#include "platform/app/KeyMap.h"
#include "platform/app/KeyTimes.h"
#include "platform/app/Lib.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/ScratchList.h"

namespace platform::app {

namespace {
double nowMs() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double, std::milli>(steady_clock::now() - start).count();
}
}  // namespace

std::function<bool(const WindowEvent&)> Application::closeGuard;

Application::Application(ApplicationConfig config) : _config(std::move(config)) {
  if (!Lib::get_application()) Lib::set_application(this);
  // While a button is held SDL captures the mouse, so a release outside the
  // window still arrives and no button stays stuck down.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // The close button brings only the window's close event, which the game
  // may answer with a question; SDL's quit event then comes only from a
  // signal (SIGTERM, SIGINT), which cannot wait for an answer.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

Application::~Application() {
  if (Lib::get_application() == this) Lib::set_application(nullptr);
  _keyTimes = nullptr;
  _window = nullptr;
}

const rt::Ref<Window>& Application::createWindow() {
  if (!_window) {
    _window = rt::make<Window>(_config.window);
    _lastWidth = _window->get_width();
    _lastHeight = _window->get_height();
    _keyTimes = std::make_unique<KeyTimes>();
    _keyTimes->attach(_window->sdlWindow());
  }
  return _window;
}

void Application::addListener(WindowListener* listener) {
  if (!listener || std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) return;
  _listeners.push_back(listener);
}

void Application::removeListener(WindowListener* listener) {
  _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void Application::dispatch(const WindowEvent& event) {
  platform::rt::ScratchList<WindowListener*> snapshot;  // listeners may add or remove listeners
  snapshot->assign(_listeners.begin(), _listeners.end());
  for (WindowListener* listener : *snapshot) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) continue;
    listener->onWindowEvent(event);
  }
}

void Application::deliver(const WindowEvent& event) {
  dispatch(event);
  if (event.type != WindowEventType::Close) return;
  const bool mayEnd = !closeGuard || closeGuard(event);
  if (mayEnd || !event.askable) quit(0);
}

bool Application::translate(const SDL_Event& sdl, WindowEvent& out) {
  out = WindowEvent();
  switch (sdl.type) {
    case SDL_QUIT:
      out.type = WindowEventType::Close;
      out.askable = false;
      return true;
    case SDL_WINDOWEVENT:
      if (_window && sdl.window.windowID != _window->get_id()) return false;
      switch (sdl.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (_focused) return false;
          _focused = true;
          out.type = WindowEventType::Activate;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!_focused) return false;
          _focused = false;
          out.type = WindowEventType::Deactivate;
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int w = sdl.window.data1, h = sdl.window.data2;
          if (_window && !_window->get_closed()) {
            w = _window->get_width();
            h = _window->get_height();
          }
          if (w == _lastWidth && h == _lastHeight) return false;
          _lastWidth = w;
          _lastHeight = h;
          out.type = WindowEventType::Resize;
          out.width = w;
          out.height = h;
          return true;
        }
        case SDL_WINDOWEVENT_LEAVE:
          out.type = WindowEventType::MouseLeave;
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          out.type = WindowEventType::Close;
          out.askable = true;
          return true;
        default:
          return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode key = sdl.key.keysym.sym;
      Uint16 mod = sdl.key.keysym.mod;
      out.type = sdl.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
      out.shiftKey = (mod & KMOD_SHIFT) != 0;
      out.ctrlKey = (mod & KMOD_CTRL) != 0;
      out.altKey = (mod & KMOD_ALT) != 0;
      out.keyCode = KeyMap::keyCode(key);
      out.charCode = KeyMap::charCode(key, out.shiftKey);
      out.keyLocation = KeyMap::keyLocation(key);
      out.repeat = sdl.key.repeat != 0;
      out.timestamp = keyStamp(sdl.key);
      return true;
    }
    case SDL_TEXTINPUT:
      out.type = WindowEventType::TextInput;
      out.text = sdl.text.text;
      return true;
    case SDL_MOUSEMOTION:
      // Touches arrive as touch events; SDL's mouse copies of them are dropped.
      if (sdl.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = WindowEventType::MouseMove;
      out.x = sdl.motion.x;
      out.y = sdl.motion.y;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (sdl.button.which == SDL_TOUCH_MOUSEID) return false;
      out.type = sdl.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
      out.x = sdl.button.x;
      out.y = sdl.button.y;
      if (sdl.button.button == SDL_BUTTON_MIDDLE) {
        out.button = MouseButton::Middle;
      } else if (sdl.button.button == SDL_BUTTON_RIGHT) {
        out.button = MouseButton::Right;
      } else if (sdl.button.button == SDL_BUTTON_LEFT) {
        out.button = MouseButton::Left;
      } else {
        return false;
      }
      return true;
    case SDL_MOUSEWHEEL: {
      if (sdl.wheel.which == SDL_TOUCH_MOUSEID) return false;
      int steps = sdl.wheel.y;
      if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps == 0) return false;
      out.type = WindowEventType::MouseWheel;
      out.delta = steps;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      out.x = x;
      out.y = y;
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return translateFinger(sdl, out);
    default:
      return false;
  }
}

double Application::keyStamp(const SDL_KeyboardEvent& key) {
  // A moment's age carries over from the clock it was taken on to ours
  // (which tests may drive by hand).
  const double now = Lib::preciseTimer();
  if (_keyTimes)
    if (std::optional<double> moment = _keyTimes->momentOf(key)) return now - std::max(0.0, KeyTimes::now() - *moment);
  // SDL's own stamp, on its tick clock.
  return now - static_cast<double>(
                   std::max<Sint64>(0, static_cast<Sint64>(SDL_GetTicks()) - static_cast<Sint64>(key.timestamp)));
}

// The smallest number no finger down uses; a lifted finger frees its number.
int Application::fingerNumber(int64_t fingerId, bool lifting) {
  auto found = _fingers.find(fingerId);
  if (found != _fingers.end()) {
    int number = found->second;
    if (lifting) _fingers.erase(found);
    return number;
  }
  int number = 0;
  while (std::any_of(_fingers.begin(), _fingers.end(), [number](const auto& f) { return f.second == number; }))
    ++number;
  if (!lifting) _fingers[fingerId] = number;
  return number;
}

bool Application::translateFinger(const SDL_Event& sdl, WindowEvent& out) {
  const SDL_TouchFingerEvent& f = sdl.tfinger;
  bool known = _fingers.count(static_cast<int64_t>(f.fingerId)) != 0;
  // A move or lift of a finger whose press was never seen means nothing.
  if (sdl.type != SDL_FINGERDOWN && !known) return false;
  out.type = sdl.type == SDL_FINGERDOWN ? WindowEventType::TouchBegin
             : sdl.type == SDL_FINGERUP ? WindowEventType::TouchEnd
                                        : WindowEventType::TouchMove;
  out.touchPointID = fingerNumber(static_cast<int64_t>(f.fingerId), sdl.type == SDL_FINGERUP);
  double w = _window ? _window->get_width() : 0, h = _window ? _window->get_height() : 0;
  out.x = f.x * w;
  out.y = f.y * h;
  return true;
}

void Application::pumpEvents() {
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl)) {
    if (GameInput::handleEvent(sdl)) continue;
    WindowEvent event;
    if (!translate(sdl, event)) continue;
    deliver(event);
  }
  // A size set by the program itself brings no event on every platform:
  // the stage follows the drawable size the window really has.
  if (_window && !_window->get_closed() &&
      (_window->get_width() != _lastWidth || _window->get_height() != _lastHeight)) {
    _lastWidth = _window->get_width();
    _lastHeight = _window->get_height();
    WindowEvent resized;
    resized.type = WindowEventType::Resize;
    resized.width = _lastWidth;
    resized.height = _lastHeight;
    dispatch(resized);
  }
}

void Application::runFrame() {
  pumpEvents();
  if (_quitRequested && _running) return;
  WindowEvent frame;
  frame.type = WindowEventType::Frame;
  dispatch(frame);
  if (!_window) return;
  // Keys pressed while the frame ran are read before the swap (which may
  // wait for the display): those without a window-system time are stamped
  // when read, and this is as early as the loop can read them.
  SDL_PumpEvents();
  _window->swapBuffers();
}

int Application::exec() {
  createWindow();
  _running = true;
  _quitRequested = false;
  while (!_quitRequested) {
    double now = nowMs();
    double wait = _pacer.waitMs(now);
    if (wait >= 1) {
      // Sleep until the frame is due, waking early for input.
      SDL_Event sdl;
      int timeout = std::max(1, rt::toInt32(std::floor(wait)));
      if (SDL_WaitEventTimeout(&sdl, timeout) && !GameInput::handleEvent(sdl)) {
        WindowEvent event;
        if (translate(sdl, event)) deliver(event);
      }
      continue;
    }
    if (_pacer.frameDue(nowMs())) runFrame();
  }
  _running = false;
  return _exitCode;
}

namespace {
std::vector<std::string>& commandLine() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

void Application::setCommandLine(std::vector<std::string> arguments) { commandLine() = std::move(arguments); }
const std::vector<std::string>& Application::get_commandLine() { return commandLine(); }

rt::Ref<rt::Record> Application::rt_meta() const {
  auto map = rt::Record::newMap();
  for (const auto& [key, value] : meta) map->set(key, rt::Value(value));
  return map;
}

void Application::quit(int exitCode) {
  _exitCode = exitCode;
  _quitRequested = true;
}

}  // namespace platform::app

RT_REFLECT(platform::app::Application, "lime.app.Application") {
  c.property("window", &Application::get_window);
  c.property("meta", &Application::rt_meta);
  c.property("frameRate", &Application::get_frameRate, &Application::set_frameRate);
  c.method("quit", &Application::quit, {platform::rt::Value(0)});
}
