/*
 * Runs a thread that asks the X server for its time, hands each answer to the sink and sleeps for
 * a period. start() and stop() own the connection and touch it only while the thread is not
 * running; in between, the thread alone uses it, so Xlib needs no locking here.
 */
#include "platform/app/ServerTimeProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

namespace platform::app {

struct ServerTimeProbe::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  Atom property = 0;
};

ServerTimeProbe::ServerTimeProbe() = default;

ServerTimeProbe::~ServerTimeProbe() { stop(); }

bool ServerTimeProbe::start(const std::string& display, Clock now, Sink sink) {
  stop();
  // With a null name Xlib takes the display from the DISPLAY variable.
  Display* d = XOpenDisplay(display.empty() ? nullptr : display.c_str());
  if (!d) return false;
  _x = std::make_unique<Connection>();
  _x->display = d;
  // Unmapped and 1 x 1: it exists only to carry the property.
  _x->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, _x->window, PropertyChangeMask);
  _x->property = XInternAtom(d, "_DRUMVALE_SERVER_TIME", False);
  _now = now;
  _sink = std::move(sink);
  _stopping = false;
  // Started last, since run() reads the connection, clock and sink without a lock.
  _thread = std::thread([this] { run(); });
  return true;
}

void ServerTimeProbe::stop() {
  if (_thread.joinable()) {
    {
      // Set under the lock, so the thread cannot miss the wake-up between testing the flag and
      // going to sleep.
      std::lock_guard<std::mutex> lock(_lock);
      _stopping = true;
    }
    _wake.notify_all();
    // The connection may be closed only after the thread has ended.
    _thread.join();
  }
  if (_x) {
    XDestroyWindow(_x->display, _x->window);
    XCloseDisplay(_x->display);
    _x = nullptr;
  }
}

void ServerTimeProbe::run() {
  for (;;) {
    askOnce();
    std::unique_lock<std::mutex> lock(_lock);
    if (_wake.wait_for(lock, std::chrono::milliseconds(PERIOD_MS), [this] { return _stopping; })) return;
  }
}

bool ServerTimeProbe::askOnce() {
  Display* d = _x->display;
  static const unsigned char nothing = 0;
  const double sent = _now();
  XChangeProperty(d, _x->window, _x->property, XA_STRING, 8, PropModeAppend, &nothing, 0);
  XFlush(d);
  const double giveUp = sent + ANSWER_WAIT_MS;
  for (;;) {
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (event.type != PropertyNotify || event.xproperty.atom != _x->property) continue;
      const double received = _now();
      _sink(static_cast<uint32_t>(event.xproperty.time), sent, received);
      return true;
    }
    {
      std::lock_guard<std::mutex> lock(_lock);
      if (_stopping) return false;
    }
    if (_now() > giveUp) return false;
    pollfd ready{ConnectionNumber(d), POLLIN, 0};
    // Waits at most 50 ms at a time, so a stop or the time limit is noticed even if the server
    // stays silent.
    poll(&ready, 1, 50);
  }
}

}  // namespace platform::app
