// Without a display the window refuses with "no display" unless the
// offscreen driver was asked for: a player must not get an invisible game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/app/Window.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"

namespace {

// Sets or clears environment variables for one scope.
class Environment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Environment() {
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first, it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

using testsupport::quietTrace;

}  // namespace

TEST(WindowTest, NoDisplayIsRefusedUnlessOffscreenIsAsked) {
  Environment env;
  env.set("DISPLAY", nullptr);
  env.set("WAYLAND_DISPLAY", nullptr);
  env.set("SDL_VIDEODRIVER", nullptr);
  env.set(platform::app::Window::OFFSCREEN_VARIABLE, nullptr);
  auto oldSink = platform::rt::Trace::setSink(quietTrace);
  try {
    platform::rt::make<platform::app::Window>();
    ADD_FAILURE() << "a window opened without a display";
  } catch (const platform::rt::Error& e) {
    EXPECT_EQ(std::string(e.what()), "no display");
  }
  platform::rt::Trace::setSink(oldSink);
}
