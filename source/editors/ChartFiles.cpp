/*
 * Turns a chart value into the JSON texts of the chart, its events file and the autosave, puts
 * event groups in time order, and gathers character, stage and icon names from the content
 * folders. The two name lists start from a list file and then share appendChartListNames, which
 * adds what the folders hold. No results are kept between calls, so each listing looks through the
 * folders again.
 */
#include "editors/ChartFiles.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "Character.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "editors/ChartRecords.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Record.h"

namespace editors {

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The names of ".json" files in the folders, in order, without "-dead" ones
// when asked; `seen` keeps each name once.
void appendChartListNames(const std::string& folderName, bool skipDead, std::vector<std::string>& out,
                          std::vector<std::string>& seen) {
  // With an empty current mod the second path is "mods//characters/", which reaches the first
  // folder again; seen drops the repeats. Only names are collected, so the order of the folders
  // sets just their place in the list.
  const std::string folders[] = {"mods/" + folderName + "/",
                                 "mods/" + Paths::currentModDirectory + "/" + folderName + "/",
                                 "assets/" + folderName + "/"};
  for (const std::string& folder : folders) {
    if (!platform::rt::FileSystem::isDirectory(folder)) continue;
    for (const std::string& entry : platform::rt::FileSystem::readDirectory(folder)) {
      // The size test comes first: it rules out a bare ".json" and keeps the unsigned subtraction
      // from wrapping.
      if (entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      if (platform::rt::FileSystem::isDirectory(folder + entry)) continue;
      const std::string name = entry.substr(0, entry.size() - 5);
      if (skipDead && name.size() >= 5 && name.compare(name.size() - 5, 5, "-dead") == 0) continue;
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      seen.push_back(name);
      out.push_back(name);
    }
  }
}

}  // namespace

std::string ChartFiles::folderName(const std::string& song) {
  std::string out;
  // The unsigned char matters, since std::tolower must not be given a negative value, which bytes
  // above 127 can be as plain char.
  for (unsigned char c : song) out += c == ' ' ? '-' : static_cast<char>(std::tolower(c));
  return out;
}

bool ChartFiles::isSafeName(const std::string& name) {
  // ".." is refused anywhere, so "a..b" fails as well. A zero byte would end the path early in C
  // file calls.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

int32_t ChartFiles::sortByTime(const Value& a, const Value& b) {
  const double ta = chartTime(a.asArray()), tb = chartTime(b.asArray());
  // Compared rather than subtracted, as a difference of 0.4 cut to an integer would make 1000.0
  // and 1000.4 equal.
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

void ChartFiles::sortEvents(const Ref<Array>& events) {
  if (!events) return;
  std::stable_sort(events->items.begin(), events->items.end(),
                   [](const Value& a, const Value& b) { return sortByTime(a, b) < 0; });
}

std::string ChartFiles::chartText(const Value& song) {
  return CoolUtil::trim(platform::rt::Json::stringify(Value(Record::of({{"song", song}})), "\t"));
}

std::string ChartFiles::eventsText(const Value& song) {
  const auto member = [&song](const char* key) { return song.get(key); };
  // Only the members named here reach the events file. notes, player3 and validScore are fixed to
  // an empty list, null and false whatever the chart holds.
  auto record = Record::of({{"song", member("song")},
                            {"notes", Value(make<Array>())},
                            {"events", member("events")},
                            {"bpm", member("bpm")},
                            {"needsVoices", member("needsVoices")},
                            {"speed", member("speed")},
                            {"arrowSkin", member("arrowSkin")},
                            {"splashSkin", member("splashSkin")},
                            {"player1", member("player1")},
                            {"player2", member("player2")},
                            {"player3", Value()},
                            {"gfVersion", member("gfVersion")},
                            {"stage", member("stage")},
                            {"validScore", Value(false)}});
  return CoolUtil::trim(platform::rt::Json::stringify(Value(Record::of({{"song", Value(record)}})), "\t"));
}

std::string ChartFiles::autosaveText(const Value& song) {
  return platform::rt::Json::stringify(Value(Record::of({{"song", song}})));
}

std::vector<std::string> ChartFiles::characters() {
  std::vector<std::string> list = CoolUtil::coolTextFile(Paths::getPath("data/characterList.txt", "TEXT"));
  // Starting seen from the list file keeps a character file from adding a name already there.
  std::vector<std::string> seen = list;
  appendChartListNames("characters", true, list, seen);
  return list;
}

std::vector<std::string> ChartFiles::stages() {
  std::vector<std::string> list, seen;
  for (const std::string& line : CoolUtil::coolTextFile(Paths::getPath("data/stageList.txt", "TEXT"))) {
    if (std::find(seen.begin(), seen.end(), line) == seen.end()) list.push_back(line);
    seen.push_back(line);
  }
  appendChartListNames("stages", false, list, seen);
  // Callers thus always get at least one stage to offer.
  if (list.empty()) list.push_back("stage");
  return list;
}

std::string ChartFiles::healthIconOf(const std::string& character) {
  if (!isSafeName(character)) return "face";
  std::string path = Paths::modFolders("characters/" + character + ".json");
  if (!Paths::existsOnDisk(path)) path = "assets/characters/" + character + ".json";
  // A character without a file gets the default character's icon; "face" is left for a refused
  // name, a file that cannot be read or parsed, and one that names no icon.
  if (!Paths::existsOnDisk(path)) path = "assets/characters/" + std::string(Character::DEFAULT_CHARACTER) + ".json";
  const std::optional<std::string> content = Paths::readDisk(path);
  if (!content) return "face";
  try {
    const Value icon = platform::rt::Json::parse(*content).get("healthicon");
    return icon.isString() && !icon.asString().empty() ? icon.asString() : "face";
  } catch (const platform::rt::Error&) {
    return "face";  // a broken character file shows the fallback icon
  }
}

}  // namespace editors
