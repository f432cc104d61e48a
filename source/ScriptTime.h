#pragma once
// The time song play's scripts take from the frame. Every call into a
// script charges its own time to that script (a call it makes into another
// script is charged to the other one). At each frame song play closes, the
// frames of the window so far are counted; once the window spans its
// seconds, the scripts' time per frame is compared with the frame budget.
// When they keep taking more together (windows in a row, so that a single
// load, a character added on a beat, passes), the one that took most is
// stopped with "Script stopped: <file> slowed the game (<n> ms a frame)",
// on screen and in the log. The song plays on, with the rest of its scripts.
//
// The window opens at song play's first frame, so the loading before it
// (the scripts' start-up and onCreate) counts for nothing there.
//
// One frame has one budget for all of the song's scripts together
// (`frameSeconds`, the song's set-up being one frame too), so that many
// scripts, each within its own bound, cannot hold a frame for seconds. A
// script is stopped by its share: once the scripts together took the
// frame's budget, each call runs only until its script has had its share
// of it (the budget over the scripts running), and a script past that is
// stopped as one that ran too long. So a frame takes at most twice the
// budget, however many scripts run, and light scripts beside a heavy one
// keep running.

#include <cstddef>
#include <memory>
#include <vector>

#include "ScriptBudget.h"
#include "platform/runtime/Ref.h"

class SongScript;

class ScriptTime {
 public:
  struct Limits {
    double millisecondsPerFrame = 8;
    double windowSeconds = 2;
    int minFrames = 2;
    int windowsInARow = 2;
    double frameSeconds = 1.0;
  };
  static Limits& limits();

  // The seconds a call into the script of `account` may run from now, of
  // a frame whose song runs `scripts` scripts: the rest of the frame's
  // budget, or the rest of the script's share of it, whichever is more.
  static double allowance(ScriptBudget::Account& account, size_t scripts);
  // Seconds the scripts took in this frame so far.
  static double frameSeconds();
  // The account of the innermost call into a script running now, or null:
  // the script a host function runs for.
  static ScriptBudget::Account* runningAccount();
  // True once song play of `owner` has had its first frame (its set-up is over).
  static bool playing(const void* owner);

  // A call into the script of `account`, charged to it from now until it ends.
  class Running {
   public:
    explicit Running(ScriptBudget::AccountRef account);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  };

  // One frame of song play over; `scripts` is its running list, `owner` the
  // song play (a new one opens a new window).
  static void frameDone(const void* owner, const std::vector<platform::rt::Ref<SongScript>>& scripts);

 private:
  static void openWindow(const void* owner, const std::vector<platform::rt::Ref<SongScript>>& scripts);
};
