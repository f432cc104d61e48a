#pragma once
// The waveform over the chart editor's lanes. It holds one bar per pixel
// row of the grid (ChartWaveform's scan) but only a window of them as a
// bitmap: the window follows the camera and is drawn again only when the
// view leaves it, so no bitmap is taller than WINDOW_HEIGHT at any zoom
// (the grid is 30,720 px high at the deepest one). Only the columns the
// window's bars reach are drawn: the rest of it is transparent, and every
// pixel drawn costs on a software renderer.

#include <cstdint>
#include <vector>

#include "editors/ChartWaveform.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxRect.h"

namespace editors {

class ChartWaveformSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(ChartWaveformSprite, flixel::FlxSprite)
 public:
  static constexpr int32_t WINDOW_HEIGHT = 2048;
  static constexpr uint32_t BAR_COLOR = 0xFF0000FFu;

  ChartWaveformSprite(double x = 0, double y = 0);
  void constructed() override;
  void draw() override;

  // The bars change: the window is drawn again at the next draw. `height` is the grid's.
  std::vector<ChartWaveform::Row>& editRows() { return _rows; }
  void rowsChanged(int32_t gridHeight);
  void clearRows(int32_t gridHeight);
  const std::vector<ChartWaveform::Row>& get_rows() const { return _rows; }
  // The first row the bitmap holds, and how many times the window was drawn.
  int32_t get_windowStart() const { return _windowStart; }
  int32_t get_windowDraws() const { return _windowDraws; }
  // Draws the window that holds the rows from `top` (and the next screenful).
  void showWindowAt(double top, double viewHeight);
  // The columns drawn: from the leftmost bar to the end of the rightmost
  // (nothing when the window has none).
  const platform::rt::Ref<flixel::math::FlxRect>& get_drawnColumns() const { return _columns; }

 private:
  void paintWindow(int32_t start);

  std::vector<ChartWaveform::Row> _rows;
  int32_t _windowStart = -1;
  int32_t _windowDraws = 0;
  int32_t _gridHeight = 0;
  platform::rt::Ref<flixel::math::FlxRect> _columns;
  bool _noBars = true;
};

}  // namespace editors
