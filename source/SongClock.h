#pragma once
// The song clock of one song play: the start of the music and the vocals,
// the clock (Conductor::songPosition) stepped on each update and drawn
// towards the music's sample clock, the vocals and the clock put back on the
// music when they drift or after a stall, a music that stops short of the
// song's end started again, and the moment of a key press in song time.
//
// Without an instrumental the clock runs on frame time and ends the song
// itself at its length.

#include <cstdint>

#include "platform/app/KeyboardEvent.h"

class PlayState;

class SongClock {
 public:
  explicit SongClock(PlayState& play) : _play(play) {}
  SongClock(const SongClock&) = delete;
  SongClock& operator=(const SongClock&) = delete;

  // The music and the vocals begin, and the clock becomes the music's.
  void startSong();
  // The vocals and the clock back on the music's time.
  void resyncVocals();
  // The clock stepped on for this update, with the time bar and the end of
  // a song without music.
  void updateSongClock();
  // True when the music and the clock for this step have drifted apart
  // past the bound a step's test allows.
  bool driftedFromMusic() const;
  // The instrumental's completion: the song's end, or a fault of the audio
  // path when the song clock is still well short of the song's length.
  void musicCompleted();
  // The song clock at the moment of a press: the music's sample position
  // less the event's age, or the frame clock before the music plays.
  double pressTime(const platform::app::KeyboardEvent& event) const;
  // Times the vocals and the song clock were put back on the music since
  // song play began.
  int32_t get_resyncCount() const { return _resyncCount; }

 private:
  // A music that stopped early plays on from the song position, the vocals
  // with it; one that stops again without getting on leaves the song to the
  // frame clock.
  void restartStoppedMusic();
  // After a frame much longer than the engine's bound on one update: the
  // song clock back on the music.
  void resyncAfterLongFrame(int32_t frameMs);
  // The song clock as it stands once this engine step has advanced it.
  double songClockThisStep() const;
  // Between resyncs the song clock is drawn towards the music's time by the
  // drift measured, so that it follows the music's sample clock.
  void followMusic(double elapsed);
  // The vocals at `ms` of the song, playing on (not started again from 0
  // when they had stopped).
  void playVocalsAt(double ms);

  PlayState& _play;
  // Lib.getTimer at the last song-clock step: presses before the music
  // are placed on the frame clock from here.
  double _lastStepTimer = 0;
  // No instrumental: the clock runs on frame time and ends the song itself.
  bool _silentSong = false;
  bool _finishing = false;
  // A music that stopped short of the song's end: restarted on the next
  // update, from the song position (ms) noted when it stopped.
  bool _musicToRestart = false;
  double _musicRestartedAt = -1;
  // The engine step whose moment Conductor.songPosition gives: the clock
  // steps on by the frame's elapsed time only into a new step, as a resync
  // already put it on the music's time of its step.
  int32_t _songClockStep = -1;
  // The engine step of the last resync, and the resyncs so far.
  int32_t _resyncedStep = -1;
  int32_t _resyncCount = 0;
};
