/*
 * Parses small song trees, hands them to Song::chartOf and compares the typed notes that come back
 * with values worked out by hand. The first test runs one tree holding good, odd and malformed
 * sections and checks the notes against a table in the same order. The second puts numbers into a
 * parsed tree that JSON text cannot spell, then tries trees with no usable header or notes. No
 * game or screen is started, as chartOf needs only the tree.
 */
#include "SongChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "Song.h"
#include "platform/runtime/Json.h"

using platform::rt::Json;
using platform::rt::Value;

namespace {

// Reads the chart the way song play made its notes from the tree.
TEST(SongChartTest, ReadsEveryNoteEntryOfEverySectionInChartOrder) {
  // An entry is time, raw lane, sustain and type. Raw lanes from 4 up belong to the other side: 5
  // in the first section becomes lane 1 with mustPress false, and 6 in the second becomes lane 2
  // with mustPress true. The sections without a note list add nothing, so 3 + 3 + 3 = 9 notes come
  // out.
  const Value tree = Json::parse(R"({"song": "Typed", "bpm": 150, "speed": 2.5, "needsVoices": true, "notes": [
      {"mustHitSection": true, "sectionNotes": [[100, 1, 0], [200, 5, 300, "Hurt Note"], [300, 2, 0, 3]]},
      {"mustHitSection": false, "gfSection": true, "sectionNotes": [[400, 3], [500, 6, 0, 99], [600, 0, 0, true]]},
      {"lengthInSteps": 16},
      "not a section",
      {"sectionNotes": [["x", "y", "z"], 7, [-1, -1, 0, -1]]}]})");
  const auto chart = Song::chartOf(tree);
  EXPECT_DOUBLE_EQ(chart->bpm, 150);
  EXPECT_DOUBLE_EQ(chart->speed, 2.5);
  EXPECT_TRUE(chart->needsVoices);
  // Pointers are compared, so the chart has to keep the very record it was read from, not an equal
  // copy.
  EXPECT_EQ(chart->tree.asRecord().get(), tree.asRecord().get());

  struct Expected {
    double time;
    int32_t lane;
    bool mustPress;
    bool gfNote;
    double sustain;
    std::optional<std::string> type;
  } expected[] = {
      {100, 1, true, false, 0, std::nullopt},
      {200, 1, false, false, 300, "Hurt Note"},
      {300, 2, true, false, 0, "Hurt Note"},  // an index into the editor's list
      {400, 3, false, true, 0, std::nullopt},
      {500, 2, true, false, 0, std::nullopt},  // past the list's end: no type
      {600, 0, false, true, 0, std::nullopt},  // neither text nor number
      {0, 0, false, false, 0, std::nullopt},   // no numbers read as 0
      {0, 0, false, false, 0, std::nullopt},   // an entry that is no list
      {-1, -1, false, false, 0, std::nullopt},
  };
  // A wrong count must end the test here, because the loop indexes the table by the chart's own
  // length.
  ASSERT_EQ(chart->notes.size(), std::size(expected));
  for (size_t i = 0; i < chart->notes.size(); ++i) {
    SCOPED_TRACE(i);
    const SongChart::Entry& entry = chart->notes[i];
    EXPECT_DOUBLE_EQ(entry.strumTime, expected[i].time);
    EXPECT_EQ(entry.lane(), expected[i].lane);
    EXPECT_EQ(entry.mustPress(), expected[i].mustPress);
    // Raw lane 6 lies in a gfSection yet is not hers: only raw lanes below 4 there are expected as
    // gfNote.
    EXPECT_EQ(entry.gfNote(), expected[i].gfNote);
    EXPECT_DOUBLE_EQ(entry.sustainLength, expected[i].sustain);
    EXPECT_EQ(entry.noteType, expected[i].type);
  }
}

TEST(SongChartTest, NumbersThatAreNotFiniteReadAsZeroAndAMissingHeaderAsNothing) {
  Value tree = Json::parse(R"({"notes": [{"sectionNotes": [[0, 0, 0]]}]})");
  // JSON has no literal for NaN or infinity, so the time and the sustain are overwritten after
  // parsing.
  Value entry = tree.get("notes").asArray()->items[0].get("sectionNotes").asArray()->items[0];
  entry.asArray()->items[0] = Value(std::nan(""));
  entry.asArray()->items[2] = Value(std::numeric_limits<double>::infinity());
  const auto chart = Song::chartOf(tree);
  ASSERT_EQ(chart->notes.size(), 1u);
  EXPECT_DOUBLE_EQ(chart->notes[0].strumTime, 0);
  EXPECT_DOUBLE_EQ(chart->notes[0].sustainLength, 0);
  EXPECT_DOUBLE_EQ(chart->bpm, 0);
  EXPECT_DOUBLE_EQ(chart->speed, 0);
  EXPECT_FALSE(chart->needsVoices);

  // Even a null tree gives a chart object that can be dereferenced, with an empty note list.
  EXPECT_TRUE(Song::chartOf(Value())->notes.empty());
  EXPECT_TRUE(Song::chartOf(Json::parse(R"({"notes": 3})"))->notes.empty());
}

}  // namespace
