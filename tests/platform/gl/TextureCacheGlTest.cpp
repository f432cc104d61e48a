// The texture cache hands the heap's free memory back only once pixels have
// really been let go (decoded or plain pictures dropped after upload,
// textures of bitmaps that are gone): a bitmap drawn again and uploaded
// every frame, as a score text is, frees nothing and trims nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gl/Texture.h"
#include "platform/gl/TextureCache.h"
#include "tests/platform/gl/GlTestWindow.h"

using platform::display::BitmapData;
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

}  // namespace
