#pragma once
// When each key went down or up. SDL stamps a key event when it reads it,
// and it reads only when the game's loop asks: while a frame runs (update,
// draw, a swap that waits for the display) a key waits, up to a whole frame.
// This class takes a better moment for every key event as SDL queues it (an
// event watch, called by SDL as it reads the window system's event):
// - on the X11 video driver (XWayland included), the X server's own time of
//   the key event, from the window-system event SDL sends just before the
//   key event it makes of it, put on our clock by a ServerClock that every
//   timed X event and a ServerTimeProbe feed;
// - otherwise (another video driver, an X event without its window-system
//   copy, an event a program pushed), the moment SDL queued it, to the
//   microsecond: the moment it was read.
// An event that reached SDL's queue by another path has none; the caller
// falls back on SDL's own stamp.
//
// Moments are on the steady clock of `now` (ms); a caller puts them on its
// own clock by their age.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/app/ServerClock.h"
#include "platform/app/ServerTimeProbe.h"

namespace platform::app {

class KeyTimes {
 public:
  // Key events whose moments are kept until they are asked for; older ones
  // (events taken out of SDL's queue by another path) are dropped.
  static constexpr size_t MAX_WAITING = 128;

  KeyTimes();
  ~KeyTimes();
  KeyTimes(const KeyTimes&) = delete;
  KeyTimes& operator=(const KeyTimes&) = delete;

  // Starts watching SDL's events for `window`'s application; on the X11
  // video driver also the server's times and the probe. Once is enough;
  // later calls do nothing.
  void attach(SDL_Window* window);
  // When the key of `key` (an event as SDL queued it) went down or up, on
  // the clock of `now`; none for an event this class did not see queued.
  std::optional<double> momentOf(const SDL_KeyboardEvent& key);

  // Whether key events carry the X server's times.
  bool get_serverTimes() const { return _serverTimes; }
  // Whether the server is also asked for its time on a connection of our own.
  bool get_probing() const { return _probe.get_running(); }
  // Our clock minus the server's as in force (ms), and how often a round
  // trip found it impossible and started it afresh.
  std::optional<double> serverOffsetMs();
  int32_t serverClockRestarts();
  // Tests: every server time read from now on is taken as if the server's
  // clock had been stepped by `ms` (relative to the true one).
  void set_serverStep(int32_t ms) { _serverStep = ms; }

  // Milliseconds of a steady clock (its origin is the first reading).
  static double now();

 private:
  static int watch(void* self, SDL_Event* event);
  void onEvent(const SDL_Event& event);
  // An X event's time feeds the clock; a key's is kept for the key event
  // that follows it.
  void onWindowSystemEvent(const SDL_Event& event, double at);
  void onKey(const SDL_KeyboardEvent& key, double at);
  uint32_t stepped(uint32_t serverMs) const { return serverMs + static_cast<uint32_t>(_serverStep.load()); }

  struct Arrival {
    SDL_KeyboardEvent key;
    double moment;
  };
  // The last X key event, waiting for the SDL key event made of it.
  struct PendingKey {
    bool press = false;
    uint32_t serverMs = 0;
    double at = 0;
    std::thread::id thread;
  };

  std::mutex _lock;
  std::deque<Arrival> _arrivals;
  std::optional<PendingKey> _pending;
  ServerClock _clock;
  bool _watching = false;
  bool _serverTimes = false;
  std::atomic<int32_t> _serverStep{0};
  ServerTimeProbe _probe;
};

}  // namespace platform::app
