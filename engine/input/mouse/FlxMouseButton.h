#pragma once
// One mouse button: an input driven by the stage's button events, with the
// screen position and time of its latest press. Seen released, it records a
// swipe from that press into FlxG.swipes.

#include <cstdint>

#include "engine/input/FlxInput.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/Event.h"

namespace flixel::input::mouse {

class FlxMouseButton : public flixel::input::FlxInput<int32_t> {
  RT_DECLARE_CLASS(FlxMouseButton, flixel::input::FlxInput<int32_t>)
 public:
  explicit FlxMouseButton(int32_t ID = 0);

  // The button of FlxG.mouse with that identifier; null for any other value.
  static FlxMouseButton* getByID(int32_t id);

  // Only while FlxG.mouse is enabled; the event is not read.
  void onDown(platform::rt::Ref<platform::display::Event> event = nullptr);
  void onUp(platform::rt::Ref<platform::display::Event> event = nullptr);
  void update() override;
  // The press position goes back to its pool.
  void destroy();

  platform::rt::Ref<flixel::math::FlxPoint> justPressedPosition;
  int32_t justPressedTimeInTicks = -1;
};

}  // namespace flixel::input::mouse
