#pragma once
// Shared pieces of the game's tests: trace capture, a private save folder
// for the process, and a small game folder (assets, libraries, mods) made
// in a temporary directory that becomes the working folder while a test runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClientPrefs.h"
#include "TestSupport.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

namespace gametest {

using testsupport::captureTrace;
using testsupport::TraceCapture;
using testsupport::traces;
inline int countTraces(const std::string& line) {
  int n = 0;
  for (auto& t : traces()) n += t == line;
  return n;
}


inline std::string makeTempDir(const char* tag) {
  std::string templ = (std::filesystem::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
  // Never an empty name: callers build paths on it, and "" + "/assets"
  // would put their links at the top of the file system.
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("cannot make a temporary folder " + templ + ": " + std::strerror(errno));
  return templ;
}

// Saves of the whole test program go under a folder of its own.
struct PrivateSaveFolder {
  PrivateSaveFolder() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous = old;
    root = makeTempDir("dv-game-saves");
    setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  ~PrivateSaveFolder() {
    if (previous) setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string root;
  std::optional<std::string> previous;
};

// The settings slot bound as the title screen binds it, in a save folder of
// its own that is gone afterwards.
struct SettingsSlots {
  SettingsSlots() { bind(); }
  ~SettingsSlots() {
    forget();
    flixel::FlxG::save = platform::rt::make<flixel::util::FlxSave>();
  }
  // The open records are dropped: the next bind reads the disk again.
  static void forget() {
    if (flixel::FlxG::save) flixel::FlxG::save->destroy();
    platform::storage::SharedObject::getLocal(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH))->close();
    platform::storage::SharedObject::getLocal(ClientPrefs::CONTROLS_SAVE_NAME, std::string(ClientPrefs::SAVE_PATH))
        ->close();
  }
  // FlxG.save bound again, as the title screen of a new run binds it.
  static void bind() {
    flixel::FlxG::save = platform::rt::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind(ClientPrefs::SAVE_NAME, std::string(ClientPrefs::SAVE_PATH));
  }
  static platform::rt::Ref<platform::rt::Record> data() { return flixel::FlxG::save->data; }
  static platform::rt::Ref<platform::rt::Record> controlsData() {
    return platform::storage::SharedObject::getLocal(ClientPrefs::CONTROLS_SAVE_NAME,
                                                     std::string(ClientPrefs::SAVE_PATH))
        ->data;
  }
  PrivateSaveFolder folder;
};

inline void makeParent(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

inline void writeFile(const std::string& path, const std::string& text) {
  makeParent(path);
  std::ofstream(path, std::ios::binary) << text;
}

inline void writePng(const std::string& path, int32_t width, int32_t height, uint32_t color) {
  makeParent(path);
  platform::rt::make<platform::display::BitmapData>(width, height, true, color)->savePng(path);
}

// The game folder of the tests, as the working folder:
//   assets/           images/menuBG.png (4 x 2), data/notes.txt
//   assets/shared/    images/x.png, images/sharedOnly.png
//   assets/week2/     images/x.png
//   mods/modA/        images/menuBG.png (8 x 8), data/modOnly.json
//   mods/modB/        (no menuBG)
//   mods/images/, mods/Images/ (folders), mods/readme.txt (a plain file)
struct GameFolder {
  GameFolder() {
    root = makeTempDir("dv-game-folder");
    writePng(root + "/assets/images/menuBG.png", 4, 2, 0xFF0000FF);
    writeFile(root + "/assets/data/notes.txt", "packaged notes");
    writePng(root + "/assets/shared/images/x.png", 2, 2, 0xFF00FF00);
    writePng(root + "/assets/shared/images/sharedOnly.png", 2, 2, 0xFF00FF00);
    writePng(root + "/assets/week2/images/x.png", 3, 3, 0xFFFF0000);
    writePng(root + "/mods/modA/images/menuBG.png", 8, 8, 0xFFFFFF00);
    writeFile(root + "/mods/modA/data/modOnly.json", "{}");
    std::filesystem::create_directories(root + "/mods/modB");
    std::filesystem::create_directories(root + "/mods/images");
    std::filesystem::create_directories(root + "/mods/Images");
    writeFile(root + "/mods/readme.txt", "not a mod");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root);
  }
  ~GameFolder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  std::string root;
  std::filesystem::path previous;
};

#ifdef DV_CONTENT_DIR
// The generated game folder (the build's content tree) as the working
// folder, seen through a folder of this test's own: "assets/" and "mods/"
// link to the generated ones, and "modsList.txt" is a copy. Screens opened
// on it may rewrite the list (the mods menu does on entry); test programs
// running at the same time share the generated tree, so the list they read
// must never be one caught half-written or put back by another.
struct ContentFolder {
  ContentFolder() : previous(std::filesystem::current_path()) {
    const std::filesystem::path game = std::filesystem::path(DV_CONTENT_DIR).parent_path();
    root = makeTempDir("dv-content-folder");
    std::filesystem::create_directory_symlink(DV_CONTENT_DIR, root + "/assets");
    std::filesystem::create_directory_symlink(game / "mods", root + "/mods");
    std::error_code ec;
    std::filesystem::copy_file(game / kModsList, root + "/" + kModsList, ec);
    std::filesystem::current_path(root);
  }
  ~ContentFolder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);  // the links, not what they point to
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  static constexpr const char* kModsList = "modsList.txt";
  std::filesystem::path previous;
  std::string root;
};

// A game folder of its own as the working folder: the generated assets
// linked in as "assets/" (read only) beside an empty "mods/" to write into.
struct LinkedContentFolder {
  LinkedContentFolder() : previous(std::filesystem::current_path()) {
    root = makeTempDir("dv-linked-content");
    std::filesystem::create_directory_symlink(DV_CONTENT_DIR, root + "/assets");
    std::filesystem::create_directories(root + "/mods");
    std::filesystem::current_path(root);
  }
  ~LinkedContentFolder() {
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  LinkedContentFolder(const LinkedContentFolder&) = delete;
  LinkedContentFolder& operator=(const LinkedContentFolder&) = delete;
  std::string root;
  std::filesystem::path previous;
};
#endif

}  // namespace gametest
