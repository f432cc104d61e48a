#pragma once
// The player's console while it lives: the verbose trace lines off, as the
// game's entry sets them for a run without "--verbose".

#include "platform/runtime/Verbose.h"

namespace testsupport {

struct PlayerConsole {
  PlayerConsole() : wasOn(platform::rt::Verbose::get_on()) { platform::rt::Verbose::set_on(false); }
  ~PlayerConsole() { platform::rt::Verbose::set_on(wasOn); }
  PlayerConsole(const PlayerConsole&) = delete;
  PlayerConsole& operator=(const PlayerConsole&) = delete;
  bool wasOn;
};

}  // namespace testsupport
