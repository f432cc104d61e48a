#pragma once
// The one rule for file names that come from content (charts, character,
// stage and week files, mod folders, scripts): they name files inside the
// content roots only. Asset reads and the game's own path resolution both
// go through resolve(), so no id a player downloads can read a file
// elsewhere on the machine.
//
// An id is refused when it is empty, absolute, holds a ".." part, a
// backslash or a NUL, does not start with one of the roots, or when a
// symbolic link on its way leads outside every root (or round in a loop).
// Links are followed as the folder scans follow them, part by part and by
// their text, so a link out is refused before anything outside the roots
// is looked at. A refused id gives a trace line and answers as a missing
// file does; an id that names nothing comes back as it is (reading it finds
// nothing).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::assets {

class ContentPath : public platform::rt::Object {
  RT_DECLARE_CLASS(ContentPath, platform::rt::Object)
 public:
  // Folders, relative to the base folder, that content may name files in:
  // "assets" and "mods" unless set otherwise.
  static const std::vector<std::string>& get_roots();
  static void set_roots(std::vector<std::string> roots);

  // The file `id` names under `base` (empty: the working folder), a
  // library prefix ("shared:assets/...") dropped; empty when refused.
  static std::string resolve(std::string_view id, std::string_view base);
  // The lexical half of the rule alone (no disk access): true when `path`
  // is relative, free of "..", backslashes and NULs, and inside a root.
  static bool isConfined(std::string_view path);
  // The path part of "library:path"; a colon after a slash belongs to the path.
  static std::string_view pathPart(std::string_view id);

  // -- Folder scans ----------------------------------------------------------------
  // Scans follow a symbolic link only while it stays inside the roots, link
  // by link and part by part, so nothing outside is ever listed or looked
  // at (not even its kind); a link that leads out, or round into a loop
  // (more than MAX_LINKS links), is passed over with a trace line.
  static constexpr int MAX_LINKS = 16;
  // The most entries one folder listing gives, so that a scan ends in
  // bounded time whatever the tree holds; the rest are left out, traced.
  static int32_t maxEntries;
  static constexpr int32_t DEFAULT_MAX_ENTRIES = 65536;

  struct Entry {
    std::string name;
    bool folder = false;
    // Reached through a symbolic link (inside the roots).
    bool link = false;
  };
  // The files and folders in `folder` (a path inside a root, under `base`),
  // sorted by name; none when it is no folder inside the roots.
  static std::vector<Entry> listFolder(std::string_view folder, std::string_view base = "");
  // True for a folder, or a regular file, that `path` reaches inside the roots.
  static bool isFolder(std::string_view path, std::string_view base = "");
  static bool isFile(std::string_view path, std::string_view base = "");
  // True when the links on the way of `path` go round in a loop (more than
  // MAX_LINKS of them), which resolve() refuses as well.
  static bool isLinkLoop(std::string_view path, std::string_view base = "");
};

}  // namespace platform::assets
