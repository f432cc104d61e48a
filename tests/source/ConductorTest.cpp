// The song clock: tempo and its lengths, the tempo-change map from a chart
// tree, hit ratings, the step at a position, and fields by name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerConsole.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameTestSupport.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Reflection.h"

using platform::rt::Value;

// Before any test resets it: the static start-up computed the hit window
// after the settings' defaults existed (a window of 0 would mean before).
TEST(ConductorStartUpTest, TheHitWindowFollowsTheDefaultSafeFrames) {
  // Ten frames at 60 a second last 10 / 60 * 1000 = 166.67 ms.
  EXPECT_NEAR(Conductor::safeZoneOffset, 166.6666667, 1e-6);
}

namespace {

// The clock and the settings are static, so both are put back before and after each test;
// otherwise a tempo or a hit window set in one test would leak into the next. The settings go
// first, so that reset runs with the defaults in place.
class ConductorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClientPrefs::restoreDefaults();
    Conductor::reset();
  }
  void TearDown() override {
    ClientPrefs::restoreDefaults();
    Conductor::reset();
  }
  static Value chart(const std::string& json) { return platform::rt::Json::parse(json); }
  // gtest builds a new fixture object for each test, so a capture spans one test only, and the
  // tests that count trace lines rely on that.
  gametest::TraceCapture traces;
};

}  // namespace

TEST_F(ConductorTest, StartsAt100BpmWithTheDefaultHitWindow) {
  EXPECT_EQ(Conductor::bpm, 100);
  EXPECT_EQ(Conductor::crochet, 600);
  EXPECT_EQ(Conductor::stepCrochet, 150);
  EXPECT_EQ(Conductor::songPosition, 0);
  EXPECT_TRUE(Conductor::bpmChangeMap.empty());
  EXPECT_NEAR(Conductor::safeZoneOffset, 166.6666667, 1e-6);
  EXPECT_NEAR(Conductor::safeZoneFor(10), 166.6666667, 1e-6);
}

TEST_F(ConductorTest, ChangeBpmSetsBeatAndStepLengths) {
  // A beat lasts 60000 / bpm ms and a step is a quarter of a beat: 150 bpm gives 400 and 100.
  // These tempos all divide evenly.
  struct Case {
    double bpm, crochet, stepCrochet;
  } cases[] = {{150, 400, 100}, {100, 600, 150}, {120, 500, 125}, {200, 300, 75}};
  for (const Case& c : cases) {
    Conductor::changeBPM(c.bpm);
    EXPECT_EQ(Conductor::bpm, c.bpm);
    EXPECT_DOUBLE_EQ(Conductor::crochet, c.crochet);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, c.stepCrochet);
  }
}

TEST_F(ConductorTest, ATempoThatIsNoTempoKeepsTheOneInForce) {
  Conductor::changeBPM(150);
  for (double bad : {0.0, -60.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    Conductor::changeBPM(bad);
    EXPECT_EQ(Conductor::bpm, 150);
    EXPECT_EQ(Conductor::stepCrochet, 100);
  }
  // One line for each of the four refused tempos.
  EXPECT_EQ(gametest::traces().size(), 4u);
}

// The upper edge of a window belongs to it: 45 is still "sick" and 45.001 is already "good", with
// no rounding to whole milliseconds. An error past the last window, such as 135.01, gets the
// lowest rating.
TEST_F(ConductorTest, JudgeNoteRatesByTheFirstWindowThatHoldsTheError) {
  struct Case {
    double diff;
    const char* rating;
  } cases[] = {{0, "sick"}, {45, "sick"}, {45.001, "good"}, {45.5, "good"}, {90, "good"},
               {135, "bad"}, {135.01, "shit"}, {1000, "shit"}};
  for (const Case& c : cases) EXPECT_EQ(Conductor::judgeNote(nullptr, c.diff), c.rating) << c.diff;
  EXPECT_EQ(Conductor::judgeNote(), "sick");
  // The windows are read at every call, in the order sick, good, bad.
  ClientPrefs::sickWindow = 100;
  // With "good" now narrower than "sick", an error of 70 lies outside 50 but inside 100, so only
  // the order of the checks gives "sick". TearDown restores both windows.
  ClientPrefs::goodWindow = 50;
  EXPECT_EQ(Conductor::judgeNote(nullptr, 70), "sick");
}

TEST_F(ConductorTest, TheMapHoldsWhereEachNewTempoStarts) {
  Conductor::mapBPMChanges(chart(R"({"bpm": 100, "notes": [
      {"lengthInSteps": 16}, {"lengthInSteps": 16}, {"lengthInSteps": 16, "changeBPM": true, "bpm": 200}]})"));
  ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
  // Two sections of 16 steps come before the change, and at 100 bpm a step lasts 150 ms, so it
  // starts at step 32 and 32 * 150 = 4800 ms.
  EXPECT_EQ(Conductor::bpmChangeMap[0]->stepTime, 32);
  EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0]->songTime, 4800);
  EXPECT_EQ(Conductor::bpmChangeMap[0]->bpm, 200);
  EXPECT_EQ(gametest::traces().back(), "new BPM map BUDDY [{stepTime: 32, songTime: 4800, bpm: 200}]");
}

TEST_F(ConductorTest, ThePlayersConsoleHearsNothingOfTheMap) {
  testsupport::PlayerConsole console;
  Conductor::mapBPMChanges(chart(R"({"bpm": 100, "notes": [{"lengthInSteps": 16, "changeBPM": true, "bpm": 200}]})"));
  // The map is built all the same, so the silence below is not that of a call that gave up early.
  EXPECT_EQ(Conductor::bpmChangeMap.size(), 1u);
  EXPECT_TRUE(gametest::traces().empty()) << "a verbose line: shown with --verbose only";
}

TEST_F(ConductorTest, OnlyRealChangesMakeEntriesAndEachSectionIsTimedAtItsOwnTempo) {
  // 100 (same, no entry) | 200 from step 16 | 100 again from step 32 | no length.
  Conductor::mapBPMChanges(chart(R"({"bpm": 100, "notes": [
      {"lengthInSteps": 16, "changeBPM": true, "bpm": 100},
      {"lengthInSteps": 16, "changeBPM": true, "bpm": 200},
      {"lengthInSteps": 16, "changeBPM": true, "bpm": 100},
      {"changeBPM": false, "bpm": 300},
      {"lengthInSteps": 8, "changeBPM": true, "bpm": 150}]})"));
  ASSERT_EQ(Conductor::bpmChangeMap.size(), 3u);
  // Indexes the map unchecked, so the size assertion has to come first.
  auto entry = [](size_t i) { return *Conductor::bpmChangeMap[i]; };
  EXPECT_EQ(entry(0).stepTime, 16);
  EXPECT_DOUBLE_EQ(entry(0).songTime, 2400);
  EXPECT_EQ(entry(1).stepTime, 32);
  EXPECT_DOUBLE_EQ(entry(1).songTime, 2400 + 16 * 75);
  EXPECT_EQ(entry(1).bpm, 100);
  EXPECT_EQ(entry(2).stepTime, 48) << "a section without a length adds no steps";
  // The section before this change runs at 100 again, so its 16 steps add 2400 ms to 3600 and give
  // 6000. The 300 in the section whose changeBPM is false has no effect on the time.
  EXPECT_DOUBLE_EQ(entry(2).songTime, 3600 + 16 * 150);
}

// A chart tree may be anything a player wrote: none of these reaches a NaN
// or infinite time, and a tempo that is no tempo changes nothing.
TEST_F(ConductorTest, BadChartsGiveAUsableMap) {
  // A chart whose bpm is missing or 0 is timed at 100, hence 16 * 150 = 2400. A section tempo that
  // is missing, 0, negative or text makes no entry. A negative length counts as no steps, so the
  // change after it starts at 0, and list items that are not objects add nothing.
  struct Case {
    const char* json;
    size_t entries;
    double lastSongTime;
  } cases[] = {
      {R"({"notes": [{"lengthInSteps": 16}, {"lengthInSteps": 16, "changeBPM": true, "bpm": 200}]})", 1, 2400},
      {R"({"bpm": 0, "notes": [{"lengthInSteps": 16}, {"lengthInSteps": 4, "changeBPM": true, "bpm": 50}]})", 1, 2400},
      {R"({"bpm": 100, "notes": [{"lengthInSteps": 16, "changeBPM": true}, {"changeBPM": true, "bpm": 0}]})", 0, 0},
      {R"({"bpm": 100, "notes": [{"changeBPM": true, "bpm": -20}, {"changeBPM": true, "bpm": "fast"}]})", 0, 0},
      {R"({"bpm": 100, "notes": [{"lengthInSteps": -16}, {"lengthInSteps": 4, "changeBPM": true, "bpm": 50}]})", 1, 0},
      {R"({"bpm": 100, "notes": [3, null, [], {"lengthInSteps": 16}, {"changeBPM": true, "bpm": 120}]})", 1, 2400},
      {R"({"bpm": 100})", 0, 0},
      {R"({"bpm": 100, "notes": "none"})", 0, 0},
      {R"([1, 2])", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // No reset runs between the cases, so each call must replace the map: the third case expects
    // no entries right after the second left one.
    Conductor::mapBPMChanges(chart(c.json));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), c.entries);
    // back() on an empty vector is undefined, so the last entry is looked at only when one is
    // expected.
    if (c.entries) {
      const BpmChangeEntry& last = *Conductor::bpmChangeMap.back();
      EXPECT_DOUBLE_EQ(last.songTime, c.lastSongTime);
      EXPECT_TRUE(std::isfinite(last.bpm) && last.bpm > 0);
      EXPECT_GE(last.stepTime, 0);
    }
  }
}

TEST_F(ConductorTest, APositionExactlyAtEachChangeGivesThatChangesStep) {
  // 20 changes alternating 100 / 180 bpm over sections of 16 steps; the
  // screens step at the tempo song play set last (here 180).
  std::string json = R"({"bpm": 90, "notes": [)";
  // Section 0 sets no tempo and runs at the chart's 90; after it, odd sections take 100 and even
  // ones 180. Each tempo differs from the one before, so 21 sections give 20 entries. Steps at 90
  // and 180 bpm last 166.67 and 83.33 ms, which a double cannot hold exactly, so the summed times
  // carry rounding that must not drop a position to the step before.
  for (int i = 0; i < 21; ++i) {
    if (i) json += ",";
    json += R"({"lengthInSteps": 16)";
    if (i > 0) json += R"(, "changeBPM": true, "bpm": )" + std::string(i % 2 ? "100" : "180");
    json += "}";
  }
  json += "]}";
  Conductor::mapBPMChanges(chart(json));
  ASSERT_EQ(Conductor::bpmChangeMap.size(), 20u);
  Conductor::changeBPM(180);
  for (const auto& change : Conductor::bpmChangeMap) {
    // No change starts at step -1, so a step that was never written cannot pass.
    int32_t step = -1;
    ASSERT_TRUE(Conductor::stepAt(change->songTime, 0, step));
    EXPECT_EQ(step, change->stepTime) << change->songTime;
    // Compares addresses: changeAt returns a pointer to the map's own entry, not to a copy.
    EXPECT_EQ(Conductor::changeAt(change->songTime), change.get());
    // A hair before, the change before it is in force.
    EXPECT_NE(Conductor::changeAt(std::nextafter(change->songTime, 0.0)), change.get());
  }
}

TEST_F(ConductorTest, StepAtNeverConvertsANonNumber) {
  // The 7 shows whether stepAt wrote its output; when it returns false the caller's value must
  // stay as it was.
  int32_t step = 7;
  for (double position : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(Conductor::stepAt(position, 0, step));
    EXPECT_EQ(step, 7);
  }
  // Dividing 300 by a step length of 0 would give infinity, which has no integer value.
  Conductor::stepCrochet = 0;  // a script may write it
  EXPECT_FALSE(Conductor::stepAt(300, 0, step));
  EXPECT_EQ(step, 7);
  Conductor::stepCrochet = 1e-3;
  // 1e300 / 1e-3 is finite but far beyond int32_t, and converting such a double is undefined in
  // C++, so the result has to be limited before the conversion.
  EXPECT_TRUE(Conductor::stepAt(1e300, 0, step));
  EXPECT_EQ(step, std::numeric_limits<int32_t>::max()) << "held at the end of the range";
}

TEST_F(ConductorTest, EveryFieldIsReadableAndWritableByName) {
  const platform::rt::ClassInfo* type = platform::rt::ClassRegistry::find("Conductor");
  ASSERT_TRUE(type);
  for (const char* name : {"bpm", "crochet", "stepCrochet", "songPosition", "lastSongPos", "offset", "safeZoneOffset"}) {
    // 12.5 has an exact binary form, so it can be compared for equality after the round trip.
    platform::rt::Reflection::setStaticPath(*type, name, Value(12.5));
    EXPECT_EQ(platform::rt::Reflection::getStaticPath(*type, name).asFloat(), 12.5) << name;
  }
  // Read directly, to show that the name reaches the static itself; the loop alone would also pass
  // if the reflection kept its own copy.
  EXPECT_EQ(Conductor::songPosition, 12.5);
  Conductor::mapBPMChanges(chart(R"({"bpm": 100, "notes": [{"lengthInSteps": 4}, {"changeBPM": true, "bpm": 60}]})"));
  Value map = platform::rt::Reflection::getStaticPath(*type, "bpmChangeMap");
  ASSERT_TRUE(map.asIArray());
  EXPECT_EQ(map.asIArray()->get_length(), 1);
  // The first section's 4 steps place the change to 60 at step 4, although its own section has no
  // length.
  EXPECT_EQ(map.asIArray()->read(0).get("stepTime").asInt(), 4);
  // The dotted path goes on from the static into the array it holds.
  EXPECT_EQ(platform::rt::Reflection::getStaticPath(*type, "bpmChangeMap.length").asInt(), 1);
}
