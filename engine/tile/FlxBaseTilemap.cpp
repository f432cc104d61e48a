/*
 * Keeps a grid of tile indices in one flat row-major array, with loading, auto-tiling, lookup,
 * overlap tests and path finding on top. Each loader sets the cells and the map size and ends in
 * loadMapHelper, which clamps, auto-tiles, remaps and randomizes the cells before cacheGraphics
 * sees them. A cell's value is also an index into _tileObjects, whose collision flags decide what
 * is solid for queries and paths. Graphics, coordinate conversion, rays and object overlap go
 * through hooks that throw here, so a derived class has to supply them.
 */
#include "engine/tile/FlxBaseTilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxTypedGroupBase.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"

namespace flixel::tile {

using flixel::FlxBasic;
using flixel::FlxObject;
using flixel::group::FlxTypedGroupBase;
using flixel::math::FlxPoint;
using platform::rt::Error;
using platform::rt::idiv;
using platform::rt::imod;
using platform::rt::Ref;
using platform::rt::Value;

// Indexed by the 8-bit neighbour mask that autoTileFull builds; each entry is what to take off the
// mask to reach a gapless tile number. Filled by the static initialiser near the end.
std::vector<int32_t> FlxBaseTilemap::offsetAutoTile;

namespace {

// Being noreturn lets the hooks with a result call this as their whole body without a return
// statement.
[[noreturn]] void notImplemented(const char* hook) { throw Error(std::string(hook) + " must be implemented"); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The rows of the text: every line break with the blanks and tabs on both
// sides of it separates two rows; empty rows are dropped.
std::vector<std::string> splitRows(const std::string& text) {
  std::vector<std::string> rows;
  std::string row;
  // Ends a row at a line break: trims the blanks before the break and drops a row that is then
  // empty. "1,2 \n\n 3,4" gives "1,2" and "3,4".
  auto finish = [&] {
    while (!row.empty() && isBlank(row.back())) row.pop_back();
    if (!row.empty()) rows.push_back(row);
    row.clear();
  };
  bool afterBreak = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      finish();
      afterBreak = true;
      continue;
    }
    // Skips the blanks that open a row after a break. The first row keeps its leading blanks,
    // which parseCell skips.
    if (afterBreak && isBlank(c)) continue;
    afterBreak = false;
    row.push_back(c);
  }
  // The last row keeps its trailing blanks: no break follows it.
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// Keeps empty cells, so n commas give n + 1 cells: "1,,3" becomes "1", "" and "3", and an empty
// row is one empty cell.
std::vector<std::string> splitCells(const std::string& row) {
  std::vector<std::string> cells;
  size_t begin = 0;
  while (true) {
    size_t comma = row.find(',', begin);
    cells.push_back(row.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
    if (comma == std::string::npos) break;
    begin = comma + 1;
  }
  return cells;
}

// The digit's value, or -1 for another character, which parseCell uses as its stop sign.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leading blanks and a sign, then decimal digits or "0x" and hexadecimal
// digits; what follows the number is ignored. Wraps to 32 bits.
std::optional<int32_t> parseCell(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (isBlank(text[i]) || text[i] == '\r' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Unsigned, so that overflow wraps instead of being undefined: "4294967295" comes out as -1.
  uint32_t value = 0;
  bool any = false;
  // The prefix counts only with a hexadecimal digit behind it. "0x1F" is 31, while "0xg" falls to
  // the decimal branch and reads as 0 with the rest ignored.
  if (i + 2 < text.size() + 0 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      hexDigit(text[i + 2]) >= 0) {
    for (i += 2; i < text.size() && hexDigit(text[i]) >= 0; ++i, any = true) value = value * 16 + hexDigit(text[i]);
  } else {
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, any = true) value = value * 10 + (text[i] - '0');
  }
  // No digit at all is a failure rather than 0, so that the CSV loader can report an empty or
  // garbled cell.
  if (!any) return std::nullopt;
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

FlxBaseTilemap::FlxBaseTilemap() : FlxObject(0, 0, 0, 0) {}

// TILEMAP is the kind the overlap methods test for when they decide whether an object goes
// straight to overlapsWithCallback.
void FlxBaseTilemap::constructed() {
  FlxObject::constructed();
  flixelType = TILEMAP;
  set_immovable(true);
  set_moves(false);
}

// With the cells gone, cell() answers 0 everywhere and setTileByIndex refuses to write, though the
// stored map size stays.
void FlxBaseTilemap::destroy() {
  _data.reset();
  FlxObject::destroy();
}

// An index outside the data, or a map without data, reads as 0, so callers can probe neighbours
// without their own range check. Only the flat index is tested: a step sideways off a row lands in
// the next or previous row, which callers have to rule out by column.
int32_t FlxBaseTilemap::cell(int32_t index) const {
  if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return 0;
  return (*_data)[index];
}

// The pointer is borrowed from _tileObjects; null stands for an index outside the list as well as
// for an empty slot.
FlxObject* FlxBaseTilemap::tileObject(int32_t tile) const {
  if (tile < 0 || static_cast<size_t>(tile) >= _tileObjects.size()) return nullptr;
  return _tileObjects[tile].get();
}

// -- Loading -------------------------------------------------------------------------

FlxBaseTilemap* FlxBaseTilemap::loadMapFromCSV(const std::string& mapData, Value tileGraphic, int32_t tileWidth,
                                               int32_t tileHeight, Mode autoTile, int32_t startingIndex,
                                               int32_t drawIndex, int32_t collideIndex) {
  // The argument is either the CSV itself or the id of a text asset; an existing asset of that
  // name wins.
  std::string text = mapData;
  if (!mapData.empty() && platform::assets::Assets::exists(mapData, platform::assets::AssetType::TEXT))
    text = platform::assets::Assets::getText(mapData);

  // Parsed aside, so a bad cell leaves the map as it was.
  std::vector<std::string> rows = splitRows(text);
  IntArray data;
  int32_t width = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string row = rows[r];
    // One trailing comma is forgiven, so "1,2," has two cells and not an empty third.
    if (!row.empty() && row.back() == ',') row.pop_back();
    std::vector<std::string> cells = splitCells(row);
    // The first row fixes the width. Extra cells in later rows are ignored, and a shorter row
    // fails at its first missing cell: with "1,2,3" above "4,5", row 1, column 2 is empty and
    // throws.
    if (width == 0) width = static_cast<int32_t>(cells.size());
    for (int32_t c = 0; c < width; ++c) {
      std::string cellText = static_cast<size_t>(c) < cells.size() ? cells[c] : "";
      std::optional<int32_t> value = parseCell(cellText);
      if (!value)
        throw Error("String in row " + std::to_string(r) + ", column " + std::to_string(c) +
                    " is not a valid integer: \"" + cellText + "\"");
      data.push_back(*value);
    }
  }
  // From here on the map changes; all parsing errors have been thrown by now.
  _data = std::move(data);
  heightInTiles = static_cast<int32_t>(rows.size());
  widthInTiles = width;
  loadMapHelper(std::move(tileGraphic), tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
  return this;
}

FlxBaseTilemap* FlxBaseTilemap::loadMapFromArray(const IntArray& mapData, int32_t width, int32_t height,
                                                 Value tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                                 Mode autoTile, int32_t startingIndex, int32_t drawIndex,
                                                 int32_t collideIndex) {
  widthInTiles = width;
  heightInTiles = height;
  // A copy, so the clamping, auto-tiling and remapping that follow leave the caller's array alone.
  // Its order must be row by row, as cell (x, y) is read at y * width + x.
  _data = mapData;
  loadMapHelper(std::move(tileGraphic), tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
  return this;
}

FlxBaseTilemap* FlxBaseTilemap::loadMapFrom2DArray(const std::vector<IntArray>& mapData, Value tileGraphic,
                                                   int32_t tileWidth, int32_t tileHeight, Mode autoTile,
                                                   int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
  IntArray flat;
  // Rows are joined end to end and the width is taken from the first, so they must all have the
  // same length. With two rows of 3, cell (1, 1) sits at index 4.
  for (const IntArray& row : mapData) flat.insert(flat.end(), row.begin(), row.end());
  widthInTiles = mapData.empty() ? 0 : static_cast<int32_t>(mapData[0].size());
  heightInTiles = static_cast<int32_t>(mapData.size());
  _data = std::move(flat);
  loadMapHelper(std::move(tileGraphic), tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
  return this;
}

FlxBaseTilemap* FlxBaseTilemap::loadMapFromGraphic(const flixel::system::FlxGraphicSource& mapGraphic, bool invert,
                                                   int32_t scale,
                                                   std::optional<std::vector<flixel::util::FlxColor>> colorMap,
                                                   Value tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                                   Mode autoTile, int32_t startingIndex, int32_t drawIndex,
                                                   int32_t collideIndex) {
  auto bitmap = flixel::system::FlxAssets::resolveBitmapData(mapGraphic);
  // The bitmap is turned into CSV text and takes the CSV path from there, with the same checks.
  // Without a colour map a null pointer is passed.
  std::string csv =
      flixel::util::FlxStringUtil::bitmapToCSV(bitmap, invert, scale, colorMap ? &*colorMap : nullptr);
  return loadMapFromCSV(csv, std::move(tileGraphic), tileWidth, tileHeight, autoTile, startingIndex, drawIndex,
                        collideIndex);
}

void FlxBaseTilemap::loadMapHelper(Value tileGraphic, int32_t tileWidth, int32_t tileHeight, Mode autoTile,
                                   int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
  // Gives a map that has no cells yet an empty array, since the lines below dereference it.
  if (!_data) _data.emplace();
  // Negative cells become empty. This has to come before applyCustomRemap, which uses the value as
  // an index and checks only its upper bound.
  for (int32_t& value : *_data) value = std::max(value, 0);
  totalTiles = static_cast<int32_t>(_data->size());
  auto_ = autoTile.value_or(FlxTilemapAutoTiling::OFF);
  _startingIndex = startingIndex <= 0 ? 0 : startingIndex;
  // Auto-tiling numbers its tiles from 1 and keeps 0 for empty, so it overrides whatever start,
  // draw and collide indices the caller passed.
  if (auto_ != FlxTilemapAutoTiling::OFF) {
    _startingIndex = 1;
    drawIndex = 1;
    collideIndex = 1;
  }
  _drawIndex = drawIndex;
  _collideIndex = collideIndex;
  // The order matters: auto-tiling needs to see which cells were filled in the source, the remap
  // table is indexed by the auto-tiled numbers, and the random choices match against remapped
  // ones. Graphics come last, when the cells are final.
  applyAutoTile();
  applyCustomRemap();
  randomizeIndices();
  cacheGraphics(tileWidth, tileHeight, std::move(tileGraphic));
}

// -- Auto-tiling, remapping, randomisation -------------------------------------------

void FlxBaseTilemap::applyAutoTile() {
  if (auto_ == FlxTilemapAutoTiling::OFF) return;
  // Works in place. A filled cell gets a number of at least 1, so it doesn't turn empty for the
  // neighbours still to be visited.
  for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
}

// Renumbers one filled cell from its four edge neighbours: up 1, right 2, down 4, left 8, plus 1
// at the end, giving 1 to 16. A cell with only its upper and left neighbours filled gets 1 + 8 + 1
// = 10.
void FlxBaseTilemap::autoTile(int32_t index) {
  // Empty cells stay empty. As cell() gives 0 outside the data, this also turns away a bad index
  // before the write below.
  if (cell(index) == 0) return;
  if (auto_ == FlxTilemapAutoTiling::FULL) return autoTileFull(index);
  int32_t w = widthInTiles;
  // The column tells the side borders apart: in the last column index + 1 is already the first
  // cell of the next row, and in the first column index - 1 ends the previous one.
  int32_t column = imod(index, w);
  int32_t& value = (*_data)[index];
  value = 0;
  // The map's border counts as filled.
  if (index - w < 0 || filled(index - w)) value += 1;
  if (column >= w - 1 || filled(index + 1)) value += 2;
  if (index + w >= totalTiles || filled(index + w)) value += 4;
  if (column <= 0 || filled(index - 1)) value += 8;
  // A value of 15 means all four edges are filled, so only a diagonal can still make a difference.
  // An empty lower-left diagonal alone gives 1, stored as 2; with no empty diagonal the cell
  // becomes 16.
  if (auto_ == FlxTilemapAutoTiling::ALT && value == 15) {
    // Interior corners; the last empty diagonal wins. The border does not count here.
    if (column > 0 && index + w < totalTiles && !filled(index + w - 1)) value = 1;
    if (column > 0 && index - w >= 0 && !filled(index - w - 1)) value = 2;
    if (column < w - 1 && index - w >= 0 && !filled(index - w + 1)) value = 4;
    if (column < w - 1 && index + w < totalTiles && !filled(index + w + 1)) value = 8;
  }
  value += 1;
}

// Renumbers one cell from all eight neighbours, whose bits run clockwise from up = 1 to up-left =
// 128. It doesn't test for an empty cell itself; autoTile does that before calling it.
void FlxBaseTilemap::autoTileFull(int32_t index) {
  int32_t w = widthInTiles;
  int32_t column = imod(index, w);
  (*_data)[index] = 0;
  // A neighbour beyond the border counts as filled. The walls are tested before the neighbour is
  // read, which keeps a look past a side border from reading a cell of another row.
  bool wallUp = index - w < 0, wallRight = column >= w - 1, wallDown = index + w >= totalTiles,
       wallLeft = column <= 0;
  bool up = wallUp || filled(index - w);
  bool upRight = wallUp || wallRight || filled(index - w + 1);
  bool right = wallRight || filled(index + 1);
  bool rightDown = wallRight || wallDown || filled(index + w + 1);
  bool down = wallDown || filled(index + w);
  bool downLeft = wallDown || wallLeft || filled(index + w - 1);
  bool left = wallLeft || filled(index - 1);
  bool leftUp = wallLeft || wallUp || filled(index - w - 1);
  // A corner counts only with both edges beside it.
  int32_t mask = (up ? 1 : 0) + (upRight && up && right ? 2 : 0) + (right ? 4 : 0) +
                 (rightDown && right && down ? 8 : 0) + (down ? 16 : 0) + (downLeft && down && left ? 32 : 0) +
                 (left ? 64 : 0) + (leftUp && left && up ? 128 : 0);
  (*_data)[index] = mask - offsetAutoTile[mask] + 1;
}

// Replaces each cell by the table entry at its value, once, with no chaining. With the table {0,
// 5, 6} a cell of 2 becomes 6, and a cell of 3, past the table's end, stays 3.
void FlxBaseTilemap::applyCustomRemap() {
  if (!customTileRemap || !_data) return;
  for (int32_t i = 0; i < totalTiles; ++i) {
    int32_t value = (*_data)[i];
    if (value < static_cast<int32_t>(customTileRemap->size())) (*_data)[i] = (*customTileRemap)[value];
  }
}

// Only stores the settings. Cells change when applyCustomRemap and randomizeIndices next run,
// normally in a load, so call this before loading.
void FlxBaseTilemap::setCustomTileMappings(std::optional<IntArray> mappings, std::optional<IntArray> randomIndices,
                                           std::optional<std::vector<IntArray>> randomChoices,
                                           platform::rt::Callable randomLambda) {
  // Checked before the first assignment, so a refused call leaves the former settings in force.
  // randomizeIndices counts on choices being there whenever indices are.
  if (randomIndices && (!randomChoices || randomChoices->empty()))
    throw Error(
        "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read documentation "
        "of 'setCustomTileMappings' function.");
  // All four are replaced together; an argument left empty clears the earlier setting instead of
  // keeping it.
  customTileRemap = std::move(mappings);
  _randomIndices = std::move(randomIndices);
  _randomChoices = std::move(randomChoices);
  _randomLambda = std::move(randomLambda);
}

void FlxBaseTilemap::randomizeIndices() {
  if (!_randomIndices || !_data) return;
  // The caller's function goes first, then the engine's generator. With neither, 0 picks the first
  // choice every time.
  auto source = [this]() -> double {
    if (_randomLambda) return _randomLambda().asFloat();
    return FlxG::random ? FlxG::random->float_() : 0;
  };
  for (int32_t i = 0; i < totalTiles; ++i) {
    int32_t old = (*_data)[i], next = old;
    // Matching is against the old value, so a freshly chosen tile isn't replaced again. If the
    // same index is listed twice, the last entry with choices wins.
    for (size_t j = 0; j < _randomIndices->size(); ++j) {
      if (old != (*_randomIndices)[j]) continue;
      // A missing choice list leaves the cell alone.
      if (j >= _randomChoices->size() || (*_randomChoices)[j].empty()) continue;
      const IntArray& choices = (*_randomChoices)[j];
      int32_t k = platform::rt::toInt32(source() * static_cast<double>(choices.size()));
      // The clamp covers a custom function that returns 1 or strays outside 0 to 1: with three
      // choices, 1.0 gives k = 3, which is brought back to 2.
      next = choices[std::clamp<int32_t>(k, 0, static_cast<int32_t>(choices.size()) - 1)];
    }
    (*_data)[i] = next;
  }
}

// -- Queries -----------------------------------------------------------------------------

int32_t FlxBaseTilemap::getTile(int32_t x, int32_t y) const { return cell(y * widthInTiles + x); }

// Outside the map this gives 0, the same answer as for an empty cell.
int32_t FlxBaseTilemap::getTileByIndex(int32_t index) const { return cell(index); }

// Takes a tile number, not a cell index. A tile without an object collides with nothing.
int32_t FlxBaseTilemap::getTileCollisions(int32_t tile) const {
  FlxObject* object = tileObject(tile);
  return object ? object->allowCollisions : 0;
}

// Scans the whole grid and returns flat cell indices in ascending order; a tile that doesn't occur
// gives no list at all rather than an empty one.
std::optional<FlxBaseTilemap::IntArray> FlxBaseTilemap::getTileInstances(int32_t tile) const {
  IntArray found;
  int32_t n = widthInTiles * heightInTiles;
  for (int32_t i = 0; i < n; ++i)
    if (cell(i) == tile) found.push_back(i);
  if (found.empty()) return std::nullopt;
  return found;
}

// Returns a copy, so edits to it don't reach the map. The simple form holds 1 for cells whose tile
// has collision flags set and 0 for the others.
FlxBaseTilemap::IntArray FlxBaseTilemap::getData(bool simple) const {
  if (!_data) return {};
  if (!simple) return *_data;
  IntArray solid(_data->size(), 0);
  for (size_t i = 0; i < _data->size(); ++i) solid[i] = getTileCollisions((*_data)[i]) > 0 ? 1 : 0;
  return solid;
}

Ref<flixel::math::FlxRect> FlxBaseTilemap::getBounds(Ref<flixel::math::FlxRect> bounds) {
  // A rectangle passed in is filled and returned itself; only without one is a rectangle fetched
  // from the pool.
  if (!bounds) bounds = flixel::math::FlxRect::get();
  bounds->set(x, y, get_width(), get_height());
  return bounds;
}

bool FlxBaseTilemap::tileAtPointAllowsCollisions(const PointRef& point) {
  int32_t index = getTileIndexByCoords(point);
  // Without this test a point off the map would read as cell value 0 and get tile 0's collision
  // flags.
  if (index < 0 || index >= totalTiles) return false;
  return getTileCollisions(cell(index)) > 0;
}

// -- Changing tiles ----------------------------------------------------------------------

bool FlxBaseTilemap::setTile(int32_t tx, int32_t ty, int32_t tile, bool updateGraphics) {
  // Both coordinates are checked apart, because the flat index alone can't show the mistake: in a
  // map 10 wide, (10, 0) would write to cell (0, 1).
  if (tx < 0 || ty < 0 || tx >= widthInTiles || ty >= heightInTiles) return false;
  return setTileByIndex(ty * widthInTiles + tx, tile, updateGraphics);
}

// Stores the value as given, without auto-tiling, remapping or clamping. False means nothing was
// written.
bool FlxBaseTilemap::setTileByIndex(int32_t index, int32_t tile, bool updateGraphics) {
  if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return false;
  (*_data)[index] = tile;
  // Lets a caller change many cells first and trigger setDirty and updateTile itself afterwards.
  if (!updateGraphics) return true;
  setDirty(true);
  updateTile(index);
  return true;
}

void FlxBaseTilemap::setTileProperties(int32_t tile, int32_t allowCollisions, platform::rt::Callable callback,
                                       Value callbackFilter, int32_t range) {
  // A range of zero or less still covers the one tile named.
  if (range <= 0) range = 1;
  int32_t end = tile + range;
  int32_t count = static_cast<int32_t>(_tileObjects.size());
  // The last tile is tile + range - 1, so tile 3 with range 2 changes objects 3 and 4 and needs at
  // least five. The check precedes the loop, so a refused call changes nothing.
  if (end > count)
    throw Error("Index " + std::to_string(end) + " exceeds the maximum tile index of " + std::to_string(count) +
                ". Please verify the Tile (" + std::to_string(tile) + ") and Range (" + std::to_string(range) +
                ") parameters.");
  // A negative start skips to tile 0 without moving the end: tile -1 with range 3 covers 0 and 1.
  for (int32_t i = std::max(tile, 0); i < end; ++i) {
    FlxObject* object = _tileObjects[i].get();
    if (!object) continue;
    object->allowCollisions = allowCollisions;
    // The concrete tile type carries the callback and its filter.
    try {
      // Set by name, as the objects are known here only as FlxObject. An Error from either call is
      // swallowed, so the collision flags set above stand regardless.
      platform::rt::Reflection::setField(*object, "callbackFunction", Value(callback));
      platform::rt::Reflection::setField(*object, "filter", callbackFilter);
    } catch (const Error&) {
    }
  }
}

// -- Overlap -------------------------------------------------------------------------------

bool FlxBaseTilemap::overlaps(FlxBasic* objectOrGroup, bool inScreenSpace, flixel::FlxCamera* camera) {
  // A group is walked member by member, and a nested group comes back here through
  // tilemapOverlapsCallback, so groups of any depth are handled.
  if (FlxTypedGroupBase* group = FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    return FlxTypedGroupBase::overlaps(
        [this](FlxBasic* member, double mx, double my, bool screen, flixel::FlxCamera* cam) {
          // Members that no longer exist are passed over before a hit test is spent on them.
          return member->get_exists() && tilemapOverlapsCallback(member, mx, my, screen, cam);
        },
        group, 0, 0, inScreenSpace, camera);
  }
  auto* object = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!object) return false;
  int32_t kind = object->get_flixelType();
  // Plain objects and other tile maps are settled by the derived class's overlapsWithCallback;
  // other kinds never overlap.
  if (kind == OBJECT || kind == TILEMAP) return overlapsWithCallback(object);
  return false;
}

bool FlxBaseTilemap::overlapsAt(double xa, double ya, FlxBasic* objectOrGroup, bool inScreenSpace,
                                flixel::FlxCamera* camera) {
  if (FlxTypedGroupBase* group = FlxTypedGroupBase::resolveGroup(objectOrGroup)) {
    return FlxTypedGroupBase::overlaps(
        [this](FlxBasic* member, double mx, double my, bool screen, flixel::FlxCamera* cam) {
          // The group walk passes the position on as mx and my, so that each member is tested with
          // it.
          return member->get_exists() && tilemapOverlapsAtCallback(member, mx, my, screen, cam);
        },
        group, xa, ya, inScreenSpace, camera);
  }
  auto* object = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!object) return false;
  int32_t kind = object->get_flixelType();
  if (kind != OBJECT && kind != TILEMAP) return false;
  // _point is made on first use and then reused as scratch. It is shared with
  // tilemapOverlapsAtCallback and raySimplifyPath, so its value can't be relied on after another
  // of these calls.
  if (!_point) _point = FlxPoint::get();
  _point->set(xa, ya);
  return overlapsWithCallback(object, nullptr, false, _point);
}

bool FlxBaseTilemap::overlapsPoint(const PointRef& point, bool inScreenSpace, flixel::FlxCamera* camera) {
  if (!point) return false;
  if (!inScreenSpace) return tileAtPointAllowsCollisions(point);
  if (!camera) camera = FlxG::camera.get();
  // Works on a pooled copy, which leaves the caller's point unshifted. The copy must be taken
  // before putWeak, which may give a weak point back to the pool.
  PointRef shifted = FlxPoint::get(point->x, point->y);
  if (camera) shifted->subtract(camera->scroll->x, camera->scroll->y);
  point->putWeak();
  bool result = tileAtPointAllowsCollisions(shifted);
  // The copy goes back to the pool only after the lookup has read it.
  shifted->put();
  return result;
}

bool FlxBaseTilemap::tilemapOverlapsCallback(FlxBasic* member, double, double, bool inScreenSpace,
                                             flixel::FlxCamera* camera) {
  auto* object = dynamic_cast<FlxObject*>(member);
  if (object && (member->get_flixelType() == OBJECT || member->get_flixelType() == TILEMAP))
    return overlapsWithCallback(object);
  // What isn't a plain object or a map, such as a nested group, goes back to overlaps to be sorted
  // out there.
  return overlaps(member, inScreenSpace, camera);
}

bool FlxBaseTilemap::tilemapOverlapsAtCallback(FlxBasic* member, double xa, double ya, bool inScreenSpace,
                                               flixel::FlxCamera* camera) {
  auto* object = dynamic_cast<FlxObject*>(member);
  if (object && (member->get_flixelType() == OBJECT || member->get_flixelType() == TILEMAP)) {
    if (!_point) _point = FlxPoint::get();
    _point->set(xa, ya);
    return overlapsWithCallback(object, nullptr, false, _point);
  }
  // The position is handed on unchanged, so members of a nested group are tested with the same
  // one.
  return overlapsAt(xa, ya, member, inScreenSpace, camera);
}

// -- Paths ----------------------------------------------------------------------------------

std::optional<FlxBaseTilemap::IntArray> FlxBaseTilemap::computePathDistance(int32_t startIndex, int32_t endIndex,
                                                                            int32_t diagonalPolicy, bool stopOnEnd) {
  // A breadth-first flood from the start: each round numbers the unvisited neighbours of the last
  // round's cells. On an open 3 by 1 map from cell 0 to cell 2 the result is {0, 1, 2}. A diagonal
  // step costs 1, like a straight one.
  int32_t w = widthInTiles;
  int32_t n = widthInTiles * heightInTiles;
  // Only the start is checked. An end outside the map is simply never reached, which also gives no
  // result.
  if (startIndex < 0 || startIndex >= n) return std::nullopt;
  IntArray distances(n);
  // -2 marks a cell with collision flags, -1 an open one not yet visited, and 0 or more is the
  // number of steps from the start.
  for (int32_t i = 0; i < n; ++i) distances[i] = getTileCollisions(cell(i)) != 0 ? -2 : -1;
  // Outside the map this answers 0, which is not -1, so reach never enters such a cell.
  auto distanceAt = [&](int32_t i) { return i >= 0 && i < n ? distances[i] : 0; };
  // The start is cleared whatever its tile, so the flood also begins from a solid cell.
  distances[startIndex] = 0;

  int32_t distance = 1;
  IntArray frontier{startIndex}, next;
  bool found = false;
  while (!frontier.empty()) {
    next.clear();
    for (int32_t c : frontier) {
      if (c == endIndex) {
        found = true;
        // Emptying next as well as leaving the loop ends the outer loop too, after the swap. Cells
        // further away then keep -1; without stopOnEnd the flood covers all that can be reached.
        if (stopOnEnd) {
          next.clear();
          break;
        }
      }
      int32_t column = imod(c, w), row = idiv(c, w);
      // Keeps the flood from wrapping around a row's end or leaving the grid.
      bool left = column > 0, right = column < w - 1, up = row > 0, down = row < heightInTiles - 1;
      // Numbering a cell as soon as it is found, not when it is expanded, keeps it from entering
      // the frontier twice.
      auto reach = [&](bool allowed, int32_t index) {
        if (allowed && distanceAt(index) == -1) {
          distances[index] = distance;
          next.push_back(index);
        }
      };
      reach(up, c - w);
      reach(right, c + 1);
      reach(down, c + w);
      reach(left, c - 1);
      // Policy 0 allows no diagonal steps, 2 allows one only if both cells beside it are free of
      // collisions, and other values allow it regardless of them.
      if (diagonalPolicy != 0) {
        bool strict = diagonalPolicy == 2;
        // Visited cells have 0 or more and unvisited ones -1, so -1 or above means not solid.
        auto open = [&](int32_t a, int32_t b) { return !strict || (distanceAt(a) >= -1 && distanceAt(b) >= -1); };
        reach(up && right && open(c - w, c + 1), c - w + 1);
        reach(right && down && open(c + w, c + 1), c + w + 1);
        reach(down && left && open(c + w, c - 1), c + w - 1);
        reach(left && up && open(c - w, c - 1), c - w - 1);
      }
    }
    std::swap(frontier, next);
    distance++;
  }
  if (!found) return std::nullopt;
  return distances;
}

// Removes points in the middle of a straight run. Dropped points become null and the list keeps
// its length; findPath gathers what is left. The first and last points are never candidates.
void FlxBaseTilemap::simplifyPath(std::vector<PointRef>& points) {
  if (points.size() < 3) return;
  // The last point kept, not merely the previous one, so that a long run is measured from its
  // beginning.
  PointRef last = points[0];
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    PointRef node = points[i], next = points[i + 1];
    if (!last || !node || !next) continue;
    // Slopes are x over y. For (0,0), (1,1), (2,2) both are 1 and the middle point goes. For the
    // corner (0,0), (1,0), (1,1) one is infinite and the other zero, so it stays.
    double slopeIn = (node->x - last->x) / (node->y - last->y);
    double slopeOut = (node->x - next->x) / (node->y - next->y);
    // A quotient that is not a number equals nothing.
    if (last->x == next->x || last->y == next->y || slopeIn == slopeOut)
      points[i] = nullptr;
    else
      last = node;
  }
}

// Skips points that can be bypassed in a direct line. Take A, B, C, D: if A sees C, B is dropped;
// if A doesn't see D, C is kept and becomes the new source, leaving A, C, D.
void FlxBaseTilemap::raySimplifyPath(std::vector<PointRef>& points) {
  if (points.size() < 2 || !points[0]) return;
  PointRef source = points[0];
  // The latest point still standing after the source; -1 until there is one, so the source itself
  // is never dropped.
  int32_t lastIndex = -1;
  for (size_t i = 1; i < points.size(); ++i) {
    const PointRef& node = points[i];
    // Null entries are what simplifyPath left behind when it ran first.
    if (!node) continue;
    if (ray(source, node, _point)) {
      // The kept point before this one is seen past: drop it.
      if (lastIndex >= 0) points[lastIndex] = nullptr;
    } else if (lastIndex >= 0) {
      // The ray is blocked, so the path has to turn at the previous point, and later rays start
      // there.
      source = points[lastIndex];
    }
    lastIndex = static_cast<int32_t>(i);
  }
}

// Goes downhill from the given cell to the one with distance 0 and appends a point for each cell.
// findPath passes the end cell, so the points come out in reverse.
void FlxBaseTilemap::walkPath(const IntArray& distances, int32_t startIndex, std::vector<PointRef>& points) {
  int32_t w = widthInTiles;
  int32_t n = static_cast<int32_t>(distances.size());
  int32_t current = startIndex;
  points.push_back(getTileCoordsByIndex(current, true));
  // Down the distances, one step at a time, orthogonal neighbours first.
  while (current >= 0 && current < n && distances[current] > 0) {
    int32_t d = distances[current];
    int32_t column = imod(current, w);
    int32_t candidates[8] = {current - w, current + 1, current + w, current - 1,
                             current - w + 1, current + w + 1, current + w - 1, current - w - 1};
    // Goes with candidates entry by entry, and both must keep the same order. It rules out steps
    // that wrap round a side; the range test on c handles top and bottom.
    bool allowed[8] = {true, column < w - 1, true, column > 0, column < w - 1, column < w - 1, column > 0, column > 0};
    int32_t step = -1;
    for (int32_t k = 0; k < 8 && step < 0; ++k) {
      int32_t c = candidates[k];
      if (allowed[k] && c >= 0 && c < n && distances[c] == d - 1) step = c;
    }
    // No neighbour is one step nearer, so the walk stops with the points it has.
    if (step < 0) break;
    current = step;
    points.push_back(getTileCoordsByIndex(current, true));
  }
}

std::optional<std::vector<FlxBaseTilemap::PointRef>> FlxBaseTilemap::findPath(const PointRef& start,
                                                                              const PointRef& end, bool simplify,
                                                                              bool raySimplify,
                                                                              int32_t diagonalPolicy) {
  int32_t startIndex = getTileIndexByCoords(start);
  int32_t endIndex = getTileIndexByCoords(end);
  // An index off the map reads as tile 0 here; computePathDistance then finds no route for it.
  if (getTileCollisions(cell(startIndex)) > 0 || getTileCollisions(cell(endIndex)) > 0) return std::nullopt;
  std::optional<IntArray> distances = computePathDistance(startIndex, endIndex, diagonalPolicy);
  if (!distances) return std::nullopt;
  std::vector<PointRef> walked;
  // The walk must start at the end, since the distances fall only towards the start.
  walkPath(*distances, endIndex, walked);
  std::reverse(walked.begin(), walked.end());
  if (!walked.empty()) {
    // The outer points take the caller's exact coordinates instead of their tiles'. If both lie in
    // one tile there is a single point, and the end's coordinates win.
    walked.front()->set(start->x, start->y);
    walked.back()->set(end->x, end->y);
  }
  // Straight runs go first, so fewer rays have to be cast. Both passes leave the two ends in
  // place.
  if (simplify) simplifyPath(walked);
  if (raySimplify) raySimplifyPath(walked);
  std::vector<PointRef> path;
  // The simplifying passes only null out points, so the gaps are closed here.
  for (PointRef& point : walked)
    if (point) path.push_back(std::move(point));
  return path;
}

// -- Hooks -----------------------------------------------------------------------------------

void FlxBaseTilemap::cacheGraphics(int32_t, int32_t, Value) { notImplemented("cacheGraphics"); }
// These hooks throw at run time instead of being pure virtual, so the class can still be
// registered below with a constructor.
void FlxBaseTilemap::computeDimensions() { notImplemented("computeDimensions"); }
FlxBaseTilemap::PointRef FlxBaseTilemap::getTileCoordsByIndex(int32_t, bool) {
  notImplemented("getTileCoordsByIndex");
}
int32_t FlxBaseTilemap::getTileIndexByCoords(const PointRef&) { notImplemented("getTileIndexByCoords"); }
void FlxBaseTilemap::initTileObjects() { notImplemented("initTileObjects"); }
bool FlxBaseTilemap::overlapsWithCallback(FlxObject*, platform::rt::Callable, bool, PointRef) {
  notImplemented("overlapsWithCallback");
}
bool FlxBaseTilemap::ray(const PointRef&, const PointRef&, PointRef, double) { notImplemented("ray"); }
void FlxBaseTilemap::setDirty(bool) { notImplemented("setDirty"); }
void FlxBaseTilemap::updateMap() { notImplemented("updateMap"); }
void FlxBaseTilemap::updateTile(int32_t) { notImplemented("updateTile"); }
// The one hook with working default behaviour: it passes on to initTileObjects, which still has to
// be overridden.
void FlxBaseTilemap::postGraphicLoad() { initTileObjects(); }

// Reflected callers expect their own list to change, but the conversion yields a separate vector.
// Each entry is written back by index, dropped points as null, which works because the length
// never changes.
void FlxBaseTilemap::rt_simplifyPath(Value points) {
  auto list = platform::rt::Conv<std::vector<PointRef>>::from(points);
  simplifyPath(list);
  for (size_t i = 0; i < list.size(); ++i)
    platform::rt::Reflection::setIndex(points, static_cast<int32_t>(i), Value(list[i]));
}

// Same write-back as above: the caller's list keeps its length and gets null where a point was
// dropped.
void FlxBaseTilemap::rt_raySimplifyPath(Value points) {
  auto list = platform::rt::Conv<std::vector<PointRef>>::from(points);
  raySimplifyPath(list);
  for (size_t i = 0; i < list.size(); ++i)
    platform::rt::Reflection::setIndex(points, static_cast<int32_t>(i), Value(list[i]));
}

}  // namespace flixel::tile

RT_STATIC_INIT(FlxBaseTilemap_tables, 0) {
  using flixel::tile::FlxBaseTilemap;
  // The 47 masks that can occur once a corner needs both edges beside it, in ascending order. A
  // mask's position, counted from 1, is its tile number.
  static constexpr int32_t masks[47] = {0,   1,   4,   5,   7,   16,  17,  20,  21,  23,  28,  29,
                                        31,  64,  65,  68,  69,  71,  80,  81,  84,  85,  87,  92,
                                        93,  95,  112, 113, 116, 117, 119, 124, 125, 127, 193, 197,
                                        199, 209, 213, 215, 221, 223, 241, 245, 247, 253, 255};
  FlxBaseTilemap::offsetAutoTile.assign(256, 0);
  for (int32_t rank = 1; rank <= 47; ++rank) {
    int32_t mask = masks[rank - 1];
    // Chosen so that mask - offset + 1 in autoTileFull gives back the rank. Mask 255 is number 47:
    // the offset is 255 + 1 - 47 = 209, and 255 - 209 + 1 = 47.
    FlxBaseTilemap::offsetAutoTile[mask] = mask + 1 - rank;
  }
  // Separation and contact hand pairs with a tile map to the map.
  flixel::FlxObject::tilemapOverlapsWithCallback = [](flixel::FlxObject* tilemap, flixel::FlxObject* object,
                                                      flixel::FlxObject::PairFunction callback, bool flip) {
    auto* map = dynamic_cast<FlxBaseTilemap*>(tilemap);
    // An object that isn't one of these maps reports no overlap.
    if (!map) return false;
    return map->overlapsWithCallback(object, platform::rt::Callable::function(callback), flip);
  };
}

RT_REFLECT(flixel::tile::FlxBaseTilemap, "flixel.tile.FlxBaseTilemap") {
  using T = flixel::tile::FlxBaseTilemap;
  using platform::rt::Value;
  // Stands for the last six loader parameters: tile width and height, auto-tiling mode, then
  // starting, draw and collide index. The tile graphic has no default and must be passed.
  const std::vector<Value> loadDefaults{Value(0), Value(0), Value(), Value(0), Value(1), Value(1)};
  c.constructor<>();
  c.staticField("offsetAutoTile", &T::offsetAutoTile);
  c.field("auto", &T::auto_);
  c.field("widthInTiles", &T::widthInTiles);
  c.field("heightInTiles", &T::heightInTiles);
  c.field("totalTiles", &T::totalTiles);
  c.field("customTileRemap", &T::customTileRemap);
  c.field("_randomIndices", &T::_randomIndices);
  c.field("_randomChoices", &T::_randomChoices);
  c.field("_randomLambda", &T::_randomLambda);
  c.field("_tileObjects", &T::_tileObjects);
  c.field("_startingIndex", &T::_startingIndex);
  c.field("_data", &T::_data);
  c.field("_drawIndex", &T::_drawIndex);
  c.field("_collideIndex", &T::_collideIndex);
  c.method("loadMapFromCSV", &T::loadMapFromCSV, loadDefaults);
  c.method("loadMapFromArray", &T::loadMapFromArray, loadDefaults);
  c.method("loadMapFrom2DArray", &T::loadMapFrom2DArray, loadDefaults);
  c.method("loadMapFromGraphic", &T::loadMapFromGraphic, loadDefaults);
  c.method("loadMapHelper", &T::loadMapHelper, loadDefaults);
  c.method("applyAutoTile", &T::applyAutoTile);
  c.method("autoTile", &T::autoTile);
  c.method("autoTileFull", &T::autoTileFull);
  c.method("applyCustomRemap", &T::applyCustomRemap);
  // Defaults fill parameters from the end, so only the mappings are required here.
  c.method("setCustomTileMappings", &T::setCustomTileMappings, {Value(), Value(), Value()});
  c.method("randomizeIndices", &T::randomizeIndices);
  c.method("getTile", &T::getTile);
  c.method("getTileByIndex", &T::getTileByIndex);
  c.method("getTileCollisions", &T::getTileCollisions);
  c.method("getTileInstances", &T::getTileInstances);
  c.method("getData", &T::getData, {Value(false)});
  c.method("getBounds", &T::getBounds, {Value()});
  c.method("tileAtPointAllowsCollisions", &T::tileAtPointAllowsCollisions);
  c.method("setTile", &T::setTile, {Value(true)});
  c.method("setTileByIndex", &T::setTileByIndex, {Value(true)});
  c.method("setTileProperties", &T::setTileProperties, {Value(0x1111), Value(), Value(), Value(1)});
  c.method("computePathDistance", &T::computePathDistance, {Value(true)});
  // Bound to the wrappers, because the C++ versions change a vector that a reflected caller
  // couldn't see.
  c.method("simplifyPath", &T::rt_simplifyPath);
  c.method("raySimplifyPath", &T::rt_raySimplifyPath);
  // A reflected call with just two points drops straight runs, casts no rays and takes no diagonal
  // steps.
  c.method("findPath", &T::findPath, {Value(true), Value(false), Value(0)});
  c.method("cacheGraphics", &T::cacheGraphics);
  c.method("computeDimensions", &T::computeDimensions);
  c.method("getTileCoordsByIndex", &T::getTileCoordsByIndex, {Value(true)});
  c.method("getTileIndexByCoords", &T::getTileIndexByCoords);
  c.method("initTileObjects", &T::initTileObjects);
  c.method("overlapsWithCallback", &T::overlapsWithCallback, {Value(), Value(false), Value()});
  c.method("ray", &T::ray, {Value(), Value(1.0)});
  c.method("setDirty", &T::setDirty, {Value(true)});
  c.method("updateMap", &T::updateMap);
  c.method("updateTile", &T::updateTile);
  c.method("postGraphicLoad", &T::postGraphicLoad);
}
