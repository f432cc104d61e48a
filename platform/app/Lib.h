#pragma once
// Process-wide services of the display kit: the millisecond clock, opening
// web addresses, and the running application and root display object.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/app/URLRequest.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {
class EventDispatcher;
class Sprite;
}  // namespace platform::display

namespace platform::app {

class Application;

class Lib : public rt::Object {
  RT_DECLARE_CLASS(Lib, rt::Object)
 public:
  // Milliseconds since the program started, from the replaceable time source.
  static int32_t getTimer();
  using TimeSource = std::function<int32_t()>;
  // Swaps the time source (tests); null restores the real clock. Returns the old one.
  static TimeSource setTimeSource(TimeSource source);
  // The real clock, whatever source is installed.
  static int32_t realTimer();
  // getTimer's clock with the fraction of a millisecond: the installed
  // source's reading, or the real clock's.
  static double preciseTimer();

  // Opens an http:// or https:// address with the desktop's opener
  // (xdg-open, started directly, never through a shell). Anything else, or
  // an address with spaces or control characters, is refused with a trace
  // line. Returns true when the opener was started. `target` is accepted for
  // the display kit's signature; the desktop chooses the browser window.
  static bool getURL(const rt::Ref<URLRequest>& request, const std::string& target = "");
  // True for the addresses getURL opens.
  static bool isOpenableURL(const std::string& url);
  using URLOpener = std::function<bool(const std::string& url)>;
  // Swaps the opener (tests); null restores xdg-open. Returns the old one.
  static URLOpener setURLOpener(URLOpener opener);

  // The running application, or null before one was created.
  static Application* get_application();
  static void set_application(Application* application);

  // The root display object of the application (on the stage once the
  // stage was created); null before.
  static const rt::Ref<display::Sprite>& get_current();
  static void set_current(rt::Ref<display::Sprite> current);

  // Where the stage sends "uncaughtError" (UncaughtErrorEvent) for an
  // exception that reached its event handling.
  static const rt::Ref<display::EventDispatcher>& get_uncaughtErrorEvents();
};

}  // namespace platform::app
