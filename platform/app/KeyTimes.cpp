#include "platform/app/KeyTimes.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <chrono>
#include <cstring>
#include <string>

namespace platform::app {

namespace {

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

// The server's time of an X event that carries one.
std::optional<uint32_t> serverTimeOf(const XEvent& x) {
  switch (x.type) {
    case KeyPress:
    case KeyRelease:
      return static_cast<uint32_t>(x.xkey.time);
    case ButtonPress:
    case ButtonRelease:
      return static_cast<uint32_t>(x.xbutton.time);
    case MotionNotify:
      return static_cast<uint32_t>(x.xmotion.time);
    case EnterNotify:
    case LeaveNotify:
      return static_cast<uint32_t>(x.xcrossing.time);
    case PropertyNotify:
      return static_cast<uint32_t>(x.xproperty.time);
    default:
      return std::nullopt;
  }
}

// SDL's window-system events stay on while some KeyTimes on X11 reads them,
// and go off after the last one, unless something else had them on before.
void holdWindowSystemEvents(bool hold) {
  static std::mutex lock;
  static int32_t holders = 0;
  static bool turnedOn = false;
  std::lock_guard<std::mutex> guard(lock);
  if (hold) {
    if (holders++ == 0 && SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE) {
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
      turnedOn = true;
    }
  } else if (--holders == 0 && turnedOn) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    turnedOn = false;
  }
}

// The same key event, as SDL queued it and as it came out of the queue.
bool sameKey(const SDL_KeyboardEvent& a, const SDL_KeyboardEvent& b) {
  return a.type == b.type && a.timestamp == b.timestamp && a.windowID == b.windowID && a.repeat == b.repeat &&
         a.keysym.scancode == b.keysym.scancode && a.keysym.sym == b.keysym.sym;
}

}  // namespace

KeyTimes::KeyTimes() = default;

KeyTimes::~KeyTimes() {
  _probe.stop();
  if (_watching) SDL_DelEventWatch(&KeyTimes::watch, this);
  if (_serverTimes) holdWindowSystemEvents(false);
}

double KeyTimes::now() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double, std::milli>(steady_clock::now() - start).count();
}

void KeyTimes::attach(SDL_Window* window) {
  if (_watching) return;
  now();  // the clock's origin is set before any other thread reads it
  _watching = true;
  SDL_AddEventWatch(&KeyTimes::watch, this);
  if (!onX11()) return;
  // SDL sends every X event it reads as a window-system event just before
  // what it makes of it; the watch takes their times and the loop skips them.
  holdWindowSystemEvents(true);
  _serverTimes = true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const char* display = XDisplayString(info.info.x11.display);
  _probe.start(display ? display : "", &KeyTimes::now, [this](uint32_t serverMs, double sentMs, double receivedMs) {
    std::lock_guard<std::mutex> lock(_lock);
    _clock.observeRoundTrip(stepped(serverMs), sentMs, receivedMs);
  });
}

int KeyTimes::watch(void* self, SDL_Event* event) {
  if (event) static_cast<KeyTimes*>(self)->onEvent(*event);
  return 0;
}

void KeyTimes::onEvent(const SDL_Event& event) {
  const double at = now();
  if (event.type == SDL_SYSWMEVENT) {
    onWindowSystemEvent(event, at);
  } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    onKey(event.key, at);
  } else {
    std::lock_guard<std::mutex> lock(_lock);
    // Something else came between the X key event and its SDL event.
    if (_pending && _pending->thread == std::this_thread::get_id()) _pending.reset();
  }
}

void KeyTimes::onWindowSystemEvent(const SDL_Event& event, double at) {
  const SDL_SysWMmsg* message = event.syswm.msg;
  if (!message || message->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message->msg.x11.event;
  std::optional<uint32_t> serverMs = serverTimeOf(x);
  std::lock_guard<std::mutex> lock(_lock);
  _pending.reset();
  if (!serverMs) return;
  const uint32_t server = stepped(*serverMs);
  _clock.observe(server, at);
  if (x.type == KeyPress || x.type == KeyRelease) _pending = PendingKey{x.type == KeyPress, server, at, std::this_thread::get_id()};
}

void KeyTimes::onKey(const SDL_KeyboardEvent& key, double at) {
  std::lock_guard<std::mutex> lock(_lock);
  double moment = at;
  // SDL makes the key event of an X key event at once, on the same thread:
  // a pending X event of the same kind is this key's.
  if (_pending && _pending->thread == std::this_thread::get_id() && _pending->press == (key.type == SDL_KEYDOWN))
    moment = _clock.toLocal(_pending->serverMs, _pending->at).value_or(at);
  _pending.reset();
  _arrivals.push_back({key, moment});
  while (_arrivals.size() > MAX_WAITING) _arrivals.pop_front();
}

std::optional<double> KeyTimes::momentOf(const SDL_KeyboardEvent& key) {
  std::lock_guard<std::mutex> lock(_lock);
  for (size_t i = 0; i < _arrivals.size(); ++i) {
    if (!sameKey(_arrivals[i].key, key)) continue;
    const double moment = _arrivals[i].moment;
    // Events queued before it and never asked for were taken out of SDL's
    // queue some other way.
    _arrivals.erase(_arrivals.begin(), _arrivals.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return moment;
  }
  return std::nullopt;
}

std::optional<double> KeyTimes::serverOffsetMs() {
  std::lock_guard<std::mutex> lock(_lock);
  return _clock.get_offsetMs();
}

int32_t KeyTimes::serverClockRestarts() {
  std::lock_guard<std::mutex> lock(_lock);
  return _clock.get_restarts();
}

}  // namespace platform::app
