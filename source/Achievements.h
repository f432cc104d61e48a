#pragma once
// The achievements: the sixteen built-in rows followed by the rows that mod
// achievement files add, which of them are unlocked, the counter of
// background dancers killed, and the loader that reads the files and the
// settings slot. When an achievement is earned is decided elsewhere (song
// play's rules, the main menu); this class only answers lookups.
//
// A mod achievement's id is its icon name, and its document is kept under
// that id, so every lookup by id finds the document the row came from.
// Every lookup by index or id is checked: an id without a row gives none.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AchievementDocument.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class Achievements : public platform::rt::Object {
  RT_DECLARE_CLASS(Achievements, platform::rt::Object)
 public:
  // A row of the table; its index is the cell of its icon in
  // "achievementgrid" for the built-in rows.
  struct Row {
    std::string name;
    std::string description;
    std::string id;
    std::optional<std::string> week;
    bool hidden = false;
  };

  Achievements() = delete;

  // The built-in table; never changed.
  static const std::vector<Row>& achievementShits();
  // The live table: built-in rows, then mod rows in load order.
  static std::vector<Row> achievementsStuff;
  // Mod documents by id, in load order.
  static std::vector<std::pair<std::string, AchievementDocument>> loadedAchievements;

  // Achievement name to unlocked.
  static platform::rt::Ref<platform::rt::Record> achievementsMap;
  static int32_t henchmenDeath;

  // Rebuilds the table, reloads the mod files and reads "achievementsMap"
  // (replacing the map), "achievementsUnlocked" (each name unlocked) and,
  // while the counter is 0, "henchmenDeath" from the settings slot.
  static void loadAchievements();
  // Refills loadedAchievements from "mods/" and the enabled mod folders and
  // appends their rows.
  static void reloadAchievements();
  // The document at `path`; none when the file is missing or empty, is not
  // a JSON object (traced), or names an icon that is no plain image name.
  static std::optional<AchievementDocument> getAchievementInfo(const std::string& path);

  // Unlocks and plays "confirmMenu"; the save is written by the pop-up.
  static void unlockAchievement(const std::string& name);
  static bool isAchievementUnlocked(const std::string& name);
  // The first row with that id; -1 without one.
  static int32_t getAchievementIndex(const std::string& name);
  // The row with that id, or null.
  static const Row* rowOf(const std::string& name);
  // The loaded document with that id, or null.
  static const AchievementDocument* documentOf(const std::string& name);

  // Whether loadAchievements has run: until then the slot's own record of
  // achievements is the one to keep.
  static bool get_loaded() { return loaded; }
  // Empty map and tables, counter 0, not loaded (program start).
  static void reset();

 private:
  static void loadFolder(const std::string& folder, std::vector<std::string>& seenFiles);
  static void addDocument(const std::string& fileName, const std::string& path, std::vector<std::string>& seenFiles);
  static bool loaded;
};
