/*
 * Keeps the process-wide clock, address opener, application pointer and root sprite in
 * function-local statics, each created at its first use, so initialisers in other files can call
 * in before this one's have run. Clock readings and requests to open an address go to a
 * replaceable function first and fall back to the real clock or xdg-open while none is installed.
 * The state has no lock, so swaps belong on the thread that uses it.
 */
#include "platform/app/Lib.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <chrono>
#include <vector>

#include "platform/display/BitmapData.h"  // Sprite.h needs it complete
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

extern char** environ;

namespace platform::app {

namespace {

using Clock = std::chrono::steady_clock;

// The first call fixes the origin for good; the initialiser at the end of the file makes that call
// at start-up.
Clock::time_point& startTime() {
  static Clock::time_point start = Clock::now();
  return start;
}

Lib::TimeSource& timeSource() {
  static Lib::TimeSource source;
  return source;
}

std::vector<pid_t>& openerChildren() {
  static std::vector<pid_t> children;
  return children;
}

// The opener exits as soon as it has handed the address on; collect the
// finished ones so no zombie stays behind.
void reapOpeners() {
  auto& children = openerChildren();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    pid_t r = waitpid(children[i], &status, WNOHANG);
    // 0 means the child still runs and stays listed; a negative result means it can no longer be
    // waited for, so it is dropped too. After an erase `i` stands still, because the next entry
    // has moved into its slot.
    if (r == children[i] || r < 0) {
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool spawnXdgOpen(const std::string& url) {
  reapOpeners();
  std::string program = "xdg-open";
  // The address is an argument of its own, so characters such as & or ; have no shell to act on
  // them.
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    RT_TRACE("Could not start xdg-open to open " + url);
    return false;
  }
  openerChildren().push_back(pid);
  return true;
}

Lib::URLOpener& urlOpener() {
  static Lib::URLOpener opener;
  return opener;
}

// A plain pointer: setting it neither keeps the application alive nor frees it, unlike the counted
// reference to the root sprite below.
Application*& currentApplication() {
  static Application* application = nullptr;
  return application;
}

// Trace lines show the refused address without its control characters.
std::string printable(const std::string& text) {
  std::string out;
  for (unsigned char ch : text) {
    if (ch < 0x20 || ch == 0x7f) {
      out += '?';
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

int32_t Lib::realTimer() {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime()).count();
  // Drops the sign bit, so the reading wraps to 0 after 2147483648 ms (about 24.8 days) instead of
  // turning negative.
  return static_cast<int32_t>(elapsed & 0x7fffffff);
}

int32_t Lib::getTimer() {
  auto& source = timeSource();
  return source ? source() : realTimer();
}

double Lib::preciseTimer() {
  auto& source = timeSource();
  if (source) return source();
  // Wrapped where realTimer wraps, so the two stay one clock.
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - startTime()).count();
  return std::fmod(elapsed, 2147483648.0);
}

Lib::TimeSource Lib::setTimeSource(TimeSource source) {
  TimeSource old = std::move(timeSource());
  timeSource() = std::move(source);
  return old;
}

bool Lib::isOpenableURL(const std::string& url) {
  size_t schemeLength = 0;
  if (startsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else if (startsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else {
    return false;
  }
  if (url.size() <= schemeLength) return false;
  // Unsigned, so the bytes of UTF-8 letters (0x80 and up) pass; as negative chars they would
  // compare below 0x20.
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7f) return false;
  }
  return true;
}

bool Lib::getURL(const rt::Ref<URLRequest>& request, const std::string& target) {
  (void)target;
  // A null request becomes an empty address, which the check below refuses. The check comes before
  // an installed opener too, which therefore sees accepted addresses only.
  std::string url = request ? request->url : std::string();
  if (!isOpenableURL(url)) {
    RT_TRACE("Refused to open \"" + printable(url) + "\": only http:// and https:// addresses are opened");
    return false;
  }
  auto& opener = urlOpener();
  return opener ? opener(url) : spawnXdgOpen(url);
}

Lib::URLOpener Lib::setURLOpener(URLOpener opener) {
  URLOpener old = std::move(urlOpener());
  urlOpener() = std::move(opener);
  return old;
}

static rt::Ref<display::Sprite>& currentRoot() {
  static rt::Ref<display::Sprite> root;
  return root;
}

Application* Lib::get_application() { return currentApplication(); }
const rt::Ref<display::Sprite>& Lib::get_current() { return currentRoot(); }
void Lib::set_current(rt::Ref<display::Sprite> current) { currentRoot() = std::move(current); }
void Lib::set_application(Application* application) { currentApplication() = application; }

const rt::Ref<display::EventDispatcher>& Lib::get_uncaughtErrorEvents() {
  static rt::Ref<display::EventDispatcher> dispatcher = rt::make<display::EventDispatcher>();
  return dispatcher;
}

}  // namespace platform::app

RT_REFLECT(platform::app::Lib, "openfl.Lib") {
  c.staticMethod("getTimer", &Lib::getTimer);
  c.staticMethod("getURL", &Lib::getURL, {platform::rt::Value(""), platform::rt::Value("")});
  c.staticProperty("current", &Lib::get_current);
  c.staticProperty("uncaughtErrorEvents", &Lib::get_uncaughtErrorEvents);
}

// The clock starts with the program, not with its first reading.
RT_STATIC_INIT(LibClockStart, -100) { platform::app::Lib::realTimer(); }
