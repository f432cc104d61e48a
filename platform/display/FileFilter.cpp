/*
 * Splits a semicolon-joined extension list into bare lower-case endings and tests file names
 * against them. Matching parses the public field afresh on each call, so a changed field takes
 * effect at once.
 */
#include "platform/display/FileFilter.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/ClassBuilder.h"

namespace platform::display {

namespace {
std::string lowered(std::string text) {
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

FileFilter::FileFilter(std::string description, std::string extension, std::string macType)
    : description(std::move(description)), extension(std::move(extension)), macType(std::move(macType)) {}

std::vector<std::string> FileFilter::extensions() const {
  std::vector<std::string> out;
  size_t start = 0;
  // The inclusive bound also visits the empty piece after a trailing ";"; empty pieces are
  // dropped, so "*.JSON;;.txt;" gives json and txt.
  while (start <= extension.size()) {
    size_t end = extension.find(';', start);
    if (end == std::string::npos) end = extension.size();
    std::string piece = extension.substr(start, end - start);
    if (piece.rfind("*.", 0) == 0) piece.erase(0, 2);
    if (!piece.empty() && piece[0] == '.') piece.erase(0, 1);
    if (!piece.empty()) out.push_back(lowered(piece));
    start = end + 1;
  }
  return out;
}

bool FileFilter::matches(const std::string& fileName) const {
  std::string name = lowered(fileName);
  for (const std::string& ext : extensions()) {
    std::string suffix = "." + ext;
    // The name must be longer than the suffix: "a.json" matches json, a file called just ".json"
    // does not.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}

}  // namespace platform::display

RT_REFLECT(platform::display::FileFilter, "openfl.net.FileFilter") {
  using T = platform::display::FileFilter;
  c.constructor<std::string, std::string, std::string>({"", "", ""});
  c.field("description", &T::description);
  c.field("extension", &T::extension);
  c.field("macType", &T::macType);
  c.method("matches", &T::matches);
}
