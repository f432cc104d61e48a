#pragma once
// The game-level targets' shared set-up: one windowless game per process,
// made on the first input, over a game folder of its own (the generated
// assets linked in read only as "assets/", and "mods/" with the shipped
// demo mod linked in, where the targets write their inputs) and a save folder of its own; both folders go
// when the process ends. A target that draws does so for one input in
// several, so a run stays fast.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "StageData.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Value.h"
#include "tests/engine/input/InputTestGame.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

class FuzzGame {
 public:
  // The process's game, made on first use.
  static FuzzGame& get() {
    // Never destroyed: the game's objects are released with the statics
    // they live in, and a second, earlier teardown would race them.
    static FuzzGame* game = new FuzzGame();
    return *game;
  }

  // `bytes` as the file at `path` (relative to the game folder), folders made.
  void write(const std::string& path, std::string_view bytes) const {
    std::filesystem::path file = std::filesystem::path(root) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void remove(const std::string& path) const {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(root) / path, ec);
  }

  // One frame (update and draw) of the running game.
  void frame() { game->frame(); }
  // `state` made current and given `frames` frames, then left for an empty
  // screen, which releases it.
  template <class T>
  void visit(platform::rt::Ref<T> state, int frames) {
    flixel::FlxG::switchState(state);
    for (int i = 0; i <= frames; ++i) frame();
    flixel::FlxG::switchState(platform::rt::make<flixel::FlxState>());
    frame();
  }
  // Song play on `song` for a few frames, bot play, no fades.
  void playSong(const platform::rt::Value& song, int frames = 3) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    PlayState::SONG = song;
    PlayState::isStoryMode = false;
    ClientPrefs::gameplaySettings->set("botplay", platform::rt::Value(true));
    visit(platform::rt::make<PlayState>(), frames);
    PlayState::SONG = platform::rt::Value();
    PlayState::curStage = "";
    StageData::forceNextDirectory.reset();
    Paths::currentTrackedAssets.clear();
    Conductor::reset();
  }
  // Enter pressed for one frame and let go: the accept control.
  void pressAccept() {
    game->key(true, kEnter);
    frame();
    game->key(false, kEnter);
    frame();
  }
  static constexpr int32_t kEnter = 13;

  // True for one call in `every`: the inputs that also get a frame drawn.
  bool oneIn(int every) { return ++_count % every == 0; }

  std::string root;
  testing_input::InputTestGame* game = nullptr;

 private:
  FuzzGame() {
    startOnce(&DV_FUZZ_STATIC_INIT);
    root = makeFolder("dv-fuzz-game");
    std::string saves = makeFolder("dv-fuzz-saves");
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    std::filesystem::create_directory_symlink(DV_CONTENT_DIR, root + "/assets");
    std::filesystem::create_directories(root + "/mods");
    // The shipped demo mod, so the mod folders searched are never only ours.
    std::filesystem::path shipped = std::filesystem::path(DV_CONTENT_DIR).parent_path() / "mods" / "lamplight";
    if (std::filesystem::exists(shipped)) std::filesystem::create_directory_symlink(shipped, root + "/mods/lamplight");
    std::filesystem::current_path(root);
    _folders = {root, saves};
    std::atexit([] { get().removeFolders(); });
    ClientPrefs::restoreDefaults();
    ClientPrefs::loadDefaultKeys();
    Conductor::reset();
    PlayerSettings::init();
    game = new testing_input::InputTestGame();
    flixel::FlxG::save = platform::rt::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH));
  }
  static std::string makeFolder(const char* tag) {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
    if (!mkdtemp(templ.data())) std::abort();
    return templ;
  }
  void removeFolders() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    for (const auto& folder : _folders) std::filesystem::remove_all(folder, ec);
  }

  std::vector<std::string> _folders;
  int _count = 0;
};

// The input cut into `parts` pieces at its first NUL bytes; the last piece
// takes the rest, missing pieces are empty.
inline std::vector<std::string> splitInput(const uint8_t* data, size_t size, size_t parts) {
  std::vector<std::string> pieces;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (pieces.size() + 1 < parts) {
    size_t cut = rest.find('\0');
    if (cut == std::string_view::npos) break;
    pieces.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
  }
  pieces.emplace_back(rest);
  pieces.resize(parts);
  return pieces;
}

inline std::string_view textOf(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
