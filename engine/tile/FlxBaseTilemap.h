#pragma once
// The engine's abstract tile grid: a map of integer tile values loaded from
// comma-separated text, flat or two-dimensional arrays or a map image,
// rewritten by auto-tiling, custom remapping and randomisation, with tile
// queries, breadth-first path distances and the overlap tests the collision
// code hands to it (one side's flixelType is TILEMAP).
//
// Drawing, the tile objects, the conversion between map indices and world
// coordinates, ray casting and the tile-against-object test are the hooks of
// a concrete map; on the base each raises "<hook> must be implemented".
//
// A load that fails (a bad cell, a bad mapping) leaves the map as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/tile/FlxTilemapAutoTiling.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Value.h"

namespace flixel::system {
class FlxGraphicSource;
}

namespace flixel::tile {

class FlxBaseTilemap : public flixel::FlxObject {
  RT_DECLARE_CLASS(FlxBaseTilemap, flixel::FlxObject)
 public:
  using Mode = std::optional<FlxTilemapAutoTiling>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;
  using IntArray = std::vector<int32_t>;

  // For a neighbour mask of the 47 that full auto-tiling produces: the mask
  // + 1 - its rank among them; 0 for every other mask.
  static std::vector<int32_t> offsetAutoTile;

  FlxBaseTilemap();
  void constructed() override;
  void destroy() override;
  void draw() override {}

  // -- Loading ------------------------------------------------------------------
  // The text, or the id of a text asset. A cell that is not an integer raises
  // "String in row R, column C is not a valid integer: "..."".
  FlxBaseTilemap* loadMapFromCSV(const std::string& mapData, platform::rt::Value tileGraphic, int32_t tileWidth = 0,
                                 int32_t tileHeight = 0, Mode autoTile = std::nullopt, int32_t startingIndex = 0,
                                 int32_t drawIndex = 1, int32_t collideIndex = 1);
  FlxBaseTilemap* loadMapFromArray(const IntArray& mapData, int32_t widthInTiles, int32_t heightInTiles,
                                   platform::rt::Value tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                                   Mode autoTile = std::nullopt, int32_t startingIndex = 0, int32_t drawIndex = 1,
                                   int32_t collideIndex = 1);
  FlxBaseTilemap* loadMapFrom2DArray(const std::vector<IntArray>& mapData, platform::rt::Value tileGraphic,
                                     int32_t tileWidth = 0, int32_t tileHeight = 0, Mode autoTile = std::nullopt,
                                     int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
  FlxBaseTilemap* loadMapFromGraphic(const flixel::system::FlxGraphicSource& mapGraphic, bool invert, int32_t scale,
                                     std::optional<std::vector<flixel::util::FlxColor>> colorMap,
                                     platform::rt::Value tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                                     Mode autoTile = std::nullopt, int32_t startingIndex = 0, int32_t drawIndex = 1,
                                     int32_t collideIndex = 1);
  void loadMapHelper(platform::rt::Value tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                     Mode autoTile = std::nullopt, int32_t startingIndex = 0, int32_t drawIndex = 1,
                     int32_t collideIndex = 1);

  // -- Auto-tiling, remapping, randomisation ------------------------------------------
  void applyAutoTile();
  void autoTile(int32_t index);
  void autoTileFull(int32_t index);
  void applyCustomRemap();
  // Checked before anything is stored; the settings act at the next load.
  void setCustomTileMappings(std::optional<IntArray> mappings, std::optional<IntArray> randomIndices = std::nullopt,
                             std::optional<std::vector<IntArray>> randomChoices = std::nullopt,
                             platform::rt::Callable randomLambda = nullptr);
  void randomizeIndices();

  // -- Queries (reads outside the map give 0) ---------------------------------------
  int32_t getTile(int32_t x, int32_t y) const;
  int32_t getTileByIndex(int32_t index) const;
  int32_t getTileCollisions(int32_t tile) const;
  // Null when the value occurs nowhere.
  std::optional<IntArray> getTileInstances(int32_t tile) const;
  IntArray getData(bool simple = false) const;
  platform::rt::Ref<flixel::math::FlxRect> getBounds(platform::rt::Ref<flixel::math::FlxRect> bounds = nullptr);
  bool tileAtPointAllowsCollisions(const PointRef& point);

  // -- Changing tiles ---------------------------------------------------------------
  bool setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics = true);
  bool setTileByIndex(int32_t index, int32_t tile, bool updateGraphics = true);
  void setTileProperties(int32_t tile, int32_t allowCollisions = 0x1111, platform::rt::Callable callback = nullptr,
                         platform::rt::Value callbackFilter = platform::rt::Value(), int32_t range = 1);

  // -- Overlap ----------------------------------------------------------------------
  // Members of groups that do not exist take no part.
  bool overlaps(flixel::FlxBasic* objectOrGroup, bool inScreenSpace = false, flixel::FlxCamera* camera = nullptr) override;
  bool overlapsAt(double x, double y, flixel::FlxBasic* objectOrGroup, bool inScreenSpace = false,
                  flixel::FlxCamera* camera = nullptr) override;
  bool overlapsPoint(const PointRef& point, bool inScreenSpace = false, flixel::FlxCamera* camera = nullptr) override;
  bool tilemapOverlapsCallback(flixel::FlxBasic* member, double x, double y, bool inScreenSpace,
                               flixel::FlxCamera* camera);
  bool tilemapOverlapsAtCallback(flixel::FlxBasic* member, double x, double y, bool inScreenSpace,
                                 flixel::FlxCamera* camera);

  // -- Paths ------------------------------------------------------------------------
  // Steps from `start` (0) over open cells; walls -2, unreached -1. Diagonal
  // policy 0: none; 2: only where neither cell cut between is a wall; other:
  // to any open cell. Null when the end cannot be reached.
  std::optional<IntArray> computePathDistance(int32_t startIndex, int32_t endIndex, int32_t diagonalPolicy,
                                              bool stopOnEnd = true);
  // Drops (sets to null) the points a straight line passes through.
  void simplifyPath(std::vector<PointRef>& points);
  // Drops the points that a clear ray from the last kept point passes over.
  void raySimplifyPath(std::vector<PointRef>& points);
  // Null when there is no way; the points run from the start to the end.
  std::optional<std::vector<PointRef>> findPath(const PointRef& start, const PointRef& end, bool simplify = true,
                                                bool raySimplify = false, int32_t diagonalPolicy = 0);
  // Appends the cell midpoints from `startIndex` down the distances to 0.
  void walkPath(const IntArray& distances, int32_t startIndex, std::vector<PointRef>& points);

  // -- Hooks of the concrete map ----------------------------------------------------
  virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight, platform::rt::Value tileGraphic);
  virtual void computeDimensions();
  virtual PointRef getTileCoordsByIndex(int32_t index, bool midpoint = true);
  virtual int32_t getTileIndexByCoords(const PointRef& coord);
  virtual void initTileObjects();
  // Runs `callback` for each solid tile overlapping `object` and says whether any returned true.
  virtual bool overlapsWithCallback(flixel::FlxObject* object, platform::rt::Callable callback = nullptr,
                                    bool flipCallbackParams = false, PointRef position = nullptr);
  virtual bool ray(const PointRef& start, const PointRef& end, PointRef result = nullptr, double resolution = 1);
  virtual void setDirty(bool dirty = true);
  virtual void updateMap();
  virtual void updateTile(int32_t index);
  void postGraphicLoad();

  FlxTilemapAutoTiling get_auto() const { return auto_; }

  FlxTilemapAutoTiling auto_ = FlxTilemapAutoTiling::OFF;
  int32_t widthInTiles = 0;
  int32_t heightInTiles = 0;
  int32_t totalTiles = 0;
  std::optional<IntArray> customTileRemap;
  std::optional<IntArray> _randomIndices;
  std::optional<std::vector<IntArray>> _randomChoices;
  platform::rt::Callable _randomLambda;
  std::vector<platform::rt::Ref<flixel::FlxObject>> _tileObjects;
  int32_t _startingIndex = 0;
  std::optional<IntArray> _data;
  int32_t _drawIndex = 0;
  int32_t _collideIndex = 0;

 private:
  int32_t cell(int32_t index) const;
  bool filled(int32_t index) const { return cell(index) > 0; }
  flixel::FlxObject* tileObject(int32_t tile) const;
  void rt_simplifyPath(platform::rt::Value points);
  void rt_raySimplifyPath(platform::rt::Value points);
};

}  // namespace flixel::tile
