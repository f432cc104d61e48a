// The week list as the menus rebuild it: which folder a week comes from,
// in which order, and what the mods list turns off; the mods list's three
// readings; one mod's pack description; the loading step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "LoadingState.h"
#include "ModMetadata.h"
#include "ModsList.h"
#include "Paths.h"
#include "PlayState.h"
#include "StageData.h"
#include "WeekData.h"
#include "engine/core/FlxState.h"
#include "platform/runtime/Json.h"

using gametest::writeFile;
using gametest::writePng;
using platform::rt::make;

namespace {

// The text is joined as it stands with no JSON escaping, so a name with a quote or backslash would
// break the file. Both flags are written every time: week("mod") gives weekName "mod" with
// hideStoryMode and hideFreeplay false.
std::string week(const std::string& weekName, bool hideStory = false, bool hideFree = false) {
  return "{\"weekName\": \"" + weekName + "\", \"hideStoryMode\": " + (hideStory ? "true" : "false") +
         ", \"hideFreeplay\": " + (hideFree ? "true" : "false") + "}";
}

// A game folder of its own (no shared fixtures), the week registry empty
// and the story flags back at their defaults afterwards.
struct WeekFolder {
  // The working directory is saved before it moves into the new root, because the destructor needs
  // it to get back. From then on the tests' relative paths, such as "mods/weeks/week1.json", land
  // inside this root.
  WeekFolder() {
    root = gametest::makeTempDir("dv-weeks");
    previous = std::filesystem::current_path();
    std::filesystem::create_directories(root + "/assets");
    std::filesystem::create_directories(root + "/mods");
    std::filesystem::current_path(root);
  }
  // Leaves the root before deleting it, since some platforms refuse to remove the current
  // directory. The error_code form of remove_all keeps a failed deletion from throwing out of a
  // destructor.
  ~WeekFolder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    PlayState::isStoryMode = false;
    PlayState::storyWeek = 0;
    Paths::currentModDirectory = "";
    WeekData::weeksList.clear();
    WeekData::weeksLoaded = platform::rt::Record::newMap();
  }
  // Sets the static flag and passes the same value as the argument, so code that looks at either
  // one sees the same mode.
  static void reload(bool story) {
    PlayState::isStoryMode = story;
    WeekData::reloadWeekFiles(story);
  }
  static std::string folderOf(const std::string& name) {
    auto loaded = WeekData::loaded(name);
    return loaded ? loaded->folder : "<none>";
  }
  static std::string nameOf(const std::string& name) {
    auto loaded = WeekData::loaded(name);
    return loaded && loaded->weekName ? *loaded->weekName : "<none>";
  }
  std::string root;
  std::filesystem::path previous;
};

}  // namespace

// Two pairs settle the order of three places: week1 sits in the assets and the mods root, week2 in
// the assets and modA. "extra" has no rival and is in no list file, so it comes after the two
// listed weeks.
TEST(WeekDataTest, TheModsRootBeatsTheAssetTreeWhichBeatsAModFolder) {
  WeekFolder folder;
  writeFile("assets/weeks/weekList.txt", "week1\nweek2\n");
  writeFile("assets/weeks/week1.json", week("asset one"));
  writeFile("mods/weeks/week1.json", week("root one"));
  writeFile("assets/weeks/week2.json", week("asset two"));
  writeFile("mods/modA/weeks/week2.json", week("mod two"));
  writeFile("mods/modA/weeks/extra.json", week("mod extra"));
  WeekFolder::reload(false);
  EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"week1", "week2", "extra"}));
  EXPECT_EQ(WeekFolder::nameOf("week1"), "root one");
  EXPECT_EQ(WeekFolder::folderOf("week1"), "") << "the mods root is not a mod folder";
  EXPECT_EQ(WeekFolder::nameOf("week2"), "asset two");
  EXPECT_EQ(WeekFolder::folderOf("extra"), "modA");
}

// The asset copy is hidden in story mode only, so the same files must give different winners for
// the two modes. In story mode the search passes over the hidden copy and goes on to modA instead
// of dropping the week.
TEST(WeekDataTest, AWeekHiddenInTheAssetTreeComesFromTheModThatShowsIt) {
  WeekFolder folder;
  writeFile("assets/weeks/weekList.txt", "week1");
  writeFile("assets/weeks/week1.json", week("asset", /*hideStory*/ true));
  writeFile("mods/modA/weeks/week1.json", week("mod"));
  WeekFolder::reload(true);
  EXPECT_EQ(WeekFolder::nameOf("week1"), "mod");
  EXPECT_EQ(WeekFolder::folderOf("week1"), "modA");
  // Reloads without clearing anything by hand: the modA entry from the story pass must not survive
  // into the free play list.
  WeekFolder::reload(false);
  EXPECT_EQ(WeekFolder::folderOf("week1"), "") << "in free play the asset week shows";
}

// Each folder holds one week named after itself, so the order of weeksList shows directly the
// order in which the folders were searched.
TEST(WeekDataTest, TheModsListOrdersAndTurnsOffFolders) {
  WeekFolder folder;
  for (const char* mod : {"alpha", "beta", "gamma", "songs"})
    writeFile(std::string("mods/") + mod + "/weeks/" + mod + ".json", week(mod));
  // gamma is listed first; alpha is off; beta is unlisted; "songs" is content, not a mod.
  writeFile("modsList.txt", "gamma|1\r\n  alpha|0 \nsongs|1");
  // The list text mixes a CRLF ending, spaces around a line and a last line without a newline, and
  // all must be trimmed for the names to match. The result is gamma from the list, then the
  // unlisted beta.
  WeekFolder::reload(false);
  EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"gamma", "beta"}));
}

// No weekList.txt is written, so the weeks are found by looking through the folder. One file is
// cut off in the middle, one has no content, and one is valid JSON with numbers where text and a
// bool are expected.
TEST(WeekDataTest, BrokenAndEmptyWeekFilesCountAsMissing) {
  WeekFolder folder;
  gametest::TraceCapture traces;
  writeFile("assets/weeks/broken.json", "{\"weekName\": ");
  writeFile("assets/weeks/empty.json", "");
  writeFile("assets/weeks/good.json", "{\"weekName\": 7, \"startUnlocked\": 1}");
  WeekFolder::reload(false);
  EXPECT_EQ(WeekData::weeksList, (std::vector<std::string>{"good"}));
  EXPECT_EQ(WeekFolder::nameOf("good"), "7") << "text where text is expected, whatever the kind";
  // The number 1 reads as true, just as the number 7 above reads as the text "7".
  EXPECT_TRUE(WeekData::loaded("good")->startUnlocked);
  bool traced = false;
  for (const auto& line : gametest::traces()) traced |= line.find("assets/weeks/broken.json") != std::string::npos;
  EXPECT_TRUE(traced) << "the broken file is named";
}

// storyWeek is an index into weeksList, and both the file name and the week are looked up through
// it.
TEST(WeekDataTest, TheCurrentWeekAndItsFolder) {
  WeekFolder folder;
  writeFile("mods/modA/weeks/only.json", week("mod week"));
  WeekFolder::reload(false);
  // Stops the test here if the list is not exactly one long, since the lines below dereference
  // what index 0 finds.
  ASSERT_EQ(WeekData::weeksList.size(), 1u);
  PlayState::storyWeek = 0;
  ASSERT_TRUE(WeekData::getCurrentWeek());
  EXPECT_EQ(*WeekData::getWeekFileName(), "only");
  WeekData::setDirectoryFromWeek(WeekData::getCurrentWeek());
  EXPECT_EQ(Paths::currentModDirectory, "modA");
  // Without a week the call clears the folder, so a mod chosen earlier does not stay current.
  WeekData::setDirectoryFromWeek();
  EXPECT_EQ(Paths::currentModDirectory, "");
  // Index 1 is one past the end of a list of one: both lookups must come back empty rather than
  // read beyond it.
  PlayState::storyWeek = 1;
  EXPECT_FALSE(WeekData::getWeekFileName());
  EXPECT_FALSE(WeekData::getCurrentWeek());
}

// Each call must build its own record; with a shared one, an edit to one new week would show up in
// the next.
TEST(WeekDataTest, ANewWeekFileIsTheDefaultEveryTime) {
  platform::rt::Value first = WeekData::createWeekFile();
  platform::rt::Value second = WeekData::createWeekFile();
  EXPECT_NE(first.asRecord().get(), second.asRecord().get());
  EXPECT_EQ(first.get("storyName").asString(), "Your New Week");
  EXPECT_EQ(first.get("weekBefore").asString(), "tutorial");
  // toString writes nested arrays without quotes or spaces after commas, so one comparison covers
  // the names, characters and colours of all three songs.
  EXPECT_EQ(first.get("songs").toString(),
            "[[Bopeebo,dad,[146,113,253]],[Fresh,dad,[146,113,253]],[Dad Battle,dad,[146,113,253]]]");
  auto fromDefault = make<WeekData>(first);
  EXPECT_TRUE(fromDefault->startUnlocked);
  EXPECT_EQ(*fromDefault->weekName, "Custom Week");
  // A file that gives only a name gets null songs and all three flags false. startUnlocked
  // therefore differs from the new-week template above, which sets it to true.
  auto bare = make<WeekData>(platform::rt::Json::parse("{\"weekName\": \"x\"}"));
  EXPECT_TRUE(bare->songs.isNull());
  EXPECT_FALSE(bare->hideStoryMode || bare->hideFreeplay || bare->startUnlocked);
}

// Seven lines go in and three are refused, which leaves off, on, bare and missing. The readers
// then differ on purpose: the search drops "off", the menu keeps it in its place as disabled, and
// both leave out "missing" and add folders the list does not name.
TEST(ModsListTest, EveryReaderTakesEveryLineTheSameWay) {
  WeekFolder folder;
  // The readers compare the list with the folders on disk, so these must exist first. "missing" is
  // left out on purpose, and "x" exists to show that refusing "../x" does not turn off the plain
  // folder x.
  for (const char* mod : {"on", "bare", "off", "unlisted", "x"}) std::filesystem::create_directories(std::string("mods/") + mod);
  gametest::TraceCapture traces;
  // A single line is read too; a line without a flag is on for everyone;
  // names that leave mods/ are skipped.
  EXPECT_EQ(ModsList::fromText("bare")->startupFolder(), "bare");
  auto list = ModsList::fromText("off|0\n../x|1\n/abs|1\nsub\\x|1\non|1\nbare\nmissing|1");
  EXPECT_EQ(list->get_lines().size(), 4u);
  EXPECT_EQ(list->disabledFolders(), (std::vector<std::string>{"off"}));
  EXPECT_EQ(list->searchedFolders(), (std::vector<std::string>{"on", "bare", "unlisted", "x"}));
  std::vector<std::string> menu;
  for (const auto& entry : list->menuEntries()) menu.push_back(entry.folder + (entry.enabled ? "|1" : "|0"));
  EXPECT_EQ(menu, (std::vector<std::string>{"off|0", "on|1", "bare|1", "unlisted|1", "x|1"}));
  // The first enabled line wins: "off|0" is passed over and "on" comes before "bare".
  EXPECT_EQ(list->startupFolder(), "on");
  EXPECT_EQ(gametest::traces().size(), 3u) << "each refused name is traced";
}

// The week loader, the mods menu and the start-up screen agree on one
// folder "m" for each way a line can be written, or not written at all.
TEST(ModsListTest, EveryReaderReadsAFlagAlike) {
  WeekFolder folder;
  writeFile("mods/m/weeks/mweek.json", week("m"));
  // The second field decides, and in these cases only 0 turns the folder off: "m|0|1" is off,
  // while "m|" and "m|yes" are on. The first line for a name wins, so "m|1" then "m|0" is on and
  // the reverse is off. A line with an empty name is skipped, and "M" is a different name from
  // "m", which then counts as unlisted and on.
  struct Case {
    const char* list;
    bool on;
  } cases[] = {{"m|1", true},     {"m|0", false},         {nullptr, true},        {"", true},
               {"other|1", true}, {"m", true},            {"m|", true},           {"m|yes", true},
               {"m|0|1", false},  {"  m|0 \r\n", false}, {"m|1\nm|0", true},    {"m|0\nm|1", false},
               {"|1\nm|0", false}, {"M|0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list ? c.list : "no file");
    // Clears the file of the previous case, so that the null case really runs without one.
    // Removing a file that is not there is no error for this call.
    std::filesystem::remove("modsList.txt");
    if (c.list) writeFile("modsList.txt", c.list);
    auto list = ModsList::load();
    const auto searched = list->searchedFolders();
    EXPECT_EQ(std::find(searched.begin(), searched.end(), "m") != searched.end(), c.on) << "searched";
    // The week loader is not handed `list`; it goes through its own reload, which is why its
    // answer is worth comparing.
    WeekFolder::reload(false);
    EXPECT_EQ(WeekData::loaded("mweek") != nullptr, c.on) << "the week loader";
    bool menuOn = false;
    for (const auto& entry : list->menuEntries()) menuOn = menuOn || (entry.folder == "m" && entry.enabled);
    EXPECT_EQ(menuOn, c.on) << "the mods menu";
    // Start-up is checked for being on only where the text begins with "m|1". An unlisted or
    // flagless m is on for the other readers, and this test leaves the start-up answer open there.
    const bool listedOn = c.list && std::string(c.list).find("m|1") == 0;
    if (listedOn) {
      EXPECT_EQ(list->startupFolder(), "m") << "the start-up screen";
    }
    // No case that turns m off names another folder to start with, so the answer must be empty.
    if (!c.on) {
      EXPECT_EQ(list->startupFolder(), "") << "the start-up screen";
    }
  }
}

// Separators of both kinds and the drive form "C:" are refused on every platform, so a list
// written on one system reads the same on another. A space inside a name is fine.
TEST(ModsListTest, ANameThatIsNotOneFolderIsRefused) {
  struct Case {
    const char* name;
    bool plain;
  };
  for (const Case& c : std::vector<Case>{{"mod", true},
                                         {"My Mod 2", true},
                                         {"", false},
                                         {"..", false},
                                         {".", false},
                                         {"a/b", false},
                                         {"a\\b", false},
                                         {"/etc", false},
                                         {"C:", false}})
    EXPECT_EQ(ModsList::isPlainFolderName(c.name), c.plain) << c.name;
}

// Each member falls back on its own. Colour parts are clamped to 0..255, so [300, -5, 10] becomes
// FF, 00, 0A; two parts are too few and keep the default, and a fourth is ignored. An empty name
// gives way to the folder's name, and a broken file acts like none at all.
TEST(ModMetadataTest, ThePackFileFillsWhatItGives) {
  WeekFolder folder;
  gametest::TraceCapture traces;
  struct Case {
    const char* pack;  // null: no pack file
    const char* name;
    const char* description;
    uint32_t color;
    bool restart;
  };
  const std::vector<Case> cases = {
      {nullptr, "m", "No description provided.", 0xFF665AFF, false},
      {"", "m", "No description provided.", 0xFF665AFF, false},
      {"{\"color\": [300, -5, 10], \"restart\": true}", "m", "No description provided.", 0xFFFF000A, true},
      {"{\"color\": [1, 2]}", "m", "No description provided.", 0xFF665AFF, false},
      {"{\"color\": [1, 2, 3, 4], \"restart\": 2}", "m", "No description provided.", 0xFF010203, true},
      {"{\"name\": \"\", \"description\": \"Hi\", \"restart\": false}", "m", "Hi", 0xFF665AFF, false},
      {"{\"name\": \"Cool\", \"description\": 5}", "Cool", "5", 0xFF665AFF, false},
      {"{\"name\": ", "m", "No description provided.", 0xFF665AFF, false},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty folder; otherwise the null case could read the pack.json of
    // an earlier one.
    std::filesystem::remove_all("mods/m");
    std::filesystem::create_directories("mods/m");
    if (c.pack) writeFile("mods/m/pack.json", c.pack);
    auto meta = make<ModMetadata>("m");
    std::string label = c.pack ? c.pack : "(none)";
    EXPECT_EQ(meta->folder, "m") << label;
    EXPECT_EQ(meta->name, c.name) << label;
    EXPECT_EQ(meta->description, c.description) << label;
    EXPECT_EQ(meta->color, c.color) << label;
    EXPECT_EQ(meta->restart, c.restart) << label;
  }
}

// Whole squares are counted along each side and multiplied: 450 x 300 gives 3 * 2 = 6, 449 x 299
// gives 2 * 1 = 2, and 100 x 300 gives 0 * 2 = 0.
TEST(ModMetadataTest, TheIconHasOneFramePerWhole150Square) {
  WeekFolder folder;
  struct Case {
    int32_t width, height, frames;
  };
  for (const Case& c : std::vector<Case>{{150, 150, 1}, {300, 150, 2}, {450, 300, 6}, {449, 299, 2}, {100, 300, 0}}) {
    // Every case overwrites the same path, so the count has to follow the picture now on disk, not
    // the size met before.
    writePng("mods/m/pack.png", c.width, c.height, 0xFFFFFFFF);
    EXPECT_EQ(ModMetadata::iconFrameCount("m"), c.frames) << c.width << " x " << c.height;
  }
  // A file that cannot be decoded and a folder without a picture both count as zero frames.
  writeFile("mods/m/pack.png", "not a picture");
  EXPECT_EQ(ModMetadata::iconFrameCount("m"), 0);
  EXPECT_EQ(ModMetadata::iconFrameCount("none"), 0);
}

// The forced directory is used up by the call that reads it. The level is stored in lower case,
// while the trace keeps the spelling it was given.
TEST(LoadingStateTest, TheStageFileChoosesTheNextLevelOnce) {
  gametest::TraceCapture traces;
  auto target = make<flixel::FlxState>();
  StageData::forceNextDirectory = "Week4";
  EXPECT_EQ(LoadingState::getNextState(target).get(), target.get()) << "the same screen comes back";
  EXPECT_EQ(Paths::currentLevel, "week4");
  EXPECT_FALSE(StageData::forceNextDirectory);
  LoadingState::getNextState(target);
  EXPECT_EQ(Paths::currentLevel, "shared") << "a second call before another chart";
  // No value and an empty text must act alike: both lead to "shared", and both leave the field
  // unset.
  for (std::optional<std::string> forced : {std::optional<std::string>(), std::optional<std::string>("")}) {
    StageData::forceNextDirectory = forced;
    LoadingState::getNextState(target, /*stopMusic*/ true);
    EXPECT_EQ(Paths::currentLevel, "shared");
    EXPECT_FALSE(StageData::forceNextDirectory);
  }
  EXPECT_EQ(gametest::countTraces("Setting asset folder to Week4"), 1);
  // One from the second call above and two from the loop.
  EXPECT_EQ(gametest::countTraces("Setting asset folder to shared"), 3);
  // currentLevel is static and would carry over into later tests in the same process.
  Paths::currentLevel = std::nullopt;
}
