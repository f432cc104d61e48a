#include "platform/assets/ContentPath.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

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

bool existsAt(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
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

}  // namespace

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
  // Nothing there, through links or not: nothing to read, so nothing to
  // follow (the common case of lookups that try several places, kept cheap).
  if (!existsAt(file)) return file;
  std::string realFile = realPath(file);
  // A link may lead from one root into another, never out of them all.
  for (const std::string& folder : roots()) {
    std::string realRoot = realPath(joined(base, folder));
    if (!realFile.empty() && !realRoot.empty() && liesWithin(realFile, realRoot)) return file;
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
