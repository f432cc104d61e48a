#pragma once
// Files and folders by path. Reads and writes take whole files; failures
// throw rt::Error naming the path. Saving writes a temporary file beside the
// target and renames it over, so a crash leaves the old file or the new one,
// never half of one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::rt {

class FileSystem {
 public:
  static bool exists(std::string_view path);
  static bool isDirectory(std::string_view path);

  // The file's bytes as they are (UTF-8 text needs no conversion).
  static std::string getContent(std::string_view path);
  static std::vector<uint8_t> getBytes(std::string_view path);

  // The folder must exist; an existing file keeps its permissions.
  static void saveContent(std::string_view path, std::string_view text);
  static void saveBytes(std::string_view path, std::span<const uint8_t> bytes);

  // Entry names without "." and "..", sorted byte-wise.
  static std::vector<std::string> readDirectory(std::string_view path);
  // Creates missing parents too; an existing folder is fine.
  static void createDirectory(std::string_view path);
  static void deleteFile(std::string_view path);
  // The folder must be empty.
  static void deleteDirectory(std::string_view path);

  // Absolute, with symbolic links and "." / ".." resolved (as far as the path exists).
  static std::string fullPath(std::string_view path);
  // Absolute against the working folder, without touching the disk.
  static std::string absolutePath(std::string_view path);
};

}  // namespace platform::rt
