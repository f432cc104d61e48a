/*
 * Checks how the sources of a graphic (a bitmap, an asset path, a class or nothing) turn into
 * cache keys and bitmaps, and that the built-in logo and button have the expected pixels. Paths
 * are read through the asset root directory and graphics go through the FlxG bitmap cache. Both
 * are shared by the whole process, as is the version's sha, so the tests that change them put them
 * back or reset them before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxVersion.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

using flixel::system::FlxAssets;
using flixel::system::FlxGraphicSource;
using flixel::system::FlxVersion;
using platform::display::BitmapData;
using platform::rt::make;
namespace fs = std::filesystem;

TEST(FlxAssets, KeysOfSources) {
  auto bmp = make<BitmapData>(1, 1);
  // A bitmap carries no name, so its key is empty unless the caller gives one. A given key also
  // wins over a path.
  EXPECT_EQ(FlxAssets::resolveKey(bmp), "");
  EXPECT_EQ(FlxAssets::resolveKey(bmp, "given"), "given");
  EXPECT_EQ(FlxAssets::resolveKey(std::string("a.png"), "given"), "given");
  EXPECT_EQ(FlxAssets::resolveKey(std::string("a.png")), "a.png");
  EXPECT_EQ(FlxAssets::resolveKey(&BitmapData::static_class()), "openfl.display.BitmapData");
  EXPECT_EQ(FlxAssets::resolveKey(FlxGraphicSource()), "");
}

TEST(FlxAssets, BitmapsOfSources) {
  auto bmp = make<BitmapData>(1, 1);
  EXPECT_EQ(FlxAssets::resolveBitmapData(bmp), bmp);
  // A path that leads to no asset answers null, and so does an empty source; neither throws.
  EXPECT_FALSE(FlxAssets::resolveBitmapData(std::string("not/an/asset.png")));
  EXPECT_FALSE(FlxAssets::resolveBitmapData(FlxGraphicSource()));

  fs::path dir = fs::temp_directory_path() / "dv_flxassets_test";
  fs::create_directories(dir / "assets");
  make<BitmapData>(3, 2, true, 0xFF0000FF)->savePng((dir / "assets/b.png").string());
  std::string oldRoot = platform::assets::Assets::get_rootDirectory();
  platform::assets::Assets::set_rootDirectory(dir.string());
  auto one = FlxAssets::getBitmapData("assets/b.png");
  auto two = FlxAssets::getBitmapData("assets/b.png");
  // The root is restored and the directory removed before the first ASSERT, since a failing ASSERT
  // leaves the test at once and would skip the clean-up.
  platform::assets::Assets::set_rootDirectory(oldRoot);
  fs::remove_all(dir);
  ASSERT_TRUE(one);
  ASSERT_TRUE(two);
  // Loading the same path twice gives two separate bitmaps, so drawing into one does not change
  // the other.
  EXPECT_NE(one, two);
  EXPECT_EQ(one->get_width(), 3);
  EXPECT_EQ(two->getPixel32(2, 1), 0xFF0000FFu);
}

TEST(FlxAssets, BuiltInImagesAreDrawnHere) {
  ASSERT_TRUE(FlxAssets::exists(FlxAssets::DEFAULT_LOGO));
  auto logo = FlxAssets::getBitmapData(FlxAssets::DEFAULT_LOGO);
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->get_width(), 16);
  EXPECT_EQ(logo->getPixel32(0, 0) >> 24, 0xFFu);
  EXPECT_NE(FlxAssets::getBitmapData(FlxAssets::DEFAULT_LOGO), logo);

  auto button = FlxAssets::getBitmapData(FlxAssets::DEFAULT_BUTTON);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->get_width(), 80);
  // The frames are stacked, 60 / 3 = 20 rows each, so rows 10, 30 and 50 below sample the middle
  // of one frame each.
  EXPECT_EQ(button->get_height(), 60);
  // Faces of the three frames, and a transparent corner.
  EXPECT_EQ(button->getPixel32(40, 10), 0xFFC0C0C0u);
  EXPECT_EQ(button->getPixel32(40, 30), 0xFFD3D3D3u);
  EXPECT_EQ(button->getPixel32(40, 50), 0xFFA1A1A1u);
  EXPECT_EQ(button->getPixel32(0, 0), 0u);
  EXPECT_EQ(button->getPixel32(1, 1), 0xFF000000u);

  // A sprite without a graphic loads the placeholder through the cache.
  flixel::FlxG::bitmap->reset();
  // The reset above empties the cache, so the graphic is really loaded here; the one at the end
  // drops it again for later tests.
  auto g = flixel::graphics::FlxGraphic::fromAssetKey(FlxAssets::DEFAULT_LOGO);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->key, FlxAssets::DEFAULT_LOGO);
  flixel::FlxG::bitmap->reset();
}

TEST(FlxAssets, LogoIsFivePolygons) {
  auto g = make<platform::display::Graphics>();
  FlxAssets::drawLogo(g.get());
  double x0, y0, x1, y1;
  // The four doubles start uninitialised and are filled by this call, so the comparisons may only
  // run when it succeeds.
  ASSERT_TRUE(g->localBounds(x0, y0, x1, y1));
  EXPECT_DOUBLE_EQ(x0, 0);
  EXPECT_DOUBLE_EQ(y0, 0);
  EXPECT_DOUBLE_EQ(x1, 100);
  EXPECT_DOUBLE_EQ(y1, 100);
  // The canvas starts fully transparent, so the colours read below can only come from the drawing:
  // one at the centre and one two or three pixels in from each corner.
  auto canvas = make<BitmapData>(100, 100, true, 0);
  canvas->draw(g.get());
  EXPECT_EQ(canvas->getPixel32(50, 50), 0xFF00B922u);
  EXPECT_EQ(canvas->getPixel32(2, 2), 0xFFFFC132u);
  EXPECT_EQ(canvas->getPixel32(97, 2), 0xFFF5274Eu);
  EXPECT_EQ(canvas->getPixel32(2, 97), 0xFF3641FFu);
  EXPECT_EQ(canvas->getPixel32(97, 97), 0xFF04CDFBu);
}

TEST(FlxAssets, FontNames) {
  EXPECT_FALSE(FlxAssets::FONT_DEFAULT.empty());
  EXPECT_EQ(FlxAssets::FONT_DEBUGGER, "Monsterrat");
}

TEST(FlxVersion, PrintableForm) {
  EXPECT_EQ(FlxVersion(1, 2, 3).toString(), "Quillforge 1.2.3");
  std::string oldSha = FlxVersion::sha;
  FlxVersion::sha = "0123456789abcdef";
  // The sha follows an "@" and is cut to its first seven characters, here "0123456".
  EXPECT_EQ(FlxVersion(4, 10, 0).toString(), "Quillforge 4.10.0@0123456");
  FlxVersion::sha = oldSha;
}
