#include "editors/ChartingState.h"

#include "platform/runtime/ClassBuilder.h"

namespace editors {

std::vector<std::string> ChartingState::noteTypeList = {"", "Alt Animation", "Hey!", "Hurt Note", "GF Sing",
                                                        "No Animation"};

}  // namespace editors

RT_REFLECT(editors::ChartingState, "editors.ChartingState") {
  c.staticField("GRID_SIZE", &editors::ChartingState::GRID_SIZE);
  c.staticField("noteTypeList", &editors::ChartingState::noteTypeList);
}
