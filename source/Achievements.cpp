/*
 * Builds one achievement table in two layers, the built-in rows and then the rows of mod JSON
 * files, and keeps the unlock record beside it. Loading resets the rows, scans "mods/" and then
 * each searched mod folder, turns every accepted document into a row, and last merges the settings
 * slot into the map and the counter. The state is static and shared, so the menus, song code and
 * scripts see the same table. Pointers and indices taken from it hold until the next reload
 * rebuilds the vectors.
 */
#include "Achievements.h"

#include <algorithm>

#include "CoolUtil.h"
#include "ModsList.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/ContentPath.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using platform::rt::FileSystem;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Rows are stored by value, so a reload moves or drops them; keep an id rather than a pointer
// across a reload.
std::vector<Achievements::Row> Achievements::achievementsStuff;
std::vector<std::pair<std::string, AchievementDocument>> Achievements::loadedAchievements;
Ref<Record> Achievements::achievementsMap;
int32_t Achievements::henchmenDeath = 0;
// Set as the last step of loadAchievements and cleared by reset, so it never reads true while a
// load is still under way.
bool Achievements::loaded = false;

const std::vector<Achievements::Row>& Achievements::achievementShits() {
  // Built on the first call and shared afterwards. Row order matters: a built-in row's index picks
  // its icon cell, so a row inserted in the middle shifts the icons of all rows after it. The
  // fourth value is the week the row belongs to, nullopt where it has none, and the last is the
  // hidden flag.
  static const std::vector<Row> rows = {
      {"Freaky on a Vespertide", "Play on a Vespertide.", "vespertide_play", std::nullopt, true},
      {"She Calls Me Daddy Too", "Beat Week 1 on Hard with no Misses.", "week1_nomiss", "week1", false},
      {"No More Tricks", "Beat Week 2 on Hard with no Misses.", "week2_nomiss", "week2", false},
      {"Call Me The Hitman", "Beat Week 3 on Hard with no Misses.", "week3_nomiss", "week3", false},
      {"Lady Killer", "Beat Week 4 on Hard with no Misses.", "week4_nomiss", "week4", false},
      {"Missless Christmas", "Beat Week 5 on Hard with no Misses.", "week5_nomiss", "week5", false},
      {"Highscore!!", "Beat Week 6 on Hard with no Misses.", "week6_nomiss", "week6", false},
      {"You'll Pay For That...", "Beat Week 7 on Hard with no Misses.", "week7_nomiss", "week7", true},
      {"What a Groovak' Disaster!", "Complete a Song with a rating lower than 20%.", "ur_bad", std::nullopt, false},
      {"Perfectionist", "Complete a Song with a rating of 100%.", "ur_good", std::nullopt, false},
      {"Roadkill Enthusiast", "Watch the Henchmen die over 100 times.", "roadkill_enthusiast", std::nullopt, false},
      {"Oversinging Much...?", "Hold down a note for 10 seconds.", "oversinging", std::nullopt, false},
      {"Hyperactive", "Finish a Song without going Idle.", "hype", std::nullopt, false},
      {"Just the Two of Us", "Finish a Song pressing only two keys.", "two_keys", std::nullopt, false},
      {"Toaster Gamer", "Have you tried to run the game on a toaster?", "toastie", std::nullopt, false},
      {"Debugger", "Beat the \"Test\" Stage from the Chart Editor.", "debugger", std::nullopt, true},
  };
  return rows;
}

void Achievements::reset() {
  achievementsMap = Record::newMap();
  henchmenDeath = 0;
  achievementsStuff.clear();
  loadedAchievements.clear();
  loaded = false;
}

// The table is built before the slot is read, so it is complete even without a save. With no save
// the current map and counter stay as they are, and the load still counts as done.
void Achievements::loadAchievements() {
  achievementsStuff = achievementShits();
  reloadAchievements();
  Ref<Record> data = flixel::FlxG::save ? flixel::FlxG::save->data : nullptr;
  if (data) {
    // Copied entry by entry: the slot's record stays the slot's.
    if (Ref<Record> stored = data->get("achievementsMap").asRecord()) {
      // The live map is replaced only when the slot holds a record, so a slot without one keeps
      // the current unlocks. Each stored value is reduced to true or false, so a stored 1 becomes
      // true.
      achievementsMap = Record::newMap();
      for (auto& [name, unlocked] : stored->fields()) achievementsMap->set(name, Value(unlocked.truthy()));
    }
    // Applied after the map, so a name in this list ends up unlocked even if the map held false
    // for it. Entries that are not strings are passed over.
    if (auto unlockedList = data->get("achievementsUnlocked").asIArray()) {
      for (int32_t i = 0; i < unlockedList->get_length(); ++i) {
        Value name = unlockedList->read(i);
        if (name.isString()) achievementsMap->set(name.asString(), Value(true));
      }
    }
    // A count already running wins over the stored one: with 3 live and 40 stored it stays 3, with
    // 0 live it becomes 40.
    Value counter = data->get("henchmenDeath");
    if (henchmenDeath == 0 && counter.isNumber()) henchmenDeath = counter.asInt();
  }
  loaded = true;
}

void Achievements::reloadAchievements() {
  loadedAchievements.clear();
  // Rows of an earlier load go: the table is the built-in rows plus this load's.
  const size_t builtIn = achievementShits().size();
  // With 16 built-in rows and 2 mod rows from an earlier load, 18 is cut back to 16. A table
  // shorter than the built-in one, such as the empty one after reset, is copied afresh instead.
  if (achievementsStuff.size() > builtIn) achievementsStuff.resize(builtIn);
  if (achievementsStuff.size() < builtIn) achievementsStuff = achievementShits();

  // The order of folders is the order of precedence: "mods/" comes first, so its files and ids win
  // over those of the single mod folders.
  std::vector<std::string> folders = {"mods/"};
  for (const std::string& name : ModsList::load()->searchedFolders()) folders.push_back("mods/" + name + "/");
  // One list for the whole scan, so a file name taken in one folder also blocks that name in the
  // folders after it.
  std::vector<std::string> seenFiles;
  for (const std::string& folder : folders) loadFolder(folder, seenFiles);

  // Rows are added once every folder is read and repeated ids are settled. The first document
  // therefore gets index 16, the next 17. The customGoal flag has no place in a row and is reached
  // through documentOf.
  for (const auto& [id, doc] : loadedAchievements)
    achievementsStuff.push_back({doc.name, doc.description, id, doc.unlocksAfter, doc.hidden});
}

// Reads the names in achievementList.txt first, which lets a mod choose the order of its rows,
// then picks up the remaining .json files. A file found both ways is loaded once, because
// addDocument remembers its name.
void Achievements::loadFolder(const std::string& folder, std::vector<std::string>& seenFiles) {
  const std::string dir = folder + "achievements/";
  if (!platform::assets::ContentPath::isFolder(dir)) return;
  for (const std::string& name : CoolUtil::coolTextFile(dir + "achievementList.txt"))
    if (ModsList::isPlainFolderName(name)) addDocument(name, dir + name + ".json", seenFiles);
  // Links that lead out of the content folders or round in a loop are passed over.
  for (const auto& item : platform::assets::ContentPath::listFolder(dir)) {
    const std::string& entry = item.name;
    // The size test keeps the subtraction from going below zero and drops a file called just
    // ".json", whose name would be empty.
    if (item.folder || entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
    addDocument(entry.substr(0, entry.size() - 5), dir + entry, seenFiles);
  }
}

void Achievements::addDocument(const std::string& fileName, const std::string& path,
                               std::vector<std::string>& seenFiles) {
  // A file with this name is never loaded as an achievement, whatever it contains.
  if (fileName == PlayState::othersCodeName) return;
  if (std::find(seenFiles.begin(), seenFiles.end(), fileName) != seenFiles.end()) return;
  if (!FileSystem::exists(path) || FileSystem::isDirectory(path)) return;
  // Noted after the existence test but before parsing. A listed name without a file leaves the
  // name free for later folders, while a file that fails to parse still blocks the same name
  // there.
  seenFiles.push_back(fileName);
  std::optional<AchievementDocument> doc = getAchievementInfo(path);
  if (!doc) return;
  // The first folder that gives an id wins, as with file names.
  if (documentOf(doc->icon)) return;
  // Both arguments travel as references and a pair builds its first member before its second, so
  // the icon is copied into the id before the document is moved from.
  loadedAchievements.emplace_back(doc->icon, std::move(*doc));
}

std::optional<AchievementDocument> Achievements::getAchievementInfo(const std::string& path) {
  std::optional<std::string> text = Paths::readDisk(path);
  if (!text || text->empty()) return std::nullopt;
  Value json;
  try {
    json = platform::rt::Json::parse(*text);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The achievement file \"" + path + "\" is skipped: " + e.get_message());
    return std::nullopt;
  }
  if (!json.isRecord()) {
    RT_TRACE("The achievement file \"" + path + "\" is skipped: it is not a JSON object");
    return std::nullopt;
  }
  // A null value gives an empty string, so a file without a name or description is still accepted;
  // only the icon is required.
  auto text_ = [&](const char* key) {
    Value v = json.get(key);
    return v.isNull() ? std::string() : CoolUtil::textOf(v);
  };
  AchievementDocument doc;
  doc.name = text_("name");
  doc.description = text_("description");
  doc.icon = text_("icon");
  // Left unset when null, so the row's week stays empty rather than becoming an empty string.
  if (Value week = json.get("unlocksAfter"); !week.isNull()) doc.unlocksAfter = CoolUtil::textOf(week);
  doc.hidden = json.get("hidden").truthy();
  doc.customGoal = json.get("customGoal").truthy();
  // The icon is an image path and the achievement's id: it must stay a name under "images/".
  if (doc.icon.empty() || !Paths::isSafeKey(doc.icon)) {
    RT_TRACE("The achievement file \"" + path + "\" is skipped: its icon \"" + doc.icon +
             "\" is not an image name under images/");
    return std::nullopt;
  }
  return doc;
}

// Changes the map in memory and makes no check for an earlier unlock: a second call for the same
// name plays the sound again.
void Achievements::unlockAchievement(const std::string& name) {
  if (!achievementsMap) achievementsMap = Record::newMap();
  achievementsMap->set(name, Value(true));
  if (flixel::FlxG::sound) flixel::FlxG::sound->play(Value(Paths::sound("confirmMenu")), 0.7);
}

bool Achievements::isAchievementUnlocked(const std::string& name) {
  if (!achievementsMap) return false;
  // An entry alone is not enough, as the map can hold false for a name; its value must be truthy.
  const Value* v = achievementsMap->find(name);
  return v && v->truthy();
}

int32_t Achievements::getAchievementIndex(const std::string& name) {
  // The first match wins, so a built-in row is found before a mod row with the same id.
  for (size_t i = 0; i < achievementsStuff.size(); ++i)
    if (achievementsStuff[i].id == name) return static_cast<int32_t>(i);
  return -1;
}

const Achievements::Row* Achievements::rowOf(const std::string& name) {
  int32_t index = getAchievementIndex(name);
  return index < 0 ? nullptr : &achievementsStuff[static_cast<size_t>(index)];
}

const AchievementDocument* Achievements::documentOf(const std::string& name) {
  for (const auto& [id, doc] : loadedAchievements)
    if (id == name) return &doc;
  return nullptr;
}

// Gives the map an empty record at start-up, so it can be written before any load has run.
RT_STATIC_INIT(Achievements_defaults, 0) { Achievements::reset(); }

namespace achievements_reflect {
// The table as scripts read it: rows of five values.
Value tableValue() {
  // Built anew on each read, so a script that changes the returned arrays does not change the
  // table. A row without a week has null in its fourth cell.
  auto table = platform::rt::make<platform::rt::Array>();
  for (const Achievements::Row& row : Achievements::achievementsStuff) {
    auto cells = platform::rt::make<platform::rt::Array>();
    cells->push(Value(row.name));
    cells->push(Value(row.description));
    cells->push(Value(row.id));
    cells->push(row.week ? Value(*row.week) : Value());
    cells->push(Value(row.hidden));
    table->push(Value(cells));
  }
  return Value(table);
}
}  // namespace achievements_reflect

// Scripts can reach the map and the counter as fields, while the table and the loaded flag go
// through getter functions.
RT_REFLECT(Achievements, "Achievements") {
  c.staticField("achievementsMap", &Achievements::achievementsMap);
  c.staticField("henchmenDeath", &Achievements::henchmenDeath);
  c.staticProperty("achievementsStuff", &achievements_reflect::tableValue);
  c.staticMethod("loadAchievements", &Achievements::loadAchievements);
  c.staticMethod("reloadAchievements", &Achievements::reloadAchievements);
  c.staticMethod("unlockAchievement", &Achievements::unlockAchievement);
  c.staticMethod("isAchievementUnlocked", &Achievements::isAchievementUnlocked);
  c.staticMethod("getAchievementIndex", &Achievements::getAchievementIndex);
  c.staticProperty("loaded", &Achievements::get_loaded);
}
