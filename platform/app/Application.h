#pragma once
// The application: its configuration, its window and the event loop that
// turns SDL's events into frame, focus, resize, key and mouse events for
// its listeners, paced by the frame rate.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ApplicationConfig.h"
#include "platform/app/FramePacer.h"
#include "platform/app/Window.h"
#include "platform/app/WindowEvent.h"
#include "platform/app/WindowListener.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace platform::app {

class KeyTimes;

class Application : public rt::Object {
  RT_DECLARE_CLASS(Application, rt::Object)
 public:
  explicit Application(ApplicationConfig config = {});
  ~Application() override;

  const ApplicationConfig& get_config() const { return _config; }
  // The window's attributes may change until the window opens.
  WindowAttributes& windowAttributes() { return _config.window; }

  // The application's metadata by key ("build", "company", "file", "name",
  // "packageName", "version"), filled before the window opens.
  std::map<std::string, std::string> meta;

  // The process's command line as the entry received it, program first.
  static void setCommandLine(std::vector<std::string> arguments);
  static const std::vector<std::string>& get_commandLine();
  // Opens the window of the configuration once; later calls return it.
  const rt::Ref<Window>& createWindow();
  const rt::Ref<Window>& get_window() const { return _window; }

  // Listeners get every event in registration order. A listener removed
  // while an event is being delivered gets no further events.
  void addListener(WindowListener* listener);
  void removeListener(WindowListener* listener);

  double get_frameRate() const { return _pacer.get_frameRate(); }
  double set_frameRate(double value) { return _pacer.set_frameRate(value); }

  // Delivers every pending SDL event to the listeners.
  void pumpEvents();
  // One frame: the pending events, the Frame event, then the buffer swap.
  void runFrame();
  // Runs frames at the frame rate until quit(); returns the exit code.
  int exec();
  void quit(int exitCode = 0);
  bool get_running() const { return _running; }

  // Asked on every Close after the listeners had it: false keeps the
  // program running (it is asking the player). A Close that is not
  // askable ends the program whatever the answer. Unset: every Close ends it.
  static std::function<bool(const WindowEvent& close)> closeGuard;

  // SDL's event in the loop's terms; false for events the loop ignores.
  // Focus and size events are reported only when they change something.
  // A key's timestamp is the moment it went down or up: the window
  // system's own time of it where there is one (X11), else the moment SDL
  // read it (KeyTimes), else SDL's stamp.
  bool translate(const SDL_Event& sdl, WindowEvent& out);
  // Where the keys' moments come from; null until the window opens.
  KeyTimes* get_keyTimes() const { return _keyTimes.get(); }
  // Sends one event to the listeners (the loop's own path; tests use it too).
  void dispatch(const WindowEvent& event);

 private:
  ApplicationConfig _config;
  rt::Ref<Window> _window;
  std::unique_ptr<KeyTimes> _keyTimes;
  std::vector<WindowListener*> _listeners;
  FramePacer _pacer;
  bool _running = false;
  bool _quitRequested = false;
  int _exitCode = 0;
  bool _focused = true;
  int _lastWidth = -1;
  int _lastHeight = -1;
  // SDL's 64-bit finger ids to small numbers, stable while the finger is down.
  std::map<int64_t, int> _fingers;
  int fingerNumber(int64_t fingerId, bool lifting);
  bool translateFinger(const SDL_Event& sdl, WindowEvent& out);
  // The key's moment on the Lib.getTimer clock.
  double keyStamp(const SDL_KeyboardEvent& key);
  // Sends the event and ends the loop on a Close the guard lets through.
  void deliver(const WindowEvent& event);
  rt::Ref<rt::Record> rt_meta() const;
};

}  // namespace platform::app
