/*
 * Paints tiles into a sprite's own canvas, using a second sprite, tileSprite, as the brush.
 * loadTiles cuts a sheet into frames and hands them to loadFrames, which gives them to the brush,
 * resizes or clears the canvas and stamps a random choice of tiles across it. setTile then stamps
 * single cells with the same brush, so it has an effect only after a load.
 */
#include "engine/tile/FlxTileblock.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSpriteUtil.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::tile {

using flixel::FlxSprite;
using flixel::graphics::frames::FlxTileFrames;
using flixel::util::FlxDestroyUtil;
using platform::rt::Ref;

FlxTileblock::FlxTileblock(int32_t x, int32_t y, int32_t width, int32_t height)
    : FlxSprite(x, y), _blockWidth(width), _blockHeight(height) {}

void FlxTileblock::constructed() {
  FlxSprite::constructed();
  if (_blockWidth > 0 && _blockHeight > 0) makeGraphic(_blockWidth, _blockHeight, Color(0u), true);
  // The hitbox is the block's size even without a bitmap cache to make the canvas.
  setSize(_blockWidth, _blockHeight);
  set_active(false);
  set_immovable(true);
  set_moves(false);
}

FlxTileblock* FlxTileblock::loadTiles(const flixel::system::FlxGraphicSource& tileGraphic, int32_t tileWidth,
                                      int32_t tileHeight, int32_t empties) {
  if (tileGraphic.isNull() || !FlxG::bitmap) return this;
  auto graph = FlxG::bitmap->add(tileGraphic);
  if (!graph) return this;
  // The height falls back on the width settled here, so the order matters: a 128 by 16 sheet with
  // no sizes given is cut into 16 by 16 tiles, and with a width of 8 into 8 by 8.
  if (tileWidth == 0) tileWidth = std::min(graph->width, graph->height);
  if (tileHeight == 0) tileHeight = std::min(graph->height, tileWidth);
  // The frames keep the size point: it is not given back.
  auto frames = FlxTileFrames::fromGraphic(graph, flixel::math::FlxPoint::get(tileWidth, tileHeight));
  return loadFrames(frames, empties);
}

FlxTileblock* FlxTileblock::loadFrames(Ref<FlxTileFrames> tileFrames, int32_t empties) {
  if (!tileFrames) return this;
  if (!tileSprite) tileSprite = platform::rt::make<FlxSprite>();
  tileSprite->set_frames(tileFrames);
  int32_t tileWidth = static_cast<int32_t>(tileSprite->get_width());
  int32_t tileHeight = static_cast<int32_t>(tileSprite->get_height());
  if (tileWidth <= 0 || tileHeight <= 0) return this;
  // With 3 frames and 1 empty the count is 4, and a cell is painted when a random number times 4
  // exceeds 1, about three times in four.
  int32_t count = tileSprite->get_numFrames() + empties;

  double blockWidth = get_width(), blockHeight = get_height();
  bool regen = false;
  if (std::fmod(blockWidth, tileWidth) != 0) {
    // Adding 1 before the cast rounds up, which holds only because exact multiples were ruled out:
    // a width of 50 with 16-pixel tiles becomes int(4.125) * 16 = 64.
    blockWidth = static_cast<int32_t>(blockWidth / tileWidth + 1) * tileWidth;
    regen = true;
  }
  if (std::fmod(blockHeight, tileHeight) != 0) {
    blockHeight = static_cast<int32_t>(blockHeight / tileHeight + 1) * tileHeight;
    regen = true;
  }
  // Both branches leave an empty canvas, so a second load does not paint over the first. The last
  // argument asks for a unique bitmap, since stamps into a shared cached one would show in other
  // sprites.
  if (regen)
    makeGraphic(static_cast<int32_t>(blockWidth), static_cast<int32_t>(blockHeight), Color(0u), true);
  else
    flixel::util::FlxSpriteUtil::fill(this, Color(0u));

  int32_t columns = static_cast<int32_t>(blockWidth / tileWidth);
  int32_t rows = static_cast<int32_t>(blockHeight / tileHeight);
  int32_t destinationY = 0;
  for (int32_t row = 0; row < rows; ++row, destinationY += tileHeight) {
    int32_t destinationX = 0;
    for (int32_t column = 0; column < columns; ++column, destinationX += tileWidth) {
      if (FlxG::random->float_() * count > empties) {
        tileSprite->animation->randomFrame();
        tileSprite->drawFrame();
        stamp(tileSprite.get(), destinationX, destinationY);
      }
    }
  }
  dirty = true;
  return this;
}

// x and y count tiles, not pixels: cell (2, 1) with 16-pixel tiles is stamped at (32, 16).
void FlxTileblock::setTile(int32_t x, int32_t y, int32_t index) {
  if (!tileSprite) return;
  tileSprite->animation->set_frameIndex(index);
  stamp(tileSprite.get(), x * static_cast<int32_t>(tileSprite->get_width()),
        y * static_cast<int32_t>(tileSprite->get_height()));
  dirty = true;
}

void FlxTileblock::destroy() {
  // The helper returns null, which turns later setTile calls into no-ops.
  tileSprite = FlxDestroyUtil::destroy(tileSprite);
  FlxSprite::destroy();
}

}  // namespace flixel::tile

RT_REFLECT(flixel::tile::FlxTileblock, "flixel.tile.FlxTileblock") {
  using B = flixel::tile::FlxTileblock;
  using platform::rt::Value;
  c.constructor<int32_t, int32_t, int32_t, int32_t>({Value(0), Value(0), Value(0), Value(0)});
  c.field("tileSprite", &B::tileSprite);
  c.method("loadTiles", &B::loadTiles, {Value(0), Value(0), Value(0)});
  c.method("loadFrames", &B::loadFrames, {Value(0)});
  c.method("setTile", &B::setTile);
  c.method("destroy", &B::destroy);
}
