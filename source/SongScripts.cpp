/*
 * Runs a song's scripts as one group: it starts them within bounds, broadcasts events and globals
 * to them, and takes them out again. Every start passes through startScript, which asks
 * refusesStart, notes the path in _starting while the loader runs, and then lists the script in
 * luaArray. callOnLuas walks that list and afterwards empties closeLuas. Handlers may start,
 * remove or close scripts in the middle of a walk, so the order of steps in these methods matters.
 */
#include "SongScripts.h"

#include <algorithm>

#include "ModsList.h"
#include "Paths.h"
#include "platform/assets/ContentPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ScratchList.h"
#include "platform/runtime/Trace.h"

using platform::rt::Array;
using platform::rt::Ref;
using platform::rt::Value;

// Through answerCode, the answers 1, 1.0 and true all count as a stop.
bool SongScripts::isStop(const Value& answer) {
  return !answer.isNull() && SongScript::answerCode(answer) == SongScript::Function_Stop;
}

Value SongScripts::callOnLuas(const std::string& event, const Ref<Array>& args) {
  Value result(SongScript::Function_Continue);
  // A snapshot: a handler may start or remove scripts; one taken out of the
  // list meanwhile is not called again.
  platform::rt::ScratchList<Ref<SongScript>> scripts;
  // The copied references also keep a script alive while its own handler takes it out of luaArray.
  scripts->assign(luaArray.begin(), luaArray.end());
  for (const Ref<SongScript>& script : *scripts) {
    if (!script) continue;
    if (std::find(luaArray.begin(), luaArray.end(), script) == luaArray.end()) continue;
    Value answer = script->call(event, args);
    // A later answer replaces an earlier one unless its code is Function_Continue: 1, null, 0
    // folds to 1, but 1 followed by 2 folds to 2.
    if (SongScript::answerCode(answer) != SongScript::Function_Continue) result = answer;
  }
  std::vector<Ref<SongScript>> closing;
  // The list is emptied before any script is stopped, so a script added to closeLuas during this
  // loop waits for the next call instead of changing the list being walked. An event raised from
  // inside a handler gets here first, while the outer walk is still going.
  closing.swap(closeLuas);
  for (const Ref<SongScript>& script : closing) {
    if (!script) continue;
    auto at = std::find(luaArray.begin(), luaArray.end(), script);
    // Erased directly and not through removeLua, so preventLuaRemove does not hold back a script
    // that asked to close.
    if (at != luaArray.end()) luaArray.erase(at);
    script->stop();
  }
  return result;
}

void SongScripts::setOnLuas(const std::string& variable, const Value& value) {
  // Setting a variable runs no script code, so the list cannot change
  // under the loop; the index keeps it safe all the same.
  for (size_t i = 0; i < luaArray.size(); ++i) {
    Ref<SongScript> script = luaArray[i];
    if (script) script->set(variable, value);
  }
}

// Only takes the script off the list and does not stop it. A request made while preventLuaRemove
// is set is dropped, not kept for later.
void SongScripts::removeLua(const Ref<SongScript>& script) {
  if (preventLuaRemove) return;
  auto at = std::find(luaArray.begin(), luaArray.end(), script);
  if (at != luaArray.end()) luaArray.erase(at);
}

SongScripts::Limits& SongScripts::limits() {
  static Limits limits;
  return limits;
}

// There is one flag per bound, not per path: after the first refusal by a bound, later ones by the
// same bound are silent, though still refused.
void SongScripts::refuse(Bound bound, const std::string& line) {
  if (_said[bound]) return;
  _said[bound] = true;
  if (onNotice) onNotice(line);
  else RT_TRACE(line);
}

Ref<SongScript> SongScripts::startScript(const std::string& path) { return startScript(path, &SongScript::start); }

bool SongScripts::refusesStart(const std::string& path) {
  const Limits& l = limits();
  // A negative startDepth cast straight to size_t would become a huge bound; raised to 0 first, it
  // refuses every start.
  if (_starting.size() >= static_cast<size_t>(std::max(l.startDepth, 0))) {
    refuse(Depth, "Script not started: " + path + ": scripts started from a script's start-up nest at most " +
                      std::to_string(l.startDepth) + " deep");
    return true;
  }
  // Scripts still starting are not in luaArray yet, so they are added in: with a bound of 200, 198
  // listed and 2 starting refuse the next.
  if (luaArray.size() + _starting.size() >= l.running) {
    refuse(Running,
           "Script not started: " + path + ": the song already runs " + std::to_string(l.running) + " scripts");
    return true;
  }
  return false;
}

Ref<SongScript> SongScripts::startScript(const std::string& path, const SongScript::Loader& loader) {
  if (refusesStart(path)) return nullptr;
  // Noted before the loader runs, so that starts made from inside it see the right depth and
  // isRunning already answers true for this path.
  _starting.push_back(path);
  Ref<SongScript> script;
  try {
    script = loader(path);
  } catch (...) {
    // Without this a failed start would use up one level of depth for good, and isRunning would go
    // on reporting its path.
    _starting.pop_back();
    throw;
  }
  _starting.pop_back();
  // Listed only once the loader returns: a script started from within another's start-up therefore
  // stands ahead of it in luaArray, and broadcasts made during a start-up do not reach the script
  // being started.
  if (script) luaArray.push_back(script);
  return script;
}

// Paths are compared as exact text, so two spellings of one file count as different scripts.
bool SongScripts::isRunning(const std::string& path) const {
  for (const Ref<SongScript>& script : luaArray)
    if (script && script->scriptName == path) return true;
  return std::find(_starting.begin(), _starting.end(), path) != _starting.end();
}

// -- Script folders -----------------------------------------------------------------------

void SongScripts::startScriptsIn(const std::vector<std::string>& folders) {
  std::vector<std::string> started;
  size_t leftOut = 0;
  for (const std::string& folder : folders) {
    // The folder itself is looked at only where it lies inside the content
    // folders: a scripts folder linked out is never listed.
    if (!platform::assets::ContentPath::isFolder(folder)) continue;
    std::vector<std::string> files;
    try {
      files = platform::rt::FileSystem::readDirectory(folder);
    } catch (const platform::rt::Error& e) {
      RT_TRACE("\"" + folder + "\" cannot be listed: " + e.get_message());
      // A folder that cannot be listed costs only its own scripts; the remaining folders are still
      // gone through.
      continue;
    }
    // A file linked out of the content folders, or round in a loop, is
    // still handed on: the script refuses it with its own trace line.
    for (const std::string& file : files) {
      if (file.size() < 4 || file.compare(file.size() - 4, 4, ".lua") != 0) continue;
      // Tested before the bound, so a copy of a file already taken from an earlier folder is not
      // counted as left out.
      if (std::find(started.begin(), started.end(), file) != started.end()) continue;
      if (started.size() >= limits().fromFolders) {
        ++leftOut;
        continue;
      }
      // Recorded before the start and whatever its outcome, so a file that is refused or yields no
      // script still uses a place, and its namesake in a later folder is not tried. The names are
      // joined without a separator, so each folder must end in a slash.
      started.push_back(file);
      startScript(folder + file);
    }
  }
  if (leftOut > 0)
    refuse(Folders, "Only the first " + std::to_string(limits().fromFolders) + " script files of the song's folders " +
                        "are started: " + std::to_string(leftOut) + " more are left out");
}

// The order decides which file wins, since startScriptsIn takes the first of each name. For
// "scripts/" with a mod "m" set it gives "mods/m/scripts/", "mods/scripts/", "assets/scripts/".
std::vector<std::string> SongScripts::scriptFolders(const std::string& under) {
  std::vector<std::string> folders;
  const std::string& mod = Paths::currentModDirectory;
  if (!mod.empty() && ModsList::isPlainFolderName(mod)) folders.push_back("mods/" + mod + "/" + under);
  folders.push_back("mods/" + under);
  folders.push_back("assets/" + under);
  return folders;
}

std::optional<std::string> SongScripts::contentScript(const std::string& relative) {
  std::string inMods = Paths::modFolders(relative);
  if (Paths::existsOnDisk(inMods)) return inMods;
  std::string inAssets = "assets/" + relative;
  if (Paths::existsOnDisk(inAssets)) return inAssets;
  return std::nullopt;
}

RT_REFLECT(SongScripts, "SongScripts") {
  using T = SongScripts;
  c.field("luaArray", &T::luaArray);
  c.field("closeLuas", &T::closeLuas);
  c.field("preventLuaRemove", &T::preventLuaRemove);
  c.method("callOnLuas", &T::callOnLuas);
  c.method("setOnLuas", &T::setOnLuas);
  c.method("removeLua", &T::removeLua);
}
