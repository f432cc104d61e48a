// The texture cache hands the heap's free memory back only once pixels have
// really been let go (decoded or plain pictures dropped after upload,
// textures of bitmaps that are gone): a bitmap drawn again and uploaded
// every frame, as a score text is, frees nothing and trims nothing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/display/PngStream.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Trace.h"
#include "platform/gl/Texture.h"
#include "platform/gl/TextureCache.h"
#include "tests/platform/gl/GlTestWindow.h"

using platform::display::BitmapData;
using platform::display::PngCodec;
using platform::gl::TextureCache;
using platform::rt::make;

namespace {

constexpr int kSide = 1024;  // 4 MB of pixels a bitmap

TEST(TextureCacheGlTest, OnlyPixelsLetGoTrimTheHeap) {
  testgl::window();
  auto cache = make<TextureCache>();

  // Drawn on, so it keeps its pixels; uploaded again after every change.
  auto canvas = make<BitmapData>(kSide, kSide, true, 0);
  for (int frame = 0; frame < 8; ++frame) {
    canvas->setPixel32(frame, 0, 0xFF00FF00u);
    cache->get(*canvas);
    cache->sweep();
  }
  EXPECT_EQ(cache->get_trims(), 0) << "32 MB uploaded, nothing let go";
  EXPECT_FALSE(canvas->get_pixelsReleased());

  // A plain picture keeps no pixels once the card has them.
  auto picture = make<BitmapData>(kSide, kSide, true, 0xFF336699u);
  cache->get(*picture);
  EXPECT_TRUE(picture->get_pixelsReleased());
  cache->sweep();
  EXPECT_EQ(cache->get_trims(), 1);

  // The texture of a bitmap that is gone counts as let go too.
  canvas = nullptr;
  cache->sweep();
  EXPECT_EQ(cache->get_trims(), 2);
  EXPECT_EQ(cache->get_size(), 1);
}

// A screen's first frame uploads every picture it holds: the heap is given
// back as they go, not only at the frame's end, so the decoded copies never
// all stand beside their textures at once.
TEST(TextureCacheGlTest, AFrameThatLetsManyPicturesGoTrimsAsItGoes) {
  testgl::window();
  auto cache = make<TextureCache>();
  std::vector<platform::rt::Ref<BitmapData>> pictures;
  for (int i = 0; i < 8; ++i) pictures.push_back(make<BitmapData>(kSide, kSide, true, 0xFF000000u + i));
  for (const auto& picture : pictures) cache->get(*picture);
  EXPECT_GE(cache->get_trims(), 1) << "32 MB let go inside one frame";
  const int32_t during = cache->get_trims();
  cache->sweep();
  EXPECT_LE(cache->get_trims(), during + 1);
}

// A large picture from a file goes to its texture in bands as it is
// decoded: the texture holds the picture exactly, and the bitmap keeps no
// pixels, yet still reads right on the processor.
class StreamedUploadTest : public ::testing::Test {
 protected:
  static constexpr int32_t kWide = 640, kHigh = 480;  // 1.2 MB decoded
  void SetUp() override {
    testgl::window();
    // Only this test's cache takes the bands, not a renderer left by another.
    pump = BitmapData::get_loadPump();
    pumpTarget = BitmapData::get_loadPumpTarget();
    BitmapData::setLoadPump(nullptr, nullptr);
    folder = std::filesystem::temp_directory_path() / ("dv_streamgl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Opaque, with every colour channel varying: premultiplied is the same.
    picture.resize(static_cast<size_t>(kWide * kHigh));
    for (size_t p = 0; p < picture.size(); ++p)
      picture[p] = 0xFF000000u | static_cast<uint32_t>(p * 2654435761u >> 8 & 0xFFFFFFu);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    BitmapData::setLoadPump(pump, pumpTarget);
  }

  std::string save(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (folder / name).string();
    platform::rt::FileSystem::saveBytes(path, bytes);
    return path;
  }
  // The texture's texels as 0xAARRGGBB words, rows from the top.
  static std::vector<uint32_t> texels(const platform::gl::Texture& texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.get_id(), 0);
    std::vector<uint8_t> rgba(static_cast<size_t>(texture.get_width() * texture.get_height()) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, texture.get_width(), texture.get_height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    std::vector<uint32_t> words(rgba.size() / 4);
    for (size_t i = 0; i < words.size(); ++i)
      words[i] = uint32_t{rgba[i * 4 + 3]} << 24 | uint32_t{rgba[i * 4]} << 16 | uint32_t{rgba[i * 4 + 1]} << 8 |
                 rgba[i * 4 + 2];
    return words;
  }

  std::filesystem::path folder;
  std::vector<uint32_t> picture;
  BitmapData::LoadPump pump = nullptr;
  void* pumpTarget = nullptr;
};

TEST_F(StreamedUploadTest, TheTextureHoldsThePictureAndTheBitmapNoPixels) {
  const std::string path = save("big.png", PngCodec::encode(kWide, kHigh, picture));
  auto cache = make<TextureCache>();
  auto first = BitmapData::fromFile(path);
  auto second = BitmapData::fromFile(path);
  ASSERT_TRUE(first->get_stream());
  ASSERT_TRUE(second->get_stream());
  // Waiting for one picture takes the other's bands too.
  cache->get(*first);
  EXPECT_FALSE(first->get_stream());
  EXPECT_TRUE(first->get_pixelsReleased());
  EXPECT_EQ(texels(cache->get(*first)), picture);
  EXPECT_EQ(texels(cache->get(*second)), picture);
  EXPECT_EQ(first->getPixel32(kWide - 1, kHigh - 1), picture.back());
}

std::vector<std::string>* traced = nullptr;
void keepTrace(const char*, int, std::string_view message) { traced->emplace_back(message); }

// Damage only the decoding finds (every chunk whole): the rows before it
// are shown, the rest is left clear, and the log says which picture.
TEST_F(StreamedUploadTest, DamageFoundWhileDecodingLeavesTheRestClearWithAMessage) {
  std::vector<uint8_t> png = PngCodec::encode(kWide, kHigh, picture);
  auto word = [&](size_t at) {
    return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
  };
  size_t last = 0;
  for (size_t at = 8; at + 12 <= png.size(); at += word(at) + 12)
    if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) last = at;
  const uint32_t length = word(last);
  for (uint32_t i = 0; i < length; ++i) png[last + 8 + i] = 0xFF;
  const uLong sum = ::crc32(::crc32(0L, Z_NULL, 0), &png[last + 4], length + 4);
  for (int b = 0; b < 4; ++b) png[last + 8 + length + b] = static_cast<uint8_t>(sum >> (24 - 8 * b));
  const std::string path = save("damaged.png", png);

  std::vector<std::string> lines;
  traced = &lines;
  const auto previous = platform::rt::Trace::setSink(&keepTrace);
  auto cache = make<TextureCache>();
  auto bitmap = BitmapData::fromFile(path);
  ASSERT_TRUE(bitmap->get_stream());
  const std::vector<uint32_t> shown = texels(cache->get(*bitmap));
  platform::rt::Trace::setSink(previous);
  traced = nullptr;

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("damaged.png"), std::string::npos) << lines[0];
  EXPECT_EQ(shown.front(), picture.front());
  EXPECT_EQ(shown.back(), 0u);
}

}  // namespace
