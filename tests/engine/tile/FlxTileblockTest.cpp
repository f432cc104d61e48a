// Tile blocks: canvas sizes snapped to whole tiles, random stamping and
// single tiles.
#include "engine/tile/FlxTileblock.h"

#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxRandom.h"
#include "tests/engine/util/SpriteTestSupport.h"

namespace {

using flixel::FlxG;
using flixel::tile::FlxTileblock;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

struct FlxTileblockTest : spritetest::SpriteFixture {
  void SetUp() override {
    SpriteFixture::SetUp();
    // Random stamping needs a generator. One that is already there is kept.
    if (!FlxG::random) FlxG::random = make<flixel::math::FlxRandom>();
  }
  // A sheet of `count` 16 × 16 tiles in one row, tile i filled with colour 0xFF0000i0 + i.
  static Ref<BitmapData> sheet(int32_t count) {
    auto bitmap = make<BitmapData>(16 * count, 16, true, 0);
    for (int32_t i = 0; i < count; ++i) {
      auto area = make<platform::geom::Rectangle>(16 * i, 0, 16, 16);
      // Tile i is opaque with a blue value of i + 1, so even tile 0 differs from an empty pixel:
      // tile 5 is 0xFF000006.
      bitmap->fillRect(area.get(), 0xFF000000u | static_cast<uint32_t>(i + 1));
    }
    return bitmap;
  }
};

TEST_F(FlxTileblockTest, CanvasSnapsToWholeTiles) {
  auto block = make<FlxTileblock>(0, 0, 100, 50);
  EXPECT_TRUE(block->immovable);
  EXPECT_FALSE(block->get_active());
  // Sizes round up to whole tiles: 100 / 16 needs 7 columns, or 112 pixels, and 50 / 16 needs 4
  // rows, or 64.
  block->loadTiles(sheet(4), 16, 16);
  EXPECT_EQ(block->get_pixels()->get_width(), 112);
  EXPECT_EQ(block->get_pixels()->get_height(), 64);
  EXPECT_NE(pixel(block, 8, 8), 0u) << "no empty spaces: every cell gets a tile";

  auto exact = make<FlxTileblock>(0, 0, 96, 64);
  auto before = exact->get_pixels();
  before->fillRect(before->get_rect().get(), 0xFFFFFFFFu);
  // So many empty spaces against 4 tiles make a stamped cell very unlikely, so the white fill must
  // have given way to transparent pixels. The size already fits whole tiles, so the bitmap is
  // reused.
  exact->loadTiles(sheet(4), 16, 16, 1000000);
  EXPECT_EQ(exact->get_pixels(), before) << "the same canvas";
  EXPECT_EQ(pixel(exact, 50, 50), 0u) << "cleared before stamping";
}

TEST_F(FlxTileblockTest, TileSizesDefaultToTheSheet) {
  auto block = make<FlxTileblock>(0, 0, 32, 32);
  // Without sizes the tiles are square, as high as the 64 x 16 sheet.
  block->loadTiles(sheet(4));
  ASSERT_TRUE(block->tileSprite);
  EXPECT_EQ(block->tileSprite->get_width(), 16);
  EXPECT_EQ(block->tileSprite->get_height(), 16);
  EXPECT_EQ(block->loadTiles(nullptr), block.get()) << "a null sheet changes nothing";
}

TEST_F(FlxTileblockTest, SetTilePaintsOneCell) {
  auto block = make<FlxTileblock>(0, 0, 64, 32);
  block->setTile(0, 0, 1);  // no brush yet: nothing happens
  block->loadTiles(sheet(6), 16, 16, 1000000);
  // Cleared so that the check below can only see a flag raised by setTile.
  block->dirty = false;
  // Column 2, row 1 covers x 32 to 47 and y 16 to 31. The checks read two opposite corners and the
  // pixel just left of the cell.
  block->setTile(2, 1, 5);
  EXPECT_EQ(pixel(block, 32, 16), 0xFF000006u);
  EXPECT_EQ(pixel(block, 47, 31), 0xFF000006u);
  EXPECT_EQ(pixel(block, 31, 16), 0u);
  EXPECT_TRUE(block->dirty);
  block->destroy();
  EXPECT_EQ(block->tileSprite, nullptr);
}

}  // namespace
