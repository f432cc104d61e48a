#pragma once
// Song clock stand-in for characters: only the fields they and their tests
// use, under the song clock's own names. The song clock proper replaces
// this file.

class Conductor {
 public:
  static inline double bpm = 100;
  static inline double crochet = 600;
  static inline double stepCrochet = 150;
  static inline double songPosition = 0;

  static void changeBPM(double newBpm) {
    bpm = newBpm;
    crochet = 60 / newBpm * 1000;
    stepCrochet = crochet * 0.25;
  }
};
