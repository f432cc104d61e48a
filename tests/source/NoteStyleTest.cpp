/*
 * Checks where notes, receptors and splashes get their look and placement: from a NoteStyle handed
 * to them, or from one built out of the chart, stage and settings when none is given. The fixture
 * writes several skins with identical animations, so only the name of the loaded asset tells which
 * source was used. One test sets the globals against the given style, another relies on the
 * globals alone. The rest cover how notes of one style share loaded frames, and how
 * NoteStyle::ofChart picks skins when the chart names none.
 */
#include "NoteStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ClientPrefs.h"
#include "GameplayObjectsTestSupport.h"
#include "Note.h"
#include "NoteSplash.h"
#include "PlayState.h"
#include "StrumNote.h"
#include "platform/runtime/Json.h"

using platform::rt::Json;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// SONG, isPixelStage and the ClientPrefs values are static and outlive a test, so they are reset
// both before and after each one.
class NoteStyleTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    std::vector<gameplaytest::AtlasAnim> anims;
    for (const char* p : {"purple0", "blue0", "green0", "red0", "arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT",
                          "left press", "left confirm", "purple hold piece", "pruple end hold"})
      anims.push_back({p, 1, 160, 160});
    // A skin needs its atlas on disk under the test's asset folder before an object that uses it
    // is made.
    for (const char* skin : {"NOTE_assets", "styled/arrows", "chart/arrows"})
      gameplaytest::writeAtlas(folder.assets, skin, anims);
    std::vector<gameplaytest::AtlasAnim> splash;
    for (const char* c : {"purple", "blue", "green", "red"})
      for (const char* k : {" 1", " 2"}) splash.push_back({std::string("note splash ") + c + k, 2, 200, 200});
    for (const char* skin : {"noteSplashes", "styled/splashes", "chart/splashes"})
      gameplaytest::writeAtlas(folder.assets, skin, splash);
    reset();
  }
  void TearDown() override {
    reset();
    GameplayObjectsTest::TearDown();
  }
  // Any further global that a test here changes must be added to this list, or its value carries
  // over into the next test.
  static void reset() {
    PlayState::SONG = Value();
    PlayState::isPixelStage = false;
    ClientPrefs::middleScroll = false;
    ClientPrefs::downScroll = false;
    ClientPrefs::noteOffset = 0;
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  }
  // A style unlike everything the globals say below.
  static Ref<NoteStyle> givenStyle() {
    auto style = make<NoteStyle>();
    style->noteSkin = "styled/arrows";
    style->receptorSkin = "styled/arrows";
    style->splashSkin = "styled/splashes";
    style->chartSplashSkin = "styled/splashes";
    style->laneStartX = 100;
    style->noteOffset = 7;
    style->downScroll = true;
    style->laneColors = {{36, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    return style;
  }
  // Globals that a styled object must not read.
  static void misleadingGlobals() {
    PlayState::SONG = Json::parse(R"({"arrowSkin": "chart/arrows", "splashSkin": "chart/splashes"})");
    PlayState::isPixelStage = true;
    ClientPrefs::middleScroll = true;
    ClientPrefs::downScroll = false;
    ClientPrefs::noteOffset = 50;
    ClientPrefs::arrowHSV = {{180, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  }
};

TEST_F(NoteStyleTest, ObjectsGivenAStyleReadNothingElse) {
  misleadingGlobals();
  const Ref<NoteStyle> style = givenStyle();

  auto note = make<Note>(style, 1000, 0);
  EXPECT_EQ(note->get_style().get(), style.get());
  // Lane 0 begins at the style's 100 and the note sits 50 further right, which gives 150. The time
  // is 1000 plus the style's offset of 7; the global offset of 50 would give 1050.
  EXPECT_DOUBLE_EQ(note->x, 150);
  EXPECT_DOUBLE_EQ(note->strumTime, 1007);
  EXPECT_TRUE(Paths::currentTrackedAssets.count("styled/arrows"));
  EXPECT_FALSE(Paths::currentTrackedAssets.count("chart/arrows"));
  note->set_noteType(std::string("GF Sing"));
  EXPECT_EQ(note->noteSplashTexture, "styled/splashes");
  // The style's lane hue of 36 degrees is stored as a fraction of the circle, 36 / 360 = 0.1.
  // Reading the global 180 would give 0.5.
  EXPECT_DOUBLE_EQ(note->colorSwap->get_hue(), 0.1);

  auto piece = make<Note>(style, 1000, 0, note, true);
  // The flip follows the style's downScroll, which is true here while the global setting is false.
  EXPECT_TRUE(piece->get_flipY());

  auto strum = make<StrumNote>(style, 42, 50, 0, 0);
  EXPECT_EQ(strum->get_texture(), "styled/arrows");
  EXPECT_TRUE(strum->downScroll);
  strum->playAnim("pressed");
  EXPECT_DOUBLE_EQ(strum->colorSwap->get_hue(), 0.1);

  auto splash = make<NoteSplash>(style, 100, 100, 0);
  EXPECT_EQ(splash->textureLoaded, "styled/splashes");
  // Setting the splash up again, for another lane and without naming a skin, must fall back on the
  // style and not on the chart's splashSkin.
  splash->setupNoteSplash(500, 100, 1);
  EXPECT_EQ(splash->textureLoaded, "styled/splashes");
}

// Notes of one style share their skin's atlas, read once; a skin whose
// picture was let go since (the caches emptied between songs) is read again,
// so no note is handed frames of a destroyed picture.
TEST_F(NoteStyleTest, NotesOfAStyleShareTheirSkinUntilItsPictureGoes) {
  const Ref<NoteStyle> style = givenStyle();
  auto first = make<Note>(style, 1000, 0);
  // Emptying the list between the two notes means that the entry found below was put there by the
  // second note, even though it loads no frames of its own.
  Paths::localTrackedAssets.clear();
  auto second = make<Note>(style, 1500, 1);
  ASSERT_TRUE(first->frames);
  EXPECT_EQ(first->frames.get(), second->frames.get());
  EXPECT_NE(std::find(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), "styled/arrows"),
            Paths::localTrackedAssets.end())
      << "kept for this screen, as a second load through Paths would keep it";

  // The notes are destroyed before the caches are cleared, so neither of them is left holding
  // frames of a picture that is gone.
  first->destroy();
  second->destroy();
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  // The same style object is used again on purpose: whatever it remembers from the first two notes
  // must not be handed out once the picture was let go.
  auto later = make<Note>(style, 2000, 2);
  ASSERT_TRUE(later->frames);
  ASSERT_TRUE(later->frames->get_parent());
  EXPECT_TRUE(later->frames->get_parent()->get_bitmap()) << "frames of a live picture";
  EXPECT_TRUE(Paths::currentTrackedAssets.count("styled/arrows")) << "tracked again, so the next clearing keeps it";
}

// Made without a style, an object takes the current one when it is made:
// the song's chart, stage and the settings.
TEST_F(NoteStyleTest, ObjectsMadeWithoutAStyleTakeTheCurrentOne) {
  PlayState::SONG = Json::parse(R"({"arrowSkin": "chart/arrows", "splashSkin": "chart/splashes"})");
  ClientPrefs::noteOffset = 50;
  ClientPrefs::middleScroll = true;
  auto note = make<Note>(1000, 0);
  // The chart time of 1000 plus the user's offset of 50.
  EXPECT_DOUBLE_EQ(note->strumTime, 1050);
  EXPECT_DOUBLE_EQ(note->x, PlayState::STRUM_X_MIDDLESCROLL + 50);
  EXPECT_EQ(note->get_style()->noteSkin, "chart/arrows");
  EXPECT_EQ(make<StrumNote>(0, 0, 0, 0)->get_texture(), "chart/arrows");
  EXPECT_EQ(make<NoteSplash>()->textureLoaded, "chart/splashes");
}

TEST_F(NoteStyleTest, TheChartsSkinsFollowTheirOwnRules) {
  struct Case {
    const char* chart;
    const char* noteSkin;
    const char* receptorSkin;
    const char* splashSkin;
    // Optional, so that a chart which names no splash skin (nullopt) can be told apart from one
    // which does, while splashSkin is a usable name in both cases.
    std::optional<std::string> chartSplashSkin;
  } cases[] = {
      {R"({})", "NOTE_assets", "NOTE_assets", "noteSplashes", std::nullopt},
      {R"({"arrowSkin": "", "splashSkin": ""})", "NOTE_assets", "NOTE_assets", "noteSplashes", ""},
      {R"({"arrowSkin": "x", "splashSkin": "s"})", "x", "NOTE_assets", "s", "s"},
      {R"({"arrowSkin": "xy"})", "xy", "xy", "noteSplashes", std::nullopt},
  };
  // The rows with x and xy differ by one character: a one-character arrowSkin is taken for the
  // notes but leaves the receptors on NOTE_assets, while two characters are enough for both. The
  // splash skin has no such limit, as the single s is accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chart);
    const Ref<NoteStyle> style = NoteStyle::ofChart(Json::parse(c.chart), true, 6);
    EXPECT_EQ(style->noteSkin, c.noteSkin);
    EXPECT_EQ(style->receptorSkin, c.receptorSkin);
    EXPECT_EQ(style->splashSkin, c.splashSkin);
    EXPECT_EQ(style->chartSplashSkin, c.chartSplashSkin);
    EXPECT_TRUE(style->pixelStage);
  }
}

}  // namespace
