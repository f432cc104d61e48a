// The tile-map base, through a small map that supplies the hooks: loading,
// auto-tiling, remapping, queries, path distances and separation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestSupport.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

namespace {

using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::tile::FlxBaseTilemap;
using flixel::tile::FlxTilemapAutoTiling;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

using testsupport::errorOf;

// Tiles of 10 × 10 world pixels; values 1 and up are solid.
class GridMap : public FlxBaseTilemap {
 public:
  // Called by the base while loading, once the size in tiles is known. The graphic is ignored,
  // which is why the tests can pass an empty Value.
  void cacheGraphics(int32_t, int32_t, Value) override {
    set_width(widthInTiles * 10.0);
    set_height(heightInTiles * 10.0);
    initTileObjects();
  }
  // One object per tile value, not per cell: the index is the value, and 0 is the only one that
  // does not collide. The 64 entries are also the limit named in the setTileProperties error. They
  // are immovable, so separation has to move the other object.
  void initTileObjects() override {
    _tileObjects.clear();
    for (int32_t i = 0; i < 64; ++i) {
      _tileObjects.push_back(make<FlxObject>(0, 0, 10, 10));
      _tileObjects.back()->allowCollisions = i > 0 ? FlxObject::ANY : FlxObject::NONE;
      _tileObjects.back()->immovable = true;
    }
  }
  // In a map 3 tiles wide at the origin, index 4 is column 1, row 1, so its midpoint is (15, 15).
  PointRef getTileCoordsByIndex(int32_t index, bool midpoint) override {
    double half = midpoint ? 5 : 0;
    return FlxPoint::get(x + (index % widthInTiles) * 10 + half, y + (index / widthInTiles) * 10 + half);
  }
  int32_t getTileIndexByCoords(const PointRef& p) override {
    int32_t column = static_cast<int32_t>((p->x - x) / 10), row = static_cast<int32_t>((p->y - y) / 10);
    if (column < 0 || row < 0 || column >= widthInTiles || row >= heightInTiles) return -1;
    return row * widthInTiles + column;
  }
  // Visits each solid cell and moves the shared object of its value there before testing. A given
  // position replaces the map's own origin. Without a callback the overlap itself counts; with
  // one, its answer decides, and flip puts the moving object first.
  bool overlapsWithCallback(FlxObject* object, platform::rt::Callable callback, bool flip,
                            PointRef position) override {
    double px = position ? position->x : x, py = position ? position->y : y;
    bool any = false;
    for (int32_t i = 0; i < totalTiles; ++i) {
      if (getTileCollisions(getTileByIndex(i)) == 0) continue;
      FlxObject* tile = _tileObjects[getTileByIndex(i)].get();
      tile->setPosition(px + (i % widthInTiles) * 10, py + (i / widthInTiles) * 10);
      // Separation works from the distance moved since last. Without this the shared object would
      // seem to have jumped here from the cell visited before.
      tile->last->set(tile->x, tile->y);
      // The comparisons are strict, so objects that merely share an edge do not overlap.
      bool overlap = tile->x + 10 > object->x && tile->x < object->x + object->get_width() &&
                     tile->y + 10 > object->y && tile->y < object->y + object->get_height();
      if (!overlap) continue;
      Ref<FlxObject> held(tile);
      // The |= still evaluates its right side once any is true, so the callback runs for every
      // overlapping cell and not just the first.
      any |= callback ? (flip ? callback(Ref<FlxObject>(object), held) : callback(held, Ref<FlxObject>(object))).truthy()
                      : true;
    }
    return any;
  }
  void setDirty(bool) override { dirtied++; }
  void updateTile(int32_t) override {}

  // Counts calls to setDirty, so a test can tell which writes reached the hook.
  int dirtied = 0;
};

Ref<GridMap> loaded(const std::string& csv, std::optional<FlxTilemapAutoTiling> mode = std::nullopt) {
  auto map = make<GridMap>();
  map->loadMapFromCSV(csv, Value(), 0, 0, mode);
  return map;
}

TEST(FlxBaseTilemapTest, CsvRowsAndCells) {
  // Trailing commas, blank lines, carriage returns and leading spaces must not add rows or cells.
  for (const char* text : {"1,2,3,\n4,5,6,", "1,2,3,\r\n\r\n  4,5,6,"}) {
    auto map = loaded(text);
    EXPECT_EQ(map->widthInTiles, 3) << text;
    EXPECT_EQ(map->heightInTiles, 2);
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  }
  // The first row fixes the width at 3, so the fourth cell of the second row is dropped.
  auto map = loaded("0x1F,7x,-3\n1,2,3,4");
  EXPECT_EQ(map->getData(), (std::vector<int32_t>{31, 7, 0, 1, 2, 3})) << "hex, trailing text, negatives to 0";

  auto kept = loaded("1,1\n1,1");
  EXPECT_EQ(errorOf([&] { kept->loadMapFromCSV("1,2,3\n4,5,x7", Value()); }),
            "String in row 1, column 2 is not a valid integer: \"x7\"");
  // The opposite of the long row above: a missing cell reads as an empty string and fails the
  // load. Rows and columns in the message count from 0.
  EXPECT_EQ(errorOf([&] { kept->loadMapFromCSV("1,2,3\n4,5", Value()); }),
            "String in row 1, column 2 is not a valid integer: \"\"");
  EXPECT_EQ(kept->widthInTiles, 2) << "a failed load leaves the map as it was";
  EXPECT_EQ(kept->getData(), (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST(FlxBaseTilemapTest, LoadersAndIndices) {
  auto map = make<GridMap>();
  // The last three arguments are the starting, draw and collide indices; without auto-tiling they
  // are kept as given.
  map->loadMapFrom2DArray({{1, 0}, {0, 2}}, Value(), 0, 0, std::nullopt, 5, 3, 4);
  EXPECT_EQ(map->widthInTiles, 2);
  EXPECT_EQ(map->_startingIndex, 5);
  EXPECT_EQ(map->_drawIndex, 3);
  map->loadMapFromArray({1, 1, 1, 1}, 2, 2, Value(), 0, 0, FlxTilemapAutoTiling::AUTO, 5, 3, 4);
  EXPECT_EQ(map->_startingIndex, 1) << "auto-tiling forces 1";
  EXPECT_EQ(map->_drawIndex, 1);
  EXPECT_EQ(map->_collideIndex, 1);
  // A width of 0 reaches a modulo, which must surface as a catchable error and not stop the
  // process.
  EXPECT_EQ(errorOf([&] { map->loadMapFromArray({1, 1}, 0, 2, Value(), 0, 0, FlxTilemapAutoTiling::AUTO); }),
            "Mod by 0 Error.");
}

TEST(FlxBaseTilemapTest, AutoTiling) {
  // Filled neighbours add up, 1 above, 2 right, 4 below and 8 left, then 1 more, and cells outside
  // the map count as filled. A lone tile gets 15 + 1 = 16; the middle of "0,1,0" gets 1 + 4 + 1 =
  // 6.
  EXPECT_EQ(loaded("1", FlxTilemapAutoTiling::AUTO)->getTile(0, 0), 16);
  EXPECT_EQ(loaded("1", FlxTilemapAutoTiling::FULL)->getTile(0, 0), 47);
  EXPECT_EQ(loaded("0,1,0", FlxTilemapAutoTiling::AUTO)->getData(), (std::vector<int32_t>{0, 6, 0}))
      << "up and down are the border";
  EXPECT_EQ(loaded("-1,1", FlxTilemapAutoTiling::AUTO)->getTile(0, 0), 0) << "negatives stay empty";

  struct Case {
    const char* csv;
    int32_t centre;
  };
  // The four straight neighbours are filled in every grid, so only the corners decide. With none
  // open the centre stays 16; bottom left alone gives 2, and both bottom corners give 9.
  for (const Case& c : {Case{"1,1,1\n1,1,1\n0,1,1", 2}, Case{"1,1,1\n1,1,1\n0,1,0", 9},
                        Case{"1,1,1\n1,1,1\n1,1,1", 16}, Case{"0,1,1\n1,1,1\n1,1,1", 3}}) {
    EXPECT_EQ(loaded(c.csv, FlxTilemapAutoTiling::ALT)->getTile(1, 1), c.centre) << c.csv;
  }
  // The entry is 209, and 255 + 1 - 209 = 47 is what the lone FULL tile got above.
  EXPECT_EQ(FlxBaseTilemap::offsetAutoTile[255], 255 + 1 - 47);
  EXPECT_EQ(FlxBaseTilemap::offsetAutoTile[2], 0);
}

TEST(FlxBaseTilemapTest, RemapAndRandomise) {
  auto map = make<GridMap>();
  // Set before the load, which applies the mappings. The table turns 1 into 5 and 2 into 6, and 3
  // lies outside it and stays. Then 6 is replaced from {7, 8}: 0.75 x 2 = 1.5 picks entry 1, which
  // is 8.
  map->setCustomTileMappings(std::vector<int32_t>{0, 5, 6}, std::vector<int32_t>{6},
                             std::vector<std::vector<int32_t>>{{7, 8}},
                             platform::rt::Callable::from([]() { return 0.75; }));
  map->loadMapFromCSV("0,1,2,3", Value());
  EXPECT_EQ(map->getData(), (std::vector<int32_t>{0, 5, 8, 3})) << "remapped, then randomised";

  auto bad = make<GridMap>();
  EXPECT_EQ(errorOf([&] { bad->setCustomTileMappings(std::vector<int32_t>{1}, std::vector<int32_t>{1}); }),
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
  EXPECT_FALSE(bad->customTileRemap) << "nothing is stored";
  EXPECT_FALSE(bad->_randomIndices);
}

TEST(FlxBaseTilemapTest, QueriesAndChanges) {
  auto map = loaded("1,0,2\n0,2,0");
  ASSERT_TRUE(map->getTileInstances(2));
  EXPECT_EQ(*map->getTileInstances(2), (std::vector<int32_t>{2, 4}));
  EXPECT_FALSE(map->getTileInstances(9).has_value());
  EXPECT_EQ(map->getTile(3, 0), 0) << "past the last column reads into the next row";
  EXPECT_EQ(map->getTileByIndex(99), 0);
  // The simple form gives 1 for each cell whose tile collides and 0 for the rest.
  EXPECT_EQ(map->getData(true), (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
  // Writes check column and row separately, unlike the read above: (3, 0) would otherwise land on
  // index 3, the start of the second row.
  for (auto [tx, ty] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
    EXPECT_FALSE(map->setTile(tx, ty, 7));
  EXPECT_EQ(map->getData(), (std::vector<int32_t>{1, 0, 2, 0, 2, 0}));
  EXPECT_TRUE(map->setTile(1, 1, 7));
  EXPECT_EQ(map->getTile(1, 1), 7);
  // Only the accepted write raised the hook; the load and the four refused writes did not.
  EXPECT_EQ(map->dirtied, 1);
  EXPECT_TRUE(map->overlapsPoint(FlxPoint::get(5, 5)));
  EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(15, 5)));

  EXPECT_EQ(errorOf([&] { map->setTileProperties(60, 0, nullptr, Value(), 10); }),
            "Index 70 exceeds the maximum tile index of 64. Please verify the Tile (60) and Range (10) parameters.");
  map->setTileProperties(2, FlxObject::NONE);
  EXPECT_EQ(map->getTileCollisions(2), FlxObject::NONE);
}

TEST(FlxBaseTilemapTest, PathDistances) {
  // 0 open, 1 wall.
  auto map = loaded("0,0,0\n0,1,0\n0,0,0");
  // Start and end are the same cell, so the fill stops at once: 0 at the start, -2 for the wall
  // and -1 for cells never reached.
  auto same = map->computePathDistance(0, 0, 0);
  ASSERT_TRUE(same);
  EXPECT_EQ(*same, (std::vector<int32_t>{0, -1, -1, -1, -2, -1, -1, -1, -1}));
  // The last argument keeps the fill going past the end cell. Policy 0 takes straight steps only,
  // so the far corner is 4 steps away.
  auto full = map->computePathDistance(0, 8, 0, false);
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, (std::vector<int32_t>{0, 1, 2, 1, -2, 3, 2, 3, 4}));
  EXPECT_FALSE(map->computePathDistance(0, 4, 0)) << "a wall cannot be reached";

  auto corner = loaded("0,1\n1,0");
  EXPECT_FALSE(corner->computePathDistance(0, 3, 2)) << "policy 2 refuses to cut between two walls";
  auto cut = corner->computePathDistance(0, 3, 1);
  ASSERT_TRUE(cut);
  // A diagonal move counts as one step.
  EXPECT_EQ((*cut)[3], 1);

  std::vector<Ref<FlxPoint>> points{make<FlxPoint>(0, 0), make<FlxPoint>(5, 5), make<FlxPoint>(0, 10)};
  map->simplifyPath(points);
  // The point is set to null and not erased, so the other indices hold. Its neighbours share x =
  // 0, and it goes even though it lies off the line between them.
  EXPECT_EQ(points[1], nullptr);
  EXPECT_TRUE(points[0] && points[2]);

  auto route = map->findPath(FlxPoint::get(5, 5), FlxPoint::get(25, 25));
  ASSERT_TRUE(route);
  EXPECT_EQ(route->front()->x, 5);
  EXPECT_EQ(route->back()->y, 25);
}

TEST(FlxBaseTilemapTest, HooksOfTheBaseRaise) {
  auto base = make<FlxBaseTilemap>();
  EXPECT_EQ(base->get_flixelType(), FlxObject::TILEMAP);
  EXPECT_TRUE(base->immovable);
  EXPECT_EQ(errorOf([&] { base->loadMapFromCSV("1", Value()); }), "cacheGraphics must be implemented");
  // The failed load above had already stored its single cell, so there is something to write to
  // here.
  EXPECT_EQ(errorOf([&] { base->setTileByIndex(0, 2); }), "setDirty must be implemented");
  EXPECT_EQ(base->getTile(0, 0), 2) << "the cell is written before the hook fails";
  EXPECT_EQ(errorOf([&] { base->ray(nullptr, nullptr); }), "ray must be implemented");
  EXPECT_EQ(errorOf([&] { base->updateMap(); }), "updateMap must be implemented");
  EXPECT_TRUE(platform::rt::Reflection::createInstance("flixel.tile.FlxBaseTilemap"));
}

TEST(FlxBaseTilemapTest, SeparationReachesTheMap) {
  auto map = loaded("1,1,1");
  auto falling = make<FlxObject>(5, -5, 8, 8);
  // Gives the object a downward move of 10. Its bottom edge went from -7 to 3, through the top of
  // the tiles at 0, which is what makes this a floor contact.
  falling->last->set(5, -15);
  EXPECT_TRUE(FlxObject::separate(falling.get(), map.get()));
  EXPECT_LE(falling->y + falling->get_height(), 0.0001) << "pushed out on top of the tiles";
  EXPECT_TRUE(falling->isTouching(FlxObject::FLOOR));

  auto group = make<flixel::group::FlxTypedGroup<FlxObject>>();
  // Lies wholly inside the first tile, so only its exists flag can keep it from overlapping.
  auto ghost = make<FlxObject>(5, 2, 4, 4);
  ghost->set_exists(false);
  group->add(ghost);
  EXPECT_FALSE(map->overlaps(group.get())) << "members that do not exist take no part";
  ghost->set_exists(true);
  EXPECT_TRUE(map->overlaps(group.get()));
}

}  // namespace
