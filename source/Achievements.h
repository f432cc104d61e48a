#pragma once
// The achievements' state as the settings need it: which are unlocked and
// the counter of background dancers killed, and the loader that reads both
// from the settings slot. The table, mod achievement files and pop-ups
// build on this.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class Achievements : public platform::rt::Object {
  RT_DECLARE_CLASS(Achievements, platform::rt::Object)
 public:
  Achievements() = delete;

  // Achievement name to unlocked.
  static platform::rt::Ref<platform::rt::Record> achievementsMap;
  static int32_t henchmenDeath;

  // Reads "achievementsMap" (replacing the map), "achievementsUnlocked" (each
  // name unlocked) and, while the counter is 0, "henchmenDeath".
  static void loadAchievements();
  // Whether loadAchievements has run: until then the slot's own record of
  // achievements is the one to keep.
  static bool get_loaded() { return loaded; }
  // Empty map, counter 0, not loaded (program start).
  static void reset();

 private:
  static bool loaded;
};
