#pragma once
// The mouse-control plug-in: collects the extended sprites under the mouse
// at a press, picks the topmost by a property read by name, tracks the
// mouse speed, and starts, continues and ends drags. Register one in
// FlxG.plugins before any sprite enables clicks, drag, throw or a spring.
// Its state is class-level: there is one mouse.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/runtime/Ref.h"

namespace flixel::addons::display {
class FlxExtendedSprite;
}

namespace flixel::addons::plugin {

class FlxMouseControl : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FlxMouseControl, flixel::FlxBasic)
 public:
  using SpriteRef = platform::rt::Ref<flixel::addons::display::FlxExtendedSprite>;

  static constexpr int32_t ASCENDING = -1;
  static constexpr int32_t DESCENDING = 1;

  FlxMouseControl();

  // Takes the sprite as a candidate of the current press, unless the mouse
  // is outside `mouseZone`.
  static void addToStack(const SpriteRef& item);
  static void clear();
  void update(double elapsed) override;
  void destroy() override;

  static std::string sortIndex;
  static int32_t sortOrder;
  static bool isDragging;
  static SpriteRef dragTarget;
  static SpriteRef clickTarget;
  static int32_t speedX;
  static int32_t speedY;
  static platform::rt::Ref<flixel::math::FlxRect> mouseZone;
  static bool linkToDeadZone;

  static std::vector<SpriteRef> _clickStack;
  static platform::rt::Ref<flixel::math::FlxPoint> _clickCoords;
  static bool _hasClickTarget;
  static int32_t _oldX;
  static int32_t _oldY;

  static int32_t sortHandler(const SpriteRef& item1, const SpriteRef& item2);

 private:
  static void assignClickedSprite();
  static void releaseMouse();
};

}  // namespace flixel::addons::plugin
