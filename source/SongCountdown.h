#pragma once
// The countdown before a song: the receptors of both sides made and shown,
// the "3, 2, 1, go" pictures and sounds on the beat with the characters
// dancing to it, and the clock set to run up to the song's start.

#include <cstdint>

class PlayState;

class SongCountdown {
 public:
  explicit SongCountdown(PlayState& play) : _play(play) {}
  SongCountdown(const SongCountdown&) = delete;
  SongCountdown& operator=(const SongCountdown&) = delete;

  // The countdown, unless a script stops it (once started, only its event).
  void startCountdown();
  // One beat of the countdown; `loopsLeft` is its timer's loops to go.
  void countdownTick(int32_t loopsLeft);
  // The four receptors of `player` (0 the opponent, 1 the player).
  void generateStaticArrows(int32_t player);

 private:
  PlayState& _play;
  int32_t _countdownTick = 0;
};
