/*
 * Checks a single Note through its life: where and when it is placed, when it may be hit or counts
 * as missed, and what its type, lane and skin change about it. Tests set the global song position,
 * safe zone and settings, make notes, and call update where timing matters, since the hit flags
 * are worked out there. Hold pieces are made with the note before them, and making one also alters
 * that earlier piece, so the order of creation matters.
 */
#include "Note.h"

#include <gtest/gtest.h>

#include <string>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "PlayState.h"
#include "editors/ChartingState.h"
#include "platform/runtime/Json.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

using gameplaytest::NOTE_ANIMS;

// The globals these tests change are static. Most are restored in TearDown as well, but
// safeZoneOffset and songPosition are reset only in SetUp, which is enough for the tests of this
// fixture.
class NoteTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    gameplaytest::writeAtlas(folder.assets, "NOTE_assets", NOTE_ANIMS);
    // The hurt variants of both skins must exist as well, because setting the Hurt Note type loads
    // them by name.
    gameplaytest::writeAtlas(folder.assets, "HURTNOTE_assets", NOTE_ANIMS);
    gameplaytest::writeAtlas(folder.assets, "custom/HURTarrows", NOTE_ANIMS);
    gameplaytest::writeAtlas(folder.assets, "custom/arrows", NOTE_ANIMS);
    gametest::writePng(folder.assets + "/images/pixelUI/NOTE_assets.png", 68, 85, 0xFF00FF00);
    gametest::writePng(folder.assets + "/images/pixelUI/NOTE_assetsENDS.png", 28, 12, 0xFF00FF00);
    PlayState::SONG = Value();
    PlayState::isPixelStage = false;
    ClientPrefs::middleScroll = false;
    ClientPrefs::downScroll = false;
    ClientPrefs::noteOffset = 0;
    ClientPrefs::keSustains = false;
    Conductor::songPosition = 0;
    Conductor::safeZoneOffset = 0;
  }
  void TearDown() override {
    PlayState::SONG = Value();
    PlayState::isPixelStage = false;
    ClientPrefs::middleScroll = false;
    ClientPrefs::noteOffset = 0;
    ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    GameplayObjectsTest::TearDown();
  }
  // mustPress is not a constructor argument, so it has to be set before the first update, which
  // treats player and opponent notes differently.
  static Ref<Note> head(double time, int32_t lane, bool mustPress = true) {
    auto note = make<Note>(time, lane);
    note->mustPress = mustPress;
    return note;
  }
};

TEST_F(NoteTest, PlacesNewNotesAboveTheirLane) {
  auto note = make<Note>(0, 2);
  // Middle scroll moves only the point the lanes start from: the same lane goes from 316 to -4,
  // which is 320 pixels to the left.
  EXPECT_DOUBLE_EQ(note->x, 316);
  EXPECT_DOUBLE_EQ(note->y, -2000);
  ClientPrefs::middleScroll = true;
  EXPECT_DOUBLE_EQ(make<Note>(0, 2)->x, -4);
}

TEST_F(NoteTest, TheUsersOffsetMovesNotesOutsideTheEditor) {
  ClientPrefs::noteOffset = 20;
  EXPECT_DOUBLE_EQ(make<Note>(1000, 0)->strumTime, 1020);
  // The last argument marks a note made for the editor, which keeps the chart's own time so that
  // the user's offset does not shift it.
  EXPECT_DOUBLE_EQ(make<Note>(1000, 0, nullptr, false, true)->strumTime, 1000);
}

// With the song at 1000 and a zone of 150, a head note can be hit strictly between 850 and 1150.
// At exactly 850 it is neither hittable nor too late; at 849.9 it is too late. A hold piece
// reaches less far ahead: 1070 is accepted and 1100 is not, though a head note would be hittable
// at both.
TEST_F(NoteTest, HitWindowsAreStrictOnBothSides) {
  Conductor::safeZoneOffset = 150;
  Conductor::songPosition = 1000;
  struct Case {
    double time;
    bool sustain;
    bool canBeHit;
    bool tooLate;
  } cases[] = {{1149, false, true, false}, {1150, false, false, false}, {850, false, false, false},
               {849.9, false, false, true}, {1100, true, false, false}, {1070, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    auto prev = make<Note>(c.time - 10, 0);
    auto note = make<Note>(c.time, 0, c.sustain ? prev : nullptr, c.sustain);
    note->mustPress = true;
    note->update(0);
    EXPECT_EQ(note->canBeHit, c.canBeHit);
    EXPECT_EQ(note->tooLate, c.tooLate);
    if (c.tooLate) {
      EXPECT_DOUBLE_EQ(note->get_alpha(), 0.3);
    }
  }
  // An editor note becomes too late like any other but keeps full opacity, where a note in play
  // fades to 0.3.
  auto late = make<Note>(800, 0, nullptr, false, true);
  late->mustPress = true;
  late->update(0);
  EXPECT_TRUE(late->tooLate);
  EXPECT_DOUBLE_EQ(late->get_alpha(), 1);
}

TEST_F(NoteTest, OpponentNotesAreDueAtTheirTime) {
  auto note = head(500, 1, false);
  Conductor::songPosition = 499.9;
  note->update(0);
  EXPECT_FALSE(note->wasGoodHit);
  // The opponent's bound is inclusive, unlike the player's window: the note counts as hit once the
  // song position equals its time. canBeHit stays false, so a press cannot take it.
  Conductor::songPosition = 500;
  note->update(0);
  EXPECT_TRUE(note->wasGoodHit);
  EXPECT_FALSE(note->canBeHit);
}

TEST_F(NoteTest, HurtNotesReloadOnceAndChangeTheirRules) {
  // The lane hue of 90 would show up as 90 / 360 = 0.25, so the zero hues expected below can come
  // only from the hurt look.
  ClientPrefs::arrowHSV = {{90, 10, 10}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  auto note = head(0, 0);
  note->set_noteType(std::string("Hurt Note"));
  EXPECT_TRUE(Paths::currentTrackedAssets.count("HURTNOTE_assets"));
  // A reload resets antialiasing from the settings: a second one would show.
  note->antialiasing = false;
  note->set_noteType(std::string("Hurt Note"));
  EXPECT_FALSE(note->antialiasing);
  EXPECT_TRUE(note->ignoreNote);
  EXPECT_DOUBLE_EQ(note->missHealth, 0.3);
  EXPECT_EQ(note->noteSplashTexture, "HURTnoteSplashes");
  EXPECT_TRUE(note->hitCausesMiss);
  EXPECT_EQ(note->get_noteType(), "Hurt Note");
  // The repeated assignment keeps the hurt look, not the lane colour.
  EXPECT_DOUBLE_EQ(note->colorSwap->get_hue(), 0);
  EXPECT_DOUBLE_EQ(note->noteSplashHue, 0);
  ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

  auto hold = make<Note>(0, 0, note, true);
  hold->set_noteType(std::string("Hurt Note"));
  // Missing a hold piece costs less than missing a head note, 0.1 against 0.3, because one hold is
  // made of several pieces.
  EXPECT_DOUBLE_EQ(hold->missHealth, 0.1);
}

// The HURT prefix goes after the last slash, so custom/arrows becomes custom/HURTarrows and the
// folder stays intact.
TEST_F(NoteTest, HurtNotesDecorateTheLastPartOfTheSkin) {
  PlayState::SONG = platform::rt::Json::parse(R"({"arrowSkin": "custom/arrows"})");
  auto note = head(0, 0);
  note->set_noteType(std::string("Hurt Note"));
  ASSERT_TRUE(note->get_frames());
  EXPECT_TRUE(Paths::currentTrackedAssets.count("custom/HURTarrows"));
}

TEST_F(NoteTest, TypesAndLaneColours) {
  ClientPrefs::arrowHSV = {{180, 50, -20}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  // Lane 4 wraps around to the colours of lane 0. Hue is divided by 360 and the other two by 100:
  // 180, 50 and -20 become 0.5, 0.5 and -0.2.
  auto note = head(0, 4);
  note->set_noteType(std::string("GF Sing"));
  EXPECT_TRUE(note->gfNote);
  EXPECT_DOUBLE_EQ(note->colorSwap->get_hue(), 0.5);
  EXPECT_DOUBLE_EQ(note->noteSplashSat, 0.5);
  EXPECT_DOUBLE_EQ(note->noteSplashBrt, -0.2);
  auto noAnim = head(0, 1);
  noAnim->set_noteType(std::string("No Animation"));
  EXPECT_TRUE(noAnim->noAnimation);
  // An editor marker has no colour shift; a type on it changes nothing.
  auto marker = make<Note>(0, -1, nullptr, false, true);
  EXPECT_FALSE(marker->colorSwap);
  marker->set_noteType(std::string("Hurt Note"));
  EXPECT_FALSE(marker->hitCausesMiss);
  ClientPrefs::arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
}

TEST_F(NoteTest, PixelHoldPiecesUseTheEndsSheetAndStretchThePreviousPiece) {
  PlayState::isPixelStage = true;
  Conductor::changeBPM(100);
  auto first = make<Note>(0, 1);
  auto piece = make<Note>(0, 1, first, true);
  // Read before the next piece is made, because that piece's constructor stretches this one.
  const double pieceScale = piece->scale->y;
  // The skin keeps the piece's own scale.y (1); the pixel zoom makes it 6.
  EXPECT_DOUBLE_EQ(pieceScale, 6);
  EXPECT_TRUE(Paths::currentTrackedAssets.count("pixelUI/NOTE_assetsENDS"));
  auto end = make<Note>(0, 1, piece, true);
  // At 100 BPM a step lasts 150 ms, so the piece grows from 6 to 6 * 1.5 * 1.05 * 1.19 = 11.2455
  // and reaches the piece after it.
  EXPECT_DOUBLE_EQ(piece->scale->y, pieceScale * Conductor::stepCrochet / 100 * 1.05 * 1.19);
  // A piece with another behind it shows the hold body; the last one shows the end cap.
  EXPECT_EQ(piece->animation->get_name(), "bluehold");
  EXPECT_EQ(end->animation->get_name(), "blueholdend");
}

// A sheet narrower than its grid still gives cells of at least a pixel, and
// a skin found nowhere draws the placeholder; neither stops a note or a hold.
TEST_F(NoteTest, TinyAndMissingSkinsStillGiveFrames) {
  PlayState::isPixelStage = true;
  gametest::writePng(folder.assets + "/images/pixelUI/tiny.png", 2, 3, 0xFF00FF00);
  gametest::writePng(folder.assets + "/images/pixelUI/tinyENDS.png", 1, 1, 0xFF00FF00);
  // This local hides the fixture's head helper for the rest of the test.
  auto head = make<Note>(0, 1);
  head->set_texture(std::string("tiny"));
  auto piece = make<Note>(0, 1, head, true);
  piece->set_texture(std::string("tiny"));
  for (Note* note : {head.get(), piece.get()}) {
    EXPECT_GE(note->frameWidth, 1);
    EXPECT_GE(note->frameHeight, 1);
    EXPECT_GT(note->get_numFrames(), 0);
  }
  // Pixel skins are looked up under pixelUI, so the stage flag is cleared to take the ordinary
  // atlas path for the missing skin.
  PlayState::isPixelStage = false;
  auto lost = make<Note>(0, 2);
  lost->set_texture(std::string("nowhere/at-all"));
  ASSERT_TRUE(lost->get_frames());
  EXPECT_GT(lost->frameWidth, 0);
  EXPECT_GE(gametest::countTraces("oh no its returning null NOOOO"), 1);
}

TEST_F(NoteTest, FieldsAreReadableAndWritableByName) {
  auto note = head(0, 0);
  // The Value refers to the same note and does not copy it, so writes by name are visible through
  // the typed pointer.
  Value v(note);
  v.set("offsetX", Value(12.5));
  v.set("texture", Value("custom/arrows"));
  EXPECT_DOUBLE_EQ(note->offsetX, 12.5);
  EXPECT_EQ(note->get_texture(), "custom/arrows");
  // A note made without a previous one is its own prevNote, so code that walks back along the
  // chain must stop there and not wait for null.
  EXPECT_EQ(v.get("prevNote").as<Note>().get(), note.get());
  EXPECT_EQ(v.get("noteType").isNull(), true);
  EXPECT_EQ(editors::ChartingState::GRID_SIZE, 40);
  EXPECT_EQ(editors::ChartingState::noteTypeList.size(), 6u);
}

}  // namespace
