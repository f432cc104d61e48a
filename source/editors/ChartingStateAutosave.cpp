// The chart editor's autosave while it runs and at a quit, and the question
// before a load replaces a chart with unsaved edits.
#include <utility>

#include "editors/ChartingState.h"
#include "editors/LeavePrompt.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

namespace editors {

using flixel::FlxG;
using platform::rt::Record;
using platform::rt::Value;

platform::rt::WeakRef<Record> ChartingState::editedChart;

bool ChartingState::chartEdited() {
  if (!_song.isRecord()) return false;
  if (editedChart.get() == _song.asRecord().get()) return true;
  if (autosaveText() == _savedText) return false;
  editedChart.reset(_song.asRecord().get());
  return true;
}

void ChartingState::autosaveIfChanged() {
  if (!_song.isRecord() || !FlxG::save || !FlxG::save->data || !FlxG::save->_sharedObject) return;
  const std::string failed = FlxG::save->_sharedObject->takeBackgroundError();
  if (!failed.empty()) showFileMessage("The autosave could not be written: " + failed);
  std::string text = autosaveText();
  if (text == _autosavedText) return;
  if (text != _savedText) editedChart.reset(_song.asRecord().get());
  FlxG::save->data->set("autosave", Value(text));
  try {
    FlxG::save->_sharedObject->flushInBackground();
  } catch (const platform::rt::Error& e) {
    showFileMessage("The autosave could not be written: " + e.get_message());
    return;
  }
  _autosavedText = std::move(text);
}

bool ChartingState::replaceChartOrAsk(std::function<void()> replace) {
  if (LeavePrompt::get_open()) return true;
  if (!chartEdited()) {
    if (replace) replace();
    return false;
  }
  auto save = [this, replace]() {
    _afterChartSave = replace;
    saveLevel();
  };
  return LeavePrompt::ask(save, replace);
}

bool ChartingState::beforeQuit(bool) {
  if (!_song.isRecord()) return true;
  // Written here, not on the writing thread: the game ends right after.
  if (autosaveText() != _autosavedText && autosaveSong()) RT_TRACE(autosaveNotice());
  if (FlxG::save && FlxG::save->_sharedObject) FlxG::save->_sharedObject->waitForBackground();
  return true;
}

}  // namespace editors
