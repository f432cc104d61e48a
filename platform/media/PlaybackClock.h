#pragma once
// Turns a playback offset that the mixer advances in whole steps (one mixing
// period, 1,024 frames on OpenAL Soft) into a smooth, monotonic position.
//
// The position follows the mixer's own clock: the line through the moments
// its steps land. Each rise of the raw offset between two readings dates one
// step edge to within that interval. Two cases:
//  - A regular mixer (a loopback rendered by hand, a card with a steady
//    period): every reading bounds the line, the true position lies in
//    [raw, raw + step), and the line taken is the latest one consistent with
//    all of them (a reading just after an edge pins it).
//  - A mixer whose steps land late by a varying amount (OpenAL Soft's null
//    and timer-driven backends wake some milliseconds after each period is
//    due, more under load; a stalled thread catches up several steps at
//    once): the bounds soon contradict each other. From then on the line is
//    the least-squares fit through the dated edges (the middle of each
//    interval), so readings follow the mixer's long-run line instead of the
//    last edge. The slope is held near the nominal rate until the edges span
//    enough time to tell a drifting clock.
// The result never goes backwards until the next reset, and strays from the
// raw offset only as far as a late or stalled mixer explains.
//
// Reset on anything that breaks the line: start, seek, pause, an underrun.

#include <cstdint>

namespace platform::media {

class PlaybackClock {
 public:
  // Forgets the line; the next reading starts a new one.
  void reset();
  // The position in frames for a raw offset read at `now` (seconds), for a
  // source playing at `rate` frames per second whose offset moves in steps
  // of `step` frames (0: the offset is exact).
  double position(int64_t raw, double now, double rate, double step);
  // True once the readings showed steps landing irregularly (the fitted line
  // is in use).
  bool get_fitted() const { return _fitted; }

 private:
  void observe(double offset, double t, double rate, double step);
  void addEdge(double offset, double t, double rate, double step);
  double boundedEstimate(double offset, double t, double rate, double step) const;
  double fittedEstimate(double offset, double t, double rate, double step) const;

  bool _started = false;
  double _origin = 0;  // time of the first reading; times below are from it
  double _prevOffset = 0;
  double _prevTime = 0;
  // The regular case: intercept bounds, in frames at time 0.
  double _lower = 0;
  double _upper = 0;
  bool _fitted = false;
  // The edges dated so far: count, means and centred sums (time, frames).
  int64_t _edges = 0;
  double _meanTime = 0;
  double _meanFrames = 0;
  double _sumTT = 0;
  double _sumTF = 0;
  double _last = 0;  // last answer, for monotonicity
};

}  // namespace platform::media
