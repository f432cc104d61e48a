/*
 * Turns typed text and file paths into bare document names, and looks on disk to see where a name
 * is already taken. The proposal for a new document combines the check of the chosen mod with the
 * check of the game's files before it searches for a free name. The question before a save works
 * backwards, from a full path to a folder and a name. No result is kept between calls, so an
 * answer follows the disk and the mod chosen at that moment.
 */
#include "editors/SaveNames.h"

#include <cctype>

#include "Paths.h"
#include "editors/EditorText.h"
#include "platform/runtime/FileSystem.h"

namespace editors {

namespace {

// An empty name means no mod is chosen. Separators and ".." are refused because the name becomes
// one folder level in "mods/<mod>/".
bool safeMod(const std::string& mod) {
  return !mod.empty() && mod.find('/') == std::string::npos && mod.find('\\') == std::string::npos &&
         mod.find("..") == std::string::npos;
}

bool anyRootHas(const std::string& folder, const std::string& name) {
  const std::string file = folder + name + ".json";
  if (platform::rt::FileSystem::exists("assets/" + file) || platform::rt::FileSystem::exists("mods/" + file)) return true;
  const std::string& mod = Paths::currentModDirectory;
  return safeMod(mod) && platform::rt::FileSystem::exists("mods/" + mod + "/" + file);
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string SaveNames::clean(const std::string& typed) {
  std::string out;
  for (char c : EditorText::trimWs(typed)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 32 || u == 127) continue;
    out += c;
  }
  while (out.find("..") != std::string::npos) out.erase(out.find(".."), 2);
  if (endsWith(out, ".json")) out.resize(out.size() - 5);
  // Trimmed a second time because cutting the ending can bare a blank: "bf .json" is "bf " at this
  // point.
  return EditorText::trimWs(out);
}

std::string SaveNames::stem(const std::string& fileName) {
  const size_t cut = fileName.find_last_of("/\\");
  std::string name = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
  if (endsWith(name, ".json")) name.resize(name.size() - 5);
  return name;
}

bool SaveNames::gameShips(const std::string& folder, const std::string& name) {
  return !name.empty() && platform::rt::FileSystem::exists("assets/" + folder + name + ".json");
}

bool SaveNames::inChosenMod(const std::string& folder, const std::string& name) {
  const std::string& mod = Paths::currentModDirectory;
  return safeMod(mod) && !name.empty() && platform::rt::FileSystem::exists("mods/" + mod + "/" + folder + name + ".json");
}

std::string SaveNames::freeName(const std::string& folder, const std::string& name) {
  std::string candidate = name;
  // Counting starts at 2, so a taken "bf" is followed by "bf2". The bound ends the search at
  // "<name>999".
  for (int n = 2; anyRootHas(folder, candidate) && n < 1000; ++n) candidate = name + std::to_string(n);
  return candidate;
}

std::string SaveNames::proposal(const std::string& folder, const std::string& name) {
  if (!safeMod(Paths::currentModDirectory) || name.empty()) return name;
  if (inChosenMod(folder, name) || !gameShips(folder, name)) return name;
  return freeName(folder, name + "-copy");
}

std::string SaveNames::shadowQuestion(const std::string& path, const std::string& folder, const std::string& where) {
  const std::string mods = platform::rt::FileSystem::absolutePath("mods") + "/";
  const std::string full = platform::rt::FileSystem::absolutePath(path);
  // A file that already stands there is not asked about, since overwriting it newly hides nothing.
  if (full.rfind(mods, 0) != 0 || platform::rt::FileSystem::exists(full)) return "";
  std::string inside = full.substr(mods.size());  // "<mod>/<folder><name>.json" or "<folder><name>.json"
  if (inside.rfind(folder, 0) != 0) {
    const size_t slash = inside.find('/');
    if (slash == std::string::npos) return "";
    inside = inside.substr(slash + 1);
  }
  if (inside.rfind(folder, 0) != 0 || !endsWith(inside, ".json")) return "";
  // For the folder "characters/", "mymod/characters/bf.json" has become "characters/bf.json" by
  // now: 18 characters, less 11 and 5, leave "bf".
  const std::string name = inside.substr(folder.size(), inside.size() - folder.size() - 5);
  if (name.empty() || name.find('/') != std::string::npos || !gameShips(folder, name)) return "";
  return "The game has its own \"" + name + "\": this file would replace it " + where + ". Save anyway?";
}

}  // namespace editors
