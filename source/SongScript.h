#pragma once
// What song play needs of one running script, and the one place that starts
// scripts. Song play calls its scripts only through this: an event call
// answering a value, setting a global, stopping. The Lua bridge derives its
// script class from this and installs itself as the loader; until then the
// loader starts nothing, so a song with script files plays without them.
//
// A base script is closed: every call answers Function_Continue.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class SongScript : public platform::rt::Object {
  RT_DECLARE_CLASS(SongScript, platform::rt::Object)
 public:
  // The answers of an event handler that song play compares with.
  static constexpr int32_t Function_Stop = 1;
  static constexpr int32_t Function_Continue = 0;

  using Loader = std::function<platform::rt::Ref<SongScript>(const std::string& path)>;

  explicit SongScript(std::string scriptName = "") : scriptName(std::move(scriptName)) {}

  // The event's answer; Function_Continue when closed or without a handler.
  virtual platform::rt::Value call(const std::string& event, const platform::rt::Ref<platform::rt::Array>& args);
  // Sets a global of the script; nothing once closed.
  virtual void set(const std::string& name, const platform::rt::Value& value);
  // Closes the script; nothing once closed.
  virtual void stop();
  // A host function the script may call by name; nothing once closed.
  virtual void addCallback(const std::string& name, platform::rt::Callable function);
  virtual bool get_closed() const { return true; }

  // The path the script was started from.
  std::string scriptName;
  // The script asked to be closed (it waits in PlayState::closeLuas).
  bool gonnaClose = false;

  // -- Starting scripts ---------------------------------------------------------
  // The script of the file at `path`, or null when none is started.
  static platform::rt::Ref<SongScript> start(const std::string& path);
  // An empty loader restores the default, which starts nothing.
  static void installLoader(Loader loader);
  static bool hasLoader();

  // An answer as song play compares it: numbers by value, true as 1 and
  // false as 0; null (a handler without return) as Function_Continue.
  static int32_t answerCode(const platform::rt::Value& answer);
};
