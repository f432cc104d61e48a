#pragma once
// Turns a playback offset that the mixer advances in whole steps (one mixing
// period, 1,024 frames on OpenAL Soft) into a smooth, monotonic position.
//
// Every reading says the true position lies in [raw, raw + step). With a
// known rate that bounds the line "position = intercept + time x rate": the
// earliest line consistent with everything seen so far is the one whose
// steps start exactly at the edges, so the intercept taken is the highest
// lower bound (a reading just after an edge pins it). Readings that the
// bounds cannot both hold (a clock drifting against the mixer, a stall)
// restart the bounds from the newest reading. The result never leaves
// [raw, raw + step] and never goes backwards until the next reset.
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

 private:
  bool _started = false;
  double _lower = 0;  // intercept bounds, in frames at time 0
  double _upper = 0;
  double _lastTime = 0;
  double _last = 0;  // last answer, for monotonicity
};

}  // namespace platform::media
