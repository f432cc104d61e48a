#pragma once
// A client of the local rich-presence service, spoken to over its Unix
// socket ("discord-ipc-0" .. "discord-ipc-9" in XDG_RUNTIME_DIR, else
// TMPDIR, TMP, TEMP, else /tmp). Every frame is a 32-bit little-endian
// opcode, a 32-bit little-endian length and that many bytes of JSON:
// 0 handshake, 1 frame, 2 close, 3 ping, 4 pong.
//
// One thread of its own connects, reads what arrives, answers pings,
// sends the newest activity and tries again every two seconds while no
// service listens, without a word. The caller's setActivity only stores
// the record under a mutex and wakes the thread: it never waits on the
// socket. The handlers run on the client's thread.
//
// Frames from the socket are outside input: a length above 64 KiB or a
// payload that is not a JSON object closes the connection.
//
// A plain class, not a runtime object: it owns a thread, and the runtime's
// objects belong to the main thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::presence {

class PresenceClient {
 public:
  static constexpr uint32_t OP_HANDSHAKE = 0, OP_FRAME = 1, OP_CLOSE = 2, OP_PING = 3, OP_PONG = 4;
  static constexpr uint32_t MAX_FRAME = 64 * 1024;
  static constexpr int PUMP_MS = 2000;

  // Times in seconds since 1970; 0 and empty texts are left out.
  struct Activity {
    std::string details;
    std::string state;
    int64_t startTimestamp = 0;
    int64_t endTimestamp = 0;
    std::string largeImageKey;
    std::string largeImageText;
    std::string smallImageKey;
  };
  struct Handlers {
    std::function<void()> onReady;
    std::function<void(int32_t code, const std::string& message)> onError;
    std::function<void(int32_t code, const std::string& message)> onDisconnected;
  };

  PresenceClient() = default;
  ~PresenceClient();
  PresenceClient(const PresenceClient&) = delete;
  PresenceClient& operator=(const PresenceClient&) = delete;

  // Starts the thread; false (and nothing started) for an empty id or when
  // it already runs.
  bool start(std::string applicationId, Handlers handlers);
  // Stops the thread (waking it), joins it, then closes the socket.
  void stop();
  bool get_running() const { return _thread.joinable(); }
  // Stored for the thread to send once connected; the newest wins.
  void setActivity(const Activity& activity);

  // -- The wire form, for the thread and its tests ----------------------------------
  static std::vector<std::string> socketPaths();
  static std::string frame(uint32_t opcode, std::string_view payload);
  static std::string handshakeJson(const std::string& applicationId);
  static std::string activityJson(const Activity& activity, int64_t pid, const std::string& nonce);
  static std::string quote(std::string_view text);

 private:
  void run();
  bool connectToService();
  void closeSocket();
  // Reads and handles every whole frame that arrived; false when the
  // connection ended (reported).
  bool readFrames();
  bool handleFrame(uint32_t opcode, const std::string& payload);
  bool sendFrame(uint32_t opcode, std::string_view payload);
  void sendPending();
  void disconnected(int32_t code, const std::string& message);
  void wake();

  std::string _applicationId;
  Handlers _handlers;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  int _socket = -1;
  int _wakeFd = -1;
  bool _ready = false;
  std::string _received;
  uint64_t _nonce = 0;

  std::mutex _mutex;
  std::optional<Activity> _pending;
};

}  // namespace platform::presence
