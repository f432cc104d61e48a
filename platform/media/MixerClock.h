#pragma once
// The mixer's own clock, learned for the whole device rather than per sound.
//
// OpenAL Soft reports a device clock (the time of the samples mixed so far)
// that moves in whole mixing periods, like every source's offset, and at the
// same moments. Timer-driven mixers (the null driver, many sound servers)
// land those steps some milliseconds late, by an amount that wanders with
// load, so any one step says little; the line through many of them is the
// mixer's real clock. This class fits that line across the device's whole
// life: every reading of the device clock dates the steps it saw rise, and
// the fit (weighted towards the last minute or so, so a change of load is
// followed) gives the device clock's smooth value at any moment.
//
// A sound started after the mixer has run a while (a song after the menus)
// is then placed on the line from its first reading, instead of waiting for
// its own steps to date it; seeks and restarts no longer lose it either.

#include <cstdint>

namespace platform::media {

class MixerClock {
 public:
  // Forgets the line (a new device).
  void reset();
  // One reading: the device clock `device` (s, stepping by `step` s) read
  // just before `now` (s, monotonic).
  void observe(double device, double now, double step);
  // True once enough steps are dated to trust the line.
  bool get_ready() const;
  // The device clock's smooth value at `now` (s); meaningful when ready.
  double smoothAt(double now) const;
  int64_t get_edges() const { return _edges; }

 private:
  void addEdge(double device, double when);

  bool _started = false;
  double _origin = 0;      // times below are from the first reading
  double _prevDevice = 0;  // the last reading
  double _prevTime = 0;
  double _firstEdge = 0;
  double _lastEdge = 0;
  int64_t _edges = 0;
  // Exponentially weighted least squares of device clock against time.
  double _weight = 0;
  double _meanTime = 0;
  double _meanDevice = 0;
  double _sumTT = 0;
  double _sumTD = 0;
};

}  // namespace platform::media
