#pragma once
// "modsList.txt" in the working folder: the player's order of the mod
// folders and which are on. It is read once per reader and answers the
// three readings the game makes of it (the week and achievement loaders,
// the mods menu, the start-up screen), so every reader takes the same
// lines: all of them, however many there are.
//
// A line is "<folder>|<flag>" ("1" on, "0" off). A hand-written line
// without a flag counts as on for every reader, so opening the mods menu
// never turns such a mod off. A folder name that is not a plain name (a
// "/", a "\", a "..", a NUL or an absolute root) is skipped with a trace:
// the list never reaches outside "mods/".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class ModsList : public platform::rt::Object {
  RT_DECLARE_CLASS(ModsList, platform::rt::Object)
 public:
  static constexpr const char* FILE_NAME = "modsList.txt";
  // The most lines read from the list (and folders taken from "mods/"):
  // the rest are left out with one trace line. A player keeps tens.
  static int32_t maxLines;
  static constexpr int32_t DEFAULT_MAX_LINES = 1024;

  struct Line {
    std::string folder;
    // None when the line has no "|".
    std::optional<std::string> flag;
    // Off only for the flag "0".
    bool enabled() const { return !flag || *flag != "0"; }
  };
  struct MenuEntry {
    std::string folder;
    bool enabled = false;
  };

  // The lines of `path` (a missing or empty file has none).
  static platform::rt::Ref<ModsList> load(const std::string& path = FILE_NAME);
  // Lines of a text as the file holds them, unsafe names dropped.
  static platform::rt::Ref<ModsList> fromText(std::string_view text);

  // A name that is one folder directly under "mods/".
  static bool isPlainFolderName(std::string_view name);

  const std::vector<Line>& get_lines() const { return _lines; }

  // -- The week and achievement loaders ---------------------------------------
  // The folders that a line turns off ("0"), in file order.
  std::vector<std::string> disabledFolders() const;
  // The mod folders to search, in order: the lines that are on, for an
  // existing folder not among Paths::ignoreModFolders (exact) and not turned
  // off by an earlier line; then the folders under "mods/" the file does not
  // name and no line turned off.
  std::vector<std::string> searchedFolders() const;

  // -- The mods menu ------------------------------------------------------------
  // The listed existing folders (names whose lower case is an ignored name
  // skipped), each once, then the unlisted folders under "mods/"; a row is
  // on exactly when searchedFolders() holds its folder.
  std::vector<MenuEntry> menuEntries() const;

  // -- The start-up screen ------------------------------------------------------
  // The first listed folder that searchedFolders() holds, or "" when none is.
  std::string startupFolder() const;

 private:
  std::vector<Line> _lines;
};
