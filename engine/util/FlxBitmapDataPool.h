#pragma once
// One program-wide pool of spare bitmaps, so code that needs a scratch bitmap
// every frame reuses one instead of allocating. The newest bitmap put back is
// handed out first; when the pool is full the oldest is disposed.

#include <cstdint>
#include <optional>

#include "engine/util/FlxBitmapDataPoolNode.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace flixel::util {

class FlxBitmapDataPool : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxBitmapDataPool, platform::rt::Object)
 public:
  // A bitmap of at least w x h (exactly, with exactSize) and the wanted
  // transparency: the newest pooled one that fits, else a new one. With a
  // fill colour the top-left w x h is filled; without one a pooled bitmap
  // keeps its pixels and a new one is white.
  static platform::rt::Ref<platform::display::BitmapData> get(int32_t w, int32_t h, bool transparent = true,
                                                              std::optional<FlxColor> fillColor = std::nullopt,
                                                              bool exactSize = false);
  // The bitmap belongs to the pool from now on.
  static void put(platform::rt::Ref<platform::display::BitmapData> bmd);
  // Disposes every pooled bitmap.
  static void clear();

  static int32_t get_maxLength() { return _maxLength; }
  // Disposes the oldest bitmaps while more than `value` are pooled.
  static int32_t set_maxLength(int32_t value);
  static int32_t get_length() { return _length; }

  static platform::rt::Ref<FlxBitmapDataPoolNode> _head;
  // Owned through the chain from _head.
  static FlxBitmapDataPoolNode* _tail;
  static platform::rt::Ref<platform::geom::Rectangle> _rect;

 private:
  // Takes the node out of the list; the caller holds it.
  static void unlink(FlxBitmapDataPoolNode* node);
  static void evictTail();

  static int32_t _maxLength;
  static int32_t _length;
};

}  // namespace flixel::util
