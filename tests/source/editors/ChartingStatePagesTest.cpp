// The chart editor's Section, Note, Events and Charting pages: the section
// copy buffer and its operations, the note-type registry with script types,
// the event group's entries and custom event files, and the preferences.
#include <gtest/gtest.h>

#include "engine/system/FlxSound.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "source/editors/ChartingStateTestSupport.h"

namespace charting_pages_test {

using namespace chart_editor_test;
using flixel::FlxG;

// Opens the chart editor on a test song and works its pages the way a user would: set a widget,
// run its callback or pass its event to getEvent, then read the chart records, labels or sounds
// that should have changed. Chart data is held in shared arrays, so the tests often keep a
// reference to a note or event group and watch it change in place. Files and saved preferences are
// put in place before open(), because the editor reads them while it is being built. The static
// helpers build records and flatten lists for comparison.
class ChartingPagesTest : public ChartEditorTest {
 protected:
  // A note is an array of time in ms, lane and sustain length; a note type, when there is one,
  // sits in a fourth slot.
  static Ref<Array> note(double time, int32_t lane, double sustain = 0) {
    return Array::of({Value(time), Value(lane), Value(sustain)});
  }
  // An event group is an array of two slots, the time and a list of entries, each entry being a
  // name and two values. The second slot being a list is what sets it apart from a note, whose
  // second slot is a lane number.
  static Ref<Array> group(double time, const std::vector<std::string>& names) {
    auto list = make<Array>();
    for (const auto& name : names) list->push(Value(Array::of({Value(name), Value("a"), Value("b")})));
    return Array::of({Value(time), Value(list)});
  }
  static std::vector<std::string> labelsOf(const Ref<FlxUIDropDownMenuCustom>& list) {
    std::vector<std::string> out;
    for (const auto& button : list->list) out.push_back(button->get_label() ? button->get_label()->get_text() : "?");
    return out;
  }
  // Works for notes and event groups alike, since both keep their time in slot 0.
  static std::vector<double> timesOf(const Ref<Array>& records) {
    std::vector<double> out;
    for (const auto& r : records->items) out.push_back(r.asArray()->items[0].asFloat());
    return out;
  }
};

}  // namespace charting_pages_test

using charting_pages_test::ChartingPagesTest;
using namespace chart_editor_test;

TEST_F(ChartingPagesTest, CopyPasteClearSwapAndCopyLast) {
  auto editor = open();
  while (editor->sections()->items.size() < 7) editor->addSection();
  auto events = editor->events();
  // Emptied so that the sizes and indexes checked below count only the groups pushed here.
  events->items.clear();
  // Section 2 spans [3200, 4800): one event at its start, one at the next start.
  events->push(Value(group(3200, {"Hey!"})));
  // The section's window is half open, so this group belongs to section 3 and must be left out of
  // the copy.
  events->push(Value(group(4800, {"Set GF Speed"})));
  notesOf(editor, 2)->push(Value(note(3300, 1)));
  notesOf(editor, 2)->push(Value(note(3500, 6, 100)));

  editor->changeSection(5);
  editor->pasteSection();
  EXPECT_TRUE(notesOf(editor, 5)->items.empty()) << "nothing copied yet";

  editor->changeSection(2);
  editor->copySection();
  ASSERT_EQ(editor->notesCopied->items.size(), 3u) << "two notes and the event at the start";
  notesOf(editor, 2)->items[1].asArray()->items[2] = Value(300);  // edited after copying: the same record
  editor->changeSection(5);
  editor->pasteSection();
  // Sections 2 and 5 are three sections of 16 steps apart. At 100 ms a step the shift is 4800 ms,
  // which takes the note at 3300 to 8100.
  const double shift = 48 * Conductor::stepCrochet;
  EXPECT_EQ(timesOf(notesOf(editor, 5)), (std::vector<double>{3300 + shift, 3500 + shift}));
  EXPECT_DOUBLE_EQ(notesOf(editor, 5)->items[1].asArray()->items[2].asFloat(), 300);
  ASSERT_EQ(events->items.size(), 3u);
  EXPECT_DOUBLE_EQ(events->items[2].asArray()->items[0].asFloat(), 3200 + shift);

  // A tempo change between the sections: the paste lands at the real start.
  editor->sectionAt(4)->set("changeBPM", Value(true));
  // 100 BPM makes a step 150 ms, so sections 4 and 5 last 2400 ms each instead of 1600. Section 6
  // then starts at 4 * 1600 + 2 * 2400 = 11200, and a fixed shift per section would miss it.
  editor->sectionAt(4)->set("bpm", Value(100));
  editor->changeSection(6);
  editor->pasteSection();
  const double start6 = editor->sectionStartTime();
  EXPECT_DOUBLE_EQ(start6, 6400 + 2400 + 2400);
  // The offsets are again counted from 3200, so the earlier paste into section 5 must not have
  // moved the copied times. The first note lands at 11300.
  EXPECT_EQ(timesOf(notesOf(editor, 6)), (std::vector<double>{3300 - 3200 + start6, 3500 - 3200 + start6}));

  // Swap twice restores the lanes.
  editor->changeSection(2);
  editor->swapSection();
  // A swap moves a note by four lanes and wraps at eight: 1 becomes 5, and 6 becomes 10 - 8 = 2.
  EXPECT_DOUBLE_EQ(notesOf(editor, 2)->items[0].asArray()->items[1].asFloat(), 5);
  EXPECT_DOUBLE_EQ(notesOf(editor, 2)->items[1].asArray()->items[1].asFloat(), 2);
  editor->swapSection();
  EXPECT_DOUBLE_EQ(notesOf(editor, 2)->items[0].asArray()->items[1].asFloat(), 1);
  EXPECT_DOUBLE_EQ(notesOf(editor, 2)->items[1].asArray()->items[1].asFloat(), 6);

  // Copy last: 0 does nothing; 1 brings section 2 into 3 with its window's event.
  editor->changeSection(3);
  editor->copyLastSection(0);
  EXPECT_TRUE(notesOf(editor, 3)->items.empty());
  // Read at this point because the pastes above have already added groups of their own.
  const size_t eventCount = events->items.size();
  editor->copyLastSection(1);
  // One section back is 1600 ms, so 3300 and 3500 become 4900 and 5100.
  EXPECT_EQ(timesOf(notesOf(editor, 3)), (std::vector<double>{4900, 5100}));
  ASSERT_EQ(events->items.size(), eventCount + 1) << "the event at 3200, not the one at 4800";
  EXPECT_DOUBLE_EQ(events->items.back().asArray()->items[0].asFloat(), 4800);

  // Clear: the notes and the window's events, the flags stay.
  editor->changeSection(2);
  editor->sectionAt(2)->set("altAnim", Value(true));
  editor->clearSection();
  EXPECT_TRUE(notesOf(editor, 2)->items.empty());
  EXPECT_TRUE(editor->sectionAt(2)->get("altAnim").truthy());
  for (const auto& g : events->items) {
    const double t = g.asArray()->items[0].asFloat();
    EXPECT_FALSE(t >= 3200 && t < 4800) << t;
  }
  // The loop above would also pass if every event had been removed, so the survivor at 4800 is
  // looked for separately.
  bool nextStartKept = false;
  for (const auto& g : events->items) nextStartKept |= g.asArray()->items[0].asFloat() == 4800;
  EXPECT_TRUE(nextStartKept) << "an event at the next section's start is not cleared";
}

TEST_F(ChartingPagesTest, TheSectionPageEditsTheShownSection) {
  auto editor = open();
  ASSERT_EQ(editor->blockPressWhileTypingOnStepper.size(), 2u + 3u + 1u + 4u) << "song, section, note, charting";
  editor->stepperLength->set_value(12);
  editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, editor->stepperLength, Value(), nullptr);
  EXPECT_EQ(Song::numberOf(Value(editor->sectionAt(0)), "lengthInSteps"), 12);
  editor->check_mustHitSection->set_checked(false);
  editor->getEvent(flixel::addons::ui::FlxUICheckBox::CLICK_EVENT, editor->check_mustHitSection, Value(), nullptr);
  EXPECT_FALSE(editor->sectionAt(0)->get("mustHitSection").truthy());
  editor->changeSection(1);
  // Section 0 now has a cleared box and a length of 12, so a checked box and 16 can only come from
  // section 1.
  EXPECT_TRUE(editor->check_mustHitSection->get_checked()) << "refreshed from the new section";
  EXPECT_DOUBLE_EQ(editor->stepperLength->get_value(), 16);
}

TEST_F(ChartingPagesTest, NoteTypesComeFromTheBuiltInListAndTheScripts) {
  {
    // This editor is scoped to close before any script exists, so its list shows the built-in
    // types alone.
    auto editor = open();
    EXPECT_EQ(labelsOf(editor->noteTypeDropDown),
              (std::vector<std::string>{"", "1. Alt Animation", "2. Hey!", "3. Hurt Note", "4. GF Sing",
                                        "5. No Animation"}));
    // With 100 ms steps, the stepper moves by half a step and stops at 32 steps.
    EXPECT_DOUBLE_EQ(editor->stepperSusLength->stepSize, 50);
    EXPECT_DOUBLE_EQ(editor->stepperSusLength->get_max(), 3200);
  }
  // These files cover the cases that must not add a type: a name already built in, a file without
  // the .lua ending, a folder that has it, and a name repeated in a second mod folder. That leaves
  // Bolt and Zap from the shared folder, in name order although Zap was written first, and then
  // Ink from modA.
  gametest::writeFile(folder.root + "/mods/custom_notetypes/Hurt Note.lua", "-- same as a built-in");
  gametest::writeFile(folder.root + "/mods/custom_notetypes/Zap.lua", "");
  gametest::writeFile(folder.root + "/mods/custom_notetypes/Bolt.lua", "");
  gametest::writeFile(folder.root + "/mods/custom_notetypes/notes.txt", "");
  std::filesystem::create_directories(folder.root + "/mods/custom_notetypes/Folder.lua");
  gametest::writeFile(folder.root + "/mods/modA/custom_notetypes/Zap.lua", "");
  gametest::writeFile(folder.root + "/mods/modA/custom_notetypes/Ink.lua", "");
  // Has to be set before open(), or modA's scripts would not be among the folders read.
  Paths::currentModDirectory = "modA";
  auto editor = open();
  EXPECT_EQ(labelsOf(editor->noteTypeDropDown),
            (std::vector<std::string>{"", "1. Alt Animation", "2. Hey!", "3. Hurt Note", "4. GF Sing",
                                      "5. No Animation", "6. Bolt", "7. Zap", "8. Ink"}));
  EXPECT_EQ(editor->noteTypeMap.at("Zap"), 7);
  EXPECT_EQ(editor->noteTypeIntMap.at(8), "Ink");

  auto notes = notesOf(editor, 0);
  editor->curSelectedNote = notes->items[0].asArray();
  // The label reads "7. Zap", but the number depends on which scripts are installed, so a chart
  // that stored it would not carry over to another setup.
  editor->noteTypeDropDown->onClickItem(7);
  EXPECT_EQ(editor->currentType, 7);
  EXPECT_EQ(notes->items[0].asArray()->items[3].toString(), "Zap") << "the bare name is stored";
  editor->noteTypeDropDown->onClickItem(3);
  EXPECT_EQ(notes->items[0].asArray()->items[3].toString(), "Hurt Note");

  // With an event group selected only the type in use changes.
  auto eventGroup = editor->events()->items[0].asArray();
  editor->curSelectedNote = eventGroup;
  editor->noteTypeDropDown->onClickItem(2);
  EXPECT_EQ(editor->currentType, 2);
  // A type written to slot 3 would have lengthened the group beyond its time and list.
  EXPECT_EQ(eventGroup->items.size(), 2u);
}

TEST_F(ChartingPagesTest, EventGroupsStepAddAndRemoveTheirEntries) {
  auto editor = open();
  auto events = editor->events();
  auto three = group(900, {"Hey!", "Add Camera Zoom", "Set GF Speed"});
  events->push(Value(three));
  // Puts the panel in a known state before each case. The final call passes no change, so it
  // refreshes the panel for the index just set without stepping on.
  const auto select = [&](int32_t index) {
    editor->curSelectedNote = three;
    editor->curEventSelected = index;
    editor->changeEventSelected();
  };
  const auto list = [&] { return three->items[1].asArray(); };

  select(0);
  // The new entry goes to the end of the list, yet the selection moves on by only one: from the
  // first of three to "2 / 4", not "4 / 4".
  editor->addEventToGroup();
  EXPECT_EQ(editor->selectedEventText->get_text(), "Selected Event: 2 / 4");
  EXPECT_EQ(list()->items.back().asArray()->items[0].toString(), "");
  // Drops the blank entry so that the table below runs on three entries again.
  list()->items.pop_back();

  const struct {
    const char* name;
    int32_t from;
    int32_t change;
    const char* want;
  } steps[] = {{"< on the first goes to the last", 0, -1, "Selected Event: 3 / 3"},
               {"> on the last goes to the first", 2, 1, "Selected Event: 1 / 3"},
               {"> moves on one", 0, 1, "Selected Event: 2 / 3"}};
  for (const auto& s : steps) {
    select(s.from);
    editor->changeEventSelected(s.change);
    EXPECT_EQ(editor->selectedEventText->get_text(), s.want) << s.name;
  }

  // Removing the last entry leaves index 2 past the end of a list of two, so the selection has to
  // fall back to index 1, shown as "2 / 2".
  select(2);
  editor->removeCurrentEvent();
  EXPECT_EQ(editor->selectedEventText->get_text(), "Selected Event: 2 / 2");
  list()->push(Value(Array::of({Value("Set GF Speed"), Value(""), Value("")})));
  // Holding the reference keeps the removed entry alive, so its address cannot be reused and the
  // comparison by pointer stays valid.
  auto first = list()->items[0].asArray();
  select(0);
  editor->removeCurrentEvent();
  EXPECT_EQ(editor->selectedEventText->get_text(), "Selected Event: 1 / 2");
  for (const auto& entry : list()->items) EXPECT_NE(entry.asArray().get(), first.get()) << "that very entry";

  // A group may not stay behind empty: taking its only entry removes the whole group from the
  // chart and clears the selection.
  auto single = group(1000, {"Hey!"});
  events->push(Value(single));
  editor->curSelectedNote = single;
  editor->curEventSelected = 0;
  editor->removeCurrentEvent();
  EXPECT_EQ(editor->selectedEventText->get_text(), "Selected Event: None");
  EXPECT_FALSE(editor->curSelectedNote);
  for (const auto& g : events->items) EXPECT_NE(g.asArray().get(), single.get());

  // Picking a kind renames only the current entry; with a note selected nothing changes.
  select(0);
  editor->eventDropDown->onClickItem(12);
  EXPECT_EQ(list()->items[0].asArray()->items[0].toString(), "Change Character");
  EXPECT_EQ(list()->items[0].asArray()->items[1].toString(), "a");
  EXPECT_EQ(list()->items[1].asArray()->items[0].toString(), "Set GF Speed");
  EXPECT_EQ(editor->descText->get_text(), editor->eventStuff[12].second);
  // A note has no entry list, so both the kind menu and the add button must leave it untouched.
  // The text form is compared to catch a change in any slot.
  editor->curSelectedNote = notesOf(editor, 0)->items[0].asArray();
  const std::string before = notesOf(editor, 0)->items[0].toString();
  editor->eventDropDown->onClickItem(1);
  editor->addEventToGroup();
  EXPECT_EQ(notesOf(editor, 0)->items[0].toString(), before);

  // Only the names are joined, in list order, so entries without their two values are accepted as
  // well.
  EXPECT_EQ(ChartingState::getEventName(three->items[1]), "Change Character, Set GF Speed");
  EXPECT_EQ(ChartingState::getEventName(Value(Array::of({Value(Array::of({Value("Hey!")})),
                                                         Value(Array::of({Value("Add Camera Zoom")}))}))),
            "Hey!, Add Camera Zoom");
}

TEST_F(ChartingPagesTest, CustomEventsAreReadFromTheModFolders) {
  const std::string description = "Turns the lights off.\nValue 1: how long\n";
  gametest::writeFile(folder.root + "/mods/custom_events/Lights Out.txt", description);
  gametest::writeFile(folder.root + "/mods/custom_events/Hey!.txt", "A second hey.");
  // The readme and the .lua file are skipped. The shared folder is read before modA, so its
  // "Lights Out" text wins over the mod's copy, and only Rain is added from modA.
  gametest::writeFile(folder.root + "/mods/custom_events/readme.txt", "not an event");
  gametest::writeFile(folder.root + "/mods/custom_events/notes.lua", "");
  gametest::writeFile(folder.root + "/mods/modA/custom_events/Lights Out.txt", "the mod's copy");
  gametest::writeFile(folder.root + "/mods/modA/custom_events/Rain.txt", "rain");
  Paths::currentModDirectory = "modA";
  auto editor = open();
  ASSERT_EQ(editor->eventStuff.size(), 14u + 3u);
  // The 14 built-in kinds hold indexes 0 to 13, so custom ones start at 14, in name order within a
  // folder.
  EXPECT_EQ(editor->eventStuff[14], std::make_pair(std::string("Hey!"), std::string("A second hey.")));
  EXPECT_EQ(editor->eventStuff[15], std::make_pair(std::string("Lights Out"), description));
  EXPECT_EQ(editor->eventStuff[16].first, "Rain");
  EXPECT_EQ(labelsOf(editor->eventDropDown).size(), 17u);
  EXPECT_EQ(editor->descText->get_text(), "");
  editor->eventDropDown->onClickItem(15);
  EXPECT_EQ(editor->descText->get_text(), description);
}

TEST_F(ChartingPagesTest, ChartingPreferencesAndVolumes) {
  writeSongTracks();
  // Set before opening to show that a stored preference survives, while the keys that are absent
  // get a default of false.
  FlxG::save->data->set("chart_metronome", Value(true));
  auto editor = open();
  // Checking isBool as well tells a stored false from a key that was never written, which would
  // also fail a plain truth test.
  for (const char* key : {"chart_waveform", "chart_vortex", "chart_playSoundBf", "chart_playSoundDad",
                          "chart_noAutoScroll"})
    EXPECT_TRUE(FlxG::save->data->get(key).isBool() && !FlxG::save->data->get(key).asBool()) << key;
  EXPECT_TRUE(editor->metronome->get_checked());
  EXPECT_DOUBLE_EQ(editor->metronomeStepper->get_value(), 150);
  EXPECT_DOUBLE_EQ(editor->instVolume->get_value(), 0.6) << "the music starts at 0.6";

  editor->check_vortex->set_checked(true);
  editor->check_vortex->callback();
  EXPECT_TRUE(ChartingState::vortex);
  EXPECT_EQ(editor->gridLayer->members.size(), 7u) << "the beat lines";
  editor->playSoundBf->set_checked(true);
  editor->playSoundBf->callback();
  ASSERT_TRUE(FlxG::save->flush());
  // A fresh save object is bound after the flush, so the values read next come from storage and
  // not from the memory of the old one.
  flixel::FlxG::save = make<flixel::util::FlxSave>();
  flixel::FlxG::save->bind("charting-test", std::string("drumvale-tests"));
  EXPECT_TRUE(FlxG::save->data->get("chart_playSoundBf").asBool()) << "kept after a flush";
  EXPECT_TRUE(FlxG::save->data->get("chart_vortex").asBool());

  auto& music = *FlxG::sound->music;
  editor->instVolume->set_value(0.3);
  editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, editor->instVolume, Value(), nullptr);
  EXPECT_DOUBLE_EQ(music.get_volume(), 0.3);
  editor->check_mute_inst->set_checked(true);
  editor->check_mute_inst->callback();
  EXPECT_DOUBLE_EQ(music.get_volume(), 0);
  editor->check_mute_inst->set_checked(false);
  editor->check_mute_inst->callback();
  // The stepper was left at 0.3, but unmuting sets full volume.
  EXPECT_DOUBLE_EQ(music.get_volume(), 1) << "the box does not consult the stepper";
  editor->check_mute_vocals->set_checked(true);
  editor->check_mute_vocals->callback();
  EXPECT_DOUBLE_EQ(editor->vocals->get_volume(), 0);
  editor->voicesVolume->set_value(0.5);
  editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, editor->voicesVolume, Value(), nullptr);
  EXPECT_DOUBLE_EQ(editor->vocals->get_volume(), 0.5) << "the stepper applies while muted";
}

TEST_F(ChartingPagesTest, TheWaveformDrawsTheChosenTrackOverTheShownSection) {
  writeSongTracks(7, false);
  // Replaces the vocals with a mono 48 kHz track, so that the scan has to cope with a rate and
  // channel count of its own. It must be in place before open() decodes the files.
  writeTrack(folder.root + "/assets/songs/milk-tea/Voices.ogg", 7, 48000, 1);
  auto editor = open();
  ASSERT_TRUE(editor->audioBuffers[0]);
  ASSERT_TRUE(editor->audioBuffers[1]);
  EXPECT_EQ(editor->audioBuffers[1]->channels, 1);
  EXPECT_EQ(editor->audioBuffers[1]->sampleRate, 48000);
  EXPECT_TRUE(editor->waveformSprite->get_rows().empty()) << "off by default";

  editor->waveformEnabled->set_checked(true);
  editor->waveformEnabled->callback();
  // Kept as a reference, so the checks further down see the rows of the latest scan without
  // fetching them again.
  const auto& rows = editor->waveformSprite->get_rows();
  EXPECT_EQ(rows.size(), 1281u) << "a row per pixel of the grid and one more";
  // A 0.5 tone: bars about 80 px each way of the middle, on the vocals (mono) as on the instrumental.
  EXPECT_NEAR(rows[200].x, 160 - 80, 4);
  // A tone at half of full scale spans 320 * (16384 + 16384) / 65535, about 160 px.
  EXPECT_NEAR(rows[200].width, 160, 8);
  editor->waveformUseInstrumental->set_checked(true);
  editor->waveformUseInstrumental->callback();
  EXPECT_NEAR(rows[200].width, 160, 8);

  // Beyond the end of the track (section 4 starts at 6.4 s of 7 s) the rows stop.
  while (editor->sections()->items.size() < 5) editor->addSection();
  editor->changeSection(4);
  // The 1280 rows cover two sections, 3200 ms, so a row is about 2.5 ms. The 600 ms left after 6.4
  // s fill about 240 rows.
  EXPECT_LT(rows.size(), 260u);
  EXPECT_GT(rows.size(), 220u);

  // At the deepest zoom the rows cover 30,720 px, the bitmap only its window.
  editor->changeSection(0);
  // curZoom is an index into the zoom levels and not the factor itself: level 7 stretches 1280
  // rows by 24 to 30720, plus the one extra.
  editor->curZoom = 7;
  editor->updateZoom();
  EXPECT_EQ(rows.size(), 30721u);
  EXPECT_LE(editor->waveformSprite->get_pixels()->get_height(), editors::ChartWaveformSprite::WINDOW_HEIGHT);
  // The window has to cover the whole visible span, from 20000 to 20720.
  editor->waveformSprite->showWindowAt(20000, 720);
  EXPECT_LE(editor->waveformSprite->get_windowStart(), 20000);
  EXPECT_GE(editor->waveformSprite->get_windowStart() + editors::ChartWaveformSprite::WINDOW_HEIGHT, 20720);
  // The draw count is what shows reuse: a scroll of 100 px that stays inside the window must not
  // paint the bitmap again.
  const int32_t draws = editor->waveformSprite->get_windowDraws();
  editor->waveformSprite->showWindowAt(20100, 720);
  EXPECT_EQ(editor->waveformSprite->get_windowDraws(), draws) << "still inside the window";

  // Unticking clears at once; no vocal file draws nothing.
  editor->waveformEnabled->set_checked(false);
  editor->waveformEnabled->callback();
  EXPECT_TRUE(rows.empty());
}

TEST_F(ChartingPagesTest, MissingAndBrokenTracksGiveNoWaveform) {
  writeSongTracks(7, false);
  gametest::writeFile(folder.root + "/assets/songs/milk-tea/Voices.ogg", "not a sound");
  // Switched on beforehand so that the waveform is already wanted while the editor opens with
  // undecodable vocals.
  FlxG::save->data->set("chart_waveform", Value(true));
  auto editor = open();
  EXPECT_TRUE(editor->audioBuffers[0]);
  EXPECT_FALSE(editor->audioBuffers[1]);
  EXPECT_NE(editor->lastFileMessage.find("vocal track cannot be decoded"), std::string::npos);
  // The instrumental decoded well, but the vocals are the chosen track, and the editor does not
  // fall back to the other one.
  EXPECT_TRUE(editor->waveformSprite->get_rows().empty());
  // Runs a few frames so that the editor's regular work also meets the empty vocal buffer.
  game.frames(3);
  std::filesystem::remove(folder.root + "/assets/songs/milk-tea/Inst.ogg");
  // Loading again must drop the buffer decoded earlier; otherwise the waveform would go on showing
  // a track that is gone.
  editor->loadAudioBuffer();
  EXPECT_FALSE(editor->audioBuffers[0]);
}
