/*
 * Lays a grid of tile sprites over the data's region and runs them as one effect. The grid is
 * built once, after construction, and each tile receives its own delay there; start() and
 * setStatus() merely pass the status on to the tiles. From then on update() polls them and, when
 * none is still on its way, triggers the base's delayed report. `_started` links the two halves:
 * nothing is polled before start() or after the end has been seen.
 */
#include "engine/addons/transition/TransitionTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/transition/TransitionStatus.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::addons::transition {

using platform::rt::make;
using platform::rt::Record;
using platform::rt::toInt32;
using platform::rt::Value;

namespace {

// A tile side as the record gives it: missing, null, non-numeric or below one
// pixel reads as the default 32 or as 1, never as 0.
int32_t tileSide(const Record& tile, const char* key) {
  Value v = tile.get(key);
  if (!v.isNumber()) return 32;
  return std::max(1, toInt32(v.asFloat()));
}

}  // namespace

TransitionTiles::TransitionTiles(DataRef data) : TransitionEffect(std::move(data)) {}

void TransitionTiles::constructed() {
  TransitionEffect::constructed();
  _grpSprites = make<TileGroup>();
  buildGrid();
  add(_grpSprites);
}

void TransitionTiles::buildGrid() {
  // Without data, or without a region further down, the group stays empty; a started effect then
  // finishes at its next update.
  if (!_data) return;
  if (!_data->tileData) _data->tileData = Record::of({{"asset", Value()}, {"width", 32}, {"height", 32}});
  const Record& tile = *_data->tileData;
  const auto& region = _data->region;
  const double regionX = region ? region->x : 0, regionY = region ? region->y : 0;
  const double regionW = region ? region->width : 0, regionH = region ? region->height : 0;
  const double dirX = _data->direction ? _data->direction->x : 0, dirY = _data->direction ? _data->direction->y : 0;

  const int32_t tw = tileSide(tile, "width"), th = tileSide(tile, "height");
  // Rounded up so that a partly covered last column still gets tiles: a region 650 wide with 32
  // pixel tiles needs 21 columns, not 20.
  const int32_t cols = std::max(0, toInt32(std::ceil(regionW / tw)));
  const int32_t rows = std::max(0, toInt32(std::ceil(regionH / th)));
  // The longer side of the grid sets the pace. With 20 columns, 15 rows and a duration of 1, a
  // step is 0.05, so a wave along (1, 0) starts its last column at 0.95. Along (1, 1) the delays
  // add up, and the last corner starts at 0.95 + 0.7 = 1.65. Direction (0, 0) starts all tiles
  // together.
  const double step = _data->duration / std::max(1, std::max(cols, rows));
  const double xDelay = step * std::fabs(dirX), yDelay = step * std::fabs(dirY);

  int32_t sx = tw, sy = th;
  int32_t x0 = toInt32(regionX), y0 = toInt32(regionY);
  // A negative direction starts at the far edge.
  if (dirX < 0) {
    sx = -sx;
    // `sx` is already negative here, so this lands on the last full tile: 640 - 32 = 608 for a
    // region 640 wide at 0.
    x0 += toInt32(regionW + sx);
  }
  if (dirY < 0) {
    sy = -sy;
    y0 += toInt32(regionH + sy);
  }

  Value rate = tile.get("frameRate");
  const int32_t frameRate = rate.isNumber() ? toInt32(rate.asFloat()) : 40;
  const Value assetValue = tile.get("asset");
  // A bitmap class (one of the built-in strips) is a source of its own kind.
  const flixel::system::FlxGraphicSource asset =
      assetValue.isClass() ? flixel::system::FlxGraphicSource(assetValue.asClass())
                           : flixel::system::FlxGraphicSource(assetValue);
  int32_t y = y0;
  double rowDelay = 0;
  for (int32_t r = 0; r < rows; ++r) {
    int32_t x = x0;
    double d = rowDelay;
    for (int32_t c = 0; c < cols; ++c) {
      auto sprite = make<FlxTransitionSprite>(x, y, d, asset, tw, th, frameRate);
      sprite->set_color(_data->color);
      sprite->scrollFactor->set(0, 0);
      _grpSprites->add(sprite);
      x += sx;
      d += xDelay;
    }
    y += sy;
    rowDelay = yDelay * (r + 1);
  }
}

void TransitionTiles::start(int32_t status) {
  TransitionEffect::start(status);
  if (_grpSprites)
    for (auto& tile : _grpSprites->get_members())
      if (tile) tile->start(status);
}

// Leaves `_started` alone, so setting a picture never leads to a finish report.
void TransitionTiles::setStatus(int32_t status) {
  TransitionEffect::setStatus(status);
  if (_grpSprites)
    for (auto& tile : _grpSprites->get_members())
      if (tile) tile->setStatus(status);
}

void TransitionTiles::update(double elapsed) {
  // The tiles are updated first, so the check below sees their status of this frame.
  TransitionEffect::update(elapsed);
  if (!_started || !_grpSprites) return;
  // One tile with a status that is neither the end status nor NO_STATUS keeps the effect running.
  for (auto& tile : _grpSprites->get_members())
    if (tile && tile->status != TransitionStatus::NO_STATUS && tile->status != _endStatus) return;
  // Cleared before the report is queued; otherwise every later update would queue another timer.
  _started = false;
  delayThenFinish();
}

void TransitionTiles::destroy() {
  TransitionEffect::destroy();
  _grpSprites = nullptr;
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::TransitionTiles, "flixel.addons.transition.TransitionTiles") {
  using T = flixel::addons::transition::TransitionTiles;
  c.constructor<T::DataRef>();
  c.field("_grpSprites", &T::_grpSprites);
  c.method("start", &T::start);
  c.method("setStatus", &T::setStatus);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}
