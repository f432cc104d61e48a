// The file reference's outcomes through the scripted dialog: the bare-name
// rule, writes that never leave half a file, the notices, and one dialog at
// a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Clipboard.h"
#include "platform/display/FileFilter.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/FileSystem.h"

using namespace platform::display;
using platform::rt::Callable;
using platform::rt::FileSystem;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// A scripted backend stands in for the file dialog, so each save or browse can be followed to its
// outcome without a window. A test queues answers with choose, cancel or fail, then calls the
// reference, which sends events and notices that the fixture collects for comparison in order. The
// backend and the notice handler are static on the reference class, so the fixture sets them
// before each test and drops them after it. Bare names, filters and the clipboard need no dialog
// and are tested without the fixture.
class FileReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
    FileReference::set_noticeHandler([this](const std::string& text, bool ok) { notices.push_back({text, ok}); });
    folder = std::filesystem::temp_directory_path() /
             ("dv-fileref-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that stopped short may have left this folder behind, and the directory listing checked
    // below must hold only what the test itself wrote.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    FileReference::set_backend(nullptr);
    // The handler holds a pointer to this fixture, which is destroyed after the test, so it must
    // not stay installed.
    FileReference::set_noticeHandler(nullptr);
    std::filesystem::remove_all(folder);
  }
  // Records the events the reference sends, in order.
  void listen(const Ref<FileReference>& file) {
    // Each listener copies its own type pointer, so it still records the right name after the loop
    // has moved on.
    for (const char* type : {FileReference::SELECT, FileReference::CANCEL, FileReference::IO_ERROR,
                             FileReference::COMPLETE})
      file->addEventListener(type, Callable::from([this, type](Event*) { events.push_back(type); }));
  }
  std::string at(const std::string& name) const { return (folder / name).string(); }

  std::shared_ptr<ScriptedFileDialog> dialog;
  std::vector<std::pair<std::string, bool>> notices;
  std::vector<std::string> events;
  std::filesystem::path folder;
};

}  // namespace

TEST(FileReferenceName, SuggestedNamesBecomeBareFileNames) {
  struct Case {
    const char* given;
    const char* bare;
  } cases[] = {
      {"bf.json", "bf.json"},
      {"../../etc/passwd", "etcpasswd"},
      {"/tmp/x.json", "tmpx.json"},
      {"a\\b.json", "ab.json"},
      {"we\x01ird\n.json", "weird.json"},
      {"....", "untitled.json"},
      {"", "untitled.json"},
      {"/", "untitled.json"},
      {".", "untitled.json"},
  };
  // Separators and control characters are dropped and the rest is joined: "../../etc/passwd" gives
  // "etcpasswd", so no folder part survives. When nothing but dots is left, the name becomes
  // "untitled.json".
  for (const auto& c : cases) EXPECT_EQ(FileReference::bareName(c.given), c.bare) << c.given;
}

TEST(FileReferenceName, FiltersMatchExtensionsInAnyCase) {
  FileFilter json("JSON", "json");
  EXPECT_TRUE(json.matches("week1.JSON"));
  EXPECT_TRUE(json.matches("a.json"));
  EXPECT_FALSE(json.matches("json"));
  EXPECT_FALSE(json.matches("a.json.txt"));
  // Patterns are split at the semicolon, a leading "*." is optional, and the extensions are kept
  // in lower case.
  FileFilter several("Text", "*.txt;XML");
  EXPECT_EQ(several.extensions(), (std::vector<std::string>{"txt", "xml"}));
  EXPECT_TRUE(several.matches("a.xml"));
}

TEST_F(FileReferenceTest, SaveWritesTheFileAndTellsWhere) {
  auto file = make<FileReference>();
  listen(file);
  // The answer is queued first because the scripted dialog replies within the save call; the
  // events can then be checked straight away.
  dialog->choose(at("bf.json"));
  EXPECT_TRUE(file->save("{\n\t\"a\": 1\n}", "../bf.json"));
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_EQ(dialog->requests[0].suggestedName, "bf.json");
  EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
  EXPECT_EQ(FileSystem::getContent(at("bf.json")), "{\n\t\"a\": 1\n}");
  EXPECT_EQ(file->get_name(), "bf.json");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "Saved " + file->get_path());
  EXPECT_TRUE(notices[0].second);
  EXPECT_EQ(FileReference::lastFolder, std::filesystem::path(file->get_path()).parent_path().string());
}

TEST_F(FileReferenceTest, FailedWriteReportsAndLeavesTheOldFile) {
  FileSystem::saveContent(at("keep.json"), "old");
  // A folder in the file's place cannot be written over.
  std::filesystem::create_directories(folder / "busy.json");
  auto file = make<FileReference>();
  listen(file);
  dialog->choose(at("busy.json"));
  file->save("new", "busy.json");
  EXPECT_EQ(events, (std::vector<std::string>{"ioError"}));
  // The wording of the reason is left open here; the notice must only repeat it exactly.
  EXPECT_FALSE(file->get_lastError().empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "Could not save " + file->get_path() + ": " + file->get_lastError());
  EXPECT_FALSE(notices[0].second);
  EXPECT_EQ(FileSystem::getContent(at("keep.json")), "old");
  // No temporary file is left beside the target.
  EXPECT_EQ(FileSystem::readDirectory(folder.string()), (std::vector<std::string>{"busy.json", "keep.json"}));
}

TEST_F(FileReferenceTest, OutcomesOfTheOpenDialog) {
  FileSystem::saveContent(at("week1.json"), "{}");
  auto file = make<FileReference>();
  listen(file);
  // Three answers are queued and each browse call takes the next one, so the events come out as
  // select, cancel, ioError.
  dialog->choose(at("week1.json"));
  dialog->cancel();
  dialog->fail("gone");
  std::vector<Ref<FileFilter>> filters{make<FileFilter>("JSON", "json")};
  file->browse(filters);
  EXPECT_EQ(file->get_name(), "week1.json");
  EXPECT_EQ(FileSystem::getContent(file->get_path()), "{}");
  file->browse(filters);
  file->browse(filters);
  EXPECT_EQ(events, (std::vector<std::string>{"select", "cancel", "ioError"}));
  EXPECT_EQ(file->get_lastError(), "gone");
  EXPECT_EQ(dialog->requests[0].filterExtensions, (std::vector<std::string>{"json"}));
  // Opening gives no notice, even when it fails; in the save tests a finished or failed write
  // gives one.
  EXPECT_TRUE(notices.empty());
}

TEST_F(FileReferenceTest, SecondRequestWhileADialogIsOpenIsRefused) {
  // A backend that never answers keeps the dialog open.
  struct Silent : FileDialogBackend {
    int asked = 0;
    void browse(const Ref<FileReference>&, const std::vector<Ref<FileFilter>>&) override { ++asked; }
    void save(const Ref<FileReference>&, const std::string&) override { ++asked; }
  };
  auto silent = std::make_shared<Silent>();
  FileReference::set_backend(silent);
  auto file = make<FileReference>();
  EXPECT_TRUE(file->save("x", "a.json"));
  EXPECT_FALSE(file->browse());
  EXPECT_FALSE(file->save("y", "b.json"));
  // Of the three calls only the first reaches the backend; the refused ones stop in the reference.
  EXPECT_EQ(silent->asked, 1);
  // Any answer ends the open request, a cancel included, and the next browse is accepted.
  file->answerCancelled();
  EXPECT_TRUE(file->browse());
}

TEST(Clipboard, EmptyClipboardHoldsNoText) {
  using platform::app::Clipboard;
  Clipboard::set_text("");
  // An empty string is reported as no text at all, not as an empty value.
  EXPECT_FALSE(Clipboard::get_text().has_value());
  Clipboard::set_text("abc\ndef");
  EXPECT_EQ(Clipboard::get_text(), std::optional<std::string>("abc\ndef"));
  // The clipboard is static, so it is emptied again for whatever runs next in this process.
  Clipboard::set_text("");
}
