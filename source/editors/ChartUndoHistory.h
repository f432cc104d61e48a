#pragma once
// The chart editor's undo and redo steps. A step is the text of the chart's
// sections and events as they were (the rest of the chart is not undone);
// an edit records the chart before it and drops the redo steps, and going
// back or forth keeps the chart left behind as the opposite step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace editors {

class ChartUndoHistory {
 public:
  // Undo steps kept at most; older ones are dropped.
  static constexpr size_t LIMIT = 100;

  // Oldest first; the last is the next to go back to.
  std::vector<std::string> undos, redos;
  int32_t curUndoIndex = 0, curRedoIndex = 0;

  // The chart's sections and events as a step ("" for no chart).
  static std::string snapshotOf(const platform::rt::Value& song);
  // Puts a step's sections and events back into `song`, the same record
  // (song play shares it). False (traced) when the step cannot be read.
  static bool restoreInto(const platform::rt::Value& song, const std::string& snapshot);

  // An edit is about to change the chart, which stands as `before`.
  void record(std::string before);
  // The step to go back to, `current` kept as a redo step; "" with no step.
  std::string undo(std::string current);
  // The step to go forth to, `current` kept as an undo step; "" with no step.
  std::string redo(std::string current);

 private:
  void countSteps();
};

}  // namespace editors
