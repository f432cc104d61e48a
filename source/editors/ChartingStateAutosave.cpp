// The chart editor's autosave while it runs, on leaving and at a quit (each
// chart into a recovery of its own), Load Autosave's list, and the question
// before a load replaces a chart with unsaved edits.
#include <algorithm>
#include <utility>

#include "CoolUtil.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "editors/AutosavePicker.h"
#include "editors/ChartAutosaves.h"
#include "editors/ChartingState.h"
#include "editors/LeavePrompt.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"
#include "platform/ui/kit/FileDialogNotice.h"

namespace editors {

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Keeps unsaved edits recoverable by storing the chart's text as an entry in the save's record and
// loading it back on request. autosaveIfChanged and autosaveSong both pass through storeAutosave;
// the first has the save written in the background, the second at once. The static members outlive
// a single editor state and recognise a chart by the identity of its record, so they still match
// after a reset with the same chart. _savedText and _autosavedText are what the current text is
// compared with to find out whether there is anything to do.
platform::rt::WeakRef<Record> ChartingState::editedChart;
platform::rt::WeakRef<Record> ChartingState::autosaveChart;
std::string ChartingState::autosaveId;
bool ChartingState::toldAutosaves = false;

std::string ChartingState::ownAutosaveId() const {
  // An id counts only for the chart it was stored with. Any other chart gets an empty id, which
  // keeps it from writing over that entry.
  return _song.isRecord() && autosaveChart.get() == _song.asRecord().get() ? autosaveId : std::string();
}

std::string ChartingState::difficultyName() {
  const int32_t index = PlayState::storyDifficulty;
  // The sign is tested before the cast, because -1 as a size_t would be a huge number.
  if (index >= 0 && static_cast<size_t>(index) < CoolUtil::difficulties.size())
    return CoolUtil::difficulties[static_cast<size_t>(index)];
  return CoolUtil::defaultDifficulty;
}

void ChartingState::useDifficulty(const std::string& name) {
  if (name.empty()) return;
  auto& list = CoolUtil::difficulties;
  auto found = std::find(list.begin(), list.end(), name);
  // An unknown name is appended: in a list of three it becomes index 3. The iterator is taken from
  // insert because growing the vector can invalidate the old one.
  if (found == list.end()) found = list.insert(list.end(), name);
  PlayState::storyDifficulty = static_cast<int32_t>(found - list.begin());
}

bool ChartingState::storeAutosave(const std::string& text) {
  if (!_song.isRecord() || !FlxG::save || !FlxG::save->data) return false;
  ChartAutosaves::Entry entry;
  entry.id = ownAutosaveId();
  entry.song = Song::textOf(_song, "song").value_or("");
  entry.difficulty = difficultyName();
  entry.mod = Paths::currentModDirectory;
  entry.time = ChartAutosaves::now();
  entry.chart = text;
  // An empty id in return means the entry was refused. The members below then stay as they were,
  // and the chart keeps any id it had.
  const std::string id = ChartAutosaves::store(FlxG::save->data, std::move(entry));
  if (id.empty()) {
    // Shifting by 10 divides by 1024 and rounds down, so 1536 bytes read as 1 KiB.
    showFileMessage("The chart is too large for the autosave (" + std::to_string(text.size() >> 10) +
                    " KiB): save it to its file");
    return false;
  }
  autosaveChart.reset(_song.asRecord().get());
  autosaveId = id;
  return true;
}

void ChartingState::tellKeptAutosaves() {
  if (toldAutosaves || !FlxG::save || !FlxG::save->data) return;
  // Set once a save is present, even if the list turns out empty, so the notice is considered once
  // per run and not each time the editor opens.
  toldAutosaves = true;
  std::vector<ChartAutosaves::Entry> kept = ChartAutosaves::list(FlxG::save->data);
  const std::string own = ownAutosaveId();
  // The chart being edited needs no reminder of its own entry.
  std::erase_if(kept, [&own](const ChartAutosaves::Entry& e) { return e.id == own; });
  if (kept.empty()) return;
  const std::string count = kept.size() == 1 ? "1 chart autosave is" : std::to_string(kept.size()) + " chart autosaves are";
  // Calling the first entry the newest relies on ChartAutosaves::list returning the newest first.
  flixel::addons::ui::FileDialogNotice::instance()->show(
      count + " kept (the newest: " + ChartAutosaves::describe(kept.front()) + "): Song tab, \"Load Autosave\"", true);
}

bool ChartingState::chartEdited() {
  if (!_song.isRecord()) return false;
  // The mark is sticky: once a chart is marked, it counts as edited without comparing text, even
  // if its text matches _savedText again.
  if (editedChart.get() == _song.asRecord().get()) return true;
  if (autosaveText() == _savedText) return false;
  editedChart.reset(_song.asRecord().get());
  return true;
}

void ChartingState::autosaveIfChanged() {
  if (!_song.isRecord() || !FlxG::save || !FlxG::save->data || !FlxG::save->_sharedObject) return;
  // A background write reports its failure only after the call that started it, so the error is
  // collected at the next call, before the check that may return early.
  const std::string failed = FlxG::save->_sharedObject->takeBackgroundError();
  if (!failed.empty()) showFileMessage("The autosave could not be written: " + failed);
  std::string text = autosaveText();
  if (text == _autosavedText) return;
  if (text != _savedText) editedChart.reset(_song.asRecord().get());
  if (!storeAutosave(text)) return;
  try {
    FlxG::save->_sharedObject->flushInBackground();
  } catch (const platform::rt::Error& e) {
    showFileMessage("The autosave could not be written: " + e.get_message());
    // _autosavedText is left alone here, so the next call sees a difference and tries again.
    return;
  }
  _autosavedText = std::move(text);
}

// Returns true while a question stands in the way and false when the replacement was made at once.
// If a prompt is already open, the new request is dropped.
bool ChartingState::replaceChartOrAsk(std::function<void()> replace) {
  if (LeavePrompt::get_open()) return true;
  if (!chartEdited()) {
    if (replace) replace();
    return false;
  }
  auto save = [this, replace]() {
    // Stored before saveLevel starts, so that the replacement is already in place whenever the
    // save finishes.
    _afterChartSave = replace;
    saveLevel();
  };
  return LeavePrompt::ask(save, replace);
}

bool ChartingState::beforeQuit(bool) {
  if (!_song.isRecord()) return true;
  // Written here, not on the writing thread: the game ends right after.
  if (autosaveText() != _autosavedText && autosaveSong()) RT_TRACE(autosaveNotice());
  // Waits even when nothing was written just now, because an earlier autosaveIfChanged may still
  // have a write running.
  if (FlxG::save && FlxG::save->_sharedObject) FlxG::save->_sharedObject->waitForBackground();
  return true;
}

bool ChartingState::autosaveSong() {
  if (!FlxG::save || !FlxG::save->data) return false;
  std::string text = autosaveText();
  if (text != _savedText && _song.isRecord()) editedChart.reset(_song.asRecord().get());
  if (!storeAutosave(text)) return false;
  // _autosavedText moves on only after a successful flush; a failed one leaves the text counted as
  // not yet autosaved.
  if (FlxG::save->flush()) {
    _autosavedText = std::move(text);
    return true;
  }
  showFileMessage("The autosave could not be written");
  return false;
}

std::string ChartingState::autosaveNotice() {
  std::string where = "the settings save";
  if (FlxG::save && FlxG::save->_sharedObject) where = FlxG::save->_sharedObject->get_filePath();
  return "Chart kept in the autosave (" + where + "): Song tab, \"Load Autosave\"";
}

bool ChartingState::loadAutosave() {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  std::vector<ChartAutosaves::Entry> kept = ChartAutosaves::list(data);
  if (kept.empty()) {
    flixel::addons::ui::FileDialogNotice::instance()->show("No chart autosave is kept", true);
    return false;
  }
  // True here means a window is already up, and no second one is opened over it.
  if (AutosavePicker::get_open() || LeavePrompt::get_open() || get_subState()) return true;
  openSubState(make<AutosavePicker>(
      std::move(kept), [this](const std::string& id) { loadAutosave(id); },
      [this](const std::string& id) { dismissAutosave(id); }));
  return true;
}

bool ChartingState::loadAutosave(const std::string& id) {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  const std::optional<ChartAutosaves::Entry> entry = ChartAutosaves::find(data, id);
  if (!entry) return false;
  Value loaded;
  try {
    // Parsed before any question is asked, so an unreadable entry leaves the current chart
    // untouched.
    loaded = Song::parseJSONshit(entry->chart);
  } catch (const platform::rt::Error& e) {
    showFileMessage("The autosave of " + ChartAutosaves::describe(*entry) + " cannot be read: " + e.get_message());
    return false;
  }
  // The action may run long after this method has returned, so it holds copies of the entry and
  // the parsed chart. For the same reason the result true says that the entry could be read, not
  // that it has been loaded.
  replaceChartOrAsk([this, loaded, kept = *entry]() {
    // This has to come before the members are set below: storeAutosave points autosaveChart and
    // autosaveId at the chart being left, and run later it would undo the link to the loaded one.
    if (chartEdited()) autosaveSong();  // the chart being left keeps its own autosave
    if (Ref<Record> chart = loaded.asRecord()) {
      // What the autosave held is in no chart file; the editor writes on into it.
      editedChart.reset(chart.get());
      autosaveChart.reset(chart.get());
      autosaveId = kept.id;
    }
    useDifficulty(kept.difficulty);
    // The mod is switched only if its folder still exists; otherwise the current one stays.
    if (!kept.mod.empty() && isSafeName(kept.mod) && platform::rt::FileSystem::isDirectory("mods/" + kept.mod))
      Paths::currentModDirectory = kept.mod;
    const std::string told = "Loaded the autosave of " + ChartAutosaves::describe(kept);
    RT_TRACE(told);
    flixel::addons::ui::FileDialogNotice::instance()->show(told, true);
    PlayState::SONG = loaded;
    // Comes last, once the chart, difficulty and mod for the new state are in place.
    MusicBeatState::resetState();
  });
  return true;
}

bool ChartingState::dismissAutosave(const std::string& id) {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  if (!ChartAutosaves::remove(data, id)) return false;
  if (id == autosaveId) {
    // Without its id, a later store of this chart passes an empty one instead of the id just
    // removed. _autosavedText is kept, so autosaveIfChanged stores nothing more until the chart's
    // text changes.
    autosaveChart.reset();
    autosaveId.clear();
  }
  if (FlxG::save->_sharedObject) {
    try {
      FlxG::save->_sharedObject->flushInBackground();
    } catch (const platform::rt::Error& e) {
      showFileMessage("The autosaves could not be written: " + e.get_message());
    }
  }
  return true;
}

}  // namespace editors
