// The chart editor's frame under synthetic keys and mouse, with generated
// song tracks on the sound device: the key table, the input guard, mouse
// editing at computed cells, auto-follow, hit ticks and the metronome, the
// vortex keys and the three ways out.
#include <gtest/gtest.h>

#include "MusicBeatState.h"
#include "editors/EditorPlayState.h"
#include "editors/MasterEditorMenu.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/FlxSound.h"
#include "platform/media/SoundChannel.h"
#include "platform/storage/SharedObject.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "source/editors/ChartingStateTestSupport.h"

namespace charting_update_test {

using namespace chart_editor_test;
using flixel::FlxG;

// Tests that overwrite the static key lists in TitleState would leak them into later tests, so the
// fixture saves the three lists before each test and puts them back after it.
class ChartingUpdateTest : public ChartEditorTest {
 protected:
  void SetUp() override {
    ChartEditorTest::SetUp();
    keptMute = TitleState::muteKeys;
    keptDown = TitleState::volumeDownKeys;
    keptUp = TitleState::volumeUpKeys;
  }
  void TearDown() override {
    // The lists go back before the base teardown runs, the reverse of the order in SetUp.
    TitleState::muteKeys = keptMute;
    TitleState::volumeDownKeys = keptDown;
    TitleState::volumeUpKeys = keptUp;
    ChartEditorTest::TearDown();
  }
  // The tracks are written before the editor opens, so that it finds them on disk when it starts.
  // The default 7 s matters to the section tests: sections last 1.6 s, so section 4 (6.4 s) still
  // starts inside the audio and section 5 (8 s) does not.
  Ref<ChartingState> openWithTracks(double seconds = 7) {
    writeSongTracks(seconds);
    auto editor = open();
    game.frame();
    return editor;
  }
  // Dereferences the current music, so call it only once an editor with tracks is open. It looks
  // the sound up afresh on every call and holds no reference between calls.
  static flixel::system::FlxSound& music() { return *FlxG::sound->music; }

  std::vector<int32_t> keptMute, keptDown, keptUp;
};

}  // namespace charting_update_test

using charting_update_test::ChartingUpdateTest;
using namespace chart_editor_test;

// Drives one key per row and checks section, zoom and tab together, so a key that also changes
// something it should leave alone fails its row.
TEST_F(ChartingUpdateTest, SectionZoomAndTabKeysFollowTheTable) {
  auto editor = openWithTracks();
  // The chart text has two sections and the open editor has three. The rows rely on this: the last
  // section, reached by A from section 0, is index 2.
  ASSERT_EQ(editor->sections()->items.size(), 3u);
  const int32_t none = -1;
  // Shift makes A and D move four sections. Shift+A from 2 gives -2, and Shift+D from 1 gives 5,
  // whose start at 8 s lies beyond the 7 s track; both end up at 0.
  const struct {
    const char* name;
    int32_t section, zoom, tab, modifier, key;
    int32_t wantSection, wantZoom, wantTab;
  } cases[] = {
      {"A in section 0 goes to the last", 0, 1, 0, none, FlxKey::A, 2, 1, 0},
      {"Shift+A below 0 falls back to 0", 2, 1, 0, FlxKey::SHIFT, FlxKey::A, 0, 1, 0},
      {"A steps back one", 2, 1, 0, none, FlxKey::A, 1, 1, 0},
      {"D steps on one", 0, 1, 0, none, FlxKey::D, 1, 1, 0},
      {"Shift+D past the end falls back to 0", 1, 1, 0, FlxKey::SHIFT, FlxKey::D, 0, 1, 0},
      {"RIGHT without vortex is D", 0, 1, 0, none, FlxKey::RIGHT, 1, 1, 0},
      {"LEFT without vortex is A", 1, 1, 0, none, FlxKey::LEFT, 0, 1, 0},
      {"Ctrl+Z never zooms", 0, 1, 0, FlxKey::CONTROL, FlxKey::Z, 0, 1, 0},
      {"Z zooms out", 0, 1, 0, none, FlxKey::Z, 0, 0, 0},
      {"Z at zoom 0 does nothing", 0, 0, 0, none, FlxKey::Z, 0, 0, 0},
      {"X zooms in", 0, 1, 0, none, FlxKey::X, 0, 2, 0},
      {"X at the last zoom does nothing", 0, 7, 0, none, FlxKey::X, 0, 7, 0},
      {"TAB from the last tab to the first", 0, 1, 4, none, FlxKey::TAB, 0, 1, 0},
      {"Shift+TAB from the first tab to the last", 0, 1, 0, FlxKey::SHIFT, FlxKey::TAB, 0, 1, 4},
      {"TAB moves on one", 0, 1, 2, none, FlxKey::TAB, 0, 1, 3},
  };
  for (const auto& c : cases) {
    // Each row sets its own section, zoom and tab first, so rows don't depend on what the previous
    // one left. The zoom is written straight to the field, which is why updateZoom follows.
    editor->changeSection(c.section);
    editor->curZoom = c.zoom;
    editor->updateZoom();
    editor->UI_box->set_selected_tab(c.tab);
    if (c.modifier == none) press(c.key);
    else pressWith(c.modifier, c.key);
    EXPECT_EQ(ChartingState::curSection, c.wantSection) << c.name;
    EXPECT_EQ(editor->curZoom, c.wantZoom) << c.name;
    EXPECT_EQ(editor->UI_box->get_selected_tab(), c.wantTab) << c.name;
  }
  // A manual change moves the music to the section's start.
  editor->changeSection(0);
  press(FlxKey::D);
  // Section 1 starts after 16 steps of 100 ms, which is 1600 ms.
  EXPECT_DOUBLE_EQ(music().get_time(), 1600);
}

// Covers the transport keys in one run: play and pause, seeking, scrubbing, rewinding, then
// sustain edits. Later parts need the music paused, because a playing track would move the time
// between a seek and its check.
TEST_F(ChartingUpdateTest, PlaybackScrubbingAndSustainKeys) {
  auto editor = openWithTracks();
  ASSERT_GT(music().get_length(), 3000);
  EXPECT_FALSE(music().get_playing());
  press(FlxKey::SPACE);
  EXPECT_TRUE(music().get_playing());
  EXPECT_TRUE(editor->vocals->get_playing()) << "the vocals follow";
  // Both tracks are decoded whole: a seek moves the playback on its channel.
  ASSERT_TRUE(music().get_channel() && editor->vocals->get_channel());
  EXPECT_TRUE(music().get_channel()->get_isStatic());
  EXPECT_TRUE(editor->vocals->get_channel()->get_isStatic());
  // Kept to compare after the seek: the same channel object shows that set_time moved the running
  // playback and did not start a new one.
  const auto playback = music().get_channel();
  music().set_time(2500);
  EXPECT_EQ(music().get_channel(), playback);
  EXPECT_DOUBLE_EQ(music().get_time(), 2500);
  press(FlxKey::SPACE);
  EXPECT_FALSE(music().get_playing());
  EXPECT_FALSE(editor->vocals->get_playing());

  // W/S: 700 ms per second, a quarter with Ctrl, four times with Shift; paused.
  music().set_time(1000);
  // The key is down for exactly one frame and released before the next, so the time moves by a
  // single 0.02 s step: 700 * 0.02 = 14 ms, from 1000 to 1014.
  hold(FlxKey::S, true);
  game.frame();
  hold(FlxKey::S, false);
  game.frame();
  EXPECT_NEAR(music().get_time(), 1000 + 700 * 0.02, 1e-6);
  music().set_time(1000);
  // With Shift, one frame of W goes back 700 * 0.02 * 4 = 56 ms, from 1000 to 944. Both keys are
  // released before the second frame, so nothing more is added.
  hold(FlxKey::SHIFT, true);
  hold(FlxKey::W, true);
  game.frame();
  hold(FlxKey::W, false);
  hold(FlxKey::SHIFT, false);
  game.frame();
  EXPECT_NEAR(music().get_time(), 1000 - 700 * 0.02 * 4, 1e-6);
  EXPECT_DOUBLE_EQ(editor->vocals->get_time(), music().get_time());
  EXPECT_NEAR(Conductor::songPosition, music().get_time(), 1e-6) << "the same frame shows the seek";

  // R: the section's start, Shift+R the song's.
  editor->changeSection(1);
  // 2000 ms lies inside section 1 (1600 to 3200), so R has a distance to go back while the shown
  // section stays the same.
  music().set_time(2000);
  press(FlxKey::R);
  EXPECT_DOUBLE_EQ(music().get_time(), 1600);
  pressWith(FlxKey::SHIFT, FlxKey::R);
  EXPECT_DOUBLE_EQ(music().get_time(), 0);
  EXPECT_EQ(ChartingState::curSection, 0);

  // Below 0 is clamped; beyond the end rewinds to section 0.
  music().set_time(-500);
  game.frame();
  EXPECT_DOUBLE_EQ(music().get_time(), 0);
  editor->changeSection(1);
  // Starting from section 1 makes the rewind visible in the section number as well as in the time.
  music().set_time(music().get_length() + 1000);
  game.frame();
  EXPECT_DOUBLE_EQ(music().get_time(), 0);
  EXPECT_EQ(ChartingState::curSection, 0);

  // E/Q: a step of sustain on the selection, none without one.
  auto notes = notesOf(editor, 0);
  // The selection is the note's own array, not a copy, so the sustain the keys write to element 2
  // can be read back through the section's list.
  editor->curSelectedNote = notes->items[0].asArray();
  press(FlxKey::E);
  EXPECT_DOUBLE_EQ(notes->items[0].asArray()->items[2].asFloat(), 100);
  // E raises the sustain from 100 to 200 and Q takes it back to 100, one step of 100 ms each way.
  press(FlxKey::E);
  press(FlxKey::Q);
  EXPECT_DOUBLE_EQ(notes->items[0].asArray()->items[2].asFloat(), 100);
  editor->curSelectedNote = nullptr;
  press(FlxKey::E);
  EXPECT_DOUBLE_EQ(notes->items[0].asArray()->items[2].asFloat(), 100);
  // The total is computed from the length the music reports, rounded to two decimals in seconds,
  // so the check doesn't depend on a fixed track length.
  EXPECT_EQ(editor->bpmTxt->get_text(), "0 / " +
                                            platform::rt::formatFloat(flixel::math::FlxMath::roundDecimal(
                                                music().get_length() / 1000, 2)) +
                                            "\nSection: 0\n\nBeat: 0\n\nStep: 0");
}

// Checks that keys with an editor shortcut do nothing else while a text field has the focus, and
// that the sound system's volume keys are withdrawn for that time and given back afterwards.
TEST_F(ChartingUpdateTest, TypingInAFieldOnlyTypes) {
  auto editor = openWithTracks();
  // With vortex on, the digit typed below would place a note if the focus did not block it.
  ChartingState::vortex = true;
  TitleState::muteKeys = {FlxKey::ZERO};
  TitleState::volumeDownKeys = {FlxKey::MINUS};
  TitleState::volumeUpKeys = {FlxKey::PLUS};
  // The editor hands the TitleState lists to the sound system during its frame, so one must run
  // before they can be read there.
  game.frame();
  EXPECT_EQ(FlxG::sound->muteKeys, std::vector<int32_t>{FlxKey::ZERO});
  const size_t notesBefore = notesOf(editor, 0)->items.size();
  editor->UI_songTitle->set_hasFocus(true);
  game.frame();
  EXPECT_TRUE(FlxG::sound->muteKeys.empty());
  EXPECT_TRUE(FlxG::sound->volumeDownKeys.empty());
  EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
  EXPECT_EQ(TitleState::muteKeys, std::vector<int32_t>{FlxKey::ZERO}) << "the stored lists stay as they were";

  // The key goes down without a frame of its own; type() then sends the text and runs the frame,
  // so the editor sees the held key and the character together, as in real typing.
  hold(FlxKey::SPACE, true);
  type(" ");
  hold(FlxKey::SPACE, false);
  // Sent through game.key because hold() gives a character only to letter keys and would send 0
  // for a digit.
  game.key(true, FlxKey::ONE, '1');
  type("1");
  hold(FlxKey::ONE, false);
  // The field takes its text from text events, so this key press alone adds no letter: the title
  // ends as "Milk Tea" plus the typed space and 1.
  press(FlxKey::D);
  EXPECT_FALSE(music().get_playing()) << "SPACE typed";
  EXPECT_EQ(notesOf(editor, 0)->items.size(), notesBefore) << "no vortex note";
  EXPECT_EQ(ChartingState::curSection, 0);
  EXPECT_EQ(editor->UI_songTitle->get_text(), "Milk Tea 1");
  EXPECT_EQ(editor->_song.get("song").toString(), "Milk Tea 1") << "the chart follows the field";

  press(FlxKey::ENTER);
  EXPECT_FALSE(editor->UI_songTitle->get_hasFocus()) << "ENTER only drops the focus";
  // Without a focused field ENTER leaves for the play state, so the unchanged state shows that
  // this press went to the field alone.
  EXPECT_EQ(FlxG::get_state().get(), editor.get());
  game.frame();
  EXPECT_EQ(FlxG::sound->muteKeys, std::vector<int32_t>{FlxKey::ZERO}) << "restored without focus";
  EXPECT_EQ(FlxG::sound->volumeUpKeys, std::vector<int32_t>{FlxKey::PLUS});

  // A stepper's field blocks too; an open drop-down blocks every key.
  editor->stepperBPM->get_text_field()->set_hasFocus(true);
  press(FlxKey::D);
  EXPECT_EQ(ChartingState::curSection, 0);
  EXPECT_TRUE(FlxG::sound->muteKeys.empty());
  editor->stepperBPM->get_text_field()->set_hasFocus(false);
  // Showing the panel directly stands for an open drop-down, without having to click it.
  editor->noteTypeDropDown->dropPanel->set_visible(true);
  press(FlxKey::D);
  press(FlxKey::X);
  EXPECT_EQ(ChartingState::curSection, 0);
  EXPECT_EQ(editor->curZoom, 1);
  editor->noteTypeDropDown->dropPanel->set_visible(false);
  // The same key works as soon as the panel is hidden, which shows that the panel was what blocked
  // it.
  press(FlxKey::D);
  EXPECT_EQ(ChartingState::curSection, 1);
}

// Positions follow from 40-pixel cells at the default zoom: the event column comes first, so lane
// n starts at x = 40 * (n + 1), and each 100 ms step is 40 pixels down. A point at (130, 415) is
// therefore lane 2 at step 10.
TEST_F(ChartingUpdateTest, TheMouseAddsDeletesSelectsAndStampsTypes) {
  auto editor = openWithTracks();
  auto notes = notesOf(editor, 0);
  const size_t before = notes->items.size();

  // The cursor arrow snaps to the cell, or follows the mouse with Shift.
  pointAt(130, 415);
  EXPECT_TRUE(editor->dummyArrow->get_visible());
  EXPECT_DOUBLE_EQ(editor->dummyArrow->get_x(), 120);
  EXPECT_DOUBLE_EQ(editor->dummyArrow->get_y(), 400);
  hold(FlxKey::SHIFT, true);
  pointAt(130, 415);
  EXPECT_NEAR(editor->dummyArrow->get_y(), 415, 1.5) << "the mouse's own row";
  hold(FlxKey::SHIFT, false);
  // A section of 16 steps is 640 pixels high, so 700 is past its end.
  pointAt(130, 700);
  EXPECT_FALSE(editor->dummyArrow->get_visible()) << "below the shown section";

  // Empty cell of lane 2, ten steps in: a note at 1000 ms.
  clickAt(130, 415);
  ASSERT_EQ(notes->items.size(), before + 1);
  auto added = notes->items.back().asArray();
  EXPECT_DOUBLE_EQ(added->items[0].asFloat(), 1000);
  EXPECT_EQ(added->items[1].asInt(), 2);
  // Outside the grid: nothing.
  clickAt(420, 100);
  EXPECT_EQ(notes->items.size(), before + 1);

  // Ctrl: select only; Alt: select and stamp the current type.
  editor->curSelectedNote = nullptr;
  // The selection was cleared just before, so a selected note afterwards must come from this
  // click.
  hold(FlxKey::CONTROL, true);
  clickAt(250, 130);  // the lane-5 note at 300 ms
  hold(FlxKey::CONTROL, false);
  ASSERT_TRUE(editor->curSelectedNote);
  EXPECT_DOUBLE_EQ(editor->curSelectedNote->items[0].asFloat(), 300);
  EXPECT_EQ(notes->items.size(), before + 1);
  editor->currentType = 3;
  hold(FlxKey::ALT, true);
  clickAt(250, 130);
  hold(FlxKey::ALT, false);
  // The chart's note has three elements; the type is stamped as a fourth, and type index 3 reads
  // "Hurt Note".
  ASSERT_EQ(notes->items[0].asArray()->items.size(), 4u);
  EXPECT_EQ(notes->items[0].asArray()->items[3].toString(), "Hurt Note");

  // Alt on an event marker: the group is selected, never given a type.
  auto group = editor->events()->items[0].asArray();
  hold(FlxKey::ALT, true);
  clickAt(10, 90);  // the event at 200 ms
  hold(FlxKey::ALT, false);
  // Compares the arrays themselves, so the selection has to be the chart's own event group.
  EXPECT_EQ(editor->curSelectedNote.get(), group.get());
  // The group keeps its two elements, the time and the list of events; a stamped type would have
  // changed that.
  EXPECT_EQ(group->items.size(), 2u);

  // A plain click deletes.
  clickAt(250, 130);
  // One note was added above and one is deleted here, so the count is back where it began. The
  // loop then makes sure that the deleted note is the one at 300 ms and not the new one.
  EXPECT_EQ(notes->items.size(), before);
  for (const auto& entry : notes->items) EXPECT_NE(entry.asArray()->items[0].asFloat(), 300);
}

// Seeks the paused music and runs a frame to see which section the editor shows, forwards,
// backwards and with autoscroll turned off.
TEST_F(ChartingUpdateTest, TheViewFollowsThePlayingSongIntoTheNextSection) {
  auto editor = openWithTracks();
  music().set_time(1000);
  game.frame();
  EXPECT_EQ(ChartingState::curSection, 0);
  // 1000 ms is ten steps into section 0, so the strum line sits at 10 * 40 = 400, and the camera
  // goes with it.
  EXPECT_NEAR(editor->strumLine->get_y(), 400, 1e-6);
  EXPECT_DOUBLE_EQ(editor->camPos->get_y(), editor->strumLine->get_y());
  music().set_time(1650);
  game.frame();
  EXPECT_EQ(ChartingState::curSection, 1);
  EXPECT_DOUBLE_EQ(music().get_time(), 1650) << "following never moves the music";
  // Into a section the chart does not have yet: it is added first.
  editor->changeSection(2);
  const size_t count = editor->sections()->items.size();
  // The argument counts sections from the shown one: from section 2 this is the start of section
  // 3, 4800 ms, and the extra 50 ms puts the time clearly inside it.
  music().set_time(editor->sectionStartTime(1) + 50);
  game.frame();
  EXPECT_EQ(ChartingState::curSection, 3);
  EXPECT_EQ(editor->sections()->items.size(), count + 1);
  // Before the shown section: back one.
  music().set_time(editor->sectionStartTime() - 100);
  game.frame();
  EXPECT_EQ(ChartingState::curSection, 2);
  // Autoscroll off: the view stays.
  editor->disableAutoScrolling->set_checked(true);
  music().set_time(editor->sectionStartTime(1) + 50);
  game.frame();
  EXPECT_EQ(ChartingState::curSection, 2);
}

// Sets lastConductorPos by hand to choose which stretch of the song a frame crosses, so the
// expected ticks don't depend on real playback speed.
TEST_F(ChartingUpdateTest, OneTickPerLaneNumberAndFrameAndTheMetronomeOncePerBeat) {
  auto editor = openWithTracks();
  auto notes = notesOf(editor, 0);
  // Lane number 1 four times (lanes 1 and 5), lane number 2 once.
  notes->push(Value(Array::of({Value(400), Value(1), Value(0)})));
  notes->push(Value(Array::of({Value(450), Value(5), Value(0)})));
  notes->push(Value(Array::of({Value(500), Value(2), Value(0)})));
  // The notes were pushed straight into the chart data, so the grid must be rebuilt before the
  // editor's frame can meet them.
  editor->updateGrid();
  editor->playSoundBf->set_checked(true);
  editor->playSoundDad->set_checked(true);

  // Scrubbing over the notes: no ticks.
  music().set_time(0);
  hold(FlxKey::S, true);
  // Sixty frames of 14 ms scrub about 840 ms, past every note of the section, the last of which is
  // at 600 ms.
  game.frames(60);
  hold(FlxKey::S, false);
  game.frame();
  EXPECT_GT(music().get_time(), 700);
  EXPECT_EQ(editor->tickCount, 0);

  music().set_time(0);
  press(FlxKey::SPACE);
  ASSERT_TRUE(music().get_playing());
  music().set_time(700);
  // The frame now crosses 250 to 700 ms with all five notes. They have only two lane numbers, 1
  // and 2, so two ticks sound.
  editor->lastConductorPos = 250;
  game.frame();
  EXPECT_EQ(editor->tickCount, 2);
  EXPECT_EQ(editor->lastTickSound, "ChartingTick");
  EXPECT_GT(editor->strumLineNotes->members[1]->resetAnim, 0) << "the receptor of lane 1 flashes";

  editor->_song.asRecord()->set("player1", Value("gf"));
  music().set_time(700);
  // From 350 ms the frame crosses the notes at 400, 450, 500 and 600, again lane numbers 1 and 2,
  // which brings the count from 2 to 4. Lane number 2 is first met at 500, after lane number 1 at
  // 400, and the sound's suffix is the lane number plus one.
  editor->lastConductorPos = 350;
  game.frame();
  EXPECT_EQ(editor->tickCount, 4);
  EXPECT_EQ(editor->lastTickSound, "GF_3") << "lane number 2 ticked last this frame";
  press(FlxKey::SPACE);

  // The metronome at the chart's 150 bpm: a tick at each crossed beat (400 ms).
  editor->metronome->set_checked(true);
  const int32_t before = editor->metronomeCount;
  music().set_time(700);
  // Between 250 and 700 ms only the beat at 400 is crossed. Afterwards 790 is still before the
  // beat at 800, and 810 is past it.
  editor->lastConductorPos = 250;
  game.frame();
  EXPECT_EQ(editor->metronomeCount, before + 1);
  game.frames(3);
  EXPECT_EQ(editor->metronomeCount, before + 1) << "standing still";
  music().set_time(790);
  game.frame();
  EXPECT_EQ(editor->metronomeCount, before + 1) << "no beat crossed";
  music().set_time(810);
  game.frame();
  EXPECT_EQ(editor->metronomeCount, before + 2);
}

TEST_F(ChartingUpdateTest, VortexKeysPlaceNotesAndStepBetweenSnaps) {
  auto editor = openWithTracks();
  ChartingState::vortex = true;
  // At the first snap setting, snaps are four steps, or 400 ms, apart. From 950, UP rounds down to
  // 800 and then goes one snap back to 400; DOWN rounds up to 1200 and then goes one on to 1600.
  const struct {
    const char* name;
    int32_t key;
    double from, to;
  } steps[] = {
      {"UP on a snap goes to the previous one", FlxKey::UP, 800, 400},
      {"DOWN on a snap goes to the next one", FlxKey::DOWN, 800, 1200},
      {"UP between snaps goes below the snap under it", FlxKey::UP, 950, 400},
      {"DOWN between snaps goes past the snap above it", FlxKey::DOWN, 950, 1600},
  };
  for (const auto& s : steps) {
    music().set_time(s.from);
    press(s.key);
    // The time is read only after these extra frames, when the move to the snap has finished.
    game.frames(8);
    EXPECT_NEAR(music().get_time(), s.to, 1e-6) << s.name;
  }
  // RIGHT changes the snap for the next frame, not the section.
  editor->changeSection(0);
  press(FlxKey::RIGHT);
  EXPECT_EQ(ChartingState::curQuant, 1);
  EXPECT_EQ(ChartingState::curSection, 0);
  music().set_time(800);
  press(FlxKey::DOWN);
  game.frames(8);
  EXPECT_NEAR(music().get_time(), 1000, 1e-6) << "two-step snaps";

  // Digits place notes at the exact position; Shift makes them hurt notes.
  auto notes = notesOf(editor, 0);
  const size_t before = notes->items.size();
  // 1234 lies on no step or snap, so a note at exactly this time shows that digits don't round. It
  // is also inside section 0, whose list is checked.
  music().set_time(1234);
  press(FlxKey::THREE);
  ASSERT_EQ(notes->items.size(), before + 1);
  EXPECT_DOUBLE_EQ(notes->items.back().asArray()->items[0].asFloat(), 1234);
  // The digit is one more than the lane: THREE places a note in lane 2.
  EXPECT_EQ(notes->items.back().asArray()->items[1].asInt(), 2);
  pressWith(FlxKey::SHIFT, FlxKey::SEVEN);
  ASSERT_EQ(notes->items.size(), before + 2);
  EXPECT_EQ(notes->items.back().asArray()->items[3].toString(), "Hurt Note");
}

TEST_F(ChartingUpdateTest, BackspaceKeepsTheChartInTheAutosaveAndSaysWhereOnLeaving) {
  auto editor = openWithTracks();
  // Emptied first, so that a string found later must have been written on the way out. The
  // expected text is taken before the key press, while the editor is still the running state.
  FlxG::save->data->set("autosave", Value());
  const std::string chart = editor->autosaveText();
  press(FlxKey::BACKSPACE);
  // Lets the transition finish, so that the menu is the current state when it is checked.
  game.frames(60);
  EXPECT_TRUE(FlxG::get_state().cast<editors::MasterEditorMenu>());
  ASSERT_TRUE(FlxG::save->data->get("autosave").isString()) << "the edits are not lost";
  EXPECT_EQ(FlxG::save->data->get("autosave").asString(), chart);
  const std::string notice = flixel::addons::ui::FileDialogNotice::instance()->get_shownText();
  // rfind with position 0 matches only at the start of the text, so this checks the notice's
  // opening words.
  EXPECT_EQ(notice.rfind("Chart kept in the autosave (", 0), 0u) << notice;
  EXPECT_NE(notice.find(FlxG::save->_sharedObject->get_filePath()), std::string::npos) << "it says where";
  EXPECT_FALSE(FlxG::mouse->get_visible());
}

TEST_F(ChartingUpdateTest, EscapeAutosavesAndTestPlaysFromTheShownSection) {
  auto editor = openWithTracks();
  FlxG::save->data->set("autosave", Value());
  editor->changeSection(1);
  press(FlxKey::ESCAPE);
  // Read before the transition runs, which shows that the autosave is written when the key is
  // handled and not when the next state opens.
  ASSERT_TRUE(FlxG::save->data->get("autosave").isString());
  game.frames(60);
  auto testPlay = FlxG::get_state().cast<editors::EditorPlayState>();
  ASSERT_TRUE(testPlay) << "Escape test-plays the chart";
  EXPECT_EQ(testPlay->startPos, 1600) << "from the shown section's start";
}

TEST_F(ChartingUpdateTest, EnterAutosavesAndPlaysTheSameChart) {
  auto editor = openWithTracks();
  FlxG::save->data->set("autosave", Value());
  // The music has to be playing first, or finding it stopped after ENTER would prove nothing.
  press(FlxKey::SPACE);
  press(FlxKey::ENTER);
  EXPECT_TRUE(FlxG::save->data->get("autosave").isString());
  // Compares the records by address: play uses the very chart being edited, not a parsed copy.
  EXPECT_EQ(PlayState::SONG.asRecord().get(), editor->_song.asRecord().get()) << "the same record";
  EXPECT_FALSE(music().get_playing());
  EXPECT_FALSE(FlxG::mouse->get_visible());
  game.frames(60);
  EXPECT_NE(FlxG::get_state().get(), editor.get());
}

TEST_F(ChartingUpdateTest, TheEndOfTheInstrumentalShowsTheTopAgain) {
  auto editor = openWithTracks();
  editor->changeSection(2);
  music().set_time(3000);
  // Called directly instead of playing the track to its end. Section 2 and 3000 ms are set first
  // so that the return to the top can be seen, and the vocals were never started, so their playing
  // comes from this call.
  editor->onSongComplete();
  EXPECT_EQ(ChartingState::curSection, 0);
  EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
  EXPECT_TRUE(editor->vocals->get_playing()) << "the vocals go on from the top";
  EXPECT_EQ(editor->vocals->get_time(), 0);
}

// The next-section key makes the sections of a song still being written;
// past the end of a song's audio it says why there is none.
TEST_F(ChartingUpdateTest, TheNextSectionKeyMakesTheNextSectionOfANewSong) {
  // An empty chart text leaves PlayState::SONG null, and no tracks are written, so no audio length
  // limits the sections here.
  auto blank = open("");
  game.frame();
  ASSERT_EQ(blank->sections()->items.size(), 1u) << "a new song: one section";
  const struct Step {
    int32_t modifier, key;
    int32_t wantSection;
    size_t wantSections;
  } steps[] = {
      {-1, FlxKey::D, 1, 2},
      {-1, FlxKey::RIGHT, 2, 3},
      {FlxKey::SHIFT, FlxKey::D, 6, 7},
      {-1, FlxKey::A, 5, 7},
  };
  // Unlike the key table above, these rows build on each other: Shift+D goes from section 2 to 6
  // and creates every section up to it, while A only steps back and removes none.
  for (const Step& s : steps) {
    if (s.modifier < 0) press(s.key);
    else pressWith(s.modifier, s.key);
    EXPECT_EQ(ChartingState::curSection, s.wantSection);
    EXPECT_EQ(blank->sections()->items.size(), s.wantSections);
  }
  game.frames(10);
  EXPECT_EQ(ChartingState::curSection, 5) << "a song without audio keeps its place";

  // A song with 7 s of audio (sections of 1.6 s): one more section fits, a
  // section starting after the end does not.
  auto editor = openWithTracks();
  ASSERT_EQ(editor->sections()->items.size(), 3u);
  editor->changeSection(2);
  press(FlxKey::D);
  EXPECT_EQ(ChartingState::curSection, 3);
  EXPECT_EQ(editor->sections()->items.size(), 4u);
  press(FlxKey::D);
  EXPECT_EQ(ChartingState::curSection, 4);
  // Cleared so that the message read below can only come from the next press.
  editor->lastFileMessage.clear();
  press(FlxKey::D);
  EXPECT_EQ(ChartingState::curSection, 0) << "back to the first section, as past the end always went";
  // The refused section is not added either: the count stays at the five made so far.
  EXPECT_EQ(editor->sections()->items.size(), 5u);
  EXPECT_EQ(editor->lastFileMessage, "No section 5: it would start at 8 s, after the song's audio ends (7 s)");
}
