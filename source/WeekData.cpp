/*
 * Finds the week files of the game and its mods, parses them and keeps the visible ones in a
 * registry. `reloadWeekFiles` rebuilds that registry in two passes: first the weeks named by the
 * asset tree's list, then whatever else each search folder holds. Both passes read through
 * `getWeekFile` and `fromFile` and store through `accept`, which keeps the map `weeksLoaded` and
 * the ordered `weeksList` in step. `PlayState::storyWeek` is an index into that list, so its order
 * matters to the current-week lookups.
 */
#include "WeekData.h"

#include <algorithm>

#include "CoolUtil.h"
#include "ModsList.h"
#include "Paths.h"
#include "PlayState.h"
#include "platform/assets/ContentPath.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using platform::rt::Array;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Maps a week's name, its file name without ".json", to its data; `weeksList` holds the same names
// in display order.
Ref<Record> WeekData::weeksLoaded;
std::vector<std::string> WeekData::weeksList;

namespace {

// Text where the file may hold any kind: null stays none, other kinds
// become their text form.
std::optional<std::string> textOf(const Value& document, std::string_view key) {
  Value v = document.get(key);
  if (v.isNull()) return std::nullopt;
  if (v.isString()) return v.asString();
  return v.toString();
}

// Accepts true and any number but 0. A missing key and text, even "true", count as false.
bool flagOf(const Value& document, std::string_view key) {
  Value v = document.get(key);
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) return v.asFloat() != 0;
  return false;
}

// Gives one song in the form week files use: ["Bopeebo", "dad", [146, 113, 253]].
Value songEntry(const char* song) {
  return Value(Array::of({Value(song), Value("dad"), Value(Array::of({Value(146), Value(113), Value(253)}))}));
}

// Inside the content folders links are followed only while they stay inside.
bool isRegularFile(const std::string& path) {
  if (platform::assets::ContentPath::isConfined(path)) return platform::assets::ContentPath::isFile(path);
  return FileSystem::exists(path) && !FileSystem::isDirectory(path);
}

}  // namespace

// Can be changed while the program runs; `fromFile` reads it for each week it builds, so a new
// value applies from the next load.
int32_t WeekData::maxSongs = WeekData::DEFAULT_MAX_SONGS;

WeekData::WeekData(const Value& document) {
  // Anything but an object leaves the fields at their defaults, which also allows construction
  // from a null value.
  if (!document.isRecord()) return;
  songs = document.get("songs");
  weekCharacters = document.get("weekCharacters");
  weekBackground = textOf(document, "weekBackground");
  weekBefore = textOf(document, "weekBefore");
  storyName = textOf(document, "storyName");
  weekName = textOf(document, "weekName");
  freeplayColor = document.get("freeplayColor");
  startUnlocked = flagOf(document, "startUnlocked");
  hideStoryMode = flagOf(document, "hideStoryMode");
  hideFreeplay = flagOf(document, "hideFreeplay");
  difficulties = textOf(document, "difficulties");
}

// Missing, empty and unparsable files all give null, as does a file holding just `null`. Callers
// take null as "no week here" and go on to the next place, so one broken file does not stop the
// others from loading.
Value WeekData::getWeekFile(const std::string& path) {
  if (!isRegularFile(path)) return Value();
  try {
    // Through the content rule: a week file linked from outside is refused.
    std::optional<std::string> text = Paths::readDisk(path);
    if (!text || text->empty()) return Value();
    return platform::rt::Json::parse(*text);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The week file \"" + path + "\" is skipped: " + e.get_message());
    return Value();
  }
}

// Builds a new record on each call, so a caller may change its copy freely.
Value WeekData::createWeekFile() {
  auto week = Record::of({
      {"songs", Value(Array::of({songEntry("Bopeebo"), songEntry("Fresh"), songEntry("Dad Battle")}))},
      {"hideFreeplay", Value(false)},
      {"weekBackground", Value("stage")},
      {"difficulties", Value("")},
      {"weekCharacters", Value(Array::of({Value("dad"), Value("bf"), Value("gf")}))},
      {"storyName", Value("Your New Week")},
      {"weekName", Value("Custom Week")},
      {"freeplayColor", Value(Array::of({Value(146), Value(113), Value(253)}))},
      {"hideStoryMode", Value(false)},
      {"weekBefore", Value("tutorial")},
      {"startUnlocked", Value(true)},
  });
  return Value(week);
}

std::string WeekData::folderOfSearchFolder(const std::string& searchFolder) {
  // "mods/<folder>/" without "mods/" and the final "/".
  if (searchFolder.size() < 6) return "";
  // "mods/foo/" has 9 characters, so 3 are taken from position 5: "foo". Call this only for mod
  // folders: "assets/" would pass the length check and give "s".
  return searchFolder.substr(5, searchFolder.size() - 6);
}

Ref<WeekData> WeekData::loaded(const std::string& name) {
  // Gives null both for an unknown name and when there is no map.
  const Value* week = weeksLoaded ? weeksLoaded->find(name) : nullptr;
  return week ? week->as<WeekData>() : nullptr;
}

Ref<WeekData> WeekData::fromFile(const Value& document, const std::string& path) {
  auto week = make<WeekData>(document);
  auto list = week->songs.as<Array>();
  // A negative limit becomes 0 before the cast; cast directly, -1 would turn into a huge number
  // and lift the limit.
  const size_t bound = static_cast<size_t>(std::max(maxSongs, 0));
  if (list && list->items.size() > bound) {
    RT_TRACE("The week file \"" + path + "\" lists " + std::to_string(list->items.size()) +
             " songs, more than the " + std::to_string(bound) + " a week may have: the first " +
             std::to_string(bound) + " are kept");
    // The kept songs go into a new array, so the one in the parsed document keeps its full length.
    auto kept = make<Array>();
    kept->items.assign(list->items.begin(), list->items.begin() + static_cast<std::ptrdiff_t>(bound));
    week->songs = Value(kept);
  }
  return week;
}

// The caller must have checked that the name is new: the map would just replace the entry, but the
// list would then hold the name twice.
void WeekData::accept(const std::string& name, Ref<WeekData> week) {
  weeksLoaded->set(name, Value(week));
  weeksList.push_back(name);
}

void WeekData::reloadWeekFiles(bool isStoryMode) {
  weeksList.clear();
  // A new map rather than a cleared one, so code still holding the old map keeps its weeks.
  weeksLoaded = Record::newMap();

  // The order is the priority, since the first visible week of a name wins. The folders listed
  // here come before the mods, and `BUILT_IN_FOLDERS` must match them because weeks from later
  // positions are given a mod folder.
  std::vector<std::string> searchFolders = {"mods/", "assets/"};
  for (const std::string& mod : ModsList::load()->searchedFolders()) searchFolders.push_back("mods/" + mod + "/");

  // The asset tree's list fixes the order of the weeks it names.
  for (const std::string& name : CoolUtil::coolTextFile("assets/weeks/weekList.txt")) {
    for (size_t j = 0; j < searchFolders.size(); ++j) {
      // Once a folder has supplied a visible week of this name, the remaining folders are not
      // searched.
      if (weeksLoaded->find(name)) break;
      const std::string path = searchFolders[j] + "weeks/" + name + ".json";
      Value document = getWeekFile(path);
      if (document.isNull()) continue;
      auto week = fromFile(document, path);
      if (static_cast<int32_t>(j) >= BUILT_IN_FOLDERS) week->folder = folderOfSearchFolder(searchFolders[j]);
      // A hidden week may still come visible from a later folder.
      if (week->isVisible(isStoryMode)) accept(name, week);
    }
  }

  // The second pass adds the weeks that the asset list does not name, folder by folder. Within a
  // folder its own weekList.txt comes first and fixes the order; the files it leaves out follow in
  // the order of the listing.
  for (size_t i = 0; i < searchFolders.size(); ++i) {
    std::string weeksFolder = searchFolders[i] + "weeks/";
    if (!platform::assets::ContentPath::isFolder(weeksFolder)) continue;
    int32_t position = static_cast<int32_t>(i);
    for (const std::string& line : CoolUtil::coolTextFile(weeksFolder + "weekList.txt")) {
      if (line.empty()) continue;
      std::string path = weeksFolder + line + ".json";
      // A listed name without a file is passed over quietly.
      if (isRegularFile(path)) addWeek(line, path, searchFolders[i], position, BUILT_IN_FOLDERS);
    }
    // Links that lead out of the content folders or round in a loop are passed over.
    for (const auto& item : platform::assets::ContentPath::listFolder(weeksFolder)) {
      const std::string& entry = item.name;
      // Needs more than five characters so that a file called just ".json" does not become a week
      // with an empty name. "week1.json" gives "week1".
      if (item.folder || entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      addWeek(entry.substr(0, entry.size() - 5), weeksFolder + entry, searchFolders[i], position, BUILT_IN_FOLDERS);
    }
  }
}

void WeekData::addWeek(const std::string& name, const std::string& path, const std::string& searchFolder,
                       int32_t position, int32_t builtInCount) {
  // A name already taken returns before the file is read, so a week that is both listed and found
  // in the folder is added once. A hidden week was not stored, so it is read again when it turns
  // up again.
  if (weeksLoaded->find(name)) return;
  Value document = getWeekFile(path);
  if (document.isNull()) return;
  auto week = fromFile(document, path);
  if (position >= builtInCount) week->folder = folderOfSearchFolder(searchFolder);
  if (week->isVisible(PlayState::isStoryMode)) accept(name, week);
}

std::optional<std::string> WeekData::getWeekFileName() {
  int32_t index = PlayState::storyWeek;
  // The index can be out of date after a reload that found fewer weeks, so it is checked at both
  // ends.
  if (index < 0 || index >= static_cast<int32_t>(weeksList.size())) return std::nullopt;
  return weeksList[static_cast<size_t>(index)];
}

Ref<WeekData> WeekData::getCurrentWeek() {
  std::optional<std::string> name = getWeekFileName();
  return name ? loaded(*name) : nullptr;
}

void WeekData::setDirectoryFromWeek(const Ref<WeekData>& week) {
  // Cleared first, so a null week or one without a folder does not keep the mod directory of the
  // week before.
  Paths::currentModDirectory = "";
  if (week && !week->folder.empty()) Paths::currentModDirectory = week->folder;
}

// Makes the map exist before the first reload, because `addWeek` and `accept` use it without a
// null check.
RT_STATIC_INIT(WeekData_registry, 0) { WeekData::weeksLoaded = Record::newMap(); }

// The quoted names are what access by name relies on, so keep them when renaming a member.
RT_REFLECT(WeekData, "WeekData") {
  using T = WeekData;
  c.constructor<Value>({Value()});
  c.field("folder", &T::folder);
  c.field("songs", &T::songs);
  c.field("weekCharacters", &T::weekCharacters);
  c.field("weekBackground", &T::weekBackground);
  c.field("weekBefore", &T::weekBefore);
  c.field("storyName", &T::storyName);
  c.field("weekName", &T::weekName);
  c.field("freeplayColor", &T::freeplayColor);
  c.field("startUnlocked", &T::startUnlocked);
  c.field("hideStoryMode", &T::hideStoryMode);
  c.field("hideFreeplay", &T::hideFreeplay);
  c.field("difficulties", &T::difficulties);
  c.staticField("weeksLoaded", &T::weeksLoaded);
  c.staticField("weeksList", &T::weeksList);
  c.staticMethod<platform::rt::CoercingConversion>("reloadWeekFiles", &T::reloadWeekFiles, {false});
  c.staticMethod("addWeek", &T::addWeek);
  c.staticMethod("getWeekFile", &T::getWeekFile);
  c.staticMethod("createWeekFile", &T::createWeekFile);
  c.staticMethod("getWeekFileName", &T::getWeekFileName);
  c.staticMethod("getCurrentWeek", &T::getCurrentWeek);
  c.staticMethod("setDirectoryFromWeek", &T::setDirectoryFromWeek, {Value()});
}
