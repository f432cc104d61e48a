#pragma once
// Week files ("weeks/<week>.json" in the asset tree, the mods root or a mod
// folder) and the registry of the weeks loaded for the menus: a map by week
// name and the names in load order, whose index is the week index the menus
// and song play use. Everything is read through the plain file system,
// relative to the working folder.
//
// A week file that is not valid JSON is traced with its path and the
// reader's reason and then counts as missing, so one broken download never
// takes the menus (and the other weeks) down with it.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class WeekData : public platform::rt::Object {
  RT_DECLARE_CLASS(WeekData, platform::rt::Object)
 public:
  // The folders every reload searches before the mod folders: "mods/", "assets/".
  static constexpr int32_t BUILT_IN_FOLDERS = 2;
  // The most songs one week file brings: the rest of its list is left out
  // with one trace line. Real weeks hold a handful, free-play packs dozens.
  static int32_t maxSongs;
  static constexpr int32_t DEFAULT_MAX_SONGS = 256;

  explicit WeekData(const platform::rt::Value& document = platform::rt::Value());

  // The mod folder the week came from; "" for the asset tree and the mods root.
  std::string folder;
  platform::rt::Value songs;
  platform::rt::Value weekCharacters;
  std::optional<std::string> weekBackground;
  std::optional<std::string> weekBefore;
  std::optional<std::string> storyName;
  std::optional<std::string> weekName;
  platform::rt::Value freeplayColor;
  bool startUnlocked = false;
  bool hideStoryMode = false;
  bool hideFreeplay = false;
  std::optional<std::string> difficulties;

  // -- The registry --------------------------------------------------------------
  // Week name to WeekData, in load order.
  static platform::rt::Ref<platform::rt::Record> weeksLoaded;
  static std::vector<std::string> weeksList;

  static void reloadWeekFiles(bool isStoryMode = false);
  // Loads one week file unless the name is loaded already; the week keeps its
  // mod folder's name when `position` is at least `builtInCount`.
  static void addWeek(const std::string& name, const std::string& path, const std::string& searchFolder,
                      int32_t position, int32_t builtInCount);
  // The parsed file, or null when it is missing, empty or not valid JSON
  // (traced).
  static platform::rt::Value getWeekFile(const std::string& path);
  // A new default week document on every call.
  static platform::rt::Value createWeekFile();
  // The week name at PlayState::storyWeek, or none outside the list.
  static std::optional<std::string> getWeekFileName();
  static platform::rt::Ref<WeekData> getCurrentWeek();
  // Paths::currentModDirectory becomes the week's folder ("" without one).
  static void setDirectoryFromWeek(const platform::rt::Ref<WeekData>& week = nullptr);

  // The loaded week of that name, or null.
  static platform::rt::Ref<WeekData> loaded(const std::string& name);
  // The mod folder's name of a search folder "mods/<folder>/".
  static std::string folderOfSearchFolder(const std::string& searchFolder);

 private:
  bool isVisible(bool storyMode) const { return storyMode ? !hideStoryMode : !hideFreeplay; }
  static void accept(const std::string& name, platform::rt::Ref<WeekData> week);
  // The week of a file, its song list cut to maxSongs (traced with the file).
  static platform::rt::Ref<WeekData> fromFile(const platform::rt::Value& document, const std::string& path);
};
