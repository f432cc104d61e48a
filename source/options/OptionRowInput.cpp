/*
 * Turns the controls into edits of the selected row: accept flips a check box, left and right step
 * or run the other kinds. holdTime and holdValue carry a hold from frame to frame.
 */
#include "options/OptionRowInput.h"

#include "Controls.h"
#include "CoolUtil.h"

using platform::rt::Value;

namespace options {

// The sound marks the end of a run, so holdTime is tested before it is cleared.
void OptionRowInput::clearHold() {
  if (holdTime > HOLD_DELAY) CoolUtil::playMenuSound("scrollMenu");
  holdTime = 0;
}

void OptionRowInput::restoreRow(Option& row) {
  row.setValue(row.defaultValue);
  if (row.get_type() == "bool") return;
  // A default missing from the choices gives -1, from which right leads to the first choice and
  // left to the last.
  if (row.get_type() == "string") row.curOption = row.choiceIndex(row.getValue());
  row.set_text(row.valueText());
}

void OptionRowInput::updateRowInput(Controls* c, Option* row, double elapsed) {
  if (c && row && nextAccept <= 0) {
    if (row->get_type() == "bool") {
      if (c->get_ACCEPT()) {
        CoolUtil::playMenuSound("scrollMenu");
        // Anything other than true, null included, becomes true.
        row->setValue(Value(!(row->getValue() == Value(true))));
        row->change();
        reloadCheckboxes();
      }
    } else if (c->get_UI_LEFT() || c->get_UI_RIGHT()) {
      stepRow(*c, *row, elapsed);
    } else if (c->get_UI_LEFT_R() || c->get_UI_RIGHT_R()) {
      clearHold();
    }
    if (c->get_RESET()) resetRows();
  }
  if (nextAccept > 0) --nextAccept;
}

void OptionRowInput::stepRow(Controls& c, Option& row, double elapsed) {
  // Held by reference: a callback may drop the screen's own.
  const platform::rt::Ref<Option> keep(&row);
  if (c.get_UI_LEFT_P() || c.get_UI_RIGHT_P()) {
    row.pressStep(c.get_UI_LEFT(), c.get_UI_LEFT_P(), holdValue);
    rowStepped(row);
    row.set_text(row.valueText());
    // The callback runs after the write, so it reads the new value.
    row.change();
    CoolUtil::playMenuSound("scrollMenu");
  } else if (row.isNumber() && holdTime > HOLD_DELAY) {
    row.holdStep(c.get_UI_LEFT(), elapsed, holdValue);
    row.set_text(row.valueText());
    row.change();
  }
  // Choice rows gather no hold time and move once per press.
  if (row.get_type() != "string") holdTime += elapsed;
}

}  // namespace options
