/*
 * Shows a long waveform through one bitmap of fixed height. draw() works out which rows the camera
 * sees, showWindowAt() repaints only when they fall outside the painted window, and the sprite is
 * then drawn shifted down by the window's first row. Whoever edits the rows must call
 * rowsChanged() afterwards, or the old picture stays.
 */
#include "editors/ChartWaveformSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"

namespace editors {

using platform::rt::make;

ChartWaveformSprite::ChartWaveformSprite(double x, double y) : FlxSprite(x, y) {}

void ChartWaveformSprite::constructed() {
  FlxSprite::constructed();
  makeGraphic(ChartWaveform::LANES_WIDTH, WINDOW_HEIGHT, flixel::util::FlxColor(0x00FFFFFFu), true);
}

void ChartWaveformSprite::rowsChanged(int32_t gridHeight) {
  _gridHeight = std::max(0, gridHeight);
  // A negative start marks the bitmap as out of date, so the next showWindowAt() paints even if
  // the view has not moved.
  _windowStart = -1;
}

void ChartWaveformSprite::clearRows(int32_t gridHeight) {
  _rows.clear();
  rowsChanged(gridHeight);
}

void ChartWaveformSprite::paintWindow(int32_t start) {
  auto bitmap = get_pixels();
  if (!bitmap) return;
  // Only the columns the last window's bars reached hold anything to clear.
  const platform::geom::Rectangle used = _columns ? platform::geom::Rectangle(_columns->x, 0, _columns->width,
                                                                              bitmap->get_height())
                                                  : platform::geom::Rectangle(0, 0, bitmap->get_width(),
                                                                              bitmap->get_height());
  bitmap->fillRect(&used, 0x00FFFFFFu);
  const int32_t end = std::min<int32_t>(static_cast<int32_t>(_rows.size()), start + WINDOW_HEIGHT);
  platform::geom::Rectangle bar;
  double left = bitmap->get_width(), right = 0;
  for (int32_t row = std::max(0, start); row < end; ++row) {
    const ChartWaveform::Row& r = _rows[static_cast<size_t>(row)];
    if (r.width <= 0) continue;
    bar.x = r.x;
    bar.y = row - start;
    bar.width = r.width;
    bar.height = 1;
    bitmap->fillRect(&bar, BAR_COLOR);
    // The outermost bar edges become the clip rectangle below and also the area the next paint has
    // to clear.
    left = std::min(left, r.x);
    right = std::max(right, r.x + r.width);
  }
  _windowStart = start;
  ++_windowDraws;
  dirty = true;
  // With no bar painted, left is still the bitmap's width and right is 0, so this holds and draw()
  // skips the sprite.
  _noBars = right <= left;
  const double from = std::clamp(std::floor(left), 0.0, static_cast<double>(bitmap->get_width()));
  const double to = std::clamp(std::ceil(right), from, static_cast<double>(bitmap->get_width()));
  if (!_columns) _columns = platform::rt::make<flixel::math::FlxRect>();
  _columns->set(from, 0, _noBars ? 0 : to - from, bitmap->get_height());
  set_clipRect(_columns);
}

void ChartWaveformSprite::showWindowAt(double top, double viewHeight) {
  const int32_t first = static_cast<int32_t>(std::floor(std::max(0.0, top)));
  const int32_t last = static_cast<int32_t>(std::ceil(std::max(0.0, top + viewHeight)));
  if (_windowStart >= 0 && first >= _windowStart && last <= _windowStart + WINDOW_HEIGHT) return;
  // A quarter of the window above the view, so scrolling back a little draws nothing new.
  int32_t start = std::max(0, first - WINDOW_HEIGHT / 4);
  // Near the grid's end the window moves up to stay filled: on a grid of 5000 rows a view from row
  // 4000 would start at 3488, but starts at 2953.
  start = std::min(start, std::max(0, _gridHeight + 1 - WINDOW_HEIGHT));
  // Whatever the steps above chose, the window may not begin below the first visible row.
  start = std::min(start, first);
  paintWindow(start);
}

void ChartWaveformSprite::draw() {
  if (_rows.empty()) return;
  flixel::FlxCamera* camera = flixel::FlxG::camera.get();
  const double zoom = camera && camera->get_zoom() > 0 ? camera->get_zoom() : 1;
  const double viewTop = camera && camera->scroll ? camera->scroll->y * scrollFactor->y : 0;
  const double viewHeight = (camera ? camera->get_height() : flixel::FlxG::height) / zoom;
  showWindowAt(viewTop - y, viewHeight);
  if (_noBars) return;
  const double top = y;
  // The sprite's y stands for row 0, so it is moved to the window's first row just for the base
  // drawing and put back after it.
  y = top + _windowStart;
  FlxSprite::draw();
  y = top;
}

}  // namespace editors

RT_REFLECT(editors::ChartWaveformSprite, "editors.ChartWaveformSprite") {
  using T = editors::ChartWaveformSprite;
  c.property("windowStart", &T::get_windowStart);
  c.property("windowDraws", &T::get_windowDraws);
}
