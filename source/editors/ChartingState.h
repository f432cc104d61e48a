#pragma once
// The chart editor, as far as song play and notes share it for now: the
// grid cell size and the note types offered by the editor.

#include <cstdint>
#include <string>
#include <vector>

#include "MusicBeatState.h"

namespace editors {

class ChartingState : public MusicBeatState {
  RT_DECLARE_CLASS(ChartingState, MusicBeatState)
 public:
  static constexpr int32_t GRID_SIZE = 40;
  static std::vector<std::string> noteTypeList;
};

}  // namespace editors
