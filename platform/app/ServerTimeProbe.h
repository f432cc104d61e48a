#pragma once
// Asks the X server for its time, on a connection and a thread of its own, a
// few times a second: appending nothing to a property of a window nobody
// sees brings a PropertyNotify stamped with the server's time. Each answer
// goes to the sink with the moments the request left and the answer came
// back (our clock). Those samples never wait on the game's frames, so the
// server's clock is known to a fraction of a millisecond however long the
// frames are, and a server clock stepped back is noticed within a period.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::app {

class ServerTimeProbe {
 public:
  using Sink = std::function<void(uint32_t serverMs, double sentMs, double receivedMs)>;
  using Clock = double (*)();
  static constexpr int32_t PERIOD_MS = 100;
  // How long an answer is waited for before the next try (ms).
  static constexpr double ANSWER_WAIT_MS = 1000;

  ServerTimeProbe();
  ~ServerTimeProbe();
  ServerTimeProbe(const ServerTimeProbe&) = delete;
  ServerTimeProbe& operator=(const ServerTimeProbe&) = delete;

  // Connects to the X display `display` and starts asking; the sink is
  // called on the probe's thread. False when no connection could be made.
  bool start(const std::string& display, Clock now, Sink sink);
  // Ends the thread and closes the connection; start may be called again.
  void stop();
  bool get_running() const { return _thread.joinable(); }

 private:
  struct Connection;
  void run();
  // One request and its answer; false when none came in time.
  bool askOnce();

  std::unique_ptr<Connection> _x;
  Clock _now = nullptr;
  Sink _sink;
  std::thread _thread;
  std::mutex _lock;
  std::condition_variable _wake;
  bool _stopping = false;
};

}  // namespace platform::app
