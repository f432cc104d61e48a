// The chart editor's undo steps: a bounded list, the opposite step kept on
// each move, a new edit ending the redo steps, and a broken step leaving
// the chart as it is.
#include <gtest/gtest.h>

#include <string>

#include "editors/ChartUndoHistory.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"

using editors::ChartUndoHistory;
using platform::rt::Array;
using platform::rt::Record;
using platform::rt::Value;

// Drives the undo history with plain strings, then with a real chart record. Both undo and redo
// take the caller's current state, keep it on the opposite list and return the step to load, so
// the present state has to be handed over on each move. The second test follows one step from
// snapshotOf to restoreInto, which changes the given song in place instead of building a new one.
TEST(ChartUndoHistoryTest, StepsAreBoundedAndMovesKeepTheOppositeStep) {
  ChartUndoHistory history;
  for (size_t i = 0; i <= ChartUndoHistory::LIMIT; ++i) history.record("edit " + std::to_string(i));
  ASSERT_EQ(history.undos.size(), ChartUndoHistory::LIMIT);
  EXPECT_EQ(history.undos.front(), "edit 1") << "the oldest step goes first";

  EXPECT_EQ(history.undo("now"), "edit 100");
  EXPECT_EQ(history.redos, std::vector<std::string>{"now"});
  // The indexes follow the list sizes: one of 100 steps was taken back, so 99 remain to undo and
  // one waits to be redone.
  EXPECT_EQ(history.curUndoIndex, static_cast<int32_t>(ChartUndoHistory::LIMIT - 1));
  EXPECT_EQ(history.curRedoIndex, 1);
  EXPECT_EQ(history.redo("edit 100"), "now");
  EXPECT_EQ(history.undos.back(), "edit 100");

  history.undo("again");
  history.record("a new edit");
  EXPECT_TRUE(history.redos.empty()) << "an edit ends the redo steps";
  EXPECT_EQ(history.curRedoIndex, 0);
  EXPECT_EQ(ChartUndoHistory().undo("x"), "") << "nothing to undo";
}

TEST(ChartUndoHistoryTest, AStepRestoresSectionsAndEventsIntoTheSameRecord) {
  auto song = Record::of({{"song", Value("test")},
                          {"notes", Value(Array::of({Value(Record::of({{"lengthInSteps", Value(16)}}))}))},
                          {"events", Value(platform::rt::make<Array>())}});
  // Taken before the edits below, so the step still holds one section and the old name.
  const std::string step = ChartUndoHistory::snapshotOf(Value(song));
  song->set("notes", Value(platform::rt::make<Array>()));
  song->set("song", Value("renamed"));

  ASSERT_TRUE(ChartUndoHistory::restoreInto(Value(song), step));
  EXPECT_EQ(song->get("notes").asArray()->items.size(), 1u);
  EXPECT_EQ(song->get("song").asString(), "renamed") << "only sections and events are undone";

  EXPECT_FALSE(ChartUndoHistory::restoreInto(Value(song), "{broken"));
  EXPECT_EQ(song->get("notes").asArray()->items.size(), 1u) << "a broken step changes nothing";
}
