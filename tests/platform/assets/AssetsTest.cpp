// File-backed assets: existence, text, bytes, bitmaps with and without the
// library cache, library prefixes, missing and broken files, the change event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Trace.h"

using platform::assets::Assets;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
namespace fs = std::filesystem;

namespace {

using testsupport::captureTrace;
using testsupport::traces;

// Builds a small content tree in a fresh temporary folder and points the static asset root at it.
// The root, trace sink and bitmap cache outlive a test, so TearDown puts back or empties each one
// before deleting the folder.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/dv_assets_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    _dir = pattern;
    fs::create_directories(_dir + "/assets/images");
    std::ofstream(_dir + "/assets/data.txt") << "line one\nline two";
    auto image = make<BitmapData>(3, 2, true, 0x80FF0000);
    // One opaque green pixel in the last corner of a half-transparent red image: a decoder that
    // swaps rows, columns or channels, or loses alpha, shows up in the pixel checks.
    image->setPixel32(2, 1, 0xFF00FF00);
    image->savePng(_dir + "/assets/images/red.png");
    // Begins like a PNG, so the name and the first bytes look right and only decoding can fail.
    std::ofstream(_dir + "/assets/images/broken.png") << "\x89PNG but not really";
    _oldRoot = Assets::get_rootDirectory();
    Assets::set_rootDirectory(_dir);
    traces().clear();
    _oldSink = platform::rt::Trace::setSink(captureTrace);
  }
  void TearDown() override {
    platform::rt::Trace::setSink(_oldSink);
    Assets::set_rootDirectory(_oldRoot);
    // Tests reuse the same ids, so a bitmap left here would be handed to a later test in place of
    // a newly decoded one.
    Assets::get_cache()->clear();
    fs::remove_all(_dir);
  }

  std::string _dir;

 private:
  std::string _oldRoot;
  platform::rt::Trace::Sink _oldSink = nullptr;
};

}  // namespace

TEST_F(AssetsTest, ExistsForFilesOnly) {
  EXPECT_TRUE(Assets::exists("assets/data.txt"));
  // The prefix is dropped and the rest, which already starts in a content folder, is used as it
  // is.
  EXPECT_TRUE(Assets::exists("shared:assets/data.txt")) << "a library prefix names the same file";
  EXPECT_FALSE(Assets::exists("assets/missing.txt"));
  EXPECT_FALSE(Assets::exists("assets/images")) << "a folder is no asset";
  EXPECT_FALSE(Assets::exists(""));
  EXPECT_EQ(Assets::getPath("preload:assets/data.txt"), _dir + "/assets/data.txt");
  EXPECT_TRUE(traces().empty()) << "asking is not an error";
}

TEST_F(AssetsTest, TextAndBytes) {
  EXPECT_EQ(Assets::getText("assets/data.txt"), "line one\nline two");
  std::vector<uint8_t> bytes = Assets::getBytes("assets/data.txt");
  // Eight characters, one newline and eight more make 17: the bytes come back unconverted.
  EXPECT_EQ(bytes.size(), 17u);
  EXPECT_EQ(Assets::getText("assets/nope.txt"), "");
  EXPECT_TRUE(Assets::getBytes("assets/nope.bin").empty());
  // Only the two missing files leave a line, in the order they were asked for; the successful
  // reads leave none.
  ASSERT_EQ(traces().size(), 2u);
  EXPECT_NE(traces()[0].find("assets/nope.txt"), std::string::npos) << traces()[0];
}

TEST_F(AssetsTest, BitmapsAreNewUnlessCached) {
  auto a = Assets::getBitmapData("assets/images/red.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->get_width(), 3);
  EXPECT_EQ(a->getPixel32(0, 0), 0x80FF0000u);
  EXPECT_EQ(a->getPixel32(2, 1), 0xFF00FF00u);
  auto b = Assets::getBitmapData("assets/images/red.png", false);
  EXPECT_NE(a.get(), b.get()) << "every uncached call decodes anew";

  auto c1 = Assets::getBitmapData("assets/images/red.png", true);
  auto c2 = Assets::getBitmapData("assets/images/red.png", true);
  EXPECT_EQ(c1.get(), c2.get());
  EXPECT_TRUE(Assets::get_cache()->hasBitmapData("assets/images/red.png"));
  EXPECT_TRUE(Assets::get_cache()->removeBitmapData("assets/images/red.png"));
  // After the removal a cached call has to decode again. The variable c1 still holds the old
  // bitmap, so its address cannot be reused and comparing pointers is meaningful.
  EXPECT_NE(Assets::getBitmapData("assets/images/red.png", true).get(), c1.get());
}

TEST_F(AssetsTest, MissingAndBrokenImagesGiveNullWithATrace) {
  EXPECT_EQ(Assets::getBitmapData("assets/images/none.png"), nullptr);
  // Asked for with caching on, to show that a failed decode leaves no entry in the cache.
  EXPECT_EQ(Assets::getBitmapData("assets/images/broken.png", true), nullptr);
  EXPECT_FALSE(Assets::get_cache()->hasBitmapData("assets/images/broken.png"));
  ASSERT_EQ(traces().size(), 2u);
  EXPECT_NE(traces()[0].find("none.png"), std::string::npos) << traces()[0];
  EXPECT_NE(traces()[1].find("broken.png"), std::string::npos) << traces()[1];
}

TEST_F(AssetsTest, ChangeListenersHearNotifications) {
  int heard = 0;
  // Kept in a variable because the same Callable is needed again to remove the listener.
  auto listener = platform::rt::Callable::from([&](platform::display::Event* e) {
    EXPECT_EQ(e->get_type(), "change");
    ++heard;
  });
  Assets::addEventListener("change", listener);
  EXPECT_TRUE(Assets::hasEventListener("change"));
  Assets::notifyChange();
  Assets::removeEventListener("change", listener);
  // Sent after the removal, so the count has to stay at 1.
  Assets::notifyChange();
  EXPECT_EQ(heard, 1);
}

// Ids come from content a player downloads: whatever their form, they read
// nothing outside the asset folders, and answer as a missing file does.
TEST_F(AssetsTest, IdsThatLeaveTheAssetFoldersAreRefused) {
  fs::create_directories(_dir + "/mods/good");
  std::ofstream(_dir + "/mods/good/week.json") << "{}";
  std::ofstream(_dir + "/secret.txt") << "outside";
  // The id "assets/etc/passwd" looks confined as text; only following this link shows that it
  // leads outside.
  fs::create_symlink("/etc", _dir + "/assets/etc");
  // Two links in the same folder: this one leaves the content folders and is refused, while the
  // next one ends inside "assets" and is allowed. Being a link is therefore not the reason for a
  // refusal.
  fs::create_symlink(_dir + "/secret.txt", _dir + "/mods/good/secret.txt");
  fs::create_symlink(_dir + "/assets/data.txt", _dir + "/mods/good/data.txt");

  // The forms covered include climbing with "..", absolute paths, the same behind a library
  // prefix, a file beside the content folders, links leading out, backslashes, a drive letter and
  // a bare root folder.
  const char* refused[] = {
      "../../etc/passwd",         "/etc/passwd",      "assets/../../x",         "assets/../secret.txt",
      "shared:/etc/passwd",       "shared:../secret.txt", "shared:assets/../secret.txt", "secret.txt",
      "assets/etc/passwd",        "mods/good/secret.txt", "assets\\..\\secret.txt", "assets",
      "C:/etc/passwd",            "",
  };
  for (const char* id : refused) {
    // Cleared for each id, so an earlier refusal cannot satisfy the trace check of a later one.
    traces().clear();
    EXPECT_FALSE(Assets::exists(id)) << id;
    EXPECT_EQ(Assets::getText(id), "") << id;
    EXPECT_TRUE(Assets::getBytes(id).empty()) << id;
    EXPECT_EQ(Assets::getBitmapData(id), nullptr) << id;
    if (id[0]) {
      EXPECT_FALSE(traces().empty()) << "a refusal leaves a trace line: " << id;
    }
  }
  const std::pair<const char*, const char*> allowed[] = {
      {"assets/data.txt", "line one\nline two"},
      {"shared:assets/./data.txt", "line one\nline two"},
      {"mods/good/week.json", "{}"},
      {"mods/good/data.txt", "line one\nline two"},  // a link that stays inside the folders
  };
  for (auto& [id, text] : allowed) EXPECT_EQ(Assets::getText(id), text) << id;
}

// "lib:path" ids: a path that starts in a content folder is taken as it is;
// any other lies in its library's folder, "preload" and "default" meaning
// "assets/" itself.
TEST_F(AssetsTest, LibraryPrefixesNameTheLibraryFolder) {
  fs::create_directories(_dir + "/assets/week2/images");
  std::ofstream(_dir + "/assets/week2/images/x.txt") << "week two";
  // libraryPath only maps names and refuses nothing: "shared:/etc/passwd" still yields the
  // absolute path, and the reading calls are what turn it away. "week2:images/x.txt" gains
  // "assets/week2/", while the first case already starts in "assets" and gains nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"week2:assets/week2/images/x.txt", "assets/week2/images/x.txt"},
      {"week2:images/x.txt", "assets/week2/images/x.txt"},
      {"preload:data.txt", "assets/data.txt"},
      {"default:data.txt", "assets/data.txt"},
      {"assets/data.txt", "assets/data.txt"},
      {"shared:/etc/passwd", "/etc/passwd"},
  };
  for (auto& [id, path] : cases) EXPECT_EQ(Assets::libraryPath(id), path) << id;
  EXPECT_EQ(Assets::getText("week2:images/x.txt"), "week two");
  EXPECT_EQ(Assets::getText("default:data.txt"), "line one\nline two");
  // Nothing made a week3 folder, and the lookup does not fall back to week2, which has a file of
  // that name.
  EXPECT_FALSE(Assets::exists("week3:images/x.txt"));
  EXPECT_FALSE(Assets::exists("week2:../../secret.txt"));
}

TEST_F(AssetsTest, TypeNamesAndCacheClearingByPrefix) {
  EXPECT_EQ(platform::assets::assetTypeFromName("IMAGE"), platform::assets::AssetType::IMAGE);
  EXPECT_EQ(platform::assets::assetTypeFromName("SOUND"), platform::assets::AssetType::SOUND);
  EXPECT_EQ(platform::assets::assetTypeFromName("TEXT"), platform::assets::AssetType::TEXT);
  EXPECT_EQ(platform::assets::assetTypeFromName("text"), std::nullopt) << "type names are upper case";

  auto cache = Assets::get_cache();
  auto bitmap = make<BitmapData>(1, 1, true, 0);
  for (const char* id : {"songs/a/Inst.ogg", "songs/b", "songsX", "sounds/songs", "images/x"})
    cache->setBitmapData(id, bitmap);
  // The prefix is compared as plain text from the start of the id, not by folder. "songsX"
  // therefore goes too, while "sounds/songs" stays because the match is not at its start.
  cache->clear("songs");
  EXPECT_FALSE(cache->hasBitmapData("songs/a/Inst.ogg"));
  EXPECT_FALSE(cache->hasBitmapData("songs/b"));
  EXPECT_FALSE(cache->hasBitmapData("songsX"));
  EXPECT_TRUE(cache->hasBitmapData("sounds/songs"));
  EXPECT_TRUE(cache->hasBitmapData("images/x"));
  // Without a prefix the whole cache is emptied.
  cache->clear();
  EXPECT_FALSE(cache->hasBitmapData("images/x"));
}
