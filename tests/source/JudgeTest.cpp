// Grading a hit by the time given to it, the two gradings (song play's
// windows, the test play's fractions of the hit window), and the rating
// name and full-combo label of a song's counts.
#include "Judge.h"

#include <gtest/gtest.h>

#include <limits>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "PlayState.h"

using platform::rt::make;
using J = Judge::Judgement;

namespace {

// The windows are fixed at 45, 90 and 135 ms so that the expected grades do not hang on the
// defaults. TearDown restores the preferences first and then works out safeZoneOffset from
// safeFrames, because a test overwrites that offset and it is shared.
class JudgeTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    ClientPrefs::restoreDefaults();
    ClientPrefs::sickWindow = 45;
    ClientPrefs::goodWindow = 90;
    ClientPrefs::badWindow = 135;
    ClientPrefs::noteOffset = 0;
    Conductor::songPosition = 0;
  }
  void TearDown() override {
    ClientPrefs::restoreDefaults();
    Conductor::songPosition = 0;
    Conductor::safeZoneOffset = Conductor::safeZoneFor(ClientPrefs::safeFrames);
    GameplayObjectsTest::TearDown();
  }
};

}  // namespace

TEST_F(JudgeTest, EachGradingHasItsOwnInclusiveBounds) {
  // With a hit window of 160 the fraction bounds fall at 40, 80 and 120, apart from the 45, 90 and
  // 135 of the windows, so a time such as 45 gets a different grade from each. The sign does not
  // matter: -44 is graded like 44.
  Conductor::safeZoneOffset = 160;
  const Judge play;
  const Judge editor{Judge::Settings{Judge::Settings::Grading::HitWindowFractions}};
  struct Case {
    double diff;
    J byWindows, byFractions;
  } cases[] = {{0, J::Sick, J::Sick},     {40, J::Sick, J::Sick},    {40.1, J::Sick, J::Good},
               {45, J::Sick, J::Good},    {45.1, J::Good, J::Good},  {80.1, J::Good, J::Bad},
               {90.1, J::Bad, J::Bad},    {120.1, J::Bad, J::Shit},  {135, J::Bad, J::Shit},
               {135.1, J::Shit, J::Shit}, {-44, J::Sick, J::Good}};
  for (const Case& c : cases) {
    EXPECT_EQ(play.grade(c.diff), c.byWindows) << c.diff;
    EXPECT_EQ(editor.grade(c.diff), c.byFractions) << c.diff;
  }
}

TEST_F(JudgeTest, AHitIsGradedAtTheTimeGivenNotAtTheSongClock) {
  auto note = make<Note>(1000, 0);
  // The song clock stands far away: only the press's own time counts.
  Conductor::songPosition = 5000;
  const Judge judge;
  EXPECT_EQ(judge.judge(*note, 1010), J::Sick);
  // 100 ms late, past the good window of 90 and inside the bad one of 135.
  EXPECT_EQ(judge.judge(*note, 1100), J::Bad);
  EXPECT_EQ(Conductor::songPosition, 5000);
  // The rating offset moves what counts as on time.
  ClientPrefs::ratingOffset = 60;
  // With the offset of 60 a press at 1060 counts as 0 ms off, and one exactly on the note as 60 ms
  // off, which is Good.
  EXPECT_EQ(judge.judge(*note, 1060), J::Sick);
  EXPECT_EQ(judge.judge(*note, 1000), J::Good);
}

TEST_F(JudgeTest, NamesAndWeightsFollowTheJudgement) {
  struct Case {
    J judgement;
    const char* name;
    double weight;
  } cases[] = {{J::Sick, "sick", 1}, {J::Good, "good", 0.75}, {J::Bad, "bad", 0.5}, {J::Shit, "shit", 0}};
  for (const Case& c : cases) {
    EXPECT_STREQ(Judge::nameOf(c.judgement), c.name);
    EXPECT_EQ(Judge::fromName(c.name), c.judgement);
    EXPECT_EQ(Judge::weightOf(c.judgement), c.weight);
  }
  // An unknown name falls to the lowest judgement, which weighs 0.
  EXPECT_EQ(Judge::fromName("perfect"), J::Shit);
}

TEST_F(JudgeTest, RatingNamesByAccuracy) {
  auto table = PlayState::defaultRatingStuff();
  struct Case {
    double percent;
    const char* name;
  } cases[] = {{0, "You Suck!"}, {0.19, "You Suck!"}, {0.2, "Shit"},   {0.6899, "Meh"},
               {0.69, "Nice"},   {0.9999, "Sick!"},   {1, "Perfect!!"}};
  // A row's bound is exclusive: 0.19 is still under 0.2, while 0.2 itself already takes the next
  // name. The last name is kept for a full 1.
  for (const Case& c : cases) EXPECT_EQ(Judge::ratingName(c.percent, table.get()), c.name) << c.percent;
  // A table a script cut to bounds below the accuracy names nothing: the old name stays.
  auto low = platform::rt::Array::of({platform::rt::Value(platform::rt::Array::of(
                                          {platform::rt::Value("Low"), platform::rt::Value(0.1)})),
                                      platform::rt::Value(platform::rt::Array::of(
                                          {platform::rt::Value("Top"), platform::rt::Value(1.0)}))});
  // 0.5 is past Low's bound of 0.1, and the last row does not serve an accuracy below 1, so no row
  // is left.
  EXPECT_EQ(Judge::ratingName(0.5, low.get()), std::nullopt);
  EXPECT_EQ(Judge::ratingName(0.5, nullptr), std::nullopt);
}

TEST_F(JudgeTest, AccuracyStaysBetweenZeroAndOne) {
  EXPECT_DOUBLE_EQ(Judge::accuracy(10.75, 11), 10.75 / 11);
  EXPECT_EQ(Judge::accuracy(10, 1), 1);
  EXPECT_EQ(Judge::accuracy(-1, 1), 0);
  // Before the first note both numbers are 0, and the division must not yield NaN. The NaN case
  // below needs its own care, since NaN compares false with everything and can slip through a
  // plain clamp.
  EXPECT_EQ(Judge::accuracy(0, 0), 0);
  EXPECT_EQ(Judge::accuracy(std::numeric_limits<double>::quiet_NaN(), 3), 0);
}

TEST_F(JudgeTest, TheComboLabelNamesTheWorstThatHappened) {
  struct Case {
    int32_t sicks, goods, bads, shits, misses;
    const char* label;
  } cases[] = {{0, 0, 0, 0, 0, ""},      {3, 0, 0, 0, 0, "SFC"},  {3, 1, 0, 0, 0, "GFC"},
               {3, 1, 0, 1, 0, "FC"},    {3, 1, 1, 0, 1, "SDCB"}, {0, 0, 0, 0, 9, "SDCB"},
               {0, 0, 0, 0, 10, "Clear"}};
  // Misses decide first: 1 to 9 give "SDCB" and 10 or more "Clear", whatever else was hit. Without
  // misses the worst hit decides, and with no hits at all the label is empty.
  for (const Case& c : cases) EXPECT_EQ(Judge::comboLabel(c.sicks, c.goods, c.bads, c.shits, c.misses), c.label);
}

TEST_F(JudgeTest, ComboDigitsShowFromTen) {
  EXPECT_EQ(Judge::comboDigits(7), (std::vector<int32_t>{0, 0, 7}));
  // Short combos are padded to three digits, but a fourth is the last one shown, so 10000 keeps
  // only its low four.
  EXPECT_EQ(Judge::comboDigits(10000), (std::vector<int32_t>{0, 0, 0, 0}));
  // Zero shows its digits although 9 does not, so the rule is not simply ten and above.
  EXPECT_TRUE(Judge::showsDigits(0));
  EXPECT_FALSE(Judge::showsDigits(9));
  EXPECT_TRUE(Judge::showsDigits(10));
}
