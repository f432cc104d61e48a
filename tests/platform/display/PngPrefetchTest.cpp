// Pictures decoded ahead on workers: a load takes exactly what it would have
// decoded itself, faults included, and the prefetch leaves nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Error.h"
#include "platform/display/PngCodec.h"
#include "platform/display/PngPrefetch.h"
#include "platform/runtime/FileSystem.h"

using platform::display::BitmapData;
using platform::display::PngCodec;
using platform::display::PngPrefetch;

namespace {

namespace fs = std::filesystem;

// A folder of pictures, each with pixels of its own, and broken files.
class PngPrefetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("dv_prefetch_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (int i = 0; i < 6; ++i) {
      const int32_t w = 40 + 7 * i, h = 30 + 5 * i;
      std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
      // Every channel varies, alpha included, so any reordering shows.
      for (size_t p = 0; p < pixels.size(); ++p)
        pixels[p] = 0x01000000u * static_cast<uint32_t>(p % 251) + 0x00010203u * static_cast<uint32_t>(i + p % 83);
      pictures.push_back(file("picture" + std::to_string(i) + ".png", PngCodec::encode(w, h, pixels)));
    }
    std::vector<uint8_t> png = PngCodec::encode(8, 8, std::vector<uint32_t>(64, 0xFF336699));
    truncated =
        file("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    garbage = file("garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    missing = (folder / "missing.png").string();
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (folder / name).string();
    platform::rt::FileSystem::saveBytes(path, bytes);
    return path;
  }
  // The loader's text for the file, or its pixels as one text of words.
  static std::string outcome(const std::string& path) {
    try {
      auto bitmap = BitmapData::fromFile(path);
      std::string words = std::to_string(bitmap->get_width()) + "x" + std::to_string(bitmap->get_height()) + ":";
      for (uint32_t p : bitmap->pixelData()) words += std::to_string(p) + ",";
      return words;
    } catch (const platform::display::Error& e) {
      return std::string("fault: ") + e.what();
    }
  }

  fs::path folder;
  std::vector<std::string> pictures;
  std::string truncated, garbage, missing;
};

}  // namespace

TEST_F(PngPrefetchTest, ALoadTakesWhatItWouldHaveDecodedItselfFaultsIncluded) {
  std::vector<std::string> files = pictures;
  files.insert(files.end(), {truncated, garbage, missing});
  std::vector<std::string> alone;
  for (const std::string& f : files) alone.push_back(outcome(f));
  // No workers: every take decodes on the spot. Two: most are done ahead.
  for (int32_t workers : {0, 2, 8}) {
    PngPrefetch prefetch(files, workers);
    ASSERT_EQ(PngPrefetch::current(), &prefetch);
    EXPECT_LE(prefetch.get_threads(), workers);
    // Taken against the order given: waiting on a worker or decoding here.
    for (size_t i = files.size(); i-- > 0;) EXPECT_EQ(outcome(files[i]), alone[i]) << files[i] << ", " << workers;
    EXPECT_EQ(prefetch.get_taken(), static_cast<int32_t>(files.size()));
    if (workers == 0) {
      EXPECT_EQ(prefetch.get_takenFromWorkers(), 0);
    }
  }
  EXPECT_EQ(PngPrefetch::current(), nullptr);
  EXPECT_NE(alone[6].find("cannot load image \"" + truncated + "\""), std::string::npos) << alone[6];
  EXPECT_NE(alone[8].find("cannot read image \"" + missing + "\""), std::string::npos) << alone[8];
}

TEST_F(PngPrefetchTest, EachResultIsTakenOnceAndOnlyForItsOwnFiles) {
  const std::string other = pictures[5];
  PngPrefetch prefetch({pictures[0], folder.string() + "/./" + fs::path(pictures[1]).filename().string(), pictures[0]},
                       2);
  EXPECT_EQ(prefetch.get_files(), 2) << "a repeat counts once";
  EXPECT_TRUE(prefetch.take(pictures[1])) << "paths meet after normalisation";
  EXPECT_FALSE(prefetch.take(pictures[1])) << "taken before";
  EXPECT_FALSE(prefetch.take(other)) << "not among its files";
  // A second load of a taken file reads it again, as without a prefetch.
  EXPECT_EQ(outcome(pictures[1]), outcome(pictures[1]));
  EXPECT_EQ(prefetch.get_taken(), 1);
}

TEST_F(PngPrefetchTest, APictureFromAWorkerLetsItsPixelsGoAndGetsThemBackExactly) {
  auto direct = BitmapData::fromFile(pictures[3]);
  PngPrefetch prefetch({pictures[3]}, 1);
  auto ahead = BitmapData::fromFile(pictures[3]);
  ASSERT_EQ(prefetch.get_taken(), 1);
  ASSERT_TRUE(ahead->releasePixels()) << "the PNG bytes came along: the pixels can be made again";
  EXPECT_EQ(ahead->pixelData(), direct->pixelData());
}

TEST_F(PngPrefetchTest, PrefetchesNestAndOneEndedEarlyDropsWhatWasNotTaken) {
  {
    PngPrefetch outer({pictures[0]}, 1);
    {
      // Ended at once, nothing taken: the files not begun are skipped, the
      // workers joined and the decoded results freed (the leak checker
      // sees them otherwise).
      PngPrefetch inner(pictures, 1);
      EXPECT_EQ(PngPrefetch::current(), &inner);
      EXPECT_FALSE(inner.take(pictures[0]).value().image.pixels.empty());
    }
    EXPECT_EQ(PngPrefetch::current(), &outer);
    EXPECT_TRUE(outer.take(pictures[0])) << "the inner one took its own copy";
  }
  EXPECT_EQ(PngPrefetch::current(), nullptr);
}
