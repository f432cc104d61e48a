/*
 * Runs the chart editor on the song record that song play also holds, so an edit here changes that
 * chart at once. Edits follow one path: the old state goes to the undo history, the record in the
 * tree is changed, and updateGrid() rebuilds the visible notes from the tree. Sprites therefore
 * never hold chart data of their own, and clicks are traced back to records by time and lane. The
 * current section, a static, decides what is drawn and the tempo the Conductor gets. Saving and
 * loading pass through one file dialog at a time, with callbacks that finish the work.
 */
#include "editors/ChartingState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Character.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "Main.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "SongEventGroup.h"
#include "StageData.h"
#include "editors/ChartEventCatalog.h"
#include "editors/ChartFiles.h"
#include "editors/ChartGridSprite.h"
#include "editors/ChartRecords.h"
#include "editors/FileEvents.h"
#include "editors/FileSession.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/storage/SharedObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FlxUI.h"

namespace editors {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::addons::ui::FlxUITabMenu;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using flixel::ui::FlxButton;
using platform::display::FileReference;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Static, so the editor reopens on the section it was left at; create() clamps it, since the chart
// may have fewer sections by then.
int32_t ChartingState::curSection = 0;
int32_t ChartingState::curQuant = 0;
bool ChartingState::vortex = false;
std::string ChartingState::lastSong;
// The position in this list is the type's number: an old record with type 3 is rewritten to "Hurt
// Note", and its label shows 3. Moving an entry would change what such records mean.
std::vector<std::string> ChartingState::noteTypeList = {"", "Alt Animation", "Hey!", "Hurt Note", "GF Sing",
                                                        "No Animation"};

// create() cuts this at each line break and makes one text object per piece, so the pieces holding
// only tabs become the gaps between the hints.
const char* const ChartingState::HELP_TEXT =
    "W/S or Mouse Wheel - Change Conductor's strum time\n\t\t\n"
    "A or Left/D or Right - Go to the previous/next section\n\t\t\n"
    "Hold Shift to move 4x faster\n\t\t\n"
    "Hold Control and click on an arrow to select it\n\t\t\n"
    "Z/X - Zoom in/out\n\t\t\n\n\t\t\n"
    "Esc - Test your chart inside Chart Editor\n\t\t\n"
    "Enter - Play your chart\n\t\t\n"
    "Q/E - Decrease/Increase Note Sustain Length\n\t\t\n"
    "Space - Stop/Resume song";

const std::vector<std::pair<std::string, std::string>>& ChartingState::builtInEvents() {
  return ChartEventCatalog::builtIn();
}

namespace {

std::string chartZoomText(double factor) { return "Zoom: " + platform::rt::formatFloat(factor) + "x"; }

// Only a whole decimal number (blanks around it allowed), finite.
std::optional<double> chartStrictNumber(const std::string& text) {
  const std::string trimmed = CoolUtil::trim(text);
  if (trimmed.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  // The parse has to end exactly at the text's end: " 12.5 " gives 12.5, while "120ms" gives none.
  // "inf" parses fully and is turned away by the finite test.
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Emptying a render group drops its sprites without destroying them.
template <class T>
void dropChartMembers(flixel::group::FlxTypedGroup<T>& group) {
  // The note cache still holds these sprites and may hand them back in the same drawing, so
  // destroying them here would leave it with dead ones.
  group.clear();
}

// A solid rectangle from one pixel scaled up: the grid's full-height lines
// would otherwise be bitmaps taller than a texture may be.
Ref<FlxSprite> chartSolidBar(double x, double y, int32_t width, int32_t height, uint32_t color) {
  auto bar = make<FlxSprite>(x, y);
  bar->makeGraphic(1, 1, flixel::util::FlxColor(color));
  // The size is at least one pixel each way, and updateHitbox() has to follow the scaling so that
  // width and height match the scaled bar.
  bar->scale->set(std::max(1, width), std::max(1, height));
  bar->updateHitbox();
  return bar;
}

}  // namespace

ChartingState::ChartingState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), eventStuff(builtInEvents()) {}

// -- Chart access -------------------------------------------------------------------

Ref<Array> ChartingState::sections() const { return _song.get("notes").asArray(); }

// Gives null for a negative index, one past the end or an entry that is not a record, so callers
// also use it to test whether a section exists.
Ref<Record> ChartingState::sectionAt(int32_t index) const {
  Ref<Array> list = sections();
  if (!list || index < 0 || static_cast<size_t>(index) >= list->items.size()) return nullptr;
  return list->items[static_cast<size_t>(index)].asRecord();
}

// Null only when there is no such section. Though const, it can write to the chart: a missing list
// is created inside the section, so that a note pushed to the result really lands in the song.
Ref<Array> ChartingState::sectionNotes(int32_t index) const {
  Ref<Record> section = sectionAt(index);
  if (!section) return nullptr;
  Ref<Array> notes = section->get("sectionNotes").asArray();
  if (!notes) {
    // A section without its list reads as one with none.
    notes = make<Array>();
    section->set("sectionNotes", Value(notes));
  }
  return notes;
}

// Works as sectionNotes() does: a missing list is put into the song before it is returned. Null
// comes back only when the song is not a record, which updateGrid() rules out before it uses the
// result unchecked.
Ref<Array> ChartingState::events() const {
  Ref<Record> song = _song.asRecord();
  if (!song) return nullptr;
  Ref<Array> list = song->get("events").asArray();
  if (!list) {
    list = make<Array>();
    song->set("events", Value(list));
  }
  return list;
}

// -- Creation -----------------------------------------------------------------------

void ChartingState::create() {
  // The steps below would each redraw the grid; it is drawn once, at the end.
  _deferGrid = true;
  if (PlayState::SONG.isRecord()) {
    // The same record, not a copy: what is edited here is what song play reads.
    _song = PlayState::SONG;
  } else {
    _song = Value(Record::of({{"song", Value("Test")},
                              {"notes", Value(make<Array>())},
                              {"events", Value(make<Array>())},
                              {"bpm", Value(150.0)},
                              {"needsVoices", Value(true)},
                              {"arrowSkin", Value("")},
                              {"splashSkin", Value("noteSplashes")},
                              {"player1", Value("bf")},
                              {"player2", Value("dad")},
                              {"player3", Value()},
                              {"gfVersion", Value("gf")},
                              {"speed", Value(1.0)},
                              {"stage", Value("stage")},
                              {"validScore", Value(false)}}));
    addSection();
    PlayState::SONG = _song;
    blankChart = true;
  }
  if (!sections()) _song.asRecord()->set("notes", Value(make<Array>()));
  // Called for its side effect: a chart without an event list gets one here.
  events();
  std::string shownName = Song::textOf(_song, "song").value_or("");
  std::replace(shownName.begin(), shownName.end(), '-', ' ');
  DiscordClient::changePresence("Chart Editor", shownName);

  Ref<Record> saved = FlxG::save ? FlxG::save->data : nullptr;
  vortex = saved && saved->get("chart_vortex").truthy();

  auto bg = make<FlxSprite>(0, 0, Paths::image("menuDesat"));
  bg->scrollFactor->set(0, 0);
  bg->set_color(flixel::util::FlxColor(0xFF222222u));
  add(bg);

  gridLayer = make<SpriteGroup>();
  add(gridLayer);

  waveformSprite = make<ChartWaveformSprite>(GRID_SIZE, 0);
  add(waveformSprite);

  eventIcon = make<FlxSprite>(-GRID_SIZE - 5, -90, Paths::image("eventArrow"));
  leftIcon = make<HealthIcon>(std::string("bf"));
  rightIcon = make<HealthIcon>(std::string("dad"));
  for (FlxSprite* s : {eventIcon.get(), static_cast<FlxSprite*>(leftIcon.get()), static_cast<FlxSprite*>(rightIcon.get())})
    s->scrollFactor->set(1, 1);
  eventIcon->setGraphicSize(30, 30);
  leftIcon->setGraphicSize(0, 45);
  rightIcon->setGraphicSize(0, 45);
  add(eventIcon);
  add(leftIcon);
  add(rightIcon);
  leftIcon->setPosition(GRID_SIZE + 10, -100);
  rightIcon->setPosition(GRID_SIZE * 5.2, -100);

  curRenderedSustains = make<SpriteGroup>();
  curRenderedNotes = make<NoteGroup>();
  curRenderedNoteType = make<LabelGroup>();
  nextRenderedSustains = make<SpriteGroup>();
  nextRenderedNotes = make<NoteGroup>();

  const int32_t sectionCount = static_cast<int32_t>(sections()->items.size());
  // The two tests work in this order for an empty chart too: the count of 0 first gives -1, and
  // the next line lifts it to 0.
  if (curSection >= sectionCount) curSection = sectionCount - 1;
  if (curSection < 0) curSection = 0;

  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  tempBpm = Song::numberOf(_song, "bpm");

  // Only when the chart ends in a used section: reopening must not grow the chart.
  {
    Ref<Array> notes = sections()->items.empty() ? nullptr : sectionNotes(sectionCount - 1);
    if (sections()->items.empty() || (notes && !notes->items.empty())) addSection();
  }

  currentSongName = ChartFiles::folderName(Song::textOf(_song, "song").value_or(""));
  // The type maps before the first drawing: drawing names old numeric types
  // through them, and an empty map would drop those types from the chart.
  for (size_t i = 0; i < noteTypeList.size(); ++i) {
    // Both directions are needed: the first map turns a name into the number on its label, the
    // second turns the numbers of old records and of the type selector into names.
    noteTypeMap[noteTypeList[i]] = static_cast<int32_t>(i);
    noteTypeIntMap[static_cast<int32_t>(i)] = noteTypeList[i];
  }
  loadAudioBuffer();
  // Makes the grid sprite that time and height conversions measure. The updateGrid() at its end
  // returns at once here, as drawing is still deferred.
  reloadGridLayer();
  loadSong();
  Conductor::changeBPM(Song::numberOf(_song, "bpm"));
  Conductor::mapBPMChanges(_song);

  bpmTxt = make<FlxText>(1000, 50, 0, std::string(""), 16);
  bpmTxt->scrollFactor->set(0, 0);
  add(bpmTxt);

  strumLine = make<FlxSprite>(0, 50);
  strumLine->makeGraphic(GRID_SIZE * 9, 4);
  add(strumLine);

  quant = make<AttachedSprite>(std::string("chart_quant"), std::string("chart_quant"));
  if (quant->animation) {
    quant->animation->addByPrefix("q", "chart_quant", 0, false);
    quant->animation->play("q", true, false, 0);
  }
  quant->sprTracker = strumLine;
  quant->xAdd = -32;
  quant->yAdd = 8;
  add(quant);

  strumLineNotes = make<flixel::group::FlxTypedGroup<StrumNote>>();
  // Eight receptors, one per lane, starting one cell in because the first column belongs to
  // events. The index in this group is the lane number, which doANoteThing() relies on; lanes 4 to
  // 7 repeat the looks of 0 to 3.
  for (int32_t i = 0; i < 8; ++i) {
    auto note = make<StrumNote>(GRID_SIZE * (i + 1), strumLine->get_y(), i % 4, 0);
    note->setGraphicSize(GRID_SIZE, GRID_SIZE);
    note->updateHitbox();
    note->playAnim("static", true);
    strumLineNotes->add(note);
    note->scrollFactor->set(1, 1);
  }
  add(strumLineNotes);

  // An object of one pixel for the camera to follow. It has to exist before addSongUI(), which
  // hands it to the camera.
  camPos = make<flixel::FlxObject>(0, 0, 1, 1);
  camPos->setPosition(strumLine->get_x() + CAM_OFFSET, strumLine->get_y());

  dummyArrow = make<FlxSprite>();
  dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
  add(dummyArrow);

  UI_box = make<FlxUITabMenu>(nullptr,
                              std::vector<FlxUITabMenu::Tab>{{"Song", "Song"},
                                                             {"Section", "Section"},
                                                             {"Note", "Note"},
                                                             {"Events", "Events"},
                                                             {"Charting", "Charting"}},
                              true);
  UI_box->resize(300, 400);
  UI_box->set_x(640 + GRID_SIZE / 2);
  UI_box->set_y(25);
  UI_box->scrollFactor->set(0, 0);

  text = HELP_TEXT;
  const std::vector<std::string> lines = [this] {
    std::vector<std::string> out;
    size_t start = 0;
    // Keeps empty pieces: "a\n\nb" gives "a", "" and "b". The text after the last break is added
    // after the loop.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
  }();
  for (size_t i = 0; i < lines.size(); ++i) {
    auto line = make<FlxText>(UI_box->get_x(), UI_box->get_y() + UI_box->get_height() + 8 + 14.0 * i, 0, lines[i], 16);
    line->setFormat(Paths::font("vcr.ttf"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("left"),
                    FlxTextBorderStyle::NONE, flixel::util::FlxColor(0xFF000000u));
    line->scrollFactor->set(0, 0);
    helpLines.push_back(line);
    add(line);
  }

  add(UI_box);
  addSongUI();
  addSectionUI();
  addNoteUI();
  addEventsUI();
  addChartingUI();
  updateHeads();
  updateWaveform();

  // The groups were made early, because loading steps may ask for a redraw, but join the state
  // only now: what is added later is drawn on top, so notes lie over the grid and receptors.
  add(curRenderedSustains);
  add(curRenderedNotes);
  add(curRenderedNoteType);
  add(nextRenderedSustains);
  add(nextRenderedNotes);

  // A different song from the last one edited does not keep the old section. The names compared
  // are folder names, not the titles as typed.
  if (currentSongName != lastSong) changeSection();
  lastSong = currentSongName;

  zoomTxt = make<FlxText>(10, 10, 0, std::string("Zoom: 1x"), 16);
  zoomTxt->scrollFactor->set(0, 0);
  // Under the frame-rate counter while it shows, not over it.
  if (Main::fpsVar && Main::fpsVar->get_visible())
    zoomTxt->set_y(std::max(10.0, Main::fpsVar->get_y() + Main::fpsVar->get_textHeight() + 6));
  add(zoomTxt);

  // Must be lifted before updateGrid(), which otherwise returns without drawing.
  _deferGrid = false;
  updateGrid();
  // The chart as opened: the autosave is written again only once it changes,
  // so opening a chart never replaces the autosave of earlier work.
  _savedText = _autosavedText = autosaveText();
  tellKeptAutosaves();
  MusicBeatState::create();
}

void ChartingState::destroy() {
  // With a dialog still open, this takes the state's listeners off it, so an answer given later
  // does not reach a destroyed state.
  if (_file) endSave();
  _drawnNotes.clear();
  MusicBeatState::destroy();
}

// -- Grid and time ------------------------------------------------------------------

double ChartingState::zoomFactor() const {
  // An index outside the list counts as no zoom, a factor of 1.
  return curZoom >= 0 && static_cast<size_t>(curZoom) < zoomList.size() ? zoomList[static_cast<size_t>(curZoom)] : 1;
}

// Maps 16 steps of time onto one section's height of grid: a time of 8 steps lands half a section
// below the top. The grid's height already includes the zoom, so with a grid present applyZoom
// multiplies by it once more; placeNote() passes false. `strumTime` is measured from the section's
// start, not the song's.
double ChartingState::getYfromStrum(double strumTime, bool applyZoom) const {
  const double f = applyZoom ? zoomFactor() : 1;
  const double top = gridBG ? gridBG->get_y() : 0;
  const double half = gridBG ? gridBG->get_height() / gridMult : 16 * GRID_SIZE * zoomFactor();
  return flixel::math::FlxMath::remapToRange(strumTime, 0, 16 * Conductor::stepCrochet, top, top + half * f);
}

// The inverse of getYfromStrum() when both get the same applyZoom. The result counts from the
// section's start, which is why addNote() adds sectionStartTime() to it.
double ChartingState::getStrumTime(double yPos, bool applyZoom) const {
  const double f = applyZoom ? zoomFactor() : 1;
  const double top = gridBG ? gridBG->get_y() : 0;
  const double half = gridBG ? gridBG->get_height() / gridMult : 16 * GRID_SIZE * zoomFactor();
  return flixel::math::FlxMath::remapToRange(yPos, top, top + half * f, 0, 16 * Conductor::stepCrochet);
}

// Adds up the sections before the wanted one, each as four beats at the tempo in force. At 120 BPM
// a section takes 2000 ms, so with curSection 3 the offset 0 gives 6000 and the offset 1 gives
// 8000.
double ChartingState::sectionStartTime(int32_t sectionOffset) const {
  double bpm = Song::numberOf(_song, "bpm");
  double time = 0;
  for (int32_t i = 0; i < curSection + sectionOffset; ++i) {
    Ref<Record> section = sectionAt(i);
    if (!section) continue;
    // Read before the section's time is added, so a tempo change already counts for the section
    // that carries it, and for those after it until the next change.
    if (section->get("changeBPM").truthy()) bpm = chartNumber(section->get("bpm"));
    if (bpm > 0) time += 4 * (60000.0 / bpm);
  }
  return time;
}

int32_t ChartingState::recalculateSteps(double extraTime) {
  double stepTime = 0, songTime = 0;
  const double position = FlxG::sound && FlxG::sound->music ? FlxG::sound->music->get_time() : 0;
  for (const auto& change : Conductor::bpmChangeMap) {
    // A later match replaces an earlier one, so the changes must be in time order for the last one
    // passed to win.
    if (change && position > change->songTime) {
      stepTime = change->stepTime;
      songTime = change->songTime;
    }
  }
  // Steps up to the last tempo change plus the whole steps since. With a change at step 64 and
  // 8000 ms, steps of 100 ms and a position of 8250 ms, this gives 64 + 2 = 66.
  curStep = platform::rt::toInt32(stepTime + std::floor((position - songTime + extraTime) / Conductor::stepCrochet));
  updateBeat();
  return curStep;
}

// Moves to section `sec` if it exists, taking the music and vocals along when updateMusic is set.
// Any other index except 0 falls back to a call with the default arguments; a missing section 0 is
// not tried again, so an empty chart cannot loop here.
void ChartingState::changeSection(int32_t sec, bool updateMusic) {
  auto* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
  if (sectionAt(sec)) {
    curSection = sec;
    // Also sets the Conductor's tempo for the new section, and so has to run before the step is
    // worked out below.
    updateGrid();
    if (updateMusic) {
      if (music) {
        music->pause();
        music->set_time(sectionStartTime());
      }
      if (vocals) {
        vocals->pause();
        // The vocals take the time the music reports rather than the computed one, so the two
        // tracks start from the same place.
        vocals->set_time(music ? music->get_time() : sectionStartTime());
      }
      updateCurStep();
    }
    updateGrid();
    updateSectionUI();
  } else if (sec != 0) {
    changeSection();
    return;
  }
  Conductor::songPosition = music ? music->get_time() : sectionStartTime();
  updateWaveform();
}

// Rewinds to the start of the shown section or, with songBeginning, to the start of the song. The
// first updateGrid() still draws the old section; the second one, after curSection may have become
// 0, draws what stays on screen.
void ChartingState::resetSection(bool songBeginning) {
  updateGrid();
  auto* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
  if (music) {
    music->pause();
    music->set_time(sectionStartTime());
  }
  if (songBeginning) {
    if (music) music->set_time(0);
    curSection = 0;
  }
  if (vocals) {
    vocals->pause();
    vocals->set_time(music ? music->get_time() : 0);
  }
  updateCurStep();
  updateGrid();
  updateSectionUI();
  updateWaveform();
}

// Rebuilds everything whose size depends on the zoom. The grid is nine columns wide (events, then
// eight lanes) and 32 rows high: 16 for the shown section and 16 for the preview of the next.
void ChartingState::reloadGridLayer() {
  if (!gridLayer) return;
  dropChartMembers(*gridLayer);
  const double z = zoomFactor();
  const int32_t height = static_cast<int32_t>(GRID_SIZE * 32 * z);
  gridBG = make<ChartGridSprite>(GRID_SIZE, GRID_SIZE * 9, height);
  gridLayer->add(gridBG);
  if (waveformEnabled) updateWaveform();

  const double gridWidth = gridBG->get_width();
  // Darkens the lower half, where the next section is previewed.
  gridCover = chartSolidBar(0, height / 2.0, GRID_SIZE * 9, height / 2, 0xFF000000u);
  gridCover->set_alpha(0.4);
  gridLayer->add(gridCover);

  // Four cells in from the right edge, so it runs between lanes 3 and 4.
  laneSeparator = chartSolidBar(gridBG->get_x() + gridWidth - GRID_SIZE * 4, 0, 2, height, 0xFF000000u);
  gridLayer->add(laneSeparator);

  beatLines.clear();
  // Lines at rows 4, 8 and 12, the beats inside the shown section. They are made and kept in any
  // case, but shown only in vortex mode.
  for (int32_t i = 1; i < 4; ++i) {
    auto line = make<FlxSprite>(gridBG->get_x(), GRID_SIZE * 4 * z * i);
    line->makeGraphic(static_cast<int32_t>(gridWidth), 1, flixel::util::FlxColor(0x44FF0000u));
    beatLines.push_back(line);
    if (vortex) gridLayer->add(line);
  }

  eventSeparator = chartSolidBar(gridBG->get_x() + GRID_SIZE, 0, 2, height, 0xFF000000u);
  gridLayer->add(eventSeparator);
  updateGrid();
}

void ChartingState::updateZoom() {
  if (zoomTxt) zoomTxt->set_text(chartZoomText(zoomFactor()));
  reloadGridLayer();
}

Ref<AttachedFlxText> ChartingState::makeLabel(double fieldWidth, int32_t size, const std::string& content,
                                              const std::string& alignment, FlxTextBorderStyle border) {
  auto label = make<AttachedFlxText>(0, 0, fieldWidth, content, size);
  label->setFormat(Paths::font("vcr.ttf"), size, flixel::util::FlxColor(0xFFFFFFFFu), alignment, border,
                   flixel::util::FlxColor(0xFF000000u));
  label->set_borderSize(1);
  return label;
}

// Redraws both sections from the chart: the shown section's notes with bars and labels, the events
// that fall in it, then the next section's notes and events at reduced alpha. The work lies
// between beginDrawing() and endDrawing() of the cache, which lets unchanged notes keep their
// sprites. Any code that changes records the grid shows must call this afterwards.
void ChartingState::updateGrid() {
  // Nothing is drawn while create() defers it, before the groups exist or without a chart.
  if (_deferGrid || !curRenderedNotes || !_song.isRecord()) return;
  ++gridBuilds;
  dropChartMembers(*curRenderedNotes);
  dropChartMembers(*curRenderedSustains);
  dropChartMembers(*curRenderedNoteType);
  dropChartMembers(*nextRenderedNotes);
  dropChartMembers(*nextRenderedSustains);
  _drawnNotes.beginDrawing(_frameCount);

  Ref<Record> shown = sectionAt(curSection);
  if (!shown) {
    // Needed on this way out too: the notes of the previous drawing have to become spares even
    // when no section is shown.
    _drawnNotes.endDrawing();
    return;
  }
  if (shown->get("changeBPM").truthy() && chartNumber(shown->get("bpm")) > 0) {
    Conductor::changeBPM(chartNumber(shown->get("bpm")));
  } else {
    double bpm = Song::numberOf(_song, "bpm");
    // Without a tempo of its own the section takes that of the nearest earlier change: if the song
    // has 100 and section 2 sets 150, section 5 plays at 150. This has to come before any note is
    // placed, since heights depend on the step length.
    for (int32_t i = 0; i < curSection; ++i)
      if (Ref<Record> earlier = sectionAt(i); earlier && earlier->get("changeBPM").truthy())
        bpm = chartNumber(earlier->get("bpm"));
    Conductor::changeBPM(bpm);
  }

  const bool mustHit = shown->get("mustHitSection").truthy();
  // A copy of the list: drawing may rewrite records, never add or drop them.
  _gridRecords.assign(sectionNotes(curSection)->items.begin(), sectionNotes(curSection)->items.end());
  for (const Value& entry : _gridRecords) {
    Ref<Array> record = entry.asArray();
    if (!record) continue;
    // May shorten or rewrite the record, as it normalises the type, so the record's size is tested
    // for a label only after this call.
    Ref<Note> note = drawnNote(entry, false);
    curRenderedNotes->add(note);
    ChartNoteCache::Drawn drawn{note, nullptr, nullptr};
    if (note->sustainLength > 0) {
      drawn.bar = drawnBar(record, note);
      curRenderedSustains->add(drawn.bar);
    }
    // Keeps a note whose time lies far before the section from being placed more than 150 px above
    // the origin.
    if (note->get_y() < -150) note->set_y(-150);
    const auto& type = note->get_noteType();
    if (record->items.size() > 3 && type && !type->empty()) {
      auto found = noteTypeMap.find(*type);
      // The label shows the type's number, so "Hey!" reads 2; a name that is not in the map, as
      // one from another chart may be, reads "?".
      const std::string content = found == noteTypeMap.end() ? "?" : std::to_string(found->second);
      Ref<AttachedFlxText> label = _drawnNotes.takeLabel(record, content);
      // A label taken back already has its font and offsets; only a new one needs them set.
      if (!label) {
        label = makeLabel(100, 24, content, "center", FlxTextBorderStyle::OUTLINE);
        label->xAdd = -32;
        label->yAdd = 6;
      }
      curRenderedNoteType->add(label);
      label->sprTracker = note;
      label->follow();
      drawn.label = label;
    }
    note->mustPress = mustHit;
    // Lanes 0 to 3 belong to the side the section points at and 4 to 7 to the other: in a must-hit
    // section lane 5 gives false. chartLaneOf() reverses this rule to find a clicked note's
    // record, so the two must change together.
    if (platform::rt::toInt32(chartNumber(chartElement(record, 1))) > 3) note->mustPress = !note->mustPress;
    _drawnNotes.drew(record, std::move(drawn));
  }

  const double start = sectionStartTime(), end = sectionStartTime(1);
  for (const Value& entry : events()->items) {
    Ref<Array> group = entry.asArray();
    const double t = chartTime(group);
    // The start is included and the end is not, so an event exactly on a border shows in the later
    // section and never in both.
    if (!group || !(start <= t && t < end)) continue;
    Ref<Note> marker = setupNoteData(entry, false);
    curRenderedNotes->add(marker);
    if (marker->get_y() < -150) marker->set_y(-150);
    std::string content;
    // A single event shows its name and both values. setupNoteData() fills in the values only for
    // groups of fewer than two, so larger groups show just their count and names.
    if (marker->eventLength == 1) {
      content = "Event: " + marker->eventName + " (" + std::to_string(static_cast<int64_t>(std::floor(marker->strumTime))) +
                " ms)\nValue 1: " + marker->eventVal1 + "\nValue 2: " + marker->eventVal2;
    } else {
      content = std::to_string(marker->eventLength) + " Events:\n" + marker->eventName;
    }
    auto label = makeLabel(400, 12, content, "right", FlxTextBorderStyle::OUTLINE_FAST);
    label->xAdd = -410;
    if (marker->eventLength > 1) label->yAdd += 8;
    curRenderedNoteType->add(label);
    label->sprTracker = marker;
    label->follow();
  }

  // The last section has nothing after it to preview.
  if (curSection < static_cast<int32_t>(sections()->items.size()) - 1) {
    _gridRecords.assign(sectionNotes(curSection + 1)->items.begin(), sectionNotes(curSection + 1)->items.end());
    for (const Value& entry : _gridRecords) {
      Ref<Array> record = entry.asArray();
      if (!record) continue;
      Ref<Note> note = drawnNote(entry, true);
      // Set after drawnNote(), which puts a reused note back to full alpha.
      note->set_alpha(0.6);
      nextRenderedNotes->add(note);
      ChartNoteCache::Drawn drawn{note, nullptr, nullptr};
      if (note->sustainLength > 0) {
        drawn.bar = drawnBar(record, note);
        nextRenderedSustains->add(drawn.bar);
      }
      _drawnNotes.drew(record, std::move(drawn));
    }
  }

  const double nextStart = sectionStartTime(1), nextEnd = sectionStartTime(2);
  for (const Value& entry : events()->items) {
    Ref<Array> group = entry.asArray();
    const double t = chartTime(group);
    if (!group || !(nextStart <= t && t < nextEnd)) continue;
    Ref<Note> marker = setupNoteData(entry, true);
    marker->set_alpha(0.6);
    nextRenderedNotes->add(marker);
  }
  // Lets go of the records, so the list does not keep deleted ones alive until the next drawing.
  _gridRecords.clear();
  _drawnNotes.endDrawing();
}

// Works on the chart's own record, so the chart is changed by being drawn: with type 3 for "Hurt
// Note", [500, 2, 0, 3] becomes [500, 2, 0, "Hurt Note"].
void ChartingState::normalizeNoteType(const Ref<Array>& record) const {
  if (record->items.size() > 3 && !record->items[3].isNull() && !record->items[3].isString()) {
    // The old numeric form becomes the type's name, or none when the number names none.
    auto named = noteTypeIntMap.find(platform::rt::toInt32(chartNumber(record->items[3])));
    record->items[3] = named == noteTypeIntMap.end() ? Value() : Value(named->second);
  }
  // A record without a type keeps no empty fourth element: [500, 2, 0, ""] becomes [500, 2, 0].
  // Plain notes from addNote() lose theirs this way at the next drawing.
  if (record->items.size() > 3 && (record->items[3].isNull() || record->items[3].asString().empty()))
    record->items.erase(record->items.begin() + 3);
}

// Looks for a sprite in order of cost: the one this record had before, then a spare of the same
// lane and type, then a new one. Event groups skip the cache and are always built by
// setupNoteData().
Ref<Note> ChartingState::drawnNote(const Value& entry, bool isNextSection) {
  Ref<Array> record = entry.asArray();
  if (!isChartNote(record)) return setupNoteData(entry, isNextSection);
  // Before the lookup, since the cache compares type names and an old numeric type would count as
  // none.
  normalizeNoteType(record);
  const double time = chartTime(record);
  const double sustain = chartNumber(record->items[2]);
  // Lanes 4 to 7 look like 0 to 3, so they share spares; placeNote() reads the full lane from the
  // record.
  const int32_t lane = platform::rt::toInt32(chartNumber(record->items[1])) % 4;
  const Value typeValue = chartElement(record, 3);
  const std::optional<std::string> type =
      typeValue.isString() ? std::optional<std::string>(typeValue.asString()) : std::nullopt;
  Ref<Note> note = _drawnNotes.takeBack(record, time, lane, sustain, type);
  if (!note) {
    // A note of the same look, let go earlier, shows this record instead.
    note = _drawnNotes.spareNote(lane, type);
    if (!note) return setupNoteData(entry, isNextSection);
    // The spare was chosen by lane and type, so only what can still differ from the last record is
    // set: the time, the sustain and the play flags.
    note->strumTime = time;
    note->sustainLength = sustain;
    note->canBeHit = note->tooLate = note->wasGoodHit = false;
  }
  // As a new note starts: the shown section sets mustPress again, the preview leaves it.
  note->mustPress = false;
  note->set_alpha(1);
  note->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
  placeNote(*note, record, isNextSection);
  return note;
}

// Builds a sprite from nothing, for a note or for an event group. In a group the second element is
// a list, which reads as lane 0; the real mark of an event is the noteData of -1 set below.
Ref<Note> ChartingState::setupNoteData(const Value& entry, bool isNextSection) {
  Ref<Array> record = entry.asArray();
  const double time = chartTime(record);
  const int32_t lane = platform::rt::toInt32(chartNumber(chartElement(record, 1)));
  auto note = make<Note>(time, lane % 4, nullptr, false, true);
  if (isChartNote(record)) {
    normalizeNoteType(record);
    note->sustainLength = chartNumber(record->items[2]);
    const Value type = chartElement(record, 3);
    note->set_noteType(type.isString() ? std::optional<std::string>(type.asString()) : std::nullopt);
  } else {
    note->loadGraphic(Paths::image("eventArrow"));
    Ref<Array> list = chartEventList(record);
    note->eventName = getEventName(Value(list));
    note->eventLength = list ? static_cast<int32_t>(list->items.size()) : 0;
    if (note->eventLength < 2) {
      SongEventGroup view(entry);
      const SongEventGroup::Event first = view.event(0);
      note->eventVal1 = first.value1;
      note->eventVal2 = first.value2;
    }
    // deleteNote() and selectNote() use this -1 to search the event list instead of the section's
    // notes. It also keeps doANoteThing() from taking a marker for a note.
    note->noteData = -1;
  }
  placeNote(*note, record, isNextSection);
  return note;
}

void ChartingState::placeNote(Note& note, const Ref<Array>& record, bool isNextSection) {
  const double time = chartTime(record);
  // Events count as lane -1, which the x formula below puts at 0, the first column; lane 0 lands
  // one cell to the right.
  const int32_t lane = isChartNote(record) ? platform::rt::toInt32(chartNumber(chartElement(record, 1))) : -1;
  note.setGraphicSize(GRID_SIZE, GRID_SIZE);
  // Has to follow the resize, so that the note's width and height, which clicks and overlap tests
  // use, are those of one cell.
  note.updateHitbox();
  note.set_x(std::floor(lane * GRID_SIZE) + GRID_SIZE);
  if (isNextSection) {
    Ref<Record> shown = sectionAt(curSection), next = sectionAt(curSection + 1);
    const bool shownHit = shown && shown->get("mustHitSection").truthy();
    const bool nextHit = next && next->get("mustHitSection").truthy();
    // The two sections point at different sides, so the preview swaps its halves to keep each
    // singer in the same columns as above: lane 5 is drawn over lane 1 and lane 1 over lane 5.
    // Event markers stay in their column.
    if (shownHit != nextHit) {
      if (lane > 3) note.set_x(note.get_x() - GRID_SIZE * 4);
      else if (isChartNote(record)) note.set_x(note.get_x() + GRID_SIZE * 4);
    }
  }
  // Measured from the start of the section it belongs to (the shown one, or the next for the preview).
  Ref<Record> shown = sectionAt(curSection);
  const double steps = shown ? chartNumber(shown->get("lengthInSteps")) : 16;
  const double span = Conductor::stepCrochet * steps;
  double offset = time - sectionStartTime(isNextSection ? 1 : 0);
  // Folds a time past the section back into it: with a span of 1600 ms, an offset of 1700 is drawn
  // at 100. A span of 0 is skipped, as the remainder would not be a number.
  if (span > 0 && std::isfinite(span)) offset = std::fmod(offset, span);
  // The preview begins 16 rows down, where the shown section ends.
  const double base = isNextSection ? 16 * GRID_SIZE * zoomFactor() : 0;
  note.set_y(base + std::floor(getYfromStrum(offset, false)));
}

// The sustain's length on the grid, plus one row, less half a cell because the bar starts in the
// middle of the note. At zoom 1, four steps give 4.5 cells, which ends the bar level with the
// bottom of the fourth row after the note. The cache looks bars up by this height, so new bars
// have to use the same result.
int32_t ChartingState::sustainBarHeight(const Note& note) const {
  const double z = zoomFactor();
  const double half = gridBG ? gridBG->get_height() / gridMult : 16 * GRID_SIZE * z;
  const double length =
      flixel::math::FlxMath::remapToRange(note.sustainLength, 0, Conductor::stepCrochet * 16, 0, half);
  int32_t height = platform::rt::toInt32(std::floor(length + GRID_SIZE * z - GRID_SIZE * 0.5));
  const int32_t minimum = platform::rt::toInt32(GRID_SIZE * 0.5 + GRID_SIZE * z * 0.5);
  // Short sustains keep a visible bar of at least one cell at zoom 1, and less at a smaller zoom.
  return std::max({height, minimum, 1});
}

// Reuses a bar of the right height if the cache has one. Its old place may belong to another
// record, so it is always moved to this note; the 4 px are half its width and centre it.
Ref<FlxSprite> ChartingState::drawnBar(const Ref<Array>& record, const Ref<Note>& note) {
  Ref<FlxSprite> bar = _drawnNotes.takeBar(record, sustainBarHeight(*note));
  if (!bar) return setupSusNote(note);
  bar->set_x(note->get_x() + GRID_SIZE * 0.5 - 4);
  bar->set_y(note->get_y() + GRID_SIZE * 0.5);
  return bar;
}

Ref<FlxSprite> ChartingState::setupSusNote(const Ref<Note>& note) {
  auto bar = make<FlxSprite>(note->get_x() + GRID_SIZE * 0.5 - 4, note->get_y() + GRID_SIZE * 0.5);
  bar->makeGraphic(8, sustainBarHeight(*note));
  return bar;
}

void ChartingState::updateHeads() {
  if (!leftIcon || !rightIcon) return;
  const std::string player = loadHealthIconFromCharacter(Song::textOf(_song, "player1").value_or(""));
  const std::string opponent = loadHealthIconFromCharacter(Song::textOf(_song, "player2").value_or(""));
  Ref<Record> shown = sectionAt(curSection);
  const bool mustHit = shown && shown->get("mustHitSection").truthy();
  // The left icon stands over lanes 0 to 3, so it shows whoever sings those: the player in a
  // must-hit section, otherwise the opponent.
  leftIcon->changeIcon(mustHit ? player : opponent);
  rightIcon->changeIcon(mustHit ? opponent : player);
  // Comes last, because it replaces only the left icon that was just set.
  if (shown && shown->get("gfSection").truthy()) leftIcon->changeIcon("gf");
}

// -- Note editing -------------------------------------------------------------------

std::string ChartingState::chartSnapshot() const { return ChartUndoHistory::snapshotOf(_song); }

void ChartingState::restoreChart(const std::string& snapshot) {
  // Into the same record, which song play shares.
  if (!ChartUndoHistory::restoreInto(_song, snapshot)) return;
  // The restored lists hold newly parsed records, so the old selection would point at one that is
  // no longer in the chart.
  curSelectedNote = nullptr;
  curEventSelected = 0;
  const int32_t count = static_cast<int32_t>(sections()->items.size());
  // The step may hold fewer sections than the chart had; with none at all the index becomes 0.
  if (curSection >= count) curSection = std::max(0, count - 1);
  // Sections carry the tempo changes, so a step can alter the map as well. It is rebuilt before
  // the grid is drawn.
  rebuildTempoMap();
  updateGrid();
  updateNoteUI();
}

// Has to be called before the chart is changed, as the step is the text of the chart at this
// moment. Calling it drops the redo steps, so callers do so only once they know an edit will
// happen.
void ChartingState::recordUndo() {
  if (_song.isRecord()) history.record(chartSnapshot());
}

void ChartingState::undo() {
  // Without a step the history would return an empty text, which is no chart to restore, so this
  // is answered with a message instead.
  if (undos.empty()) {
    showFileMessage("Nothing to undo");
    return;
  }
  // The chart as it stands now goes along and becomes the redo step.
  restoreChart(history.undo(chartSnapshot()));
}

void ChartingState::redo() {
  if (redos.empty()) {
    showFileMessage("Nothing to redo");
    return;
  }
  restoreChart(history.redo(chartSnapshot()));
}

// Adds a note, or an event group when the lane is below 0. Each argument left out is taken from
// the editor: the time from the height of the hover square, the lane from the mouse, the type from
// the current choice.
void ChartingState::addNote(std::optional<double> strum, std::optional<int32_t> data, std::optional<int32_t> type) {
  Ref<Array> notes = sectionNotes(curSection);
  if (!notes) return;
  recordUndo();
  const double mouseX = FlxG::mouse ? FlxG::mouse->x : 0;
  const double time =
      strum ? *strum : getStrumTime(dummyArrow ? dummyArrow->get_y() : 0, false) + sectionStartTime();
  // The first column is for events: a mouse 3.4 cells from the left gives floor(2.4), lane 2, and
  // one at 0.5 cells gives -1.
  const int32_t lane = data ? *data : static_cast<int32_t>(std::floor((mouseX - GRID_SIZE) / GRID_SIZE));
  const int32_t typeNumber = type ? *type : currentType;
  // A number without a name gives none, which normalizeNoteType() then removes from the record.
  const auto typeName = [this](int32_t number) {
    auto found = noteTypeIntMap.find(number);
    return found == noteTypeIntMap.end() ? Value() : Value(found->second);
  };

  if (lane > -1) {
    notes->push(Value(Array::of({Value(time), Value(lane), Value(0), typeName(typeNumber)})));
    // Taken from the list itself, because later code finds the selected record by identity and not
    // by its contents.
    curSelectedNote = notes->items.back().asArray();
  } else {
    // The drop-down's id is the row in eventStuff; an id that is not a number counts as row 0, and
    // a row out of range gives an empty name.
    const int32_t row = eventDropDown ? chartIdNumber(eventDropDown->get_selectedId()) : 0;
    const std::string name =
        row >= 0 && static_cast<size_t>(row) < eventStuff.size() ? eventStuff[static_cast<size_t>(row)].first : "";
    const std::string v1 = value1InputText ? value1InputText->get_text() : "";
    const std::string v2 = value2InputText ? value2InputText->get_text() : "";
    events()->push(Value(Array::of(
        {Value(time), Value(Array::of({Value(Array::of({Value(name), Value(v1), Value(v2)}))}))})));
    curSelectedNote = events()->items.back().asArray();
    curEventSelected = 0;
    changeEventSelected();
  }
  // With Control held, the same note is also put on the other side: lane 2 adds 6, and lane 6 adds
  // 2. The first note stays selected, and one undo step covers both.
  const bool control = FlxG::keys && FlxG::keys->pressed->check(flixel::input::keyboard::FlxKey::CONTROL);
  if (control && lane > -1)
    notes->push(Value(Array::of({Value(time), Value((lane + 4) % 8), Value(0), typeName(typeNumber)})));

  if (strumTimeInputText) strumTimeInputText->set_text(chartElement(curSelectedNote, 0).toString());
  updateGrid();
  updateNoteUI();
}

int32_t ChartingState::chartLaneOf(const Note& note) const {
  Ref<Record> shown = sectionAt(curSection);
  const bool mustHit = shown && shown->get("mustHitSection").truthy();
  // A drawn note only keeps 0 to 3, so the side is worked out from mustPress: in a must-hit
  // section, noteData 1 with mustPress false is lane 5. This holds for notes of the shown section;
  // preview notes do not have mustPress set.
  return note.mustPress != mustHit ? note.noteData + 4 : note.noteData;
}

// Finds the record behind a sprite by exact time and lane and removes the first match. The undo
// step is recorded only once a match is found, so a miss leaves the history alone.
void ChartingState::deleteNote(const Ref<Note>& note) {
  if (!note) return;
  if (note->noteData > -1) {
    Ref<Array> notes = sectionNotes(curSection);
    const int32_t lane = chartLaneOf(*note);
    for (size_t i = 0; notes && i < notes->items.size(); ++i) {
      Ref<Array> record = notes->items[i].asArray();
      if (!record || chartTime(record) != note->strumTime || chartNumber(chartElement(record, 1)) != lane) continue;
      recordUndo();
      // A removed record must not stay selected, or the side panel would go on editing something
      // the chart no longer holds.
      if (record == curSelectedNote) curSelectedNote = nullptr;
      notes->items.erase(notes->items.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  } else {
    Ref<Array> list = events();
    for (size_t i = 0; i < list->items.size(); ++i) {
      Ref<Array> group = list->items[i].asArray();
      if (!group || chartTime(group) != note->strumTime) continue;
      recordUndo();
      if (group == curSelectedNote) {
        curSelectedNote = nullptr;
        // Runs after the selection is cleared, so the event controls see that nothing is chosen.
        changeEventSelected();
      }
      list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  updateGrid();
}

// Selects the record behind a sprite. The record already selected is passed over, so with two
// notes at the same time and lane each click switches to the other one.
void ChartingState::selectNote(const Ref<Note>& note) {
  if (!note) return;
  if (note->noteData > -1) {
    Ref<Array> notes = sectionNotes(curSection);
    const int32_t lane = chartLaneOf(*note);
    for (const Value& entry : notes ? notes->items : Array::Items{}) {
      Ref<Array> record = entry.asArray();
      if (!record || record == curSelectedNote || record->items.size() <= 2) continue;
      if (chartTime(record) == note->strumTime && chartNumber(record->items[1]) == lane) {
        curSelectedNote = record;
        break;
      }
    }
  } else {
    for (const Value& entry : events()->items) {
      Ref<Array> group = entry.asArray();
      if (!group || group == curSelectedNote || chartTime(group) != note->strumTime) continue;
      curSelectedNote = group;
      Ref<Array> list = chartEventList(group);
      // Starts on the last event of the group. An empty group gives -1, which readers of this
      // index raise to 0.
      curEventSelected = (list ? static_cast<int32_t>(list->items.size()) : 0) - 1;
      changeEventSelected();
      break;
    }
  }
  updateGrid();
  updateNoteUI();
}

// Toggles a note at receptor `d`: if a drawn note of that lane's look lies under the strum line it
// is deleted, otherwise one is added at time `cs` with type `style`. An index without a receptor
// goes straight to adding.
void ChartingState::doANoteThing(double cs, int32_t d, int32_t style) {
  bool removed = false;
  if (strumLineNotes && d >= 0 && static_cast<size_t>(d) < strumLineNotes->members.size()) {
    Ref<StrumNote> receptor = strumLineNotes->members[static_cast<size_t>(d)];
    bool overlapsAny = false;
    for (const auto& note : curRenderedNotes->members)
      if (receptor && note && receptor->overlaps(note.get())) overlapsAny = true;
    if (overlapsAny) {
      const double px = receptor->get_x() + 1, py = strumLine->get_y() + 1;
      // A copy, because deleteNote() redraws the grid and so empties the group this loop would be
      // walking.
      const std::vector<Ref<Note>> drawn = curRenderedNotes->members;
      for (const auto& note : drawn) {
        if (!note || !note->get_alive() || removed) continue;
        const bool contains = px >= note->get_x() && px < note->get_x() + note->get_width() && py >= note->get_y() &&
                              py < note->get_y() + note->get_height();
        // Sprites know only 0 to 3, so receptor 6 looks for 2; the position test has already
        // settled which side it is.
        if (contains && note->noteData == d % 4) {
          deleteNote(note);
          removed = true;
        }
      }
    }
  }
  if (!removed) addNote(cs, d, style);
}

void ChartingState::changeNoteSustain(double value) {
  if (isChartNote(curSelectedNote)) {
    recordUndo();
    // Stops at 0: a sustain of 100 changed by -150 becomes 0 and not -50.
    const double sustain = std::max(chartNumber(curSelectedNote->items[2]) + value, 0.0);
    curSelectedNote->items[2] = Value(sustain);
  }
  updateNoteUI();
  updateGrid();
}

// A new section copies the song's tempo but has changeBPM off, so the value takes effect only when
// that is switched on. Nothing is redrawn here.
void ChartingState::addSection(int32_t lengthInSteps) {
  Ref<Array> list = sections();
  if (!list) return;
  list->push(Value(Record::of({{"lengthInSteps", Value(lengthInSteps)},
                               {"bpm", _song.get("bpm")},
                               {"changeBPM", Value(false)},
                               {"mustHitSection", Value(true)},
                               {"gfSection", Value(false)},
                               {"sectionNotes", Value(make<Array>())},
                               {"typeOfSection", Value(0)},
                               {"altAnim", Value(false)}})));
}

void ChartingState::clearSong() {
  // One step for all sections, so a single undo brings every note back. Events are left as they
  // are.
  recordUndo();
  const size_t count = sections()->items.size();
  for (size_t i = 0; i < count; ++i)
    if (Ref<Record> section = sectionAt(static_cast<int32_t>(i))) section->set("sectionNotes", Value(make<Array>()));
  updateGrid();
}

// Copies the selected record into the widgets; without a selection they keep what they show. For a
// group it shows the event at curEventSelected.
void ChartingState::updateNoteUI() {
  if (!curSelectedNote) return;
  if (isChartNote(curSelectedNote)) {
    if (stepperSusLength) stepperSusLength->set_value(chartNumber(curSelectedNote->items[2]));
    const Value type = chartElement(curSelectedNote, 3);
    if (!type.isNull()) {
      auto found = noteTypeMap.find(type.toString());
      currentType = found == noteTypeMap.end() ? 0 : found->second;
      if (noteTypeDropDown)
        noteTypeDropDown->set_selectedLabel(currentType > 0 ? std::to_string(currentType) + ". " + type.toString()
                                                            : std::string());
    }
  } else {
    Ref<Array> list = chartEventList(curSelectedNote);
    // An index past the group's end gives none, and both value fields below are then emptied.
    Ref<Array> ev = list ? chartElement(list, static_cast<size_t>(std::max(0, curEventSelected))).asArray() : nullptr;
    if (eventDropDown) {
      eventDropDown->set_selectedLabel(chartElement(ev, 0).toString());
      // Read after the label is set, since choosing the label decides the id. Row 0 leaves the
      // description as it is.
      const int32_t n = chartIdNumber(eventDropDown->get_selectedId());
      if (descText && n > 0 && static_cast<size_t>(n) < eventStuff.size())
        descText->set_text(eventStuff[static_cast<size_t>(n)].second);
    }
    if (value1InputText) value1InputText->set_text(chartElement(ev, 1).isNull() ? "" : chartElement(ev, 1).toString());
    if (value2InputText) value2InputText->set_text(chartElement(ev, 2).isNull() ? "" : chartElement(ev, 2).toString());
  }
  if (strumTimeInputText) strumTimeInputText->set_text(chartElement(curSelectedNote, 0).toString());
}

void ChartingState::updateSectionUI() {
  Ref<Record> sec = sectionAt(curSection);
  if (!sec) return;
  if (stepperLength) stepperLength->set_value(chartNumber(sec->get("lengthInSteps")));
  if (check_mustHitSection) check_mustHitSection->set_checked(sec->get("mustHitSection").truthy());
  if (check_gfSection) check_gfSection->set_checked(sec->get("gfSection").truthy());
  if (check_altAnim) check_altAnim->set_checked(sec->get("altAnim").truthy());
  if (check_changeBPM) check_changeBPM->set_checked(sec->get("changeBPM").truthy());
  if (stepperSectionBPM) stepperSectionBPM->set_value(chartNumber(sec->get("bpm")));
  updateHeads();
}

void ChartingState::setAllLabelsOffset(const Ref<FlxButton>& button, double x, double y) {
  if (!button) return;
  for (auto& point : button->labelOffsets)
    if (point) point->set(x, y);
}

// -- Pages --------------------------------------------------------------------------

Ref<FlxText> ChartingState::caption(double x, double y, const std::string& content) {
  auto label = make<FlxText>(x, y, 0, content);
  label->setBorderStyle(FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u), 1);
  return label;
}

ChartingState::DropDown ChartingState::makeCharacterDropDown(double x, double y, const char* member) {
  const std::string key = member;
  // The ids are indexes into characterList, so that list has to be filled before this call and
  // keep its order while the menu exists.
  auto list = make<FlxUIDropDownMenuCustom>(
      x, y, FlxUIDropDownMenuCustom::makeStrIdLabelArray(characterList, true),
      Callable::from([this, key](std::string id) {
        const int32_t index = chartIdNumber(id);
        if (index < 0 || static_cast<size_t>(index) >= characterList.size()) return;
        _song.asRecord()->set(key, Value(characterList[static_cast<size_t>(index)]));
        updateHeads();
      }));
  list->set_selectedLabel(Song::textOf(_song, key).value_or(""));
  blockPressWhileScrolling.push_back(list);
  return list;
}

// Builds the Song page. Buttons and menus act through their own callbacks, while steppers and text
// fields report to getEvent(), which knows steppers by `name` and fields by identity.
void ChartingState::addSongUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Song";

  UI_songTitle = make<FlxUIInputText>(10, 10, 70, Song::textOf(_song, "song").value_or(""), 8);
  blockPressWhileTypingOn.push_back(UI_songTitle);

  check_voices = make<FlxUICheckBox>(10, 25, std::nullopt, std::nullopt, "Has voice track", 100);
  check_voices->set_checked(Song::flagOf(_song, "needsVoices"));
  check_voices->callback = Callable::from([this]() { _song.asRecord()->set("needsVoices", Value(check_voices->get_checked())); });

  auto saveButton = make<FlxButton>(110, 8, std::string("Save"), Callable::from([this]() { saveLevel(); }));
  auto reloadSong = make<FlxButton>(200, 8, std::string("Reload Audio"), Callable::from([this]() { reloadAudio(); }));
  // Reloads by the name stored in the chart, whereas Reload Audio uses the text in the title
  // field.
  auto reloadSongJson = make<FlxButton>(200, 38, std::string("Reload JSON"), Callable::from([this]() {
                                          loadJson(Song::textOf(_song, "song").value_or(""));
                                        }));
  auto loadAutosaveBtn =
      make<FlxButton>(200, 68, std::string("Load Autosave"), Callable::from([this]() { loadAutosave(); }));
  auto loadEventJson = make<FlxButton>(200, 98, std::string("Load Events"), Callable::from([this]() { loadEvents(); }));
  auto saveEventsButton =
      make<FlxButton>(110, 38, std::string("Save Events"), Callable::from([this]() { saveEvents(); }));
  auto clearEventsButton =
      make<FlxButton>(320, 310, std::string("Clear events"), Callable::from([this]() { clearEvents(); }));
  auto clearNotesButton =
      make<FlxButton>(320, 340, std::string("Clear notes"), Callable::from([this]() { clearSong(); }));
  for (const auto& red : {clearEventsButton, clearNotesButton}) {
    red->set_color(flixel::util::FlxColor(0xFFFF0000u));
    if (const auto& label = red->get_label()) label->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
  }

  stepperBPM = make<FlxUINumericStepper>(10, 70, 1, 1, 1, 339, 1);
  stepperBPM->set_value(Conductor::bpm);
  // getEvent() compares this name, so a change here has to be made there too.
  stepperBPM->name = "song_bpm";
  blockPressWhileTypingOnStepper.push_back(stepperBPM);
  stepperSpeed = make<FlxUINumericStepper>(10, stepperBPM->get_y() + 35, 0.1, 1, 0.1, 10, 1);
  stepperSpeed->set_value(Song::numberOf(_song, "speed"));
  stepperSpeed->name = "song_speed";
  blockPressWhileTypingOnStepper.push_back(stepperSpeed);

  // Both lists come first, as the menus below are made from them and their callbacks index into
  // them.
  characterList = listCharacters();
  stageList = listStages();
  player1DropDown = makeCharacterDropDown(10, stepperSpeed->get_y() + 45, "player1");
  gfVersionDropDown = makeCharacterDropDown(player1DropDown->get_x(), player1DropDown->get_y() + 40, "gfVersion");
  player2DropDown = makeCharacterDropDown(player1DropDown->get_x(), gfVersionDropDown->get_y() + 40, "player2");
  stageDropDown = make<FlxUIDropDownMenuCustom>(
      player1DropDown->get_x() + 140, player1DropDown->get_y(),
      FlxUIDropDownMenuCustom::makeStrIdLabelArray(stageList, true), Callable::from([this](std::string id) {
        const int32_t index = chartIdNumber(id);
        if (index < 0 || static_cast<size_t>(index) >= stageList.size()) return;
        _song.asRecord()->set("stage", Value(stageList[static_cast<size_t>(index)]));
      }));
  stageDropDown->set_selectedLabel(Song::textOf(_song, "stage").value_or(""));
  blockPressWhileScrolling.push_back(stageDropDown);

  noteSkinInputText = make<FlxUIInputText>(player2DropDown->get_x(), player2DropDown->get_y() + 50, 150,
                                           Song::textOf(_song, "arrowSkin").value_or(""), 8);
  blockPressWhileTypingOn.push_back(noteSkinInputText);
  noteSplashesInputText = make<FlxUIInputText>(noteSkinInputText->get_x(), noteSkinInputText->get_y() + 35, 150,
                                               Song::textOf(_song, "splashSkin").value_or(""), 8);
  blockPressWhileTypingOn.push_back(noteSplashesInputText);
  auto reloadNotesButton = make<FlxButton>(noteSplashesInputText->get_x() + 5, noteSplashesInputText->get_y() + 20,
                                           std::string("Change Notes"), Callable::from([this]() {
                                             // The note texture is stored only on this click, not
                                             // while typing, so a half-typed name is never loaded
                                             // by a redraw.
                                             _song.asRecord()->set("arrowSkin", Value(noteSkinInputText->get_text()));
                                             updateGrid();
                                           }));

  page->add(UI_songTitle);
  page->add(check_voices);
  page->add(clearEventsButton);
  page->add(clearNotesButton);
  page->add(saveButton);
  page->add(saveEventsButton);
  page->add(reloadSong);
  page->add(reloadSongJson);
  page->add(loadAutosaveBtn);
  page->add(loadEventJson);
  page->add(stepperBPM);
  page->add(stepperSpeed);
  page->add(reloadNotesButton);
  page->add(noteSkinInputText);
  page->add(noteSplashesInputText);
  const std::pair<const char*, flixel::FlxObject*> captions[] = {
      {"Song BPM:", stepperBPM.get()},          {"Song Speed:", stepperSpeed.get()},
      {"Opponent:", player2DropDown.get()},     {"Girlfriend:", gfVersionDropDown.get()},
      {"Boyfriend:", player1DropDown.get()},    {"Stage:", stageDropDown.get()},
      {"Note Texture:", noteSkinInputText.get()}, {"Note Splashes Texture:", noteSplashesInputText.get()}};
  for (const auto& [caption, widget] : captions)
    page->add(ChartingState::caption(widget->get_x(), widget->get_y() - 15, caption));
  // Menus are added after the fields, and the lower ones before the upper ones, so that an opened
  // list is drawn over whatever lies beneath it.
  page->add(player2DropDown);
  page->add(gfVersionDropDown);
  page->add(player1DropDown);
  page->add(stageDropDown);
  UI_box->addGroup(page);
  if (FlxG::camera) FlxG::camera->follow(camPos.get());
}

// -- Widget events ------------------------------------------------------------------

void ChartingState::rebuildTempoMap() { Conductor::mapBPMChanges(_song); }

// Gives the selected record a new time; callers make sure that there is one. Events are done after
// that, as they all share one list, but a note may have to change section.
void ChartingState::moveSelectedTime(double time) {
  recordUndo();
  curSelectedNote->items[0] = Value(time);
  if (!isChartNote(curSelectedNote)) return;
  // The note goes to the section its new time lies in, so it is drawn where it plays.
  const int32_t count = static_cast<int32_t>(sections()->items.size());
  const int32_t shown = curSection;
  int32_t target = -1;
  for (int32_t i = 0; i < count && target < 0; ++i) {
    // sectionStartTime() counts from curSection, so the field is borrowed for the search and put
    // back below. At 120 BPM a time of 4500 falls in section 2, from 4000 to 6000.
    curSection = i;
    if (sectionStartTime() <= time && time < sectionStartTime(1)) target = i;
  }
  curSection = shown;
  // A time before the first section or after the last has no section to go to, so the note stays
  // where it is.
  if (target < 0) return;
  for (int32_t i = 0; i < count; ++i) {
    Ref<Array> notes = sectionNotes(i);
    // Compared by identity, as two notes may hold equal values.
    auto at = std::find_if(notes->items.begin(), notes->items.end(),
                           [this](const Value& v) { return v.asArray() == curSelectedNote; });
    if (at == notes->items.end()) continue;
    if (i == target) return;
    // Leaves the old list before it joins the new one, so the note is never in both;
    // curSelectedNote keeps the record alive in between.
    notes->items.erase(at);
    sectionNotes(target)->push(Value(curSelectedNote));
    return;
  }
}

// Takes the changes of all widgets and writes them into the chart. The id gives the kind of
// widget; check boxes are then told apart by label text, steppers by name and text fields by
// pointer. Settings that affect timing rebuild the tempo map before the grid is drawn.
void ChartingState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender, const Value&,
                             const Ref<Array>&) {
  if (!_song.isRecord()) return;
  if (id == FlxUICheckBox::CLICK_EVENT) {
    auto* check = dynamic_cast<FlxUICheckBox*>(sender.get());
    Ref<Record> sec = sectionAt(curSection);
    if (!check || !sec || !check->getLabel()) return;
    const std::string label = check->getLabel()->get_text();
    const bool checked = check->get_checked();
    // The text on the box is the key here, so rewording a label disconnects it from its setting.
    if (label == "Alt Animation") {
      sec->set("altAnim", Value(checked));
    } else if (label == "Change BPM") {
      sec->set("changeBPM", Value(checked));
      rebuildTempoMap();
    } else if (label == "GF section") {
      sec->set("gfSection", Value(checked));
      updateGrid();
      updateHeads();
    } else if (label == "Must hit section") {
      sec->set("mustHitSection", Value(checked));
      updateGrid();
      updateHeads();
    }
    return;
  }
  if (id == FlxUINumericStepper::CHANGE_EVENT) {
    auto* stepper = dynamic_cast<FlxUINumericStepper*>(sender.get());
    if (!stepper) return;
    const std::string& name = stepper->name;
    const double v = stepper->get_value();
    Ref<Record> sec = sectionAt(curSection);
    if (name == "section_length") {
      if (!sec) return;
      sec->set("lengthInSteps", Value(platform::rt::toInt32(v)));
      rebuildTempoMap();
      updateGrid();
    } else if (name == "song_speed") {
      _song.asRecord()->set("speed", Value(v));
    } else if (name == "song_bpm") {
      // The chart's tempo first, so the tempo map is built from the new one.
      tempBpm = v;
      _song.asRecord()->set("bpm", Value(v));
      rebuildTempoMap();
      Conductor::changeBPM(v);
    } else if (name == "note_susLength") {
      // Only a note has a sustain: in an event group the second element is a list and not a
      // number, so the stepper goes back to 0.
      if (curSelectedNote && chartElement(curSelectedNote, 1).isNumber() && chartNumber(curSelectedNote->items[1]) > -1 &&
          isChartNote(curSelectedNote)) {
        recordUndo();
        curSelectedNote->items[2] = Value(v);
        updateGrid();
      } else {
        stepper->set_value(0);
      }
    } else if (name == "section_bpm") {
      if (!sec) return;
      sec->set("bpm", Value(v));
      rebuildTempoMap();
      updateGrid();
    } else if (name == "inst_volume") {
      if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(v);
    } else if (name == "voices_volume") {
      if (vocals) vocals->set_volume(v);
    }
    return;
  }
  if (id == FlxUIInputText::CHANGE_EVENT) {
    auto* field = dynamic_cast<FlxUIInputText*>(sender.get());
    if (!field) return;
    // Handled before the selection is looked at, because the splash texture belongs to the song
    // and not to a note.
    if (field == noteSplashesInputText.get()) {
      _song.asRecord()->set("splashSkin", Value(field->get_text()));
      return;
    }
    if (!curSelectedNote) return;
    const bool group = isChartEventGroup(curSelectedNote);
    if ((field == value1InputText.get() || field == value2InputText.get()) && group) {
      Ref<Array> ev = chartElement(chartEventList(curSelectedNote), static_cast<size_t>(std::max(0, curEventSelected))).asArray();
      if (!ev) return;
      recordUndo();
      // The event is [name, value 1, value 2]. A shorter one is filled with empty texts first, so
      // writing value 2 to ["Hey!"] gives ["Hey!", "", value].
      const size_t slot = field == value1InputText.get() ? 1 : 2;
      while (ev->items.size() <= slot) ev->push(Value(""));
      ev->items[slot] = Value(field->get_text());
      updateGrid();
    } else if (field == strumTimeInputText.get()) {
      // Only a number moves the selection: a cleared field while retyping leaves it where it is.
      if (auto time = chartStrictNumber(field->get_text())) {
        moveSelectedTime(*time);
        updateGrid();
      }
    }
  }
}

// -- Chart files --------------------------------------------------------------------

int32_t ChartingState::sortByTime(const Value& a, const Value& b) { return ChartFiles::sortByTime(a, b); }

void ChartingState::sortEvents() { ChartFiles::sortEvents(events()); }

// Sorts the chart's own event list first, so saving also puts the events being edited in time
// order.
std::string ChartingState::chartText() {
  sortEvents();
  return ChartFiles::chartText(_song);
}

std::string ChartingState::eventsText() {
  sortEvents();
  return ChartFiles::eventsText(_song);
}

// Does not sort, so it can be compared with _savedText at any time without touching the chart.
std::string ChartingState::autosaveText() const { return ChartFiles::autosaveText(_song); }

// Adding and removing go through the same table, so no listener can be left behind when the dialog
// ends.
void ChartingState::listenSave(bool on) {
  listenFileEvents(_file.get(), this, on,
                   {{FileReference::COMPLETE, &ChartingState::onSaveComplete},
                    {FileReference::CANCEL, &ChartingState::onSaveCancel},
                    {FileReference::IO_ERROR, &ChartingState::onSaveError}});
}

std::string ChartingState::chartSaveFolder() const {
  const std::string song = ChartFiles::folderName(Song::textOf(_song, "song").value_or(""));
  // A name that fails the check gives an empty folder, so it never becomes part of a path.
  return isSafeName(song) ? FileSession::modFolder("data/" + song + "/") : std::string();
}

void ChartingState::startSave(const std::string& data, const std::string& suggestedName) {
  if (data.empty() || _file) return;  // nothing to write, or a dialog is open already
  _file = make<FileReference>();
  _file->set_suggestedFolder(chartSaveFolder());
  listenSave(true);
  // save() may report its result before it returns, and endSave() then drops _file. The local
  // reference keeps the object alive for the call and shows below whether it is still the current
  // one.
  Ref<FileReference> file = _file;
  if (!file->save(data, suggestedName) && _file == file) {
    showFileMessage("The save dialog could not be opened");
    endSave();
  }
}

// The listeners go first, as listenSave() needs _file; clearing it is what allows the next dialog.
void ChartingState::endSave() {
  listenSave(false);
  _file = nullptr;
}

void ChartingState::saveLevel() {
  if (_file) return;  // a dialog is open already
  // Set first: a dialog may answer before startSave returns.
  _savingChart = true;
  // The chart of the difficulty being edited, where song play reads it.
  startSave(chartText(),
            ChartFiles::folderName(Song::textOf(_song, "song").value_or("")) + CoolUtil::getDifficultyFilePath() + ".json");
}

void ChartingState::saveEvents() {
  if (_file) return;
  // Tells onSaveComplete() that only events were written, so the chart still counts as unsaved.
  _savingChart = false;
  startSave(eventsText(), "events.json");
}

void ChartingState::onSaveComplete(Value) {
  const bool wholeChart = _savingChart;
  endSave();
  // Moved out and cleared before it runs, so an action that starts another save cannot be run
  // twice.
  std::function<void()> then = std::move(_afterChartSave);
  _afterChartSave = nullptr;
  if (!wholeChart) return;
  // The chart is in its file now: nothing unsaved until the next edit, and
  // its recovery goes (another run's recovery of it, holding other work, stays).
  _savedText = autosaveText();
  if (editedChart.get() == _song.asRecord().get()) editedChart.reset();
  if (const std::string own = ownAutosaveId(); !own.empty()) {
    dismissAutosave(own);
    _autosavedText = _savedText;
  }
  // Last, because the action may leave this state, and all bookkeeping has to be done by then.
  if (then) then();
}

void ChartingState::onSaveCancel(Value) {
  endSave();
  // A cancelled save must not go on to the action that waited for it, such as leaving the chart.
  _afterChartSave = nullptr;
}

void ChartingState::onSaveError(Value) {
  // Read before endSave(), which lets go of the file that holds the reason.
  const std::string reason = _file ? _file->get_lastError() : std::string();
  endSave();
  _afterChartSave = nullptr;
  showFileMessage("Could not save the chart" + (reason.empty() ? std::string() : ": " + reason));
}

void ChartingState::showFileMessage(const std::string& message) {
  lastFileMessage = message;
  RT_TRACE(message);
  // The shared notice: above every camera, and gone after a few seconds or
  // at the next message (a later "Saved" replaces an old error).
  flixel::addons::ui::FileDialogNotice::instance()->show(message, false);
}

bool ChartingState::isSafeName(const std::string& name) { return ChartFiles::isSafeName(name); }

// Reads the chart file first and only then asks to replace the current chart, so a bad name or
// broken file changes nothing. True means that the file was read, not that the switch has already
// happened.
bool ChartingState::loadJson(const std::string& song) {
  const std::string name = ChartFiles::folderName(song);
  if (!isSafeName(name)) {
    showFileMessage("The song name \"" + song + "\" cannot name a chart file");
    return false;
  }
  Value loaded;
  try {
    loaded = Song::loadFromJson(name, name);
  } catch (const platform::rt::Error& e) {
    showFileMessage(e.get_message());
    return false;
  }
  replaceChartOrAsk([this, loaded]() {
    if (chartEdited()) autosaveSong();  // the edits of the chart being left stay in its autosave
    editedChart.reset();  // the new chart is as its file holds it
    // Set before the state is reset, since the new editor's create() takes its chart from here.
    PlayState::SONG = loaded;
    MusicBeatState::resetState();
  });
  return true;
}

bool ChartingState::loadEvents() {
  const std::string name = ChartFiles::folderName(Song::textOf(_song, "song").value_or(""));
  if (!isSafeName(name)) return false;
  const std::string relative = "data/" + name + "/events.json";
  // Either place will do, the mods folder or the game's own path; with neither file the chart is
  // left alone.
  if (!Paths::existsOnDisk(Paths::modFolders(relative)) && !Paths::existsOnDisk(Paths::getPath(relative, "TEXT")))
    return false;
  // Read first: a broken file leaves the chart's events as they are.
  Value record;
  try {
    record = Song::loadFromJson("events", name);
  } catch (const platform::rt::Error& e) {
    showFileMessage(e.get_message());
    return false;
  }
  // Recorded once the file has been read and before clearEvents() empties the list, so undo brings
  // back the old events.
  recordUndo();
  clearEvents();
  Ref<Array> loaded = record.get("events").asArray();
  // A file without an event list leaves the chart with an empty one.
  _song.asRecord()->set("events", Value(loaded ? loaded : make<Array>()));
  changeSection(curSection);
  return true;
}

void ChartingState::reloadAudio() {
  blankChart = false;
  // Taken from the title field, so the audio of another song can be tried without changing the
  // name stored in the chart.
  currentSongName = ChartFiles::folderName(UI_songTitle ? UI_songTitle->get_text() : "");
  loadSong();
  loadAudioBuffer();
  updateWaveform();
}

void ChartingState::clearEvents() {
  // Puts a new list in place of the old one. loadEvents() calls this after it has recorded its
  // undo step.
  _song.asRecord()->set("events", Value(make<Array>()));
  updateGrid();
}

std::string ChartingState::loadHealthIconFromCharacter(const std::string& character) const {
  return ChartFiles::healthIconOf(character);
}

std::vector<std::string> ChartingState::listCharacters() { return ChartFiles::characters(); }

std::vector<std::string> ChartingState::listStages() { return ChartFiles::stages(); }

}  // namespace editors

// Registers the members that can be reached by name at run time. The strings are what callers look
// up, so renaming a C++ member must leave its string as it is.
RT_REFLECT(editors::ChartingState, "editors.ChartingState") {
  using T = editors::ChartingState;
  using platform::rt::Value;
  // Both transitions may be left out and are then none.
  c.constructor<platform::rt::Ref<flixel::addons::transition::TransitionData>,
                platform::rt::Ref<flixel::addons::transition::TransitionData>>({Value(), Value()});
  c.staticField("GRID_SIZE", &T::GRID_SIZE);
  c.staticField("curSection", &T::curSection);
  c.staticField("curQuant", &T::curQuant);
  c.staticField("vortex", &T::vortex);
  c.staticField("lastSong", &T::lastSong);
  c.staticField("noteTypeList", &T::noteTypeList);
  c.field("_song", &T::_song);
  c.field("currentSongName", &T::currentSongName);
  c.field("tempBpm", &T::tempBpm);
  c.field("curSelectedNote", &T::curSelectedNote);
  c.field("curEventSelected", &T::curEventSelected);
  c.field("currentType", &T::currentType);
  c.field("curZoom", &T::curZoom);
  c.field("gridMult", &T::gridMult);
  c.field("CAM_OFFSET", &T::CAM_OFFSET);
  c.field("gridBG", &T::gridBG);
  c.field("gridLayer", &T::gridLayer);
  c.field("strumLine", &T::strumLine);
  c.field("dummyArrow", &T::dummyArrow);
  c.field("camPos", &T::camPos);
  c.field("leftIcon", &T::leftIcon);
  c.field("rightIcon", &T::rightIcon);
  c.field("curRenderedNotes", &T::curRenderedNotes);
  c.field("curRenderedSustains", &T::curRenderedSustains);
  c.field("curRenderedNoteType", &T::curRenderedNoteType);
  c.field("nextRenderedNotes", &T::nextRenderedNotes);
  c.field("nextRenderedSustains", &T::nextRenderedSustains);
  c.field("bpmTxt", &T::bpmTxt);
  c.field("zoomTxt", &T::zoomTxt);
  c.field("text", &T::text);
  c.field("UI_box", &T::UI_box);
  c.field("vocals", &T::vocals);
  c.field("_file", &T::_file);
  c.method("getYfromStrum", &T::getYfromStrum);
  c.method("getStrumTime", &T::getStrumTime);
  c.method("sectionStartTime", &T::sectionStartTime);
  c.method("recalculateSteps", &T::recalculateSteps);
  c.method("changeSection", &T::changeSection);
  c.method("resetSection", &T::resetSection);
  c.method("reloadGridLayer", &T::reloadGridLayer);
  c.method("updateGrid", &T::updateGrid);
  c.method("updateHeads", &T::updateHeads);
  c.method("updateZoom", &T::updateZoom);
  c.method("changeNoteSustain", &T::changeNoteSustain);
  c.method("undo", &T::undo);
  c.method("redo", &T::redo);
  c.method("addSection", &T::addSection);
  c.method("clearSong", &T::clearSong);
  c.method("updateNoteUI", &T::updateNoteUI);
  c.method("updateSectionUI", &T::updateSectionUI);
  c.method("changeEventSelected", &T::changeEventSelected);
  c.staticMethod("getEventName", &T::getEventName);
  c.method("saveLevel", &T::saveLevel);
  c.method("saveEvents", &T::saveEvents);
  c.method("autosaveSong", &T::autosaveSong);
  c.method("loadJson", &T::loadJson);
  c.method("clearEvents", &T::clearEvents);
  c.method("loadHealthIconFromCharacter", &T::loadHealthIconFromCharacter);
  c.staticMethod("sortByTime", &T::sortByTime);
  c.field("lastConductorPos", &T::lastConductorPos);
  c.field("waveformSprite", &T::waveformSprite);
  c.field("waveformPrinted", &T::waveformPrinted);
  c.method("update", &T::update);
  c.method("startTestPlay", &T::startTestPlay);
  c.method("copySection", &T::copySection);
  c.method("pasteSection", &T::pasteSection);
  c.method("clearSection", &T::clearSection);
  c.method("swapSection", &T::swapSection);
  c.method("copyLastSection", &T::copyLastSection);
  c.method("addEventToGroup", &T::addEventToGroup);
  c.method("removeCurrentEvent", &T::removeCurrentEvent);
  c.method("loadSong", &T::loadSong);
  c.method("generateSong", &T::generateSong);
  c.method("loadAudioBuffer", &T::loadAudioBuffer);
  c.method("updateWaveform", &T::updateWaveform);
}
