// The presence client against a fake presence service served from a test
// thread on a Unix socket in a temporary folder named by XDG_RUNTIME_DIR:
// the handshake bytes, the ready update, the activity frames the facade's
// updates become, a ping answered with its pong, the close that reports one
// disconnection, frames that close the connection, the socket folder's
// fallbacks, and the silence when no service listens.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DiscordClient.h"
#include "GameTestSupport.h"
#include "platform/presence/PresenceClient.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using platform::presence::PresenceClient;
using platform::rt::Value;

namespace {

// Drives the presence client from both ends: the test calls the facade or the client, and
// FakeService answers as the service on a local socket. A frame is an opcode, a length and a JSON
// payload, which Wire reads and writes with time limits so that a missing answer fails a test
// instead of hanging it. The environment variable has to name the socket's folder before the
// client starts. Traces, environment and facade are shared by the whole process, so small guard
// objects set them up and put them back, and their order of declaration matters.
constexpr const char* kAppId = "123456789012345678";

// Trace lines from any thread.
struct ServiceTraces {
  // The sink is a plain function pointer and can carry no object, so the mutex and the lines are
  // statics shared by every ServiceTraces.
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  // Runs on whichever thread traces, so it takes the lock, and it copies the message because a
  // string_view does not own its text.
  static void sink(const char*, int, std::string_view message) {
    std::lock_guard<std::mutex> lock(mutex());
    lines().emplace_back(message);
  }
  static int count(const std::string& prefix) {
    std::lock_guard<std::mutex> lock(mutex());
    int n = 0;
    // rfind with position 0 can match at the very start only, which makes it a test for the
    // prefix, and the bool adds 0 or 1.
    for (const auto& line : lines()) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  static size_t size() {
    std::lock_guard<std::mutex> lock(mutex());
    return lines().size();
  }
  ServiceTraces() {
    // Emptied without the lock, so this has to come before the sink is installed and other threads
    // can add lines.
    lines().clear();
    previous = platform::rt::Trace::setSink(&sink);
  }
  ~ServiceTraces() { platform::rt::Trace::setSink(previous); }
  platform::rt::Trace::Sink previous;
};

// An environment variable set for the test's lifetime.
struct EnvVar {
  // A null value removes the variable for the guard's lifetime. The name is kept as a pointer and
  // has to outlive the guard, as a literal does.
  EnvVar(const char* name, const char* value) : name(name) {
    // The old value is copied, since the pointer from getenv may no longer hold it after setenv.
    // An empty optional means the variable was not set, so the destructor removes it again.
    if (const char* old = std::getenv(name)) previous = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (previous) setenv(name, previous->c_str(), 1);
    else unsetenv(name);
  }
  const char* name;
  std::optional<std::string> previous;
};

// Checks about every 5 ms and once more after the last sleep. The limit counts the sleeps asked
// for, so on a busy machine the real wait can be longer.
bool waitFor(const std::function<bool()>& done, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 5) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// One end of the service's socket: frames in and out, with time limits.
struct Wire {
  int fd = -1;
  // A stream may deliver a frame in pieces, so it reads on until n bytes are there. The time limit
  // applies to each wait, not to the whole read, and a closed connection gives false.
  bool readExact(char* to, size_t n, int timeoutMs) {
    size_t got = 0;
    while (got < n) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) return false;
      ssize_t r = ::recv(fd, to + got, n - got, 0);
      if (r <= 0) return false;
      got += static_cast<size_t>(r);
    }
    return true;
  }
  bool readFrame(uint32_t& opcode, std::string& payload, int timeoutMs = 5000) {
    char head[8];
    if (!readExact(head, 8, timeoutMs)) return false;
    uint32_t length;
    std::memcpy(&opcode, head, 4);  // the test machine is little-endian, as the wire
    std::memcpy(&length, head + 4, 4);
    payload.assign(length, '\0');
    return length == 0 || readExact(payload.data(), length, timeoutMs);
  }
  // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end the
  // whole test run. The result is dropped, and a lost frame shows up in what the test waits for
  // next.
  void write(const std::string& bytes) const { [[maybe_unused]] ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // True when the other end closed (no more bytes) within the time.
  bool closedByPeer(int timeoutMs = 5000) {
    char byte;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    // recv returns 0 only at the end of the stream, so bytes still waiting or an error count as
    // not closed.
    return ::recv(fd, &byte, 1, 0) == 0;
  }
};

// A listening socket "discord-ipc-0" in a folder of its own, named by XDG_RUNTIME_DIR.
struct FakeService {
  // Members are built in the order they are declared, so folder has to stay before env, which uses
  // its path.
  FakeService() : folder(gametest::makeTempDir("dv-presence")), env("XDG_RUNTIME_DIR", folder.c_str()) {
    listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/discord-ipc-0";
    // The address starts zeroed and the copy stops one byte short of the array, so the path always
    // ends in a zero.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // From here on the system queues connections, so a client can connect before accept is called.
    EXPECT_EQ(::listen(listener, 4), 0);
  }
  ~FakeService() {
    // The thread uses the sockets, so it is joined before they are closed. Destroying a
    // std::thread that is still joinable would also end the program.
    if (thread.joinable()) thread.join();
    stopListening();
    if (client.fd >= 0) ::close(client.fd);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  bool accept(int timeoutMs = 5000) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    client.fd = ::accept(listener, nullptr, nullptr);
    return client.fd >= 0;
  }
  void stopListening() {
    if (listener >= 0) ::close(listener);
    // The -1 lets this be called again: the tests close the listener early and the destructor
    // calls it once more.
    listener = -1;
  }
  // The handshake in, the ready dispatch out.
  bool greet() {
    uint32_t op = 99;
    std::string payload;
    if (!accept() || !client.readFrame(op, payload)) return false;
    // Opcode and payload go into one string, so a single comparison checks both.
    handshake = std::to_string(op) + " " + payload;
    client.write(PresenceClient::frame(1, "{\"cmd\":\"DISPATCH\",\"evt\":\"READY\",\"data\":{\"v\":1}}"));
    return true;
  }

  std::string folder;
  EnvVar env;
  int listener = -1;
  Wire client;
  std::thread thread;
  std::string handshake;
};

// Checks the envelope that every activity frame shares, with this process's own id as pid, and
// returns the activity inside it.
Value activityOf(const std::string& payload) {
  Value frame = platform::rt::Json::parse(payload);
  EXPECT_EQ(frame.get("cmd").toString(), "SET_ACTIVITY");
  EXPECT_EQ(frame.get("args").get("pid").asInt(), static_cast<int32_t>(::getpid()));
  EXPECT_TRUE(frame.get("nonce").isString());
  return frame.get("args").get("activity");
}

// Another screen's test may have left the facade started: every case starts stopped.
struct FacadeReset {
  FacadeReset() {
    DiscordClient::shutdown();
    DiscordClient::forgetLastPresence();
  }
  ~FacadeReset() {
    // The client is stopped before its backend and clock are taken away, and the recorded presence
    // is cleared last, so nothing carries over into the next test.
    DiscordClient::shutdown();
    DiscordClient::setBackend(std::nullopt);
    DiscordClient::setClock(nullptr);
    DiscordClient::forgetLastPresence();
  }
};

}  // namespace

TEST(DiscordClientServiceTest, TheFacadesUpdatesReachTheServiceAsActivityFrames) {
  // Guards are destroyed in reverse order: reset shuts the client down first, then the service
  // removes its folder, and the traces are still caught until the end.
  ServiceTraces traces;
  FakeService service;
  FacadeReset reset;

  // The service's side runs on its own thread; the main thread plays the game.
  std::mutex mutex;
  std::vector<std::string> activities;
  std::optional<std::string> pong;
  bool greeted = false, readyForPing = false;
  service.thread = std::thread([&] {
    greeted = service.greet();
    if (!greeted) return;
    for (;;) {
      uint32_t op = 0;
      std::string payload;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Activities are collected until the main thread sets this flag, which is read under the
        // same mutex that guards the list.
        if (readyForPing) break;
      }
      pollfd p{service.client.fd, POLLIN, 0};
      // The short limit of 20 ms brings the loop back to the flag even when no frame arrives.
      if (::poll(&p, 1, 20) <= 0) continue;
      if (!service.client.readFrame(op, payload)) return;
      std::lock_guard<std::mutex> lock(mutex);
      if (op == 1) activities.push_back(payload);
    }
    // Opcode 3 is the ping, 4 the pong and 2 the close. The very next frame has to be the pong,
    // with the ping's payload.
    service.client.write(PresenceClient::frame(3, "{\"nonce\":\"p1\"}"));
    uint32_t op = 0;
    std::string payload;
    if (service.client.readFrame(op, payload) && op == 4) {
      std::lock_guard<std::mutex> lock(mutex);
      pong = payload;
    }
    service.stopListening();  // no reconnection after the close
    service.client.write(PresenceClient::frame(2, "{\"code\":1000,\"message\":\"Bye\"}"));
  });
  auto received = [&](size_t n) {
    return waitFor([&] {
      std::lock_guard<std::mutex> lock(mutex);
      return activities.size() >= n;
    });
  };
  auto activity = [&](size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return activityOf(activities.at(i));
  };

  ASSERT_TRUE(DiscordClient::useLocalService(kAppId));
  DiscordClient::initialize();
  DiscordClient::initialize();  // a second title screen keeps the one client
  ASSERT_TRUE(received(1)) << "the ready update";
  // Read without the lock: the service thread wrote it before it stored the first activity, which
  // received(1) has seen under the mutex.
  EXPECT_EQ(service.handshake, std::string("0 {\"v\":1,\"client_id\":\"") + kAppId + "\"}");
  Value ready = activity(0);
  EXPECT_EQ(ready.get("details").toString(), "In the Menus");
  EXPECT_EQ(ready.get("assets").get("large_image").toString(), "icon");
  EXPECT_EQ(ready.get("assets").get("large_text").toString(), "Veltrum Engine");
  EXPECT_FALSE(ready.asRecord()->has("state"));
  EXPECT_FALSE(ready.asRecord()->has("timestamps"));

  DiscordClient::changePresence("Achievements Menu", std::nullopt);
  ASSERT_TRUE(received(2));
  Value menu = activity(1);
  EXPECT_EQ(platform::rt::Json::stringify(menu),
            "{\"details\":\"Achievements Menu\",\"assets\":{\"large_image\":\"icon\","
            "\"large_text\":\"Engine Version: 0.5.1\"}}")
      << "no state, no small image, no times";

  // The clock gives milliseconds and the frame carries whole seconds, rounded down: 1700000000750
  // becomes 1700000000, and with 90,000 ms added the end becomes 1700000090.
  const double t = 1700000000750;
  DiscordClient::setClock([t] { return t; });
  DiscordClient::changePresence("Story Mode: Week 1", std::string("Bopeebo (Hard)"), std::string("dad"), true, 90000.0);
  ASSERT_TRUE(received(3));
  Value song = activity(2);
  EXPECT_EQ(song.get("state").toString(), "Bopeebo (Hard)");
  EXPECT_EQ(song.get("assets").get("small_image").toString(), "dad");
  EXPECT_EQ(song.get("timestamps").get("start").asFloat(), 1700000000);
  EXPECT_EQ(song.get("timestamps").get("end").asFloat(), 1700000090);

  DiscordClient::changePresence("Paused", std::nullopt, std::nullopt, false, 90000.0);
  ASSERT_TRUE(received(4));
  Value paused = activity(3);
  EXPECT_FALSE(paused.get("timestamps").asRecord()->has("start"));
  EXPECT_EQ(paused.get("timestamps").get("end").asFloat(), 1700000090) << "now + the duration, not 1970";

  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set only after the fourth activity has arrived, since one still on its way would be read in
    // place of the pong.
    readyForPing = true;
  }
  ASSERT_TRUE(waitFor([] { return ServiceTraces::count("Disconnected! ") >= 1; }));
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(pong.value_or("none"), "{\"nonce\":\"p1\"}") << "the ping's own payload";
  }
  EXPECT_EQ(ServiceTraces::count("Disconnected! 1000 : Bye"), 1);
  // Leaves time for a second report to appear before the count is checked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ServiceTraces::count("Disconnected! "), 1) << "once";
  // The line is traced for each call of initialize, also for the second one that keeps the running
  // client.
  EXPECT_EQ(ServiceTraces::count("Discord Client initialized"), 2);
  // The thread works on this test's locals by reference, and they are destroyed before service is,
  // so it is joined while they still exist.
  service.thread.join();
  DiscordClient::shutdown();
}

TEST(DiscordClientServiceTest, FramesTheClientCannotTrustCloseTheConnection) {
  struct Case {
    const char* name;
    // The length bytes contain zeros, so the string is given its size of 4. Read little-endian
    // they are 65,537, one above 64 KiB, and no payload follows, so the client has to refuse the
    // frame by its header alone.
    std::string bytes;
  } cases[] = {
      {"a length above 64 KiB", PresenceClient::frame(1, "").substr(0, 4) + std::string("\x01\x00\x01\x00", 4)},
      {"a payload that is not JSON", PresenceClient::frame(1, "{\"cmd\": DISPATCH")},
      {"JSON that is no object", PresenceClient::frame(1, "[1, 2]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceTraces traces;
    FakeService service;
    PresenceClient client;
    int disconnections = 0, readies = 0;
    std::mutex mutex;
    PresenceClient::Handlers handlers;
    handlers.onReady = [&] {
      std::lock_guard<std::mutex> lock(mutex);
      ++readies;
    };
    handlers.onDisconnected = [&](int32_t, const std::string&) {
      std::lock_guard<std::mutex> lock(mutex);
      ++disconnections;
    };
    // The service answers later on this same thread, so start must return without waiting for the
    // handshake. The connection waits in the listener's queue until greet accepts it.
    ASSERT_TRUE(client.start(kAppId, handlers));
    ASSERT_TRUE(service.greet());
    ASSERT_TRUE(waitFor([&] {
      std::lock_guard<std::mutex> lock(mutex);
      return readies == 1;
    }));
    // Closed before the bad frame goes out, so the client finds nothing to connect to again after
    // it hangs up.
    service.stopListening();
    service.client.write(c.bytes);
    EXPECT_TRUE(service.client.closedByPeer()) << "the client hung up";
    // Stopping after the hang-up must not report a second disconnection, so the count stays at 1.
    client.stop();
    EXPECT_EQ(disconnections, 1);
  }
}

TEST(DiscordClientServiceTest, WithoutAServiceEverythingReturnsAtOnceAndSaysNothing) {
  const std::string empty = gametest::makeTempDir("dv-presence-none");
  EnvVar env("XDG_RUNTIME_DIR", empty.c_str());
  ServiceTraces traces;
  {
    // The inner block ends the facade before the lines are counted, so anything its second
    // shutdown traced would be counted too.
    FacadeReset reset;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(DiscordClient::useLocalService(kAppId));
    DiscordClient::initialize();
    for (int i = 0; i < 50; ++i) DiscordClient::changePresence("In the Menus", std::nullopt);
    // Gives the client time to look for a service in the empty folder before it is shut down.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DiscordClient::shutdown();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1500)
        << "shutdown does not wait for the two-second pump";
    EXPECT_EQ(DiscordClient::get_lastPresence()->details, "In the Menus") << "the facade still records";
  }
  // The line from initialize is the only one allowed: neither a failed connection nor the 50
  // updates may trace anything.
  EXPECT_EQ(ServiceTraces::size(), 1u);
  EXPECT_EQ(ServiceTraces::count("Discord Client initialized"), 1);
  EXPECT_FALSE(DiscordClient::useLocalService("")) << "an empty id keeps the client off";
  // An id with letters in it is refused, while the digits of kAppId were accepted above.
  EXPECT_FALSE(DiscordClient::useLocalService("12ab"));
  std::error_code ec;
  std::filesystem::remove_all(empty, ec);
}

// The first of XDG_RUNTIME_DIR, TMPDIR, TMP and TEMP that is set and not empty names the folder,
// and /tmp is the last resort. A slash at the end is dropped: "/a/" gives "/a/discord-ipc-0", not
// a double slash.
TEST(DiscordClientServiceTest, TheSocketFolderFallsBackThroughTheEnvironment) {
  struct Case {
    const char *xdg, *tmpdir, *tmp, *temp;
    const char* folder;
  } cases[] = {{"/run/user/7", "/a", "/b", "/c", "/run/user/7"},
               {nullptr, "/a/", "/b", "/c", "/a"},
               {"", "", "/b", "/c", "/b"},
               {nullptr, nullptr, nullptr, "/c", "/c"},
               {nullptr, nullptr, nullptr, nullptr, "/tmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // The guards live for one pass of the loop, so each case starts from the real environment
    // again.
    EnvVar a("XDG_RUNTIME_DIR", c.xdg), b("TMPDIR", c.tmpdir), d("TMP", c.tmp), e("TEMP", c.temp);
    auto paths = PresenceClient::socketPaths();
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(paths.front(), std::string(c.folder) + "/discord-ipc-0");
    EXPECT_EQ(paths.back(), std::string(c.folder) + "/discord-ipc-9");
  }
  // Four bytes of opcode, four of length and two of payload make 10, and the size is given because
  // of the zeros. The literal is split before "ab" because a and b are hex digits and would be
  // read as part of the last \x00.
  EXPECT_EQ(PresenceClient::frame(3, "ab"), std::string("\x03\x00\x00\x00\x02\x00\x00\x00" "ab", 10));
  PresenceClient::Activity quoted;
  quoted.details = "say \"hi\"\n";
  // Only details is set, so the activity has no other key, and the quotes and the line break have
  // to come out escaped.
  EXPECT_EQ(PresenceClient::activityJson(quoted, 42, "n"),
            "{\"cmd\":\"SET_ACTIVITY\",\"args\":{\"pid\":42,\"activity\":{\"details\":\"say \\\"hi\\\"\\n\"}},"
            "\"nonce\":\"n\"}");
}
