#pragma once
// The names the character, menu-character and portrait editors save under.
// A file saved into a mod under the name of a file the game ships takes its
// place (a mod's "characters/bf.json" is the "bf" of every song), so:
// a document that came from the game is proposed under a new name of its
// own once a mod is chosen, and a save that would newly stand for a game
// file is asked about first. `folder` is where the game reads such files,
// relative to a content root ("characters/", "images/menucharacters/",
// "images/dialogue/").

#include <string>

namespace editors {

class SaveNames {
 public:
  // A typed name as a file name without ".json": blanks at either end, path
  // separators, ".." and control characters gone; "" when nothing is left.
  static std::string clean(const std::string& typed);
  // "bf.json" -> "bf"; a path's last part.
  static std::string stem(const std::string& fileName);
  // Whether the game itself ships assets/<folder><name>.json.
  static bool gameShips(const std::string& folder, const std::string& name);
  // Whether the mod chosen in the editors menu has <folder><name>.json.
  static bool inChosenMod(const std::string& folder, const std::string& name);
  // The name to propose for a document called `name`: itself, unless a mod
  // is chosen, the mod has no such file and the game ships one; then the
  // first of "<name>-copy", "<name>-copy2", ... that no content root has.
  static std::string proposal(const std::string& folder, const std::string& name);
  // The first of `name`, "<name>2", ... that no content root has in `folder`.
  static std::string freeName(const std::string& folder, const std::string& name);
  // What to ask before `path` is written: a file in a mod's `folder` (or in
  // "mods/<folder>") that is not there yet but that the game ships, so that
  // the save would stand for the game's own; `where` says where it shows
  // ("in every song"). "" when there is nothing to ask.
  static std::string shadowQuestion(const std::string& path, const std::string& folder, const std::string& where);
};

}  // namespace editors
