#include "ModsList.h"

#include <algorithm>

#include "CoolUtil.h"
#include "Paths.h"
#include "platform/assets/ContentPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"

using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;

namespace {

bool listHas(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string lowerCase(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// Through links only while they stay inside the content folders.
bool isModFolder(const std::string& name) { return platform::assets::ContentPath::isFolder("mods/" + name); }

}  // namespace

bool ModsList::isPlainFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(std::string_view("/\\\0:", 4)) != std::string_view::npos) return false;
  return true;
}

int32_t ModsList::maxLines = ModsList::DEFAULT_MAX_LINES;

Ref<ModsList> ModsList::fromText(std::string_view text) {
  auto list = make<ModsList>();
  const size_t bound = static_cast<size_t>(std::max(maxLines, 0));
  for (const std::string& raw : CoolUtil::listFromString(std::string(text))) {
    if (raw.empty()) continue;
    if (list->_lines.size() >= bound) {
      RT_TRACE(std::string(FILE_NAME) + " has more than " + std::to_string(bound) +
               " lines, the bound of the mods list: the rest are left out");
      break;
    }
    Line line;
    size_t bar = raw.find('|');
    line.folder = raw.substr(0, bar);
    if (bar != std::string::npos) {
      size_t end = raw.find('|', bar + 1);
      line.flag = raw.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    }
    if (!isPlainFolderName(line.folder)) {
      RT_TRACE("modsList.txt: the folder \"" + line.folder + "\" is skipped: it is not a folder under mods/");
      continue;
    }
    list->_lines.push_back(std::move(line));
  }
  return list;
}

Ref<ModsList> ModsList::load(const std::string& path) {
  if (!FileSystem::exists(path) || FileSystem::isDirectory(path)) return make<ModsList>();
  try {
    return fromText(FileSystem::getContent(path));
  } catch (const platform::rt::Error& e) {
    RT_TRACE("\"" + path + "\" cannot be read: " + e.get_message());
    return make<ModsList>();
  }
}

std::vector<std::string> ModsList::disabledFolders() const {
  std::vector<std::string> off;
  for (const Line& line : _lines)
    if (!line.enabled()) off.push_back(line.folder);
  return off;
}

std::vector<std::string> ModsList::searchedFolders() const {
  std::vector<std::string> disabled;
  std::vector<std::string> folders;
  for (const Line& line : _lines) {
    if (!line.enabled()) {
      disabled.push_back(line.folder);
      continue;
    }
    if (!isModFolder(line.folder) || listHas(Paths::ignoreModFolders, line.folder)) continue;
    if (listHas(disabled, line.folder) || listHas(folders, line.folder)) continue;
    folders.push_back(line.folder);
  }
  // A later line may turn off a folder an earlier one listed: that stays as
  // the file order says; only unlisted folders check the whole list.
  std::vector<std::string> allDisabled = disabledFolders();
  for (const std::string& name : Paths::getModDirectories())
    if (!listHas(allDisabled, name) && !listHas(folders, name)) folders.push_back(name);
  return folders;
}

std::vector<ModsList::MenuEntry> ModsList::menuEntries() const {
  // Each row shows whether the loaders search the folder, so that leaving
  // the menu writes back what the game did: a folder the file does not
  // name yet is on, as it was for free play before the menu was opened.
  const std::vector<std::string> searched = searchedFolders();
  std::vector<MenuEntry> entries;
  std::vector<std::string> seen;
  auto addEntry = [&](const std::string& folder) {
    seen.push_back(folder);
    entries.push_back({folder, listHas(searched, folder)});
  };
  for (const Line& line : _lines) {
    if (listHas(Paths::ignoreModFolders, lowerCase(line.folder))) continue;
    if (!isModFolder(line.folder) || listHas(seen, line.folder)) continue;
    addEntry(line.folder);
  }
  for (const std::string& name : Paths::getModDirectories())
    if (!listHas(seen, name)) addEntry(name);
  return entries;
}

std::string ModsList::startupFolder() const {
  // The first listed folder the loaders search: a line for a folder that is
  // gone, or one a later line turns off, is not the game's first mod.
  const std::vector<std::string> searched = searchedFolders();
  for (const Line& line : _lines)
    if (line.enabled() && listHas(searched, line.folder)) return line.folder;
  return "";
}

RT_REFLECT(ModsList, "ModsList") {
  c.staticMethod("isPlainFolderName", +[](std::string name) { return ModsList::isPlainFolderName(name); });
  c.method("disabledFolders", &ModsList::disabledFolders);
  c.method("searchedFolders", &ModsList::searchedFolders);
  c.method("startupFolder", &ModsList::startupFolder);
}
