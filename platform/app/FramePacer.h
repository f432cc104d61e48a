#pragma once
// Decides when the next frame is due for a given frame rate. Pure logic over
// a millisecond clock the caller passes in, so it is testable without time.

namespace platform::app {

class FramePacer {
 public:
  explicit FramePacer(double frameRate = 60);

  double get_frameRate() const noexcept { return _frameRate; }
  // Clamped to 0.01..1000 frames per second; NaN keeps the current rate.
  double set_frameRate(double value);
  double get_intervalMs() const noexcept { return 1000.0 / _frameRate; }

  // True when a frame should run at `nowMs`; marks it as started. A late
  // frame does not make the following ones run back to back: when more
  // than one interval was missed, the schedule restarts from now.
  bool frameDue(double nowMs);
  // Milliseconds until the next frame is due (0 when due).
  double waitMs(double nowMs) const;

 private:
  double _frameRate;
  double _nextMs = -1;  // below 0: the first frame is due at once
};

}  // namespace platform::app
