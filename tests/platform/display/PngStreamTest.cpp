// A large picture decoded in bands on its own thread: the bands come in
// row order and make the whole decoder's picture; the thread ends once the
// picture is taken or the stream is cancelled; a bitmap loaded from such a
// file reads exactly as a decoded one, and small files are decoded whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PixelBlend.h"
#include "platform/display/PngCodec.h"
#include "platform/display/PngStream.h"
#include "platform/runtime/FileSystem.h"

using platform::display::BitmapData;
using platform::display::PixelBlend;
using platform::display::PngCodec;
using platform::display::PngStream;

namespace {

// 700 x 500 pixels: 1.4 MB decoded, past the streaming size.
std::vector<uint32_t> bigPicture() {
  std::vector<uint32_t> pixels(700 * 500);
  for (size_t p = 0; p < pixels.size(); ++p)
    pixels[p] = 0x01000000u * static_cast<uint32_t>(p % 253) + 0x00010307u * static_cast<uint32_t>(p / 700 % 97);
  return pixels;
}

std::shared_ptr<const std::vector<uint8_t>> bytesOf(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
  return std::make_shared<const std::vector<uint8_t>>(PngCodec::encode(width, height, pixels));
}

// Waits (a few seconds at most) for the stream threads begun since `count`
// were alive to have ended (others, of earlier tests, may end meanwhile).
bool threadsEndTo(int32_t count) {
  for (int i = 0; i < 500 && PngStream::live() > count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return PngStream::live() <= count;
}

TEST(PngStreamTest, BandsComeInRowOrderAndMakeTheWholePicture) {
  const std::vector<uint32_t> expected = bigPicture();
  const int32_t before = PngStream::live();
  auto stream = PngStream::start(bytesOf(700, 500, expected), 16384, "big.png");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->get_width(), 700);
  EXPECT_EQ(stream->get_height(), 500);
  // The bands are the texture's layout: premultiplied R, G, B, A bytes.
  std::vector<uint8_t> premultiplied;
  for (uint32_t p : expected) {
    const uint32_t q = PixelBlend::premultiply(p);
    premultiplied.insert(premultiplied.end(), {static_cast<uint8_t>(q >> 16), static_cast<uint8_t>(q >> 8),
                                               static_cast<uint8_t>(q), static_cast<uint8_t>(q >> 24)});
  }
  std::vector<uint8_t> got;
  PngStream::Band band;
  int32_t nextRow = 0;
  for (;;) {
    const PngStream::Next next = stream->next(band, std::chrono::seconds(5));
    ASSERT_NE(next, PngStream::Next::NOT_YET);
    if (next == PngStream::Next::END) break;
    ASSERT_EQ(band.firstRow, nextRow);
    got.insert(got.end(), band.rgba, band.rgba + static_cast<size_t>(band.rows) * 700 * 4);
    nextRow += band.rows;
    stream->done(band);
  }
  EXPECT_EQ(stream->get_error(), "");
  EXPECT_EQ(got, premultiplied);
  EXPECT_TRUE(threadsEndTo(before));
}

TEST(PngStreamTest, SmallPicturesAreNotStreamedAndCancelEndsTheThread) {
  EXPECT_FALSE(PngStream::start(bytesOf(100, 100, std::vector<uint32_t>(100 * 100, 0xFF112233u)), 16384, "small"));
  const int32_t before = PngStream::live();
  {
    // Never taken: its thread waits with its bands full until cancelled.
    auto stream = PngStream::start(bytesOf(700, 500, bigPicture()), 16384, "big.png");
    ASSERT_TRUE(stream);
    PngStream::Band band;
    ASSERT_EQ(stream->next(band, std::chrono::seconds(5)), PngStream::Next::BAND);
    EXPECT_EQ(band.firstRow, 0);
    stream->cancel();
    EXPECT_EQ(stream->next(band, std::chrono::milliseconds(1)), PngStream::Next::END);
  }
  EXPECT_TRUE(threadsEndTo(before));
}

TEST(PngStreamTest, ABitmapLoadedAsAStreamReadsAsADecodedOne) {
  const auto folder = std::filesystem::temp_directory_path() / ("dv_stream_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<uint32_t> expected = bigPicture();
  const std::string path = (folder / "big.png").string();
  platform::rt::FileSystem::saveBytes(path, PngCodec::encode(700, 500, expected));
  const int32_t before = PngStream::live();
  {
    auto bitmap = BitmapData::fromFile(path);
    ASSERT_TRUE(bitmap->get_stream()) << "nothing here takes the bands: the bitmap keeps its stream";
    EXPECT_EQ(bitmap->get_width(), 700);
    EXPECT_EQ(bitmap->get_height(), 500);
    EXPECT_EQ(BitmapData::streamingBitmaps().back(), bitmap.get());
    // A read on the processor drops the stream and decodes the picture whole.
    EXPECT_EQ(bitmap->getPixel32(699, 499), expected.back());
    EXPECT_FALSE(bitmap->get_stream());
    EXPECT_EQ(bitmap->pixelData(), expected);
    EXPECT_TRUE(BitmapData::streamingBitmaps().empty() || BitmapData::streamingBitmaps().back() != bitmap.get());
    // A bitmap let go while streaming stops its thread.
    auto untaken = BitmapData::fromFile(path);
    EXPECT_TRUE(untaken->get_stream());
  }
  EXPECT_TRUE(threadsEndTo(before));
  std::filesystem::remove_all(folder);
}

}  // namespace
