/*
 * Checks the collections that hold frames of one graphic: a plain list, tile grids, atlas picks
 * and single images. A collection is registered with its graphic, which is how a later request
 * with the same arguments gets the same object back, and many tests compare identity for that
 * reason. Frames may be shared between collections, so tearing down a graphic has to cope with one
 * frame listed in several. The last test changes the public list directly and compares each lookup
 * with a plain search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "platform/runtime/Error.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::graphics::frames::FlxFramesCollection;
using flixel::graphics::frames::FlxFrameType;
using flixel::graphics::frames::FlxImageFrame;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using platform::rt::make;
using platform::rt::Ref;

namespace {

class FlxFramesCollectionTest : public gfxtest::GraphicsTest {};

// The assert guards only against a null frame; the region is read directly, so the frame passed in
// must have one.
void expectRegion(const Ref<FlxFrame>& f, double x, double y, double w, double h) {
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->frame->x, x);
  EXPECT_DOUBLE_EQ(f->frame->y, y);
  EXPECT_DOUBLE_EQ(f->frame->width, w);
  EXPECT_DOUBLE_EQ(f->frame->height, h);
}

}  // namespace

TEST_F(FlxFramesCollectionTest, NamesIndicesAndClamping) {
  auto g = gfxtest::graphic(100, 50, "base");
  auto c = make<FlxFramesCollection>(g.get(), FlxFrameCollectionType(FlxFrameCollectionType::USER, "mine"));
  // The type is built afresh for the lookup, so collections are matched by the type's content and
  // its name, not by the object used to create them.
  EXPECT_EQ(g->getFramesCollections(FlxFrameCollectionType(FlxFrameCollectionType::USER, "mine")).size(), 1u);
  EXPECT_TRUE(g->getFramesCollections(FlxFrameCollectionType(FlxFrameCollectionType::USER, "other")).empty());

  // The region spans -5 to 5 and is cut at the graphic's left edge, leaving 5 pixels. A sprite
  // sheet frame takes its source size from the cut region.
  auto unnamed = c->addSpriteSheetFrame(FlxRect::get(-5, 0, 10, 10));
  expectRegion(unnamed, 0, 0, 5, 10);
  EXPECT_DOUBLE_EQ(unnamed->sourceSize->x, 5);

  // Here 90 to 110 is cut at the right edge, 100, but the source size stays the 20 that was passed
  // in, unlike for the sprite sheet frame.
  auto a = c->addAtlasFrame(FlxRect::get(90, 0, 20, 10), FlxPoint::get(20, 10), FlxPoint::get(0, 0), "a");
  expectRegion(a, 90, 0, 10, 10);
  EXPECT_DOUBLE_EQ(a->sourceSize->x, 20);
  // A name already taken returns the existing frame and ignores the new region, so the count stays
  // at two.
  auto again = c->addAtlasFrame(FlxRect::get(0, 0, 1, 1), FlxPoint::get(1, 1), FlxPoint::get(0, 0), "a");
  EXPECT_EQ(again, a);
  EXPECT_EQ(c->get_numFrames(), 2);

  auto empty = c->addEmptyFrame(FlxRect::get(0, 0, 7, 8));
  EXPECT_EQ(empty->type, FlxFrameType::EMPTY);
  EXPECT_DOUBLE_EQ(empty->sourceSize->y, 8);

  EXPECT_EQ(c->getByIndex(-1), nullptr);
  EXPECT_EQ(c->getByIndex(c->get_numFrames()), nullptr);
  EXPECT_EQ(c->getByName("a"), a);
  EXPECT_EQ(c->getIndexByName(std::string("a")), 1);
  EXPECT_EQ(c->getIndexByName(std::string("zzz")), -1);
  // No name matches the first frame without one.
  EXPECT_EQ(c->getIndexByName(std::nullopt), 0);
  EXPECT_EQ(c->getFrameIndex(empty), 2);
  // Lying on the same graphic is not enough; the frame must be in this collection's list.
  EXPECT_EQ(c->getFrameIndex(make<FlxFrame>(g.get())), -1);

  try {
    c->addBorder(FlxPoint::get(1, 1));
    // Reached only when addBorder returns without throwing.
    ADD_FAILURE();
  } catch (const platform::rt::Error& e) {
    EXPECT_EQ(e.get_message(), "To be overriden in subclasses");
  }
}

TEST_F(FlxFramesCollectionTest, TileGridsAreCutRowByRowAndReused) {
  auto g = gfxtest::graphic(100, 50, "grid");
  auto grid = FlxTileFrames::fromGraphic(g, FlxPoint::get(30, 25));
  // 100 / 30 gives three whole columns; the 10 pixels left over get no tile.
  EXPECT_EQ(grid->numCols, 3);
  EXPECT_EQ(grid->numRows, 2);
  EXPECT_EQ(grid->get_numFrames(), 6);
  expectRegion(grid->getByTilePosition(1, 1), 30, 25, 30, 25);
  // The column comes first: column 1 of row 1 is index 1 * 3 + 1 = 4. Row 2 does not exist in a
  // grid of two rows, so the next lookup gives null.
  EXPECT_EQ(grid->getByTilePosition(1, 1), grid->getByIndex(4));
  EXPECT_EQ(grid->getByTilePosition(0, 2), nullptr);

  EXPECT_EQ(FlxTileFrames::fromGraphic(g, FlxPoint::get(30, 25)), grid);
  auto spaced = FlxTileFrames::fromGraphic(g, FlxPoint::get(30, 25), nullptr, FlxPoint::get(2, 2));
  EXPECT_NE(spaced, grid);
  // Three columns need 3 * 30 + 2 * 2 = 94 pixels and fit in 100, but two rows need 25 + 2 + 25 =
  // 52 and do not fit in 50.
  EXPECT_EQ(spaced->numCols, 3);
  EXPECT_EQ(spaced->numRows, 1);
  expectRegion(spaced->getByIndex(1), 32, 0, 30, 25);

  // A zero width reaches the right edge, but is never found again.
  auto wide = FlxTileFrames::fromGraphic(g, FlxPoint::get(10, 10), FlxRect::get(50, 0, 0, 10));
  EXPECT_EQ(wide->get_numFrames(), 5);
  // The grid is stored with its resolved region, 50 wide, and the lookup compares the rect as
  // given. A width of 0 therefore builds another grid, while asking for 50 finds the first one.
  EXPECT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(10, 10), FlxRect::get(50, 0, 0, 10)), wide);
  EXPECT_EQ(FlxTileFrames::fromGraphic(g, FlxPoint::get(10, 10), FlxRect::get(50, 0, 50, 10)), wide);
}

TEST_F(FlxFramesCollectionTest, GridOfOneAtlasFrame) {
  auto g = gfxtest::graphic(128, 128, "atlas.png");
  auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, "strip = 10 10 64 32");
  auto strip = atlas->getByName("strip");
  auto grid = FlxTileFrames::fromFrame(strip, FlxPoint::get(16, 16));
  EXPECT_EQ(grid->numCols, 4);
  EXPECT_EQ(grid->numRows, 2);
  // Index 5 is column 1 of row 1, counted from the strip's corner at (10, 10): 10 + 16 = 26 both
  // ways.
  expectRegion(grid->getByIndex(5), 26, 26, 16, 16);
  EXPECT_EQ(FlxTileFrames::fromFrame(strip, FlxPoint::get(16, 16)), grid);
  // The tile size is equal, but one grid belongs to the strip and the other to the whole graphic,
  // so neither may be returned for the other.
  EXPECT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16)), grid);
}

TEST_F(FlxFramesCollectionTest, GridsOfGivenFramesShareThem) {
  auto g = gfxtest::graphic(64, 64, "shared.png");
  auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, "run2 = 0 0 8 8\nrun10 = 8 0 8 8\nrun1 = 16 0 8 8\nbig = 0 8 9 9");
  // The atlas lists the frames as 2, 10, 1; the grid sorts them by the number after the prefix and
  // holds the same frame objects, not copies.
  auto run = FlxTileFrames::fromAtlasByPrefix(atlas, "run");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->get_numFrames(), 3);
  EXPECT_EQ(*run->getByIndex(0)->name, "run1");
  EXPECT_EQ(*run->getByIndex(2)->name, "run10");
  EXPECT_EQ(run->getByName("run2"), atlas->getByName("run2"));
  EXPECT_FALSE(FlxTileFrames::fromAtlasByPrefix(atlas, "jump"));
  // Tiles of a grid must share one size; 8 x 8 beside 9 x 9 gives null, as does an empty list.
  EXPECT_FALSE(FlxTileFrames::fromFrames({atlas->getByName("run1"), atlas->getByName("big")}));
  EXPECT_FALSE(FlxTileFrames::fromFrames({}));

  // Tearing the graphic down destroys each frame once; the view stays harmless.
  auto frame = atlas->getByName("run1");
  FlxG::bitmap->remove(g);
  EXPECT_FALSE(frame->frame);
  EXPECT_EQ(run->get_numFrames(), 0);
}

TEST_F(FlxFramesCollectionTest, CombinedTileSetsAndBorderedGrids) {
  auto g = gfxtest::graphic(64, 64, "tiles.png");
  auto set = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16));
  auto combined = FlxTileFrames::combineTileFrames({set});
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->get_parent()->width, 64);
  EXPECT_EQ(combined->get_parent()->height, 64);
  EXPECT_EQ(combined->get_numFrames(), 16);
  // The bottom right pixel belongs to the last of the sixteen tiles, so this also covers the end
  // of the copy.
  EXPECT_EQ(combined->get_parent()->bitmap->getPixel32(63, 63), 0xFFFFFFFFu);

  auto bordered = FlxTileFrames::fromBitmapAddSpacesAndBorders(g, FlxPoint::get(16, 16), nullptr, FlxPoint::get(1, 1));
  ASSERT_TRUE(bordered);
  EXPECT_EQ(bordered->get_numFrames(), 16);
  // Each 16 pixel tile gets a border of 1 on both sides: 4 * (16 + 2) = 72. Tile 1 then starts at
  // 18 + 1 = 19.
  EXPECT_EQ(bordered->get_parent()->width, 72);
  auto f = bordered->getByIndex(1);
  expectRegion(f, 19, 1, 16, 16);
  EXPECT_DOUBLE_EQ(f->sourceSize->x, 16);
  EXPECT_EQ(FlxTileFrames::fromBitmapAddSpacesAndBorders(g, FlxPoint::get(16, 16), nullptr, FlxPoint::get(1, 1)),
            bordered);
}

TEST_F(FlxFramesCollectionTest, SingleImageFrames) {
  auto g = gfxtest::graphic(40, 30, "single.png");
  auto whole = FlxImageFrame::fromGraphic(g);
  expectRegion(whole->get_frame(), 0, 0, 40, 30);
  EXPECT_EQ(FlxImageFrame::fromGraphic(g), whole);
  EXPECT_EQ(FlxImageFrame::fromImage(std::string("single.png")), whole);
  EXPECT_EQ(g->get_imageFrame(), whole);
  EXPECT_FALSE(FlxImageFrame::fromGraphic(nullptr));
  EXPECT_FALSE(FlxImageFrame::fromImage(std::string("missing.png")));

  // A width of 0 reaches to the graphic's right edge: 40 - 10 = 30.
  auto part = FlxImageFrame::fromGraphic(g, FlxRect::get(10, 10, 0, 5));
  expectRegion(part->get_frame(), 10, 10, 30, 5);

  auto empty = FlxImageFrame::fromEmptyFrame(g, FlxRect::get(0, 0, 40, 30));
  EXPECT_EQ(empty->get_frame()->type, FlxFrameType::EMPTY);
  EXPECT_EQ(FlxImageFrame::fromEmptyFrame(g, FlxRect::get(0, 0, 40, 30)), empty);
  // Empty and regular frames of one size never stand in for each other.
  EXPECT_EQ(FlxImageFrame::findFrame(g, FlxRect::get(0, 0, 40, 30)), whole);
  EXPECT_FALSE(FlxImageFrame::findEmptyFrame(g, FlxRect::get(0, 0, 10, 5)));

  auto border = whole->addBorder(FlxPoint::get(2, 2)).cast<FlxImageFrame>();
  // The border comes off both sides, 40 - 4 by 30 - 4, and asking for the same border again gives
  // the same collection.
  expectRegion(border->get_frame(), 2, 2, 36, 26);
  EXPECT_EQ(whole->addBorder(FlxPoint::get(2, 2)), border);

  auto copy = FlxImageFrame::fromFrame(border->get_frame());
  expectRegion(copy->get_frame(), 2, 2, 36, 26);
  EXPECT_DOUBLE_EQ(copy->get_frame()->offset->x, 0);
}

// The position of a frame comes from a table the collection keeps; the list
// is open to everyone, so after every kind of change the answers must be
// those of a search of the list.
TEST_F(FlxFramesCollectionTest, FramePositionsFollowTheListThroughEveryChange) {
  auto g = gfxtest::graphic(100, 100, "positions");
  auto c = make<FlxFramesCollection>(g.get(), FlxFrameCollectionType(FlxFrameCollectionType::USER, "positions"));
  std::vector<Ref<FlxFrame>> made;
  for (int i = 0; i < 40; ++i)
    made.push_back(c->addAtlasFrame(FlxRect::get(i, 0, 1, 1), FlxPoint::get(1, 1), FlxPoint::get(0, 0),
                                    "frame" + std::to_string(i)));
  auto stranger = make<FlxFrame>(g.get());
  // Compares the table with a search for the first match, so a frame listed twice must answer with
  // its lower index and one no longer listed with -1. Names are checked only for named frames
  // still in the list. The stranger, when present, is expected at the end.
  auto expectAsSearched = [&](const std::string& when, bool strangerListed) {
    for (const auto& f : made) {
      int32_t searched = -1;
      for (size_t i = 0; i < c->frames.size(); ++i)
        if (c->frames[i] == f) {
          searched = static_cast<int32_t>(i);
          break;
        }
      ASSERT_EQ(c->getFrameIndex(f), searched) << when;
      if (f->name && searched >= 0) {
        ASSERT_EQ(c->getIndexByName(f->name), searched) << when;
      }
    }
    ASSERT_EQ(c->getFrameIndex(stranger), strangerListed ? static_cast<int32_t>(c->frames.size()) - 1 : -1) << when;
    ASSERT_EQ(c->getFrameIndex(nullptr), -1) << when;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other: each works on the list the previous one left, so their order
  // matters. The list goes from 40 to 45 and 46 frames, later down to 12, and the stranger becomes
  // number 13.
  const Change changes[] = {
      {"as made", [] {}},
      {"more frames pushed", [&] {
         for (int i = 40; i < 45; ++i)
           made.push_back(c->addAtlasFrame(FlxRect::get(i, 0, 1, 1), FlxPoint::get(1, 1), FlxPoint::get(0, 0),
                                           "frame" + std::to_string(i)));
       }},
      {"an empty frame added", [&] { made.push_back(c->addEmptyFrame(FlxRect::get(0, 0, 2, 2))); }},
      {"two frames swapped in place", [&] { std::swap(c->frames[3], c->frames[30]); }},
      {"the list reversed", [&] { std::reverse(c->frames.begin(), c->frames.end()); }},
      {"a frame taken out of the middle", [&] { c->frames.erase(c->frames.begin() + 10); }},
      {"a frame listed twice", [&] { c->frames.insert(c->frames.begin(), c->frames[20]); }},
      {"the list cut short", [&] { c->frames.resize(12); }},
      {"a stranger put in", [&] { c->frames.push_back(stranger); }},
  };
  for (const Change& change : changes) {
    change.apply();
    const bool strangerListed = change.what == std::string("a stranger put in");
    expectAsSearched(change.what, strangerListed);
    if (strangerListed) {
      // Takes the stranger out right after its position was looked up, so a remembered position
      // must not outlive the entry.
      c->frames.pop_back();
      expectAsSearched("the stranger gone again", false);
    }
  }
}
