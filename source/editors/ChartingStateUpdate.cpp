// The chart editor's frame: the song clock from the instrumental, the strum
// line and the following of sections, mouse and keyboard edits, the hit
// ticks and the metronome, and the three ways out.
#include <algorithm>
#include <cmath>

#include "Conductor.h"
#include "LoadingState.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "StageData.h"
#include "TitleState.h"
#include "editors/ChartRecords.h"
#include "editors/ChartingState.h"
#include "editors/EditorPlayState.h"
#include "editors/MasterEditorMenu.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

namespace editors {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Answers false while FlxG::keys is null, so the key tests below need no check of their own.
bool chartKeyJust(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool chartKeyHeld(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

// A borrowed pointer, null when there is no sound front end or no music. Callers test it before
// use and fetch it again per call instead of storing it.
flixel::system::FlxSound* chartMusic() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

// The index is the lane: ONE is lane 0 and EIGHT is lane 7. vortexKeys uses the table both to
// place notes and to stretch the selected one.
constexpr int32_t kDigitKeys[8] = {FlxKey::ONE, FlxKey::TWO,   FlxKey::THREE, FlxKey::FOUR,
                                   FlxKey::FIVE, FlxKey::SIX, FlxKey::SEVEN, FlxKey::EIGHT};

}  // namespace

void ChartingState::startTestPlay(double startTime) { EditorPlayState::playFrom(startTime); }

// Brings the music back inside its track: a time below zero becomes 0, and a time past the end
// stops playback and rewinds to the start. The result tells whether there is music, not whether it
// had to be moved. update calls it twice, before the clock is read and again after the keys may
// have moved the song.
bool ChartingState::musicBounds() {
  auto* music = chartMusic();
  if (!music) return false;
  if (music->get_time() < 0) {
    music->pause();
    music->set_time(0);
  } else if (music->get_length() > 0 && music->get_time() > music->get_length()) {
    // Only a track with a length has an end: a chart without audio keeps its place.
    music->pause();
    music->set_time(0);
    // The song is back at 0 while curSection may still be far along, so the section has to be
    // chosen anew.
    changeSection();
  }
  return true;
}

// Sets the song clock from the music and puts the strum line, the receptors and the camera on the
// same y. The time is taken relative to the shown section and divided by the zoom: at 5000 ms in a
// section starting at 4000 with zoom factor 2, getYfromStrum receives 500. Without music the clock
// keeps its last value.
void ChartingState::placeStrumLine() {
  auto* music = chartMusic();
  Conductor::songPosition = music ? music->get_time() : Conductor::songPosition;
  const double y = getYfromStrum((Conductor::songPosition - sectionStartTime()) / zoomFactor(), true);
  strumLine->set_y(y);
  for (const auto& receptor : strumLineNotes->members)
    if (receptor) receptor->set_y(y);
  camPos->set_y(y);
}

void ChartingState::followSections() {
  if (disableAutoScrolling && disableAutoScrolling->get_checked()) return;
  // Half of the grid's height is where the next section takes over. Rounding up lets the change
  // happen a fraction of a pixel early: on a grid 640 high, y 319.2 becomes 320 and switches. A
  // missing next section is added first, so changeSection has something to show.
  if (std::ceil(strumLine->get_y()) >= gridBG->get_height() * 0.5) {
    if (!sectionAt(curSection + 1)) addSection();
    // The following of sections passes false here and below, unlike the section keys, which leave
    // the second argument at its default.
    changeSection(curSection + 1, false);
  } else if (strumLine->get_y() < -10) {
    changeSection(curSection - 1, false);
  }
}

// The area that accepts clicks is as high as the shown section, not as the whole grid: GRID_SIZE
// times its steps times the zoom. A missing section counts as 16 steps. The comparisons are
// strict, so a point exactly on the border is outside.
bool ChartingState::insideGrid(double x, double y) const {
  Ref<Record> shown = sectionAt(curSection);
  const double steps = shown ? chartNumber(shown->get("lengthInSteps")) : 16;
  return x > gridBG->get_x() && x < gridBG->get_x() + gridBG->get_width() && y > gridBG->get_y() &&
         y < gridBG->get_y() + GRID_SIZE * steps * zoomFactor();
}

void ChartingState::mouseEditing() {
  auto& mouse = FlxG::mouse;
  if (!mouse) return;
  const double mx = mouse->x, my = mouse->y;
  if (mouse->get_justPressed()) {
    // Notes are tested before the empty grid, so a click on a note edits it and does not also add
    // a new one in the same cell.
    if (mouse->overlaps(curRenderedNotes.get())) {
      // Each edit draws the grid again: walk the notes of this frame.
      const std::vector<Ref<Note>> drawn = curRenderedNotes->members;
      for (const auto& note : drawn) {
        // The copy may hold notes that an earlier pass of this loop has removed from the screen,
        // hence the test for null and dead ones. The loop does not stop at the first hit, so notes
        // lying on top of each other are handled in turn.
        if (!note || !note->get_alive() || !mouse->overlaps(note.get())) continue;
        if (chartKeyHeld(FlxKey::CONTROL)) {
          selectNote(note);
        } else if (chartKeyHeld(FlxKey::ALT)) {
          selectNote(note);
          // Only on the note clicked: an event group has no type, and a
          // selection kept from before may be another section's note.
          const bool same = isChartNote(curSelectedNote) && note->noteData > -1 &&
                            chartTime(curSelectedNote) == note->strumTime &&
                            chartNumber(curSelectedNote->items[1]) == chartLaneOf(*note);
          if (same) {
            recordUndo();
            // A current type with no entry in the map is stored as null instead of a name. The
            // entry is padded first, because index 3 does not exist on a note with just time, lane
            // and length.
            auto found = noteTypeIntMap.find(currentType);
            const Value name = found == noteTypeIntMap.end() ? Value() : Value(found->second);
            while (curSelectedNote->items.size() < 4) curSelectedNote->push(Value());
            curSelectedNote->items[3] = name;
          }
          updateGrid();
        } else {
          deleteNote(note);
        }
      }
    } else if (insideGrid(mx, my)) {
      addNote();
    }
  }
  if (insideGrid(mx, my)) {
    dummyArrow->set_visible(true);
    // Rounds down to the cell's corner: with a GRID_SIZE of 40, x 95 gives floor(2.375) * 40 = 80.
    // Shift frees the y and leaves the x on its column.
    dummyArrow->set_x(std::floor(mx / GRID_SIZE) * GRID_SIZE);
    dummyArrow->set_y(chartKeyHeld(FlxKey::SHIFT) ? my : std::floor(my / GRID_SIZE) * GRID_SIZE);
  } else {
    dummyArrow->set_visible(false);
  }
}

// Tells whether the keyboard belongs to a text field or an open list in this frame. It also
// switches the volume keys off and back on, so it has to run in frames without typing too, or the
// keys would stay empty after the field is left.
bool ChartingState::inputBlocked() {
  bool typing = false;
  for (const auto& field : blockPressWhileTypingOn)
    if (field && field->get_hasFocus()) typing = true;
  for (const auto& stepper : blockPressWhileTypingOnStepper)
    if (stepper && stepper->get_text_field() && stepper->get_text_field()->get_hasFocus()) typing = true;
  bool blocked = typing;
  if (FlxG::sound) {
    if (typing) {
      // Fresh lists: clearing in place would empty the lists they were copied from.
      FlxG::sound->muteKeys = std::vector<int32_t>();
      FlxG::sound->volumeDownKeys = std::vector<int32_t>();
      FlxG::sound->volumeUpKeys = std::vector<int32_t>();
    } else {
      FlxG::sound->muteKeys = TitleState::muteKeys;
      FlxG::sound->volumeDownKeys = TitleState::volumeDownKeys;
      FlxG::sound->volumeUpKeys = TitleState::volumeUpKeys;
    }
  }
  // An open list blocks the editor's keys but leaves the volume keys working, since those were
  // settled above by typing alone.
  if (!typing)
    for (const auto& list : blockPressWhileScrolling)
      if (list && list->get_isOpen()) blocked = true;
  // Enter just takes the focus away. The result was worked out before that, so the same key press
  // cannot also start the song through keyboardEditing.
  if (blocked && chartKeyJust(FlxKey::ENTER))
    for (const auto& field : blockPressWhileTypingOn)
      if (field && field->get_hasFocus()) field->set_hasFocus(false);
  return blocked;
}

// Handles the editor's keys in order and returns false when update should end its frame at once,
// which happens for Backspace whether or not the autosave succeeded. Escape and Enter start a
// switch as well but let the rest of the frame run.
bool ChartingState::keyboardEditing(double elapsed) {
  auto* music = chartMusic();
  const bool shift = chartKeyHeld(FlxKey::SHIFT), control = chartKeyHeld(FlxKey::CONTROL);
  if (chartKeyJust(FlxKey::ESCAPE)) {
    autosaveSong();
    startTestPlay(sectionStartTime());
  }
  // The chart being edited is itself handed to PlayState, and both sounds are stopped before the
  // state is switched.
  if (chartKeyJust(FlxKey::ENTER)) {
    autosaveSong();
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    PlayState::SONG = _song;
    if (music) music->stop();
    if (vocals) vocals->stop();
    StageData::loadDirectory(_song);
    MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>(), false));
  }
  if (curSelectedNote && chartKeyJust(FlxKey::E)) changeNoteSustain(Conductor::stepCrochet);
  if (curSelectedNote && chartKeyJust(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
  if (chartKeyJust(FlxKey::BACKSPACE)) {
    // The edits go into the autosave first; when it cannot be written the
    // editor stays, with the error shown, rather than lose them.
    if (!autosaveSong()) return false;
    flixel::addons::ui::FileDialogNotice::instance()->show(autosaveNotice(), true);
    MusicBeatState::switchState(make<MasterEditorMenu>());
    if (FlxG::sound) FlxG::sound->playMusic(Value(Paths::music("freakyMenu")));
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    return false;
  }
  // Z has two meanings: undo with Control, otherwise one zoom level down, ending at index 0.
  if (chartKeyJust(FlxKey::Z)) {
    if (control) {
      undo();
    } else if (curZoom > 0) {
      --curZoom;
      updateZoom();
    }
  }
  // The size is cast to a signed number before 1 is taken off, so an empty list gives -1 and not a
  // huge unsigned value.
  if (chartKeyJust(FlxKey::X) && curZoom < static_cast<int32_t>(zoomList.size()) - 1) {
    ++curZoom;
    updateZoom();
  }
  if (chartKeyJust(FlxKey::TAB) && UI_box && UI_box->get_numTabs() > 0) {
    const int32_t count = UI_box->get_numTabs();
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again. With 4 tabs, Shift on tab 0 gives -1, then 3, the last tab.
    UI_box->set_selected_tab(((UI_box->get_selected_tab() + (shift ? -1 : 1)) % count + count) % count);
  }
  if (chartKeyJust(FlxKey::SPACE) && music) {
    if (music->get_playing()) {
      music->pause();
      if (vocals) vocals->pause();
    } else {
      // The vocals are paused when their time is set, and start just before the music, so both run
      // from the music's position.
      if (vocals) {
        vocals->play();
        vocals->pause();
        vocals->set_time(music->get_time());
        vocals->play();
      }
      music->play();
    }
  }
  if (chartKeyJust(FlxKey::R)) resetSection(shift);
  if (FlxG::mouse && FlxG::mouse->wheel != 0 && music) {
    music->pause();
    // One notch moves the song by 0.8 of a step, and a positive wheel goes back in time: with a
    // step of 100 ms, wheel 1 means 80 ms earlier. The vocals then copy the time read back from
    // the music, so the two agree whatever the music made of the request.
    music->set_time(music->get_time() - FlxG::mouse->wheel * Conductor::stepCrochet * 0.8);
    if (vocals) {
      vocals->pause();
      vocals->set_time(music->get_time());
    }
  }
  if ((chartKeyHeld(FlxKey::W) || chartKeyHeld(FlxKey::S)) && music) {
    music->pause();
    // Milliseconds of song per second held: 700 as is, 175 with Control, 2800 with Shift. Control
    // wins over Shift, and W wins over S. Scaling by elapsed keeps the speed independent of the
    // frame rate.
    const double amount = 700 * elapsed * (control ? 0.25 : shift ? 4 : 1);
    music->set_time(music->get_time() + (chartKeyHeld(FlxKey::W) ? -amount : amount));
    if (vocals) {
      vocals->pause();
      vocals->set_time(music->get_time());
    }
  }
  if (vortex) vortexKeys();
  const int32_t step = shift ? 4 : 1;
  // In vortex mode the left and right arrows choose the snap in vortexKeys, so sections are then
  // changed with A and D alone.
  if (chartKeyJust(FlxKey::D) || (!vortex && chartKeyJust(FlxKey::RIGHT))) nextSection(step);
  if (chartKeyJust(FlxKey::A) || (!vortex && chartKeyJust(FlxKey::LEFT))) {
    // Going back from the first section wraps to the last: with 12 sections, section 0 leads to
    // section 11.
    if (curSection <= 0) changeSection(static_cast<int32_t>(sections()->items.size()) - 1);
    else changeSection(curSection - step);
  }
  return true;
}

void ChartingState::nextSection(int32_t step) {
  const int32_t count = static_cast<int32_t>(sections()->items.size());
  const int32_t target = curSection + step;
  if (target < count) {
    changeSection(target);
    return;
  }
  // Past the last section: a song still being written grows, as it does
  // when it plays on; past the end of its audio there is nothing to chart.
  Ref<Record> last = sectionAt(count - 1);
  // At least 1, so that a section with a length of zero still moves the estimated start forward.
  const int32_t steps = last ? std::max(1, platform::rt::toInt32(chartNumber(last->get("lengthInSteps")))) : 16;
  // Start of the first section not yet there, plus the missing ones before the target, taken to be
  // as long as the last. With 10 sections, section 8 shown and a step of 4, the target is 12: two
  // sections of 16 steps at 125 ms add 4000 ms.
  const double start = sectionStartTime(count - curSection) + (target - count) * steps * Conductor::stepCrochet;
  auto* music = chartMusic();
  const double end = music ? music->get_length() : 0;
  // A length of 0 means no audio and therefore no limit on how far the chart may grow.
  if (end > 0 && start >= end) {
    showFileMessage("No section " + std::to_string(target) + ": it would start at " +
                    platform::rt::formatFloat(flixel::math::FlxMath::roundDecimal(start / 1000, 2)) +
                    " s, after the song's audio ends (" +
                    platform::rt::formatFloat(flixel::math::FlxMath::roundDecimal(end / 1000, 2)) + " s)");
    changeSection();
    return;
  }
  while (static_cast<int32_t>(sections()->items.size()) <= target) addSection(steps);
  changeSection(target);
}

// The extra keys of vortex mode: digits place notes at the song position, left and right choose
// the snap, up and down move the song along the snap points. A digit held during such a move
// stretches the selected note in its lane.
void ChartingState::vortexKeys() {
  auto* music = chartMusic();
  const int32_t style = chartKeyHeld(FlxKey::SHIFT) ? 3 : currentType;
  for (int32_t lane = 0; lane < 8; ++lane)
    if (chartKeyJust(kDigitKeys[lane])) doANoteThing(Conductor::songPosition, lane, style);

  // The snap list of the size in use; a size change applies from the next frame.
  const double snap = quants[static_cast<size_t>(std::clamp<int32_t>(curQuant, 0, static_cast<int32_t>(quants.size()) - 1))];
  const double stepSize = Conductor::stepCrochet * snap;
  const double first = sectionStartTime();
  // Enough points to span 32 steps from the section's start, whatever the snap: a snap of 0.5
  // gives 64 points half a step apart.
  const int32_t count = static_cast<int32_t>(32 / snap);
  if (chartKeyJust(FlxKey::LEFT)) curQuant = std::max(0, curQuant - 1);
  if (chartKeyJust(FlxKey::RIGHT)) curQuant = std::min(static_cast<int32_t>(quants.size()) - 1, curQuant + 1);
  if (quant && quant->animation) quant->animation->play("q", true, false, curQuant);

  if (!(chartKeyJust(FlxKey::UP) || chartKeyJust(FlxKey::DOWN)) || !music) return;
  music->pause();
  updateCurStep();
  const double now = music->get_time();
  double target = now;
  if (chartKeyHeld(FlxKey::UP)) {
    // Searches backwards for the last snap point at or before the song, moves there, then aims one
    // point earlier. With points 125 ms apart from 0 and the song at 300, it snaps to 250 and aims
    // at 125. Rounding both sides up hides differences below a millisecond.
    for (int32_t k = count - 1; k >= 0; --k) {
      const double t = first + k * stepSize;
      if (std::ceil(now) >= std::ceil(t)) {
        music->set_time(t);
        break;
      }
    }
    target = music->get_time() - stepSize;
  } else {
    // The mirror of the search above: the first point at or after the song. From 300 it snaps to
    // 375 and aims at 500.
    for (int32_t k = 0; k < count; ++k) {
      const double t = first + k * stepSize;
      if (std::floor(now) <= std::floor(t)) {
        music->set_time(t);
        break;
      }
    }
    target = music->get_time() + stepSize;
  }
  flixel::tweens::FlxTween::tween(Value(Ref<flixel::system::FlxSound>(music)), Record::of({{"time", Value(target)}}),
                                  0.1, Record::of({{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::circOut)}}));
  if (vocals) {
    vocals->pause();
    vocals->set_time(music->get_time());
  }
  if (isChartNote(curSelectedNote)) {
    bool edited = false;
    for (int32_t lane = 0; lane < 8; ++lane) {
      if (!chartKeyHeld(kDigitKeys[lane]) || chartNumber(curSelectedNote->items[1]) != lane) continue;
      // The new length runs from the note's time, without its fraction, to one step before the
      // target: a note at 1000 with target 1500 and a step of 125 becomes 375 long.
      curSelectedNote->items[2] = Value(target - std::trunc(chartTime(curSelectedNote)) - Conductor::stepCrochet);
      edited = true;
    }
    if (edited) {
      updateGrid();
      updateNoteUI();
    }
  }
}

void ChartingState::playbackPass(double elapsed) {
  auto* music = chartMusic();
  const bool playing = music && music->get_playing();
  Ref<Record> shown = sectionAt(curSection);
  const bool mustHit = shown && shown->get("mustHitSection").truthy();
  const bool gfTicks = Song::textOf(_song, "player1").value_or("") == "gf";
  // One tick per lane and frame: when both sides have a note in the same lane at the same moment,
  // the sound plays once.
  bool ticked[4] = {false, false, false, false};
  const bool selectedNote = isChartNote(curSelectedNote);
  const double selectedTime = curSelectedNote ? chartTime(curSelectedNote) : 0;
  const double selectedLane = selectedNote ? chartNumber(curSelectedNote->items[1]) : 0;
  for (const auto& note : curRenderedNotes->members) {
    if (!note || !note->get_alive()) continue;
    note->set_alpha(1);
    if (curSelectedNote) {
      int32_t column = note->noteData;
      // Turns the note's own lane into the column it is drawn in. Notes of the side that the
      // section does not focus on sit four columns further: lane 2 with mustPress set, in a
      // section without mustHitSection, is column 6. An event stays negative.
      if (column > -1 && note->mustPress != mustHit) column += 4;
      // An event has no lane to compare, so it is matched by its time and its negative column; a
      // note must match in both time and lane.
      if (selectedTime == note->strumTime && ((!selectedNote && column < 0) || (selectedNote && selectedLane == column))) {
        colorSine += elapsed;
        // Swings between 0.4 and 1 with a period of two seconds of colorSine, which gives greys
        // from 102 to 255.
        const double v = 0.7 + 0.3 * std::sin(M_PI * colorSine);
        const int32_t c = std::clamp(static_cast<int32_t>(std::lround(v * 255)), 0, 255);
        note->set_color(flixel::util::FlxColor::fromRGB(c, c, c));
      }
    }
    if (note->strumTime > Conductor::songPosition) continue;
    note->set_alpha(0.4);
    // A note counts as hit in the one frame where the clock passes it: later than the previous
    // position and not later than the present one. This relies on update storing lastConductorPos
    // after this pass.
    if (!(note->strumTime > lastConductorPos && playing && note->noteData > -1)) continue;
    int32_t column = note->noteData;
    if (note->mustPress != mustHit) column += 4;
    if (column >= 0 && static_cast<size_t>(column) < strumLineNotes->members.size())
      if (const auto& receptor = strumLineNotes->members[static_cast<size_t>(column)]) {
        receptor->playAnim("confirm", true);
        // The sustain is in milliseconds and the receptor's timer in seconds: a sustain of 600
        // holds the pose for 0.75.
        receptor->resetAnim = note->sustainLength / 1000 + 0.15;
      }
    const int32_t lane = ((note->noteData % 4) + 4) % 4;
    const bool wanted = (playSoundBf && playSoundBf->get_checked() && note->mustPress) ||
                        (playSoundDad && playSoundDad->get_checked() && !note->mustPress);
    if (ticked[lane] || !wanted) continue;
    lastTickSound = gfTicks ? "GF_" + std::to_string(lane + 1) : "ChartingTick";
    if (FlxG::sound)
      if (auto sound = FlxG::sound->play(Value(Paths::sound(lastTickSound)))) sound->set_pan(-0.3);
    ++tickCount;
    ticked[lane] = true;
  }
}

// Ticks when the song crosses a beat between two frames. At 120 bpm the interval is 0.5 s, so
// going from 490 to 510 ms changes the beat index from 0 to 1. It does not ask whether the music
// plays, so scrolling ticks too, and a jump over several beats ticks once.
void ChartingState::metronomeTick() {
  if (!metronome || !metronome->get_checked() || lastConductorPos == Conductor::songPosition) return;
  const double bpm = metronomeStepper ? metronomeStepper->get_value() : 0;
  if (bpm <= 0) return;
  const double interval = 60 / bpm;
  const double offset = metronomeOffsetStepper ? metronomeOffsetStepper->get_value() : 0;
  if (std::floor((Conductor::songPosition + offset) / interval / 1000) ==
      std::floor((lastConductorPos + offset) / interval / 1000))
    return;
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound("Metronome_Tick")));
  ++metronomeCount;
}

// One frame: clock, autosave, strum line, mouse, keys, and then the display from the state those
// left behind. Until the song and the grid exist, just the base class is updated.
void ChartingState::update(double elapsed) {
  if (!_song.isRecord() || !strumLine || !gridBG) {
    MusicBeatState::update(elapsed);
    return;
  }
  ++_frameCount;
  auto* music = chartMusic();
  curStep = recalculateSteps();
  musicBounds();
  Conductor::songPosition = music ? music->get_time() : Conductor::songPosition;
  if (UI_songTitle) {
    // Only a changed name is written: the frame allocates nothing for an unchanged one.
    const Value* name = _song.asRecord()->find("song");
    if (!name || !name->isString() || name->asString() != UI_songTitle->get_text())
      _song.asRecord()->set("song", Value(UI_songTitle->get_text()));
  }
  _autosaveClock += elapsed;
  if (_autosaveClock >= AUTOSAVE_INTERVAL) {
    _autosaveClock = 0;
    autosaveIfChanged();
  }
  placeStrumLine();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  followSections();
  mouseEditing();

  // keyboardEditing does not run while input is blocked. When it returns false the frame ends
  // here, without the display work or the base update.
  if (!inputBlocked() && !keyboardEditing(elapsed)) return;

  _song.asRecord()->set("bpm", Value(tempBpm));
  if (quant) quant->set_visible(vortex);
  strumLineNotes->set_visible(vortex);
  // The keys may have moved the song or changed the section, so the bounds and the strum line are
  // worked out again before anything is drawn from them.
  musicBounds();
  placeStrumLine();
  music = chartMusic();
  const bool playing = music && music->get_playing();
  for (const auto& receptor : strumLineNotes->members)
    if (receptor) receptor->set_alpha(playing ? 1 : 0.35);

  // Written into one buffer kept from frame to frame, and given to the text only when it changed.
  std::string& info = _infoText;
  info.clear();
  info += platform::rt::formatFloat(flixel::math::FlxMath::roundDecimal(Conductor::songPosition / 1000, 2));
  info += " / ";
  info += platform::rt::formatFloat(flixel::math::FlxMath::roundDecimal((music ? music->get_length() : 0) / 1000, 2));
  info += "\nSection: ";
  info += std::to_string(curSection);
  info += "\n\nBeat: ";
  info += std::to_string(curBeat);
  info += "\n\nStep: ";
  info += std::to_string(curStep);
  if (bpmTxt && bpmTxt->get_text() != info) bpmTxt->set_text(info);

  playbackPass(elapsed);
  metronomeTick();
  // Has to follow both calls above: they compare the present position with the one from the
  // previous frame, and storing it earlier would silence the hit ticks and the metronome.
  lastConductorPos = Conductor::songPosition;
  MusicBeatState::update(elapsed);
}

}  // namespace editors
