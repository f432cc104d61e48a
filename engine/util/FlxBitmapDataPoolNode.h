#pragma once
// One pooled bitmap in the bitmap pool's list, newest first. A node owns its
// older neighbour; the link back to the newer one is plain, so the list has
// no ownership cycle.

#include "platform/display/BitmapData.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace flixel::util {

class FlxBitmapDataPoolNode : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxBitmapDataPoolNode, platform::rt::Object)
 public:
  explicit FlxBitmapDataPoolNode(platform::rt::Ref<platform::display::BitmapData> bmd = nullptr,
                                 FlxBitmapDataPoolNode* prev = nullptr,
                                 platform::rt::Ref<FlxBitmapDataPoolNode> next = nullptr)
      : bmd(std::move(bmd)), prev(prev), next(std::move(next)) {}

  platform::rt::Ref<platform::display::BitmapData> bmd;
  // Toward the newest node; not owning.
  FlxBitmapDataPoolNode* prev;
  // Toward the oldest node.
  platform::rt::Ref<FlxBitmapDataPoolNode> next;
};

}  // namespace flixel::util
