/*
 * Runs a small protocol client on one thread: run() connects, sends and polls, while callers only
 * leave an activity in _pending and write to an eventfd. A new connection sends the handshake, and
 * nothing else of ours goes out until a READY frame sets _ready. Received bytes gather in
 * _received, where readFrames() cuts out whole frames for handleFrame(). Failures on a connection
 * go through disconnected(), which closes the socket and leaves the retry to run(). _mutex guards
 * _pending alone; the socket, _ready and _received belong to the thread, and stop() touches them
 * only after joining it.
 */
#include "platform/presence/PresenceClient.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <simdjson.h>

namespace platform::presence {

namespace presence_client {

// The caller makes sure that four bytes exist from `at`. Each goes through uint8_t first, as a
// signed char above 0x7F would spread its sign over the higher bits. Bytes 2C 01 00 00 give 300.
uint32_t readLe32(const std::string& bytes, size_t at) {
  return uint32_t{static_cast<uint8_t>(bytes[at])} | uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 8 |
         uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 16 | uint32_t{static_cast<uint8_t>(bytes[at + 3])} << 24;
}

void writeLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string runtimeFolder() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "/tmp";
}

}  // namespace presence_client

PresenceClient::~PresenceClient() { stop(); }

std::vector<std::string> PresenceClient::socketPaths() {
  // Trailing slashes are cut below, so "/run/x/" gives "/run/x/discord-ipc-0"; a lone "/" is kept.
  std::string folder = presence_client::runtimeFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::vector<std::string> paths;
  for (int i = 0; i < 10; ++i) paths.push_back(folder + "/discord-ipc-" + std::to_string(i));
  return paths;
}

std::string PresenceClient::frame(uint32_t opcode, std::string_view payload) {
  std::string out;
  out.reserve(8 + payload.size());
  presence_client::writeLe32(out, opcode);
  presence_client::writeLe32(out, static_cast<uint32_t>(payload.size()));
  out.append(payload);
  return out;
}

std::string PresenceClient::quote(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    // Compared as unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters
    // and pass through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          // Six characters and the closing zero need 7 bytes: byte 0x01 becomes a backslash and
          // u0001.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string PresenceClient::handshakeJson(const std::string& applicationId) {
  return "{\"v\":1,\"client_id\":" + quote(applicationId) + "}";
}

std::string PresenceClient::activityJson(const Activity& a, int64_t pid, const std::string& nonce) {
  std::string fields;
  // `value` must already be JSON. The comma depends on the string being filled, so fields, times
  // and assets each keep their own separators.
  auto field = [](std::string& to, const char* key, const std::string& value) {
    if (value.empty()) return;
    if (!to.empty()) to += ",";
    to += quote(key) + ":" + value;
  };
  auto text = [&](std::string& to, const char* key, const std::string& value) {
    if (!value.empty()) field(to, key, quote(value));
  };
  text(fields, "details", a.details);
  text(fields, "state", a.state);
  std::string times;
  if (a.startTimestamp) field(times, "start", std::to_string(a.startTimestamp));
  if (a.endTimestamp) field(times, "end", std::to_string(a.endTimestamp));
  // Nested objects are written only when something is in them. With details "A" and start 5 the
  // activity is {"details":"A","timestamps":{"start":5}}; with nothing set it is {}.
  if (!times.empty()) field(fields, "timestamps", "{" + times + "}");
  std::string assets;
  text(assets, "large_image", a.largeImageKey);
  text(assets, "large_text", a.largeImageText);
  text(assets, "small_image", a.smallImageKey);
  if (!assets.empty()) field(fields, "assets", "{" + assets + "}");
  return "{\"cmd\":\"SET_ACTIVITY\",\"args\":{\"pid\":" + std::to_string(pid) + ",\"activity\":{" + fields +
         "}},\"nonce\":" + quote(nonce) + "}";
}

bool PresenceClient::start(std::string applicationId, Handlers handlers) {
  if (applicationId.empty() || _thread.joinable()) return false;
  _wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (_wakeFd < 0) return false;
  _applicationId = std::move(applicationId);
  _handlers = std::move(handlers);
  // All that the thread reads is set before it is created, so these members need no lock.
  _stop = false;
  _thread = std::thread([this] { run(); });
  return true;
}

// Must be called from a thread other than the client's own, since it joins that one. A second call
// finds nothing left to do, and start() may follow.
void PresenceClient::stop() {
  if (_thread.joinable()) {
    // Set before the wake, so that the woken thread sees it.
    _stop = true;
    wake();
    _thread.join();
  }
  // The thread has ended: nothing else touches the socket now.
  closeSocket();
  if (_wakeFd >= 0) ::close(_wakeFd);
  _wakeFd = -1;
  std::lock_guard<std::mutex> lock(_mutex);
  // An activity not yet sent is dropped here, whereas one set before start() waits for the
  // connection.
  _pending.reset();
}

void PresenceClient::setActivity(const Activity& activity) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _pending = activity;
  }
  wake();
}

void PresenceClient::wake() {
  if (_wakeFd < 0) return;
  uint64_t one = 1;
  // The eventfd adds up writes, so several wakes before the thread looks become one. A write
  // refused because the counter is full does no harm: the descriptor is readable already.
  [[maybe_unused]] ssize_t n = ::write(_wakeFd, &one, sizeof one);
}

void PresenceClient::run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point nextTry = Clock::now();
  while (!_stop) {
    // A missing service is tried again once per pump, however often the thread wakes.
    if (_socket < 0 && Clock::now() >= nextTry) {
      nextTry = Clock::now() + std::chrono::milliseconds(PUMP_MS);
      connectToService();
    }
    // Sent before polling. An activity stored after this line leaves the eventfd readable, so the
    // poll returns at once and the next pass sends it.
    if (_socket >= 0 && _ready) sendPending();
    pollfd fds[2] = {{_wakeFd, POLLIN, 0}, {_socket, POLLIN, 0}};
    // Without a socket the wait lasts only until nextTry: woken 500 ms after a failed try, the
    // thread polls again for about 1500 ms.
    const int waitMs = _socket >= 0 ? PUMP_MS
                                    : static_cast<int>(std::max<int64_t>(
                                          0, std::chrono::duration_cast<std::chrono::milliseconds>(nextTry - Clock::now())
                                                 .count()));
    ::poll(fds, _socket >= 0 ? 2 : 1, waitMs);
    if (_stop) break;
    if (fds[0].revents & POLLIN) {
      // Reading sets the counter back to 0; left unread, it would make every later poll return at
      // once.
      uint64_t count = 0;
      [[maybe_unused]] ssize_t n = ::read(_wakeFd, &count, sizeof count);
    }
    if (_socket >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) readFrames();
  }
}

bool PresenceClient::connectToService() {
  for (const std::string& path : socketPaths()) {
    sockaddr_un address{};
    // The path needs room for its closing zero, which the copy below includes.
    if (path.size() >= sizeof address.sun_path) continue;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      continue;
    }
    // A send blocked for a second fails and ends the connection, so a service that stops reading
    // cannot hold the thread, and a stop() waiting for it, forever.
    timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    _socket = fd;
    _ready = false;
    _received.clear();
    // If this fails, sendFrame() has already closed the socket and told the handler.
    return sendFrame(OP_HANDSHAKE, handshakeJson(_applicationId));
  }
  return false;
}

void PresenceClient::closeSocket() {
  if (_socket >= 0) ::close(_socket);
  _socket = -1;
  _ready = false;
  // Half a frame from the old connection would otherwise be read as the start of the next one.
  _received.clear();
}

void PresenceClient::disconnected(int32_t code, const std::string& message) {
  closeSocket();
  if (_handlers.onDisconnected) _handlers.onDisconnected(code, message);
}

bool PresenceClient::sendFrame(uint32_t opcode, std::string_view payload) {
  const std::string bytes = frame(opcode, payload);
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error instead of a SIGPIPE that could end the process.
    ssize_t n = ::send(_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      disconnected(-1, "The connection to the presence service was lost");
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

void PresenceClient::sendPending() {
  std::optional<Activity> activity;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Taken out under the lock and sent after it is released, so setActivity() never waits for the
    // socket.
    activity.swap(_pending);
  }
  if (!activity) return;
  const std::string nonce = std::to_string(::getpid()) + "-" + std::to_string(++_nonce);
  if (!sendFrame(OP_FRAME, activityJson(*activity, ::getpid(), nonce))) {
    // Kept for the next connection, unless a newer one came meanwhile.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_pending) _pending = std::move(activity);
  }
}

bool PresenceClient::readFrames() {
  char chunk[4096];
  for (;;) {
    ssize_t n = ::recv(_socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      _received.append(chunk, static_cast<size_t>(n));
      // The buffer now exceeds the largest frame, so the loop below can take out a frame or reject
      // its length. Unread bytes stay in the socket and wake the next poll.
      if (_received.size() > MAX_FRAME + 8 + sizeof chunk) break;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    disconnected(-1, "The connection to the presence service was lost");
    return false;
  }
  while (_received.size() >= 8) {
    const uint32_t opcode = presence_client::readLe32(_received, 0);
    const uint32_t length = presence_client::readLe32(_received, 4);
    // Checked before waiting for the payload, or a huge length would keep the client gathering
    // bytes for it.
    if (length > MAX_FRAME) {
      disconnected(-1, "The presence service sent a frame of " + std::to_string(length) + " bytes");
      return false;
    }
    // The rest comes later: with length 10 and 12 bytes here, 18 are needed, so the bytes stay.
    if (_received.size() < 8 + size_t{length}) break;
    std::string payload = _received.substr(8, length);
    // Removed before handling, because handleFrame() may disconnect and clear the buffer.
    _received.erase(0, 8 + size_t{length});
    if (!handleFrame(opcode, payload)) return false;
  }
  return true;
}

bool PresenceClient::handleFrame(uint32_t opcode, const std::string& payload) {
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  if (parser.parse(payload.data(), payload.size()).get(doc) != simdjson::SUCCESS || !doc.is_object()) {
    disconnected(-1, "The presence service sent a frame that is not a JSON object");
    return false;
  }
  // A missing key or a value that is not a string, such as a null evt, gives an empty text.
  auto textOf = [](simdjson::dom::element e, const char* key) {
    std::string_view v;
    return e[key].get(v) == simdjson::SUCCESS ? std::string(v) : std::string();
  };
  auto codeOf = [](simdjson::dom::element e) {
    int64_t v = 0;
    if (e["code"].get(v) != simdjson::SUCCESS) return int32_t{0};
    // Clamped rather than cut: 5000000000 becomes 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  switch (opcode) {
    case OP_PING:
      return sendFrame(OP_PONG, payload);
    case OP_CLOSE:
      disconnected(codeOf(doc), textOf(doc, "message"));
      return false;
    case OP_FRAME: {
      const std::string evt = textOf(doc, "evt");
      if (textOf(doc, "cmd") == "DISPATCH" && evt == "READY") {
        _ready = true;
        if (_handlers.onReady) _handlers.onReady();
      } else if (evt == "ERROR") {
        simdjson::dom::element data;
        // An error without a "data" member is read from the top level instead.
        if (doc["data"].get(data) != simdjson::SUCCESS) data = doc;
        if (_handlers.onError) _handlers.onError(codeOf(data), textOf(data, "message"));
      }
      return true;
    }
    default:
      // Unknown opcodes are ignored and the connection stays open.
      return true;
  }
}

}  // namespace platform::presence
