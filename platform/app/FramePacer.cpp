#include "platform/app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace platform::app {

FramePacer::FramePacer(double frameRate) : _frameRate(60) { set_frameRate(frameRate); }

double FramePacer::set_frameRate(double value) {
  if (std::isnan(value)) return _frameRate;
  _frameRate = std::clamp(value, 0.01, 1000.0);
  // A lower rate takes effect from the next frame on, not after the old
  // schedule's slot: rescheduling happens in frameDue.
  return _frameRate;
}

bool FramePacer::frameDue(double nowMs) {
  double interval = get_intervalMs();
  if (_nextMs >= 0 && nowMs < _nextMs) {
    // Raising the rate must not leave a long wait of the old rate pending.
    if (_nextMs - nowMs <= interval) return false;
  }
  if (_nextMs < 0 || nowMs - _nextMs >= interval || _nextMs - nowMs > interval) {
    _nextMs = nowMs + interval;
  } else {
    _nextMs += interval;
  }
  return true;
}

double FramePacer::waitMs(double nowMs) const {
  if (_nextMs < 0) return 0;
  return std::clamp(_nextMs - nowMs, 0.0, get_intervalMs());
}

}  // namespace platform::app
