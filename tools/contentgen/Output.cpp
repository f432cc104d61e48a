/*
 * Writes generated bytes, text and copied files under one root folder. Every path goes through
 * prepare, which makes the parent folders before a file is opened or copied, and every failure
 * there or in the writing becomes a GenError.
 */
#include "Output.h"

#include <fstream>

#include "GenError.h"

namespace contentgen {

// The lock covers only the folder creation. Writing happens after it is released, so threads can
// write at once as long as no two of them use the same path.
std::filesystem::path Output::prepare(std::string_view relative) {
  std::filesystem::path path = _root / std::filesystem::path(relative);
  std::lock_guard lock(_folders);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) throw GenError("cannot create the folder " + path.parent_path().string() + ": " + ec.message());
  return path;
}

void Output::write(std::string_view relative, std::span<const uint8_t> bytes) {
  std::filesystem::path path = prepare(relative);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check, because buffered bytes may reach the disk only here; a full disk then
  // shows up as a failed stream.
  out.close();
  if (!out) throw GenError("cannot write " + path.string());
}

void Output::writeText(std::string_view relative, std::string_view text) {
  write(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void Output::copy(const std::filesystem::path& from, std::string_view relative) {
  std::filesystem::path path = prepare(relative);
  std::error_code ec;
  std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw GenError("cannot copy " + from.string() + " to " + path.string() + ": " + ec.message());
  // The source's mode may differ between machines; the tree does not.
  std::filesystem::permissions(path, std::filesystem::perms(0644), ec);
}

}  // namespace contentgen
