/*
 * Cuts a graphic, or one frame of it, into equal tiles and keeps them as a row-by-row list with
 * its row and column counts. Cutting from a graphic or frame first searches the graphic's existing
 * grids, then counts whole tiles and adds one frame per cell. The spacing-and-border path builds a
 * padded bitmap, caches it by key, cuts it with enlarged tiles and shrinks them back through
 * addBorder. Merging several grids paints their tiles into a new bitmap instead. Grids keep pooled
 * points and rectangles that destroy gives back, so two grids must not share one.
 */
#include "engine/graphics/frames/FlxTileFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::graphics::frames {

using flixel::math::FlxMath;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxDestroyUtil;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

namespace {

// A null point counts as (0, 0), so a spacing or border that was left out matches one of zero.
bool samePoint(const FlxPoint* p, double x, double y) {
  return FlxMath::equal(p ? p->x : 0, x) && FlxMath::equal(p ? p->y : 0, y);
}

// Unlike a null point, a null rectangle matches nothing.
bool sameRect(const FlxRect* a, double x, double y, double w, double h) {
  return a && FlxMath::equal(a->x, x) && FlxMath::equal(a->y, y) && FlxMath::equal(a->width, w) &&
         FlxMath::equal(a->height, h);
}

// How many whole tiles (with the gap after each but the last) fit a length.
int32_t tileCount(double length, double tile, double spacing) {
  // A zero tile size yields a single cell. Otherwise adding one spacing to the length makes up for
  // the gap the last tile lacks: length 34, tile 16 and spacing 2 give 36 / 18 = 2, where 34 / 18
  // would give 1.
  if (tile == 0) return 1;
  double spaced = tile + spacing;
  // Written as a negated test so that NaN also ends here, together with zero or negative steps,
  // before the division.
  if (!(spaced > 0)) return 0;
  return std::max(0, toInt32((length + spacing) / spaced));
}

// Takes a fresh point from the pool, so that each grid can put back its own in destroy.
FlxTileFrames::PointRef copyOf(const FlxTileFrames::PointRef& p) {
  return p ? FlxPoint::get(p->x, p->y) : nullptr;
}

// The text from the first "." at or after the prefix to the end of the name.
int32_t postfixLengthOf(const std::string& name, size_t prefixLength) {
  // With "run0001.png" and a prefix length of 3 the dot is at 7, so the result is 11 - 7 = 4. A
  // name without a dot gives 0.
  size_t dot = name.find('.', prefixLength);
  return dot == std::string::npos ? 0 : static_cast<int32_t>(name.size() - dot);
}

}  // namespace

FlxTileFrames::FlxTileFrames(FlxGraphic* parentGraphic, PointRef borderPoint)
    : FlxFramesCollection(parentGraphic, FlxFrameCollectionType::TILES, std::move(borderPoint)) {}

FlxTileFrames::FrameRef FlxTileFrames::getByTilePosition(int32_t column, int32_t row) const {
  // The 64-bit product can't overflow for large rows. Only the final index is checked, so in a
  // grid of 4 columns, column 5 of row 0 is index 5, the tile at column 1 of row 1.
  int64_t index = static_cast<int64_t>(row) * numCols + column;
  if (index < 0 || index >= static_cast<int64_t>(frames.size())) return nullptr;
  return frames[static_cast<size_t>(index)];
}

FlxTileFrames::TilesRef FlxTileFrames::fromGraphic(const GraphicRef& graphic, const PointRef& tileSize,
                                                   const RectRef& regionArg, const PointRef& spacingArg) {
  if (!graphic || !tileSize) return nullptr;
  if (TilesRef found = findFrame(graphic, tileSize, regionArg, nullptr, spacingArg)) return found;

  // A region that was passed in is used as it is, not copied: the changes below are made to the
  // caller's object, which the grid then keeps.
  RectRef area = regionArg ? regionArg : FlxRect::get(0, 0, graphic->width, graphic->height);
  if (regionArg) {
    // A zero size stretches to the graphic's edge: x = 32 in a graphic 256 wide gives 224. It must
    // be settled before the tiles are counted.
    if (area->width == 0) area->width = graphic->width - area->x;
    if (area->height == 0) area->height = graphic->height - area->y;
  }
  PointRef spacing = spacingArg ? spacingArg : FlxPoint::get(0, 0);

  auto tiles = make<FlxTileFrames>(graphic.get());
  tiles->atlasFrame = nullptr;
  tiles->region = area;
  tiles->tileSize = tileSize;
  tiles->tileSpacing = spacing;
  // Whole numbers are needed before the counts and cell positions are worked out. These are the
  // same objects the grid has just stored, so its fields change with them.
  area->floor();
  spacing->floor();
  tileSize->floor();

  double tw = tileSize->x, th = tileSize->y;
  double spacedWidth = tw + spacing->x, spacedHeight = th + spacing->y;
  int32_t rows = tileCount(area->height, th, spacing->y);
  int32_t cols = tileCount(area->width, tw, spacing->x);
  // Rows form the outer loop because getByTilePosition expects row * numCols + column. With tile
  // 16 and spacing 2, column 3 starts 54 to the right of the area's left edge.
  for (int32_t j = 0; j < rows; ++j)
    for (int32_t i = 0; i < cols; ++i)
      tiles->addSpriteSheetFrame(FlxRect::get(area->x + i * spacedWidth, area->y + j * spacedHeight, tw, th));
  tiles->numRows = rows;
  tiles->numCols = cols;
  return tiles;
}

FlxTileFrames::TilesRef FlxTileFrames::fromRectangle(const flixel::system::FlxGraphicSource& source,
                                                     const PointRef& tileSize, const RectRef& regionArg,
                                                     const PointRef& spacingArg) {
  // Everything after this works on the graphic that the bitmap cache returns for the source; a
  // source without one gives null.
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  if (!graphic) return nullptr;
  return fromGraphic(graphic, tileSize, regionArg, spacingArg);
}

FlxTileFrames::TilesRef FlxTileFrames::fromFrame(const FrameRef& frameArg, const PointRef& tileSize,
                                                 const PointRef& spacingArg) {
  if (!frameArg || !frameArg->frame || !tileSize) return nullptr;
  GraphicRef graphic(frameArg->parent.get());
  if (!graphic) return nullptr;
  // The search passes the frame itself, and equals then takes the expected region from that
  // frame's rectangle.
  if (TilesRef found = findFrame(graphic, tileSize, nullptr, frameArg, spacingArg)) return found;

  PointRef spacing = spacingArg ? spacingArg : FlxPoint::get(0, 0);
  auto tiles = make<FlxTileFrames>(graphic.get());
  tiles->atlasFrame = frameArg;
  const RectRef& r = frameArg->frame;
  // Copied, because destroy puts the region back in the pool and the frame still needs its own
  // rectangle.
  tiles->region = FlxRect::get(r->x, r->y, r->width, r->height);
  tiles->tileSize = tileSize;
  tiles->tileSpacing = spacing;
  tileSize->floor();
  spacing->floor();

  double tw = tileSize->x, th = tileSize->y;
  double spacedWidth = tw + spacing->x, spacedHeight = th + spacing->y;
  // Counted over the untrimmed source size, while the region above records the rectangle in the
  // graphic; for a trimmed frame the two differ.
  int32_t rows = tileCount(frameArg->sourceSize->y, th, spacing->y);
  int32_t cols = tileCount(frameArg->sourceSize->x, tw, spacing->x);
  // One rectangle serves every cell and goes back to the pool after the loop, so subFrameTo must
  // not hold on to it.
  RectRef cell = FlxRect::get();
  for (int32_t j = 0; j < rows; ++j)
    for (int32_t i = 0; i < cols; ++i) {
      cell->set(i * spacedWidth, j * spacedHeight, tw, th);
      tiles->pushFrame(frameArg->subFrameTo(cell));
    }
  cell->put();
  tiles->numRows = rows;
  tiles->numCols = cols;
  return tiles;
}

FlxTileFrames::TilesRef FlxTileFrames::fromFrames(const std::vector<FrameRef>& list) {
  if (list.empty() || !list.front()) return nullptr;
  const FrameRef& first = list.front();
  FlxGraphic* graphic = first->parent.get();
  if (!graphic) return nullptr;
  // One frame that is null, lies on another graphic or has another source size rejects the whole
  // list, since a grid has a single parent and a single tile size.
  for (auto& f : list) {
    if (!f || f->parent.get() != graphic || !samePoint(f->sourceSize.get(), first->sourceSize->x, first->sourceSize->y))
      return nullptr;
  }
  auto tiles = make<FlxTileFrames>(graphic);
  // A view: the frames stay owned by the collection they came from.
  tiles->_ownsFrames = false;
  // With neither region nor atlas frame, equals returns false at its first test, so findFrame
  // never hands out this view as a real grid.
  tiles->region = nullptr;
  tiles->atlasFrame = nullptr;
  tiles->tileSize = FlxPoint::get(first->sourceSize->x, first->sourceSize->y);
  tiles->tileSpacing = FlxPoint::get(0, 0);
  tiles->numCols = static_cast<int32_t>(list.size());
  tiles->numRows = 1;
  for (auto& f : list) {
    tiles->frames.push_back(f);
    // When names repeat, the hash keeps the last frame while the list keeps them all.
    if (f->name) tiles->framesHash[*f->name] = f;
  }
  return tiles;
}

FlxTileFrames::TilesRef FlxTileFrames::fromAtlasByPrefix(const Ref<FlxAtlasFrames>& atlasFrames,
                                                         const std::string& prefix) {
  if (!atlasFrames) return nullptr;
  std::vector<FrameRef> picked;
  for (auto& f : atlasFrames->frames)
    if (f && f->name && f->name->starts_with(prefix)) picked.push_back(f);
  if (picked.empty()) return nullptr;
  // The ending is measured on the first match only and used for the whole list, so the picked
  // names are expected to end alike.
  int32_t postfix = postfixLengthOf(*picked.front()->name, prefix.size());
  FlxFrame::sort(picked, static_cast<int32_t>(prefix.size()), postfix);
  // Matches of differing source sizes still give null here.
  return fromFrames(picked);
}

FlxTileFrames::TilesRef FlxTileFrames::fromBitmapAddSpacesAndBorders(const flixel::system::FlxGraphicSource& source,
                                                                     const PointRef& tileSize,
                                                                     const PointRef& tileSpacing,
                                                                     const PointRef& borderArg,
                                                                     const RectRef& regionArg) {
  GraphicRef graphic = FlxG::bitmap->add(source, false);
  if (!graphic || !tileSize) return nullptr;
  // The key is built from the source's key and all the layout values, so the same request finds
  // the padded bitmap again instead of building another.
  std::string key =
      FlxG::bitmap->getKeyWithSpacesAndBorders(graphic->key, tileSize, tileSpacing, borderArg, regionArg);
  GraphicRef bordered = FlxG::bitmap->get(key);
  if (!bordered) {
    auto bmp = flixel::util::FlxBitmapDataUtil::addSpacesAndBorders(graphic->bitmap.get(), tileSize, tileSpacing,
                                                                    borderArg, regionArg);
    bordered = FlxG::bitmap->add(flixel::system::FlxGraphicSource(bmp), false, key);
  }
  int32_t bx = borderArg ? toInt32(borderArg->x) : 0, by = borderArg ? toInt32(borderArg->y) : 0;
  // Copies: the new grid keeps what it is given, and the caller keeps its points.
  TilesRef grid = fromGraphic(bordered, FlxPoint::get(tileSize->x + 2 * bx, tileSize->y + 2 * by), nullptr,
                              copyOf(tileSpacing));
  if (!grid || !borderArg) return grid;
  // The cut used tiles that include their border, and addBorder takes it off again: tile 16 with
  // border 1 is cut as 18, then becomes 16 with a border of 1.
  return grid->addBorder(borderArg).cast<FlxTileFrames>();
}

FlxTileFrames::TilesRef FlxTileFrames::fromFrameAddSpacesAndBorders(const FrameRef& frameArg, const PointRef& tileSize,
                                                                    const PointRef& tileSpacing,
                                                                    const PointRef& borderArg) {
  if (!frameArg) return nullptr;
  // Painting turns the frame into a bitmap of its own, so no region is needed.
  return fromBitmapAddSpacesAndBorders(flixel::system::FlxGraphicSource(frameArg->paint()), tileSize, tileSpacing,
                                       borderArg);
}

FlxTileFrames::TilesRef FlxTileFrames::combineTileSets(const std::vector<flixel::system::FlxGraphicSource>& bitmaps,
                                                       const PointRef& tileSize, const PointRef& spacing,
                                                       const PointRef& borderArg) {
  if (!tileSize) return nullptr;
  std::vector<TilesRef> sets;
  for (auto& source : bitmaps) {
    // A source that gives no graphic is left out.
    GraphicRef graphic = FlxG::bitmap->add(source, false);
    if (!graphic) continue;
    // Each set gets its own size point, because fromGraphic keeps and floors the one it is given.
    if (TilesRef set = fromGraphic(graphic, FlxPoint::get(tileSize->x, tileSize->y))) sets.push_back(set);
  }
  return combineTileFrames(sets, spacing, borderArg);
}

FlxTileFrames::TilesRef FlxTileFrames::combineTileFrames(const std::vector<TilesRef>& tileframes,
                                                         const PointRef& spacing, const PointRef& borderArg) {
  if (tileframes.empty() || !tileframes.front() || tileframes.front()->frames.empty()) return nullptr;
  // The first frame sets the tile size for the whole sheet; tiles of other sets are painted into
  // cells of that size without a check.
  const FrameRef& firstFrame = tileframes.front()->frames.front();
  int32_t tileWidth = toInt32(firstFrame->sourceSize->x), tileHeight = toInt32(firstFrame->sourceSize->y);
  int32_t spaceX = spacing ? toInt32(spacing->x) : 0, spaceY = spacing ? toInt32(spacing->y) : 0;
  int32_t borderX = borderArg ? toInt32(borderArg->x) : 0, borderY = borderArg ? toInt32(borderArg->y) : 0;
  double cellW = tileWidth + 2 * borderX, cellH = tileHeight + 2 * borderY;
  if (!(cellW > 0) || !(cellH > 0)) return nullptr;

  // Aims at a roughly square sheet. For 20 tiles of 16x16 with border 1 the cell is 18x18 and the
  // area 6480; the root, about 80.5, over 18 gives 4 columns, hence 5 rows. Spacing 2 then makes
  // it 4 * 18 + 3 * 2 = 78 wide and 98 high.
  double area = 0;
  for (auto& set : tileframes)
    if (set) area += toInt32(cellW * cellH * set->numCols * set->numRows);
  // Few tiles much wider than tall would give no column at all: one column
  // still holds them.
  int32_t columns = std::max(1, toInt32(std::sqrt(area) / cellW));
  int32_t rows = toInt32(std::ceil(area / (cellH * cellW * columns)));
  // Sets without any cells add no area, and a bitmap without rows can't be made.
  if (rows < 1) return nullptr;
  int32_t width = toInt32(columns * cellW + (columns - 1) * spaceX);
  int32_t height = toInt32(rows * cellH + (rows - 1) * spaceY);

  auto bmp = make<platform::display::BitmapData>(width, height, true, 0x00000000);
  GraphicRef graphic = FlxG::bitmap->add(flixel::system::FlxGraphicSource(bmp));
  auto tiles = make<FlxTileFrames>(graphic.get());
  tiles->region = FlxRect::get(0, 0, width, height);
  tiles->atlasFrame = nullptr;
  tiles->tileSize = FlxPoint::get(tileWidth, tileHeight);
  tiles->tileSpacing = FlxPoint::get(spaceX, spaceY);
  tiles->numCols = columns;
  tiles->numRows = rows;

  // The pen marks the tile's corner inside its border, not the corner of the cell.
  platform::geom::Point pen(borderX, borderY);
  for (auto& set : tileframes) {
    if (!set) continue;
    for (auto& f : set->frames) {
      // A null frame uses up no cell; the next tile takes its place.
      if (!f) continue;
      f->paint(bmp, &pen, true);
      tiles->addAtlasFrame(FlxRect::get(pen.x, pen.y, tileWidth, tileHeight), FlxPoint::get(tileWidth, tileHeight),
                           FlxPoint::get(0, 0));
      pen.x += cellW + spaceX;
      // With cell 18, border 1 and spacing 2 the pen stops at 1, 21, 41 and 61; 81 is past the
      // width of 78, so it returns to 1, one row lower.
      if (pen.x >= width) {
        pen.x = borderX;
        pen.y += cellH + spaceY;
      }
    }
  }
  // Has to follow the painting, as the borders are filled from the tiles' own pixels.
  flixel::util::FlxBitmapDataUtil::copyBorderPixels(bmp.get(), tileWidth, tileHeight, spaceX, spaceY, borderX, borderY,
                                                    columns, rows);
  return tiles;
}

FlxTileFrames::TilesRef FlxTileFrames::findFrame(const GraphicRef& graphic, const PointRef& tileSizeArg,
                                                 const RectRef& regionArg, const FrameRef& atlasFrameArg,
                                                 const PointRef& spacingArg, const PointRef& borderArg) {
  if (!graphic) return nullptr;
  // A linear search through the graphic's tile grids; the first equal one wins.
  for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::TILES)) {
    auto tiles = collection.cast<FlxTileFrames>();
    if (tiles && tiles->equals(tileSizeArg, regionArg, atlasFrameArg, spacingArg, borderArg)) return tiles;
  }
  return nullptr;
}

bool FlxTileFrames::equals(const PointRef& tileSizeArg, const RectRef& regionArg, const FrameRef& atlasFrameArg,
                           const PointRef& spacingArg, const PointRef& borderArg) const {
  if (!region && !atlasFrame) return false;
  // Atlas frames are compared by identity, so a grid cut from a frame never matches a request for
  // the plain graphic.
  if (atlasFrame != atlasFrameArg) return false;
  double rx, ry, rw, rh;
  if (atlasFrameArg && atlasFrameArg->frame) {
    const RectRef& r = atlasFrameArg->frame;
    rx = r->x, ry = r->y, rw = r->width, rh = r->height;
  } else if (regionArg) {
    rx = regionArg->x, ry = regionArg->y, rw = regionArg->width, rh = regionArg->height;
  } else {
    // No region means the whole graphic, which is how fromGraphic stores it.
    FlxGraphic* graphic = parent.get();
    rx = 0, ry = 0, rw = graphic ? graphic->width : 0, rh = graphic ? graphic->height : 0;
  }
  if (!sameRect(region.get(), rx, ry, rw, rh)) return false;
  if (!tileSizeArg || !samePoint(tileSize.get(), tileSizeArg->x, tileSizeArg->y)) return false;
  if (!samePoint(tileSpacing.get(), spacingArg ? spacingArg->x : 0, spacingArg ? spacingArg->y : 0)) return false;
  return samePoint(border.get(), borderArg ? borderArg->x : 0, borderArg ? borderArg->y : 0);
}

Ref<FlxFramesCollection> FlxTileFrames::addBorder(const PointRef& extra) {
  FlxGraphic* graphic = parent.get();
  // The border grows by extra on each side while the tile loses twice that: size 18 and extra 1
  // leave 16. The point extra must not be null.
  PointRef resultBorder = FlxPoint::get(border->x + extra->x, border->y + extra->y);
  PointRef resultSize = FlxPoint::get(tileSize->x - 2 * extra->x, tileSize->y - 2 * extra->y);
  if (TilesRef found = findFrame(GraphicRef(graphic), resultSize, region, nullptr, tileSpacing, resultBorder)) {
    // Only an existing match frees these two for the pool; otherwise the new grid keeps them.
    resultSize->put();
    resultBorder->put();
    return found;
  }
  auto tiles = make<FlxTileFrames>(graphic, resultBorder);
  tiles->region = region ? FlxRect::get(region->x, region->y, region->width, region->height) : nullptr;
  tiles->atlasFrame = atlasFrame;
  tiles->tileSize = resultSize;
  tiles->tileSpacing = copyOf(tileSpacing);
  tiles->numRows = numRows;
  tiles->numCols = numCols;
  // Passes extra rather than the summed border, since each frame already carries the earlier one.
  for (auto& f : frames)
    if (f) tiles->pushFrame(f->setBorderTo(extra));
  return tiles;
}

void FlxTileFrames::destroy() {
  FlxFramesCollection::destroy();
  // Only the reference is dropped: the atlas frame belongs to another collection.
  atlasFrame = nullptr;
  region = FlxDestroyUtil::put(region);
  tileSize = FlxDestroyUtil::put(tileSize);
  tileSpacing = FlxDestroyUtil::put(tileSpacing);
}

}  // namespace flixel::graphics::frames

RT_REFLECT(flixel::graphics::frames::FlxTileFrames, "flixel.graphics.frames.FlxTileFrames") {
  using V = platform::rt::Value;
  c.field("atlasFrame", &FlxTileFrames::atlasFrame);
  c.field("region", &FlxTileFrames::region);
  c.field("tileSize", &FlxTileFrames::tileSize);
  c.field("tileSpacing", &FlxTileFrames::tileSpacing);
  c.field("numRows", &FlxTileFrames::numRows);
  c.field("numCols", &FlxTileFrames::numCols);
  c.method("getByTilePosition", &FlxTileFrames::getByTilePosition);
  // The lists in braces fill in trailing arguments that a caller by name leaves out, so their
  // lengths must follow the defaults in the header.
  c.method("equals", &FlxTileFrames::equals, {V(), V(), V(), V()});
  c.method("addBorder", &FlxTileFrames::addBorder);
  c.method("destroy", &FlxTileFrames::destroy);
  c.staticMethod("fromGraphic", &FlxTileFrames::fromGraphic, {V(), V()});
  c.staticMethod("fromRectangle", &FlxTileFrames::fromRectangle, {V(), V()});
  c.staticMethod("fromFrame", &FlxTileFrames::fromFrame, {V()});
  c.staticMethod("fromFrames", &FlxTileFrames::fromFrames);
  c.staticMethod("fromAtlasByPrefix", &FlxTileFrames::fromAtlasByPrefix);
  c.staticMethod("fromBitmapAddSpacesAndBorders", &FlxTileFrames::fromBitmapAddSpacesAndBorders, {V(), V(), V()});
  c.staticMethod("fromFrameAddSpacesAndBorders", &FlxTileFrames::fromFrameAddSpacesAndBorders, {V(), V()});
  c.staticMethod("combineTileSets", &FlxTileFrames::combineTileSets, {V(), V()});
  c.staticMethod("combineTileFrames", &FlxTileFrames::combineTileFrames, {V(), V()});
  c.staticMethod("findFrame", &FlxTileFrames::findFrame, {V(), V(), V(), V()});
}
