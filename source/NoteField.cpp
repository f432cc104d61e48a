/*
 * Lets waiting notes into the group, moves them with their receptors and takes them out again, and
 * picks the notes a key press hits. For each note update keeps one order: place it, tell the
 * owner's hooks, then test whether it leaves. The tests read canBeHit, tooLate and wasGoodHit,
 * which Note::update derives from the clock. Passes that may remove notes walk a copy of the
 * group's list, and removal goes through removeNote.
 */
#include "NoteField.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;

namespace {

std::string fieldAnimName(const flixel::FlxSprite* sprite) {
  if (!sprite || !sprite->animation) return "";
  std::optional<std::string> name = sprite->animation->get_name();
  return name ? *name : "";
}
bool fieldEndsWith(const std::string& text, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}
bool liveNote(const NoteField::NoteRef& note) { return note && note->get_alive() && note->get_exists(); }
// A head note a press may take now.
bool pressableHead(const Note& note) {
  return note.canBeHit && note.mustPress && !note.tooLate && !note.wasGoodHit && !note.isSustainNote;
}

// The rectangle is in the frame's own unscaled pixels, which is why callers divide by the scale.
void clipPieceTo(Note& note, double x, double y, double w, double h) {
  // The piece keeps its rectangle from frame to frame: no new one per clip.
  Ref<flixel::math::FlxRect> rect = note.get_clipRect();
  if (!rect) rect = flixel::math::FlxRect::get();
  rect->set(x, y, w, h);
  note.set_clipRect(rect);
}

}  // namespace

// Keeps references to the owner's own variables, so these must outlive the field. They may hold
// null, which the methods test for before use.
NoteField::NoteField(Ref<NoteGroup>& notes, std::vector<NoteRef>& unspawnNotes, Ref<StrumGroup>& strumLineNotes,
                     Ref<StrumGroup>& opponentStrums, Ref<StrumGroup>& playerStrums, Ref<SplashGroup>& splashes)
    : _notes(notes),
      _unspawn(unspawnNotes),
      _strums(strumLineNotes),
      _opponent(opponentStrums),
      _player(playerStrums),
      _splashes(splashes) {}

double NoteField::frameSpeed(double speed) {
  // 2.346 becomes 2.35, while 0.004, a negative speed and NaN all become 0.01. spawn divides by
  // the result, so it must not reach 0.
  const double s2 = flixel::math::FlxMath::roundDecimal(speed, 2);
  return std::isfinite(s2) && s2 >= 0.01 ? s2 : 0.01;
}

// -- Spawning ---------------------------------------------------------------------------

void NoteField::spawn(double songPosition, double speed) {
  if (_unspawn.empty() || !_unspawn.front() || !_notes) return;
  const double s2 = frameSpeed(speed);
  // A slower scroll shows notes earlier; a faster one does not shorten the window.
  const double window = s2 < 1 ? 1500 / s2 : 1500;
  const size_t room = MAX_NOTES - std::min(MAX_NOTES, _notes->members.size());
  size_t taken = 0;
  // The waiting list must be sorted by time, since the loop stops at the first note not yet due.
  while (taken < _unspawn.size() && _unspawn[taken] && _unspawn[taken]->strumTime - songPosition < window) {
    if (taken == room) {
      if (!_fullTold)
        RT_TRACE("More than " + std::to_string(MAX_NOTES) +
                 " notes at once: the others enter the field as it empties");
      _fullTold = true;
      break;
    }
    _notes->insert(0, _unspawn[taken]);
    ++taken;
  }
  if (taken) _unspawn.erase(_unspawn.begin(), _unspawn.begin() + static_cast<std::ptrdiff_t>(taken));
}

// -- Moving -----------------------------------------------------------------------------

void NoteField::update(double songPosition, double speed, double bpm) {
  if (!_notes) return;
  const double s2 = frameSpeed(speed);
  const double cb = bpm > 0 ? 60 / bpm * 1000 : Conductor::crochet;
  // A copy: notes leave the group while the frame goes through them.
  _moving.assign(_notes->members.begin(), _notes->members.end());
  // Life is tested at each note's turn, because a hook for an earlier note may have removed it.
  for (const NoteRef& note : _moving)
    if (liveNote(note)) updateNote(note, songPosition, s2, cb, bpm);
  _moving.clear();
}

void NoteField::updateNote(const NoteRef& n, double songPosition, double s2, double cb, double bpm) {
  if (Ref<StrumNote> r = strumAt(n->mustPress ? _player : _opponent, n->noteData))
    place(*n, *r, songPosition, s2, cb, bpm);
  if (!n->mustPress && n->wasGoodHit && !n->hitByOpponent && !n->ignoreNote && hooks.opponentReached) {
    hooks.opponentReached(n);
    // The hook may have removed the note, and the steps below would then work on a destroyed one.
    if (!n->get_alive()) return;
  }
  if (n->mustPress && rules.autoplay && hooks.autoplayDue &&
      (n->isSustainNote ? n->canBeHit : songPosition >= n->strumTime)) {
    hooks.autoplayDue(n);
    if (!n->get_alive()) return;
  }
  if (!leaves(*n, songPosition)) return;
  if (n->mustPress && (n->tooLate || !n->wasGoodHit) && hooks.passedUnhit) hooks.passedUnhit(n);
  n->set_active(false);
  n->set_visible(false);
  removeNote(n);
}

void NoteField::place(Note& n, const StrumNote& r, double songPosition, double s2, double cb, double bpm) {
  const double sx = r.x + n.offsetX, sy = r.y + n.offsetY;
  const double center = sy + Note::swagWidth / 2;
  if (rules.followReceptor) {
    if (n.copyAngle) n.set_angle(r.angle + n.offsetAngle);
    if (n.copyAlpha) n.set_alpha(r.alpha * n.multAlpha);
  } else if (n.copyX) {
    n.set_x(sx);
  }
  // With copyY off, the movement along the receptor's direction and the clipping of holds are
  // skipped too.
  if (!n.copyY) return;
  // Negative while the note is still to come: 1000 ms ahead at speed 2 it is -900 pixels. Upscroll
  // turns that into a distance of 900, and a direction of 90 degrees, with cosine 0 and sine 1,
  // puts the note 900 below the receptor.
  const double along = 0.45 * (songPosition - n.strumTime) * s2;
  if (rules.followReceptor) {
    n.distance = r.downScroll ? along : -along;
    const double a = r.direction * M_PI / 180;
    n.set_x(sx + std::cos(a) * n.distance);
    n.set_y(sy + std::sin(a) * n.distance);
  } else {
    n.set_y(r.downScroll ? sy + along : sy - along);
  }
  if (!n.isSustainNote) return;
  if (rules.followReceptor) {
    // A direction of 90 leaves the piece upright. Under keSustains it is not clipped, because
    // leaves() takes it out as soon as it is hit.
    n.set_angle(r.direction - 90);
    if (ClientPrefs::keSustains) return;
  }
  clipHoldPiece(n, r, center, s2, cb, bpm);
}

void NoteField::clipHoldPiece(Note& n, const StrumNote& r, double center, double s2, double cb, double bpm) {
  const Ref<Note> prev = n.get_prevNote();
  // The piece counts as held once its note (or the piece before it) was hit.
  const bool held = !n.mustPress || n.wasGoodHit || (prev && prev->wasGoodHit && !n.canBeHit);
  if (r.downScroll) {
    if (fieldEndsWith(fieldAnimName(&n), "end")) {
      // The tail is shifted by tempo and speed. At 120 bpm, where cb is 500, and speed 1 it goes
      // down 19.7, up 7.7 and, off pixel stages, up 19: about 7 pixels up in all.
      n.set_y(n.y + cb / 400 * 10.5 * 1.5 * s2 + (s2 - 1) * 46);
      n.set_y(n.y - (1 - cb / 600) * 46 * s2);
      n.set_y(n.y + (rules.pixelStage ? 8 : -19));
    }
    // All downscroll pieces move half a receptor, 56 pixels, down. Both speed terms vanish at
    // speed 1; at speed 2 and 150 bpm the sum is 56 - 60.5 + 13.75 = 9.25.
    n.set_y(n.y + Note::swagWidth / 2 - (s2 - 1) * 60.5);
    n.set_y(n.y + (s2 - 1) * (bpm / 100 - 1) * 27.5);
    if ((n.mustPress || !n.ignoreNote) && n.y - n.offset->y * n.scale->y + n.get_height() >= center && held) {
      // Only the part above the centre line stays. Under downscroll the piece is drawn flipped, so
      // that part is the bottom of the frame: with the line at 600, y 540, scale 3 and a frame 44
      // high, h is 20 and the rectangle starts at row 24.
      const double h = (center - n.y) / n.scale->y;
      clipPieceTo(n, 0, n.frameHeight - h, n.frameWidth, h);
    }
  } else if ((n.mustPress || !n.ignoreNote) && n.y + n.offset->y * n.scale->y <= center && held) {
    const double c = (center - n.y) / n.scale->y;
    clipPieceTo(n, 0, c, n.get_width() / n.scale->x, n.get_height() / n.scale->y - c);
  }
}

bool NoteField::leaves(const Note& n, double songPosition) const {
  if (rules.retire == Rules::Retire::OffScreen)
    return ClientPrefs::downScroll ? n.y > FlxG::height : n.y < -n.get_height();
  // With a bad window of 135 a note goes once 165 ms have passed since its time; under keSustains
  // a hold piece goes as soon as it is hit.
  return songPosition > n.strumTime + ClientPrefs::badWindow + 30 ||
         (ClientPrefs::keSustains && n.isSustainNote && n.wasGoodHit);
}

void NoteField::sortByY(bool downScroll) {
  if (!_notes) return;
  // A stable insertion sort: the field is nearly in order from beat to
  // beat, and unlike std::stable_sort it needs no buffer.
  auto before = [downScroll](const NoteRef& a, const NoteRef& b) {
    // Null slots sort as y 0. Whichever way notes scroll, the one furthest along ends up last.
    const double ay = a ? a->y : 0, by = b ? b->y : 0;
    return downScroll ? ay < by : ay > by;
  };
  auto& field = _notes->members;
  for (size_t i = 1; i < field.size(); ++i) {
    if (!before(field[i], field[i - 1])) continue;
    NoteRef moving = std::move(field[i]);
    size_t j = i;
    for (; j > 0 && before(moving, field[j - 1]); --j) field[j] = std::move(field[j - 1]);
    field[j] = std::move(moving);
  }
}

// -- Pressing ---------------------------------------------------------------------------

std::vector<NoteField::NoteRef> NoteField::pressable(int32_t lane, bool& anyHittable) {
  anyHittable = false;
  _pressed.clear();
  if (!_notes) return {};
  for (const NoteRef& note : _notes->members) {
    if (!liveNote(note) || !pressableHead(*note)) continue;
    if (note->noteData == lane) _pressed.push_back(note);
    // Any lane counts, so the caller can tell a press in the wrong lane from one with nothing to
    // hit.
    anyHittable = true;
  }
  // By whole milliseconds: notes less than 1 ms apart may come in any order.
  std::stable_sort(_pressed.begin(), _pressed.end(), [](const NoteRef& a, const NoteRef& b) {
    return platform::rt::toInt32(a->strumTime - b->strumTime) < 0;
  });
  // One press takes a stack: no note 1 ms or more from one already taken.
  std::vector<NoteRef> taken;
  for (const NoteRef& note : _pressed) {
    // Of notes at 1000, 1000.5 and 1001.2 the first two are taken; the third is 1.2 from the first
    // and ends the search, as later ones are further off.
    const bool apart = std::any_of(taken.begin(), taken.end(), [&note](const NoteRef& done) {
      return std::abs(done->strumTime - note->strumTime) >= 1;
    });
    if (apart) break;
    taken.push_back(note);
  }
  _pressed.clear();
  return taken;
}

void NoteField::forEachHeldPiece(const bool (&held)[4], const std::function<void(const NoteRef&)>& hit) {
  if (!_notes) return;
  // A copy: a hit may take notes out of the field. Each piece is looked at
  // when its turn comes, after the hits before it.
  _held.assign(_notes->members.begin(), _notes->members.end());
  for (const NoteRef& note : _held) {
    if (!liveNote(note) || !note->isSustainNote || note->noteData < 0 || note->noteData > 3 || !held[note->noteData])
      continue;
    if (note->canBeHit && note->mustPress && !note->tooLate && !note->wasGoodHit) hit(note);
  }
  _held.clear();
}

void NoteField::removeDuplicatesOf(const NoteRef& note, double withinMs, bool playerOnly) {
  if (!note || !_notes) return;
  _twins.assign(_notes->members.begin(), _notes->members.end());
  for (const NoteRef& other : _twins)
    if (other && other != note && other->get_alive() && (!playerOnly || other->mustPress) &&
        other->noteData == note->noteData && other->isSustainNote == note->isSustainNote &&
        std::abs(note->strumTime - other->strumTime) < withinMs)
      removeNote(other);
  _twins.clear();
}

// Pass a reference kept outside the group's own list, as the copies in update and
// removeDuplicatesOf are: remove takes the note out of its slot before destroy uses it.
void NoteField::removeNote(const NoteRef& note) {
  if (!note) return;
  // Found by the note's slot hint: walking the list would close the gaps
  // the notes already retired this frame left, once per retired note.
  const bool inField = _notes && _notes->contains(note);
  // A note outside the field that no longer exists was already removed, so a second call does
  // nothing. One still waiting to enter is destroyed all the same.
  if (!inField && !note->get_exists()) return;
  note->kill();
  if (inField) _notes->remove(note, true);
  note->destroy();
}

int32_t NoteField::indexOf(const NoteRef& note) const {
  if (!_notes) return -1;
  for (size_t i = 0; i < _notes->members.size(); ++i)
    if (_notes->members[i].get() == note.get()) return static_cast<int32_t>(i);
  return -1;
}

// -- Receptors and splashes ---------------------------------------------------------------

int32_t NoteField::laneOfKey(const std::vector<std::vector<int32_t>>& keysArray, int32_t key) {
  // Tested first, because an entry of -1 in keysArray would otherwise match.
  if (key == -1) return -1;
  for (size_t lane = 0; lane < keysArray.size(); ++lane)
    for (int32_t bound : keysArray[lane])
      if (bound == key) return static_cast<int32_t>(lane);
  return -1;
}

void NoteField::addReceptor(const Ref<StrumNote>& strum, int32_t player, int32_t lane) {
  if (player == 1) {
    if (_player) _player->add(strum);
  } else {
    // On a screen 1280 wide, lanes 0 and 1 move by 310 and lanes 2 and 3 by 975, leaving the
    // middle free.
    if (ClientPrefs::middleScroll) {
      strum->set_x(strum->x + 310);
      if (lane > 1) strum->set_x(strum->x + FlxG::width / 2.0 + 25);
    }
    if (_opponent) _opponent->add(strum);
  }
  // Add receptors in lane order, the opponent's first: strumAt finds a lane by its place in the
  // row.
  if (_strums) _strums->add(strum);
  strum->postAddedToGroup();
}

void NoteField::pressReceptor(int32_t lane) {
  if (auto strum = strumAt(_player, lane); strum && fieldAnimName(strum.get()) != "confirm") {
    strum->playAnim("pressed");
    strum->resetAnim = 0;
  }
}

void NoteField::releaseReceptor(int32_t lane) {
  if (auto strum = strumAt(_player, lane)) {
    strum->playAnim("static");
    strum->resetAnim = 0;
  }
}

Ref<StrumNote> NoteField::strumAt(const Ref<StrumGroup>& group, int32_t lane) {
  if (!group || lane < 0 || lane >= static_cast<int32_t>(group->members.size())) return nullptr;
  return group->members[static_cast<size_t>(lane)];
}

void NoteField::flashReceptor(bool opponent, int32_t id, double time) {
  Ref<StrumNote> strum = strumAt(opponent ? _strums : _player, id);
  if (!strum) return;
  strum->playAnim("confirm", true);
  strum->resetAnim = time;
}

void NoteField::flashOpponentReceptor(const Note& note) {
  flashReceptor(true, std::abs(note.noteData) % 4, receptorFlashTime(note));
}

// Middle pieces play an animation ending in "hold" and tails one ending in "holdend", which tells
// them apart.
double NoteField::receptorFlashTime(const Note& note) {
  // Inside a hold the receptor stays lit until the next piece.
  return note.isSustainNote && !fieldEndsWith(fieldAnimName(&note), "end") ? 0.3 : 0.15;
}

void NoteField::splashOn(const NoteRef& note) {
  if (!ClientPrefs::noteSplashes || !note) return;
  if (auto strum = strumAt(_player, note->noteData)) splash(strum->x, strum->y, note->noteData, note);
}

void NoteField::splash(double x, double y, int32_t data, const NoteRef& note) {
  if (!_splashes) return;
  std::optional<std::string> skin = NoteSplash::chartSkin();
  const auto& hsv = ClientPrefs::arrowHSV;
  const size_t lane = static_cast<size_t>(std::abs(data) % 4);
  auto channel = [&](size_t i) {
    return lane < hsv.size() && i < hsv[lane].size() ? static_cast<double>(hsv[lane][i]) : 0.0;
  };
  // Degrees and percent become fractions: 90, -50 and 0 give 0.25, -0.5 and 0.
  double hue = channel(0) / 360, sat = channel(1) / 100, brt = channel(2) / 100;
  if (note) {
    skin = note->noteSplashTexture;
    hue = note->noteSplashHue;
    sat = note->noteSplashSat;
    brt = note->noteSplashBrt;
  }
  Ref<NoteSplash> made = takeSplash();
  made->setupNoteSplash(x, y, data, skin, hue, sat, brt);
  _splashes->add(made);
}

Ref<NoteSplash> NoteField::takeSplash() {
  if (_splashes->countLiving() < MAX_SPLASHES) return _splashes->recycle(nullptr, [] { return make<NoteSplash>(); });
  // Taken in turn, so the one shown longest goes first.
  const auto& members = _splashes->members;
  // At most one round of the list is tried. _splashTurn goes on from call to call: at 40 in a list
  // of 32 it picks slot 8.
  for (size_t tried = 0; tried < members.size(); ++tried) {
    const Ref<NoteSplash>& splash = members[_splashTurn++ % members.size()];
    if (splash && splash->get_alive() && splash->get_exists()) return splash;
  }
  return _splashes->recycle(nullptr, [] { return make<NoteSplash>(); });
}
