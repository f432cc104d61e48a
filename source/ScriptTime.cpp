#include "ScriptTime.h"

#include <chrono>

#include "GroovakLua.h"
#include "SongScript.h"

namespace {

using Clock = std::chrono::steady_clock;

// The calls running now, innermost last; the innermost is charged.
std::vector<ScriptBudget::AccountRef> running;
Clock::time_point lastSwitch;

const void* windowOwner = nullptr;
Clock::time_point windowStart;
int windowFrames = 0;

void chargeInnermost(Clock::time_point now) {
  if (!running.empty()) running.back()->windowSeconds += std::chrono::duration<double>(now - lastSwitch).count();
  lastSwitch = now;
}

GroovakLua* luaScript(const platform::rt::Ref<SongScript>& script) {
  return dynamic_cast<GroovakLua*>(script.get());
}

}  // namespace

ScriptTime::Limits& ScriptTime::limits() {
  static Limits limits;
  return limits;
}

ScriptTime::Running::Running(ScriptBudget::AccountRef account) {
  chargeInnermost(Clock::now());
  running.push_back(std::move(account));
}

ScriptTime::Running::~Running() {
  chargeInnermost(Clock::now());
  running.pop_back();
}

void ScriptTime::openWindow(const void* owner, const std::vector<platform::rt::Ref<SongScript>>& scripts) {
  windowOwner = owner;
  windowStart = Clock::now();
  windowFrames = 0;
  for (const auto& script : scripts)
    if (GroovakLua* lua = luaScript(script)) lua->get_account()->windowSeconds = 0;
}

void ScriptTime::frameDone(const void* owner, const std::vector<platform::rt::Ref<SongScript>>& scripts) {
  for (const auto& script : scripts)
    if (GroovakLua* lua = luaScript(script)) lua->reportOmittedOutput();
  if (owner != windowOwner) return openWindow(owner, scripts);
  ++windowFrames;
  const Limits& l = limits();
  if (windowFrames < l.minFrames || std::chrono::duration<double>(Clock::now() - windowStart).count() < l.windowSeconds)
    return;
  double together = 0;
  GroovakLua* heaviest = nullptr;
  for (const auto& script : scripts) {
    GroovakLua* lua = luaScript(script);
    if (!lua || lua->get_closed()) continue;
    const double seconds = lua->get_account()->windowSeconds;
    together += seconds;
    if (!heaviest || seconds > heaviest->get_account()->windowSeconds) heaviest = lua;
  }
  const double perFrame = 1000.0 / windowFrames;
  const bool over = heaviest && together * perFrame > l.millisecondsPerFrame;
  for (const auto& script : scripts)
    if (GroovakLua* lua = luaScript(script); lua && lua != heaviest) lua->get_account()->windowsOver = 0;
  if (heaviest) {
    ScriptBudget::Account& account = *heaviest->get_account();
    account.windowsOver = over ? account.windowsOver + 1 : 0;
    if (account.windowsOver >= l.windowsInARow) heaviest->stopForSlowness(account.windowSeconds * perFrame);
  }
  openWindow(owner, scripts);
}
