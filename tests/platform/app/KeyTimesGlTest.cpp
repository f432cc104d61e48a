// Where a key event's moment comes from, with the events put in SDL's queue
// as SDL itself puts them: the X key event's copy first, then the SDL key
// event made of it. A key event takes the X server's time of the X event
// just before it, of its own kind, from its own thread, and nothing else's.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/KeyTimes.h"
#include "platform/app/Window.h"

// Last: Xlib's macros (SDL_syswm.h brings them too) stay out of the
// headers above.
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using platform::app::Application;
using platform::app::KeyTimes;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// The X server's time now, from a property change on a connection of our own.
std::optional<uint32_t> serverTimeNow() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return std::nullopt;
  ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, w, PropertyChangeMask);
  Atom property = XInternAtom(d, "_KEY_TIMES_TEST", False);
  static const unsigned char nothing = 0;
  XChangeProperty(d, w, property, XA_STRING, 8, PropModeAppend, &nothing, 0);
  XEvent e;
  do XNextEvent(d, &e);
  while (e.type != PropertyNotify);
  const auto time = static_cast<uint32_t>(e.xproperty.time);
  XDestroyWindow(d, w);
  XCloseDisplay(d);
  return time;
}

class KeyTimesGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::app::ApplicationConfig config;
    config.window.hidden = true;
    config.window.width = 64;
    config.window.height = 64;
    app = make<Application>(config);
    app->createWindow();
    times = app->get_keyTimes();
    if (!times || !times->get_serverTimes()) GTEST_SKIP() << "needs the X11 video driver";
    // The server's offset is known once the probe has answered.
    for (int i = 0; i < 100 && !times->serverOffsetMs(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The window system's copy of an X key event, as SDL sends it.
  void pushXKey(bool press, uint32_t serverMs) {
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event.type = press ? KeyPress : KeyRelease;
    message.msg.x11.event.xkey.time = serverMs;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &message;
    SDL_PushEvent(&e);
  }
  SDL_KeyboardEvent pushKey(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = app->get_window()->get_id();
    e.key.keysym.sym = SDLK_LEFT;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    SDL_PushEvent(&e);
    return e.key;
  }
  Ref<Application> app;
  KeyTimes* times = nullptr;
};

TEST_F(KeyTimesGlTest, AKeyTakesTheServersTimeOfTheXEventBeforeIt) {
  const std::optional<uint32_t> server = serverTimeNow();
  const double serverAskedAt = KeyTimes::now();
  ASSERT_TRUE(server);
  ASSERT_TRUE(times->serverOffsetMs()) << "the probe answered";
  struct Case {
    const char* what;
    bool xPress, keyDown, somethingBetween;
    bool paired;
  };
  const Case cases[] = {
      {"a press", true, true, false, true},
      {"a release", false, false, false, true},
      {"a press's X event before a release", true, false, false, false},
      {"another event between them", true, true, true, false},
  };
  for (const Case& c : cases) {
    // 80 ms before the server's now: a paired key is stamped that early.
    const double pushed = KeyTimes::now();
    const auto serverNow = *server + static_cast<uint32_t>(std::lround(pushed - serverAskedAt));
    pushXKey(c.xPress, serverNow - 80);
    if (c.somethingBetween) {
      SDL_Event user{};
      user.type = SDL_USEREVENT;
      SDL_PushEvent(&user);
    }
    SDL_KeyboardEvent key = pushKey(c.keyDown);
    SDL_Event queued{};
    // Find the key event as the loop would: SDL's copy of it carries SDL's own stamp.
    bool found = false;
    while (SDL_PollEvent(&queued))
      if (queued.type == key.type) {
        found = true;
        break;
      }
    ASSERT_TRUE(found) << c.what;
    const std::optional<double> moment = times->momentOf(queued.key);
    ASSERT_TRUE(moment) << c.what;
    if (c.paired)
      EXPECT_NEAR(*moment, pushed - 80, 3) << c.what;
    else
      EXPECT_NEAR(*moment, pushed, 3) << c.what << ": the moment it was queued";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

TEST_F(KeyTimesGlTest, AKeyEventNeverQueuedByItsWatchHasNoMoment) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.timestamp = 12345;
  EXPECT_FALSE(times->momentOf(key).has_value());
  // Key events taken out of the queue another way are passed over.
  pushKey(true);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  pushKey(false);
  SDL_Event queued{};
  ASSERT_TRUE(SDL_PollEvent(&queued));
  while (queued.type != SDL_KEYUP) ASSERT_TRUE(SDL_PollEvent(&queued));
  EXPECT_TRUE(times->momentOf(queued.key).has_value());
}

}  // namespace
