// The kit's own file dialog, driven through the stage as a user would: it
// lists a folder's sub-folders and matching files, saves into the folder
// shown, asks before replacing, owns the keys and clicks while open, and
// shows the outcome.
#include "platform/ui/kit/FileDialogPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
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

class FileDialogPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileReference::set_backend(std::make_shared<FileDialogPanel::Backend>());
    folder = (std::filesystem::temp_directory_path() /
              ("dv-panel-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                 .string() +
             "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "characters");
    std::filesystem::create_directories(folder + "Alpha");
    // The dialogs open where the last one was: here, not in the user's data folder.
    FileReference::lastFolder = folder;
    file = make<FileReference>();
    for (const char* type : {FileReference::SELECT, FileReference::CANCEL, FileReference::IO_ERROR,
                             FileReference::COMPLETE})
      file->addEventListener(type, Callable::from([this, type](Event*) { events.push_back(type); }));
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The panel opens at the next frame, over the screen.
  FileDialogPanel* opened() {
    kit.frame();
    FileDialogPanel* panel = FileDialogPanel::get_open();
    if (panel) panel->openFolder(folder);
    return panel;
  }

  KitTestGame kit;
  std::string folder;
  Ref<FileReference> file;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(FileDialogPanelTest, SavesIntoTheFolderShownAndTellsSo) {
  file->save("{}", "../bf.json");
  FileDialogPanel* panel = opened();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->get_pathText(), folder + "bf.json");
  // Saving lists folders only.
  EXPECT_EQ(panel->get_entries(), (std::vector<std::string>{"Alpha/", "characters/"}));
  panel->pickEntry(1);
  EXPECT_EQ(panel->get_pathText(), folder + "characters/bf.json");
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
  EXPECT_TRUE(events.empty());
  kit.press(13);
  kit.press(13);
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(FileSystem::getContent(folder + "bf.json"), "new");
}

TEST_F(FileDialogPanelTest, OpenListsMatchingFilesAndOwnsTheInput) {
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
  kit.click(610, 355);
  EXPECT_EQ(clicks, 0);
  kit.press(27);
  EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));
  kit.frame();
  EXPECT_EQ(FileDialogPanel::get_open(), nullptr);
  file->browse(filters);
  panel = opened();
  ASSERT_NE(panel, nullptr);
  panel->pickEntry(3);
  kit.press(13);
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "select"}));
  EXPECT_EQ(file->get_name(), "b.JSON");
}
