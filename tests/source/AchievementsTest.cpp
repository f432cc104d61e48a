// The achievement table and its loader over fixture mod folders (the
// built-in rows, mod files in their folder order, refused and broken files,
// the unlocks kept in the settings slot), and the rules song play grants
// achievements by, checked on a song-play screen that is never shown.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "GameTestSupport.h"
#include "PlayState.h"
#include "SongAchievementRules.h"
#include "SongScript.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Works on the static achievement table over an empty game folder and a settings slot of its own.
// The table is reset before and after each test, so rows, unlocks and the counter do not pass from
// one test to the next.
class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override { Achievements::reset(); }
  void TearDown() override { Achievements::reset(); }
  // Mod rows follow the built-in ones in the table, so the ids from the built-in count onwards are
  // the mods' own, in load order.
  static std::vector<std::string> modIds() {
    std::vector<std::string> ids;
    for (size_t i = Achievements::achievementShits().size(); i < Achievements::achievementsStuff.size(); ++i)
      ids.push_back(Achievements::achievementsStuff[i].id);
    return ids;
  }
  gametest::GameFolder folder;
  gametest::SettingsSlots slots;
  gametest::TraceCapture traces;
};

// The parts are joined without escaping, so quotes or backslashes in them would break the JSON.
// `extra` is raw members such as "hidden": true, and the description is the name followed by "
// text".
std::string doc(const std::string& name, const std::string& icon, const std::string& extra = "") {
  return "{\"name\": \"" + name + "\", \"description\": \"" + name + " text\", \"icon\": \"" + icon + "\"" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace

TEST_F(AchievementsTest, WithoutModsOrSaveTheTableIsTheSixteenBuiltInRows) {
  // The second pass shows that loading again rebuilds the table instead of adding to it.
  for (int pass = 0; pass < 2; ++pass) {
    Achievements::loadAchievements();
    // An assert, because fixed rows up to index 15 are read further down.
    ASSERT_EQ(Achievements::achievementsStuff.size(), 16u) << "pass " << pass;
  }
  EXPECT_EQ(Achievements::getAchievementIndex("hype"), 12);
  EXPECT_EQ(Achievements::getAchievementIndex("vespertide_play"), 0);
  EXPECT_EQ(Achievements::getAchievementIndex("debugger"), 15);
  EXPECT_EQ(Achievements::getAchievementIndex("no_such"), -1);
  EXPECT_EQ(Achievements::rowOf("no_such"), nullptr);
  EXPECT_FALSE(Achievements::isAchievementUnlocked("hype"));
  EXPECT_FALSE(Achievements::isAchievementUnlocked("no_such"));
  const Achievements::Row& week3 = Achievements::achievementsStuff[3];
  EXPECT_EQ(week3.name, "Call Me The Hitman");
  EXPECT_EQ(week3.week.value_or(""), "week3");
  int hidden = 0;
  // A bool adds 0 or 1, so the sum counts the hidden rows.
  for (const auto& row : Achievements::achievementsStuff) hidden += row.hidden;
  EXPECT_EQ(hidden, 3);
  EXPECT_EQ(Achievements::achievementsStuff[15].description, "Beat the \"Test\" Stage from the Chart Editor.");
}

TEST_F(AchievementsTest, ModFilesLoadInFolderOrderKeyedByTheirIcon) {
  // The digit after the bar switches a mod on or off: modA is read, modB is not.
  gametest::writeFile("modsList.txt", "modA|1\nmodB|0");
  // "missing" has no file behind it and has to be passed over without a row.
  gametest::writeFile("mods/achievements/achievementList.txt", "shared\nmissing");
  gametest::writeFile("mods/achievements/shared.json", doc("Root", "rootIcon"));
  // Has the same icon, and so the same id, as the file in the root folder. The root is read first
  // and its row stays, which is why "rootIcon" is later expected to be named "Root".
  gametest::writeFile("mods/modA/achievements/shared.json", doc("From modA", "rootIcon"));
  // A well-formed file that still yields no row, because of its file name.
  gametest::writeFile("mods/modA/achievements/otherAchievements.json", doc("Reserved", "reserved"));
  gametest::writeFile("mods/modA/achievements/broken.json", "{\"name\": ");
  gametest::writeFile("mods/modA/achievements/empty.json", "");
  // The icon becomes part of an image path, and this one would climb out of the images folder.
  gametest::writeFile("mods/modA/achievements/escape.json", doc("Escape", "../../secret"));
  gametest::writeFile("mods/modA/achievements/named.json",
                      doc("Named", "goldStar", "\"unlocksAfter\": \"week9\", \"hidden\": true, \"customGoal\": true"));
  gametest::writeFile("mods/modA/achievements/notes.txt", "not an achievement");
  // A valid file, absent from the table only because its mod is switched off.
  gametest::writeFile("mods/modB/achievements/b.json", doc("Off", "bIcon"));

  Achievements::loadAchievements();
  // Loaded twice on purpose, to show that mod rows do not pile up.
  Achievements::loadAchievements();
  EXPECT_EQ(modIds(), (std::vector<std::string>{"rootIcon", "goldStar"})) << "no row twice after a second load";

  struct Case {
    const char* id;
    const char* name;  // null: not loaded
  } cases[] = {{"rootIcon", "Root"},     {"goldStar", "Named"}, {"reserved", nullptr},
               {"bIcon", nullptr},       {"../../secret", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const AchievementDocument* found = Achievements::documentOf(c.id);
    // Checks presence and absence in one line: a null name in the table means that no document may
    // be found. The loop then goes on to the next case before the pointer is used.
    ASSERT_EQ(found != nullptr, c.name != nullptr);
    if (!found) continue;
    EXPECT_EQ(found->name, c.name);
    EXPECT_EQ(Achievements::rowOf(c.id)->name, c.name);
  }
  const AchievementDocument* named = Achievements::documentOf("goldStar");
  EXPECT_EQ(named->unlocksAfter.value_or(""), "week9");
  EXPECT_TRUE(named->hidden);
  EXPECT_TRUE(named->customGoal);
  EXPECT_TRUE(Achievements::rowOf("goldStar")->hidden);
  // Sixteen built-in rows take 0 to 15 and "rootIcon" takes 16, so "goldStar" is at 17.
  EXPECT_EQ(Achievements::getAchievementIndex("goldStar"), 17);

  auto traced = [](const std::string& part) {
    for (const std::string& line : gametest::traces())
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(traced("broken.json\" is skipped")) << "invalid JSON is traced, not thrown";
  EXPECT_TRUE(traced("escape.json\" is skipped")) << "an icon outside images/ is refused";
}

TEST_F(AchievementsTest, TheSaveSlotRestoresUnlocksAndTheCounterOnce) {
  auto data = gametest::SettingsSlots::data();
  // The older form of the save: a plain list of ids, where the newer one maps each id to true.
  data->set("achievementsUnlocked", Value(platform::rt::Array::of({Value("ur_good")})));
  // A fractional number in the save is cut, not rounded, to the integer counter: 37.9 becomes 37.
  data->set("henchmenDeath", Value(37.9));
  Achievements::loadAchievements();
  EXPECT_TRUE(Achievements::isAchievementUnlocked("ur_good")) << "the older list still unlocks";
  EXPECT_EQ(Achievements::henchmenDeath, 37);

  // The slot still holds 37.9, so the next load would bring back 37 if it did not leave a running
  // counter alone.
  Achievements::henchmenDeath = 5;
  data->set("achievementsMap", Value(platform::rt::Record::of({{"hype", Value(true)}})));
  Achievements::loadAchievements();
  EXPECT_EQ(Achievements::henchmenDeath, 5) << "a counter above 0 stays";
  EXPECT_TRUE(Achievements::isAchievementUnlocked("hype"));
  EXPECT_TRUE(Achievements::isAchievementUnlocked("ur_good"));

  Achievements::unlockAchievement("two_keys");
  // The unlock has to be written before the slot is forgotten. Then forgetting, binding and
  // resetting imitate a restart, so the unlock can come back only from what was saved.
  ClientPrefs::saveSettings();
  gametest::SettingsSlots::forget();
  gametest::SettingsSlots::bind();
  Achievements::reset();
  Achievements::loadAchievements();
  EXPECT_TRUE(Achievements::isAchievementUnlocked("two_keys")) << "an unlock survives a restart once saved";
}

// -- The rules ------------------------------------------------------------------------------------

namespace {

// Answers "onCheckForAchievement" for the icons it is given with `answer`.
struct GoalScript : SongScript {
  // The parameter hides the member of the same name; the initializer moves the one into the other.
  explicit GoalScript(Value answer) : SongScript("goal.lua"), answer(std::move(answer)) {}
  Value call(const std::string& event, const Ref<platform::rt::Array>& args) override {
    // Other events get the neutral answer and are not recorded, so `asked` lists the goal
    // questions alone.
    if (event != "onCheckForAchievement") return Value(Function_Continue);
    // The icon is the first argument. A call without arguments is recorded as an empty text, so it
    // would still show up in the comparison.
    asked.push_back(args && !args->items.empty() ? args->items[0].toString() : "");
    return answer;
  }
  // Reports itself as open at all times, like a script that is still running.
  bool get_closed() const override { return false; }
  Value answer;
  std::vector<std::string> asked;
};

// Checks the rules against a play state that earns nothing as it stands: a rating between the two
// limits, all four lanes pressed, a character that has idled and an ordinary song. Each case then
// changes what it needs, so a grant can be traced to that change.
class SongAchievementRulesTest : public AchievementsTest {
 protected:
  void SetUp() override {
    AchievementsTest::SetUp();
    ClientPrefs::restoreDefaults();
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    // Runs on every SetUp, so a mod file that a test writes first is picked up when its loop sets
    // up again.
    Achievements::loadAchievements();
    play = make<PlayState>();
    play->boyfriendIdled = true;
    play->ratingPercent = 0.5;
    // One entry for each of the four lanes; with all of them pressed, "two_keys" is not earned.
    for (int i = 0; i < 4; ++i) play->keysPressed->push(Value(true));
    PlayState::SONG = platform::rt::Json::parse("{\"song\": \"Tutorial\"}");
  }
  void TearDown() override {
    // The song, story and charting values are static, so they outlive the play state and are put
    // back by hand.
    PlayState::SONG = Value();
    PlayState::isStoryMode = false;
    PlayState::storyWeek = 0;
    PlayState::storyPlaylist.clear();
    PlayState::storyDifficulty = 1;
    PlayState::campaignMisses = 0;
    PlayState::changedDifficulty = false;
    PlayState::chartingMode = false;
    WeekData::weeksList.clear();
    ClientPrefs::restoreDefaults();
    AchievementsTest::TearDown();
  }
  // No list of names means that every achievement is considered; a list limits the check to the
  // names in it.
  std::optional<std::string> endOfSong() { return rules->check(*play, nullptr); }

  Ref<PlayState> play;
  // Created once with the fixture, so the same rules object serves all the cases of a looping
  // test.
  Ref<SongAchievementRules> rules = make<SongAchievementRules>();
};

}  // namespace

TEST_F(SongAchievementRulesTest, EachBuiltInRuleGrantsOnlyWhatItsConditionSays) {
  struct Case {
    const char* name;
    std::function<void(PlayState&)> arrange;
    std::optional<std::string> granted;
  };
  // Most of the refusals start from a state that would earn a grant and add one obstacle, so the
  // empty result is due to that obstacle.
  const std::vector<Case> cases = {
      {"nothing earned", [](PlayState&) {}, std::nullopt},
      {"no judged note", [](PlayState& p) { p.ratingPercent = 0; }, "ur_bad"},
      {"a rating of 0.2 is not below it", [](PlayState& p) { p.ratingPercent = 0.2; }, std::nullopt},
      {"practice mode keeps ur_bad",
       [](PlayState& p) {
         p.ratingPercent = 0;
         p.practiceMode = true;
       },
       std::nullopt},
      {"a full rating", [](PlayState& p) { p.ratingPercent = 1; }, "ur_good"},
      {"botplay used",
       [](PlayState& p) {
         p.ratingPercent = 1;
         // This is the saved gameplay setting and not the state's own `cpuControlled`, which a
         // later case covers.
         ClientPrefs::gameplaySettings->set("botplay", Value(true));
       },
       std::nullopt},
      {"two lanes pressed", [](PlayState& p) { p.keysPressed->items[2] = p.keysPressed->items[3] = Value(false); },
       "two_keys"},
      {"never idle", [](PlayState& p) { p.boyfriendIdled = false; }, "hype"},
      {"a hundred henchmen", [](PlayState&) { Achievements::henchmenDeath = 100; }, "roadkill_enthusiast"},
      {"ninety-nine henchmen", [](PlayState&) { Achievements::henchmenDeath = 99; }, std::nullopt},
      {"a toaster",
       [](PlayState&) {
         // The toaster case sets these three together. They are global preferences, which SetUp
         // returns to their defaults before the next case.
         ClientPrefs::lowQuality = true;
         ClientPrefs::globalAntialiasing = false;
         ClientPrefs::imagesPersist = false;
       },
       "toastie"},
      {"the test song", [](PlayState&) { PlayState::SONG = platform::rt::Json::parse("{\"song\": \"Test\"}"); },
       "debugger"},
      {"the bot skips the built-in rules",
       [](PlayState& p) {
         p.ratingPercent = 0;
         p.cpuControlled = true;
       },
       std::nullopt},
      {"already unlocked",
       [](PlayState& p) {
         p.ratingPercent = 0;
         // The rating still meets the condition, but an achievement that is already in the map is
         // not granted a second time.
         Achievements::achievementsMap->set("ur_bad", Value(true));
       },
       std::nullopt},
      {"charting mode grants nothing",
       [](PlayState& p) {
         p.ratingPercent = 0;
         PlayState::chartingMode = true;
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest sets up once per test, so each case runs the pair itself to get a new play state
    // and a cleared table. Files in the game folder stay, because the folder belongs to the
    // fixture object.
    TearDown();
    SetUp();
    c.arrange(*play);
    EXPECT_EQ(endOfSong(), c.granted);
    if (c.granted) {
      // A grant is more than a return value: the check also records the unlock.
      EXPECT_TRUE(Achievements::isAchievementUnlocked(*c.granted));
    }
  }
}

TEST_F(SongAchievementRulesTest, TwoAchievementsOfOneSongAreGrantedOnePerCheck) {
  play->ratingPercent = 0;
  // No lane pressed at all also counts for "two_keys", so this song earns two achievements at
  // once.
  play->keysPressed->items.assign(4, Value(false));
  // A check returns the first achievement earned and unlocks it, so the next call passes over it
  // and finds the other. The third finds nothing left.
  EXPECT_EQ(endOfSong(), "ur_bad");
  EXPECT_EQ(endOfSong(), "two_keys");
  EXPECT_EQ(endOfSong(), std::nullopt);
  const std::vector<std::string> oversinging = {"oversinging"};
  EXPECT_EQ(rules->check(*play, &oversinging), std::nullopt) << "only the names asked for";
}

TEST_F(SongAchievementRulesTest, TheWeekRuleNeedsAFlawlessHardWeekWithoutHelp) {
  // Waits for the same week as the built-in "week3_nomiss", so one finished week earns both.
  // Written before the loop so that each SetUp loads it.
  gametest::writeFile("mods/achievements/modweek.json", doc("Mod Week", "modWeekIcon", "\"unlocksAfter\": \"week3\""));
  struct Case {
    const char* name;
    std::function<void(PlayState&)> arrange;
    // The results expected from successive checks, in order.
    std::vector<std::optional<std::string>> grants;
  };
  const std::vector<Case> cases = {
      {"the mod achievement first, the row next", [](PlayState&) {}, {"modWeekIcon", "week3_nomiss", std::nullopt}},
      {"a miss in the campaign", [](PlayState&) { PlayState::campaignMisses = 1; }, {std::nullopt}},
      {"a miss in this song", [](PlayState& p) { p.songMisses = 1; }, {std::nullopt}},
      {"on normal", [](PlayState&) { PlayState::storyDifficulty = 1; }, {std::nullopt}},
      {"songs left in the week", [](PlayState&) { PlayState::storyPlaylist = {"a", "b"}; }, {std::nullopt}},
      {"the difficulty was changed", [](PlayState&) { PlayState::changedDifficulty = true; }, {std::nullopt}},
      {"practice", [](PlayState&) { ClientPrefs::gameplaySettings->set("practice", Value(true)); }, {std::nullopt}},
      {"free play", [](PlayState&) { PlayState::isStoryMode = false; }, {std::nullopt}},
      {"the bot does not matter to the week rule", [](PlayState& p) { p.cpuControlled = true; },
       {"modWeekIcon", "week3_nomiss"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PlayState::isStoryMode = true;
    PlayState::storyDifficulty = 2;
    // The song that is ending is still in the playlist when the rules run, so one entry means the
    // end of the week, and two mean that songs are left.
    PlayState::storyPlaylist = {"last"};
    WeekData::weeksList = {"week1", "week2", "week3"};
    // An index into weeksList, counted from 0: 2 is "week3", the week both achievements wait for.
    PlayState::storyWeek = 2;
    c.arrange(*play);
    // One code name covers both grants: the mod's achievement and the built-in week row come back
    // under it.
    const std::vector<std::string> others = {PlayState::othersCodeName};
    for (const auto& expected : c.grants) EXPECT_EQ(rules->check(*play, &others), expected);
  }
}

TEST_F(SongAchievementRulesTest, CustomGoalsWaitForATrueAnswerAtTheEndOfTheSong) {
  gametest::writeFile("mods/achievements/goal.json", doc("Goal", "goalIcon", "\"customGoal\": true"));
  struct Case {
    const char* name;
    // No value and a null Value are different cases: the first runs no script, the second runs one
    // whose handler returns nothing.
    std::optional<Value> answer;  // none: no script runs
    bool granted;
  } cases[] = {{"no script", std::nullopt, false},
               {"a handler without an answer", Value(), false},
               {"Function_Continue", Value(SongScript::Function_Continue), false},
               {"false", Value(false), false},
               {"true", Value(true), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Ref<GoalScript> script;
    if (c.answer) {
      script = make<GoalScript>(*c.answer);
      // SetUp has made a new play state for this case, so no script from an earlier case is still
      // in its list.
      play->luaArray.push_back(script);
    }
    // Naming one built-in achievement, as a check during the song does, must leave the custom
    // goals alone.
    const std::vector<std::string> held = {"oversinging"};
    EXPECT_EQ(rules->check(*play, &held), std::nullopt) << "a held key asks no script";
    if (script) {
      EXPECT_TRUE(script->asked.empty());
    }
    EXPECT_EQ(endOfSong(), c.granted ? std::optional<std::string>("goalIcon") : std::nullopt);
    if (script) {
      // The script was asked once whatever it answered, and only about the one achievement with a
      // custom goal.
      EXPECT_EQ(script->asked, std::vector<std::string>{"goalIcon"}) << "once per check";
    }
  }
}
