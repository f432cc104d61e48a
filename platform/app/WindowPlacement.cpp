#include "platform/app/WindowPlacement.h"

#include <algorithm>

namespace platform::app {

WindowPlacement WindowPlacement::onScreen(int width, int height, std::optional<int> x, std::optional<int> y,
                                          const ScreenArea& screen) {
  WindowPlacement placed{width, height, x, y};
  if (screen.width <= 0 || screen.height <= 0) return placed;
  placed.width = std::clamp(width, 1, screen.width);
  placed.height = std::clamp(height, 1, screen.height);
  // A position is kept only as far as the whole window stays visible.
  if (x) placed.x = std::clamp(*x, screen.x, screen.x + screen.width - placed.width);
  if (y) placed.y = std::clamp(*y, screen.y, screen.y + screen.height - placed.height);
  return placed;
}

}  // namespace platform::app
