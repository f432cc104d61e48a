// The desktop dialogs behind DRUMVALE_FILE_DIALOG=native, with stand-ins for
// zenity and kdialog: small shell scripts written into a folder that alone
// makes up PATH. They record the arguments they were given and answer as
// each test scripts them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/display/FileFilter.h"
#include "platform/display/FileReference.h"
#include "platform/display/NativeFileDialog.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/FileSystem.h"

using namespace platform::display;
using platform::rt::Callable;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;

namespace native_file_dialog_test {

// An environment variable set for one test and put back after it.
class ScopedVariable {
 public:
  // An unset variable leaves _old empty, so it is unset again afterwards and not left as an empty
  // string, which programs may treat differently.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    set(value);
  }
  ~ScopedVariable() { set(_old); }
  // A copy would put the old value back a second time, perhaps over a newer one.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) setenv(_name, value->c_str(), 1);
    else unsetenv(_name);
  }
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals and a
  // constant.
  const char* _name;
  std::optional<std::string> _old;
};

class NativeFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("dv-native-dialog-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "data");
    // Programs installed on the machine cannot be found through this PATH. The scripts must
    // therefore get by with /bin/sh and what the shell has built in.
    path.emplace("PATH", (root / "bin").string());
    // The folder for saved files is looked up under this one, so a test writes nothing into the
    // user's own data folder.
    dataHome.emplace("XDG_DATA_HOME", (root / "data").string());
    // The desktop decides which program is tried first, so the one the tests happen to run on must
    // not show through.
    desktop.emplace("XDG_CURRENT_DESKTOP", std::nullopt);
    setting.emplace(NativeFileDialog::SETTING, std::string("native"));
    savedLastFolder = FileReference::lastFolder;
    // With no last folder the dialog starts in its default folder, which is what editorFiles()
    // names.
    FileReference::lastFolder.clear();
    savedBackend = FileReference::get_backend();
    fallback = std::make_shared<ScriptedFileDialog>();
    native = std::make_shared<NativeFileDialog>(fallback);
    FileReference::set_backend(native);
    FileReference::set_noticeHandler([this](const std::string& text, bool) { notices.push_back(text); });
  }
  void TearDown() override {
    // The static backend shares ownership of the native dialog, so it is replaced first; the reset
    // below can then release the dialog while its variables and folder still exist.
    FileReference::set_backend(savedBackend);
    FileReference::set_noticeHandler(nullptr);
    native.reset();
    FileReference::lastFolder = savedLastFolder;
    setting.reset();
    desktop.reset();
    dataHome.reset();
    path.reset();
    std::filesystem::remove_all(root);
  }

  // A stand-in program: it writes its arguments, one a line, to
  // "<name>.args", then runs `body` (shell).
  void program(const std::string& name, const std::string& body) {
    const std::string file = (root / "bin" / name).string();
    // The quoted "$@" keeps an argument with blanks on one line, though one with a line break
    // would read as two. Each run overwrites the record, so a test must read it before the next
    // run. The path stands in single quotes and must not contain one.
    FileSystem::saveContent(file, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                      (root / (name + ".args")).string() + "'\n" + body + "\n");
    // Without the execute permission the PATH search would pass the script over.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  std::vector<std::string> argumentsOf(const std::string& name) const {
    std::vector<std::string> lines;
    const auto file = root / (name + ".args");
    // A program that was never started gives an empty list, which is how a test shows that nothing
    // ran.
    if (!std::filesystem::exists(file)) return lines;
    std::string text = FileSystem::getContent(file.string());
    // Only text closed by a line break counts: "a\nb\n" gives "a" from 0 to 1 and "b" from 2 to 3,
    // then the search from 4 finds nothing and ends the loop.
    for (size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
      lines.push_back(text.substr(from, to - from));
    return lines;
  }
  void listen(const Ref<FileReference>& file) {
    for (const char* type : {FileReference::SELECT, FileReference::CANCEL, FileReference::IO_ERROR,
                             FileReference::COMPLETE})
      file->addEventListener(type, Callable::from([this, type](Event*) { events.push_back(type); }));
  }
  // Frames go by until the program has answered.
  void settle() {
    // The limit turns a hanging script into a failed test instead of a run that never ends; a
    // steady clock is not moved by changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (native->get_running() > 0 && std::chrono::steady_clock::now() < until) {
      // The answer is taken in by this poll, so waiting without it would leave the request
      // running.
      FileReference::pollDialogs();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An ASSERT in a helper leaves only the helper; the calling test still runs on to its own
    // checks.
    ASSERT_EQ(native->get_running(), 0u) << "the stand-in program never ended";
  }
  std::string editorFiles() const { return (root / "data" / "drumvale" / "editor-files").string() + "/"; }

  std::filesystem::path root;
  std::optional<ScopedVariable> path, dataHome, desktop, setting;
  std::string savedLastFolder;
  std::shared_ptr<FileDialogBackend> savedBackend;
  std::shared_ptr<ScriptedFileDialog> fallback;
  std::shared_ptr<NativeFileDialog> native;
  std::vector<std::string> events;
  std::vector<std::string> notices;
};

// Prints the suggested path back, as if the user pressed Save at once.
constexpr const char* ACCEPT_SUGGESTION =
    "for a in \"$@\"; do case \"$a\" in --filename=*) printf '%s\\n' \"${a#--filename=}\";; esac; done";

}  // namespace native_file_dialog_test

using native_file_dialog_test::NativeFileDialogTest;

TEST_F(NativeFileDialogTest, ZenitySavesWithArgumentsNeverSeenByAShell) {
  program("zenity", native_file_dialog_test::ACCEPT_SUGGESTION);
  auto file = make<FileReference>();
  listen(file);
  // A shell would run the substitution and split at the blank and the ";".
  const std::string name = "my bf; $(touch pwned) `touch pwned`.json";
  // True means only that the request was taken on; the file is written once the program has
  // answered.
  ASSERT_TRUE(file->save("{\n\t\"a\": 1\n}", name));
  EXPECT_TRUE(events.empty()) << "the answer comes between frames, not at once";
  settle();

  const std::string target = editorFiles() + name;
  // The name arrives whole as part of one argument, with blanks, semicolon and substitutions
  // unchanged.
  EXPECT_EQ(argumentsOf("zenity"), (std::vector<std::string>{"--file-selection", "--title=Save file",
                                                             "--filename=" + target, "--save",
                                                             "--confirm-overwrite"}));
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(FileSystem::getContent(target), "{\n\t\"a\": 1\n}");
  EXPECT_EQ(FileSystem::readDirectory(editorFiles()), (std::vector<std::string>{name}))
      << "nothing but the file: no temporary file, nothing a shell made";
  EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned")) << "the program runs in our own folder";
  EXPECT_EQ(notices, (std::vector<std::string>{"Saved " + target}));
  EXPECT_TRUE(fallback->requests.empty());
}

TEST_F(NativeFileDialogTest, ZenityOpensWithTheFiltersAndTheLastFolder) {
  std::filesystem::create_directories(root / "mods" / "characters");
  const std::string chosen = (root / "mods" / "characters" / "bf.JSON").string();
  FileSystem::saveContent(chosen, "{}");
  // The dialog starts in "mods" but the chosen file lies one folder deeper, so the last folder
  // must visibly change after the answer.
  FileReference::lastFolder = (root / "mods").string();
  program("zenity", "printf '%s\\n' '" + chosen + "'");
  auto file = make<FileReference>();
  listen(file);
  file->browse({make<FileFilter>("JSON", "json")});
  settle();

  EXPECT_EQ(argumentsOf("zenity"),
            (std::vector<std::string>{"--file-selection", "--title=Open file",
                                      "--filename=" + (root / "mods").string() + "/", "--file-filter=JSON | *.json *.JSON"}));
  EXPECT_EQ(events, (std::vector<std::string>{"select"}));
  EXPECT_EQ(file->get_path(), chosen);
  EXPECT_EQ(file->get_name(), "bf.JSON");
  EXPECT_EQ(FileReference::lastFolder, (root / "mods" / "characters").string());
}

TEST_F(NativeFileDialogTest, KdialogServesWhenZenityIsMissingAndFirstOnKde) {
  // Saves where it was pointed; opens "bf.json" in the folder it was shown.
  program("kdialog", "case \"$3\" in --getsavefilename) printf '%s\\n' \"$4\";; *) printf '%s\\n' \"$4bf.json\";; esac");
  auto file = make<FileReference>();
  listen(file);
  file->save("{}", "bf.json");
  settle();
  EXPECT_EQ(argumentsOf("kdialog"),
            (std::vector<std::string>{"--title", "Save file", "--getsavefilename", editorFiles() + "bf.json"}));
  file->browse({make<FileFilter>("JSON", "json")});
  settle();
  EXPECT_EQ(argumentsOf("kdialog"), (std::vector<std::string>{"--title", "Open file", "--getopenfilename",
                                                              editorFiles(), "*.json *.JSON|JSON"}));
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "select"}));
  EXPECT_EQ(file->get_path(), editorFiles() + "bf.json");

  program("zenity", "exit 1");
  EXPECT_EQ(std::filesystem::path(NativeFileDialog::chosenProgram()).filename(), "zenity");
  // This sits on top of the fixture's own setting and ends with the test body, so the variable is
  // put back in the right order before TearDown runs.
  native_file_dialog_test::ScopedVariable kde("XDG_CURRENT_DESKTOP", std::string("KDE"));
  EXPECT_EQ(std::filesystem::path(NativeFileDialog::chosenProgram()).filename(), "kdialog");
}

TEST_F(NativeFileDialogTest, CancelAndFailuresGiveThePanelsOutcomes) {
  struct Case {
    const char* body;
    const char* event;
    const char* reason;
  } cases[] = {
      {"exit 1", "cancel", ""},
      {"echo 'Gtk-WARNING: cannot open display' >&2; exit 255", "ioError",
       "zenity ended with code 255: Gtk-WARNING: cannot open display"},
      {"exit 5", "ioError", "zenity ended with code 5"},
      {"exit 0", "ioError", "zenity gave no file"},
      {"kill -9 $$", "ioError", "zenity was stopped"},
      {"printf '%s\\n' '/'", "ioError", "Not a file: /"},
  };
  // The file exists before every case, so each can show that an unsuccessful save leaves the old
  // content in place.
  FileSystem::createDirectory(editorFiles());
  FileSystem::saveContent(editorFiles() + "bf.json", "old");
  for (const Case& c : cases) {
    // The script is rewritten for each case, and a new reference below keeps one case's error from
    // showing in the next.
    program("zenity", c.body);
    events.clear();
    notices.clear();
    auto file = make<FileReference>();
    listen(file);
    file->save("new", "bf.json");
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{c.event})) << c.body;
    // Text the program wrote to its error stream is added after the code: 255 comes with the
    // warning, while 5 wrote nothing and ends at the number. Exit code 0 without a path still
    // counts as a failure.
    EXPECT_EQ(file->get_lastError(), c.reason) << c.body;
    EXPECT_EQ(notices.size(), std::string(c.event) == "cancel" ? 0u : 1u) << c.body;
    EXPECT_EQ(FileSystem::getContent(editorFiles() + "bf.json"), "old") << c.body;
    // A request left pending would cause every later one on this reference to be refused.
    EXPECT_FALSE(file->get_pending()) << c.body;
  }
  EXPECT_TRUE(fallback->requests.empty());
}

TEST_F(NativeFileDialogTest, OurOwnDialogServesUnlessAskedAndAProgramIsThere) {
  testsupport::TraceCapture trace;
  auto file = make<FileReference>();
  listen(file);
  // Asked for, but nothing on PATH: the fallback, with a trace line.
  fallback->cancel();
  // No settle is needed here: the scripted fallback uses its queued answer within the call.
  file->save("x", "a.json");
  ASSERT_EQ(fallback->requests.size(), 1u);
  EXPECT_EQ(fallback->requests[0].suggestedName, "a.json");
  ASSERT_EQ(testsupport::traces().size(), 1u);
  EXPECT_EQ(testsupport::traces()[0],
            "DRUMVALE_FILE_DIALOG=native, but neither zenity nor kdialog is on PATH: using the game's own file dialog");

  // A program on PATH, but the setting unset: it is never started.
  program("zenity", "exit 0");
  for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>("panel")}) {
    // Each turn hides the fixture's "native" value and brings it back at the end of the loop body.
    native_file_dialog_test::ScopedVariable unset(NativeFileDialog::SETTING, value);
    fallback->cancel();
    file->browse({});
    EXPECT_EQ(native->get_running(), 0u);
  }
  // One request came from the save above and two from the loop.
  EXPECT_EQ(fallback->requests.size(), 3u);
  EXPECT_TRUE(argumentsOf("zenity").empty());
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "cancel", "cancel"}));
  // Using the fallback without having asked for a native dialog is the normal case and adds no
  // trace line.
  EXPECT_EQ(testsupport::traces().size(), 1u);
}

TEST(NativeFileDialogPath, OnlyExecutableFilesInAbsoluteFoldersCount) {
  const auto root = std::filesystem::temp_directory_path() / ("dv-native-path-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "a" / "zenity");  // a folder of that name
  std::filesystem::create_directories(root / "b");
  FileSystem::saveContent((root / "b" / "zenity").string(), "not executable");
  std::filesystem::create_directories(root / "c");
  FileSystem::saveContent((root / "c" / "zenity").string(), "#!/bin/sh\n");
  std::filesystem::permissions(root / "c" / "zenity", std::filesystem::perms::owner_all);
  // The search has to pass an empty entry, the relative ".", a folder named like the program and a
  // file without execute permission before it reaches the match in "c".
  native_file_dialog_test::ScopedVariable path(
      "PATH", ":.:" + (root / "a").string() + ":" + (root / "b").string() + ":" + (root / "c").string());
  EXPECT_EQ(NativeFileDialog::findOnPath("zenity"), (root / "c" / "zenity").string());
  // An empty string is the answer for a program that is not found.
  EXPECT_EQ(NativeFileDialog::findOnPath("kdialog"), "");
  EXPECT_EQ(NativeFileDialog::findOnPath("c/zenity"), "");
  std::filesystem::remove_all(root);
}
