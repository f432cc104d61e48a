#include "platform/media/PlaybackClock.h"

#include <algorithm>

namespace platform::media {

namespace {
// How far the mixer's clock may drift from the monotonic one (sound cards
// run some tens of parts per million off); the bounds loosen by that much.
constexpr double DRIFT = 200e-6;
}  // namespace

void PlaybackClock::reset() { _started = false; }

double PlaybackClock::position(int64_t raw, double now, double rate, double step) {
  double offset = static_cast<double>(raw);
  if (step <= 0 || rate <= 0) {
    _started = false;
    return offset;
  }
  double lower = offset - now * rate;
  double upper = offset + step - now * rate;
  if (!_started) {
    _started = true;
    _lower = lower;
    _upper = upper;
    _last = offset;
  } else {
    double loosen = std::max(0.0, now - _lastTime) * rate * DRIFT;
    _lower = std::max(_lower - loosen, lower);
    _upper = std::min(_upper + loosen, upper);
    if (_lower > _upper) {
      _lower = lower;
      _upper = upper;
    }
  }
  _lastTime = now;
  double estimate = std::clamp(_lower + now * rate, offset, offset + step);
  _last = std::max(_last, estimate);
  // A new step far behind the last answer (never after a reset) would hold
  // the clock still; the raw offset bounds it from above.
  _last = std::min(_last, offset + step);
  return _last;
}

}  // namespace platform::media
