#pragma once
// The folder the generator writes into. Jobs run on several threads and each
// writes its own files; folders are created under one lock.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace contentgen {

class Output {
 public:
  explicit Output(std::filesystem::path root) : _root(std::move(root)) {}

  // `relative` uses "/" and is relative to the root ("images/sick.png").
  void write(std::string_view relative, std::span<const uint8_t> bytes);
  void writeText(std::string_view relative, std::string_view text);
  // Copies a file of the machine into the tree.
  void copy(const std::filesystem::path& from, std::string_view relative);

  const std::filesystem::path& get_root() const { return _root; }

 private:
  std::filesystem::path prepare(std::string_view relative);

  std::filesystem::path _root;
  std::mutex _folders;
};

}  // namespace contentgen
