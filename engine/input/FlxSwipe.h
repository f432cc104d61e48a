#pragma once
// One finished pointer gesture: where a mouse button or a touch went down
// and came up, and the time between. Made when the input is seen released;
// `FlxG.swipes` holds the swipes of the current step only.
//
// The swipe owns both points: the start is a copy of the press position (the
// button's own point moves with its next press), and neither point goes back
// to a pool, so a swipe kept past its step stays as it was.

#include <cstdint>
#include <string>

#include "engine/math/FlxPoint.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace flixel::input {

class FlxSwipe : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxSwipe, platform::rt::Object)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  // The end time is FlxG.game's ticks now. A start time of -1 means no press
  // was recorded.
  FlxSwipe(int32_t ID = 0, const PointRef& startPosition = nullptr, PointRef endPosition = nullptr,
           int32_t startTimeInTicks = -1);

  double get_distance() const;
  // Degrees: 0 straight up, 90 right, 180 down, -90 left (screen y grows down).
  double get_angle() const;
  // Seconds; 0 when no press was recorded.
  double get_duration() const;
  std::string toString() const;

  const int32_t ID;
  const PointRef startPosition;
  const PointRef endPosition;
  int32_t _startTimeInTicks;
  int32_t _endTimeInTicks;
};

}  // namespace flixel::input
