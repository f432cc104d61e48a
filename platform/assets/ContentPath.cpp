#include "platform/assets/ContentPath.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

namespace platform::assets {

namespace {

std::vector<std::string>& roots() {
  static std::vector<std::string> folders{"assets", "mods"};
  return folders;
}

// The path's parts, "." and empty ones dropped; false for a ".." part.
bool splitParts(std::string_view path, std::vector<std::string_view>& parts) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return true;
}

// The root `path` starts with, or null; the path must name something below it.
const std::string* rootOf(std::string_view path) {
  if (path.empty() || path.front() == '/') return nullptr;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return nullptr;
  std::vector<std::string_view> parts;
  if (!splitParts(path, parts)) return nullptr;
  for (const std::string& root : roots()) {
    std::vector<std::string_view> rootParts;
    splitParts(root, rootParts);
    if (rootParts.empty() || parts.size() <= rootParts.size()) continue;
    if (std::equal(rootParts.begin(), rootParts.end(), parts.begin())) return &root;
  }
  return nullptr;
}

std::string joined(std::string_view base, std::string_view path) {
  if (base.empty()) return std::string(path);
  std::string out(base);
  if (out.back() != '/') out.push_back('/');
  out.append(path);
  return out;
}

// True when `inner` is `outer` itself or lies below it (both real paths).
bool liesWithin(const std::string& inner, const std::string& outer) {
  if (inner.compare(0, outer.size(), outer) != 0) return false;
  return inner.size() == outer.size() || outer == "/" || inner[outer.size()] == '/';
}

// Symbolic links followed; empty when the path does not exist.
std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool looksLikeEscape(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return true;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string refuse(std::string_view id, const char* why) {
  RT_TRACE("Asset \"" + std::string(id) + "\" is refused: " + why);
  return "";
}

// -- Following links inside the roots ---------------------------------------------

enum class Reach { Inside, Missing, Outside, Loop };

struct Walk {
  Reach reach = Reach::Missing;
  std::string real;  // the real path reached, when inside
  struct stat st {};
};

// Working out a root's real path looks at every folder above it, and every
// lookup needs the roots: so they are kept, per working folder and base, and
// each is checked again with one stat of its own (a root moved, relinked or
// made since is worked out afresh).
struct KnownRoot {
  std::string real;  // empty while the root does not exist
  dev_t device = 0;
  ino_t inode = 0;
};

struct KnownRoots {
  std::string cwd, base;
  std::vector<std::string> names;
  std::vector<KnownRoot> real;
};

std::mutex knownRootsLock;

std::string currentFolder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

KnownRoot lookUpRoot(const std::string& path) {
  KnownRoot known;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return known;
  known.real = realPath(path);
  known.device = st.st_dev;
  known.inode = st.st_ino;
  return known;
}

bool stillThere(const KnownRoot& known, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return known.real.empty();
  return !known.real.empty() && st.st_dev == known.device && st.st_ino == known.inode;
}

// The real path of each root under `base`, in the roots' order ("" where
// one does not exist).
std::vector<std::string> realRoots(std::string_view base) {
  static KnownRoots known;
  std::lock_guard<std::mutex> hold(knownRootsLock);
  std::string cwd = currentFolder();
  if (known.cwd != cwd || known.base != base || known.names != roots()) {
    known.cwd = std::move(cwd);
    known.base = std::string(base);
    known.names = roots();
    known.real.assign(known.names.size(), KnownRoot{});
    for (size_t i = 0; i < known.names.size(); ++i) known.real[i] = lookUpRoot(joined(base, known.names[i]));
  } else {
    for (size_t i = 0; i < known.names.size(); ++i) {
      const std::string path = joined(base, known.names[i]);
      if (!stillThere(known.real[i], path)) known.real[i] = lookUpRoot(path);
    }
  }
  std::vector<std::string> out;
  out.reserve(known.real.size());
  for (const KnownRoot& root : known.real) out.push_back(root.real);
  return out;
}

// `path` with "." and ".." worked out by its text alone; false when ".."
// climbs above the start.
bool normalise(const std::string& path, std::vector<std::string>& parts) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  return true;
}

std::string fromParts(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

// Walks `rest` down from the real folder `from` (inside a root), one part at
// a time, looking at each part with lstat before going on: a link's target
// is worked out by its text and walked again from its root only when it lies
// inside one, so no path outside the roots is ever looked at.
Walk walkFrom(std::string from, std::deque<std::string> rest, const std::vector<std::string>& inside) {
  Walk walk;
  int links = 0;
  std::string at = std::move(from);
  while (!rest.empty()) {
    std::string part = std::move(rest.front());
    rest.pop_front();
    std::string next = at == "/" ? "/" + part : at + "/" + part;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) return walk;  // missing
    if (!S_ISLNK(st.st_mode)) {
      at = std::move(next);
      continue;
    }
    if (++links > ContentPath::MAX_LINKS) {
      walk.reach = Reach::Loop;
      return walk;
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(next.c_str(), buffer, sizeof buffer - 1);
    if (length <= 0) return walk;
    const std::string target(buffer, static_cast<size_t>(length));
    std::vector<std::string> parts;
    if (!normalise(target.front() == '/' ? target : at + "/" + target, parts)) {
      walk.reach = Reach::Outside;
      return walk;
    }
    const std::string lexical = fromParts(parts);
    const std::string* root = nullptr;
    for (const std::string& r : inside)
      if (!r.empty() && liesWithin(lexical, r) && (!root || r.size() > root->size())) root = &r;
    if (!root) {
      walk.reach = Reach::Outside;
      return walk;
    }
    // Again from the root: any part of the target may be a link itself.
    std::vector<std::string> rootParts;
    normalise(*root, rootParts);
    for (size_t i = parts.size(); i-- > rootParts.size();) rest.push_front(parts[i]);
    at = *root;
  }
  walk.reach = Reach::Inside;
  walk.real = at;
  ::stat(walk.real.c_str(), &walk.st);
  return walk;
}

// The walk of a path that names something inside a root (`inside`: the
// roots' real paths, as realRoots gives them).
Walk walkPath(std::string_view path, const std::vector<std::string>& inside) {
  std::vector<std::string_view> parts;
  if (path.empty() || path.front() == '/' || !splitParts(path, parts) || parts.empty()) return Walk{};
  // The root's own folder is where the walk starts: it is inside by definition.
  const std::vector<std::string>& names = roots();
  for (size_t r = 0; r < names.size() && r < inside.size(); ++r) {
    std::vector<std::string_view> rootParts;
    splitParts(names[r], rootParts);
    if (rootParts.empty() || parts.size() < rootParts.size()) continue;
    if (!std::equal(rootParts.begin(), rootParts.end(), parts.begin())) continue;
    const std::string& realRoot = inside[r];
    if (realRoot.empty()) return Walk{};
    std::deque<std::string> rest;
    for (size_t i = rootParts.size(); i < parts.size(); ++i) rest.emplace_back(parts[i]);
    return walkFrom(realRoot, std::move(rest), inside);
  }
  return Walk{};
}

void tracePassedOver(const std::string& path, Reach reach) {
  RT_TRACE("Content link \"" + path + "\" is passed over: " +
           (reach == Reach::Loop ? "its links go round in a loop" : "it leads outside the content folders"));
}

}  // namespace

int32_t ContentPath::maxEntries = ContentPath::DEFAULT_MAX_ENTRIES;

std::vector<ContentPath::Entry> ContentPath::listFolder(std::string_view folder, std::string_view base) {
  std::vector<Entry> entries;
  const std::vector<std::string> inside = realRoots(base);
  Walk walk = walkPath(folder, inside);
  if (walk.reach != Reach::Inside) {
    if (walk.reach != Reach::Missing) tracePassedOver(std::string(folder), walk.reach);
    return entries;
  }
  if (!S_ISDIR(walk.st.st_mode)) return entries;
  DIR* dir = ::opendir(walk.real.c_str());
  if (!dir) return entries;
  std::string shown(folder);
  if (!shown.empty() && shown.back() != '/') shown.push_back('/');
  const size_t bound = static_cast<size_t>(std::max(maxEntries, 0));
  size_t seen = 0;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    if (++seen > bound) {
      RT_TRACE("Folder \"" + std::string(folder) + "\" holds more than " + std::to_string(bound) +
               " entries, the bound of one listing: the rest are left out");
      break;
    }
    Walk entry = walkFrom(walk.real, {name}, inside);
    if (entry.reach == Reach::Loop || entry.reach == Reach::Outside) {
      tracePassedOver(shown + name, entry.reach);
      continue;
    }
    if (entry.reach != Reach::Inside) continue;
    const bool link = entry.real != walk.real + (walk.real == "/" ? "" : "/") + name;
    if (S_ISDIR(entry.st.st_mode)) entries.push_back({name, true, link});
    else if (S_ISREG(entry.st.st_mode)) entries.push_back({name, false, link});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

bool ContentPath::isFolder(std::string_view path, std::string_view base) {
  Walk walk = walkPath(path, realRoots(base));
  return walk.reach == Reach::Inside && S_ISDIR(walk.st.st_mode);
}

bool ContentPath::isFile(std::string_view path, std::string_view base) {
  Walk walk = walkPath(path, realRoots(base));
  return walk.reach == Reach::Inside && S_ISREG(walk.st.st_mode);
}

bool ContentPath::isLinkLoop(std::string_view path, std::string_view base) {
  return walkPath(path, realRoots(base)).reach == Reach::Loop;
}

const std::vector<std::string>& ContentPath::get_roots() { return roots(); }

void ContentPath::set_roots(std::vector<std::string> folders) { roots() = std::move(folders); }

std::string_view ContentPath::pathPart(std::string_view id) {
  size_t colon = id.find(':');
  if (colon == std::string_view::npos || colon == 0) return id;
  if (id.find('/') < colon) return id;
  return id.substr(colon + 1);
}

bool ContentPath::isConfined(std::string_view path) { return rootOf(path) != nullptr; }

std::string ContentPath::resolve(std::string_view id, std::string_view base) {
  std::string_view path = pathPart(id);
  const std::string* root = rootOf(path);
  if (!root) {
    // A plain name outside the folders (a font family, a mistyped key) is
    // simply missing; only a try to climb out is worth a trace line.
    if (looksLikeEscape(path)) return refuse(id, "it names no file inside the asset folders");
    return "";
  }
  std::string file = joined(base, path);
  // Walked part by part as the scans are, so that a link leading out is
  // refused by its text before anything outside the roots is looked at.
  const Walk walk = walkPath(path, realRoots(base));
  switch (walk.reach) {
    case Reach::Inside:
    case Reach::Missing:
      // Nothing there is nothing to read: the path comes back as it is, as
      // for the lookups that try several places.
      return file;
    case Reach::Loop:
      return refuse(id, "its links go round in a loop");
    case Reach::Outside:
      break;
  }
  return refuse(id, "it leads outside the asset folders");
}

}  // namespace platform::assets

RT_REFLECT(platform::assets::ContentPath, "platform.assets.ContentPath") {
  c.staticMethod("isConfined", +[](const std::string& path) { return ContentPath::isConfined(path); });
  c.staticMethod("resolve", +[](const std::string& id, const std::string& base) {
    return ContentPath::resolve(id, base);
  });
}
