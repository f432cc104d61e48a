/*
 * Checks how graphics are created, found again in the cache and released. Loading from assets,
 * bitmaps, rectangles and frames each derives a key, and the tests use object identity to tell a
 * cached graphic from a new one. Unique requests add a number to a key already taken, and uncached
 * graphics have an empty key. The later tests follow the end of a graphic's life: use counts, the
 * frame collections it takes with it, and bitmaps shared with other graphics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "platform/assets/Assets.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameType;
using flixel::graphics::frames::FlxImageFrame;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::assets::Assets;
using platform::rt::make;
using platform::rt::Ref;
namespace fs = std::filesystem;

namespace {

// An asset folder of its own, with one 4 x 2 picture in it.
class FlxGraphicAssetTest : public gfxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    dir = fs::temp_directory_path() / ("dv_graphic_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir / "assets");
    // The root directory is global, so the old one is kept here and put back in TearDown before
    // the folder is deleted.
    oldRoot = Assets::get_rootDirectory();
    Assets::set_rootDirectory(dir.string());
    writePicture();
  }
  void TearDown() override {
    Assets::set_rootDirectory(oldRoot);
    fs::remove_all(dir);
    GraphicsTest::TearDown();
  }
  void writePicture() { gfxtest::bitmap(4, 2, 0xFF112233)->savePng((dir / "assets/pic.png").string()); }

  fs::path dir;
  std::string oldRoot;
};

}  // namespace

TEST_F(FlxGraphicAssetTest, AssetKeyLoadsOnce) {
  auto g = FlxGraphic::fromAssetKey("assets/pic.png");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->key, "assets/pic.png");
  EXPECT_EQ(g->assetsKey, "assets/pic.png");
  EXPECT_EQ(g->width, 4);
  EXPECT_TRUE(g->get_canBeDumped());
  // With the file gone, a second load can only come from the cache.
  fs::remove(dir / "assets/pic.png");
  EXPECT_EQ(FlxGraphic::fromAssetKey("assets/pic.png"), g);
  // Adding by path through the cache reaches the same entry as fromAssetKey.
  EXPECT_EQ(FlxG::bitmap->add(std::string("assets/pic.png")), g);
}

TEST_F(FlxGraphicAssetTest, UniqueAssetGraphicsAndMissingAssets) {
  // The plain key is used while it is free, a numbered one after.
  auto first = FlxGraphic::fromAssetKey("assets/pic.png", true);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->key, "assets/pic.png");
  EXPECT_TRUE(first->unique);
  auto second = FlxGraphic::fromAssetKey("assets/pic.png", true);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->key, "assets/pic.png1");

  // A failed load gives null and must not leave an entry behind under its key.
  EXPECT_FALSE(FlxGraphic::fromAssetKey("nothing.png"));
  EXPECT_FALSE(FlxG::bitmap->checkCache("nothing.png"));
  // Uncached graphics have no key and stay out of the cache.
  auto loose = FlxGraphic::fromAssetKey("assets/pic.png", false, "", false);
  ASSERT_TRUE(loose);
  EXPECT_TRUE(loose->key.empty());
  // Just the two unique graphics are counted; the loose one was never entered.
  EXPECT_EQ(FlxG::bitmap->_cache.size(), 2u);
}

TEST_F(FlxGraphicAssetTest, ReloadKeepsThePixelsWhenTheFileIsGone) {
  auto g = FlxGraphic::fromAssetKey("assets/pic.png");
  auto before = g->bitmap;
  g->onAssetsReload();
  // A reload puts in a new bitmap object read from the file, which is why the pixels are compared
  // separately.
  EXPECT_NE(g->bitmap, before);
  EXPECT_EQ(g->bitmap->getPixel32(0, 0), 0xFF112233u);
  fs::remove(dir / "assets/pic.png");
  auto kept = g->bitmap;
  g->isDumped = true;
  // There is no file to read now, so the old bitmap stays and the graphic still stops counting as
  // dumped.
  g->onContext();
  EXPECT_EQ(g->bitmap, kept);
  EXPECT_FALSE(g->isDumped);
}

class FlxGraphicTest : public gfxtest::GraphicsTest {};

TEST_F(FlxGraphicTest, BitmapsAreFoundByIdentity) {
  auto bmp = gfxtest::bitmap(3, 3);
  auto g = FlxGraphic::fromBitmapData(bmp);
  EXPECT_EQ(g->key, "pixels");
  // No key is given, so the bitmap object itself leads to its graphic; a second "pixels" entry
  // would get a number.
  EXPECT_EQ(FlxGraphic::fromBitmapData(bmp), g);
  g->assetsKey = "from/file.png";

  auto copy = FlxGraphic::fromBitmapData(bmp, true);
  // The unique copy has its own bitmap and key but keeps the assets key of the graphic that
  // already held the bitmap.
  EXPECT_NE(copy, g);
  EXPECT_NE(copy->bitmap, bmp);
  EXPECT_EQ(copy->key, "pixels1");
  EXPECT_EQ(copy->assetsKey, "from/file.png");

  // Equal size and content do not make two bitmaps the same one, so each gets the next free
  // number.
  EXPECT_EQ(FlxGraphic::fromBitmapData(gfxtest::bitmap(1, 1))->key, "pixels2");
  EXPECT_EQ(FlxGraphic::fromBitmapData(gfxtest::bitmap(1, 1))->key, "pixels3");
  EXPECT_FALSE(FlxGraphic::fromBitmapData(nullptr));
}

TEST_F(FlxGraphicTest, RectangleKeysUseSignedColours) {
  auto white = FlxGraphic::fromRectangle(10, 10, 0xFFFFFFFF);
  // The colour is written as a signed 32-bit number: 0xFFFFFFFF is -1 and 0xFFFF0000 is -65536.
  EXPECT_EQ(white->key, "10x10:-1");
  EXPECT_EQ(FlxG::bitmap->create(10, 10, 0xFFFFFFFF), white);
  EXPECT_EQ(FlxGraphic::fromRectangle(2, 3, 0xFFFF0000)->key, "2x3:-65536");
  EXPECT_EQ(FlxGraphic::fromRectangle(2, 3, 0x00000000)->key, "2x3:0");
  EXPECT_EQ(white->bitmap->getPixel32(9, 9), 0xFFFFFFFFu);
  // A unique key still shares nothing but is not marked unique.
  auto again = FlxGraphic::fromRectangle(10, 10, 0xFFFFFFFF, true);
  EXPECT_NE(again, white);
  // The last 1 is the number added to the taken key "10x10:-1", not part of the colour.
  EXPECT_EQ(again->key, "10x10:-11");
  EXPECT_FALSE(again->unique);
}

TEST_F(FlxGraphicTest, FromGraphicCopiesOnlyWhenUnique) {
  auto g = gfxtest::graphic(2, 2, "src");
  g->assetsKey = "src.png";
  EXPECT_EQ(FlxGraphic::fromGraphic(g), g);
  auto a = FlxGraphic::fromGraphic(g, true);
  auto b = FlxGraphic::fromGraphic(g, true);
  EXPECT_NE(a, g);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->unique);
  EXPECT_EQ(a->assetsKey, "src.png");
  EXPECT_NE(a->bitmap, g->bitmap);
  EXPECT_EQ(FlxG::bitmap->get(a->key), a);
}

TEST_F(FlxGraphicTest, UseCountDropsUnusedGraphics) {
  auto g = gfxtest::graphic(2, 2, "used");
  // The count has to rise first, so that setting it to 0 is a real drop from one user to none.
  g->set_useCount(1);
  g->set_useCount(0);
  EXPECT_FALSE(FlxG::bitmap->checkCache("used"));
  EXPECT_TRUE(g->bitmap->get_disposed());
  EXPECT_EQ(g->get_useCount(), 0);

  auto kept = gfxtest::graphic(2, 2, "kept");
  kept->persist = true;
  kept->set_useCount(1);
  kept->set_useCount(0);
  EXPECT_TRUE(FlxG::bitmap->checkCache("kept"));

  // With the flag off, a count of 0 keeps the graphic. Switching the flag on checks the count at
  // once and drops it without another change of use.
  auto lazy = gfxtest::graphic(2, 2, "lazy");
  lazy->set_destroyOnNoUse(false);
  lazy->set_useCount(0);
  EXPECT_TRUE(FlxG::bitmap->checkCache("lazy"));
  lazy->set_destroyOnNoUse(true);
  EXPECT_FALSE(FlxG::bitmap->checkCache("lazy"));

  // Without a key nothing is removed on switching the flag on.
  auto loose = FlxGraphic::fromBitmapData(gfxtest::bitmap(1, 1), false, "", false);
  loose->set_destroyOnNoUse(false);
  loose->set_destroyOnNoUse(true);
  EXPECT_FALSE(loose->bitmap->get_disposed());
}

TEST_F(FlxGraphicTest, NullBitmapIsIgnored) {
  auto g = gfxtest::graphic(5, 6, "keep");
  auto bmp = g->bitmap;
  // Null leaves bitmap and size alone, whereas a real bitmap updates the size with it.
  g->set_bitmap(nullptr);
  EXPECT_EQ(g->bitmap, bmp);
  EXPECT_EQ(g->width, 5);
  EXPECT_EQ(g->height, 6);
  g->set_bitmap(gfxtest::bitmap(7, 8));
  EXPECT_EQ(g->width, 7);
}

TEST_F(FlxGraphicTest, DestroyTakesTheCollectionsAlong) {
  auto g = gfxtest::graphic(32, 32, "sheet");
  auto tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16));
  auto image = g->get_imageFrame();
  ASSERT_EQ(tiles->get_numFrames(), 4);
  EXPECT_EQ(g->get_imageFrame(), image);
  FlxG::bitmap->removeKey("sheet");
  g->destroy();
  EXPECT_EQ(tiles->get_numFrames(), 0);
  EXPECT_FALSE(tiles->get_parent());
  EXPECT_EQ(image->get_numFrames(), 0);
  EXPECT_FALSE(g->shader);
  EXPECT_TRUE(g->key.empty());
  // The size outlasts destroy, unlike the key, the shader and the collections. Destroying again
  // must work on what is left.
  EXPECT_EQ(g->width, 32);
  g->destroy();
  EXPECT_TRUE(g->frameCollections.empty());
}

TEST_F(FlxGraphicTest, SharedBitmapOutlivesOneOfItsGraphics) {
  auto bmp = gfxtest::bitmap(4, 4);
  auto cached = FlxGraphic::fromBitmapData(bmp, false, "shared");
  // An empty key with caching off gives a second graphic around the same bitmap instead of the
  // cached one.
  auto loose = FlxGraphic::fromBitmapData(bmp, false, "", false);
  FlxG::bitmap->remove(cached);
  // The loose graphic still uses the bitmap, so it may be disposed only once that one is destroyed
  // too.
  EXPECT_FALSE(bmp->get_disposed());
  loose->destroy();
  EXPECT_TRUE(bmp->get_disposed());
}

TEST_F(FlxGraphicTest, EveryGraphicHasItsOwnEngineShader) {
  auto a = gfxtest::graphic(1, 1, "a");
  auto b = gfxtest::graphic(1, 1, "b");
  ASSERT_TRUE(a->shader);
  // Shader parameters are held per object, so one shared by two graphics would mix up their
  // values.
  EXPECT_NE(a->shader, b->shader);
  EXPECT_TRUE(a->shader->get_alpha());
  EXPECT_TRUE(a->shader->get_hasTransform());
}

TEST_F(FlxGraphicTest, FramesBecomeGraphicsOfTheirOwn) {
  auto g = gfxtest::graphic(8, 8, "atlas");
  auto f = make<FlxFrame>(g.get());
  f->set_frame(FlxRect::get(0, 0, 4, 4));
  f->sourceSize->set(4, 4);
  f->name = "bit";
  auto fg = FlxGraphic::fromFrame(f);
  // The key joins the graphic's key and the frame's name, which lets the second call find the same
  // graphic.
  EXPECT_EQ(fg->key, "atlas:bit");
  EXPECT_EQ(fg->width, 4);
  EXPECT_EQ(fg->get_imageFrame()->get_frame()->name, std::optional<std::string>("bit"));
  EXPECT_EQ(FlxGraphic::fromFrame(f), fg);
  f->name.reset();
  // Without a name the region's text takes its place in the key, so the same frame now leads to a
  // different graphic.
  EXPECT_EQ(FlxGraphic::fromFrame(f)->key, "atlas:(x: 0 | y: 0 | w: 4 | h: 4)");
}

TEST_F(FlxGraphicTest, EmptyFrameOfASize) {
  auto g = gfxtest::graphic(8, 8, "empty");
  auto f = g->getEmptyFrame(FlxPoint::weak(3, 4));
  EXPECT_EQ(f->type, FlxFrameType::EMPTY);
  EXPECT_DOUBLE_EQ(f->sourceSize->x, 3);
  // The asked size goes into the source size, while the region stays empty because there are no
  // pixels to show.
  EXPECT_DOUBLE_EQ(f->frame->width, 0);
  EXPECT_EQ(f->get_parent(), g.get());
}
