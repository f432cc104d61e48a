#pragma once
// The mixer's own clock, learned for the whole device rather than per sound.
//
// OpenAL Soft reports a device clock (the time of the samples mixed so far)
// that moves in whole mixing periods, like every source's offset, and at the
// same moments. Timer-driven mixers (the null driver, many sound servers)
// land those steps some milliseconds late, by an amount that wanders with
// load, so any one step says little. This class fits a line through many of
// them across the device's whole life: every reading of the device clock
// dates the steps it saw rise, and the fit (weighted towards the last minute
// or so, so a change of load is followed) gives the rate of the device
// clock.
//
// Such a mixer is late but never early: it renders a period only once the
// output is due for it (the timer has run out, the card has room). So the
// fitted line, which runs through the middle of the late steps, trails the
// output by the mixer's mean lateness (a timer that wakes every half period
// lands its steps 0 to half a period late: some 6 ms at 1,024 frames). The
// output's clock is the line's lower edge in time, the earliest the steps
// come: the line is lifted by the most any recent step was seen ahead of it,
// taken from the reading just after the rise (which the rise cannot follow).
//
// A sound started after the mixer has run a while (a song after the menus)
// is then placed on the line from its first reading, instead of waiting for
// its own steps to date it; seeks and restarts no longer lose it either.

#include <array>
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
  // The device clock's smooth value at `now` (s), placed at the earliest
  // the mixer steps; meaningful when ready.
  double smoothAt(double now) const;
  int64_t get_edges() const { return _edges; }
  // How far (s of device clock) the earliest recent steps run ahead of the
  // line through all of them: the mixer's mean lateness.
  double get_lead() const { return _lead; }

  // Recent steps kept for the lower edge: some seconds of periods, enough
  // for readings a frame apart to catch a few steps just as they rise.
  static constexpr int32_t RECENT = 512;

 private:
  void addEdge(double device, double when);
  void noteRise(double device, double seen, double step);
  double lineAt(double time) const;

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
  // The recent rises: the device clock after each, and the reading that
  // first saw it (no earlier than the rise).
  struct Rise {
    double device = 0;
    double seen = 0;
  };
  std::array<Rise, RECENT> _rises{};
  int32_t _riseCount = 0;
  int32_t _riseNext = 0;
  double _lead = 0;
};

}  // namespace platform::media
