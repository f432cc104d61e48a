#pragma once
// One batch of a camera's draw stack: everything drawn with one texture and
// one set of drawing flags, handed to the display kit in a single call.
// Items are pooled: a camera takes them from class-wide free lists and gives
// them back (reset) every frame, so they are never made per frame.
//
// While items sit in a camera's stack, `next` runs forward in drawing order
// and `nextTyped` back to the previous item of the same kind, so the two
// links hold each other: the camera unlinks its items when it goes.

#include <cstdint>
#include <optional>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxDrawItemType.h"
#include "engine/math/FlxMatrix.h"
#include "platform/display/BlendMode.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::geom {
class ColorTransform;
}
namespace flixel {
class FlxCamera;
}
namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::graphics::tile {

class FlxDrawBaseItem : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxDrawBaseItem, platform::rt::Object)
 public:
  // Draw items rendered since the frame loop last reset it.
  static int32_t drawCalls;

  // Blend modes are not told apart by number: every mode gives 0.
  static int32_t blendToInt(std::optional<platform::display::BlendMode> blend) {
    (void)blend;
    return 0;
  }

  FlxDrawBaseItem();
  ~FlxDrawBaseItem() override;

  virtual void reset();
  virtual void dispose();
  virtual void render(flixel::FlxCamera* camera);
  virtual void addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
                       platform::geom::ColorTransform* transform = nullptr);
  virtual int32_t get_numVertices() const { return 0; }
  virtual int32_t get_numTriangles() const { return 0; }

  // Next item of the same kind (a camera's quad or triangle items, newest
  // first, or a free list).
  platform::rt::Ref<FlxDrawBaseItem> nextTyped;
  // Next item in drawing order.
  platform::rt::Ref<FlxDrawBaseItem> next;
  platform::rt::Ref<flixel::graphics::FlxGraphic> graphics;
  bool antialiasing = false;
  bool colored = false;
  bool hasColorOffsets = false;
  int32_t blending = 0;
  // No value: normal blending.
  std::optional<platform::display::BlendMode> blend;
  // Set by the kind; none once disposed.
  std::optional<FlxDrawItemType> type;
};

}  // namespace flixel::graphics::tile
