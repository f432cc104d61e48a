#pragma once
// The notes of one song on screen: the notes waiting to enter, the notes on
// the field, both receptor rows and the hit splashes. Each frame it lets the
// waiting notes in, moves every note towards its receptor, clips the hold
// pieces at the receptor's centre line and retires the notes that are done;
// the moments that mean something to the game (the opponent reaches a note,
// the autoplayer should hit one, a player note passes unhit) go to its
// owner's hooks, which decide what they cost. A press asks it for the notes
// a lane can hit.
//
// The field works on its owner's lists (song play and the editor's test
// play keep them as fields that scripts read by name), seen through
// references, so a list the owner makes anew is the one the field sees.
// Song play and the test play differ only in the Rules they give it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Note.h"
#include "NoteSplash.h"
#include "StrumNote.h"
#include "engine/core/FlxTypedGroup.h"
#include "platform/runtime/Ref.h"

class NoteField {
 public:
  using NoteRef = platform::rt::Ref<Note>;
  using NoteGroup = flixel::group::FlxTypedGroup<Note>;
  using StrumGroup = flixel::group::FlxTypedGroup<StrumNote>;
  using SplashGroup = flixel::group::FlxTypedGroup<NoteSplash>;

  // How the notes move and when they leave.
  struct Rules {
    // Song play: along the receptor's direction, taking its angle and alpha,
    // the hold pieces turned with it, the kade-style holds setting obeyed.
    // The test play: straight up or down, x from the receptor when copyX.
    bool followReceptor = true;
    enum class Retire {
      // The bad window and 30 ms after the note's time.
      AfterBadWindow,
      // Once the note is past the edge of the screen it scrolls to.
      OffScreen,
    };
    Retire retire = Retire::AfterBadWindow;
    // The autoplayer plays the player's side (read every frame).
    bool autoplay = false;
    // Pixel-art stage: the end of a downscroll hold sits lower.
    bool pixelStage = false;
  };

  // What the owner does at the moments the field finds.
  struct Hooks {
    // An opponent note the song clock reached, not yet played.
    std::function<void(const NoteRef&)> opponentReached;
    // A player note due under the autoplayer.
    std::function<void(const NoteRef&)> autoplayDue;
    // A player note leaving the field unhit (or too late), before it goes.
    std::function<void(const NoteRef&)> passedUnhit;
  };

  NoteField(platform::rt::Ref<NoteGroup>& notes, std::vector<NoteRef>& unspawnNotes,
            platform::rt::Ref<StrumGroup>& strumLineNotes, platform::rt::Ref<StrumGroup>& opponentStrums,
            platform::rt::Ref<StrumGroup>& playerStrums, platform::rt::Ref<SplashGroup>& splashes);
  NoteField(const NoteField&) = delete;
  NoteField& operator=(const NoteField&) = delete;

  Rules rules;
  Hooks hooks;

  // The scroll speed of a frame: rounded to two decimals, never 0 or below.
  static double frameSpeed(double speed);

  // What the field shows at once. Every note on it is placed and drawn each
  // frame, over the others near its receptor: 30,000 notes in two seconds
  // put twenty thousand on it, and a frame took seconds. Past MAX_NOTES the
  // waiting notes enter as the field empties (said once a field), so a
  // stretch that dense shows its notes closer to their receptors; no real
  // chart comes near it. Past MAX_SPLASHES splashes at once, a new one
  // takes the place of the one shown longest.
  static constexpr size_t MAX_NOTES = 512;
  static constexpr int32_t MAX_SPLASHES = 32;

  // Moves the waiting notes due within the spawn window of `songPosition`
  // to the front of the field, in time order, while it holds fewer than
  // MAX_NOTES.
  void spawn(double songPosition, double speed);
  // Every live note of the field placed, clipped, played or retired for the
  // song clock at `songPosition`, at the chart's base tempo `bpm`.
  void update(double songPosition, double speed, double bpm);
  // The field drawn front to back by y: nearly sorted from beat to beat.
  void sortByY(bool downScroll);

  // The notes one press of `lane` hits: the earliest hittable head note of
  // the lane and any stacked on it (less than 1 ms apart), in time order.
  // `anyHittable` tells whether some lane had a hittable note.
  std::vector<NoteRef> pressable(int32_t lane, bool& anyHittable);
  // `hit` for each hold piece of a held lane that its receptor may take now.
  void forEachHeldPiece(const bool (&held)[4], const std::function<void(const NoteRef&)>& hit);
  // Removes the live notes of `note`'s lane and kind (head or hold piece)
  // less than `withinMs` from it (only the player's when `playerOnly`).
  void removeDuplicatesOf(const NoteRef& note, double withinMs, bool playerOnly);

  // Killed, taken out of the field (closing up) and destroyed; a note
  // already gone is left alone.
  void removeNote(const NoteRef& note);
  // The note's place in the field, -1 when it is not there.
  int32_t indexOf(const NoteRef& note) const;

  // The lane a key is bound to in `keysArray` (the lower lane when two
  // are), -1 for none or for the code -1.
  static int32_t laneOfKey(const std::vector<std::vector<int32_t>>& keysArray, int32_t key);

  // A new receptor of `player` (0 the opponent, 1 the player) put in its
  // rows; the opponent's moved aside under middle scroll.
  void addReceptor(const platform::rt::Ref<StrumNote>& strum, int32_t player, int32_t lane);
  // The player's receptor of a lane pressed (unless lit by a hit) or let go.
  void pressReceptor(int32_t lane);
  void releaseReceptor(int32_t lane);
  // The receptor of `lane` in `group`, or null.
  static platform::rt::Ref<StrumNote> strumAt(const platform::rt::Ref<StrumGroup>& group, int32_t lane);
  // A receptor lit for `time` seconds: the opponent's by its place among
  // all receptors (the opponent's come first), the player's by lane.
  void flashReceptor(bool opponent, int32_t id, double time);
  // The opponent's receptor of the note's lane lit: longer inside a hold.
  void flashOpponentReceptor(const Note& note);
  // How long a hit lights its receptor: longer inside a hold.
  static double receptorFlashTime(const Note& note);
  // A splash over the player's receptor of the note's lane (when splashes are on).
  void splashOn(const NoteRef& note);
  // A splash at (x, y) for `lane`: the note's colours and skin, else the
  // player's lane colour and the chart's skin.
  void splash(double x, double y, int32_t lane, const NoteRef& note);

 private:
  void updateNote(const NoteRef& note, double songPosition, double s2, double cb, double bpm);
  void place(Note& note, const StrumNote& strum, double songPosition, double s2, double cb, double bpm);
  void clipHoldPiece(Note& note, const StrumNote& strum, double center, double s2, double cb, double bpm);
  bool leaves(const Note& note, double songPosition) const;
  // A splash to show: a dead one or a new one, or past MAX_SPLASHES the
  // living one whose turn it is.
  platform::rt::Ref<NoteSplash> takeSplash();

  platform::rt::Ref<NoteGroup>& _notes;
  std::vector<NoteRef>& _unspawn;
  platform::rt::Ref<StrumGroup>& _strums;
  platform::rt::Ref<StrumGroup>& _opponent;
  platform::rt::Ref<StrumGroup>& _player;
  platform::rt::Ref<SplashGroup>& _splashes;
  // Reused lists, one per kind of pass (a pass's hook may start another).
  std::vector<NoteRef> _moving, _pressed, _held, _twins;
  bool _fullTold = false;
  size_t _splashTurn = 0;
};
