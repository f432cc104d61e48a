// Scores: keys by song and difficulty, the keep-the-best rule, resets,
// reads of unplayed songs, loading from the slot, and the rating rounding.
#include <gtest/gtest.h>

#include "CoolUtil.h"
#include "GameTestSupport.h"
#include "Highscore.h"
#include "platform/runtime/Record.h"

using gametest::SettingsSlots;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Highscore's maps and CoolUtil::difficulties are static and outlive a test, so both are set
// before each test and cleared after it. The difficulty numbers passed in the tests index this
// list: 0 is Easy, 1 Normal, 2 Hard. The slots member is built with the fixture, so it already
// stands when SetUp resets the scores and still stands when TearDown does.
class HighscoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Highscore::reset();
    CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
  }
  void TearDown() override {
    Highscore::reset();
    CoolUtil::difficulties.clear();
  }
  // Reads the map held in the slot, not Highscore's own copy, so a test can tell that a change was
  // written through. The result can be empty, so check it before following it.
  static Ref<Record> stored(const char* field) { return SettingsSlots::data()->get(field).asRecord(); }

  SettingsSlots slots;
};

}  // namespace

TEST_F(HighscoreTest, KeysJoinTheSongAndTheDifficultySuffix) {
  EXPECT_EQ(Highscore::formatSong("Two Words", 2), "two-words-hard");
  // Index 1, Normal, is the one that adds no suffix, so its key is the bare song name.
  EXPECT_EQ(Highscore::formatSong("Two Words", 1), "two-words");
  EXPECT_EQ(Highscore::formatSong("Two Words", 0), "two-words-easy");
  EXPECT_EQ(Highscore::formatSong("week1", 2), "week1-hard");
}

TEST_F(HighscoreTest, OnlyABetterScoreIsKept) {
  Highscore::saveScore("Two Words", 5000, 2, 0.95);
  EXPECT_EQ(Highscore::songScores->get("two-words-hard").asInt(), 5000);
  EXPECT_DOUBLE_EQ(Highscore::songRating->get("two-words-hard").asFloat(), 0.95);
  ASSERT_TRUE(stored("songScores"));
  EXPECT_EQ(stored("songScores")->get("two-words-hard").asInt(), 5000) << "written into the slot at once";

  // The steps build on each other: 5500 loses because the step before left 6000, and its better
  // rating is dropped with it. The rating follows the score and is never compared by itself.
  struct Step {
    int32_t score;
    double rating;
    int32_t expectedScore;
    double expectedRating;
  } steps[] = {
      {5000, 0.99, 5000, 0.95},  // equal score: nothing changes
      {6000, -1, 6000, 0.95},    // no rating given: the old one stays
      {5500, 1.0, 6000, 0.95},   // lower score, higher rating: nothing
      {7000, 0.5, 7000, 0.5},
  };
  for (auto& s : steps) {
    Highscore::saveScore("Two Words", s.score, 2, s.rating);
    EXPECT_EQ(Highscore::songScores->get("two-words-hard").asInt(), s.expectedScore) << s.score;
    EXPECT_DOUBLE_EQ(Highscore::songRating->get("two-words-hard").asFloat(), s.expectedRating) << s.score;
  }
  Highscore::saveWeekScore("week1", 300, 0);
  Highscore::saveWeekScore("week1", 200, 0);
  EXPECT_EQ(Highscore::getWeekScore("week1", 0), 300);
}

TEST_F(HighscoreTest, ReadsOfUnplayedSongsStoreZeroAndResetsClear) {
  // The read itself creates the entry, in the map and in the slot, so the two checks for the key
  // must come after it.
  EXPECT_EQ(Highscore::getScore("Never Played", 1), 0);
  EXPECT_TRUE(Highscore::songScores->has("never-played"));
  EXPECT_TRUE(stored("songScores")->has("never-played"));
  EXPECT_DOUBLE_EQ(Highscore::getRating("Never Played", 1), 0.0);
  EXPECT_TRUE(Highscore::songRating->get("never-played").isFloat());
  EXPECT_EQ(Highscore::getWeekScore("week9", 1), 0);

  Highscore::saveScore("Two Words", 5000, 2, 0.95);
  Highscore::resetSong("Two Words", 2);
  EXPECT_EQ(Highscore::getScore("Two Words", 2), 0);
  EXPECT_DOUBLE_EQ(Highscore::getRating("Two Words", 2), 0.0);
  Highscore::saveWeekScore("week1", 300, 2);
  Highscore::resetWeek("week1", 2);
  EXPECT_EQ(Highscore::getWeekScore("week1", 2), 0);
}

TEST_F(HighscoreTest, LoadTakesTheStoredMapsWithTheirKinds) {
  // Each map is given a wrong kind on purpose: the score 12.7 must come back as an int, the rating
  // 1 as a float, and the text in place of weekScores must give an empty map and the single trace.
  auto scores = Record::newMap();
  scores->set("a", Value(10));
  scores->set("b", Value(12.7));
  auto ratings = Record::newMap();
  ratings->set("a", Value(1));
  SettingsSlots::data()->set("songScores", Value(scores));
  SettingsSlots::data()->set("songRating", Value(ratings));
  SettingsSlots::data()->set("weekScores", Value("not a map"));
  gametest::TraceCapture capture;
  Highscore::load();
  EXPECT_EQ(Highscore::songScores->get("a").asInt(), 10);
  EXPECT_TRUE(Highscore::songScores->get("b").isInt());
  EXPECT_TRUE(Highscore::songRating->get("a").isFloat());
  EXPECT_EQ(Highscore::weekScores->size(), 0);
  EXPECT_EQ(gametest::traces().size(), 1u);
}

TEST_F(HighscoreTest, FloorDecimalCutsDown) {
  // 0.29 * 100 is 28.999999999999996 in doubles, so cutting at two decimals gives 0.28. The cut
  // goes towards minus infinity: -1.5 becomes -2, not -1.
  const std::tuple<double, int32_t, double> cases[] = {
      {0.29, 2, 0.28}, {99.999, 2, 99.99}, {-1.5, 0, -2}, {12.5, 0, 12}, {0.5, -3, 0}, {1.23456, 3, 1.234}};
  for (auto& [value, decimals, expected] : cases)
    EXPECT_DOUBLE_EQ(Highscore::floorDecimal(value, decimals), expected) << value << " " << decimals;
}
