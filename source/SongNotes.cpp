/*
 * Turns a chart into the play screen's two waiting lists, unspawnNotes and eventNotes, and looks
 * after them during the song. generate does the loading: speed and tempo first, then a fresh
 * budget, then notes and events, and last the sorting. The budget is shared by takeNote and
 * holdPiecesAllowed, which bound how much a chart can create. Afterwards checkEvents consumes the
 * sorted events from the front, setSpeed restretches the hold pieces already made, and killAll
 * empties everything.
 */
#include "SongNotes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ChartNoteMaker.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "Note.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace song_notes {
// Slot `index` of a chart event, null when absent.
Value slotOf(const Value& event, int32_t index) {
  if (!event.isArray() || index >= event.asIArray()->get_length()) return Value();
  return platform::rt::Reflection::getIndex(event, index);
}
// The longest song generation makes hold pieces for; a longer sustain is cut here.
constexpr double MAX_SUSTAIN_MS = 60.0 * 60 * 1000;
}  // namespace song_notes

// A time that is absent or not a number counts as 0, which puts the event at the song's start.
double SongNotes::timeOf(const Value& event) {
  Value time = song_notes::slotOf(event, 0);
  return time.isNumber() ? time.asFloat() : 0;
}

std::string SongNotes::textOf(const Value& event, int32_t index) {
  Value v = song_notes::slotOf(event, index);
  if (v.isNull()) return "";
  return v.isString() ? v.asString() : v.toString();
}

Ref<NoteStyle> SongNotes::currentStyle() {
  // The last style while nothing it was made from changed: a splash asks for
  // its skin on every hit, and must not make a style for it.
  static Ref<NoteStyle> last;
  const double laneStartX = ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X;
  Ref<PlayState> play = PlayState::get_instance();
  const double scrollSpeed = play ? play->songSpeed : 1;
  const Value& song = PlayState::SONG;
  // Whatever the style is built from below has to be compared here too, or a stale style would be
  // returned after a change. Callers share the returned object while nothing changes.
  if (last && last->laneStartX == laneStartX && last->scrollSpeed == scrollSpeed &&
      last->editorCellSize == editors::ChartingState::GRID_SIZE &&
      last->isOfChart(song, PlayState::isPixelStage, PlayState::daPixelZoom))
    return last;
  Ref<NoteStyle> style = NoteStyle::ofChart(song, PlayState::isPixelStage, PlayState::daPixelZoom);
  style->laneStartX = laneStartX;
  style->editorCellSize = editors::ChartingState::GRID_SIZE;
  style->scrollSpeed = scrollSpeed;
  last = style;
  return style;
}

// Notes, receptors and splashes made without a style (by scripts, say)
// look like those of the song being played or edited.
RT_STATIC_INIT(SongNotes_noteStyle, 20) { NoteStyle::set_currentSource(&SongNotes::currentStyle); }

// Flattens groups of the form [time, [[name, value, value], ...]] into one record per entry,
// [time, name, value, value], the layout checkEvents reads. A group without an entry array is
// skipped.
void SongNotes::pushEvents(const Value& groups) {
  using song_notes::slotOf;
  if (!groups.isArray()) return;
  for (const Value& group : groups.asArray()->items) {
    Value entries = slotOf(group, 1);
    if (!entries.isArray()) continue;
    double time = timeOf(group);
    for (const Value& entry : entries.asArray()->items) {
      Value record(Array::of({Value(time), slotOf(entry, 0), slotOf(entry, 1), slotOf(entry, 2)}));
      // The early trigger is asked with the chart's own time, before the offset. An event at 1000
      // ms with an offset of 20 and an early trigger of 300 fires at 720.
      double firing = time + ClientPrefs::noteOffset - _play.eventNoteEarlyTrigger(record);
      Value chartEvent(Array::of({Value(firing), slotOf(entry, 0), slotOf(entry, 1), slotOf(entry, 2)}));
      _play.eventNotes.push_back(chartEvent);
      _play.eventPushed(chartEvent);
    }
  }
}

void SongNotes::generate() {
  PlayState& play = _play;
  const Value& SONG = PlayState::SONG;
  // Read after the set-up scripts ran: they may have changed the chart.
  play.songChart = Song::chartOf(SONG);
  play.songSpeedType = ClientPrefs::getGameplaySetting("scrolltype", Value("multiplicative")).asString();
  double scrollSpeed = ClientPrefs::getGameplaySetting("scrollspeed", Value(1.0)).asFloat();
  // With a chart speed of 2 and a setting of 1.5, "multiplicative" gives 3 and "constant" gives
  // 1.5. Another type leaves the speed as it was.
  if (play.songSpeedType == "multiplicative") play.set_songSpeed(play.songChart->speed * scrollSpeed);
  else if (play.songSpeedType == "constant") play.set_songSpeed(scrollSpeed);

  // Has to precede the notes: addChartNote divides holds by the step length that follows from this
  // tempo.
  Conductor::changeBPM(play.songChart->bpm);
  play.curSong = SONG.get("song").asString();
  const std::string& curSong = play.curSong;

  play.vocals = make<flixel::system::FlxSound>();
  if (play.songChart->needsVoices)
    if (auto voices = Paths::voices(curSong)) play.vocals->loadEmbedded(Value(voices));
  FlxG::sound->list->add(play.vocals);
  auto inst = make<flixel::system::FlxSound>();
  if (auto track = Paths::inst(curSong)) inst->loadEmbedded(Value(track));
  FlxG::sound->list->add(inst);

  play.notes = make<PlayState::NoteGroup>();
  play.add(play.notes);

  const std::string songFolder = Paths::formatToSongPath(curSong);
  const std::string eventsKey = songFolder + "/events";
  if (Paths::existsOnDisk(Paths::modsJson(eventsKey)) ||
      platform::assets::Assets::exists(Paths::json(eventsKey), platform::assets::AssetType::TEXT)) {
    try {
      pushEvents(Song::loadFromJson("events", curSong).get("events"));
    } catch (const platform::rt::Error& e) {
      RT_TRACE("The events file of \"" + curSong + "\" is skipped: " + e.get_message());
    }
  }

  // Resets the counts, so it has to come before the first addChartNote.
  startBudget(inst->get_length());
  const double songSpeed2 = flixel::math::FlxMath::roundDecimal(play.songSpeed, 2);
  play.noteStyle = PlayState::currentNoteStyle();
  size_t made = 0;
  for (const SongChart::Entry& entry : play.songChart->notes) {
    addChartNote(entry, songSpeed2);
    // A long chart takes a while: the large pictures still decoding hand
    // their rows to the card meanwhile, so their threads keep going.
    if (++made % 64 == 0) platform::display::BitmapData::uploadDecodedBands();
  }
  pushEvents(SONG.get("events"));

  // Hold pieces are stored right after their head, though later notes may start before the hold
  // ends, so the list needs sorting. A stable sort keeps the order of creation where the
  // comparison finds a tie.
  std::stable_sort(
      play.unspawnNotes.begin(), play.unspawnNotes.end(),
      [&play](const PlayState::NoteRef& a, const PlayState::NoteRef& b) { return play.sortByShit(a, b) < 0; });
  if (play.eventNotes.size() > 1)
    std::stable_sort(play.eventNotes.begin(), play.eventNotes.end(),
                     [&play](const Value& a, const Value& b) { return play.sortByTime(a, b) < 0; });
  play.checkEventNote();
  // From here on setSpeed rescales the existing hold pieces instead of just storing the speed.
  play.generatedMusic = true;
}

// Makes the head, then its hold pieces, each linked to the note made before it. With a step of 100
// ms and a speed of 2, a 400 ms hold at 1000 gets five pieces, at 1050, 1150 and so on to 1450. A
// hold shorter than one step gets none.
void SongNotes::addChartNote(const SongChart::Entry& entry, double songSpeed2) {
  const double time = entry.strumTime;
  const int32_t lane = entry.lane();
  const bool mustPress = entry.mustPress();
  const bool gfNote = entry.gfNote();

  if (!takeNote()) return;
  std::vector<PlayState::NoteRef>& unspawnNotes = _play.unspawnNotes;
  const Ref<NoteStyle>& noteStyle = _play.noteStyle;
  PlayState::NoteRef previous = unspawnNotes.empty() ? nullptr : unspawnNotes.back();
  auto head = make<Note>(noteStyle, time, lane, previous);
  head->mustPress = mustPress;
  head->sustainLength = entry.sustainLength;
  head->gfNote = gfNote;
  head->set_noteType(entry.noteType);
  head->scrollFactor->set(0, 0);
  unspawnNotes.push_back(head);

  const double step = Conductor::stepCrochet;
  double length = head->sustainLength;
  if (step > 0 && length >= step) {
    // Pieces past an hour are not made: a broken chart must not make millions.
    if (length > song_notes::MAX_SUSTAIN_MS) {
      RT_TRACE("A hold of " + std::to_string(length) + " ms at " + std::to_string(time) + " ms is cut to an hour");
      length = song_notes::MAX_SUSTAIN_MS;
    }
    const int64_t pieces = holdPiecesAllowed(time, length, step);
    for (int64_t i = 0; i < pieces; ++i) {
      auto piece = ChartNoteMaker::holdPiece(*head, time + step * static_cast<double>(i) + step / songSpeed2,
                                             unspawnNotes.back());
      unspawnNotes.push_back(piece);
      ChartNoteMaker::placeOnSide(*piece, FlxG::width, ClientPrefs::middleScroll);
    }
  }
  ChartNoteMaker::placeOnSide(*head, FlxG::width, ClientPrefs::middleScroll);
  const PlayState::Map& noteTypeMap = _play.noteTypeMap;
  // Enters each note type in use once; a type already in the map keeps its value.
  if (noteTypeMap && head->get_noteType() && !noteTypeMap->find(*head->get_noteType()))
    noteTypeMap->set(*head->get_noteType(), Value(true));
}

SongNotes::Limits& SongNotes::limits() {
  static Limits limits;
  return limits;
}

void SongNotes::startBudget(double musicLength) {
  // Music of 120000 ms sets the end for holds at 240000. A length that is 0 or not finite leaves
  // holdEnd at its default.
  _budget = Budget();
  // A hold may outlast the music by the music's length, no more.
  if (std::isfinite(musicLength) && musicLength > 0) _budget.holdEnd = 2 * musicLength;
}

bool SongNotes::takeNote() {
  if (_budget.notes < limits().notes) {
    ++_budget.notes;
    return true;
  }
  if (!_budget.notesCut)
    RT_TRACE("The chart has more than " + std::to_string(limits().notes) + " notes: the rest are left out");
  _budget.notesCut = true;
  return false;
}

// Gives the number of pieces a hold may have and charges it to the budget. With holdEnd at 240000
// and a step of 100, a 500 ms hold at 239900 is cut to 100 ms and wants two pieces. One starting
// past holdEnd has length 0 and still wants one. Each kind of cut is traced once per budget.
int64_t SongNotes::holdPiecesAllowed(double time, double length, double step) {
  if (_budget.holdEnd > 0 && time + length > _budget.holdEnd) {
    if (!_budget.holdsCut)
      RT_TRACE("A hold at " + std::to_string(time) + " ms outlasts the music by more than its length:"
               " such holds are cut there");
    _budget.holdsCut = true;
    length = std::max(0.0, _budget.holdEnd - time);
  }
  // The caller caps the length and the tempo keeps the step above 0, so the
  // quotient is finite.
  const int64_t wanted = static_cast<int64_t>(std::floor(length / step)) + 1;
  const int64_t left = limits().holdPieces - _budget.pieces;
  if (wanted > left && !_budget.piecesCut) {
    RT_TRACE("The chart makes more than " + std::to_string(limits().holdPieces) +
             " hold pieces: the holds past them are cut");
    _budget.piecesCut = true;
  }
  // Once the budget is spent this gives 0: heads are still made, without a hold. The lower bound
  // covers a limit set below the count already used.
  const int64_t allowed = std::max<int64_t>(0, std::min(wanted, left));
  _budget.pieces += allowed;
  return allowed;
}

void SongNotes::setSpeed(double value) {
  PlayState& play = _play;
  // A speed of 0 or less would give every hold piece a scale it never recovers from.
  if (play.generatedMusic && play.songSpeed > 0 && value > 0 && std::isfinite(value)) {
    // Going from speed 2 to 3 stretches the hold bodies by 1.5. Pieces whose animation name ends
    // in "end" close the hold and keep their size.
    const double ratio = value / play.songSpeed;
    auto rescale = [ratio](Note& note) {
      if (!note.isSustainNote) return;
      std::optional<std::string> anim = note.animation ? note.animation->get_name() : std::nullopt;
      if (anim && anim->size() >= 3 && anim->compare(anim->size() - 3, 3, "end") == 0) return;
      note.scale->y *= ratio;
      note.updateHitbox();
    };
    // Notes on the field and notes still waiting both need the new length. A note found in both
    // lists would be stretched twice.
    if (play.notes)
      for (const auto& note : play.notes->members)
        if (note) rescale(*note);
    for (const PlayState::NoteRef& note : play.unspawnNotes)
      if (note) rescale(*note);
  }
  play.songSpeed = value;
}

void SongNotes::killAll() {
  if (const auto& notes = _play.notes) {
    // Works on a copy, because removing with splice shifts the members under the loop. The copy's
    // references also keep each note alive until its destroy call is done.
    std::vector<PlayState::NoteRef> field = notes->members;
    for (const PlayState::NoteRef& note : field) {
      if (!note) continue;
      note->set_active(false);
      note->set_visible(false);
      note->kill();
      notes->remove(note, true);
      note->destroy();
    }
    // Entries emptied without splicing go too.
    notes->clear();
  }
  _play.unspawnNotes.clear();
  _play.eventNotes.clear();
}

void SongNotes::checkEvents() {
  // Each event's scripts may empty or refill the list: it is looked at anew each turn.
  ChartEventQueue& eventNotes = _play.eventNotes;
  // Stops at the first event not yet due, so the list has to stay sorted by time. Events that came
  // due within the same frame fire here one after another.
  while (!eventNotes.empty() && Conductor::songPosition >= timeOf(eventNotes.front())) {
    // Taken off before it is triggered, so a script that clears or refills the list cannot make
    // this event run twice.
    Value event = eventNotes.takeFront();
    _play.triggerEventNote(textOf(event, 1), textOf(event, 2), textOf(event, 3));
  }
}
