// The note field both song play and the editor's test play use: the spawn
// window, the stack one press takes, and the two ways notes leave (song
// play's bad window, the test play's screen edge) with the owner told of
// the notes that passed unhit.
#include "NoteField.h"

#include <gtest/gtest.h>

#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "GameplayObjectsTestSupport.h"
#include "PlayState.h"

using platform::rt::make;
using platform::rt::Ref;

namespace {

using gameplaytest::NOTE_ANIMS;

class NoteFieldTest : public gameplaytest::GameplayObjectsTest {
 protected:
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    gameplaytest::writeAtlas(folder.assets, "NOTE_assets", NOTE_ANIMS);
    ClientPrefs::restoreDefaults();
    ClientPrefs::noteOffset = 0;
    ClientPrefs::badWindow = 135;
    Conductor::songPosition = 0;
    notes = make<NoteField::NoteGroup>();
    strums = make<NoteField::StrumGroup>();
    opponent = make<NoteField::StrumGroup>();
    player = make<NoteField::StrumGroup>();
    splashes = make<NoteField::SplashGroup>();
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t lane = 0; lane < 4; ++lane) field.addReceptor(make<StrumNote>(42, 50, lane, side), side, lane);
    field.hooks.passedUnhit = [this](const NoteField::NoteRef& note) { missed.push_back(note); };
  }
  void TearDown() override {
    ClientPrefs::restoreDefaults();
    Conductor::songPosition = 0;
    GameplayObjectsTest::TearDown();
  }
  // A player head note the press may take now, on the field.
  Ref<Note> hittable(double time, int32_t lane) {
    auto note = make<Note>(time, lane);
    note->mustPress = true;
    note->canBeHit = true;
    notes->add(note);
    return note;
  }

  Ref<NoteField::NoteGroup> notes;
  std::vector<NoteField::NoteRef> unspawn;
  Ref<NoteField::StrumGroup> strums, opponent, player;
  Ref<NoteField::SplashGroup> splashes;
  NoteField field{notes, unspawn, strums, opponent, player, splashes};
  std::vector<NoteField::NoteRef> missed;
};

}  // namespace

TEST_F(NoteFieldTest, OnePressTakesTheEarliestNoteAndItsStack) {
  auto first = hittable(1000, 0);
  auto stacked = hittable(1000.5, 0);
  hittable(1001.5, 0);  // 1 ms or more from the first: the next press's
  auto other = hittable(2000, 1);
  auto piece = make<Note>(1000, 0, first, true);
  piece->mustPress = piece->canBeHit = true;
  notes->add(piece);

  bool any = false;
  EXPECT_EQ(field.pressable(0, any), (std::vector<NoteField::NoteRef>{first, stacked}));
  EXPECT_TRUE(any);
  // A lane with nothing to hit, while another lane has a note.
  EXPECT_TRUE(field.pressable(2, any).empty());
  EXPECT_TRUE(any);
  other->tooLate = true;
  for (const auto& note : {first, stacked}) note->wasGoodHit = true;
  EXPECT_EQ(field.pressable(0, any).size(), 1u);
  EXPECT_TRUE(field.pressable(1, any).empty());
}

TEST_F(NoteFieldTest, NotesEnterWithinTheSpawnWindow) {
  struct Case {
    double speed, enters;
  } cases[] = {{1, 8500}, {0.5, 7000}, {3, 8500}, {0.999, 8500}};
  for (const Case& c : cases) {
    unspawn = {make<Note>(10000, 0)};
    notes->clear();
    field.spawn(c.enters, c.speed);
    EXPECT_EQ(notes->members.size(), 0u) << c.speed;
    field.spawn(c.enters + 0.5, c.speed);
    EXPECT_EQ(notes->members.size(), 1u) << c.speed;
    EXPECT_TRUE(unspawn.empty());
  }
}

TEST_F(NoteFieldTest, SongPlayRetiresNotesPastTheBadWindow) {
  auto note = hittable(1000, 0);
  note->canBeHit = false;
  field.update(1165, 1, 100);
  EXPECT_TRUE(missed.empty());
  EXPECT_EQ(notes->members.size(), 1u);
  field.update(1165.5, 1, 100);
  EXPECT_EQ(missed, (std::vector<NoteField::NoteRef>{note}));
  EXPECT_TRUE(notes->members.empty());
  EXPECT_FALSE(note->get_alive());
}

TEST_F(NoteFieldTest, TheTestPlayRetiresNotesAtTheScreenEdge) {
  field.rules.followReceptor = false;
  field.rules.retire = NoteField::Rules::Retire::OffScreen;
  auto note = hittable(1000, 0);
  note->canBeHit = false;
  // Long past the bad window, still on screen.
  field.update(1200, 1, 100);
  EXPECT_EQ(notes->members.size(), 1u);
  EXPECT_TRUE(missed.empty());
  // Upscroll: gone once above the top edge by its own height.
  const double strumY = player->members[0]->y;
  field.update(1000 + (strumY + note->get_height() - 1) / 0.45, 1, 100);
  EXPECT_EQ(notes->members.size(), 1u);
  field.update(1000 + (strumY + note->get_height() + 1) / 0.45, 1, 100);
  EXPECT_EQ(missed, (std::vector<NoteField::NoteRef>{note}));
  EXPECT_TRUE(notes->members.empty());
}

TEST_F(NoteFieldTest, OnlyTheSongPlayRulesTakeTheReceptorsAlpha) {
  auto note = hittable(5000, 0);
  player->members[0]->set_alpha(0.35);
  field.rules.followReceptor = false;
  field.update(4000, 1, 100);
  EXPECT_EQ(note->alpha, 1);
  field.rules.followReceptor = true;
  field.update(4000, 1, 100);
  EXPECT_DOUBLE_EQ(note->alpha, 0.35);
}

// A stretch too dense to show: the field holds MAX_NOTES (said once), the
// others enter in time order as it empties, and none is lost or doubled.
TEST_F(NoteFieldTest, ADenseStretchEntersAsTheFieldEmpties) {
  const size_t waiting = NoteField::MAX_NOTES * 3;
  for (size_t i = 0; i < waiting; ++i) unspawn.push_back(make<Note>(1000 + static_cast<double>(i) * 0.01, 0));
  const std::vector<NoteField::NoteRef> all = unspawn;
  field.spawn(0, 1);
  EXPECT_EQ(notes->members.size(), NoteField::MAX_NOTES);
  EXPECT_EQ(unspawn.size(), waiting - NoteField::MAX_NOTES);
  EXPECT_EQ(notes->members.front(), all[NoteField::MAX_NOTES - 1]) << "in time order, the latest in front";
  field.spawn(0, 1);
  EXPECT_EQ(notes->members.size(), NoteField::MAX_NOTES) << "no room, none enters";

  size_t entered = NoteField::MAX_NOTES;
  for (int round = 0; round < 10 && !unspawn.empty(); ++round) {
    for (size_t i = 0; i < NoteField::MAX_NOTES / 2; ++i) {
      const NoteField::NoteRef earliest = notes->members.back();
      field.removeNote(earliest);
    }
    field.spawn(0, 1);
    EXPECT_EQ(notes->members.size(), NoteField::MAX_NOTES);
    EXPECT_EQ(notes->members.front(), all[entered + NoteField::MAX_NOTES / 2 - 1]);
    entered += NoteField::MAX_NOTES / 2;
  }
  EXPECT_TRUE(unspawn.empty());
  EXPECT_EQ(entered, waiting);
  EXPECT_EQ(gametest::countTraces("More than " + std::to_string(NoteField::MAX_NOTES) +
                                  " notes at once: the others enter the field as it empties"),
            1);
}

// Splashes past MAX_SPLASHES at once: the one shown longest starts over,
// so a burst of hits shows no more of them.
TEST_F(NoteFieldTest, SplashesPastTheirBoundReuseTheOldest) {
  std::vector<gameplaytest::AtlasAnim> splash;
  for (const char* c : {"purple", "blue", "green", "red"})
    splash.push_back({std::string("note splash ") + c + " 1", 4, 200, 200});
  gameplaytest::writeAtlas(folder.assets, "noteSplashes", splash);
  ClientPrefs::noteSplashes = true;
  for (int i = 0; i < NoteField::MAX_SPLASHES * 4; ++i) field.splash(0, 0, i % 4, nullptr);
  EXPECT_EQ(splashes->countLiving(), NoteField::MAX_SPLASHES);
  EXPECT_EQ(static_cast<int32_t>(splashes->members.size()), NoteField::MAX_SPLASHES);
  splashes->members[0]->kill();
  field.splash(0, 0, 0, nullptr);
  EXPECT_EQ(static_cast<int32_t>(splashes->members.size()), NoteField::MAX_SPLASHES) << "a dead one first";
}
