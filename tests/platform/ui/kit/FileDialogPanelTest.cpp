// The kit's own file dialog, driven through the stage as a user would: it
// lists a folder's sub-folders and matching files, saves into the folder
// shown, asks before replacing, owns the keys and clicks while open, and
// shows the outcome.
#include "platform/ui/kit/FileDialogPanel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/display/FileFilter.h"
#include "platform/display/FileReference.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/FileSystem.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/KitTestGame.h"

using flixel::addons::ui::FileDialogNotice;
using flixel::addons::ui::FileDialogPanel;
using flixel::addons::ui::FlxUIButton;
using platform::display::Event;
using platform::display::FileFilter;
using platform::display::FileReference;
using platform::rt::Callable;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;
using uikit_test::KitTestGame;

namespace {

// Sets or clears the file system's immutable flag, which even the superuser
// cannot write through; false where the file system or the process's
// capabilities do not allow it.
bool setImmutable(const std::string& path, bool on) {
  // Opened read-only because the flag calls need no write access and a folder cannot be opened for
  // writing at all. O_NONBLOCK keeps the open from waiting on something like a pipe.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A missing path ends here with false. The clean-up code relies on that: it calls this for paths
  // that may not exist and ignores the result.
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // The flags just read are written back with one bit changed, so whatever else is set on the
    // file survives.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// The files of `folder` whose names start with `prefix` (a save's leftovers).
std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception. An empty result therefore proves something only if the folder exists, which the
  // caller checks first.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test: ".bf.json.1" passes for the prefix ".bf.json.", "bf.json" does not.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Gives each test its own game folder, made the working directory, with a mods/ folder holding
// Alpha/ and characters/. The tests drive one FileReference and read the outcome from `events`,
// the panel and the disk.
class FileDialogPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileReference::set_backend(std::make_shared<FileDialogPanel::Backend>());
    // The game's folder is a fresh one: its mods/ is a root the dialog writes into.
    previous = std::filesystem::current_path();
    game = (std::filesystem::temp_directory_path() /
            ("dv-panel-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
               .string();
    // Leftovers of an interrupted run would show up in the listings and turn a plain save into a
    // question about replacing.
    std::filesystem::remove_all(game);
    std::filesystem::create_directories(game);
    std::filesystem::current_path(game);
    // Must come after the change of working directory, since "mods" is relative to it. The slash
    // at the end lets tests append a name directly.
    folder = FileSystem::absolutePath("mods") + "/";
    std::filesystem::create_directories(folder + "characters");
    std::filesystem::create_directories(folder + "Alpha");
    // The dialogs open where the last one was: here, not in the user's data folder.
    FileReference::lastFolder = folder;
    file = make<FileReference>();
    // Each listener appends its own event type, so `events` holds what fired, in order. `type` is
    // captured by value because the loop variable is gone when the event arrives; `this` is a
    // plain pointer, valid only while the fixture lives.
    for (const char* type : {FileReference::SELECT, FileReference::CANCEL, FileReference::IO_ERROR,
                             FileReference::COMPLETE})
      file->addEventListener(type, Callable::from([this, type](Event*) { events.push_back(type); }));
  }
  void TearDown() override {
    // The last folder is static and would otherwise point the next test at a folder deleted below.
    FileReference::lastFolder.clear();
    std::filesystem::current_path(previous);
    std::error_code ignored;
    // A test that stops at a failed assertion can leave immutable flags or a read-only folder
    // behind. Both are undone before the removal, which could not delete the contents otherwise.
    setImmutable(folder + "characters/bf.json", false);
    setImmutable(folder + "characters", false);
    std::filesystem::permissions(folder + "characters", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(game, ignored);
  }

  // The panel opens at the next frame, over the screen.
  FileDialogPanel* opened() {
    kit.frame();
    FileDialogPanel* panel = FileDialogPanel::get_open();
    // Goes back to mods/ whatever folder the dialog chose, because an earlier save in the same
    // test moves the last folder, for example to Alpha/. Typed relative paths in the tests count
    // on this.
    if (panel) panel->openFolder(folder);
    return panel;
  }

  KitTestGame kit;
  std::filesystem::path previous;
  // `game` has no slash at the end and `folder` has one, hence game + "/outside.json" but folder +
  // "bf.json".
  std::string game, folder;
  Ref<FileReference> file;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(FileDialogPanelTest, SavesIntoTheFolderShownAndTellsSo) {
  // The suggested name carries a folder part, which must be dropped: the path shown next is
  // mods/bf.json, not a file beside mods/.
  file->save("{}", "../bf.json");
  FileDialogPanel* panel = opened();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->get_pathText(), folder + "bf.json");
  // Saving lists folders only.
  EXPECT_EQ(panel->get_entries(), (std::vector<std::string>{"Alpha/", "characters/"}));
  // Entry 0 is Alpha/, so 1 is characters/. Picking a folder enters it and takes the file name
  // along.
  panel->pickEntry(1);
  EXPECT_EQ(panel->get_pathText(), folder + "characters/bf.json");
  // 13 is the Enter key, and 27 in the other tests is Escape.
  kit.press(13);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(FileSystem::getContent(folder + "characters/bf.json"), "{}");
  EXPECT_EQ(FileDialogNotice::instance()->get_shownText(), "Saved " + folder + "characters/bf.json");
  kit.frame();
  EXPECT_EQ(FileDialogPanel::get_open(), nullptr);
  // The next dialog opens where this one saved.
  EXPECT_EQ(FileReference::lastFolder + "/", folder + "characters/");
}

TEST_F(FileDialogPanelTest, AsksBeforeReplacingAFile) {
  FileSystem::saveContent(folder + "bf.json", "old");
  file->save("new", "bf.json");
  FileDialogPanel* panel = opened();
  ASSERT_NE(panel, nullptr);
  kit.press(13);
  EXPECT_TRUE(panel->get_confirming());
  EXPECT_EQ(FileSystem::getContent(folder + "bf.json"), "old");
  kit.press(27);  // back from the question, the dialog stays
  EXPECT_FALSE(panel->get_confirming());
  // Escape on the question only takes the question back; a cancel event here would mean that the
  // whole dialog had been given up.
  EXPECT_TRUE(events.empty());
  // The question was dropped, so the first Enter asks it again and the second one answers it.
  kit.press(13);
  kit.press(13);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(FileSystem::getContent(folder + "bf.json"), "new");
}

TEST_F(FileDialogPanelTest, OpenListsMatchingFilesAndOwnsTheInput) {
  // The upper-case ending checks that the "json" filter ignores case, and notes.txt checks that
  // other files are left out.
  FileSystem::saveContent(folder + "b.JSON", "{}");
  FileSystem::saveContent(folder + "a.json", "{}");
  FileSystem::saveContent(folder + "notes.txt", "");
  // A button of the screen, under the panel's middle.
  int clicks = 0;
  auto beneath = make<FlxUIButton>(600, 350, std::string("x"), Callable::from([&clicks]() { ++clicks; }));
  kit.screen->add(beneath);
  std::vector<Ref<FileFilter>> filters{make<FileFilter>("JSON", "json")};
  file->browse(filters);
  FileDialogPanel* panel = opened();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->get_entries(), (std::vector<std::string>{"Alpha/", "characters/", "a.json", "b.JSON"}));
  // The click lands 10 pixels right of and 5 below the button's corner, so the button would count
  // it if the panel let it through.
  kit.click(610, 355);
  EXPECT_EQ(clicks, 0);
  kit.press(27);
  EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));
  kit.frame();
  EXPECT_EQ(FileDialogPanel::get_open(), nullptr);
  file->browse(filters);
  panel = opened();
  ASSERT_NE(panel, nullptr);
  // Two folders and a.json come first, so entry 3 is b.JSON.
  panel->pickEntry(3);
  kit.press(13);
  // `events` is not cleared between the two dialogs, so the cancel of the first is still in front.
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "select"}));
  EXPECT_EQ(file->get_name(), "b.JSON");
}

TEST_F(FileDialogPanelTest, TypedPathsAreReadAgainstTheFolderShownAndStayInsideTheRoots) {
  FileSystem::saveContent(folder + "taken.json", "old");
  // Beside mods/ and not in it: still within the test's own folder, but outside the root.
  const std::string outside = game + "/outside.json";
  struct Case {
    const char* what;
    std::string typed;
    std::string written;  // "" when nothing is written
    std::string message;  // the start of the dialog's message, or of its question
  };
  // Relative paths start from mods/: "characters/../up.json" comes out as mods/up.json, while
  // "../evilweek.json" would land beside mods/. The long name is 295 letters plus ".json", 300 in
  // all. The cases share one folder and files written stay there, so a new case that expects a
  // write needs a name not used before, or it meets the replace question.
  const std::vector<Case> cases = {
      {"a plain name lands in the folder shown", "plain.json", folder + "plain.json", ""},
      {"a nested name lands below it", "characters/bf.json", folder + "characters/bf.json", ""},
      {"\"../\" inside the root stays inside", "characters/../up.json", folder + "up.json", ""},
      {"\"../\" out of the root is refused", "../evilweek.json", "", "Not saved: "},
      {"an absolute path inside a root", folder + "Alpha/abs.json", folder + "Alpha/abs.json", ""},
      {"an absolute path outside the roots", outside, "", "Not saved: "},
      {"an empty name", "", "", "Type a file name"},
      {"a folder alone is no file name", "Alpha/", "", ""},
      {"an existing file asks first", "taken.json", "", "Replace taken.json?"},
      {"missing folders ask first", "data/new-song/new-song.json", "", "Create " + folder + "data/new-song/?"},
      {"a 300-character name", std::string(295, 'n') + ".json", "", "The name is too long"},
      {"characters other systems refuse", "a:b?.json", "", "A name cannot hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    file->save("{}", "start.json");
    FileDialogPanel* panel = opened();
    ASSERT_NE(panel, nullptr);
    panel->set_pathText(c.typed);
    // Called once, so a case that leads to a question stops at the question, with nothing written
    // yet.
    panel->act();
    if (!c.written.empty()) {
      EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
      EXPECT_EQ(FileSystem::getContent(c.written), "{}");
      kit.frame();
      continue;
    }
    EXPECT_TRUE(events.empty()) << "the dialog stays open";
    // A question is shown as the panel's title, a refusal as its message.
    const std::string text = panel->get_confirming() ? panel->get_title() : panel->get_message();
    // Compares only the start. An empty expected text matches anything, so the "Alpha/" case
    // checks just that the dialog stays open without an event.
    EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
    // Twice, because with a question up the first cancel only takes that back.
    panel->cancel();
    panel->cancel();
    kit.frame();
  }
  EXPECT_FALSE(FileSystem::exists(outside)) << "nothing is written outside the roots";
  EXPECT_FALSE(FileSystem::exists(game + "/evilweek.json"));
  // Asking and then cancelling must leave the existing file as it was.
  EXPECT_EQ(FileSystem::getContent(folder + "taken.json"), "old");
}

TEST_F(FileDialogPanelTest, MakesFoldersByNameAndForATypedPathAfterAsking) {
  file->save("{}", "new-song.json");
  FileDialogPanel* panel = opened();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->makeFolder(""));
  EXPECT_EQ(panel->get_message(), "Type a folder name");
  // A name with a slash is refused whole; not even its first part, "a", may be created.
  EXPECT_FALSE(panel->makeFolder("a/b"));
  EXPECT_FALSE(FileSystem::exists(folder + "a"));
  ASSERT_TRUE(panel->makeFolder("data"));
  EXPECT_EQ(panel->get_folder(), folder + "data/") << "the new folder opens";
  EXPECT_EQ(panel->get_pathText(), folder + "data/new-song.json") << "the name goes along";

  // Read against data/, which the new folder made the folder shown, so the target is
  // mods/data/new-song/new-song.json.
  panel->set_pathText("new-song/new-song.json");
  kit.press(13);
  EXPECT_TRUE(panel->get_confirming());
  EXPECT_EQ(panel->get_title(), "Create " + folder + "data/new-song/?");
  EXPECT_FALSE(FileSystem::exists(folder + "data/new-song")) << "nothing is made before the answer";
  // This one Enter answers the question, makes the folder and writes the file.
  kit.press(13);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(FileSystem::getContent(folder + "data/new-song/new-song.json"), "{}");
}

TEST_F(FileDialogPanelTest, AFolderThatCannotBeWrittenIsToldInTheDialog) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  file->save("{}", "bf.json");
  FileDialogPanel* panel = opened();
  ASSERT_NE(panel, nullptr);
  // Only the owner's write bit goes, so the folder can still be entered and listed. It is taken
  // away after the dialog opened, and TearDown gives it back.
  std::filesystem::permissions(folder + "characters", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  panel->set_pathText("characters/bf.json");
  panel->act();
  // The problem is found while the dialog is still open, so it shows a message and no ioError is
  // sent.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(panel->get_message().rfind("Cannot write into " + folder + "characters/", 0), 0u) << panel->get_message();
  EXPECT_FALSE(FileSystem::exists(folder + "characters/bf.json"));
}

// What the superuser meets too: the folder shown turned into a file after
// the dialog opened, a typed path through a file, and folders or a file made
// immutable. The dialog says why, or the save fails with its notice, and
// nothing is written, not even half a file.
TEST_F(FileDialogPanelTest, AFolderOrFileSpoiledAfterTheDialogOpenedIsToldAndNothingIsWritten) {
  // Without a slash at the end, because the first case puts a plain file at this very path.
  const std::string characters = folder + "characters";
  struct Case {
    const char* what;
    std::function<bool()> spoil;  // false: this machine cannot make the case
    std::string typed;
    int acts;                     // Enter presses: a question asked first takes two
    std::string message;          // the start of the dialog's message, or "" when it closes
    std::string failedNotice;     // the start of the notice when the write itself fails
  };
  // Each case sets either `message` or `failedNotice`, and an empty `message` selects the checks
  // for a failed write. Cases with two acts spend the first on a question: create
  // notes.txt/deeper/, or replace bf.json.
  const std::vector<Case> cases = {
      {"the folder shown replaced by a file",
       [&] {
         std::filesystem::remove_all(characters);
         FileSystem::saveContent(characters, "not a folder");
         return true;
       },
       "characters/bf.json", 1, "Not saved: " + characters + " is a file, not a folder", ""},
      {"a typed path through a file",
       [&] {
         FileSystem::saveContent(folder + "notes.txt", "");
         return true;
       },
       "notes.txt/bf.json", 1, "Not saved: " + folder + "notes.txt is a file, not a folder", ""},
      {"missing folders below a file, after the question",
       [&] {
         FileSystem::saveContent(folder + "notes.txt", "");
         return true;
       },
       "notes.txt/deeper/bf.json", 2, "Cannot make " + folder + "notes.txt/deeper/: ", ""},
      {"the folder shown made immutable", [&] { return setImmutable(characters, true); }, "characters/bf.json", 1,
       "Cannot write into " + characters + "/: ", ""},
      {"the file to replace made immutable",
       [&] {
         FileSystem::saveContent(characters + "/bf.json", "old");
         return setImmutable(characters + "/bf.json", true);
       },
       "characters/bf.json", 2, "", "Could not save " + characters + "/bf.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    file->save("{\"new\": true}", "bf.json");
    FileDialogPanel* panel = opened();
    ASSERT_NE(panel, nullptr);
    // Runs after the dialog has opened on intact folders, so the panel has to notice the change
    // when it acts and cannot rely on what it listed.
    const bool made = c.spoil();
    if (made) {
      panel->set_pathText(c.typed);
      for (int i = 0; i < c.acts; ++i) panel->act();
      if (c.message.empty()) {
        EXPECT_EQ(events, (std::vector<std::string>{"ioError"}));
        const std::string notice = FileDialogNotice::instance()->get_shownText();
        EXPECT_EQ(notice.rfind(c.failedNotice, 0), 0u) << notice;
        EXPECT_EQ(FileSystem::getContent(characters + "/bf.json"), "old") << "the old file stays whole";
      } else {
        EXPECT_TRUE(events.empty()) << "the dialog stays open";
        EXPECT_EQ(panel->get_message().rfind(c.message, 0), 0u) << panel->get_message();
        EXPECT_FALSE(FileSystem::exists(characters + "/bf.json"));
      }
      // In the first case `characters` is a file by now and has nothing to list.
      if (FileSystem::isDirectory(characters)) {
        EXPECT_EQ(namesStartingWith(characters, ".bf.json."), std::vector<std::string>{}) << "no temporary file is left";
      }
    } else {
      std::cout << "[ SKIPPED  ] " << c.what << ": this file system keeps no immutable flag here\n";
    }
    // Also closes the dialog of a case that could not be made, where nothing was typed or pressed.
    if (FileDialogPanel::get_open()) {
      panel->cancel();
      panel->cancel();
    }
    kit.frame();
    // Undone for the next case.
    setImmutable(characters + "/bf.json", false);
    // The flags go first, as an immutable file or folder cannot be removed. Then characters/ is
    // made anew and empty, whether it ended as a file or a folder, since a bf.json left in it
    // would bring up the replace question in a later case.
    setImmutable(characters, false);
    std::error_code ignored;
    std::filesystem::remove_all(characters, ignored);
    std::filesystem::remove(folder + "notes.txt", ignored);
    std::filesystem::create_directories(characters);
  }
}

TEST_F(FileDialogPanelTest, TheDialogNamesTheRootsItWritesInto) {
  const std::vector<std::string> roots = FileDialogPanel::writableRoots();
  // Roots are listed in the same form as `folder`: absolute, with a slash at the end.
  EXPECT_NE(std::find(roots.begin(), roots.end(), folder), roots.end());
  EXPECT_TRUE(FileDialogPanel::insideRoots(folder + "x/y.json", roots));
  // The text begins with the root, yet the path leads to a file beside mods/, so ".." has to be
  // resolved before comparing.
  EXPECT_FALSE(FileDialogPanel::insideRoots(folder + "../y.json", roots));
  EXPECT_FALSE(FileDialogPanel::insideRoots(game + "/modsx/y.json", roots)) << "a name sharing the root's start";
}
