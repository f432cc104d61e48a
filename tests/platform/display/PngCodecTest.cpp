// Hostile PNG headers: sizes the decoder must refuse before it allocates
// pixel memory for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Error.h"
#include "platform/display/PngCodec.h"

using platform::display::BitmapData;
using platform::display::PngCodec;

namespace {

uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A real small PNG whose header then claims another size (checksum mended,
// so only the size is wrong).
std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = PngCodec::encode(2, 2, std::vector<uint32_t>(4, 0xFF336699));
  putBigEndian(bytes, 16, width);
  putBigEndian(bytes, 20, height);
  putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17));
  return bytes;
}

std::string faultOf(const std::vector<uint8_t>& bytes) {
  try {
    PngCodec::decode(bytes, BitmapData::MAX_SIZE);
  } catch (const platform::display::Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(PngCodecTest, DeclaredSizesAreCheckedBeforeDecoding) {
  const struct {
    uint32_t width, height;
    const char* fault;
  } cases[] = {
      {16384, 16384, "unsupported size"},  // 256 M pixels: over the pixel limit
      {16385, 1, "unsupported size"},
      {1, 0x7FFFFFFF, "PNG image"},
      {8192, 8192, "cannot hold"},  // within the limits, but a few hundred bytes cannot fill it
      {16000, 16, "cannot hold"},
  };
  for (auto& c : cases) {
    std::vector<uint8_t> bytes = pngDeclaring(c.width, c.height);
    EXPECT_LT(bytes.size(), 400u);
    std::string fault = faultOf(bytes);
    EXPECT_NE(fault.find(c.fault), std::string::npos)
        << c.width << " x " << c.height << " gave: " << (fault.empty() ? "an image" : fault);
  }
  EXPECT_EQ(faultOf(pngDeclaring(2, 2)), "");
}

TEST(PngCodecTest, ALargeButFillableImageStillDecodes) {
  // One colour packs tightly: this checks the fill estimate is not too strict.
  std::vector<uint8_t> bytes = PngCodec::encode(2048, 2048, std::vector<uint32_t>(2048 * 2048, 0xFF000000));
  PngCodec::Image image = PngCodec::decode(bytes, BitmapData::MAX_SIZE);
  EXPECT_EQ(image.width, 2048);
  EXPECT_EQ(image.pixels.back(), 0xFF000000u);
}

TEST(PngCodecTest, PixelsLandInTheRoomGivenWhateverItHeld) {
  std::vector<uint32_t> drawn(12 * 7);
  for (size_t i = 0; i < drawn.size(); ++i) drawn[i] = 0x01020304u * static_cast<uint32_t>(i + 1);
  const std::vector<uint8_t> bytes = PngCodec::encode(12, 7, drawn);
  const std::vector<uint32_t> alone = PngCodec::decode(bytes, BitmapData::MAX_SIZE).pixels;
  ASSERT_EQ(alone.size(), drawn.size());
  // No room, too little, enough but holding an older picture, more than enough.
  for (size_t room : {size_t{0}, size_t{10}, drawn.size(), 4 * drawn.size()}) {
    std::vector<uint32_t> storage(room / 2, 0xDEADBEEFu);
    storage.reserve(room);
    const uint32_t* where = storage.data();
    PngCodec::Image image = PngCodec::decode(bytes, BitmapData::MAX_SIZE, std::move(storage));
    EXPECT_EQ(image.pixels, alone) << "room for " << room;
    if (room >= drawn.size()) {
      EXPECT_EQ(image.pixels.data(), where) << "decoded where the room was: " << room;
    }
  }
}
