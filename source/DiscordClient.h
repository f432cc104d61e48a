#pragma once
// What the player is doing, for the rich-presence service: a details line,
// a state line, a small image and start and end times, with the program's
// large image and engine version. Screens and scripts call changePresence;
// the record goes to a backend. The built-in backend sends nothing and
// keeps the last record (tests and the debugger read it); the client of
// the local service (useLocalService) installs itself behind the same calls.
//
// The ready update comes from the client's own thread: the record kept
// here is guarded, and no backend call is made while holding the guard.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "SongScript.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class DiscordClient : public platform::rt::Object {
  RT_DECLARE_CLASS(DiscordClient, platform::rt::Object)
 public:
  static constexpr const char* ENGINE_VERSION = "0.5.1";

  // The fields of one presence update; timestamps in whole seconds, 0 for none.
  struct Presence {
    std::string details;
    std::optional<std::string> state;
    std::string largeImageKey;
    std::string largeImageText;
    std::optional<std::string> smallImageKey;
    int64_t startTimestamp = 0;
    int64_t endTimestamp = 0;
  };
  struct Backend {
    std::function<void()> initialize;
    std::function<void(const Presence&)> updatePresence;
    std::function<void()> shutdown;
  };

  DiscordClient() = delete;

  static void initialize();
  static void shutdown();
  // `endTimestamp` is a duration in ms from now: the end is now + the
  // duration whether or not the start time is shown.
  static void changePresence(const std::string& details, const std::optional<std::string>& state,
                             const std::optional<std::string>& smallImageKey = std::nullopt,
                             std::optional<bool> showStartTime = std::nullopt,
                             std::optional<double> endTimestamp = std::nullopt);
  // The "changePresence" host function of a script.
  static void addLuaCallbacks(const platform::rt::Ref<SongScript>& lua);
  // The ready update of a new connection.
  static void onReady();

  // Missing parts of `backend` do nothing; none restores the recording one.
  static void setBackend(std::optional<Backend> backend);
  // The client of the local presence service for the application id `appId`
  // (the build setting) as the backend; an empty id keeps the recording
  // backend. False when no client was installed.
  static bool useLocalService(const std::string& appId);
  // Milliseconds since 1970 UTC; an empty clock restores the system's.
  static void setClock(std::function<double()> clock);
  // The record sent last, or none since the start (or the last forget).
  static std::optional<Presence> get_lastPresence();
  static void forgetLastPresence();
  static bool get_initialized();
};
