// Rows decoded a band at a time come out exactly as the whole-picture
// decoder gives them, for every kind of file the row reader takes; the
// kinds it leaves to the whole decoder, and damaged files, are refused at
// open, and damage only the decoding can find stops it with a message.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/PngCodec.h"
#include "platform/display/PngRowReader.h"

using platform::display::PngCodec;
using platform::display::PngRowReader;

namespace {

constexpr int32_t kWidth = 301, kHeight = 37;

// Bytes of a picture in one of libpng's formats, every channel varying.
std::vector<uint8_t> pngOfKind(png_uint_32 format, bool colourMap = false) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = format;
  std::vector<uint8_t> map;
  if (colourMap) {
    image.colormap_entries = 256;
    for (int i = 0; i < 256; ++i)
      map.insert(map.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7),
                             static_cast<uint8_t>(i < 200 ? 255 : i)});
  }
  const size_t channels = colourMap ? 1 : PNG_IMAGE_SAMPLE_CHANNELS(format);
  const size_t sample = colourMap ? 1 : PNG_IMAGE_SAMPLE_COMPONENT_SIZE(format);
  std::vector<uint8_t> raw(static_cast<size_t>(kWidth * kHeight) * channels * sample);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>((i * 37 + i / 301 * 11) % 256);
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, colourMap ? map.data() : nullptr));
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, colourMap ? map.data() : nullptr));
  out.resize(size);
  return out;
}

std::vector<uint32_t> readInBands(PngRowReader& reader, int32_t band) {
  std::vector<uint32_t> pixels(static_cast<size_t>(reader.get_width() * reader.get_height()));
  for (int32_t y = 0; y < reader.get_height(); y += band)
    EXPECT_TRUE(reader.read(pixels.data() + static_cast<size_t>(y) * reader.get_width(), band)) << reader.get_error();
  return pixels;
}

uint32_t bigEndianAt(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// Where the first IDAT chunk's data starts, and its length.
std::pair<size_t, uint32_t> firstImageData(const std::vector<uint8_t>& png) {
  for (size_t at = 8; at + 12 <= png.size(); at += bigEndianAt(&png[at]) + 12)
    if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) return {at + 8, bigEndianAt(&png[at])};
  return {0, 0};
}

TEST(PngRowReaderTest, EveryKindItTakesReadsAsTheWholeDecoderDoes) {
  struct Kind {
    const char* name;
    png_uint_32 format;
    bool colourMap;
  };
  for (const Kind& kind : {Kind{"RGBA", PNG_FORMAT_RGBA, false}, Kind{"RGB", PNG_FORMAT_RGB, false},
                           Kind{"grey", PNG_FORMAT_GRAY, false}, Kind{"grey and alpha", PNG_FORMAT_GA, false},
                           Kind{"palette with alpha", PNG_FORMAT_RGBA_COLORMAP, true}}) {
    SCOPED_TRACE(kind.name);
    const std::vector<uint8_t> png = pngOfKind(kind.format, kind.colourMap);
    std::string whyNot;
    auto reader = PngRowReader::open(png, 16384, whyNot);
    ASSERT_TRUE(reader) << whyNot;
    ASSERT_EQ(reader->get_width(), kWidth);
    ASSERT_EQ(reader->get_height(), kHeight);
    // Bands that do not divide the height: the last one is short.
    EXPECT_EQ(readInBands(*reader, 5), PngCodec::decode(png, 16384).pixels);
    EXPECT_EQ(reader->get_rowsRead(), kHeight);
  }
}

TEST(PngRowReaderTest, KindsAndFaultsLeftToTheWholeDecoderAreRefusedAtOpen) {
  const std::vector<uint8_t> good = pngOfKind(PNG_FORMAT_RGBA);
  std::vector<uint8_t> flipped = good;
  flipped[firstImageData(good).first + 3] ^= 0x40;  // its checksum no longer matches
  const std::vector<uint8_t> cut(good.begin(), good.end() - 20);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t maxSide;
  };
  for (const Case& c : {Case{"16 bits a channel", pngOfKind(PNG_FORMAT_LINEAR_RGB_ALPHA), 16384},
                        Case{"a damaged chunk", flipped, 16384}, Case{"cut short", cut, 16384},
                        Case{"wider than allowed", good, 300}, Case{"no PNG", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 16384}}) {
    std::string whyNot;
    EXPECT_FALSE(PngRowReader::open(c.bytes, c.maxSide, whyNot)) << c.name;
    EXPECT_FALSE(whyNot.empty()) << c.name;
  }
}

// A file whose chunks are whole but whose compressed data is not: only the
// decoding finds it, and it stops there with libpng's text.
TEST(PngRowReaderTest, DamageInsideTheDataStopsTheReadWithItsText) {
  std::vector<uint8_t> png = pngOfKind(PNG_FORMAT_RGBA);
  const auto [data, length] = firstImageData(png);
  for (uint32_t i = length / 2; i < length; ++i) png[data + i] = 0xFF;
  const uLong sum = ::crc32(::crc32(0L, Z_NULL, 0), &png[data - 4], length + 4);
  for (int b = 0; b < 4; ++b) png[data + length + b] = static_cast<uint8_t>(sum >> (24 - 8 * b));
  std::string whyNot;
  auto reader = PngRowReader::open(png, 16384, whyNot);
  ASSERT_TRUE(reader) << whyNot;
  std::vector<uint32_t> rows(static_cast<size_t>(kWidth));
  bool ok = true;
  for (int32_t y = 0; y < kHeight && ok; ++y) ok = reader->read(rows.data(), 1);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(reader->get_error().empty());
  EXPECT_LT(reader->get_rowsRead(), kHeight);
  EXPECT_FALSE(reader->read(rows.data(), 1)) << "stays stopped";
}

}  // namespace
