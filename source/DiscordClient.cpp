#include "DiscordClient.h"

#include <chrono>
#include <cmath>

#include "MainMenuState.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"

using platform::rt::Value;

namespace {

struct ClientState {
  std::optional<DiscordClient::Backend> backend;
  std::optional<DiscordClient::Presence> last;
  bool initialized = false;
};

ClientState& client() {
  static ClientState state;
  return state;
}

void send(const DiscordClient::Presence& presence) {
  client().last = presence;
  auto& backend = client().backend;
  if (backend && backend->updatePresence) backend->updatePresence(presence);
}

double nowMs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

int64_t wholeSeconds(double ms) {
  if (!std::isfinite(ms)) return 0;
  return static_cast<int64_t>(std::trunc(ms / 1000));
}

std::optional<std::string> optionalText(const Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.isString() ? v.asString() : v.toString();
}

}  // namespace

void DiscordClient::initialize() {
  // One connection for the run: a later title screen finds it running.
  if (!client().initialized) {
    client().initialized = true;
    auto& backend = client().backend;
    if (backend && backend->initialize) backend->initialize();
  }
  RT_TRACE("Discord Client initialized");
}

void DiscordClient::shutdown() {
  if (!client().initialized) return;
  client().initialized = false;
  auto& backend = client().backend;
  if (backend && backend->shutdown) backend->shutdown();
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey, std::optional<bool> showStartTime,
                                   std::optional<double> endTimestamp) {
  double start = showStartTime.value_or(false) ? nowMs() : 0;
  double end = endTimestamp.value_or(0);
  if (end > 0) end = start + end;
  else end = 0;
  Presence presence;
  presence.details = details;
  presence.state = state;
  presence.largeImageKey = "icon";
  presence.largeImageText = "Engine Version: " + MainMenuState::veltrumEngineVersion;
  presence.smallImageKey = smallImageKey;
  presence.startTimestamp = wholeSeconds(start);
  presence.endTimestamp = wholeSeconds(end);
  send(presence);
}

void DiscordClient::onReady() {
  Presence presence;
  presence.details = "In the Menus";
  presence.largeImageKey = "icon";
  presence.largeImageText = "Veltrum Engine";
  send(presence);
}

void DiscordClient::addLuaCallbacks(const platform::rt::Ref<SongScript>& lua) {
  if (!lua) return;
  lua->addCallback("changePresence", platform::rt::Callable::dynamic([](std::span<const Value> args) {
                     auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
                     Value details = arg(0), show = arg(3), end = arg(4);
                     changePresence(details.isNull() ? "" : optionalText(details).value_or(""), optionalText(arg(1)),
                                    optionalText(arg(2)),
                                    show.isNull() ? std::nullopt : std::optional<bool>(show.truthy()),
                                    end.isNumber() ? std::optional<double>(end.asFloat()) : std::nullopt);
                     return Value();
                   }));
}

void DiscordClient::setBackend(std::optional<Backend> backend) { client().backend = std::move(backend); }
const std::optional<DiscordClient::Presence>& DiscordClient::get_lastPresence() { return client().last; }
void DiscordClient::forgetLastPresence() { client().last.reset(); }
bool DiscordClient::get_initialized() { return client().initialized; }

namespace {
// The last record as scripts and the debugger read it.
Value lastPresenceValue() {
  const auto& last = DiscordClient::get_lastPresence();
  if (!last) return Value();
  auto text = [](const std::optional<std::string>& s) { return s ? Value(*s) : Value(); };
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
}  // namespace

RT_REFLECT(DiscordClient, "DiscordClient") {
  c.staticMethod("initialize", &DiscordClient::initialize);
  c.staticMethod("shutdown", &DiscordClient::shutdown);
  c.staticMethod("changePresence", &DiscordClient::changePresence, {Value(), Value(), Value()});
  c.staticMethod("addLuaCallbacks", &DiscordClient::addLuaCallbacks);
  c.staticProperty("lastPresence", &lastPresenceValue);
}
