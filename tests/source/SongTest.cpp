/*
 * Checks how chart JSON becomes a song record, and how loading a chart picks the stage folder. The
 * tests write small files or parse text directly, then read the record through Song's accessors or
 * compare it as JSON text. loadFromJson goes from a name and a folder to a finished record, while
 * parseJSONshit followed by onLoadJson exercises the conversion of old layouts on text alone. The
 * current mod directory and the next stage folder are static state that the lookups read and the
 * loaders write, so the fixture resets both around each test.
 */
#include "Song.h"

#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "Paths.h"
#include "Section.h"
#include "SectionNote.h"
#include "SongEventGroup.h"
#include "StageData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using platform::rt::Array;
using platform::rt::Error;
using platform::rt::Json;
using platform::rt::Record;
using platform::rt::Value;

namespace {

// An old-layout chart without an "events" key. Entries with a negative lane (-1, -2) are events
// holding a name and two values; the other two are real notes. validScore is false so that a load
// which turns it on can be seen.
const char* const CHART =
    R"({"song": {"song": "My Song", "bpm": 120, "validScore": false, "player3": "gf-car",
      "notes": [{"sectionNotes": [[0, 1, 0], [1500, -1, "Hey!", "BF", "0.6"], [1600, -2, "Play Animation", "a", "b"], [2000, 5, 300, 3]],
                 "mustHitSection": true, "lengthInSteps": 16}]}})";

class SongTest : public ::testing::Test {
 protected:
  // Both statics outlive the fixture object, so they are reset before a test as well as after it;
  // otherwise a value left by other code in the same process could decide a lookup.
  void SetUp() override {
    Paths::currentModDirectory = "";
    StageData::forceNextDirectory.reset();
  }
  void TearDown() override {
    Paths::currentModDirectory = "";
    StageData::forceNextDirectory.reset();
  }
  // Comparing the text also pins the order of the keys, not just their values.
  static std::string json(const Value& v) { return Json::stringify(v); }

  gametest::GameFolder folder;
  gametest::TraceCapture capture;
};

TEST_F(SongTest, LoadsTheSongPathOfNameAndFolderWithTheModFirst) {
  gametest::writeFile("assets/data/my-song/my-song-hard.json", R"({"song": {"song": "packaged"}})");
  // The name and the folder are both lower-cased with spaces turned to dashes, so "My Song-Hard"
  // in "My Song" finds my-song/my-song-hard.json.
  Value record = Song::loadFromJson("My Song-Hard", "My Song");
  EXPECT_EQ(Song::textOf(record, "song"), "packaged");

  // Both mod files now exist, but no mod is current, so modA's is passed over and the one directly
  // under mods wins over the packaged one.
  gametest::writeFile("mods/modA/data/my-song/my-song-hard.json", R"({"song": {"song": "from mod A"}})");
  gametest::writeFile("mods/data/my-song/my-song-hard.json", R"({"song": {"song": "from mods"}})");
  EXPECT_EQ(Song::textOf(Song::loadFromJson("My Song-Hard", "My Song"), "song"), "from mods");
  // With modA current the order is complete: the current mod, then the mods folder, then the
  // assets.
  Paths::currentModDirectory = "modA";
  EXPECT_EQ(Song::textOf(Song::loadFromJson("My Song-Hard", "My Song"), "song"), "from mod A");
}

TEST_F(SongTest, CleansTheTextAndMarksTheScoreValid) {
  // The explicit length 7 keeps the zero byte inside the tail; built from the bare literal, the
  // string would stop after "x". Blanks before the chart and junk after its last brace must not
  // stop the load.
  gametest::writeFile("assets/data/s/s.json", std::string("  \n") + CHART + std::string("x\0 junk", 7) + "\n");
  Value record = Song::loadFromJson("s", "s");
  // The chart itself says false, so this value comes from the loader.
  EXPECT_TRUE(Song::flagOf(record, "validScore"));
  EXPECT_EQ(Song::intOf(record, "bpm"), 120);
}

TEST_F(SongTest, BadChartsRaiseErrorsNamingTheFile) {
  gametest::writeFile("assets/data/bad/not-json.json", "{ this is not json }");
  gametest::writeFile("assets/data/bad/no-song.json", R"({"notes": []})");
  gametest::writeFile("assets/data/bad/no-brace.json", "just words");
  // Four ways to fail: no such file, malformed JSON, valid JSON without a "song", and text with no
  // brace at all. Each has to raise Error with the file's path in its message.
  const char* cases[] = {"nowhere", "not-json", "no-song", "no-brace"};
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    try {
      Song::loadFromJson(name, "bad");
      // A non-fatal failure, so the remaining names are still tried.
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("data/bad/" + std::string(name) + ".json"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SongTest, NamesThatLeaveTheContentFoldersAreFoundNowhere) {
  gametest::writeFile("outside/x.json", R"({"song": {}})");
  EXPECT_THROW(Song::loadFromJson("../../outside/x", "s"), Error);
  EXPECT_THROW(Song::loadFromJson("x", "/tmp"), Error);
}

TEST_F(SongTest, Player3BecomesTheGirlfriendOnlyWithoutOne) {
  // Without a gfVersion the value moves over and the old key is deleted.
  Value legacy = Song::parseJSONshit(R"({"song": {"player3": "gf-car"}})");
  Song::onLoadJson(legacy);
  EXPECT_EQ(Song::textOf(legacy, "gfVersion"), "gf-car");
  EXPECT_FALSE(legacy.asRecord()->has("player3"));

  // An existing gfVersion wins, and then player3 is left where it was.
  Value both = Song::parseJSONshit(R"({"song": {"player3": "gf-car", "gfVersion": "gf"}})");
  Song::onLoadJson(both);
  EXPECT_EQ(Song::textOf(both, "gfVersion"), "gf");
  EXPECT_EQ(Song::textOf(both, "player3"), "gf-car");

  // With neither key no default is filled in; the reader gets no value.
  Value neither = Song::parseJSONshit(R"({"song": {}})");
  Song::onLoadJson(neither);
  EXPECT_FALSE(Song::textOf(neither, "gfVersion").has_value());
}

TEST_F(SongTest, LegacyEventNotesMoveToTheEvents) {
  Value record = Song::parseJSONshit(CHART);
  Song::onLoadJson(record);
  // [1500, -1, "Hey!", "BF", "0.6"] becomes the time 1500 with a list of events, here the single
  // triple of name and two values. The lane is dropped.
  EXPECT_EQ(json(record.get("events")),
            R"([[1500,[["Hey!","BF","0.6"]]],[1600,[["Play Animation","a","b"]]]])");
  // Only the entries with negative lanes leave the section. The note with lane 5 keeps its fourth
  // element, the note type.
  EXPECT_EQ(json(record.get("notes").asIArray()->read(0).get("sectionNotes")), "[[0,1,0],[2000,5,300,3]]");
}

TEST_F(SongTest, ShortLegacyEntriesReadMissingElementsAsNull) {
  Value record = Song::parseJSONshit(R"({"song": {"notes": [{"sectionNotes": [[10, -1], [20, -1, "Hey!"], []]}]}})");
  Song::onLoadJson(record);
  // [10, -1] has no name or values and still becomes an event, with three nulls. The empty entry
  // has no lane at all, so it does not count as negative and yields no event.
  EXPECT_EQ(json(record.get("events")), R"([[10,[[null,null,null]]],[20,[["Hey!",null,null]]]])");
  SongEventGroup group(record.get("events").asIArray()->read(1));
  EXPECT_EQ(group.strumTime(), 20);
  EXPECT_EQ(group.event(0).name, "Hey!");
  // A null in the record reads as empty text through the group, and so does an index past its
  // events, as with event(5) when there is one.
  EXPECT_EQ(group.event(0).value2, "");
  EXPECT_EQ(group.event(5).name, "");
}

TEST_F(SongTest, ChartsWithEventsKeepTheirNegativeLanes) {
  // The mere presence of "events", even as an empty list, marks the chart as converted, so the
  // negative lane stays among the notes.
  Value record = Song::parseJSONshit(R"({"song": {"events": [], "notes": [{"sectionNotes": [[1500, -1, "Hey!", "", ""]]}]}})");
  Song::onLoadJson(record);
  EXPECT_EQ(json(record.get("events")), "[]");
  EXPECT_EQ(record.get("notes").asIArray()->read(0).get("sectionNotes").asIArray()->get_length(), 1);
}

TEST_F(SongTest, AbsentKeysStayMissingAndEmptyOnesStayEmpty) {
  Value record = Song::parseJSONshit(R"({"song": {"stage": "", "arrowSkin": ""}})");
  // The reader's result is optional: an empty string in the chart is a value, a missing key is
  // none. The stage lookup treats the two differently.
  EXPECT_EQ(Song::textOf(record, "stage"), "");
  EXPECT_EQ(Song::textOf(record, "arrowSkin"), "");
  EXPECT_FALSE(Song::textOf(record, "splashSkin").has_value());
  EXPECT_FALSE(Song::textOf(record, "gfVersion").has_value());
}

TEST_F(SongTest, ReadingRules) {
  // Integers are cut toward zero (2.9 gives 2, -2.9 gives -2) and held at the 32-bit limit for
  // 1e300. Text and booleans read as 0 rather than being converted, so "7" is not 7. The flag is
  // true for each present value here and false for the missing key.
  Value record = Song::parseJSONshit(R"({"song": {"a": 2.9, "b": -2.9, "c": "7", "d": true, "e": 1e300}})");
  struct Case {
    const char* key;
    int32_t asInt;
    bool flag;
  } cases[] = {{"a", 2, true}, {"b", -2, true}, {"c", 0, true}, {"d", 0, true}, {"e", 2147483647, true},
               {"missing", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Song::intOf(record, c.key), c.asInt);
    EXPECT_EQ(Song::flagOf(record, c.key), c.flag);
  }
  EXPECT_EQ(Song::numberOf(record, "a"), 2.9);
  EXPECT_EQ(Song::numberOf(record, "missing"), 0);
}

TEST_F(SongTest, NoteEntriesReadTheirTypeByNameOrIndex) {
  struct Case {
    const char* entry;
    const char* type;
    int32_t lane;
  } cases[] = {{"[0, 1, 0, 3]", "Hurt Note", 1},   {"[0, 5, 0, 9]", "", 5},
               {"[0, 2, 0, \"Custom\"]", "Custom", 2}, {"[0, 2.7]", "", 2},
               {"[0]", "", 0},                      {"[0, 0, 0, -1]", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SectionNote note(Json::parse(c.entry));
    EXPECT_EQ(note.noteType(), c.type);
    EXPECT_EQ(note.lane(), c.lane);
    EXPECT_EQ(note.sustainLength(), 0);
  }
  EXPECT_EQ(SectionNote(Json::parse("[2000, 5, 300, 3]")).sustainLength(), 300);
}

TEST_F(SongTest, RecordsBuiltInCode) {
  // The null notes argument becomes an empty list in the record.
  auto song = Song::newSong("Test", nullptr, 150);
  EXPECT_EQ(json(Value(song)),
            R"({"song":"Test","notes":[],"bpm":150,"needsVoices":true,"speed":1,"player1":"bf","player2":"dad",)"
            R"("player3":"gf","gfVersion":"gf","validScore":false})");
  // These keys are absent, not null, which keeps the later choice of a stage by song name and the
  // conversion of old events open.
  EXPECT_FALSE(song->has("stage"));
  EXPECT_FALSE(song->has("events"));
  EXPECT_EQ(json(Value(Section::newSection())),
            R"({"lengthInSteps":16,"sectionNotes":[],"typeOfSection":0,"mustHitSection":true,"gfSection":false})");
  // The argument replaces the default of 16.
  EXPECT_EQ(Section::newSection(32)->get("lengthInSteps").asInt(), 32);
}

TEST_F(SongTest, LoadingAChartChoosesTheStageFolderButTheEventsFileDoesNot) {
  gametest::writeFile("assets/stages/limo.json", R"({"directory": "week4"})");
  gametest::writeFile("assets/data/satin-panties/satin-panties.json", R"({"song": {"song": "Satin Panties"}})");
  gametest::writeFile("assets/data/satin-panties/events.json", R"({"song": {"song": "x", "stage": "none"}})");
  // The chart names no stage, so the song's name leads to limo, and limo's file gives week4.
  Song::loadFromJson("Satin Panties", "Satin Panties");
  EXPECT_EQ(StageData::forceNextDirectory, "week4");
  // A marker value. The events file names a stage without a file, so if it took part in the choice
  // this text would be overwritten.
  StageData::forceNextDirectory = "kept";
  Song::loadFromJson("events", "Satin Panties");
  EXPECT_EQ(StageData::forceNextDirectory, "kept");
}

TEST_F(SongTest, StageFolderOfTheNextSong) {
  gametest::writeFile("assets/stages/limo.json", R"({"directory": "week4"})");
  gametest::writeFile("assets/stages/stage.json", R"({"directory": "week1"})");
  gametest::writeFile("assets/stages/mine.json", R"({"directory": "packaged"})");
  gametest::writeFile("mods/modA/stages/mine.json", R"({"directory": "modded"})");
  Paths::currentModDirectory = "modA";
  struct Case {
    const char* chart;
    const char* directory;
  } cases[] = {
      {R"({"song": "Satin Panties"})", "week4"}, {R"({"song": "SATIN-panties"})", "week4"},
      {R"({"song": "Unknown Song"})", "week1"},  {R"({})", "week1"},
      {R"({"stage": ""})", ""},                  {R"({"stage": "mine", "song": "Satin Panties"})", "modded"},
      {R"({"stage": "nofile"})", ""},            {R"({"stage": "../../etc/passwd"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chart);
    // Cleared for each case, so an expected empty directory proves that loadDirectory wrote it
    // rather than left it unset.
    StageData::forceNextDirectory.reset();
    StageData::loadDirectory(Json::parse(c.chart));
    EXPECT_EQ(StageData::forceNextDirectory, c.directory);
  }
}

TEST_F(SongTest, SongToStageTable) {
  // The names differ in case and spacing on purpose; "tutorial" shows the fallback to "stage".
  const std::pair<const char*, const char*> cases[] = {
      {"Spookeez", "spooky"}, {"philly nice", "philly"}, {"High", "limo"},           {"Eggnog", "mall"},
      {"Winter Horrorland", "mallEvil"}, {"roses", "school"}, {"Thorns", "schoolEvil"}, {"tutorial", "stage"}};
  for (const auto& [song, stage] : cases) EXPECT_EQ(StageData::vanillaSongStage(song), stage) << song;
}

TEST_F(SongTest, StageFilesAreTreesAndMissingKeysComeFromTheDefault) {
  // One wrong type and one unknown key: the text under "opponent" gives way to the default pair,
  // while "extra" is kept and lands after the default keys.
  gametest::writeFile("assets/stages/partial.json", R"({"defaultZoom": 1.1, "boyfriend": [1, 2], "opponent": "x", "extra": 3})");
  gametest::writeFile("assets/stages/broken.json", "{ nope");
  EXPECT_TRUE(StageData::getStageFile("none").isNull());
  EXPECT_EQ(json(StageData::getStageFile("partial")), R"({"defaultZoom":1.1,"boyfriend":[1,2],"opponent":"x","extra":3})");
  // The plain reader tells a missing file (null) from a malformed one (an error);
  // stageFileOrDefault answers both with the default.
  EXPECT_THROW(StageData::getStageFile("broken"), Error);

  EXPECT_EQ(json(Value(StageData::stageFileOrDefault("none"))),
            R"({"directory":"","defaultZoom":0.9,"isPixelStage":false,"boyfriend":[770,100],"girlfriend":[400,130],)"
            R"("opponent":[100,100]})");
  EXPECT_EQ(json(Value(StageData::stageFileOrDefault("partial"))),
            R"({"directory":"","defaultZoom":1.1,"isPixelStage":false,"boyfriend":[1,2],"girlfriend":[400,130],)"
            R"("opponent":[100,100],"extra":3})");
  EXPECT_EQ(json(Value(StageData::stageFileOrDefault("broken"))), json(Value(StageData::defaultStageFile())));
}

TEST_F(SongTest, LoadersAreReachableByName) {
  gametest::writeFile("assets/data/s/s.json", R"({"song": {"song": "S", "stage": ""}})");
  const platform::rt::ClassInfo* song = platform::rt::ClassRegistry::find("Song");
  const platform::rt::ClassInfo* stageData = platform::rt::ClassRegistry::find("StageData");
  // Both lookups are dereferenced below, so the test has to stop here if either class is not
  // registered.
  ASSERT_TRUE(song && stageData);
  Value record = platform::rt::Reflection::getStaticPath(*song, "loadFromJson").asCallable()(Value("s"), Value("s"));
  EXPECT_EQ(Song::textOf(record, "song"), "S");
  // The load above went through the reflected function and still set the static: the chart's empty
  // stage gives an empty directory.
  EXPECT_EQ(platform::rt::Reflection::getStaticPath(*stageData, "forceNextDirectory").asString(), "");
}

}  // namespace
