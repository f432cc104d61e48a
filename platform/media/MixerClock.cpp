#include "platform/media/MixerClock.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

namespace {
// Older steps count less, with this time constant (s): long enough to
// average the wandering lateness of a timer-driven mixer, short enough to
// follow a change of load within a song.
constexpr double MEMORY = 60;
// Until the dated steps span about this long (s), the slope stays close to
// one device second per second: a short span cannot tell drift from noise.
constexpr double SLOPE_PRIOR = 10;
// A rise seen in readings further apart than this (s) says too little
// about when it came.
constexpr double VAGUE = 0.05;
// Steps and span before the line is trusted.
constexpr int64_t READY_EDGES = 24;
constexpr double READY_SPAN = 0.5;
}  // namespace

void MixerClock::reset() {
  _started = false;
  _edges = 0;
  _weight = _meanTime = _meanDevice = _sumTT = _sumTD = 0;
  _riseCount = _riseNext = 0;
  _lead = 0;
}

void MixerClock::observe(double device, double now, double step) {
  if (!std::isfinite(device) || !std::isfinite(now) || step <= 0) return;
  if (_started && (device < _prevDevice || now < _origin + _prevTime)) reset();
  if (!_started) {
    _started = true;
    _origin = now;
    _prevDevice = device;
    _prevTime = 0;
    return;
  }
  double t = now - _origin;
  if (device > _prevDevice) {
    // The clock reached its value between the last reading and this one; a
    // rise of several steps reached it no earlier than its last step allows.
    double steps = std::round((device - _prevDevice) / step);
    double earliest = std::min(t, _prevTime + std::max(0.0, steps - 1) * step);
    if (t - _prevTime <= VAGUE) {
      addEdge(device, (earliest + t) / 2);
      noteRise(device, t, step);
    }
  }
  _prevDevice = device;
  _prevTime = t;
}

void MixerClock::addEdge(double device, double when) {
  if (_edges == 0) _firstEdge = when;
  // Fade what was learned by the time since the last step.
  if (_edges > 0) {
    double fade = std::exp(-(when - _lastEdge) / MEMORY);
    _weight *= fade;
    _sumTT *= fade;
    _sumTD *= fade;
  }
  _lastEdge = when;
  ++_edges;
  _weight += 1;
  double dTime = when - _meanTime;
  double dDevice = device - _meanDevice;
  _meanTime += dTime / _weight;
  _meanDevice += dDevice / _weight;
  _sumTT += dTime * (when - _meanTime);
  _sumTD += dTime * (device - _meanDevice);
}

void MixerClock::noteRise(double device, double seen, double step) {
  _rises[static_cast<size_t>(_riseNext)] = {device, seen};
  _riseNext = (_riseNext + 1) % RECENT;
  _riseCount = std::min(_riseCount + 1, RECENT);
  // The line moves with every step, so the lead is measured against it anew.
  // A rise was seen no earlier than it came, so no reading puts the lower
  // edge too far ahead; it stays within a step of the line all the same, in
  // case a mixer renders some periods ahead of its output.
  double lead = 0;
  for (int32_t i = 0; i < _riseCount; ++i) {
    const Rise& rise = _rises[static_cast<size_t>(i)];
    lead = std::max(lead, rise.device - lineAt(rise.seen));
  }
  _lead = std::min(lead, step);
}

double MixerClock::lineAt(double time) const {
  double prior = _weight * SLOPE_PRIOR * SLOPE_PRIOR;
  double slope = (_sumTD + prior) / (_sumTT + prior);
  return _meanDevice + slope * (time - _meanTime);
}

bool MixerClock::get_ready() const {
  return _edges >= READY_EDGES && _lastEdge - _firstEdge >= READY_SPAN;
}

double MixerClock::smoothAt(double now) const { return lineAt(now - _origin) + _lead; }

}  // namespace platform::media
