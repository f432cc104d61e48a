#pragma once
// The chart editor's test play: the chart of PlayState::SONG played from a
// start time (the editor's shown section) with both receptor rows, no stage,
// no characters, no score and no pause screen. The opponent side plays
// itself, the player side takes the lane keys through the stage's key
// listeners (or, in controller mode, through events keyShit builds), and the
// screen counts hits and misses. Escape or the end of the instrumental goes
// back to a new chart editor, which opens on the same section.
//
// The notes move on song play's NoteField and are graded by its Judge,
// under the test play's own rules: notes scroll straight and leave at the
// screen's edge, and hits are graded by fractions of
// Conductor::safeZoneOffset (a quarter, a half, three quarters), not by
// song play's windows. During the lead-in a press is judged against the
// song clock.
//
// `instance` is the test play running now: a weak link its create sets and
// its destroy clears, so a note-type script never reaches a finished one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Judge.h"
#include "MusicBeatState.h"
#include "Note.h"
#include "NoteField.h"
#include "NoteSplash.h"
#include "StrumNote.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

namespace editors {

class EditorLua;

class EditorPlayState : public MusicBeatState {
  RT_DECLARE_CLASS(EditorPlayState, MusicBeatState)
 public:
  template <class T>
  using R = platform::rt::Ref<T>;
  using NoteRef = R<Note>;
  using NoteGroup = flixel::group::FlxTypedGroup<Note>;
  using StrumGroup = flixel::group::FlxTypedGroup<StrumNote>;
  using SpriteGroup = flixel::group::FlxTypedGroup<flixel::FlxSprite>;

  // The test play running now, or null.
  static R<EditorPlayState> get_instance() { return instance.lock(); }
  static platform::rt::WeakRef<EditorPlayState> instance;

  // Switches to a test play from `startPos` ms without stopping the music:
  // what the chart editor's Escape does after its autosave.
  static void playFrom(double startPos);

  explicit EditorPlayState(double startPos = 0);
  ~EditorPlayState() override;

  void destroy() override;
  void update(double elapsed) override;
  void create() override;
  void onFocusLost() override;
  void onFocus() override;
  void stepHit() override;
  void beatHit() override;

  // -- Set-up, clock and exit ----------------------------------------------------
  void generateSong(const std::string& dataPath);
  void generateStaticArrows(int32_t player);
  void startSong();
  void resyncVocals();
  void endSong();
  static int32_t sortByShit(const NoteRef& a, const NoteRef& b);
  void StrumPlayAnim(bool isDad, int32_t id, double time);

  // -- Input, judging and scoring ------------------------------------------------
  int32_t getKeyFromEvent(int32_t key) const;
  void onKeyPress(const R<platform::app::KeyboardEvent>& event);
  void onKeyRelease(const R<platform::app::KeyboardEvent>& event);
  void keyShit();
  void goodNoteHit(const NoteRef& note);
  void noteMiss(int32_t direction = 0);
  void popUpScore(const NoteRef& note);
  void spawnNoteSplashOnNote(const NoteRef& note);
  void spawnNoteSplash(double x, double y, int32_t data, const NoteRef& note = nullptr);

  // The rating of a hit `diff` ms off (sign ignored) against a hit window of
  // `safeZone` ms: "sick" up to a quarter, "good" up to a half, "bad" up to
  // three quarters, "shit" beyond.
  static const char* ratingFor(double diff, double safeZone);
  // The image names of a combo's digits: at least three, four from 1000.
  static std::vector<int32_t> comboDigits(int32_t combo);
  // True from create to destroy unless in controller mode.
  bool get_keyListenersAdded() const { return _listening; }
  // Kill, remove with splice, destroy; a note already gone is left alone.
  void removeNote(const NoteRef& note);

  // -- Fields, in declaration order (scripts read them by name) ------------------
  R<flixel::FlxSprite> strumLine;
  R<SpriteGroup> comboGroup;
  R<StrumGroup> strumLineNotes;
  R<StrumGroup> opponentStrums;
  R<StrumGroup> playerStrums;
  R<flixel::group::FlxTypedGroup<NoteSplash>> grpNoteSplashes;
  R<NoteGroup> notes;
  std::vector<NoteRef> unspawnNotes;
  // The look of this test play's notes, receptors and splashes.
  R<NoteStyle> noteStyle;
  // The chart's tempo, read once when the test play starts.
  double chartBpm = 0;
  bool generatedMusic = false;
  R<flixel::system::FlxSound> vocals;
  double startOffset = 0;
  double startPos = 0;
  R<flixel::text::FlxText> scoreTxt;
  R<flixel::text::FlxText> stepTxt;
  R<flixel::text::FlxText> beatTxt;
  double timerToStart = 0;
  R<platform::rt::Record> noteTypeMap;
  std::vector<std::vector<int32_t>> keysArray;
  int32_t songHits = 0;
  int32_t songMisses = 0;
  bool startingSong = true;
  int32_t combo = 0;
  double COMBO_X = 400;
  double COMBO_Y = 340;

  // The rating of the last judged hit ("" before the first); tests and the
  // debugger read it.
  std::string lastRating;
  // The note-type scripts still open (each closed by its timer).
  std::vector<R<EditorLua>> luaArray;

 private:
  void addNoteEntry(const platform::rt::Value& entry, bool mustHitSection, double speed);
  void moveNotes();
  // The field's moments: the opponent plays itself, a passing player note
  // counts a miss (its stack of notes within 10 ms with it).
  void opponentPlays(const NoteRef& note);
  void passedUnhit(const NoteRef& note);
  // A press of `key` at `timeMs` (song ms); a hit made at that time.
  void pressLane(int32_t key, double timeMs);
  void hitNote(const NoteRef& note, double timeMs);
  void scoreHit(const NoteRef& note, double timeMs);
  void startNoteTypeScripts(const std::vector<std::string>& types);
  void makeTexts();
  void showCounters();
  void leave();
  R<flixel::FlxSprite> popUpSprite(const std::string& image);
  int32_t memberIndex(const flixel::FlxBasic* member) const;
  // The clock hits are judged against: the music's time once it plays.
  double judgeClock() const;

  bool _listening = false;
  // The order of the note types met, for starting their scripts.
  std::vector<std::string> _noteTypeOrder;
  NoteField _field{notes, unspawnNotes, strumLineNotes, opponentStrums, playerStrums, grpNoteSplashes};
  Judge _judge{Judge::Settings{Judge::Settings::Grading::HitWindowFractions}};
  // What the three counter texts show: they are made again only when a
  // count moves, not on every frame.
  std::array<int32_t, 4> _shownCounters{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
};

}  // namespace editors
