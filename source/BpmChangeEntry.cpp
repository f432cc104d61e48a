#include "BpmChangeEntry.h"

#include "platform/runtime/ClassBuilder.h"

// Makes the tempo entry constructible by name, with zero for each argument left out, and exposes
// its fields.
RT_REFLECT(BpmChangeEntry, "BpmChangeEntry") {
  using platform::rt::Value;
  c.constructor<int32_t, double, double>({Value(0), Value(0.0), Value(0.0)});
  c.field("stepTime", &BpmChangeEntry::stepTime);
  c.field("songTime", &BpmChangeEntry::songTime);
  c.field("bpm", &BpmChangeEntry::bpm);
}
