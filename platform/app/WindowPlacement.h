#pragma once
// Where a window goes on a screen: no larger than the screen's usable area
// and wholly inside it, so a size or position asked for on the command line
// (or by a setting) never leaves part of the game out of sight.

#include <optional>

namespace platform::app {

// A rectangle of the desktop in window units; empty when no display is known.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowPlacement {
  int width;
  int height;
  // Unset: centred by the system.
  std::optional<int> x;
  std::optional<int> y;

  // The placement of a window of that size and position on `screen`. An
  // empty screen (offscreen runs) keeps everything as asked.
  static WindowPlacement onScreen(int width, int height, std::optional<int> x, std::optional<int> y,
                                  const ScreenArea& screen);
};

}  // namespace platform::app
