#pragma once
// A box drawn from nine pieces of a small image: the corners are kept as
// they are, the edges stretched along their length and the centre both
// ways. The slice [x1, y1, x2, y2] names the centre piece, x2 and y2 its last
// column and row. The box is re-drawn only when its size changes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlxSprite.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Value.h"

namespace platform::display {
class BitmapData;
}

namespace flixel::addons::ui {

class FlxUI9SliceSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxUI9SliceSprite, flixel::FlxSprite)
 public:
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using Slice = std::array<int32_t, 4>;
  static constexpr Slice DEFAULT_SLICE{1, 1, 14, 14};

  // A slice that is not four numbers is the default one.
  FlxUI9SliceSprite(double x, double y, std::string image, platform::rt::Ref<platform::geom::Rectangle> rect,
                    const std::vector<int32_t>& slice = {});
  void constructed() override;

  // A new size re-draws the box; the same size keeps it.
  void resize(double w, double h);

  // The kit's plain 16 x 16 box: what a missing or unreadable image shows.
  static BitmapRef drawDefaultBox();
  // The nine pieces of `source` laid out over a w x h bitmap.
  static BitmapRef drawSliced(const platform::display::BitmapData& source, const Slice& slice, int32_t w, int32_t h);

  // A slice from "x1,y1,x2,y2" or an array of four numbers; the default
  // slice for anything else.
  static Slice parseSlice(const platform::rt::Value& value);
  // A button's three pictures (normal, highlight, pressed) as nine-slice
  // boxes of w x h stacked top to bottom. Fewer images repeat the last; a
  // missing one (or none) is the kit's drawn button of that state.
  static BitmapRef drawStateSheet(const std::vector<std::string>& images, int32_t w, int32_t h,
                                  const std::vector<Slice>& slices);

  const std::string& get_image() const { return _image; }
  const Slice& get_slice() const { return _slice; }

 private:
  void redraw();

  std::string _image;
  Slice _slice;
  BitmapRef _source;
  int32_t _boxWidth = 0;
  int32_t _boxHeight = 0;
};

}  // namespace flixel::addons::ui
