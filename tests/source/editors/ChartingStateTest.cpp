// The chart editor over the gameplay fixture folder: the default chart and
// the screen's layout, the grid's geometry and time mapping at every zoom,
// the drawn notes, the editing operations with undo, the Song page's
// dispatcher, the chart files and autosave, and the round trip through song
// play's loader and note generation.
#include "PlayerConsole.h"
#include "editors/ChartingState.h"
#include "source/editors/ChartingStateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Conductor.h"
#include "source/GameplayObjectsTestSupport.h"
#include "Paths.h"
#include "PlayState.h"
#include "QuitGuard.h"
#include "editors/AutosavePicker.h"
#include "editors/LeavePrompt.h"
#include "platform/app/WindowEvent.h"
#include "platform/storage/SharedObject.h"
#include "source/ScreenTestGame.h"
#include "Song.h"
#include "editors/ChartGridSprite.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"

using editors::ChartingState;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace charting_state_test {

// The fixture's own helpers for this file's tests.
class ChartingStateTest : public chart_editor_test::ChartEditorTest {
 protected:
  // Reads the file back from disk, so a check on it covers the bytes the dialog wrote and not the
  // text the editor holds in memory.
  static std::string savedText(const std::string& path) { return platform::rt::FileSystem::getContent(path); }
};

}  // namespace charting_state_test

using charting_state_test::ChartingStateTest;

TEST_F(ChartingStateTest, WithoutAChartTheDefaultOneOpensWithTheScreenInPlace) {
  auto editor = open("");
  ASSERT_TRUE(PlayState::SONG.isRecord());
  // Compares the addresses of the two records, not their contents. An equal copy would fail here,
  // because an edit made through the editor would then no longer reach song play.
  EXPECT_EQ(PlayState::SONG.asRecord().get(), editor->_song.asRecord().get()) << "one record, shared with song play";
  EXPECT_EQ(editor->_song.get("song").toString(), "Test");
  EXPECT_EQ(Song::numberOf(editor->_song, "bpm"), 150);
  // One empty section: opening does not append a second empty one.
  EXPECT_EQ(editor->sections()->items.size(), 1u);
  // The chart's name is "Test" while the static holds "test", so the editor remembers a normalised
  // name and not the chart's own spelling.
  EXPECT_EQ(ChartingState::lastSong, "test");
  EXPECT_EQ(editor->zoomTxt->get_text(), "Zoom: 1x");
  // A fixed character count guards the whole help text. Any edit to the wording changes it, and a
  // change in the number of lines also breaks the check on helpLines below.
  EXPECT_EQ(std::string(ChartingState::HELP_TEXT).size(), 363u);
  EXPECT_EQ(editor->eventStuff.size(), 14u);
  EXPECT_EQ(editor->eventStuff[3].second.find("get \nREEEEALLY") != std::string::npos, true);
  ASSERT_EQ(editor->helpLines.size(), 19u);
  for (size_t i = 0; i < editor->helpLines.size(); ++i) {
    EXPECT_DOUBLE_EQ(editor->helpLines[i]->get_x(), 660);
    EXPECT_DOUBLE_EQ(editor->helpLines[i]->get_y(), 25 + 400 + 8 + 14.0 * i);
  }
  EXPECT_DOUBLE_EQ(editor->UI_box->get_x(), 660);
  EXPECT_DOUBLE_EQ(editor->UI_box->get_height(), 400);
  EXPECT_DOUBLE_EQ(editor->leftIcon->get_x(), 50);
  EXPECT_DOUBLE_EQ(editor->rightIcon->get_x(), 208);
  EXPECT_DOUBLE_EQ(editor->camPos->get_x(), 360);
  EXPECT_EQ(editor->gridBuilds, 1) << "opening draws the grid once";
}

TEST_F(ChartingStateTest, TheNewChartLooksForNoAudioUntilItIsReloaded) {
  testsupport::PlayerConsole console;
  auto editor = open("");
  EXPECT_EQ(editor->lastFileMessage, "") << "a chart not yet named has no audio to miss";
  // Every trace line gathered while the screen opened is searched, so a lookup that failed quietly
  // and set no message would still be caught here.
  for (const std::string& line : gametest::traces()) {
    if (line.rfind("Font ", 0) == 0) continue;  // a font's fallback is no audio
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    EXPECT_EQ(line.find("has no instrumental"), std::string::npos) << line;
  }
  // Code that reads or sets the music's time needs an object to work on even when the song has no
  // audio file.
  ASSERT_TRUE(flixel::FlxG::sound->music) << "a silent track stands in";
  editor->reloadAudio();  // the user asks for the song's audio: now its absence is news
  EXPECT_EQ(editor->lastFileMessage,
            "The song \"test\" has no instrumental to play: no Inst.ogg in mods/songs/test/ or assets/songs/test/")
      << "the message says where to put it";
  // With a mod selected, its own folder joins the places named, ahead of the shared mods folder
  // and the assets.
  Paths::currentModDirectory = "mymod";
  editor->reloadAudio();
  EXPECT_EQ(editor->lastFileMessage, "The song \"test\" has no instrumental to play: no Inst.ogg in "
                                     "mods/mymod/songs/test/, mods/songs/test/ or assets/songs/test/");
  // The mod directory is a static that outlives the editor, so it is put back by hand. The check
  // above is an EXPECT, which lets the test go on after a failure; an ASSERT there would skip this
  // line.
  Paths::currentModDirectory = "";
}

TEST_F(ChartingStateTest, ReopeningKeepsTheChartAndTheSection) {
  auto first = open();
  // The chart ended in a used section: one empty one is appended once.
  ASSERT_EQ(first->sections()->items.size(), 3u);
  first->changeSection(1);
  Value chart = PlayState::SONG;
  // Shown directly and not through open(), so that the chart in PlayState::SONG and the editor's
  // statics carry over from the first screen.
  auto second = game.show(make<ChartingState>());
  EXPECT_EQ(second->sections()->items.size(), 3u) << "a chart ending in an empty section does not grow";
  EXPECT_EQ(ChartingState::curSection, 1) << "the same song opens where it was left";
}

TEST_F(ChartingStateTest, TheGridIsTiledAtEveryZoom) {
  auto editor = open();
  // The height is two sections of 16 steps at 40 px a step, times the zoom factor: 2 * 16 * 40 =
  // 1280 at 1x. Zoom index 0 is 0.5x and gives 640; index 7 is 24x and gives 30720.
  const struct {
    int32_t zoom;
    double height;
  } cases[] = {{0, 640}, {1, 1280}, {2, 2560}, {3, 5120}, {4, 10240}, {5, 15360}, {6, 20480}, {7, 30720}};
  for (const auto& c : cases) {
    editor->curZoom = c.zoom;
    editor->updateZoom();
    auto grid = editor->gridBG.cast<editors::ChartGridSprite>();
    ASSERT_TRUE(grid);
    // Nine columns of 40 px: the event column and eight lanes. Zoom stretches only the height, so
    // the width is the same in every case.
    EXPECT_DOUBLE_EQ(grid->get_width(), 360) << c.zoom;
    EXPECT_DOUBLE_EQ(grid->get_height(), c.height) << c.zoom;
    // The tile is two rows of 40 px. A single frame as tall as the grid would reach 30720 px at
    // the deepest zoom, far beyond common texture limits.
    EXPECT_EQ(grid->frameHeight, 80) << "one two-row tile, never the grid's height";
    // The upper half is the current section and the lower half the preview of the next one, so the
    // cover has to start exactly at the middle whatever the zoom.
    EXPECT_DOUBLE_EQ(editor->gridCover->get_y(), c.height / 2);
    // Three steps into the section is three rows down: 120 px at 1x, 60 px at 0.5x and 3 * 40 * 24
    // = 2880 px at the deepest zoom.
    EXPECT_DOUBLE_EQ(editor->getYfromStrum(3 * Conductor::stepCrochet, false), 3 * 40 * editor->zoomFactor());
  }
  // Returns to 1x because the loop ended at the deepest zoom and the beat line positions below are
  // worked out for 40 px a step.
  editor->curZoom = 1;
  editor->updateZoom();
  EXPECT_EQ(editor->zoomTxt->get_text(), "Zoom: 1x");
  // The event column ends at x 40 and the first four lanes at 40 + 4 * 40 = 200, so this line
  // parts the two sides' lanes.
  EXPECT_DOUBLE_EQ(editor->laneSeparator->get_x(), 200);
  EXPECT_DOUBLE_EQ(editor->eventSeparator->get_x(), 40);
  EXPECT_EQ(editor->gridLayer->members.size(), 4u) << "no beat lines without vortex";
  // Setting the static alone draws nothing; the grid layer has to be reloaded before the lines
  // appear.
  ChartingState::vortex = true;
  editor->reloadGridLayer();
  ASSERT_EQ(editor->beatLines.size(), 3u);
  // A beat is four steps, 160 px at 1x. The lines fall at 160, 320 and 480, inside the section
  // only: its top edge at 0 and its end at 640 get none.
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(editor->beatLines[static_cast<size_t>(i)]->get_y(), 160.0 * (i + 1));
  EXPECT_EQ(editor->gridLayer->members.size(), 7u);
  editor->curZoom = 0;
  editor->updateZoom();
  EXPECT_EQ(editor->zoomTxt->get_text(), "Zoom: 0.5x");
}

TEST_F(ChartingStateTest, SectionStartsFollowTheTempoChanges) {
  auto editor = open();
  auto sections = editor->sections();
  while (sections->items.size() < 5) editor->addSection();
  const struct {
    int32_t section;
    double start;
  } plain[] = {{0, 0}, {1, 1600}, {2, 3200}, {3, 4800}};
  for (const auto& c : plain) {
    // The start time is worked out from this static on each call, so the test can set it directly
    // without changing section or redrawing.
    ChartingState::curSection = c.section;
    // At 150 bpm a step lasts 100 ms, so each 16-step section adds 1600 ms.
    EXPECT_DOUBLE_EQ(editor->sectionStartTime(), c.start) << c.section;
  }
  // The tempo and the flag are set as a pair here: the flag marks the section as a tempo change
  // and bpm gives the new value.
  editor->sectionAt(1)->set("changeBPM", Value(true));
  editor->sectionAt(1)->set("bpm", Value(100));
  ChartingState::curSection = 2;
  // At 100 bpm a step lasts 150 ms and section 1 takes 16 * 150 = 2400 ms. Section 0 keeps its
  // 1600 ms, so section 2 starts at 4000.
  EXPECT_DOUBLE_EQ(editor->sectionStartTime(), 1600 + 2400);
  // The argument is an offset in sections from the current one, so this asks for section 3.
  // Section 2 has no tempo of its own and also lasts 2400 ms, which gives 6400.
  EXPECT_DOUBLE_EQ(editor->sectionStartTime(1), 1600 + 2400 + 2400) << "the new tempo goes on";
}

TEST_F(ChartingStateTest, NotesMarkersLabelsAndBarsAreDrawnFromTheRecords) {
  auto editor = open();
  auto notes = notesOf(editor, 0);
  // The fourth value of a note record is its type. This one is a number, the older form, and
  // drawing is expected to replace it with the type's name.
  notes->push(Value(Array::of({Value(1000), Value(2), Value(0), Value(1)})));
  notes->push(Value(Array::of({Value(1100), Value(3), Value(0), Value("")})));
  // A type name the editor does not know stays in the record and is labelled "?", since it has no
  // number to show.
  notes->push(Value(Array::of({Value(1200), Value(0), Value(0), Value("Not A Type")})));
  // A time before the section's start, to reach the clamp on the drawn position. Lane 6 also
  // belongs to the second group of four, so its note has noteData 2.
  notes->push(Value(Array::of({Value(-400.0), Value(6), Value(100)})));
  editor->events()->push(Value(Array::of(
      {Value(800), Value(Array::of({Value(Array::of({Value("Hey!"), Value(""), Value("")})),
                                    Value(Array::of({Value("Kill Henchmen"), Value(""), Value("")})),
                                    Value(Array::of({Value("Set GF Speed"), Value(""), Value("")}))}))})));
  // Besides rebuilding the drawn groups, this call rewrites note types in the chart's own records,
  // which is why the checks that follow read the arrays in `notes` again.
  editor->updateGrid();

  EXPECT_EQ(notes->items[2].asArray()->items[3].toString(), "Alt Animation") << "old numeric type named";
  EXPECT_EQ(notes->items[3].asArray()->items.size(), 3u) << "empty type dropped";
  std::vector<std::string> labels;
  for (const auto& label : editor->curRenderedNoteType->members) labels.push_back(label->get_text());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "1"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "?"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "3 Events:\nHey!, Kill Henchmen, Set GF Speed"), labels.end());
  // A group with one event shows its time and both values, while the group of three above lists
  // only the names under a count.
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Event: Hey! (200 ms)\nValue 1: BF\nValue 2: 0.6"), labels.end());

  // Finds a drawn note by time and by lane within its side, so lane 5 is looked up as 1 and an
  // event as -1. It does not compare sides: of two notes at one time in lanes 1 and 5, it would
  // return the first drawn.
  const auto drawn = [&](double time, int32_t noteData) -> Ref<Note> {
    for (const auto& n : editor->curRenderedNotes->members)
      if (n->strumTime == time && n->noteData == noteData) return n;
    return nullptr;
  };
  ASSERT_TRUE(drawn(300, 1));
  // Lanes start one column in, after the event column, so lane 5 is at (5 + 1) * 40 = 240.
  EXPECT_DOUBLE_EQ(drawn(300, 1)->get_x(), 240) << "lane 5";
  EXPECT_DOUBLE_EQ(drawn(300, 1)->get_y(), 120) << "3 steps in";
  ASSERT_TRUE(drawn(200, -1));
  EXPECT_DOUBLE_EQ(drawn(200, -1)->get_x(), 0) << "event column";
  ASSERT_TRUE(drawn(-400, 2));
  // At 40 px per 100 ms, -400 ms would put the note at -160; the lowest position given is -150.
  EXPECT_DOUBLE_EQ(drawn(-400, 2)->get_y(), -150) << "clamped";
  for (const auto& label : editor->curRenderedNoteType->members) {
    if (label->get_text().rfind("3 Events", 0) == 0) {
      EXPECT_DOUBLE_EQ(label->yAdd, 8);
    }
  }

  // Bars: 600 ms hold of 200 ms (two steps) and the clamped note's one step.
  std::vector<std::pair<double, double>> bars;
  // Position and height are gathered as pairs, so that a right height on the wrong bar cannot
  // pass. The values are whole numbers, which doubles hold exactly, so std::find can compare them
  // with ==.
  for (const auto& bar : editor->curRenderedSustains->members) bars.push_back({bar->get_y(), bar->get_height()});
  // The note at 600 ms is at y 240 and its bar starts half a cell lower, at 260. Two steps are 80
  // px, plus the same 20, which makes 100.
  EXPECT_NE(std::find(bars.begin(), bars.end(), std::make_pair(240.0 + 20, 100.0)), bars.end());
  // The bar starts 20 px below -160, the note's place before the clamp, and not below the -150
  // where the note is drawn. One step gives 40 + 20 = 60.
  EXPECT_NE(std::find(bars.begin(), bars.end(), std::make_pair(-140.0, 60.0)), bars.end());

  // The preview: section 1's note dimmed in the lower half; none after the last section.
  ASSERT_EQ(editor->nextRenderedNotes->members.size(), 1u);
  EXPECT_DOUBLE_EQ(editor->nextRenderedNotes->members[0]->get_alpha(), 0.6);
  // The preview half begins at 640 at this zoom, and the note lies one step, 40 px, into section
  // 1.
  EXPECT_DOUBLE_EQ(editor->nextRenderedNotes->members[0]->get_y(), 640 + 40);
  // The chart has three sections, so section 2 is the last and has nothing after it to preview.
  editor->changeSection(2);
  EXPECT_TRUE(editor->nextRenderedNotes->members.empty());
}

// The grid keeps what it drew: a section change shows the preview's notes
// in the section's place, a later one takes the notes let go for its new
// preview, and an edit makes only the edited note again. Every note drawn
// from a kept one matches what a fresh drawing of its record gives.
TEST_F(ChartingStateTest, ASectionChangeMakesOnlyTheNotesNewToTheView) {
  auto editor = open();
  while (editor->sections()->items.size() < 6) editor->addSection();
  for (int32_t s = 1; s <= 4; ++s) {
    // The owner of lanes 0 to 3 alternates from section to section, so a note object used again
    // for another section cannot simply keep the side it had.
    editor->sectionAt(s)->set("mustHitSection", Value(s % 2 == 0));
    // Eight notes a section, one in each lane: those at 0, 3 and 6 hold for 200 ms and the one at
    // 5 has a type. Section 1 also keeps the fixture's own note, and the full comparison below is
    // run only on sections 2 and 3.
    auto notes = notesOf(editor, s);
    for (int32_t n = 0; n < 8; ++n)
      notes->push(Value(Array::of({Value(1600.0 * s + n * 100), Value(n), Value(n % 3 == 0 ? 200.0 : 0.0),
                                   n == 5 ? Value("Hey!") : Value()})));
  }
  // Draws each record of the current section afresh and compares it with the note on screen, so a
  // property left over from an object's earlier use shows up as a difference. An ASSERT in here
  // leaves only the lambda; the test itself goes on.
  const auto matchesFresh = [&](const char* when) {
    Ref<Array> records = notesOf(editor, ChartingState::curSection);
    // The loop indexes both lists with the same i, so their sizes have to agree first. It also
    // relies on notes being drawn in the order of their records.
    ASSERT_EQ(editor->curRenderedNotes->members.size(), records->items.size()) << when;
    for (size_t i = 0; i < records->items.size(); ++i) {
      const Ref<Note>& drawn = editor->curRenderedNotes->members[i];
      Ref<Note> fresh = editor->setupNoteData(records->items[i], false);
      EXPECT_EQ(drawn->strumTime, fresh->strumTime) << when << " " << i;
      EXPECT_EQ(drawn->noteData, fresh->noteData) << when << " " << i;
      EXPECT_EQ(drawn->sustainLength, fresh->sustainLength) << when << " " << i;
      EXPECT_EQ(drawn->get_noteType(), fresh->get_noteType()) << when << " " << i;
      EXPECT_DOUBLE_EQ(drawn->get_x(), fresh->get_x()) << when << " " << i;
      EXPECT_DOUBLE_EQ(drawn->get_y(), fresh->get_y()) << when << " " << i;
      // A note taken over from the preview was drawn at 0.6 and has to be brought back to full
      // opacity.
      EXPECT_DOUBLE_EQ(drawn->get_alpha(), 1) << when << " " << i;
      EXPECT_EQ(drawn->get_color(), flixel::util::FlxColor(0xFFFFFFFFu)) << when << " " << i;
    }
    // One bar for each of the holds at 0, 3 and 6. Each is 200 ms, two steps, so its height is 80
    // + 20 = 100.
    EXPECT_EQ(editor->curRenderedSustains->members.size(), 3u) << when;
    for (const auto& bar : editor->curRenderedSustains->members) EXPECT_DOUBLE_EQ(bar->get_height(), 100) << when;
    ASSERT_EQ(editor->curRenderedNoteType->members.size(), 1u) << when;
    EXPECT_EQ(editor->curRenderedNoteType->members[0]->get_text(), "2") << when;
  };
  // Addresses kept to tell whether a note object has been on screen before. They are only compared
  // and never followed, since the notes may be gone by then.
  std::vector<Note*> seen;
  const auto remember = [&] {
    for (const auto* group : {editor->curRenderedNotes.get(), editor->nextRenderedNotes.get()})
      for (const auto& n : group->members) seen.push_back(n.get());
  };
  // True when every note of the group has been recorded already, which means the change made no
  // new object. An empty group also gives true.
  const auto allSeen = [&](const editors::ChartingState::NoteGroup& group) {
    for (const auto& n : group.members)
      if (std::find(seen.begin(), seen.end(), n.get()) == seen.end()) return false;
    return true;
  };

  editor->changeSection(1);
  game.frame();
  remember();
  // A copy of the list, which also holds a reference to each note, so the comparison after the
  // section change is with objects that still exist.
  const std::vector<Ref<Note>> preview = editor->nextRenderedNotes->members;
  editor->changeSection(2);
  EXPECT_EQ(editor->curRenderedNotes->members.get(), preview) << "the preview's notes, now shown";
  matchesFresh("shown from the preview");

  // The frame after, the section's old notes draw the new preview.
  game.frame();
  // Recorded again because the change to section 2 brought in section 3's notes as its preview,
  // and the next change shows those as the current section.
  remember();
  editor->changeSection(3);
  EXPECT_TRUE(allSeen(*editor->curRenderedNotes));
  EXPECT_TRUE(allSeen(*editor->nextRenderedNotes)) << "the preview from notes let go";
  matchesFresh("shown after a frame");
  for (const auto& n : editor->nextRenderedNotes->members) EXPECT_DOUBLE_EQ(n->get_alpha(), 0.6);

  // An edit: only the edited record's note changes.
  const std::vector<Ref<Note>> before = editor->curRenderedNotes->members;
  // changeNoteSustain works on the selected record, so pointing the selection at record 1 is
  // enough to edit it. That record had no hold, and one step makes it 100 ms.
  editor->curSelectedNote = notesOf(editor, 3)->items[1].asArray();
  editor->changeNoteSustain(Conductor::stepCrochet);
  ASSERT_EQ(editor->curRenderedNotes->members.size(), before.size());
  // The address must be the same for every index but 1. `before` still holds the old note 1, so
  // its replacement cannot be given the same address and pass for it.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(editor->curRenderedNotes->members[i] == before[i], i != 1) << i;
  EXPECT_DOUBLE_EQ(editor->curRenderedNotes->members[1]->sustainLength, 100);
  // The three holds from before and the one the edit has just given to record 1.
  EXPECT_EQ(editor->curRenderedSustains->members.size(), 4u);
}

TEST_F(ChartingStateTest, AddingDeletingSelectingAndUndoing) {
  auto editor = open();
  auto notes = notesOf(editor, 0);
  const size_t before = notes->items.size();
  game.key(true, flixel::input::keyboard::FlxKey::CONTROL);
  // A frame has to pass for the key press to reach the input state, and another after the release,
  // or later calls to addNote would mirror their notes too.
  game.frame();
  editor->addNote(500.0, 2, 0);
  game.key(false, flixel::input::keyboard::FlxKey::CONTROL);
  game.frame();
  ASSERT_EQ(notes->items.size(), before + 2) << "the mirrored note too";
  EXPECT_EQ(notes->items[before].asArray()->items[1].asInt(), 2);
  // The mirrored note is in the same lane of the other side, four further on: 2 becomes 6.
  EXPECT_EQ(notes->items[before + 1].asArray()->items[1].asInt(), 6);
  // The selection stays on the note that was asked for, not on its mirror, although the mirror is
  // added after it.
  EXPECT_EQ(editor->curSelectedNote.get(), notes->items[before].asArray().get());
  EXPECT_EQ(editor->strumTimeInputText->get_text(), "500");

  editor->changeNoteSustain(Conductor::stepCrochet);
  EXPECT_DOUBLE_EQ(editor->curSelectedNote->items[2].asFloat(), 100);
  editor->changeNoteSustain(-150);
  EXPECT_DOUBLE_EQ(editor->curSelectedNote->items[2].asFloat(), 0) << "never below 0";

  // Lane -1 adds an event group to the song's events instead of a note to the section. It also
  // becomes the selection, which the next steps depend on.
  editor->addNote(900.0, -1);
  EXPECT_EQ(editor->selectedEventText->get_text(), "Selected Event: 1 / 1");
  auto group = editor->curSelectedNote;
  editor->changeNoteSustain(100);
  // A group is a time and a list of events. A sustain written at index 2, as for a note, would add
  // a third item to it.
  EXPECT_EQ(group->items.size(), 2u) << "an event group has no sustain";

  // Deleting the drawn lane-2 note at 500 ms clears the selection once it is selected.
  Ref<Note> drawn;
  // The mirror in lane 6 has the same time and the same noteData of 2, so only mustPress tells the
  // two drawn notes apart.
  for (const auto& n : editor->curRenderedNotes->members)
    if (!drawn && n->strumTime == 500 && n->noteData == 2 && n->mustPress) drawn = n;
  ASSERT_TRUE(drawn);
  // The event group added above is still the selection, so the note is selected first; otherwise
  // the check that deleting clears the selection would not be about this note.
  editor->selectNote(drawn);
  EXPECT_EQ(editor->curSelectedNote.get(), notes->items[before].asArray().get());
  editor->deleteNote(drawn);
  EXPECT_FALSE(editor->curSelectedNote);
  EXPECT_EQ(notes->items.size(), before + 1);

  editor->undo();
  // The section's list is fetched from the editor again, since after an undo the array held in
  // `notes` cannot be taken for the one in the chart.
  EXPECT_EQ(editor->sectionNotes(0)->items.size(), before + 2) << "the deleted note is back";
  editor->redo();
  EXPECT_EQ(editor->sectionNotes(0)->items.size(), before + 1);
  // Undo and redo must put their lists inside the record that song play reads. If the editor went
  // on with lists of its own, later edits would not reach the game.
  EXPECT_EQ(PlayState::SONG.get("notes").asArray().get(), editor->sections().get()) << "restored in the shared record";
  // Emptying the history leaves undo with nothing to restore, the case in which it gives a message
  // and changes no chart.
  editor->undos.clear();
  editor->undo();
  EXPECT_EQ(editor->lastFileMessage, "Nothing to undo");

  editor->clearSong();
  for (const auto& s : editor->sections()->items) EXPECT_TRUE(s.get("sectionNotes").asArray()->items.empty());
  // The fixture's own event group and the one added at 900 ms.
  EXPECT_EQ(editor->events()->items.size(), 2u) << "clearing notes keeps the events";
}

TEST_F(ChartingStateTest, TheDispatcherEditsTheSongAndTheSelection) {
  auto editor = open();

  editor->noteSplashesInputText->set_text("pinkSplashes");
  // The test sends the event by hand. The control passed as sender is what tells the dispatcher
  // which member of the song to change.
  editor->getEvent("change_input_text", editor->noteSplashesInputText, Value(), nullptr);
  EXPECT_EQ(editor->_song.get("splashSkin").toString(), "pinkSplashes");
  editor->noteSkinInputText->set_text("otherNotes");
  editor->getEvent("change_input_text", editor->noteSkinInputText, Value(), nullptr);
  // Unlike the splash skin above, the note skin's typed text is not stored in the chart by this
  // event.
  EXPECT_EQ(editor->_song.get("arrowSkin").toString(), "");

  editor->addNote(300.5, 1, 0);
  // Holds the record itself, so it can be followed when the new time takes it out of section 0.
  auto record = editor->curSelectedNote;
  editor->strumTimeInputText->set_text("");
  editor->getEvent("change_input_text", editor->strumTimeInputText, Value(), nullptr);
  EXPECT_DOUBLE_EQ(record->items[0].asFloat(), 300.5) << "a cleared field moves nothing";
  editor->strumTimeInputText->set_text("1800");
  editor->getEvent("change_input_text", editor->strumTimeInputText, Value(), nullptr);
  // Sections last 1600 ms here, so 1800 lies in section 1 and the record has to leave section 0.
  EXPECT_DOUBLE_EQ(record->items[0].asFloat(), 1800);
  const auto& next = editor->sectionNotes(1)->items;
  // Looks for the very same array and not an equal one: the note is moved, so references such as
  // the selection stay valid.
  EXPECT_NE(std::find_if(next.begin(), next.end(), [&](const Value& v) { return v.asArray() == record; }), next.end())
      << "moved to the section its time lies in";

  editor->stepperSusLength->set_value(50);
  // With nothing selected there is no note to take the length, so the stepper is expected to fall
  // back to 0 and not keep a value that belongs to no note.
  editor->curSelectedNote = nullptr;
  editor->getEvent("change_numeric_stepper", editor->stepperSusLength, Value(), nullptr);
  EXPECT_DOUBLE_EQ(editor->stepperSusLength->get_value(), 0);

  editor->check_mustHitSection->set_checked(false);
  editor->getEvent("click_check_box", editor->check_mustHitSection, Value(), nullptr);
  EXPECT_FALSE(editor->sectionAt(0)->get("mustHitSection").truthy());

  editor->stepperBPM->set_value(400);
  editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, editor->stepperBPM, Value(), nullptr);
  // 400 is above the stepper's maximum, so the value is held at 339. The checks below show that
  // the limited value, not the typed one, goes to the Conductor and the song.
  EXPECT_DOUBLE_EQ(editor->stepperBPM->get_value(), 339);
  EXPECT_DOUBLE_EQ(Conductor::bpm, 339);
  EXPECT_DOUBLE_EQ(Song::numberOf(editor->_song, "bpm"), 339) << "the tempo map reads the new tempo";
  // A section tempo edit rebuilds the map at once, from the new base tempo.
  editor->changeSection(1, false);
  editor->sectionAt(1)->set("changeBPM", Value(true));
  editor->stepperSectionBPM->set_value(100);
  editor->getEvent("change_numeric_stepper", editor->stepperSectionBPM, Value(), nullptr);
  // front() on an empty map would be undefined behaviour, so the test stops here if no tempo
  // change was found.
  ASSERT_FALSE(Conductor::bpmChangeMap.empty());
  EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap.front()->bpm, 100);
  // Section 0 is four beats at the new base tempo, 4 * 60000 / 339, about 708 ms. With the old 150
  // bpm it would be 1600, so this shows that the map was rebuilt from the new tempo.
  EXPECT_NEAR(Conductor::bpmChangeMap.front()->songTime, 4 * 60000.0 / 339, 1e-6);
}

TEST_F(ChartingStateTest, SavesGoThroughTheDialogInTheirExactForms) {
  auto editor = open();
  const std::string target = folder.root + "/saved.json";
  // Answers are queued before the saves that use them and are taken in order, one to each save.
  dialog->choose(target);
  dialog->choose(folder.root + "/again.json");
  // Placed ahead of the fixture's group at 200 ms, so the list is out of order and the save has
  // something to sort.
  editor->events()->items.insert(editor->events()->items.begin(),
                                 Value(Array::of({Value(900), Value(make<Array>())})));
  editor->saveLevel();
  editor->saveLevel();
  ASSERT_EQ(dialog->requests.size(), 2u);
  EXPECT_EQ(dialog->requests[0].suggestedName, "milk-tea.json");
  // The file reference is let go once the dialog has finished. The same is checked below after a
  // failed write and after a cancel.
  EXPECT_FALSE(editor->_file);
  const std::string text = savedText(target);
  EXPECT_EQ(text, savedText(folder.root + "/again.json")) << "two saves, one text";
  EXPECT_EQ(text.substr(0, 12), "{\n\t\"song\": {");
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(text.substr(text.size() - 4), "\t}\n}");
  EXPECT_NE(text.find("\"bpm\": 150,"), std::string::npos);
  EXPECT_NE(text.find("\"speed\": 2.5,"), std::string::npos);
  EXPECT_LT(text.find("200"), text.find("900")) << "events sorted";
  // The sort is done on the chart's own list, so an index into the events taken before a save may
  // point to another group after it.
  EXPECT_DOUBLE_EQ(editor->events()->items[0].asArray()->items[0].asFloat(), 200) << "sorted in the editor too";

  // The autosave is the same chart on a single line, without the tabs and line breaks of the file
  // form.
  const std::string compact = editor->autosaveText();
  EXPECT_EQ(compact.substr(0, 10), "{\"song\":{\"");
  EXPECT_EQ(compact.find('\n'), std::string::npos);

  dialog->choose(folder.root + "/events.json");
  editor->saveEvents();
  EXPECT_EQ(dialog->requests.back().suggestedName, "events.json");
  const std::string events = savedText(folder.root + "/events.json");
  // An events file has the shape of a whole chart: the notes are an empty list and members without
  // a value are written as null, not left out.
  EXPECT_NE(events.find("\"notes\": []"), std::string::npos);
  EXPECT_NE(events.find("\"player3\": null"), std::string::npos);
  EXPECT_NE(events.find("\"validScore\": false"), std::string::npos);

  dialog->fail("disk full");
  editor->saveLevel();
  EXPECT_FALSE(editor->_file);
  EXPECT_NE(editor->lastFileMessage.find("disk full"), std::string::npos) << "a failed write is told";
  // Cleared so that the last check cannot be answered by the message of the failed write.
  editor->lastFileMessage.clear();
  dialog->cancel();
  editor->saveLevel();
  EXPECT_FALSE(editor->_file);
  EXPECT_EQ(editor->lastFileMessage, "") << "a cancel stays silent";
}

TEST_F(ChartingStateTest, WhatTheEditorSavesSongPlayLoadsAndPlays) {
  auto editor = open();
  // Edits: a note added, one deleted, a sustain, an event group, the tempo and the speed.
  editor->addNote(450.0, 6, 3);
  // Acts on the note just added, since adding selects it. The hold is two steps, 200 ms at the 150
  // bpm still in force.
  editor->changeNoteSustain(Conductor::stepCrochet * 2);
  for (const auto& n : editor->curRenderedNotes->members)
    if (n->strumTime == 600) {
      editor->deleteNote(n);
      // Deleting changes the group this loop is walking through, so the loop must end at once and
      // not touch its iterator again.
      break;
    }
  editor->addNote(1000.0, -1);
  editor->stepperBPM->set_value(160);
  editor->getEvent("change_numeric_stepper", editor->stepperBPM, Value(), nullptr);
  editor->stepperSpeed->set_value(3.2);
  editor->getEvent("change_numeric_stepper", editor->stepperSpeed, Value(), nullptr);

  // Puts a file in the song's folder first, so that the folder exists when the dialog writes the
  // chart there.
  gametest::writeFile(folder.assets + "/data/milk-tea/placeholder.txt", "");
  const std::string chartPath = folder.assets + "/data/milk-tea/milk-tea.json";
  dialog->choose(chartPath);
  editor->saveLevel();
  const std::string written = platform::rt::FileSystem::getContent(chartPath);

  Value loaded = Song::loadFromJson("milk-tea", "milk-tea");
  // The loaded chart is a separate record, so the two are compared as JSON text, member by member.
  const auto compactOf = [](const Value& v, const char* key) { return platform::rt::Json::stringify(v.get(key)); };
  for (const char* key : {"notes", "events", "bpm", "speed", "player1", "player2", "stage"})
    EXPECT_EQ(compactOf(loaded, key), compactOf(editor->_song, key)) << key;
  // The autosave is a second way of writing the chart, so it has to come through the same parser
  // with the same notes and events.
  EXPECT_EQ(platform::rt::Json::stringify(Song::parseJSONshit(editor->autosaveText()).get("notes")),
            platform::rt::Json::stringify(editor->_song.get("notes")));
  EXPECT_EQ(platform::rt::Json::stringify(Song::parseJSONshit(editor->autosaveText()).get("events")),
            platform::rt::Json::stringify(editor->_song.get("events")));

  // Song play's note generation: the added hold at 450 ms on the opponent's lane 2.
  PlayState::SONG = loaded;
  auto play = game.show(make<PlayState>());
  ASSERT_TRUE(play->generatedMusic);
  bool found = false;
  // Lane 6 in a section the player sings is the opponent's lane 2, so noteData is 2 and mustPress
  // false. Type 3 was given as a number and comes back as its name. Sustain pieces are passed
  // over, so only the head of the hold counts.
  for (const auto& note : play->unspawnNotes)
    if (!note->isSustainNote && note->strumTime == 450 && note->noteData == 2 && !note->mustPress &&
        note->get_noteType() == std::optional<std::string>("Hurt Note"))
      found = true;
  EXPECT_TRUE(found);
  EXPECT_FALSE(written.empty());
}

TEST_F(ChartingStateTest, AutosaveAndLoadAutosaveKeepTheChart) {
  auto editor = open();
  editor->addNote(250.0, 3, 0);
  editor->autosaveSong();
  const Value stored = flixel::FlxG::save->data->get("autosave");
  ASSERT_TRUE(stored.isString());
  EXPECT_EQ(stored.asString(), editor->autosaveText());
  // Taken before the load, which replaces the chart in PlayState::SONG.
  const std::string before = platform::rt::Json::stringify(editor->_song.get("notes"));
  EXPECT_TRUE(editor->loadAutosave());
  // The picker is looked for only after a frame has run, and so is the leave prompt that follows a
  // chosen row.
  game.frame();
  ASSERT_NE(editors::AutosavePicker::get_open(), nullptr) << "the recoveries are listed";
  editors::AutosavePicker::get_open()->loadRow(0);
  game.frame();
  ASSERT_NE(editors::LeavePrompt::get_open(), nullptr) << "the chart holds an edit no file has";
  editors::LeavePrompt::get_open()->answerLeave();
  EXPECT_EQ(platform::rt::Json::stringify(PlayState::SONG.get("notes")), before);
}

// A modder's edits outlive a quit: the autosave follows the chart while the
// editor runs (written off the frame, a few seconds apart) and once more when
// the window closes or the game is stopped; Load Autosave brings it back.
TEST_F(ChartingStateTest, TheAutosaveFollowsTheChartAndSurvivesAQuit) {
  auto editor = open();
  auto& store = *flixel::FlxG::save->_sharedObject;
  const std::string earlier = "{\"song\":{\"song\":\"earlier work\"}}";
  flixel::FlxG::save->data->set("autosave", Value(earlier));
  // Autosaves may still be on their way to the disk in the background, so this waits for them
  // first. It then decodes the file itself, because the save data in memory would show the new
  // text even if nothing had been written.
  auto storedOnDisk = [&store]() {
    store.waitForBackground();
    auto record = platform::storage::SharedObject::decode(platform::rt::FileSystem::getContent(store.get_filePath()));
    return record->get("autosave").toString();
  };
  // One second more than the interval, so at least one autosave falls due while the chart is still
  // unedited.
  game.seconds(ChartingState::AUTOSAVE_INTERVAL + 1);
  EXPECT_EQ(flixel::FlxG::save->data->get("autosave").toString(), earlier)
      << "opening a chart does not replace the autosave of earlier work";

  editor->addNote(250.0, 3, 0);
  game.seconds(ChartingState::AUTOSAVE_INTERVAL + 1);
  EXPECT_EQ(storedOnDisk(), editor->autosaveText()) << "written a few seconds after the edit";

  // An edit right before the window closes, then one before a SIGTERM.
  struct Quit {
    // True for a close that could still be answered with a question, false for a stop from outside
    // that cannot wait for one. The autosave has to be written in both.
    bool askable;
    double time;
  } quits[] = {{true, 500}, {false, 750}};
  for (const Quit& quit : quits) {
    SCOPED_TRACE(quit.askable ? "window closed" : "stopped from outside");
    // No frame runs between this edit and the close event, so the timed autosave cannot be what
    // saves it.
    editor->addNote(quit.time, 1, 0);
    platform::app::WindowEvent close;
    close.type = platform::app::WindowEventType::Close;
    close.askable = quit.askable;
    // The write belongs to this call: the check below reads the file straight after it returns.
    EXPECT_TRUE(QuitGuard::allowQuit(close)) << "the chart editor does not hold the game";
    EXPECT_EQ(storedOnDisk(), editor->autosaveText()) << "the last edit is in the autosave at once";
  }
  const std::string kept = editor->autosaveText();

  // The next run: another chart, then Load Autosave.
  flixel::FlxG::save->data->set("autosave", Value(storedOnDisk()));
  // The line above puts the text read from the disk into the save data, so the next editor
  // recovers what was really written.
  forgetTheRun();
  auto next = open("");
  EXPECT_TRUE(next->loadAutosave());
  game.frame();
  ASSERT_NE(editors::AutosavePicker::get_open(), nullptr);
  EXPECT_EQ(editors::AutosavePicker::get_open()->get_rowTexts().size(), 2u) << "this chart's, and the earlier work's";
  editors::AutosavePicker::get_open()->loadRow(0);
  // Unlike the load in the test before, this one replaces a chart nobody has edited, so the row
  // loads without a question.
  EXPECT_EQ(editors::LeavePrompt::get_open(), nullptr) << "the new chart holds no edit";
  EXPECT_EQ(platform::rt::Json::stringify(PlayState::SONG.get("notes")),
            platform::rt::Json::stringify(Song::parseJSONshit(kept).get("notes")));
}

// Reload JSON and Load Autosave put another chart in the editor: with edits
// no file has, they ask first.
TEST_F(ChartingStateTest, LoadsThatReplaceAnEditedChartAskFirst) {
  // The reload reads the song's chart from its folder, so the chart that open() shows is also
  // placed there as a file.
  gametest::writeFile(folder.assets + "/data/milk-tea/milk-tea.json", chart_editor_test::kChart);
  auto editor = open();
  EXPECT_TRUE(editor->loadJson(editor->_song.get("song").toString()));
  EXPECT_EQ(editors::LeavePrompt::get_open(), nullptr) << "nothing edited: no question";
  game.frame();
  game.frame();
  // The reload puts a new editor on screen, so the old reference would lead to a screen that has
  // been left. The running one is fetched before it is edited.
  editor = flixel::FlxG::get_state().cast<ChartingState>();
  ASSERT_TRUE(editor);
  editor->addNote(250.0, 3, 0);
  const std::string edited = editor->autosaveText();
  // Stay has to come first: it leaves the edited chart open, so the second pass still has edits to
  // ask about. After Leave the editor shows the file's chart.
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "Leave" : "Stay");
    EXPECT_TRUE(editor->loadJson(editor->_song.get("song").toString()));
    game.frame();
    ASSERT_NE(editors::LeavePrompt::get_open(), nullptr);
    if (leave)
      editors::LeavePrompt::get_open()->answerLeave();
    else
      editors::LeavePrompt::get_open()->answerStay();
    game.frame();
    game.frame();
    auto shown = flixel::FlxG::get_state().cast<ChartingState>();
    ASSERT_TRUE(shown);
    // With Stay the text still equals the edited one; with Leave it must differ, because the chart
    // from the file lacks the note at 250 ms.
    EXPECT_EQ(shown->autosaveText() == edited, !leave);
  }
  EXPECT_EQ(flixel::FlxG::save->data->get("autosave").toString(), edited) << "the edits left are in the autosave";
}

TEST_F(ChartingStateTest, BrokenChartsAndFilesOpenWithFallbacks) {
  // Missing members, a NaN time written as null, an old numeric type and a missing time.
  auto editor = open(
      "{\"song\": {\"song\": \"odd\", \"bpm\": 120, \"notes\": [{\"sectionNotes\": [[null, 1, 0, 2], [100, 2]]}, {}],"
      " \"events\": [[500, [[\"a\", \"\", \"\"]]], [null, [[\"b\", \"\", \"\"]]], [10, [[\"c\"]]]]}}");
  ASSERT_TRUE(editor->gridBG);
  // Stops the test if the type was dropped, since the next line reads index 3.
  ASSERT_EQ(notesOf(editor, 0)->items[0].asArray()->items.size(), 4u) << "an old numeric type survives the opening";
  EXPECT_EQ(notesOf(editor, 0)->items[0].asArray()->items[3].toString(), "Hey!");
  dialog->choose(folder.root + "/odd.json");
  editor->saveLevel();
  std::vector<std::string> order;
  for (const auto& g : editor->events()->items) order.push_back(ChartingState::getEventName(g.asArray()->items[1]));
  // The group without a time counts as 0, so b comes first, then c at 10 and a at 500.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"})) << "none and NaN times sort as 0, stably";

  // A name that leads out of the characters folder gets the fallback icon, and so does a character
  // file that does not parse, as the next check shows.
  EXPECT_EQ(editor->loadHealthIconFromCharacter("../../etc/passwd"), "face");
  folder.writeCharacter("broken", "{ not json");
  EXPECT_EQ(editor->loadHealthIconFromCharacter("broken"), "face");
  EXPECT_EQ(editor->loadHealthIconFromCharacter("bf"), "bf");
  EXPECT_FALSE(ChartingState::isSafeName("a/b"));
  EXPECT_FALSE(ChartingState::isSafeName(".."));
  EXPECT_TRUE(ChartingState::isSafeName("milk-tea"));

  gametest::writeFile(folder.assets + "/data/odd/events.json", "{\"song\": broken");
  // Kept as text, because a reference to the list would change along with it and the comparison
  // would prove nothing.
  const auto eventsBefore = platform::rt::Json::stringify(editor->_song.get("events"));
  EXPECT_FALSE(editor->loadEvents());
  EXPECT_EQ(platform::rt::Json::stringify(editor->_song.get("events")), eventsBefore) << "a broken file replaces nothing";
  EXPECT_FALSE(editor->lastFileMessage.empty());
  gametest::writeFile(folder.assets + "/data/odd/events.json", "{\"song\": {\"song\": \"odd\"}}");
  EXPECT_TRUE(editor->loadEvents());
  // events() is used on the next line and needs an array there, so a member that is missing or
  // null has to stop the test here.
  ASSERT_TRUE(editor->_song.get("events").isArray()) << "a file without events gives none, not a missing list";
  EXPECT_TRUE(editor->events()->items.empty());
}

TEST_F(ChartingStateTest, CharacterAndStageListsComeFromTheFoldersOnce) {
  folder.writeCharacter("bf-dead", "{}");
  folder.writeCharacter("pico", "{}");
  // The same character in both the assets and the mods folder, to show that a name found twice is
  // listed once.
  folder.writeCharacter("pico", "{}", folder.root + "/mods");
  gametest::writeFile(folder.assets + "/data/characterList.txt", "dad\nbf\n");
  const auto characters = ChartingState::listCharacters();
  EXPECT_EQ(std::count(characters.begin(), characters.end(), "pico"), 1);
  // The character has a file of its own in the folder, yet it is left out of the list on offer.
  EXPECT_EQ(std::count(characters.begin(), characters.end(), "bf-dead"), 0);
  EXPECT_EQ(std::count(characters.begin(), characters.end(), "bf"), 1);
  // Names from the list file come first and in the file's own order, ahead of those found in the
  // folders.
  EXPECT_EQ(characters.front(), "dad");
  EXPECT_EQ(ChartingState::listStages(), std::vector<std::string>{"stage"});
}
