/*
 * Plays the chart in PlayState::SONG from a chosen time, counts hits and misses, and returns to
 * the chart editor on Escape or when the music ends. create builds the receptors, turns chart
 * entries into notes sorted by time and starts the note-type scripts. update then moves the song
 * clock, has _field spawn and move notes, and handles held keys. Key events reach hitNote through
 * pressLane, while _field reports opponent notes and passed ones through the hooks set in the
 * constructor. Both paths share the counters and the vocals, whose volume drops to 0 on a miss and
 * returns on a hit.
 */
#include "editors/EditorPlayState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ChartNoteMaker.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "LoadingState.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "editors/ChartingState.h"
#include "editors/EditorLua.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxColor.h"
#include "platform/app/Stage.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace editors {

// Weak, so it does not keep a finished test play alive; create sets it and destroy clears it.
platform::rt::WeakRef<EditorPlayState> EditorPlayState::instance;

namespace {

// The key state of a key pressed in this very update.
constexpr int32_t JUST_PRESSED = 2;
constexpr int32_t ESCAPE = 27;

// Null without a sound front end or a loaded track, so callers test the result before use.
Ref<flixel::system::FlxSound> music() { return FlxG::sound ? FlxG::sound->music : nullptr; }


// The chart's scroll speed rounded to two decimals; never 0 or below, which
// would give an endless spawn window.
double chartSpeed() { return Song::numberOf(PlayState::SONG, "speed"); }
double roundedSpeed() { return NoteField::frameSpeed(chartSpeed()); }

// An entry that is no array, or an index past its end, reads as null. A short chart entry holding
// just time and lane therefore has no length and no type.
Value slot(const Value& entry, int32_t index) {
  if (!entry.isArray() || index >= entry.asIArray()->get_length()) return Value();
  return platform::rt::Reflection::getIndex(entry, index);
}
// Text, null, NaN and infinity all become 0, which keeps them out of the time and length sums in
// addNoteEntry.
double numberAt(const Value& entry, int32_t index) {
  Value v = slot(entry, index);
  return v.isNumber() && std::isfinite(v.asFloat()) ? v.asFloat() : 0.0;
}

// Without a random source the lower bound is the answer, so the result still lies in the range
// asked for.
int32_t randomInt(int32_t min, int32_t max) { return FlxG::random ? FlxG::random->int_(min, max) : min; }
double randomFloat(double min, double max) { return FlxG::random ? FlxG::random->float_(min, max) : min; }

// Entries 0 and 1 shift the rating and combo sprites, 2 and 3 the digits. The vertical ones are
// subtracted by the caller, so a positive value moves up. An entry the list lacks counts as 0.
double comboOffset(size_t i) {
  return i < ClientPrefs::comboOffset.size() ? static_cast<double>(ClientPrefs::comboOffset[i]) : 0.0;
}

// The delay is in seconds. With an empty callable no onComplete is set, and the tween simply ends.
Ref<platform::rt::Record> fadeAfter(double delay, platform::rt::Callable done) {
  auto options = platform::rt::Record::of({{"startDelay", Value(delay)}});
  if (done) options->set("onComplete", Value(std::move(done)));
  return options;
}

// The longest sustain made into pieces; a broken chart must not make millions.
constexpr double MAX_SUSTAIN_MS = 60.0 * 60 * 1000;

}  // namespace

// The state is constructed before the loading step is asked for, so the song clock already stands
// at startPos by then.
void EditorPlayState::playFrom(double startPos) {
  MusicBeatState::switchState(LoadingState::getNextState(make<EditorPlayState>(startPos), false));
}

EditorPlayState::EditorPlayState(double startPos) : startPos(startPos) {
  noteTypeMap = platform::rt::Record::newMap();
  _field.rules.followReceptor = false;
  _field.rules.retire = NoteField::Rules::Retire::OffScreen;
  _field.hooks.opponentReached = [this](const NoteRef& note) { opponentPlays(note); };
  _field.hooks.passedUnhit = [this](const NoteRef& note) { passedUnhit(note); };
  Conductor::songPosition = startPos;
  // One beat of the editor's tempo, whatever the chart's.
  startOffset = Conductor::crochet;
  // The lead-in still to run, in milliseconds. It is taken before generateSong changes the tempo,
  // and update counts it down.
  timerToStart = startOffset;
}

// -- Set-up -----------------------------------------------------------------------------

void EditorPlayState::create() {
  instance = this;
  auto bg = make<flixel::FlxSprite>();
  if (auto graphic = Paths::image("menuDesat")) bg->loadGraphic(graphic);
  bg->scrollFactor->set(0, 0);
  bg->set_color(flixel::util::FlxColor::fromHSB(randomInt(0, 359), randomFloat(0, 0.8), randomFloat(0.3, 1)));
  add(bg);

  // The order fixes the lane numbers: left 0, down 1, up 2, right 3. keyShit fills its arrays in
  // the same order.
  keysArray = {ClientPrefs::copyKey(ClientPrefs::keysOf("note_left")),
               ClientPrefs::copyKey(ClientPrefs::keysOf("note_down")),
               ClientPrefs::copyKey(ClientPrefs::keysOf("note_up")),
               ClientPrefs::copyKey(ClientPrefs::keysOf("note_right"))};

  // Not added to the state: generateStaticArrows reads its y to place the receptors, so the
  // downscroll move below has to come before that. On a screen 720 high it goes from 50 to 570.
  strumLine = make<flixel::FlxSprite>(ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X,
                                      50);
  strumLine->makeGraphic(FlxG::width, 10);
  if (ClientPrefs::downScroll) strumLine->set_y(FlxG::height - 150);
  strumLine->scrollFactor->set(0, 0);

  // Added before the receptors, so the ratings are drawn beneath them.
  comboGroup = make<SpriteGroup>();
  add(comboGroup);
  strumLineNotes = make<StrumGroup>();
  opponentStrums = make<StrumGroup>();
  playerStrums = make<StrumGroup>();
  add(strumLineNotes);
  // Read before the first receptor, splash or note is made, since each of them takes the style in
  // its constructor.
  noteStyle = PlayState::currentNoteStyle();
  generateStaticArrows(0);
  generateStaticArrows(1);

  grpNoteSplashes = make<flixel::group::FlxTypedGroup<NoteSplash>>();
  add(grpNoteSplashes);
  auto splash = make<NoteSplash>(noteStyle, 100, 100, 0);
  grpNoteSplashes->add(splash);
  splash->set_alpha(0);

  const std::string song = PlayState::SONG.isRecord() && PlayState::SONG.get("song").isString()
                               ? PlayState::SONG.get("song").asString()
                               : std::string();
  // Made even when the chart needs no voices or the file is missing, so the volume and playback
  // calls elsewhere have an object to work on.
  vocals = make<flixel::system::FlxSound>();
  if (Song::flagOf(PlayState::SONG, "needsVoices"))
    if (auto voices = Paths::voices(song)) vocals->loadEmbedded(Value(voices));

  // Comes before the scripts because it collects the note types they are started for. The map and
  // the order list serve only this step and are dropped afterwards; addNoteEntry tests the map for
  // null, so a later generateSong call still works.
  generateSong(song);
  startNoteTypeScripts(_noteTypeOrder);
  noteTypeMap->clear();
  noteTypeMap = nullptr;
  _noteTypeOrder.clear();

  makeTexts();
  if (FlxG::mouse) FlxG::mouse->set_visible(false);

  // In controller mode no listeners are added; keyShit makes the key events from the controls
  // instead. _listening tells destroy whether there is something to remove.
  if (!ClientPrefs::controllerMode)
    if (auto* stage = FlxG::get_stage()) {
      stage->addEventListener(platform::app::KeyboardEvent::KEY_DOWN,
                              platform::rt::Callable::bind(this, &EditorPlayState::onKeyPress));
      stage->addEventListener(platform::app::KeyboardEvent::KEY_UP,
                              platform::rt::Callable::bind(this, &EditorPlayState::onKeyRelease));
      _listening = true;
    }
  MusicBeatState::create();
}

// The local make hides the function of the same name brought in at the top, hence the fully
// qualified call inside it.
void EditorPlayState::makeTexts() {
  auto make = [this](double x, double y, double width, const std::string& text, int32_t size, const char* align,
                     double border) {
    auto t = platform::rt::make<flixel::text::FlxText>(x, y, width, text, size);
    t->setFormat(Paths::font("vcr.ttf"), size, flixel::util::FlxColor(0xFFFFFFFFu), std::string(align),
                 flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u));
    t->scrollFactor->set(0, 0);
    t->set_borderSize(border);
    add(t);
    return t;
  };
  scoreTxt = make(0, FlxG::height - 50, FlxG::width, "Hits: 0 | Misses: 0", 20, "center", 1.25);
  scoreTxt->set_visible(!ClientPrefs::hideHud);
  beatTxt = make(10, 610, FlxG::width, "Beat: 0", 20, "center", 1.25);
  stepTxt = make(10, 640, FlxG::width, "Step: 0", 20, "center", 1.25);
  // A width of 0 lets the text field size itself to its content.
  make(10, FlxG::height - 24, 0, "Press ESC to Go Back to Chart Editor", 16, "left", 2);
}

void EditorPlayState::generateStaticArrows(int32_t player) {
  for (int32_t i = 0; i < 4; ++i) {
    // In middle scroll the receptors of player 0 are dimmed to 0.35, while those of player 1 stay
    // opaque.
    const double targetAlpha = player < 1 && ClientPrefs::middleScroll ? 0.35 : 1.0;
    // Without a strumLine the row falls back to 50, the height create uses when downscroll is off.
    auto strum = make<StrumNote>(noteStyle,
                                 ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X,
                                 strumLine ? strumLine->y : 50, i, player);
    strum->downScroll = ClientPrefs::downScroll;
    strum->set_alpha(targetAlpha);
    _field.addReceptor(strum, player, i);
  }
}

// -- The note list ----------------------------------------------------------------------

void EditorPlayState::generateSong(const std::string& song) {
  if (FlxG::sound) {
    if (auto inst = Paths::inst(song)) {
      // Loaded silent and paused just below; startSong later moves it to startPos and raises the
      // volume. Looping is off so that the track can reach its end and fire onComplete.
      FlxG::sound->playMusic(Value(inst), 0, false);
    } else if (FlxG::sound->music) {
      // No instrumental: the editor's track (or its silent stand-in) must
      // not become the song clock, which would hold the chart still. The
      // clock then runs on frame time and Escape ends the test play.
      FlxG::sound->music->stop();
      FlxG::sound->music = nullptr;
    }
    if (auto m = music()) {
      m->pause();
      // The track belongs to the sound front end and can outlive this state, so the callback holds
      // the state weakly and does nothing once it is gone.
      m->onComplete = platform::rt::Callable::from([weak = platform::rt::WeakRef<EditorPlayState>(this)]() {
        if (auto play = weak.lock()) play->endSong();
      });
    }
  }
  vocals->pause();
  vocals->set_volume(0);
  chartBpm = Song::numberOf(PlayState::SONG, "bpm");
  // Has to precede the note loop: addNoteEntry cuts holds by Conductor::stepCrochet, which follows
  // the tempo.
  Conductor::changeBPM(chartBpm);

  notes = make<NoteGroup>();
  add(notes);
  const double speed = roundedSpeed();
  Value sections = PlayState::SONG.isRecord() ? PlayState::SONG.get("notes") : Value();
  if (sections.isArray())
    for (const Value& section : sections.asArray()->items) {
      Value entries = section.isRecord() ? section.get("sectionNotes") : Value();
      if (!entries.isArray()) continue;
      const bool mustHit = Song::flagOf(section, "mustHitSection");
      for (const Value& entry : entries.asArray()->items) addNoteEntry(entry, mustHit, speed);
    }
  // Needed because every head is pushed together with its hold pieces, so a later entry's head can
  // have an earlier time than the pieces before it. A stable sort keeps notes of equal time in
  // chart order.
  std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                   [](const NoteRef& a, const NoteRef& b) { return sortByShit(a, b) < 0; });
  generatedMusic = true;
}

// Turns one chart entry (time, lane, length, type) into a head note and, for a long enough length,
// its hold pieces. An entry without a numeric lane, with a lane of -1 or below, or with a time
// before startPos adds nothing.
void EditorPlayState::addNoteEntry(const Value& entry, bool mustHitSection, double speed) {
  Value lane = slot(entry, 1);
  // The comparison is negated so that a NaN lane is turned away too.
  if (!lane.isNumber() || !(lane.asFloat() > -1)) return;
  const double time = numberAt(entry, 0);
  if (time < startPos) return;
  const double rawLane = lane.asFloat();
  // Lanes 0 to 3 belong to the section's own side, higher ones to the other. Lane 6 in a
  // mustHitSection gives noteData 2 with mustPress false.
  const int32_t noteData = Song::truncate(std::fmod(rawLane, 4));
  const bool mustPress = rawLane > 3 ? !mustHitSection : mustHitSection;

  // The note handed over is the one pushed last, in chart order, because the list is sorted only
  // after all entries are in.
  auto head = make<Note>(noteStyle, time, noteData, unspawnNotes.empty() ? nullptr : unspawnNotes.back());
  head->mustPress = mustPress;
  head->sustainLength = numberAt(entry, 2);
  head->set_noteType(PlayState::noteTypeOf(slot(entry, 3)));
  head->scrollFactor->set(0, 0);
  unspawnNotes.push_back(head);

  const double step = Conductor::stepCrochet;
  // Only the number of pieces is capped; the head keeps the full sustainLength.
  const double length = std::min(head->sustainLength, MAX_SUSTAIN_MS);
  // A step or length of 0 or below gives no pieces and avoids the division. With a step of 125 ms,
  // a length of 100 gives 0 pieces and a length of 500 gives 4.
  const int64_t pieces = step > 0 && length > 0 ? static_cast<int64_t>(std::floor(length / step)) : 0;
  if (pieces >= 1)
    for (int64_t j = 0; j <= pieces; ++j) {
      // The loop includes its upper bound, so a count of 4 makes 5 pieces. With a step of 125 and
      // speed 2.5 each is 50 ms later than its step: the first at time + 50, the last at time +
      // 550. The first follows the head, the others the piece before.
      auto piece = ChartNoteMaker::holdPiece(*head, time + step * static_cast<double>(j) + step / speed,
                                             unspawnNotes.back());
      unspawnNotes.push_back(piece);
      ChartNoteMaker::placeOnSide(*piece, FlxG::width, ClientPrefs::middleScroll);
    }
  ChartNoteMaker::placeOnSide(*head, FlxG::width, ClientPrefs::middleScroll);
  const std::string type = head->get_noteType().value_or("");
  // The map answers whether a type was seen before, while the list keeps the order of first
  // appearance, in which the scripts are started.
  if (noteTypeMap && !noteTypeMap->find(type)) {
    noteTypeMap->set(type, Value(true));
    _noteTypeOrder.push_back(type);
  }
}

// A null note counts as time 0. Equal times give 0, which leaves their order to the stable sort.
int32_t EditorPlayState::sortByShit(const NoteRef& a, const NoteRef& b) {
  const double ta = a ? a->strumTime : 0, tb = b ? b->strumTime : 0;
  return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

EditorPlayState::~EditorPlayState() = default;

void EditorPlayState::startNoteTypeScripts(const std::vector<std::string>& types) {
  for (const std::string& type : types) {
    std::optional<std::string> path = EditorLua::scriptFor(type);
    if (!path) continue;
    auto lua = make<EditorLua>(*path);
    luaArray.push_back(lua);
    // The script gets onCreate only; it is closed a tenth of a second later.
    auto timer = make<flixel::util::FlxTimer>();
    // The timer holds the script strongly and the state weakly: the script can still be closed
    // after the state is gone, and only the removal from luaArray is skipped.
    timer->start(0.1, [weak = platform::rt::WeakRef<EditorPlayState>(this), lua]() {
      lua->stop();
      if (auto play = weak.lock()) {
        auto& list = play->luaArray;
        list.erase(std::remove(list.begin(), list.end(), lua), list.end());
      }
    });
  }
}

// -- Clock and music --------------------------------------------------------------------

void EditorPlayState::startSong() {
  // Called by update once the lead-in has run out. Music and vocals both go to startPos so that
  // they begin together, and both volumes come up from the 0 that generateSong gave them.
  startingSong = false;
  if (auto m = music()) {
    m->set_time(startPos);
    m->play();
    m->set_volume(1);
  }
  vocals->set_volume(1);
  vocals->set_time(startPos);
  vocals->play();
}

// The music's own time is the reference: the song clock and the vocals are both set to it. Without
// music there is nothing to follow, and the clock goes on with frame time.
void EditorPlayState::resyncVocals() {
  auto m = music();
  if (!m) return;
  vocals->pause();
  m->play();
  Conductor::songPosition = m->get_time();
  vocals->set_time(Conductor::songPosition);
  vocals->play();
}

void EditorPlayState::stepHit() {
  MusicBeatState::stepHit();
  // Not during the lead-in: the paused music still stands at the track's start.
  auto m = music();
  // The clock adds up frame times and can drift from the track. With the music at 1030 ms and the
  // clock at 1005 the gap of 25 is over 20, so both are brought together again.
  if (!startingSong && m && std::abs(m->get_time() - Conductor::songPosition) > 20) resyncVocals();
}

void EditorPlayState::beatHit() {
  MusicBeatState::beatHit();
  if (generatedMusic && notes) _field.sortByY(ClientPrefs::downScroll);
}

void EditorPlayState::leave() {
  // Both ways out end here: Escape in update, and the end of the music through endSong.
  MusicBeatState::switchState(LoadingState::getNextState(make<ChartingState>(), false));
}

void EditorPlayState::endSong() { leave(); }

// -- Frame update -----------------------------------------------------------------------

void EditorPlayState::update(double elapsed) {
  if (FlxG::keys && FlxG::keys->checkStatus(ESCAPE, JUST_PRESSED)) {
    if (auto m = music()) m->pause();
    vocals->pause();
    leave();
  }
  // During the lead-in the clock runs before startPos: with startPos 2000 and 480 ms left it reads
  // 1520. When the timer falls below 0 startSong runs, and from the next frame on the clock adds
  // frame time.
  if (startingSong) {
    timerToStart -= elapsed * 1000;
    Conductor::songPosition = startPos - timerToStart;
    if (timerToStart < 0) startSong();
  } else {
    Conductor::songPosition += elapsed * 1000;
  }
  // The clock moves first, then notes are spawned and moved, then keys are read, so held keys meet
  // the notes as they stand at this frame's time.
  _field.spawn(Conductor::songPosition, chartSpeed());
  if (generatedMusic) moveNotes();
  keyShit();
  showCounters();
  MusicBeatState::update(elapsed);
}

void EditorPlayState::showCounters() {
  // Kept for comparison with the next frame, so a text is set anew only when one of its numbers
  // has changed.
  const std::array<int32_t, 4> counters{songHits, songMisses, curBeat, curStep};
  if (counters[0] != _shownCounters[0] || counters[1] != _shownCounters[1])
    scoreTxt->set_text("Hits: " + std::to_string(songHits) + " | Misses: " + std::to_string(songMisses));
  if (counters[2] != _shownCounters[2]) beatTxt->set_text("Beat: " + std::to_string(curBeat));
  if (counters[3] != _shownCounters[3]) stepTxt->set_text("Step: " + std::to_string(curStep));
  _shownCounters = counters;
}

void EditorPlayState::moveNotes() {
  // The pixel look as song play last left it.
  _field.rules.pixelStage = PlayState::isPixelStage;
  _field.update(Conductor::songPosition, chartSpeed(), chartBpm);
}

void EditorPlayState::opponentPlays(const NoteRef& note) {
  // An earlier miss by the player may have muted the shared vocals; the opponent's part makes them
  // heard again.
  if (Song::flagOf(PlayState::SONG, "needsVoices")) vocals->set_volume(1);
  _field.flashOpponentReceptor(*note);
  note->hitByOpponent = true;
  // Hold pieces are only marked as hit here and stay in the field.
  if (!note->isSustainNote) removeNote(note);
}

void EditorPlayState::passedUnhit(const NoteRef& note) {
  // Notes of one lane this close together count as one miss.
  _field.removeDuplicatesOf(note, 10, false);
  // Tested after the duplicates are gone, so an ignored note still takes its duplicates with it
  // but costs no miss and leaves the vocals on. Unlike noteMiss, this path does not reset the
  // combo and plays no sound.
  if (note->ignoreNote) return;
  ++songMisses;
  vocals->set_volume(0);
}

void EditorPlayState::removeNote(const NoteRef& note) { _field.removeNote(note); }

void EditorPlayState::StrumPlayAnim(bool isDad, int32_t id, double time) { _field.flashReceptor(isDad, id, time); }

// -- Focus and exit ---------------------------------------------------------------------

void EditorPlayState::onFocusLost() {
  // The test covers a focus change before create has made the vocals.
  if (vocals) vocals->pause();
  MusicBeatState::onFocusLost();
}

void EditorPlayState::onFocus() {
  if (vocals) vocals->play();
  MusicBeatState::onFocus();
}

void EditorPlayState::destroy() {
  if (auto m = music()) m->stop();
  if (vocals) {
    vocals->stop();
    vocals->destroy();
  }
  // The callables are bound anew here, so removal relies on two binds of the same object and
  // method being equal.
  if (_listening) {
    if (auto* stage = FlxG::get_stage()) {
      stage->removeEventListener(platform::app::KeyboardEvent::KEY_DOWN,
                                 platform::rt::Callable::bind(this, &EditorPlayState::onKeyPress));
      stage->removeEventListener(platform::app::KeyboardEvent::KEY_UP,
                                 platform::rt::Callable::bind(this, &EditorPlayState::onKeyRelease));
    }
    _listening = false;
  }
  // Scripts whose timer has fired have already left the list; the ones still in it are closed
  // here.
  for (const R<EditorLua>& lua : luaArray)
    if (lua) lua->stop();
  luaArray.clear();
  // Leaving before the end can leave notes waiting in this list, so they are destroyed one by one
  // before it is emptied.
  for (const NoteRef& note : unspawnNotes)
    if (note) note->destroy();
  unspawnNotes.clear();
  // Cleared only while it still points here, so a newer test play that has already registered
  // itself keeps its entry.
  if (instance.get() == this) instance = nullptr;
  MusicBeatState::destroy();
}

// -- Input ------------------------------------------------------------------------------

int32_t EditorPlayState::getKeyFromEvent(int32_t key) const { return NoteField::laneOfKey(keysArray, key); }

double EditorPlayState::judgeClock() const {
  // During the lead-in the music stands paused at the track's start: the
  // song clock is the time the player sees.
  auto m = music();
  // Once the song runs, key presses are judged by the music's own position, whereas goodNoteHit
  // uses the clock that moves once a frame.
  if (startingSong || !m) return Conductor::songPosition;
  return m->get_time();
}

void EditorPlayState::onKeyPress(const Ref<platform::app::KeyboardEvent>& event) {
  if (!event) return;
  // A key bound to no lane gives a negative number and is ignored. In controller mode the event
  // comes from keyShit, so the keyboard state is not asked below.
  const int32_t key = getKeyFromEvent(event->keyCode);
  if (key < 0) return;
  // The operating system's key repeats find the key held, not just pressed.
  if (!ClientPrefs::controllerMode && !(FlxG::keys && FlxG::keys->checkStatus(event->keyCode, JUST_PRESSED))) return;
  // The hit comes before the receptor's press, so a "confirm" animation has already been started
  // when pressReceptor runs.
  if (generatedMusic && notes) pressLane(key, judgeClock());
  _field.pressReceptor(key);
}

void EditorPlayState::pressLane(int32_t key, double timeMs) {
  // One press hits every note of the returned stack, all judged at the same time. With an empty
  // stack the press costs a miss only when ghost tapping is off.
  bool anyHittable = false;
  const std::vector<NoteRef> stack = _field.pressable(key, anyHittable);
  if (!stack.empty()) {
    for (const NoteRef& note : stack) hitNote(note, timeMs);
  } else if (!ClientPrefs::ghostTapping) {
    noteMiss(key);
  }
}

void EditorPlayState::onKeyRelease(const Ref<platform::app::KeyboardEvent>& event) {
  if (!event) return;
  const int32_t key = getKeyFromEvent(event->keyCode);
  if (key < 0) return;
  _field.releaseReceptor(key);
}

void EditorPlayState::keyShit() {
  // Held lanes are read in both modes, because hold pieces are hit by holding and not by a new
  // press. Presses and releases are simulated only in controller mode, presses before the hold
  // pieces and releases after them.
  Ref<Controls> c = get_controls();
  bool held[4] = {false, false, false, false};
  if (c) {
    held[0] = c->get_NOTE_LEFT();
    held[1] = c->get_NOTE_DOWN();
    held[2] = c->get_NOTE_UP();
    held[3] = c->get_NOTE_RIGHT();
  }
  auto simulate = [this](const bool (&lanes)[4], const char* type, bool down) {
    if (!(lanes[0] || lanes[1] || lanes[2] || lanes[3])) return;
    for (size_t lane = 0; lane < 4; ++lane) {
      if (!lanes[lane]) continue;
      // The lane's first bound key stands for the button, so that getKeyFromEvent can turn the
      // event back into a lane.
      const int32_t code = lane < keysArray.size() && !keysArray[lane].empty() ? keysArray[lane][0] : -1;
      auto event = make<platform::app::KeyboardEvent>(type, true, true, -1, code);
      if (down) onKeyPress(event);
      else onKeyRelease(event);
    }
  };
  if (c && ClientPrefs::controllerMode) {
    const bool pressed[4] = {c->get_NOTE_LEFT_P(), c->get_NOTE_DOWN_P(), c->get_NOTE_UP_P(), c->get_NOTE_RIGHT_P()};
    simulate(pressed, platform::app::KeyboardEvent::KEY_DOWN, true);
  }
  if (generatedMusic && notes && (held[0] || held[1] || held[2] || held[3]))
    _field.forEachHeldPiece(held, [this](const NoteRef& note) { goodNoteHit(note); });
  if (c && ClientPrefs::controllerMode) {
    const bool released[4] = {c->get_NOTE_LEFT_R(), c->get_NOTE_DOWN_R(), c->get_NOTE_UP_R(), c->get_NOTE_RIGHT_R()};
    simulate(released, platform::app::KeyboardEvent::KEY_UP, false);
  }
}

// -- Hits, misses and pop-ups -------------------------------------------------------------

// Holds and scripts hit on the frame's clock.
void EditorPlayState::goodNoteHit(const NoteRef& note) { hitNote(note, Conductor::songPosition); }

void EditorPlayState::hitNote(const NoteRef& note, double timeMs) {
  // A note already hit is skipped, so a hold piece offered again on a later frame has no second
  // effect.
  if (!note || note->wasGoodHit) return;
  if (note->get_noteType() == std::optional<std::string>("Hurt Note")) {
    // noteMiss adds a miss and the next line takes it back: 5 misses become 6 and then 5 again.
    // What remains is the broken combo, the miss sound and the muted vocals.
    noteMiss(note->noteData);
    --songMisses;
    if (!note->isSustainNote && !note->noteSplashDisabled) spawnNoteSplashOnNote(note);
    note->wasGoodHit = true;
    vocals->set_volume(0);
    if (!note->isSustainNote) removeNote(note);
    return;
  }
  // Only heads are judged and counted, so a hold with one head and 5 pieces adds 1 to songHits.
  // scoreHit runs first and works with the combo as it stood before this note.
  if (!note->isSustainNote) {
    scoreHit(note, timeMs);
    combo = std::min(combo + 1, Judge::MAX_COMBO);
    ++songHits;
  }
  const int32_t lane = std::abs(note->noteData);
  for (const Ref<StrumNote>& strum : playerStrums->members)
    if (strum && strum->ID == lane) strum->playAnim("confirm", true);
  note->wasGoodHit = true;
  vocals->set_volume(1);
  if (!note->isSustainNote) removeNote(note);
}

// The lane makes no difference here. The sound is one of missnote1 to missnote3, and the vocals
// stay muted until the next hit or an opponent note.
void EditorPlayState::noteMiss(int32_t) {
  ++songMisses;
  combo = 0;
  if (FlxG::sound)
    if (auto sound = Paths::sound("missnote" + std::to_string(randomInt(1, 3))))
      FlxG::sound->play(Value(sound), randomFloat(0.1, 0.2));
  vocals->set_volume(0);
}

const char* EditorPlayState::ratingFor(double diff, double safeZone) {
  return Judge::nameOf(Judge::byHitWindow(diff, safeZone));
}

std::vector<int32_t> EditorPlayState::comboDigits(int32_t c) { return Judge::comboDigits(c); }

// Gives the place in the draw order, or -1 when the object is no direct member of this state.
int32_t EditorPlayState::memberIndex(const flixel::FlxBasic* member) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].get() == member) return static_cast<int32_t>(i);
  return -1;
}

// On a pixel stage "sick" becomes "pixelUI/sick-pixel". The graphic is loaded before centring
// because the position depends on its size.
Ref<flixel::FlxSprite> EditorPlayState::popUpSprite(const std::string& image) {
  const std::string key = PlayState::isPixelStage ? "pixelUI/" + image + "-pixel" : image;
  auto sprite = make<flixel::FlxSprite>();
  if (auto graphic = Paths::image(key)) sprite->loadGraphic(graphic);
  sprite->screenCenter();
  return sprite;
}

void EditorPlayState::popUpScore(const NoteRef& note) { scoreHit(note, Conductor::songPosition); }

void EditorPlayState::scoreHit(const NoteRef& note, double timeMs) {
  if (!note) return;
  const int32_t c = combo;
  vocals->set_volume(1);
  // Serves only as a reference point for the sprites' positions. It is not added to the state, and
  // the callback at the end destroys it.
  auto anchor = make<flixel::text::FlxText>(0, 0, 0, std::to_string(c), 32);
  anchor->set_x(COMBO_X);
  anchor->set_y(COMBO_Y);

  const std::string rating = Judge::nameOf(_judge.judge(*note, timeMs));
  lastRating = rating;
  if (rating == "sick" && !note->noteSplashDisabled) spawnNoteSplashOnNote(note);
  const bool visible = !ClientPrefs::hideHud;

  Ref<flixel::FlxSprite> ratingSprite = popUpSprite(rating);
  ratingSprite->set_x(anchor->x - 40);
  ratingSprite->set_y(ratingSprite->y - 60);
  ratingSprite->acceleration->set_y(550);
  ratingSprite->velocity->set_y(ratingSprite->velocity->y - randomInt(140, 175));
  ratingSprite->velocity->set_x(ratingSprite->velocity->x - randomInt(0, 10));
  ratingSprite->set_visible(visible);
  ratingSprite->set_x(ratingSprite->x + comboOffset(0));
  ratingSprite->set_y(ratingSprite->y - comboOffset(1));

  Ref<flixel::FlxSprite> comboSprite = popUpSprite("combo");
  comboSprite->set_x(anchor->x);
  // Upward speed against a downward pull makes the sprite hop: 150 against 600 reaches the top
  // after 0.25 s, about 19 pixels up, and then it falls.
  comboSprite->acceleration->set_y(600);
  comboSprite->velocity->set_y(comboSprite->velocity->y - 150);
  comboSprite->set_visible(visible);
  comboSprite->set_x(comboSprite->x + comboOffset(0));
  comboSprite->set_y(comboSprite->y - comboOffset(1));
  comboSprite->velocity->set_x(comboSprite->velocity->x + randomInt(1, 10));

  comboGroup->add(ratingSprite);
  for (flixel::FlxSprite* sprite : {ratingSprite.get(), comboSprite.get()}) {
    if (PlayState::isPixelStage) {
      sprite->setGraphicSize(static_cast<int32_t>(std::trunc(sprite->get_width() * PlayState::daPixelZoom * 0.85)));
    } else {
      // Only the width is given, so the height follows in proportion. The product is truncated:
      // 403 pixels become 282.
      sprite->setGraphicSize(static_cast<int32_t>(std::trunc(sprite->get_width() * 0.7)));
      sprite->antialiasing = ClientPrefs::globalAntialiasing;
    }
  }
  // The hitbox does not follow a change of scale by itself, so it is updated after the resizing.
  comboSprite->updateHitbox();
  ratingSprite->updateHitbox();

  const std::vector<int32_t> digits = Judge::comboDigits(c);
  const bool showDigits = Judge::showsDigits(c);
  for (size_t i = 0; i < digits.size(); ++i) {
    Ref<flixel::FlxSprite> digit = popUpSprite("num" + std::to_string(digits[i]));
    // Digits stand 43 pixels apart, starting 90 left of the anchor: offsets -90, -47 and -4 for
    // the first three.
    digit->set_x(anchor->x + 43 * static_cast<double>(i) - 90);
    digit->set_y(digit->y + 80);
    digit->set_x(digit->x + comboOffset(2));
    digit->set_y(digit->y - comboOffset(3));
    if (PlayState::isPixelStage) {
      digit->setGraphicSize(static_cast<int32_t>(std::trunc(digit->get_width() * PlayState::daPixelZoom)));
    } else {
      digit->antialiasing = ClientPrefs::globalAntialiasing;
      digit->setGraphicSize(static_cast<int32_t>(std::trunc(digit->get_width() * 0.5)));
    }
    digit->updateHitbox();
    digit->acceleration->set_y(randomInt(200, 300));
    digit->velocity->set_y(digit->velocity->y - randomInt(140, 160));
    digit->velocity->set_x(randomFloat(-5, 5));
    digit->set_visible(visible);
    if (!showDigits) continue;
    // Inserting at the receptors' own index puts the digit beneath them. The index is looked up
    // for each digit because every insert moves the receptors one place on.
    const int32_t at = memberIndex(strumLineNotes.get());
    if (at >= 0) insert(at, digit);
    else add(digit);
    // Out of the draw order before it goes: a destroyed member is never drawn.
    flixel::tweens::FlxTween::tween(
        Value(digit), platform::rt::Record::of({{"alpha", Value(0.0)}}), 0.2,
        fadeAfter(Conductor::crochet * 0.002,
                  platform::rt::Callable::from([weak = platform::rt::WeakRef<EditorPlayState>(this), digit]() {
                    if (auto play = weak.lock()) play->remove(digit, true);
                    digit->destroy();
                  })));
  }
  // crochet is in milliseconds and the delay in seconds, so 0.001 waits one beat and the digits'
  // 0.002 waits two. At 500 ms per beat that is 0.5 s and 1 s.
  flixel::tweens::FlxTween::tween(Value(ratingSprite), platform::rt::Record::of({{"alpha", Value(0.0)}}), 0.2,
                                  fadeAfter(Conductor::crochet * 0.001, nullptr));
  flixel::tweens::FlxTween::tween(
      Value(comboSprite), platform::rt::Record::of({{"alpha", Value(0.0)}}), 0.2,
      fadeAfter(Conductor::crochet * 0.001,
                platform::rt::Callable::from([weak = platform::rt::WeakRef<EditorPlayState>(this), anchor, comboSprite,
                                              ratingSprite]() {
                  // This tween has the same delay and length as the rating's, so one callback can
                  // clear away both sprites and the anchor. The rating leaves its group before it
                  // is destroyed, so the group keeps no dead member.
                  if (auto play = weak.lock())
                    if (play->comboGroup) play->comboGroup->remove(ratingSprite, true);
                  anchor->destroy();
                  comboSprite->destroy();
                  ratingSprite->destroy();
                })));
}

void EditorPlayState::spawnNoteSplashOnNote(const NoteRef& note) { _field.splashOn(note); }

void EditorPlayState::spawnNoteSplash(double x, double y, int32_t data, const NoteRef& note) {
  _field.splash(x, y, data, note);
}

}  // namespace editors

// -- Reflection -------------------------------------------------------------------------

RT_REFLECT(editors::EditorPlayState, "editors.EditorPlayState") {
  using T = editors::EditorPlayState;
  using platform::rt::Value;
  c.constructor<double>({Value(0.0)});
  c.staticProperty("instance", &T::get_instance);
  c.staticMethod("playFrom", &T::playFrom);
  c.staticMethod("sortByShit", &T::sortByShit);
  // The quoted names are what lookups by name use, so renaming a C++ member should leave them as
  // they are.
  c.field("strumLine", &T::strumLine);
  c.field("comboGroup", &T::comboGroup);
  c.field("strumLineNotes", &T::strumLineNotes);
  c.field("opponentStrums", &T::opponentStrums);
  c.field("playerStrums", &T::playerStrums);
  c.field("grpNoteSplashes", &T::grpNoteSplashes);
  c.field("notes", &T::notes);
  c.field("unspawnNotes", &T::unspawnNotes);
  c.field("generatedMusic", &T::generatedMusic);
  c.field("vocals", &T::vocals);
  c.field("startOffset", &T::startOffset);
  c.field("startPos", &T::startPos);
  c.field("scoreTxt", &T::scoreTxt);
  c.field("stepTxt", &T::stepTxt);
  c.field("beatTxt", &T::beatTxt);
  c.field("timerToStart", &T::timerToStart);
  c.field("noteTypeMap", &T::noteTypeMap);
  c.field("keysArray", &T::keysArray);
  c.field("songHits", &T::songHits);
  c.field("songMisses", &T::songMisses);
  c.field("startingSong", &T::startingSong);
  c.field("combo", &T::combo);
  c.field("COMBO_X", &T::COMBO_X);
  c.field("COMBO_Y", &T::COMBO_Y);
  c.method("generateSong", &T::generateSong);
  c.method("generateStaticArrows", &T::generateStaticArrows);
  c.method("startSong", &T::startSong);
  c.method("resyncVocals", &T::resyncVocals);
  c.method("endSong", &T::endSong);
  c.method("StrumPlayAnim", &T::StrumPlayAnim);
  c.method("getKeyFromEvent", &T::getKeyFromEvent);
  c.method("onKeyPress", &T::onKeyPress);
  c.method("onKeyRelease", &T::onKeyRelease);
  c.method("keyShit", &T::keyShit);
  c.method("goodNoteHit", &T::goodNoteHit);
  // The list holds default arguments: called by name without a lane, the method gets 0.
  c.method("noteMiss", &T::noteMiss, {Value(0)});
  c.method("popUpScore", &T::popUpScore);
  c.method("spawnNoteSplashOnNote", &T::spawnNoteSplashOnNote);
  c.method("spawnNoteSplash", &T::spawnNoteSplash, {Value()});
}
