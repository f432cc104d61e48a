#include "platform/media/PlaybackClock.h"

#include <algorithm>

namespace platform::media {

namespace {
// How far a regular mixer's clock may drift from the monotonic one (sound
// cards run some tens of parts per million off); the bounds loosen by that.
constexpr double DRIFT = 200e-6;
// Until the dated edges span about this long (s), the fitted slope stays
// close to the nominal rate: a short span cannot tell drift from lateness.
constexpr double PLAYBACK_SLOPE_PRIOR = 10;
// How far (s) the fitted line may run ahead of a mixer that stopped
// stepping; past that the mixer has stalled for real, not merely woken late.
constexpr double STALL = 0.25;
}  // namespace

void PlaybackClock::reset() { _started = false; }

double PlaybackClock::position(int64_t raw, double now, double rate, double step) {
  double offset = static_cast<double>(raw);
  if (step <= 0 || rate <= 0) {
    _started = false;
    return offset;
  }
  // An offset that went back belongs to a new line (the voice restarted).
  if (_started && offset < _prevOffset) _started = false;
  if (!_started) {
    _started = true;
    _origin = now;
    _lower = offset;
    _upper = offset + step;
    _fitted = false;
    _edges = 0;
    _meanTime = _meanFrames = _sumTT = _sumTF = 0;
    _prevOffset = offset;
    _prevTime = 0;
    _last = offset;
  }
  double t = now - _origin;
  observe(offset, t, rate, step);
  double estimate = _fitted ? fittedEstimate(offset, t, rate, step) : boundedEstimate(offset, t, rate, step);
  _last = std::max(_last, estimate);
  // A new step far behind the last answer would hold the clock still; the
  // raw offset bounds it from above.
  _last = std::min(_last, offset + step + (_fitted ? STALL * rate : 0));
  return _last;
}

void PlaybackClock::observe(double offset, double t, double rate, double step) {
  if (offset > _prevOffset) addEdge(offset, t, rate, step);
  if (!_fitted) {
    double loosen = std::max(0.0, t - _prevTime) * rate * DRIFT;
    _lower = std::max(_lower - loosen, offset - t * rate);
    _upper = std::min(_upper + loosen, offset + step - t * rate);
    if (_lower > _upper) {
      // No regular mixer gives these readings: fit the edges from now on
      // (or, with none dated yet, start the bounds again).
      if (_edges > 0) {
        _fitted = true;
      } else {
        _lower = offset - t * rate;
        _upper = offset + step - t * rate;
      }
    }
  }
  _prevOffset = offset;
  _prevTime = t;
}

void PlaybackClock::addEdge(double offset, double t, double rate, double step) {
  // The offset reached its value between the last reading and this one; a
  // rise of several steps reached it no earlier than its last step allows.
  double steps = (offset - _prevOffset) / step;
  double earliest = std::min(t, _prevTime + std::max(0.0, steps - 1) * step / rate);
  double when = (earliest + t) / 2;
  ++_edges;
  double n = static_cast<double>(_edges);
  double dTime = when - _meanTime;
  _meanTime += dTime / n;
  _meanFrames += (offset - _meanFrames) / n;
  _sumTT += dTime * (when - _meanTime);
  _sumTF += dTime * (offset - _meanFrames);
}

double PlaybackClock::boundedEstimate(double offset, double t, double rate, double step) const {
  return std::clamp(_lower + t * rate, offset, offset + step);
}

double PlaybackClock::fittedEstimate(double offset, double t, double rate, double step) const {
  double prior = static_cast<double>(_edges) * PLAYBACK_SLOPE_PRIOR * PLAYBACK_SLOPE_PRIOR;
  double slope = (_sumTF + prior * rate) / (_sumTT + prior);
  double estimate = _meanFrames + slope * (t - _meanTime);
  return std::clamp(estimate, offset - step, offset + step + STALL * rate);
}

}  // namespace platform::media
