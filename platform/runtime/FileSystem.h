#pragma once
// Files and folders by path. Reads and writes take whole files; failures
// throw rt::Error naming the path. Saving writes a temporary file beside the
// target and renames it over, so a crash leaves the old file or the new one,
// never half of one.
//
// Whole-file reads check the file's size against a limit by kind before
// reading, so a huge (or sparse) file gives an rt::Error instead of an
// allocation failure nobody catches.

#include <cstddef>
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

  // Read limits by kind of file, in bytes.
  static constexpr std::size_t TEXT_LIMIT = std::size_t{64} << 20;    // text, JSON, XML, saves
  static constexpr std::size_t IMAGE_LIMIT = std::size_t{128} << 20;  // encoded images
  static constexpr std::size_t SOUND_LIMIT = std::size_t{256} << 20;  // encoded audio and any other bytes

  // The file's bytes as they are (UTF-8 text needs no conversion). A file
  // larger than `limit` is refused with rt::Error, before anything is read.
  static std::string getContent(std::string_view path, std::size_t limit = TEXT_LIMIT);
  // The bytes land in `storage`'s room when it has enough: a buffer made
  // on one thread and filled on another stays with its maker's allocator.
  static std::vector<uint8_t> getBytes(std::string_view path, std::size_t limit = SOUND_LIMIT,
                                       std::vector<uint8_t> storage = {});

  // The folder must exist; an existing file keeps its permissions.
  static void saveContent(std::string_view path, std::string_view text);
  static void saveBytes(std::string_view path, std::span<const uint8_t> bytes);

  // Deletes the temporary files a killed save left beside `path`: those of
  // writing processes that no longer run. Answers how many were removed.
  static int removeStaleTemporaries(std::string_view path);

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
