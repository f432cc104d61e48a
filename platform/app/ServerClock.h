#pragma once
// Puts the window system's event times on our clock. An X server stamps
// every input event with a clock of its own: whole milliseconds in 32 bits
// that wrap every 49.7 days, from an origin of its own (on another machine
// for a remote display). A time seen at our moment `received` was stamped at
// or before it, so (received - server time) is the offset between the two
// clocks plus a delay; the smallest of these over recent samples is the
// offset with the least delay in it. Samples age out, so a server clock that
// drifts is followed. A server clock stepped forward needs nothing (its
// samples are smaller at once); one stepped back would leave the old, too
// small offset in force until it ages out, so a round trip (a request sent
// at a known moment) also bounds the offset from below, and one that finds
// the estimate under that bound starts it afresh.
//
// Pure arithmetic over the times the caller passes in; not thread-safe.

#include <cstdint>
#include <deque>
#include <optional>

namespace platform::app {

class ServerClock {
 public:
  // How long a sample counts, in ms of our clock.
  static constexpr double WINDOW_MS = 5000;
  // How far behind the moment it is asked a server may stamp a request (a
  // coarse clock tick, a time read when its dispatch began): a round trip's
  // lower bound is loosened by this much.
  static constexpr double STAMP_LAG_MS = 4;

  // The server's time `serverMs`, seen at our moment `receivedMs`.
  void observe(uint32_t serverMs, double receivedMs);
  // A request sent at `sentMs` that the server stamped `serverMs`, its
  // answer received at `receivedMs`.
  void observeRoundTrip(uint32_t serverMs, double sentMs, double receivedMs);

  bool get_ready() const { return !_window.empty(); }
  // Our moment of the server's time `serverMs` (seen at `receivedMs`): the
  // middle of the server's millisecond, never after `receivedMs`. None
  // before any sample.
  std::optional<double> toLocal(uint32_t serverMs, double receivedMs) const;
  // Our clock minus the server's (ms), as in force; none before any sample.
  std::optional<double> get_offsetMs() const;
  // Times a round trip found the estimate impossible and started afresh.
  int32_t get_restarts() const { return _restarts; }

 private:
  // `serverMs` as a 64-bit count: the one nearest to the last time seen.
  int64_t extend(uint32_t serverMs) const;
  void add(int64_t serverMs, double receivedMs);

  struct Sample {
    double receivedMs;
    double offsetMs;
  };
  // The window's samples that no later sample undercuts, oldest first: the
  // front holds the smallest offset.
  std::deque<Sample> _window;
  int64_t _lastServerMs = 0;
  bool _seen = false;
  int32_t _restarts = 0;
};

}  // namespace platform::app
