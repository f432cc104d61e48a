/*
 * Gives the base script its inert behaviour, keeps the one loader that starts scripts, and turns
 * an event's answer into a code to compare. start passes the path to whatever installLoader stored
 * last, so it yields null until a loader is installed.
 */
#include "SongScript.h"

#include <cmath>

#include "platform/runtime/ClassBuilder.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace {
// The static sits inside a function so that it is built on first use, even when another file's
// static set-up installs a loader.
SongScript::Loader& loader() {
  static SongScript::Loader installed;
  return installed;
}
}  // namespace

Value SongScript::call(const std::string&, const Ref<platform::rt::Array>&) { return Value(Function_Continue); }
void SongScript::set(const std::string&, const Value&) {}
void SongScript::stop() {}
void SongScript::addCallback(const std::string&, platform::rt::Callable) {}

Ref<SongScript> SongScript::start(const std::string& path) {
  if (!loader()) return nullptr;
  return loader()(path);
}

void SongScript::installLoader(Loader next) { loader() = std::move(next); }
bool SongScript::hasLoader() { return static_cast<bool>(loader()); }

int32_t SongScript::answerCode(const Value& answer) {
  if (answer.isBool()) return answer.asBool() ? 1 : 0;
  if (answer.isInt()) return answer.asInt();
  if (answer.isFloat()) {
    // 1.0 gives 1, while 0.5, 2.0 and NaN give -1. The cast is reached only with 0 or 1, so a huge
    // number cannot overflow it.
    double n = answer.asFloat();
    // Only whole numbers equal a code; anything else is neither.
    if (n == Function_Stop || n == Function_Continue) return static_cast<int32_t>(n);
    return -1;
  }
  if (answer.isNull()) return Function_Continue;
  return -1;
}

RT_REFLECT(SongScript, "SongScript") {
  using platform::rt::Value;
  c.constant("Function_Stop", Value(SongScript::Function_Stop));
  c.constant("Function_Continue", Value(SongScript::Function_Continue));
  c.field("scriptName", &SongScript::scriptName);
  c.field("gonnaClose", &SongScript::gonnaClose);
  c.property("closed", &SongScript::get_closed);
  c.method("call", &SongScript::call);
  c.method("set", &SongScript::set);
  c.method("stop", &SongScript::stop);
}
