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
// (the scripts' start-up and onCreate) counts for nothing.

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
  };
  static Limits& limits();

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
