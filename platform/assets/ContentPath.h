#pragma once
// The one rule for file names that come from content (charts, character,
// stage and week files, mod folders, scripts): they name files inside the
// content roots only. Asset reads and the game's own path resolution both
// go through resolve(), so no id a player downloads can read a file
// elsewhere on the machine.
//
// An id is refused when it is empty, absolute, holds a ".." part, a
// backslash or a NUL, does not start with one of the roots, or when its
// real path (symbolic links followed) lies outside every root's real path.
// A refused id gives a trace line and answers as a missing file does. Links
// are followed only for a path that exists; one that names nothing comes
// back as it is (reading it finds nothing), which keeps the many lookups
// that try several places cheap.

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
};

}  // namespace platform::assets
