/*
 * Keeps two stacks of chart texts and moves a step from one to the other. An edit goes through
 * record() before it changes anything; undo() and redo() swap the caller's current text for the
 * step they return, which restoreInto() then parses and writes into the live song.
 */
#include "editors/ChartUndoHistory.h"

#include <utility>

#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

namespace editors {

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

std::string ChartUndoHistory::snapshotOf(const Value& song) {
  Ref<Record> record = song.asRecord();
  if (!record) return "";
  return platform::rt::Json::stringify(
      Value(Record::of({{"notes", record->get("notes")}, {"events", record->get("events")}})));
}

bool ChartUndoHistory::restoreInto(const Value& song, const std::string& snapshot) {
  Value parsed;
  try {
    parsed = platform::rt::Json::parse(snapshot);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The undo step cannot be read: " + e.get_message());
    return false;
  }
  Ref<Record> record = song.asRecord();
  // A step without a list gets an empty one, so code that reads the chart afterwards still finds
  // arrays.
  record->set("notes", parsed.get("notes").isArray() ? parsed.get("notes") : Value(make<Array>()));
  record->set("events", parsed.get("events").isArray() ? parsed.get("events") : Value(make<Array>()));
  return true;
}

void ChartUndoHistory::record(std::string before) {
  undos.push_back(std::move(before));
  // The 101st step pushes out the oldest, at the front.
  if (undos.size() > LIMIT) undos.erase(undos.begin());
  redos.clear();
  countSteps();
}

std::string ChartUndoHistory::undo(std::string current) {
  if (undos.empty()) return "";
  // With undos [A, B] and current C, this returns B and leaves undos [A], redos [C].
  redos.push_back(std::move(current));
  std::string step = std::move(undos.back());
  undos.pop_back();
  countSteps();
  return step;
}

std::string ChartUndoHistory::redo(std::string current) {
  if (redos.empty()) return "";
  undos.push_back(std::move(current));
  std::string step = std::move(redos.back());
  redos.pop_back();
  countSteps();
  return step;
}

void ChartUndoHistory::countSteps() {
  curUndoIndex = static_cast<int32_t>(undos.size());
  curRedoIndex = static_cast<int32_t>(redos.size());
}

}  // namespace editors
