// The fuzz targets without libFuzzer: every target's entry point in one
// program that feeds it each file of the folders it is given (its seed
// corpus and the inputs that once broke it). The test build runs it once
// per target, so a target that stops compiling, or an input that crashes
// again, fails the tests; the fuzzing itself is libFuzzer's (make fuzz).
//
//   fuzz_replay <target> <folder or file>...
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#define FUZZ_TARGET(name) extern "C" int name##_TestOneInput(const uint8_t* data, size_t size);
#include "FuzzTargets.inc"
#undef FUZZ_TARGET

namespace {

using Entry = int (*)(const uint8_t*, size_t);

struct Target {
  const char* name;
  Entry entry;
};

const Target kTargets[] = {
#define FUZZ_TARGET(name) {#name, name##_TestOneInput},
#include "FuzzTargets.inc"
#undef FUZZ_TARGET
};

// The files of each argument, a folder's in name order; a missing folder
// has none (a target without crash inputs has no crashes/ folder).
std::vector<std::filesystem::path> inputsOf(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    fs::path arg = argv[i];
    std::error_code ec;
    if (fs::is_regular_file(arg, ec)) {
      files.push_back(fs::absolute(arg));
      continue;
    }
    if (!fs::is_directory(arg, ec)) continue;
    std::vector<fs::path> folder;
    for (const auto& entry : fs::directory_iterator(arg, ec))
      if (entry.is_regular_file()) folder.push_back(fs::absolute(entry.path()));
    std::sort(folder.begin(), folder.end());
    files.insert(files.end(), folder.begin(), folder.end());
  }
  return files;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <target> <folder or file>...\n", argv[0]);
    return 2;
  }
  const Target* target = nullptr;
  for (const Target& t : kTargets)
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  if (!target) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", argv[1]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  // Listed first: a game-level target moves into a game folder of its own.
  const std::vector<std::filesystem::path> inputs = inputsOf(argc, argv);
  // The empty input first, as libFuzzer starts.
  target->entry(nullptr, 0);
  size_t count = 0;
  for (const auto& path : inputs) {
    std::vector<uint8_t> bytes = readFile(path);
    // A copy of exactly the input's size, so reading past its end is caught.
    auto input = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), input.get());
    std::fprintf(stderr, "%s: %s (%zu bytes)", target->name, path.filename().string().c_str(), bytes.size());
    auto begin = std::chrono::steady_clock::now();
    target->entry(input.get(), bytes.size());
    std::fprintf(stderr, " %.2f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    ++count;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %zu inputs replayed in %.2f s\n", target->name, count, seconds);
  return 0;
}
