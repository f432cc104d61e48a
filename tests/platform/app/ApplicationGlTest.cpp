/*
 * Runs the application loop against a real SDL window with an OpenGL context, kept hidden. The
 * tests put SDL events on the queue, run one frame or the whole loop, and compare what the
 * registered listeners were told. Listeners are locals passed by address while the application
 * belongs to the fixture, so the tests take them off again before they go out of scope. The last
 * test covers alerts and the clipboard, which need no frame.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clipboard.h"
#include "platform/app/Lib.h"

using platform::app::Application;
using platform::app::ApplicationConfig;
using platform::app::Clipboard;
using platform::app::WindowEvent;
using platform::app::WindowEventType;
using platform::app::WindowListener;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Keeps a copy of each event it is told of. The optional log is shared between recorders, so it
// shows the order in which several listeners were called, which their separate event lists can't;
// with a null log only the events are kept.
struct Recorder : WindowListener {
  explicit Recorder(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  void onWindowEvent(const WindowEvent& e) override {
    events.push_back(e);
    if (log) log->push_back(name + ":" + std::to_string(static_cast<int>(e.type)));
  }
  std::string name;
  std::vector<std::string>* log;
  std::vector<WindowEvent> events;
  std::vector<WindowEventType> types() const {
    std::vector<WindowEventType> out;
    for (auto& e : events) out.push_back(e.type);
    return out;
  }
};

// Gives each test a new application with a 320 by 200 window and an emptied event queue, plus
// helpers that queue events addressed to that window.
class ApplicationGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplicationConfig config;
    config.window.hidden = true;
    config.window.width = 320;
    config.window.height = 200;
    app = make<Application>(config);
    app->createWindow();
    // Creating a window queues events of its own. They are pumped in and then thrown away, or the
    // first frame would deliver them and the exact event lists expected below would not match.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The event is only queued here; listeners hear of it when a frame next reads the queue. The
  // window's id is filled in so that the event names the application's own window.
  void push(uint8_t windowEvent, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = app->get_window()->get_id();
    e.window.event = windowEvent;
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
  }
  void pushKey(uint32_t type, SDL_Keycode key, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = app->get_window()->get_id();
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  Ref<Application> app;
};

TEST_F(ApplicationGlTest, WindowHasAnOpenGLContext) {
  auto& window = app->get_window();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->get_context()->type, "opengl");
  EXPECT_FALSE(window->get_context()->version.empty());
  EXPECT_EQ(window->get_width(), 320);
  EXPECT_EQ(window->get_height(), 200);
  EXPECT_EQ(window->get_title(), "Drumvale: Veltrum Engine");
  EXPECT_EQ(platform::app::Lib::get_application(), app.get());
}

TEST_F(ApplicationGlTest, EventsReachListenersInOrderBeforeTheFrame) {
  std::vector<std::string> log;
  Recorder first("a", &log), second("b", &log);
  app->addListener(&first);
  app->addListener(&second);
  app->addListener(&first);  // once only
  // Seven calls below come down to four events and a frame: the second focus loss changes nothing,
  // and the frame event closes the list, after all the queued input.
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_FOCUS_LOST);  // no change, no event
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushKey(SDL_KEYDOWN, SDLK_LEFT);
  pushKey(SDL_KEYUP, SDLK_a, KMOD_LSHIFT);
  app->runFrame();
  std::vector<WindowEventType> expected = {WindowEventType::Deactivate, WindowEventType::Activate,
                                           WindowEventType::KeyDown, WindowEventType::KeyUp, WindowEventType::Frame};
  EXPECT_EQ(first.types(), expected);
  EXPECT_EQ(second.types(), expected);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "a:" + std::to_string(static_cast<int>(WindowEventType::Deactivate)));
  EXPECT_EQ(log[1], "b:" + std::to_string(static_cast<int>(WindowEventType::Deactivate)));
  // Events 0 and 1 are the focus changes, so the keys are at 2 and 3. Key codes are not SDL's:
  // left arrow is 37, and SDLK_a (97) arrives as 65. The character is a capital because shift is
  // held.
  EXPECT_EQ(first.events[2].keyCode, 37);
  EXPECT_EQ(first.events[3].keyCode, 65);
  EXPECT_EQ(first.events[3].charCode, 'A');
  EXPECT_TRUE(first.events[3].shiftKey);

  app->removeListener(&second);
  app->runFrame();
  // The first recorder had 5 events and gains the second frame's one, making 6; the removed
  // recorder stays at 5.
  EXPECT_EQ(first.events.size(), 6u);
  EXPECT_EQ(second.events.size(), 5u);
  app->removeListener(&first);
}

TEST_F(ApplicationGlTest, AKeyCarriesTheMomentItWentDownNotItsDelivery) {
  Recorder r("r", nullptr);
  app->addListener(&r);
  // The two timer readings bracket the key press and its delivery. If the press is at 100 and the
  // frame ends at 140, the stamp may be 98 to 102; a stamp taken on delivery, about 140, would
  // fail the upper bound.
  const int32_t before = platform::app::Lib::getTimer();
  pushKey(SDL_KEYDOWN, SDLK_LEFT);
  SDL_Delay(40);  // the frame reads the key at least 40 ms after it went down
  app->runFrame();
  const int32_t after = platform::app::Lib::getTimer();
  const WindowEvent* key = nullptr;
  for (const WindowEvent& e : r.events)
    if (e.type == WindowEventType::KeyDown && !key) key = &e;
  ASSERT_TRUE(key);
  // The stamp is the game's clock less the key's age on SDL's clock: two
  // clocks each cut to whole milliseconds, so up to 2 ms either way.
  EXPECT_GE(key->timestamp, before - 2);
  EXPECT_LE(key->timestamp, after - 38);
  app->removeListener(&r);
}

TEST_F(ApplicationGlTest, ResizeAndFullScreenReportTheNewSize) {
  Recorder r("r", nullptr);
  app->addListener(&r);
  auto& window = app->get_window();
  window->resize(400, 300);
  // Brings the resize events into SDL's queue before the frame reads it.
  SDL_PumpEvents();
  app->runFrame();
  ASSERT_FALSE(r.events.empty());
  // Without this flag the size checks in the loop would pass unnoticed if no resize event came at
  // all.
  bool resized = false;
  for (auto& e : r.events) {
    if (e.type == WindowEventType::Resize) {
      resized = true;
      EXPECT_EQ(e.width, 400);
      EXPECT_EQ(e.height, 300);
    }
  }
  EXPECT_TRUE(resized);
  EXPECT_EQ(window->get_width(), 400);
  // The same size again is no change.
  r.events.clear();
  push(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
  app->runFrame();
  EXPECT_EQ(r.types(), std::vector<WindowEventType>{WindowEventType::Frame});

  EXPECT_FALSE(window->get_fullscreen());
  window->set_fullscreen(true);
  EXPECT_TRUE(window->get_fullscreen());
  window->set_fullscreen(false);
  EXPECT_FALSE(window->get_fullscreen());
  app->removeListener(&r);
}

TEST_F(ApplicationGlTest, CloseEndsTheLoop) {
  Recorder r("r", nullptr);
  app->addListener(&r);
  // Ends the loop from inside: the quit is queued during the third frame, so the loop meets it
  // before a fourth and the count stays at 3.
  struct Closer : WindowListener {
    Application* app;
    int frames = 0;
    void onWindowEvent(const WindowEvent& e) override {
      if (e.type != WindowEventType::Frame) return;
      if (++frames == 3) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    }
  } closer;
  closer.app = app.get();
  app->addListener(&closer);
  // A high frame rate keeps the few frames this test waits for short.
  app->set_frameRate(1000);
  EXPECT_EQ(app->exec(), 0);
  EXPECT_EQ(closer.frames, 3);
  EXPECT_EQ(r.events.back().type, WindowEventType::Close);
  app->removeListener(&closer);
  app->removeListener(&r);
}

// The close button can be answered with a question: the guard keeps the
// loop running. A quit from outside (SIGTERM comes as SDL's quit event) ends
// it whatever the guard says, after the guard had its chance to save.
TEST_F(ApplicationGlTest, TheCloseGuardMayHoldTheCloseButtonButNotAStop) {
  std::vector<bool> asked;
  // The guard is static and holds a reference to a local, so it must be cleared once the loop
  // returns, or a later close would call into a dead vector. Returning false asks for the close to
  // be held.
  Application::closeGuard = [&asked](const WindowEvent& close) {
    asked.push_back(close.askable);
    return false;
  };
  struct Closer : WindowListener {
    int frames = 0;
    uint32_t window = 0;
    void onWindowEvent(const WindowEvent& e) override {
      if (e.type != WindowEventType::Frame) return;
      SDL_Event sdl{};
      // Frame 2 queues a click on the close button, which the guard is asked about (askable true)
      // and holds, so frames 3 to 5 still run. Frame 5 queues a quit: the guard is told with
      // askable false, and its false no longer keeps the loop going.
      if (++frames == 2) {
        sdl.type = SDL_WINDOWEVENT;
        sdl.window.windowID = window;
        sdl.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&sdl);
      } else if (frames == 5) {
        sdl.type = SDL_QUIT;
        SDL_PushEvent(&sdl);
      }
    }
  } closer;
  closer.window = app->get_window()->get_id();
  app->addListener(&closer);
  app->set_frameRate(1000);
  EXPECT_EQ(app->exec(), 0);
  Application::closeGuard = nullptr;
  app->removeListener(&closer);
  EXPECT_EQ(closer.frames, 5) << "the held close let the frames go on";
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

// captureAlert is a plain function and can't capture a test's local vector, so it reaches it
// through this pointer; while it is null, alerts are dropped.
std::vector<std::string>* alerts = nullptr;
void captureAlert(const std::string& message, const std::string& title) {
  if (alerts) alerts->push_back(title + "|" + message);
}

TEST_F(ApplicationGlTest, AlertAndClipboard) {
  std::vector<std::string> seen;
  alerts = &seen;
  // The former sink is kept and put back before the vector goes out of scope.
  auto old = platform::app::Window::setAlertSink(captureAlert);
  app->get_window()->alert("Script failed", "Error on .LUA script!");
  platform::app::Window::setAlertSink(old);
  alerts = nullptr;
  ASSERT_EQ(seen.size(), 1u);
  // The call takes the message first and the title second; the capture writes the title first.
  EXPECT_EQ(seen[0], "Error on .LUA script!|Script failed");

  Clipboard::set_text("copied text");
  EXPECT_EQ(Clipboard::get_text(), "copied text");
}

}  // namespace
