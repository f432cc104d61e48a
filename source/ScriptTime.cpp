/*
 * Measures script time with a stack of running calls: each push or pop first charges the time
 * since the last switch to the innermost account. That time feeds two measures, the seconds of the
 * current frame, from which allowance bounds a call, and the seconds of a window of frames, which
 * frameDone judges to stop the heaviest script. The state is shared by all scripts and has no
 * lock.
 */
#include "ScriptTime.h"

#include <algorithm>
#include <chrono>

#include "GroovakLua.h"
#include "SongScript.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"

namespace {

using Clock = std::chrono::steady_clock;

// The calls running now, innermost last; the innermost is charged.
std::vector<ScriptBudget::AccountRef> running;
Clock::time_point lastSwitch;

const void* windowOwner = nullptr;
Clock::time_point windowStart;
int windowFrames = 0;

// The frame the scripts' time counts toward: a new one with every step of
// the game (set-up, pause and game over included) and every frame song play
// closes.
uint64_t frameNumber = 1;
int32_t frameStep = 0;
bool frameStepKnown = false;
double frameTotal = 0;

// A changed step count opens a new frame. Only the common total is reset here; each account resets
// its own seconds when frameSecondsOf next sees an old frame number.
void followFrame() {
  if (!flixel::FlxG::game) return;
  const int32_t step = flixel::FlxG::game->get_stepCount();
  if (frameStepKnown && step == frameStep) return;
  frameStepKnown = true;
  frameStep = step;
  ++frameNumber;
  frameTotal = 0;
}

double& frameSecondsOf(ScriptBudget::Account& account) {
  if (account.frame != frameNumber) {
    account.frame = frameNumber;
    account.frameSeconds = 0;
  }
  return account.frameSeconds;
}

// With no call running the elapsed time is the host's and is dropped. If script A runs 3 ms, calls
// B for 2 ms and runs 1 ms more, A is charged 4 and B 2.
void chargeInnermost(Clock::time_point now) {
  followFrame();
  if (!running.empty()) {
    const double seconds = std::chrono::duration<double>(now - lastSwitch).count();
    running.back()->windowSeconds += seconds;
    frameSecondsOf(*running.back()) += seconds;
    frameTotal += seconds;
  }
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
  // Charged before the push, so the time so far goes to the caller; the destructor charges before
  // its pop for the same reason.
  chargeInnermost(Clock::now());
  running.push_back(std::move(account));
}

ScriptTime::Running::~Running() {
  chargeInnermost(Clock::now());
  running.pop_back();
}

double ScriptTime::allowance(ScriptBudget::Account& account, size_t scripts) {
  chargeInnermost(Clock::now());
  const double budget = limits().frameSeconds;
  const double share = budget / static_cast<double>(std::max<size_t>(scripts, 1));
  // With a budget of 1 s and four scripts the share is 0.25 s. If 0.9 s are used, 0.1 by this
  // script, it gets max(0.1, 0.15) = 0.15 s.
  return std::max({0.0, budget - frameTotal, share - frameSecondsOf(account)});
}

double ScriptTime::frameSeconds() {
  chargeInnermost(Clock::now());
  return frameTotal;
}

ScriptBudget::Account* ScriptTime::runningAccount() { return running.empty() ? nullptr : running.back().get(); }

bool ScriptTime::playing(const void* owner) { return owner && owner == windowOwner; }

void ScriptTime::openWindow(const void* owner, const std::vector<platform::rt::Ref<SongScript>>& scripts) {
  windowOwner = owner;
  windowStart = Clock::now();
  windowFrames = 0;
  for (const auto& script : scripts)
    if (GroovakLua* lua = luaScript(script)) lua->get_account()->windowSeconds = 0;
}

void ScriptTime::frameDone(const void* owner, const std::vector<platform::rt::Ref<SongScript>>& scripts) {
  // Without a game (tests that drive song play by hand) song play's own
  // frames are the frames.
  if (!flixel::FlxG::game) {
    chargeInnermost(Clock::now());
    ++frameNumber;
    frameTotal = 0;
  }
  for (const auto& script : scripts)
    if (GroovakLua* lua = luaScript(script)) lua->reportOmittedOutput();
  // The first frame of a new owner only opens the window, so script time before it is not judged.
  if (owner != windowOwner) return openWindow(owner, scripts);
  ++windowFrames;
  const Limits& l = limits();
  // Both the frame count and the time span must be reached before the window is judged.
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
  // For example, 1.2 s over 120 frames is 10 ms a frame, above the default 8.
  const bool over = heaviest && together * perFrame > l.millisecondsPerFrame;
  // Only the heaviest keeps its streak; scripts that take turns at the top start again each time.
  for (const auto& script : scripts)
    if (GroovakLua* lua = luaScript(script); lua && lua != heaviest) lua->get_account()->windowsOver = 0;
  if (heaviest) {
    ScriptBudget::Account& account = *heaviest->get_account();
    account.windowsOver = over ? account.windowsOver + 1 : 0;
    if (account.windowsOver >= l.windowsInARow) heaviest->stopForSlowness(account.windowSeconds * perFrame);
  }
  // Comes last, because it clears the seconds that the report above still reads.
  openWindow(owner, scripts);
}
