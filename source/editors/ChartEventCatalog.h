#pragma once
// The chart events the game itself knows, as the chart editor's Events page
// offers them: each name with the description shown when it is picked (the
// first, "", is no event). Mods add their own from "custom_events".

#include <string>
#include <utility>
#include <vector>

namespace editors {

class ChartEventCatalog {
 public:
  // [name, description], in the order the page lists them.
  static const std::vector<std::pair<std::string, std::string>>& builtIn();
};

}  // namespace editors
