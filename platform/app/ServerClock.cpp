#include "platform/app/ServerClock.h"

#include <algorithm>

namespace platform::app {

int64_t ServerClock::extend(uint32_t serverMs) const {
  if (!_seen) return serverMs;
  // The difference of two 32-bit times, taken modulo 2^32 as a signed
  // number, is right across a wrap as long as they lie within 24.8 days.
  const auto delta = static_cast<int32_t>(serverMs - static_cast<uint32_t>(_lastServerMs));
  return _lastServerMs + delta;
}

void ServerClock::add(int64_t serverMs, double receivedMs) {
  _lastServerMs = serverMs;
  _seen = true;
  const double offset = receivedMs - static_cast<double>(serverMs);
  while (!_window.empty() && _window.front().receivedMs < receivedMs - WINDOW_MS) _window.pop_front();
  // An older sample at or above the new offset can never be the smallest
  // again: the new one is no larger and outlives it.
  while (!_window.empty() && _window.back().offsetMs >= offset) _window.pop_back();
  _window.push_back({receivedMs, offset});
}

void ServerClock::observe(uint32_t serverMs, double receivedMs) { add(extend(serverMs), receivedMs); }

void ServerClock::observeRoundTrip(uint32_t serverMs, double sentMs, double receivedMs) {
  const int64_t server = extend(serverMs);
  // The request was stamped after it was sent, within the server's
  // millisecond (and its lag): the offset is at least this.
  const double lowest = sentMs - static_cast<double>(server) - 1 - STAMP_LAG_MS;
  if (!_window.empty() && _window.front().offsetMs < lowest) {
    _window.clear();
    ++_restarts;
  }
  add(server, receivedMs);
}

std::optional<double> ServerClock::get_offsetMs() const {
  if (_window.empty()) return std::nullopt;
  return _window.front().offsetMs;
}

std::optional<double> ServerClock::toLocal(uint32_t serverMs, double receivedMs) const {
  if (_window.empty()) return std::nullopt;
  const double local = static_cast<double>(extend(serverMs)) + _window.front().offsetMs + 0.5;
  return std::min(local, receivedMs);
}

}  // namespace platform::app
