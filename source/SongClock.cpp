#include "SongClock.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "DiscordClient.h"
#include "PlayState.h"
#include "SongPlayHelpers.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/app/Lib.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

void SongClock::startSong() {
  _play.startingSong = false;
  _play.previousFrameTime = FlxG::game ? FlxG::game->get_ticks() : 0;
  _play.lastReportedPlayheadPosition = 0;
  Ref<flixel::system::FlxSound> m;
  {
    // The music and the vocals begin on the same mix of the output.
    platform::media::SoundMixer::Together together;
    if (FlxG::sound)
      if (auto inst = Paths::inst(_play.curSong)) {
        FlxG::sound->playMusic(Value(inst), 1, false);
        m = song_play::music();
      }
    if (m)
      m->onComplete = platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(&_play)]() {
        if (auto play = weak.lock()) play->_clock.musicCompleted();
      });
    if (_play.vocals) _play.vocals->play();
  }
  if (_play.paused) {
    if (m) m->pause();
    if (_play.vocals) _play.vocals->pause();
  }
  // The countdown's clock passed 0 somewhere in this frame; from here the
  // clock is the music's, which starts now.
  if (m && m->get_playing()) Conductor::songPosition = m->get_time();
  _songClockStep = song_play::engineStep();
  _play.songLength = m ? m->get_length() : 0;
  if (!(_play.songLength > 0)) {
    // No instrumental: the song lasts until a second after its last note or event.
    double last = 0;
    for (const PlayState::NoteRef& note : _play.unspawnNotes)
      if (note) last = std::max(last, note->strumTime);
    if (_play.notes)
      for (const PlayState::NoteRef& note : _play.notes->members)
        if (note) last = std::max(last, note->strumTime);
    for (const Value& event : _play.eventNotes) last = std::max(last, SongNotes::timeOf(event));
    _play.songLength = last + 1000;
    _silentSong = true;
  }
  for (flixel::FlxSprite* sprite : std::initializer_list<flixel::FlxSprite*>{_play.timeBar.get(), _play.timeTxt.get()})
    if (sprite)
      flixel::tweens::FlxTween::tween(
          Value(Ref<flixel::FlxSprite>(sprite)), platform::rt::Record::of({{"alpha", Value(1.0)}}), 0.5,
          song_play::options({{"ease", song_play::ease(&flixel::tweens::FlxEase::circOut)}}));
  DiscordClient::changePresence(
      _play.detailsText, PlayState::SONG.get("song").asString() + " (" + _play.storyDifficultyText + ")",
      _play.iconP2 ? std::optional<std::string>(_play.iconP2->getCharacter()) : std::nullopt, true, _play.songLength);
  _play.publish("songLength", Value(_play.songLength));
  _play.raise("onSongStart", {});
}

void SongClock::resyncVocals() {
  // The song is finishing, or has ended: its music completed at its end and
  // must not start again from its beginning.
  if (_play.finishTimer || _play.endingSong) return;
  auto m = song_play::music();
  // A music that stopped short is started again at the song position, not from its beginning.
  if (!m || _silentSong || _musicToRestart) return;
  ++_resyncCount;
  _resyncedStep = song_play::engineStep();
  // Tracks that start again (after a pause) start on the same mix.
  platform::media::SoundMixer::Together together;
  // Playing vocals move to the music's sample on their own channel: a new
  // playback would land some milliseconds off and leave a gap.
  const bool inPlace = _play.vocals && _play.vocals->get_playing() && m->get_playing();
  if (_play.vocals && !inPlace) _play.vocals->pause();
  m->play();
  // The music's time read at this step's start: the clock stands for this step.
  Conductor::songPosition = m->get_time();
  _songClockStep = song_play::engineStep();
  if (inPlace && _play.vocals->alignWith(*m)) return;
  if (_play.vocals) _play.vocals->pause();
  playVocalsAt(Conductor::songPosition);
}

void SongClock::playVocalsAt(double ms) {
  if (!_play.vocals) return;
  if (_play.vocals->get_paused() || _play.vocals->get_playing()) {
    _play.vocals->set_time(ms);
    _play.vocals->play();
    return;
  }
  // Vocals that stopped (shorter than the music, or cut off) start again only within their length.
  if (ms < _play.vocals->get_length()) _play.vocals->play(true, std::max(0.0, ms));
}

namespace {
// How far short of the song's length a music may stop before its stop is
// taken for a fault of the audio path rather than the song's end (ms).
constexpr double kEarlyMusicEndMs = 1000;
// A frame this much longer than the engine's bound on one update stalled
// the game (ms).
constexpr int32_t kLongFrameMs = 250;
// How far (ms) the music and the song clock may drift apart before the
// vocals and the clock are put back on the music.
constexpr double kResyncMs = 20;
// The time (s) in which the song clock takes up most of a small drift from
// the music: long enough to average the frame timer's whole milliseconds,
// short enough that the clock never strays far from what is heard.
constexpr double kFollowSeconds = 0.1;
}  // namespace

bool SongClock::driftedFromMusic() const {
  auto m = song_play::music();
  // The music's time read at this step's start, against the clock for the same moment.
  return m && !_play.startingSong && !_silentSong && std::abs(m->get_time() - songClockThisStep()) > kResyncMs;
}

void SongClock::musicCompleted() {
  const bool early =
      !_play.endingSong && !_play.finishTimer && _play.songLength - Conductor::songPosition > kEarlyMusicEndMs;
  if (!early) {
    _play.finishSong();
    return;
  }
  auto m = song_play::music();
  RT_TRACE("The music stopped at " + std::to_string(std::lround(m ? m->get_time() : 0)) + " ms, " +
           std::to_string(std::lround(_play.songLength - Conductor::songPosition)) +
           " ms before the song's end; it plays on from the song position");
  _musicToRestart = true;
}

void SongClock::restartStoppedMusic() {
  _musicToRestart = false;
  auto m = song_play::music();
  if (!m || _silentSong || _play.endingSong) return;
  const double at = std::max(0.0, Conductor::songPosition);
  // Stopped again within a second of the last restart (a file damaged
  // there): the song goes on by the frame clock and ends at its length.
  if (_musicRestartedAt >= 0 && m->get_time() - _musicRestartedAt < kEarlyMusicEndMs) {
    RT_TRACE("The music cannot play on past " + std::to_string(std::lround(m->get_time())) +
             " ms; the song goes on without it");
    _silentSong = true;
    return;
  }
  _musicRestartedAt = at;
  {
    platform::media::SoundMixer::Together together;
    m->play(true, at);
    if (_play.vocals) _play.vocals->pause();
    playVocalsAt(at);
  }
  if (_play.paused) m->pause();
  if (_play.paused && _play.vocals) _play.vocals->pause();
}

void SongClock::resyncAfterLongFrame(int32_t frameMs) {
  // A step's drift test may have put everything back already.
  if (frameMs <= kLongFrameMs || _play.paused || _silentSong || _play.endingSong ||
      _resyncedStep == song_play::engineStep())
    return;
  auto m = song_play::music();
  if (m && m->get_playing()) resyncVocals();
}

double SongClock::songClockThisStep() const {
  return Conductor::songPosition + (_songClockStep == song_play::engineStep() ? 0 : FlxG::elapsed * 1000);
}

void SongClock::followMusic(double elapsed) {
  auto m = song_play::music();
  if (!m || !m->get_playing() || _silentSong || _musicToRestart || _play.endingSong) return;
  const double drift = m->get_time() - Conductor::songPosition;
  // More than the resync's bound is a real jump (a stall, a seek): the step's test puts the clock on the music.
  if (!(std::abs(drift) <= kResyncMs)) return;
  Conductor::songPosition += drift * (1 - std::exp(-std::max(0.0, elapsed) / kFollowSeconds));
}

void SongClock::updateSongClock() {
  _lastStepTimer = platform::app::Lib::preciseTimer();
  if (!_play.startingSong) {
    Conductor::songPosition = songClockThisStep();
    _songClockStep = song_play::engineStep();
    if (_musicToRestart) restartStoppedMusic();
    if (!_play.paused) {
      const int32_t ticks = FlxG::game ? FlxG::game->get_ticks() : 0;
      resyncAfterLongFrame(ticks - _play.previousFrameTime);
      followMusic(FlxG::elapsed);
      _play.songTime += ticks - _play.previousFrameTime;
      _play.previousFrameTime = ticks;
      if (Conductor::lastSongPos != Conductor::songPosition) {
        _play.songTime = (_play.songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
      }
    }
    if (_play.updateTime) {
      const double curTime = std::max(0.0, Conductor::songPosition - ClientPrefs::noteOffset);
      _play.songPercent = _play.songLength > 0 ? curTime / _play.songLength : 0;
      const double shown = ClientPrefs::timeBarType == "Time Elapsed" ? curTime : _play.songLength - curTime;
      const double secondsShown = std::max(0.0, std::floor(shown / 1000));
      if (ClientPrefs::timeBarType != "Song Name") _play.hud.showSeconds(secondsShown);
    }
    // Without an instrumental the clock runs on the frame time and ends the song itself.
    if (_silentSong && !_play.endingSong && !_play.finishTimer && !_finishing &&
        Conductor::songPosition >= _play.songLength) {
      _finishing = true;
      _play.finishSong();
    }
  } else if (_play.startedCountdown) {
    Conductor::songPosition += FlxG::elapsed * 1000;
    _songClockStep = song_play::engineStep();
    if (Conductor::songPosition >= 0) startSong();
  }
}

double SongClock::pressTime(const platform::app::KeyboardEvent& event) const {
  const double now = platform::app::Lib::preciseTimer();
  auto m = song_play::music();
  if (!_play.startingSong && !_silentSong && m && m->get_playing() && m->get_channel()) {
    const double age = std::max(0.0, now - event.timestamp);
    return m->get_channel()->get_position() - age;
  }
  // Before the music (or without one): the frame clock at the press.
  return Conductor::songPosition + (event.timestamp - _lastStepTimer);
}
