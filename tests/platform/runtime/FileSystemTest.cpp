/*
 * Exercises the static FileSystem calls against real files, checking contents, listings, path
 * forms and the errors thrown. The fixture makes a new temporary directory before a test and
 * removes it with its contents afterwards, so tests share no files and can run in any order.
 * Within a test the order does matter, since later checks build on what earlier calls saved or
 * deleted. Failures are expected as Error, and where the reason counts the message is checked too.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"

using platform::rt::Error;
using platform::rt::FileSystem;

namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters in place, so the pattern has to be
    // a writable string, and dir is taken from it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "dv-fs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string at(const std::string& name) const { return dir + "/" + name; }

  std::string dir;
};

TEST_F(FileSystemTest, SaveAndReadBack) {
  // The length is given because a plain literal would end at the NUL: 3 letters, 2 bytes for the
  // accented one, a line feed, the NUL and 4 letters make 11.
  const std::string text("caf\xC3\xA9\n\0tail", 11);
  FileSystem::saveContent(at("save.json"), text);
  EXPECT_EQ(FileSystem::getContent(at("save.json")), text);

  // Overwriting with something shorter leaves no trace of the old file or the temporary.
  FileSystem::saveContent(at("save.json"), "{}");
  EXPECT_EQ(FileSystem::getContent(at("save.json")), "{}");
  // Comparing the whole listing, not just the one name, is what would show a temporary file left
  // behind.
  EXPECT_EQ(FileSystem::readDirectory(dir), std::vector<std::string>{"save.json"});

  const std::vector<uint8_t> bytes{0, 255, 10, 13};
  FileSystem::saveBytes(at("raw.bin"), bytes);
  EXPECT_EQ(FileSystem::getBytes(at("raw.bin")), bytes);

  // An empty file is a valid result, not an error.
  FileSystem::saveContent(at("empty"), "");
  EXPECT_EQ(FileSystem::getContent(at("empty")), "");
}

TEST_F(FileSystemTest, BytesLandInTheRoomGivenWhateverItHeld) {
  std::vector<uint8_t> bytes(5000);
  // The values wrap at 256, so byte 37 holds 259 - 256 = 3. A shifted or missing stretch shows up
  // as a difference.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  FileSystem::saveBytes(at("raw.bin"), bytes);
  // No room, too little, enough (the reader's margin of 64 included) but
  // holding older bytes, more than enough.
  for (size_t room : {size_t{0}, size_t{100}, bytes.size() + 64, 3 * bytes.size()}) {
    // Half the room is filled with old bytes and the rest is only reserved. With room for 15000
    // there are 7500 old bytes, more than the file's 5000, so the result must also shrink to fit.
    std::vector<uint8_t> storage(room / 2, 0xAB);
    storage.reserve(room);
    // Taken before the move, because moving a vector hands over its buffer and leaves storage
    // without it.
    const uint8_t* where = storage.data();
    const std::vector<uint8_t> read = FileSystem::getBytes(at("raw.bin"), FileSystem::IMAGE_LIMIT, std::move(storage));
    EXPECT_EQ(read, bytes) << "room for " << room;
    // With room for 0 or 100 bytes the data cannot fit, so a different buffer is expected and just
    // the contents are compared.
    if (room >= bytes.size() + 64) {
      EXPECT_EQ(read.data(), where) << "read where the room was: " << room;
    }
  }
}

// The order is by byte value, not alphabetical: B is 0x42, the underscore 0x5F and a 0x61, so
// capitals come before lower case.
TEST_F(FileSystemTest, DirectoriesListSortedAndDelete) {
  // Creates the missing parent "sub" along the way.
  FileSystem::createDirectory(at("sub/deeper"));
  FileSystem::createDirectory(at("sub/deeper"));  // already there: fine
  for (const char* name : {"b.txt", "a.txt", "B.txt", "_z"}) FileSystem::saveContent(at(name), name);

  EXPECT_EQ(FileSystem::readDirectory(dir), (std::vector<std::string>{"B.txt", "_z", "a.txt", "b.txt", "sub"}));
  EXPECT_TRUE(FileSystem::isDirectory(at("sub")));
  EXPECT_FALSE(FileSystem::isDirectory(at("a.txt")));
  EXPECT_TRUE(FileSystem::exists(at("a.txt")));

  // Has to come before "deeper" is deleted, as that leaves "sub" empty.
  EXPECT_THROW(FileSystem::deleteDirectory(at("sub")), Error);  // not empty
  FileSystem::deleteDirectory(at("sub/deeper"));
  FileSystem::deleteFile(at("a.txt"));
  EXPECT_FALSE(FileSystem::exists(at("sub/deeper")));
  EXPECT_FALSE(FileSystem::exists(at("a.txt")));
  EXPECT_THROW(FileSystem::deleteFile(at("a.txt")), Error);
  // A plain file stands where the parent directory would have to be.
  EXPECT_THROW(FileSystem::createDirectory(at("b.txt/x")), Error);
}

TEST_F(FileSystemTest, MissingThingsThrow) {
  // Written out instead of using EXPECT_THROW so that the message, which must name the path, can
  // be compared.
  try {
    FileSystem::getContent(at("missing.txt"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "File not found: " + at("missing.txt"));
  }
  EXPECT_THROW(FileSystem::getBytes(at("missing.txt")), Error);
  EXPECT_THROW(FileSystem::getContent(dir), Error);
  EXPECT_THROW(FileSystem::readDirectory(at("missing")), Error);
  // Saving does not create missing parent directories.
  EXPECT_THROW(FileSystem::saveContent(at("missing/file.txt"), "x"), Error);
  EXPECT_THROW(FileSystem::saveContent(at("sub-is-missing/"), "x"), Error);
  EXPECT_FALSE(FileSystem::exists(at("missing.txt")));
}

TEST_F(FileSystemTest, Paths) {
  FileSystem::createDirectory(at("real"));
  std::filesystem::create_directory_symlink(at("real"), at("link"));
  // The temporary directory may itself be reached through a link, so the expected path is resolved
  // as well.
  const std::string real = std::filesystem::canonical(at("real")).string();

  EXPECT_EQ(FileSystem::fullPath(at("link/../real/.")), real);
  EXPECT_EQ(FileSystem::fullPath(at("link")), real);
  // Tidies the path as text, dropping the dot and the closing slash. Relative and empty paths
  // start from the current directory.
  EXPECT_EQ(FileSystem::absolutePath("/a/./b/"), "/a/b");
  EXPECT_EQ(FileSystem::absolutePath("x/y"), (std::filesystem::current_path() / "x/y").string());
  EXPECT_EQ(FileSystem::absolutePath(""), std::filesystem::current_path().string());
}


// The limit is inclusive: ten bytes pass a limit of 10 and fail a limit of 9.
TEST_F(FileSystemTest, AFileOverItsKindsLimitIsRefusedBeforeReading) {
  FileSystem::saveContent(at("ten.txt"), "0123456789");
  EXPECT_EQ(FileSystem::getContent(at("ten.txt"), 10), "0123456789");
  EXPECT_THROW(FileSystem::getContent(at("ten.txt"), 9), Error);
  EXPECT_THROW(FileSystem::getBytes(at("ten.txt"), 9), Error);
  // Files that report no size are cut off while reading.
  EXPECT_THROW(FileSystem::getContent("/proc/self/maps", 16), Error);

  // A sparse terabyte costs no disk but would need a terabyte of memory.
  std::error_code ec;
  FileSystem::saveContent(at("sparse.bin"), "x");
  // The 1 is widened first because shifting a 32-bit int by 40 is undefined. The error code form
  // lets a refusal skip the rest instead of throwing.
  std::filesystem::resize_file(at("sparse.bin"), std::uintmax_t{1} << 40, ec);
  if (ec) GTEST_SKIP() << "this file system has no sparse files";
  // The plus sign turns the lambdas into plain function pointers, giving them the one type an
  // initializer list needs.
  for (auto read : {+[](const std::string& p) { FileSystem::getContent(p); },
                    +[](const std::string& p) { FileSystem::getBytes(p); },
                    +[](const std::string& p) { FileSystem::getBytes(p, FileSystem::IMAGE_LIMIT); }}) {
    try {
      read(at("sparse.bin"));
      ADD_FAILURE() << "a terabyte was read";
    } catch (const Error& e) {
      // The message tells a refusal by size apart from some other Error on the way.
      EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
