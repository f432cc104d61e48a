#pragma once
// The row input that the settings pages and the gameplay changers share: on
// the selected row Enter flips a check box, left or right steps a number or
// a choice (held past HOLD_DELAY, a number runs on), letting go ends the run
// and the reset key restores every row. None of it acts during the first
// ACCEPT_DELAY updates, so the key that opened the list does nothing there.
//
// A screen derives from it beside its screen class, calls updateRowInput
// once an update after its own keys, and says what a flip, a step and a
// reset change besides the row.

#include <cstdint>

#include "options/Option.h"

class Controls;

namespace options {

class OptionRowInput {
 public:
  static constexpr int32_t ACCEPT_DELAY = 5;
  static constexpr double HOLD_DELAY = 0.5;

  virtual ~OptionRowInput() = default;

  // Ends a held run, with the scroll sound when it had run on.
  void clearHold();
  // Every row back to its default, the screen's own extras, one sound.
  virtual void resetRows() = 0;
  // The check boxes shown again from their rows.
  virtual void reloadCheckboxes() = 0;

  int32_t nextAccept = ACCEPT_DELAY;
  double holdTime = 0;
  double holdValue = 0;

 protected:
  // One update's input on `row` (the selection; either may be null), then
  // one update less of the accept delay.
  void updateRowInput(Controls* controls, Option* row, double elapsed);
  // A row back to its default, its choice and text with it (no callback).
  static void restoreRow(Option& row);
  // After a step has changed `row`, before its text is shown again.
  virtual void rowStepped(Option& row) { (void)row; }

 private:
  void stepRow(Controls& controls, Option& row, double elapsed);
};

}  // namespace options
