/*
 * Packs small pictures made in code into atlases and checks where the nodes land, how the bitmap
 * grows, and what frames, graphics and text come out of it. Most cases build an atlas through the
 * fixture, add pictures under keys, then compare node rectangles and marker pixels with
 * hand-worked positions. The later cases cover the links to the rest of the engine: the global
 * bitmap cache, the state switch signal, text stamping and creation by class name. Atlases are
 * recorded in the fixture so that they are destroyed before the cache is reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxState.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Reflection.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::atlas::FlxAtlas;
using flixel::graphics::atlas::FlxNode;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameAngle;
using flixel::math::FlxPoint;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;

namespace {

class FlxAtlasTest : public gfxtest::GraphicsTest {
 protected:
  void TearDown() override {
    // Runs while the bitmap cache still exists, since the base TearDown resets it. One test leaves
    // an atlas here whose root is already gone, so destroy has to accept that too.
    for (auto& atlas : atlases) atlas->destroy();
    gfxtest::GraphicsTest::TearDown();
  }
  // Null sizes leave the atlas its own limits: the tests see a minimum of 128 and a maximum width
  // of 1024.
  Ref<FlxAtlas> atlas(const std::string& name, bool powerOfTwo = false, int32_t border = 1, bool rotate = false,
                      Ref<FlxPoint> minSize = nullptr, Ref<FlxPoint> maxSize = nullptr) {
    auto a = make<FlxAtlas>(name, powerOfTwo, border, rotate, minSize, maxSize);
    atlases.push_back(a);
    return a;
  }
  // A picture with a marker pixel in its top-left corner.
  static Ref<BitmapData> picture(int32_t w, int32_t h, uint32_t color = 0xFF3366CC) {
    auto bmp = gfxtest::bitmap(w, h, color);
    // One red corner makes position and rotation visible in the packed bitmap, which a plain fill
    // would not.
    bmp->setPixel32(0, 0, 0xFFFF0000);
    return bmp;
  }
  std::vector<Ref<FlxAtlas>> atlases;
};

// Expected width and height include the border, so a 10 by 10 picture with border 1 is an 11 by 11
// node. A failed ASSERT leaves just this helper; the calling test runs on.
void expectNode(const Ref<FlxNode>& node, int32_t x, int32_t y, int32_t w, int32_t h) {
  ASSERT_TRUE(node);
  EXPECT_EQ(node->get_x(), x);
  EXPECT_EQ(node->get_y(), y);
  EXPECT_EQ(node->get_width(), w);
  EXPECT_EQ(node->get_height(), h);
}

void expectSameFrame(const Ref<FlxFrame>& a, const Ref<FlxFrame>& b) {
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(a->frame->x, b->frame->x);
  EXPECT_DOUBLE_EQ(a->frame->y, b->frame->y);
  EXPECT_DOUBLE_EQ(a->frame->width, b->frame->width);
  EXPECT_DOUBLE_EQ(a->frame->height, b->frame->height);
  EXPECT_DOUBLE_EQ(a->sourceSize->x, b->sourceSize->x);
  EXPECT_DOUBLE_EQ(a->sourceSize->y, b->sourceSize->y);
  EXPECT_DOUBLE_EQ(a->offset->x, b->offset->x);
  EXPECT_DOUBLE_EQ(a->offset->y, b->offset->y);
  EXPECT_EQ(a->angle, b->angle);
}

}  // namespace

TEST_F(FlxAtlasTest, FirstPictureGoesTopLeftInTheMinimumSize) {
  auto a = atlas("first");
  EXPECT_EQ(a->get_width(), 128);
  EXPECT_EQ(a->get_height(), 128);
  // Bitmap, graphic and frames do not exist until the first picture has been packed.
  EXPECT_FALSE(a->bitmapData);
  EXPECT_FALSE(a->get_graphic());
  EXPECT_FALSE(a->getAtlasFrames());
  auto node = a->addNode(picture(10, 10), "k");
  expectNode(node, 0, 0, 11, 11);
  EXPECT_TRUE(node->filled);
  EXPECT_EQ(node->key, "k");
  ASSERT_TRUE(a->bitmapData);
  EXPECT_EQ(a->bitmapData->get_width(), 128);
  EXPECT_EQ(a->bitmapData->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(a->bitmapData->getPixel32(9, 9), 0xFF3366CCu);
  EXPECT_EQ(a->bitmapData->getPixel32(10, 10), 0u);  // the border stays clear

  // The same key again: the same node, the pixels untouched.
  uint64_t version = a->bitmapData->get_version();
  // The key decides, not the pixels: a larger green picture under a known key is ignored. The
  // unchanged version shows that nothing was drawn.
  EXPECT_EQ(a->addNode(picture(30, 30, 0xFF00FF00), "k"), node);
  EXPECT_EQ(a->bitmapData->get_version(), version);
  // Nothing to pack without a key or pixels.
  EXPECT_FALSE(a->addNode(picture(4, 4)));
  EXPECT_FALSE(a->addNode(std::string("no/such/picture.png")));
}

TEST_F(FlxAtlasTest, PowerOfTwoSizes) {
  auto a = atlas("pot", true, 1, false, FlxPoint::get(16, 16));
  ASSERT_TRUE(a->addNode(picture(100, 30), "wide"));
  // With the border the node is 101 by 31, and each side rounds up on its own to 128 and 32.
  EXPECT_EQ(a->get_width(), 128);
  EXPECT_EQ(a->get_height(), 32);
  struct Case {
    double in;
    int32_t out;
  };
  // Exact powers stay as they are, a fraction above 64 already needs 128, and zero or negative
  // input gives 1.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{64, 64}, Case{65.9, 128}, Case{-3, 1}})
    EXPECT_EQ(FlxAtlas::getNextPowerOfTwo(c.in), c.out) << c.in;
}

TEST_F(FlxAtlasTest, TooLargePicturesLeaveTheAtlasAlone) {
  auto a = atlas("small", false, 1, false, FlxPoint::get(32, 32), FlxPoint::get(64, 64));
  // 70 plus the border is 71, over the maximum of 64, so the picture is refused before a bitmap is
  // made.
  EXPECT_FALSE(a->addNode(picture(70, 10), "huge"));
  EXPECT_FALSE(a->bitmapData);
  EXPECT_TRUE(a->nodes.empty());
  ASSERT_TRUE(a->addNode(picture(20, 20), "fits"));
  uint64_t version = a->bitmapData->get_version();
  // A node of 61 would fit an empty atlas, but next to the 21 already taken it needs 82 in one
  // direction, and the limit is 64. The refusal must not leave a half-grown atlas, hence the
  // checks on version and width.
  EXPECT_FALSE(a->addNode(picture(60, 60), "toolarge"));
  EXPECT_EQ(a->nodes.size(), 1u);
  EXPECT_EQ(a->bitmapData->get_version(), version);
  EXPECT_EQ(a->get_width(), 32);
  // Lists of different lengths pack nothing.
  EXPECT_FALSE(a->addNodes({picture(2, 2), picture(3, 3)}, {"one"}));
  EXPECT_EQ(a->nodes.size(), 1u);
}

TEST_F(FlxAtlasTest, AFullRootGrowsRightOnEqualAreas) {
  auto a = atlas("grow", false, 1, false, FlxPoint::get(16, 16));
  // 15 plus the border fills the 16 by 16 root exactly, so the next picture forces growth.
  expectNode(a->addNode(picture(15, 15), "a"), 0, 0, 16, 16);
  auto second = a->addNode(picture(15, 15), "b");
  // Growing right gives 32 by 16 and growing down 16 by 32, both 512 pixels; the tie goes to the
  // right.
  expectNode(second, 16, 0, 16, 16);
  EXPECT_EQ(a->get_width(), 32);
  EXPECT_EQ(a->get_height(), 16);
  EXPECT_EQ(a->bitmapData->get_width(), 32);
  // Both pictures are still where their nodes say.
  EXPECT_EQ(a->bitmapData->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(a->bitmapData->getPixel32(16, 0), 0xFFFF0000u);
  // Growing down is smaller for a tall picture beside a wide atlas.
  auto third = a->addNode(picture(31, 5), "c");
  // The 32 by 6 node would need 64 by 16 (1024 pixels) to the right but 32 by 22 (704) below, so
  // it goes under the first row.
  expectNode(third, 0, 16, 32, 6);
}

TEST_F(FlxAtlasTest, PicturesTurnWhenOnlyThatFits) {
  // Equal minimum and maximum rule out growth, so rotation is the one way left to place the bar.
  auto a = atlas("turn", false, 1, true, FlxPoint::get(16, 64), FlxPoint::get(16, 64));
  ASSERT_TRUE(a->addNode(picture(4, 4), "dot"));
  auto node = a->addNode(picture(50, 10), "bar");
  // Upright, the bar needs 51 by 11 and the atlas is 16 wide. Turned, it needs 11 by 51, which
  // fits in the 59 rows below the 5 by 5 dot node.
  expectNode(node, 0, 5, 11, 51);
  EXPECT_TRUE(node->rotated);
  // Turned a quarter clockwise: the top-left pixel lands top-right.
  EXPECT_EQ(a->bitmapData->getPixel32(9, 5), 0xFFFF0000u);
  auto frames = a->getAtlasFrames();
  ASSERT_TRUE(frames);
  auto bar = frames->getByName("bar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->angle, FlxFrameAngle::ANGLE_NEG_90);
  // The source size keeps the upright 50 by 10, while the frame rectangle gives the turned 10 by
  // 50 area in the atlas, border left out.
  EXPECT_DOUBLE_EQ(bar->sourceSize->x, 50);
  EXPECT_DOUBLE_EQ(bar->sourceSize->y, 10);
  EXPECT_DOUBLE_EQ(bar->frame->x, 0);
  EXPECT_DOUBLE_EQ(bar->frame->y, 5);
  EXPECT_DOUBLE_EQ(bar->frame->width, 10);
  EXPECT_DOUBLE_EQ(bar->frame->height, 50);
}

TEST_F(FlxAtlasTest, UnlimitedSizesReuseFreeSpace) {
  auto a = atlas("unlimited", false, 1, false, FlxPoint::get(64, 64));
  // Zero stands for no limit, and must not be taken as a maximum that refuses every picture.
  a->maxWidth = 0;
  a->maxHeight = 0;
  ASSERT_TRUE(a->addNode(picture(10, 10), "a"));
  auto b = a->addNode(picture(10, 10), "b");
  ASSERT_TRUE(b);
  EXPECT_EQ(a->get_width(), 64);
  EXPECT_EQ(a->get_height(), 64);
  EXPECT_LT(b->get_x() + b->get_width(), 65);
}

TEST_F(FlxAtlasTest, SizeSettersKeepTheirLimits) {
  auto a = atlas("limits");
  // The setters return the value in force, so a refused change shows as the old number.
  EXPECT_EQ(a->set_maxWidth(100), 1024);  // below the minimum width
  a->set_width(300);
  EXPECT_EQ(a->get_width(), 300);
  EXPECT_EQ(a->set_maxWidth(200), 1024);  // below the current width
  EXPECT_EQ(a->set_maxWidth(512), 512);
  // 600 exceeds the maximum of 512 set just above, so the minimum stays at 128.
  EXPECT_EQ(a->set_minWidth(600), 128);  // above the maximum
  // Raising the minimum above the current height of 128 also pulls the height up to 256.
  EXPECT_EQ(a->set_minHeight(256), 256);
  EXPECT_EQ(a->get_height(), 256);
}

TEST_F(FlxAtlasTest, TheQueuePacksLargestFirst) {
  auto a = atlas("queue", false, 0, false, FlxPoint::get(8, 8));
  // Queued small first on purpose: in queue order the small picture would take the corner. Sorted,
  // the 8 by 8 one fills the root at 0, 0 and the other makes the atlas grow.
  a->createQueue()->addToQueue(picture(4, 4), "small")->addToQueue(picture(8, 8), "big");
  a->generateFromQueue();
  EXPECT_FALSE(a->_tempStorage.has_value());
  expectNode(a->getNode("big"), 0, 0, 8, 8);
  EXPECT_TRUE(a->hasNodeWithName("small"));
}

TEST_F(FlxAtlasTest, LibGdxTextAndItsReadBack) {
  auto a = atlas("a");
  a->addNode(picture(10, 10), "k");
  // Size and orig are 10, not the node's 11: the border is not written out. The comparison is
  // exact, down to the leading newline and the indents.
  EXPECT_EQ(a->getLibGdxData(),
            "\na\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
            "k\n  rotate: false\n  xy: 0, 0\nsize: 10, 10\norig: 10, 10\n  offset: 0, 0\n  index: -1\n");

  // Turned and upright pictures read back frame for frame.
  auto turned = atlas("turned", false, 1, true, FlxPoint::get(16, 64), FlxPoint::get(16, 64));
  turned->addNode(picture(4, 4), "dot");
  turned->addNode(picture(50, 10), "bar");
  turned->addNode(picture(3, 7), "tall");
  auto own = turned->getAtlasFrames();
  // Needs the atlas size but not its pixels, because the comparison covers rectangles, sizes,
  // offsets and angles.
  auto copy = gfxtest::graphic(turned->get_width(), turned->get_height(), "turned-copy");
  auto read = FlxAtlasFrames::fromLibGdx(copy, turned->getLibGdxData());
  ASSERT_TRUE(read);
  ASSERT_EQ(read->get_numFrames(), own->get_numFrames());
  // Matched by name, so the order of the entries read back does not matter.
  for (const auto& frame : own->frames) expectSameFrame(read->getByName(*frame->name), frame);
}

TEST_F(FlxAtlasTest, FramesFollowTheBitmapAsItGrows) {
  auto a = atlas("follow", false, 1, false, FlxPoint::get(16, 16));
  a->addNode(picture(15, 15), "a");
  auto frames = a->getAtlasFrames();
  auto first = frames->getByName("a");
  EXPECT_DOUBLE_EQ(first->uv->width, 15.0 / 16);  // right edge
  a->addNode(picture(15, 15), "b");
  EXPECT_EQ(a->get_graphic()->width, 32);
  // The frame fetched before the growth is updated in place: its edge stays at pixel 15 while the
  // bitmap doubles from 16 to 32.
  EXPECT_DOUBLE_EQ(first->uv->width, 15.0 / 32);
  ASSERT_TRUE(frames->getByName("b"));  // packed after the collection was made: added at once
}

TEST_F(FlxAtlasTest, NodesGiveImageAndTileFrames) {
  auto a = atlas("nodes");
  auto node = a->addNode(picture(10, 10), "img");
  auto image = node->getImageFrame();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->get_frame()->parent.get(), a->get_graphic().get());
  EXPECT_DOUBLE_EQ(image->get_frame()->frame->width, 10);
  // The graphic is cached under the atlas name, not under a node key.
  EXPECT_EQ(FlxG::bitmap->get("nodes"), a->get_graphic());

  auto tileSize = FlxPoint::get(10, 10);
  // The 20 by 10 sheet holds two 10 by 10 tiles. A border of 1 on both sides makes each 12 wide in
  // the atlas, and that is written back into tileSize, so a caller must not reuse the point as the
  // original size.
  auto tiles = a->addNodeWithSpacesAndBorders(picture(20, 10), "sheet", tileSize, FlxPoint::get(2, 2),
                                              FlxPoint::get(1, 1));
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles->get_numFrames(), 2);
  EXPECT_DOUBLE_EQ(tileSize->x, 12);  // the caller's size now counts the padding
  EXPECT_DOUBLE_EQ(tiles->getByIndex(0)->sourceSize->x, 10);
}

TEST_F(FlxAtlasTest, TheStateSwitchTakesNonPersistentAtlases) {
  auto gone = atlas("gone");
  gone->addNode(picture(4, 4), "x");
  gone->get_graphic();
  auto kept = atlas("kept");
  kept->set_persist(true);
  kept->addNode(picture(4, 4), "x");
  kept->get_graphic()->set_useCount(1);
  // Sends the signal directly, which triggers the cleanup without a running game or a real state
  // change.
  FlxG::signals->preStateCreate.dispatch(make<flixel::FlxState>());
  EXPECT_FALSE(gone->root);
  EXPECT_FALSE(FlxG::bitmap->get("gone"));
  EXPECT_TRUE(kept->root);
  EXPECT_TRUE(FlxG::bitmap->get("kept"));
  EXPECT_TRUE(kept->get_graphic()->persist);
  // Writes the field instead of calling set_useCount, so nothing the setter might do at zero runs
  // before clear is tested.
  kept->get_graphic()->_useCount = 0;

  // clear empties for reuse and keeps listening.
  kept->clear();
  EXPECT_TRUE(kept->nodes.empty());
  EXPECT_FALSE(kept->bitmapData);
  EXPECT_FALSE(FlxG::bitmap->get("kept"));
  // The size falls back to the default minimum along with the nodes.
  EXPECT_EQ(kept->get_width(), 128);
}

TEST_F(FlxAtlasTest, ASecondGraphicOfTheAtlasBitmapLeavesItsPixels) {
  auto a = atlas("shared");
  a->addNode(picture(4, 4), "x");
  auto graphic = a->get_graphic();
  auto other = FlxGraphic::fromBitmapData(a->bitmapData, false, "", false);
  other->destroy();
  // The atlas still draws into this bitmap, so destroying another graphic over it must not dispose
  // it.
  EXPECT_FALSE(a->bitmapData->get_disposed());
  EXPECT_EQ(a->bitmapData->getPixel32(0, 0), 0xFFFF0000u);
}

TEST_F(FlxAtlasTest, TextsStampThemselves) {
  auto a = atlas("texts");
  auto text = make<flixel::text::FlxText>(0, 0, 0, std::string("Stamp"), 12);
  ASSERT_TRUE(text->stampOnAtlas(a));
  ASSERT_TRUE(text->get_frames());
  EXPECT_EQ(text->get_frames()->parent.get(), a->get_graphic().get());
  EXPECT_EQ(a->nodes.size(), 1u);
  // The text goes first, while the atlas it takes its frames from still exists; TearDown destroys
  // the atlas afterwards.
  text->destroy();
}

TEST_F(FlxAtlasTest, ReachableByName) {
  auto created = platform::rt::Reflection::resolveClass("flixel.graphics.atlas.FlxAtlas");
  ASSERT_TRUE(created);
  // Passes just the name, so the checks below cover the defaults filled in when the class is
  // created by reflection.
  auto a = created->create(std::vector<platform::rt::Value>{platform::rt::Value("byname")}).cast<FlxAtlas>();
  ASSERT_TRUE(a);
  // Not made by the fixture's atlas(), so it is recorded by hand to be destroyed in TearDown.
  atlases.push_back(a);
  EXPECT_EQ(a->border, 1);
  EXPECT_EQ(platform::rt::Value(a).get("width").asInt(), 128);
}
