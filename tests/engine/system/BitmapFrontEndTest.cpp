/*
 * Checks the cache of graphics: how keys are made, how sources are turned into graphics, and which
 * entries each way of removal spares. The fixture installs a new cache as FlxG::bitmap for every
 * test, because the graphics made by cached() land in that global cache without being passed to
 * it. Persistence and use count decide what clearCache keeps, so cached() lets a test set both,
 * while reset drops everything.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Reflection.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::system::frontEnds::BitmapFrontEnd;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Gives each test an empty cache and keeps a reference to it, so that TearDown can clear the very
// one that SetUp installed.
class BitmapFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This default is static and would otherwise carry over from another test. The old cache is
    // emptied before it is replaced, while it is still reachable.
    FlxGraphic::defaultPersist = false;
    if (FlxG::bitmap) FlxG::bitmap->reset();
    FlxG::bitmap = make<BitmapFrontEnd>();
    cache = FlxG::bitmap;
  }
  void TearDown() override { cache->reset(); }

  // Makes a 2 by 2 graphic under the given key. The use count is written straight to its field, so
  // values such as -1 can be set up too.
  Ref<FlxGraphic> cached(const std::string& key, int32_t useCount = 0, bool persist = false) {
    auto g = FlxGraphic::fromBitmapData(make<BitmapData>(2, 2), false, key);
    g->persist = persist;
    g->_useCount = useCount;
    return g;
  }

  Ref<BitmapFrontEnd> cache;
};

}  // namespace

TEST_F(BitmapFrontEndTest, UniqueKeysShareOneCounter) {
  // Asking for a key does not reserve it: the answer changes only once a graphic is cached under
  // that name.
  EXPECT_EQ(cache->getUniqueKey(), "pixels");
  cached("pixels");
  EXPECT_EQ(cache->getUniqueKey(), "pixels1");
  cached("pixels1");
  cached("a.png");
  // The counter is not per base key: the next number is 2.
  EXPECT_EQ(cache->getUniqueKey("a.png"), "a.png2");
  // The shared counter goes on from the 2 used just before. A free key, as in the next line, is
  // returned without a number.
  EXPECT_EQ(cache->getUniqueKey("pixels"), "pixels3");
  EXPECT_EQ(cache->generateKey("b.png", "", true), "b.png");
  EXPECT_EQ(cache->generateKey("b.png", "mine"), "mine");
  EXPECT_EQ(cache->generateKey("", ""), "pixels4");
}

TEST_F(BitmapFrontEndTest, CompositeKeys) {
  EXPECT_EQ(cache->getKeyWithSpacesAndBorders("a.png", FlxPoint::get(16, 16), FlxPoint::get(0, 0), FlxPoint::get(1, 1)),
            "a.png_FrameSize:16_16_Spaces:0_0_Border:1_1");
  // The region is the last argument but comes first in the key, and parts that are not given leave
  // no trace.
  EXPECT_EQ(cache->getKeyWithSpacesAndBorders("k", FlxPoint::get(8, 12), nullptr, nullptr, FlxRect::get(0, 0, 32, 48)),
            "k_Region:0_0_32_48_FrameSize:8_12");
  EXPECT_EQ(cache->getKeyWithSpacesAndBorders("k"), "k");
  EXPECT_EQ(cache->getKeyWithSpacesAndBorders("k", FlxPoint::get(0.5, 1e20)), "k_FrameSize:0.5_1e+20");
}

TEST_F(BitmapFrontEndTest, ClearCacheKeepsWhatIsKeptOrUsed) {
  auto persistent = cached("persistent", 0, true);
  auto used = cached("used", 1);
  auto idle = cached("idle", 0);
  // clearCache drops a negative count like a zero one, whereas removeIfNoUse, tested further down,
  // acts only on a zero.
  auto negative = cached("negative", -1);
  cache->clearCache();
  EXPECT_EQ(cache->get("persistent"), persistent);
  EXPECT_EQ(cache->get("used"), used);
  EXPECT_FALSE(cache->checkCache("idle"));
  EXPECT_FALSE(cache->checkCache("negative"));
  EXPECT_TRUE(idle->bitmap->get_disposed());
  EXPECT_TRUE(negative->bitmap->get_disposed());
  EXPECT_FALSE(used->bitmap->get_disposed());
}

TEST_F(BitmapFrontEndTest, ResetEmptiesEverythingAndTheWhitePixelComesBack) {
  auto white = cache->get_whitePixel();
  ASSERT_TRUE(white);
  // A plain pointer that does not keep the graphic alive, so it is read only before the reset
  // below.
  FlxGraphic* whiteGraphic = white->get_parent();
  ASSERT_TRUE(whiteGraphic);
  EXPECT_EQ(whiteGraphic->key, "whitePixels");
  EXPECT_TRUE(whiteGraphic->persist);
  EXPECT_EQ(whiteGraphic->width, 10);
  EXPECT_EQ(whiteGraphic->bitmap->getPixel32(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(cache->get_whitePixel(), white);

  // One graphic is persistent and the other in use; clearCache would spare both, but reset must
  // not.
  cached("persistent", 0, true);
  cached("used", 3);
  cache->reset();
  EXPECT_TRUE(cache->_cache.empty());
  auto again = cache->get_whitePixel();
  // The earlier frame belonged to a destroyed graphic, so the getter has to build a new one
  // instead of returning it.
  EXPECT_NE(again, white);
  ASSERT_TRUE(again->get_parent());
  EXPECT_EQ(again->get_parent()->key, "whitePixels");
}

TEST_F(BitmapFrontEndTest, RemovalRules) {
  auto negative = cached("negative", -1);
  cache->removeIfNoUse(negative);
  EXPECT_TRUE(cache->checkCache("negative"));
  auto zero = cached("zero", 0);
  cache->removeIfNoUse(zero);
  EXPECT_FALSE(cache->checkCache("zero"));
  auto kept = cached("kept", 0, true);
  cache->removeIfNoUse(kept);
  EXPECT_TRUE(cache->checkCache("kept"));

  auto lazy = cached("lazy", 0);
  // With this flag off, a count of 0 is not enough for clearUnused to drop the graphic. The
  // negative one left from above does go.
  lazy->_destroyOnNoUse = false;
  cached("eager", 0);
  cache->clearUnused();
  EXPECT_TRUE(cache->checkCache("lazy"));
  EXPECT_FALSE(cache->checkCache("eager"));
  EXPECT_FALSE(cache->checkCache("negative"));

  // Removing a key without a graphic still makes the asset library forget it.
  platform::assets::Assets::get_cache()->setBitmapData("gone.png", make<BitmapData>(1, 1));
  cache->removeByKey("gone.png");
  EXPECT_FALSE(platform::assets::Assets::get_cache()->hasBitmapData("gone.png"));
  // An empty key and null graphics are accepted and ignored.
  cache->removeByKey("");
  cache->remove(nullptr);
  cache->removeIfNoUse(nullptr);

  // removeKey only takes the entry out of the cache; the bitmap stays usable for whoever still
  // holds the graphic.
  auto detached = cached("detached", 0);
  cache->removeKey("detached");
  EXPECT_FALSE(cache->checkCache("detached"));
  EXPECT_FALSE(detached->bitmap->get_disposed());
}

TEST_F(BitmapFrontEndTest, AddTurnsSourcesIntoGraphics) {
  auto g = cached("g", 0);
  EXPECT_EQ(cache->add(g), g);
  auto copy = cache->add(g, true);
  EXPECT_NE(copy, g);
  // A bitmap that is cached already leads back to its own graphic and gets no second entry.
  EXPECT_EQ(cache->add(g->bitmap), g);
  EXPECT_EQ(cache->findKeyForBitmap(g->bitmap), "g");
  EXPECT_EQ(cache->findKeyForBitmap(make<BitmapData>(1, 1)), "");
  EXPECT_FALSE(cache->add(nullptr));
  EXPECT_FALSE(cache->add(std::string("no/such/file.png")));
  // The key holds the size and the colour as a signed number: 0xFF00FF00 is 4278255360, and minus
  // 2^32 that is -16711936.
  EXPECT_EQ(cache->create(3, 4, 0xFF00FF00)->key, "3x4:-16711936");
  EXPECT_EQ(cache->get_maxTextureSize(), 0);
}

TEST_F(BitmapFrontEndTest, ReachableByName) {
  using platform::rt::Reflection;
  using platform::rt::Value;
  EXPECT_EQ(Reflection::callMethod(*cache, "getUniqueKey").asString(), "pixels");
  std::vector<Value> args{Value(2), Value(2), Value(-1)};
  auto g = Reflection::callMethod(*cache, "create", args).as<FlxGraphic>();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->key, "2x2:-1");
  // An asset key that is already a cache key needs no file.
  std::vector<Value> key{Value("2x2:-1")};
  EXPECT_EQ(Reflection::callMethod(*cache, "add", key).as<FlxGraphic>(), g);
  EXPECT_EQ(Reflection::getField(*g, "useCount").asInt(), 0);
  // Written by name without the underscore and read back through the getter.
  Reflection::setField(*g, "useCount", Value(1));
  EXPECT_EQ(g->get_useCount(), 1);
}
