/*
 * Turns presence calls from screens and scripts into one record, keeps it, and passes it to the
 * installed backend, if there is one. All state sits in a single process-wide object. A backend is
 * installed first and started by `initialize`; the local service's ready handler then sends a menu
 * record along the same path as `changePresence`. Callbacks are copied under the lock and run
 * after it is released.
 */
#include "DiscordClient.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

#include "MainMenuState.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/presence/PresenceClient.h"
#include "platform/runtime/Trace.h"

using platform::rt::Value;

namespace discord_client {

struct ClientState {
  // Guards `last` and `backend`: the ready update comes from the client's thread.
  std::mutex mutex;
  std::optional<DiscordClient::Backend> backend;
  std::optional<DiscordClient::Presence> last;
  std::function<double()> clock;
  bool initialized = false;
};

// The local static is built on first use, so it is ready for any caller, even one running during
// static initialization.
ClientState& client() {
  static ClientState state;
  return state;
}

// The copy lets the caller run a backend function unlocked, and keeps whatever that function
// captured alive if `setBackend` replaces the backend meanwhile.
std::optional<DiscordClient::Backend> backendCopy() {
  std::lock_guard<std::mutex> lock(client().mutex);
  return client().backend;
}

void send(const DiscordClient::Presence& presence) {
  std::function<void(const DiscordClient::Presence&)> update;
  {
    // The record is kept even when no backend is set. The mutex is not recursive, so the update
    // must run outside this block: a backend that read the last record from inside its update
    // would otherwise lock the mutex twice.
    std::lock_guard<std::mutex> lock(client().mutex);
    client().last = presence;
    if (client().backend) update = client().backend->updatePresence;
  }
  if (update) update(presence);
}

double nowMs() {
  if (client().clock) return client().clock();
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

int64_t wholeSeconds(double ms) {
  // Converting NaN or infinity to an integer is undefined, so both become 0, which means no
  // timestamp. Otherwise the fraction is dropped: 1999 ms gives 1.
  if (!std::isfinite(ms)) return 0;
  return static_cast<int64_t>(std::trunc(ms / 1000));
}

std::optional<std::string> optionalText(const Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.isString() ? v.asString() : v.toString();
}

}  // namespace discord_client

using discord_client::client;

void DiscordClient::initialize() {
  // One connection for the run: a later title screen finds it running.
  auto backend = discord_client::backendCopy();
  // The flag is set before the backend starts, and also when there is none. A backend installed
  // after this point is therefore not started by another call until `shutdown` has cleared the
  // flag.
  if (!client().initialized) {
    client().initialized = true;
    if (backend && backend->initialize) backend->initialize();
  }
  // With rich presence off there is no client to report on.
  if (backend && backend->initialize) RT_TRACE("Discord Client initialized");
}

void DiscordClient::shutdown() {
  // Does nothing unless initialized, so a repeated call is harmless. The backend stopped is the
  // one installed now, and a later `initialize` may start again.
  if (!client().initialized) return;
  client().initialized = false;
  auto backend = discord_client::backendCopy();
  if (backend && backend->shutdown) backend->shutdown();
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey, std::optional<bool> showStartTime,
                                   std::optional<double> endTimestamp) {
  // The clock is read once, so the start and the end are measured from the same instant.
  const double now = discord_client::nowMs();
  double start = showStartTime.value_or(false) ? now : 0;
  // A duration is counted from now even without a start time: never a date in 1970.
  double end = endTimestamp.value_or(0);
  // With now at 10000 ms and a duration of 5000 the end is 15000 ms, sent as 15 seconds. Zero,
  // negative and NaN durations fail the comparison and give no end.
  end = end > 0 ? now + end : 0;
  Presence presence;
  presence.details = details;
  presence.state = state;
  presence.largeImageKey = "icon";
  presence.largeImageText = "Engine Version: " + MainMenuState::veltrumEngineVersion;
  presence.smallImageKey = smallImageKey;
  presence.startTimestamp = discord_client::wholeSeconds(start);
  presence.endTimestamp = discord_client::wholeSeconds(end);
  discord_client::send(presence);
}

// Goes through `send`, so this record also replaces the last one kept. State, small image and both
// times stay unset.
void DiscordClient::onReady() {
  Presence presence;
  presence.details = "In the Menus";
  presence.largeImageKey = "icon";
  presence.largeImageText = "Veltrum Engine";
  discord_client::send(presence);
}

void DiscordClient::addLuaCallbacks(const platform::rt::Ref<SongScript>& lua) {
  if (!lua) return;
  lua->addCallback("changePresence", platform::rt::Callable::dynamic([](std::span<const Value> args) {
                     // Scripts may pass fewer than five arguments; each one left out reads as null
                     // instead of running past the span.
                     auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
                     Value details = arg(0), show = arg(3), end = arg(4);
                     // Null details become empty text, while a null state or image stays absent.
                     // The start flag goes by truthiness, and an end that is not a number is
                     // ignored.
                     changePresence(details.isNull() ? "" : discord_client::optionalText(details).value_or(""),
                                    discord_client::optionalText(arg(1)), discord_client::optionalText(arg(2)),
                                    show.isNull() ? std::nullopt : std::optional<bool>(show.truthy()),
                                    end.isNumber() ? std::optional<double>(end.asFloat()) : std::nullopt);
                     return Value();
                   }));
}

// Only swaps the functions: the old backend is not shut down, nor the new one initialized, and the
// last record is not sent again.
void DiscordClient::setBackend(std::optional<Backend> backend) {
  std::lock_guard<std::mutex> lock(client().mutex);
  client().backend = std::move(backend);
}

// Returns a copy, so the caller can read it after the lock is gone.
std::optional<DiscordClient::Presence> DiscordClient::get_lastPresence() {
  std::lock_guard<std::mutex> lock(client().mutex);
  return client().last;
}

// Clears the kept record only; the backend is not told.
void DiscordClient::forgetLastPresence() {
  std::lock_guard<std::mutex> lock(client().mutex);
  client().last.reset();
}

bool DiscordClient::get_initialized() { return client().initialized; }
void DiscordClient::setClock(std::function<double()> clock) { client().clock = std::move(clock); }

bool DiscordClient::useLocalService(const std::string& appId) {
  if (appId.empty()) return false;
  // Only digits pass, so a sign, a space or a letter anywhere refuses the id and leaves the
  // current backend in place.
  if (appId.find_first_not_of("0123456789") != std::string::npos) {
    RT_TRACE("The presence application id \"" + appId + "\" is not a number: presence stays off");
    return false;
  }
  using platform::presence::PresenceClient;
  // All three backend functions share this client, which lives until the last copy of them is
  // gone. Nothing connects until `initialize` runs the first of them.
  auto service = std::make_shared<PresenceClient>();
  Backend backend;
  backend.initialize = [service, appId] {
    PresenceClient::Handlers handlers;
    handlers.onReady = [] { DiscordClient::onReady(); };
    handlers.onError = [](int32_t code, const std::string& message) {
      RT_TRACE("Error! " + std::to_string(code) + " : " + message);
    };
    handlers.onDisconnected = [](int32_t code, const std::string& message) {
      RT_TRACE("Disconnected! " + std::to_string(code) + " : " + message);
    };
    service->start(appId, std::move(handlers));
  };
  backend.updatePresence = [service](const Presence& p) {
    PresenceClient::Activity activity;
    activity.details = p.details;
    // The activity holds plain text, so an absent state or small image is sent as empty.
    activity.state = p.state.value_or("");
    activity.largeImageKey = p.largeImageKey;
    activity.largeImageText = p.largeImageText;
    activity.smallImageKey = p.smallImageKey.value_or("");
    activity.startTimestamp = p.startTimestamp;
    activity.endTimestamp = p.endTimestamp;
    service->setActivity(activity);
  };
  backend.shutdown = [service] { service->stop(); };
  setBackend(std::move(backend));
  return true;
}

namespace discord_client {
// The last record as scripts and the debugger read it.
Value lastPresenceValue() {
  // The reference extends the life of the returned copy to the end of this function.
  const auto& last = DiscordClient::get_lastPresence();
  if (!last) return Value();
  auto text = [](const std::optional<std::string>& s) { return s ? Value(*s) : Value(); };
  // Absent texts appear as null, and the times as doubles, which hold whole seconds exactly up to
  // 2^53.
  return Value(platform::rt::Record::of({
      {"details", Value(last->details)},
      {"state", text(last->state)},
      {"largeImageKey", Value(last->largeImageKey)},
      {"largeImageText", Value(last->largeImageText)},
      {"smallImageKey", text(last->smallImageKey)},
      {"startTimestamp", Value(static_cast<double>(last->startTimestamp))},
      {"endTimestamp", Value(static_cast<double>(last->endTimestamp))},
  }));
}
}  // namespace discord_client

RT_REFLECT(DiscordClient, "DiscordClient") {
  c.staticMethod("initialize", &DiscordClient::initialize);
  c.staticMethod("shutdown", &DiscordClient::shutdown);
  // The three defaults belong to the trailing parameters, so details and state must be given.
  c.staticMethod("changePresence", &DiscordClient::changePresence, {Value(), Value(), Value()});
  c.staticMethod("addLuaCallbacks", &DiscordClient::addLuaCallbacks);
  c.staticProperty("lastPresence", &discord_client::lastPresenceValue);
}
