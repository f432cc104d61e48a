#pragma once
// One tempo change of the loaded chart: the step and song time (ms) at which
// the new tempo starts, and the tempo.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class BpmChangeEntry : public platform::rt::Object {
  RT_DECLARE_CLASS(BpmChangeEntry, platform::rt::Object)
 public:
  explicit BpmChangeEntry(int32_t stepTime = 0, double songTime = 0, double bpm = 0)
      : stepTime(stepTime), songTime(songTime), bpm(bpm) {}

  int32_t stepTime;
  double songTime;
  double bpm;
};
