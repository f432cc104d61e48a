// The achievements' loader with 200 mod achievement files over 10 mod
// folders (against the floor of reading and parsing the same 200 files),
// the mods menu's create with 50 mods (icons, names, buttons and the
// selector panel), and the presence update on the main thread with the
// local-service client running but no service listening (against the
// facade alone, which only records).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Achievements.h"
#include "DiscordClient.h"
#include "ModsMenuState.h"
#include "benchmarks/source/options/OptionsBenchHost.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

namespace achievements_bench {

namespace fs = std::filesystem;

// The generated assets (linked) and `mods` mod folders, each with `perMod`
// achievement files and, when asked, a pack file and a 300 x 150 icon.
struct ModsFolder {
  // The old working directory is saved before anything changes it, and the process id in the
  // root's name keeps two runs at once apart. Whatever an earlier run left under the same name is
  // removed first, so the counts depend on the arguments alone.
  ModsFolder(int mods, int perMod, bool packs) : previous(fs::current_path()) {
    root = fs::temp_directory_path() / ("dv-achievements-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "mods");
    // A link, not a copy: assets/ shows the generated content without writing it again for each
    // benchmark.
    fs::create_directory_symlink(DV_CONTENT_DIR, root / "assets");
    std::ofstream list(root / "modsList.txt", std::ios::binary);
    // The list stays open over the whole loop, one "name|1" line per mod, and is flushed when the
    // constructor returns, before a benchmark can read it.
    for (int m = 0; m < mods; ++m) {
      const std::string name = "mod" + std::to_string(m);
      const fs::path dir = root / "mods" / name;
      fs::create_directories(dir / "achievements");
      list << name << "|1\n";
      for (int i = 0; i < perMod; ++i) {
        const std::string id = name + "_goal" + std::to_string(i);
        // The stream is a temporary, so the file is closed and complete at the end of the
        // statement. The values vary by index: goal 9 gets "week3" (9 % 7 + 1) and is hidden (9 %
        // 3 == 0).
        std::ofstream(dir / "achievements" / (id + ".json"), std::ios::binary)
            << "{\"name\": \"Goal " << i << "\", \"description\": \"Reach goal " << i << " of " << name
            << ".\", \"icon\": \"" << id << "\", \"unlocksAfter\": \"week" << (i % 7 + 1)
            << "\", \"hidden\": " << (i % 3 == 0 ? "true" : "false") << ", \"customGoal\": false}";
        files.push_back((dir / "achievements" / (id + ".json")).string());
      }
      if (!packs) continue;
      // The red channel steps by 5 per mod and wraps at 256: mod 49 has 245, mod 52 would have 4.
      std::ofstream(dir / "pack.json", std::ios::binary)
          << "{\"name\": \"Mod number " << m << "\", \"description\": \"The mod " << m
          << ".\", \"color\": [" << (m * 5) % 256 << ", 90, 200], \"restart\": false}";
      fs::copy_file(fs::path(DV_CONTENT_DIR) / "images" / "unknownMod.png", dir / "pack.png");
    }
    // From here on relative paths such as mods/ and assets/ resolve inside the temporary root, for
    // the whole process, until the destructor runs.
    fs::current_path(root);
  }
  // The process leaves the folder before it is deleted. remove_all deletes the assets link itself
  // and does not follow it, so the generated content stays, and the error_code overload reports a
  // failure without throwing from a destructor.
  ~ModsFolder() {
    fs::current_path(previous);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path previous, root;
  std::vector<std::string> files;
};

}  // namespace achievements_bench

static void BM_Achievements_Load200FilesOver10Mods(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    // The inner block ends the folder's life, and restores the working directory, before the trace
    // sink is put back.
    achievements_bench::ModsFolder folder(10, 20, false);
    for (auto _ : state) {
      Achievements::loadAchievements();
      benchmark::DoNotOptimize(Achievements::achievementsStuff.data());
    }
    // Read before reset(), so the figure is the table as the last load left it.
    state.counters["rows"] = static_cast<double>(Achievements::achievementsStuff.size());
    Achievements::reset();
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_Achievements_Load200FilesOver10Mods)->Unit(benchmark::kMillisecond);

// The floor: the same 200 files read and parsed, nothing else.
static void BM_Achievements_Floor_ReadAndParse200Files(benchmark::State& state) {
  // The same arguments as the load it is compared with: 10 folders of 20 files give the 200 paths.
  achievements_bench::ModsFolder folder(10, 20, false);
  for (auto _ : state)
    for (const std::string& path : folder.files)
      benchmark::DoNotOptimize(platform::rt::Json::parse(platform::rt::FileSystem::getContent(path)));
}
BENCHMARK(BM_Achievements_Floor_ReadAndParse200Files)->Unit(benchmark::kMillisecond);

static void BM_ModsMenu_Create50Mods(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  {
    // Declared before the game, so it is destroyed after it: the files and the working directory
    // outlast everything that may still use them.
    achievements_bench::ModsFolder folder(50, 0, true);
    options_bench::PageGame g;
    // One untimed create and destroy first, so one-time costs of the first screen stay out of the
    // figures.
    auto warm = platform::rt::make<ModsMenuState>();
    warm->create();
    warm->destroy();
    size_t mods = 0;
    for (auto _ : state) {
      auto screen = platform::rt::make<ModsMenuState>();
      screen->create();
      // Only make and create are timed. The count is taken before destroy, and the last reference
      // held here is dropped while the clock is stopped.
      state.PauseTiming();
      mods = screen->mods.size();
      screen->destroy();
      screen = nullptr;
      state.ResumeTiming();
    }
    state.counters["mods"] = static_cast<double>(mods);
  }
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_ModsMenu_Create50Mods)->Unit(benchmark::kMillisecond);

static void BM_Presence_ChangePresenceWithTheClientRunning(benchmark::State& state) {
  auto oldSink = options_bench::quietTraces();
  const std::string folder = (std::filesystem::temp_directory_path() /
                              ("dv-presence-bench-" + std::to_string(::getpid())))
                                 .string();
  std::filesystem::create_directories(folder);
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  // Copied because setenv may invalidate the pointer getenv returned. Afterwards the old pointer
  // is only tested for null, which tells an unset variable from an empty one.
  const std::string saved = oldRuntime ? oldRuntime : "";
  // Set before initialize(), so the client starts with this private folder as its runtime
  // directory and not the user's own.
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  DiscordClient::useLocalService("123456789012345678");
  DiscordClient::initialize();
  for (auto _ : state)
    DiscordClient::changePresence("Story Mode: Week 1", std::string("Bopeebo (Hard)"), std::string("dad"), true,
                                  90000.0);
  // The client is stopped before the backend is dropped and the environment restored, since
  // changing the environment while another thread reads it is not thread-safe.
  DiscordClient::shutdown();
  DiscordClient::setBackend(std::nullopt);
  if (oldRuntime) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(folder);
  platform::rt::Trace::setSink(oldSink);
}
BENCHMARK(BM_Presence_ChangePresenceWithTheClientRunning);

// The floor: the facade recording the same update, with no client behind it.
static void BM_Presence_Floor_RecordingOnly(benchmark::State& state) {
  // Clears any backend chosen earlier in the process, so the result does not depend on which
  // benchmarks ran before.
  DiscordClient::setBackend(std::nullopt);
  for (auto _ : state)
    DiscordClient::changePresence("Story Mode: Week 1", std::string("Bopeebo (Hard)"), std::string("dad"), true,
                                  90000.0);
}
BENCHMARK(BM_Presence_Floor_RecordingOnly);
