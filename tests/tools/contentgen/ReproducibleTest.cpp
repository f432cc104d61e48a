// The generator gives the same bytes on every run, writes its tree only
// when every job succeeded, and refuses bad arguments with a message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ContentFiles.h"

namespace fs = std::filesystem;
namespace cf = contentfiles;

namespace {

// Gives each test a scratch folder of its own and runs the generator as a separate process through
// the shell, so a test judges it by exit status, stderr text and the files left on disk. Call
// run() before errors(), which reads the file that the latest run wrote.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    _scratch = fs::temp_directory_path() /
               ("contentgen-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder name can repeat from one test run to the next, so leftovers of a run that never
    // reached TearDown are cleared before they can count as output.
    fs::remove_all(_scratch);
    fs::create_directories(_scratch);
  }
  void TearDown() override { fs::remove_all(_scratch); }

  // `environment` ("NAME=value ") applies to the generator only.
  int run(const std::string& arguments, const std::string& environment = "") {
    // The environment text stands unquoted before the program, so the shell takes it as an
    // assignment for this one command; its trailing space keeps the two apart. The redirection
    // empties stderr.txt first, so messages of an earlier run cannot satisfy a later check.
    std::string command = environment + "\"" + DV_CONTENTGEN + "\" " + arguments + " 2>\"" +
                          (_scratch / "stderr.txt").string() + "\"";
    int status = std::system(command.c_str());
    // A process ended by a signal has no exit status; -1 keeps it from reading as success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors() { return cf::readText(_scratch / "stderr.txt"); }

  static std::map<std::string, std::string> tree(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Paths relative to the folder let trees in different places compare equal. Empty directories
    // leave no entry.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = cf::readText(entry.path());
    return files;
  }

  fs::path _scratch;
};

const char* const kSubset = "--only images/checkboxanim --only sounds/scrollMenu";

}  // namespace

TEST_F(Generator, SameBytesOnEveryRun) {
  ASSERT_EQ(run("--out \"" + (_scratch / "a").string() + "\" " + kSubset), 0) << errors();
  ASSERT_EQ(run("--out \"" + (_scratch / "b").string() + "\" " + kSubset), 0) << errors();
  std::map<std::string, std::string> a = tree(_scratch / "a"), b = tree(_scratch / "b");
  // Two empty trees would also compare equal, so the count comes first.
  ASSERT_EQ(a.size(), 3u);  // the atlas image, its description and the sound
  EXPECT_TRUE(a == b);
  // The build's own full run made the same bytes.
  for (const auto& [name, bytes] : a) EXPECT_EQ(cf::readText(cf::root() / name), bytes) << name;
}

TEST_F(Generator, ReplacesTheWholeTreeAndLeavesNoTemporaryFolder) {
  fs::path out = _scratch / "assets";
  // Only one job is selected below, yet this folder must go: a partial run replaces the tree and
  // does not merge into it.
  fs::create_directories(out / "stale");
  ASSERT_EQ(run("--out \"" + out.string() + "\" --only sounds/dialogue"), 0) << errors();
  EXPECT_FALSE(fs::exists(out / "stale"));
  EXPECT_TRUE(fs::exists(out / "sounds/dialogue.ogg"));
  EXPECT_FALSE(fs::exists(_scratch / "assets.tmp"));
}

TEST_F(Generator, BadArgumentsStopWithAMessageAndKeepTheOldTree) {
  fs::path out = _scratch / "assets";
  fs::create_directories(out / "kept");
  struct Case {
    std::string arguments, message;
  };
  // "kept" is made once, before the loop, so it has to survive all three failures in turn.
  const Case cases[] = {
      {"--out \"" + out.string() + "\" --only no-such-group", "no job matches"},
      {"--frobnicate", "unknown argument"},
      {"", "missing --out"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(run(c.arguments), 0) << c.arguments;
    EXPECT_NE(errors().find(c.message), std::string::npos) << errors();
    EXPECT_TRUE(fs::exists(out / "kept")) << c.arguments;
    EXPECT_FALSE(fs::exists(_scratch / "assets.tmp")) << c.arguments;
  }
}

TEST_F(Generator, TheClipIsTheSameOnEveryRunAndWithoutFfmpegTheRunFails) {
  ASSERT_EQ(run("--out \"" + (_scratch / "a").string() + "\" --only videos/"), 0) << errors();
  const std::string clip = cf::readText(_scratch / "a/videos/intro.mp4");
  ASSERT_GT(clip.size(), 1000u);
  // An MP4 opens with a four-byte box size, then the box type, hence offset 4.
  EXPECT_EQ(clip.substr(4, 4), "ftyp") << "an MP4 file";
  EXPECT_EQ(clip, cf::readText(cf::root() / "videos/intro.mp4")) << "the build's run made the same bytes";

  // The encoder is a program of the machine: without it the run stops with
  // a message naming the package, and the old tree stays.
  fs::create_directories(_scratch / "a/kept");
  // "kept" could only be added after the first run, since a successful run replaces the whole
  // tree.
  EXPECT_NE(run("--out \"" + (_scratch / "a").string() + "\" --only videos/", "PATH=/nonexistent "), 0);
  EXPECT_NE(errors().find("\"ffmpeg\" was not found"), std::string::npos) << errors();
  EXPECT_TRUE(fs::exists(_scratch / "a/kept"));
}
