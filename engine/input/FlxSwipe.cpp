/*
 * Records a finished swipe from its two end points and two tick counts. Distance, angle and
 * duration are not stored but worked out at each call, so they follow later changes to the fields.
 */
#include "engine/input/FlxSwipe.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::input {

using flixel::math::FlxPoint;
using flixel::util::LabelValuePair;
using platform::rt::Value;

namespace {
// A null point is copied as (0, 0).
FlxSwipe::PointRef copyOf(const FlxSwipe::PointRef& p) {
  return platform::rt::make<FlxPoint>(p ? p->x : 0, p ? p->y : 0);
}
}  // namespace

// The start is copied, so the caller may go on changing its own point, but a given end point is
// shared with the caller. The end time is read from the game here, so build the swipe at the
// moment it ends.
FlxSwipe::FlxSwipe(int32_t ID, const PointRef& startPosition, PointRef endPosition, int32_t startTimeInTicks)
    : ID(ID),
      startPosition(copyOf(startPosition)),
      endPosition(endPosition ? std::move(endPosition) : platform::rt::make<FlxPoint>()),
      _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(FlxG::game ? FlxG::game->get_ticks() : 0) {}

double FlxSwipe::get_distance() const {
  double dx = startPosition->x - endPosition->x, dy = startPosition->y - endPosition->y;
  return std::sqrt(dx * dx + dy * dy);
}

double FlxSwipe::get_angle() const { return startPosition->angleBetween(endPosition); }

double FlxSwipe::get_duration() const {
  // A negative start time means that none is known.
  if (_startTimeInTicks < 0) return 0;
  // Widening to double first keeps the subtraction from overflowing. Ticks 1500 to 1750 give 0.25.
  return (static_cast<double>(_endTimeInTicks) - _startTimeInTicks) / 1000.0;
}

std::string FlxSwipe::toString() const {
  return flixel::util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("ID", Value(ID)),
      LabelValuePair::weak("start", Value(startPosition)),
      LabelValuePair::weak("end", Value(endPosition)),
      LabelValuePair::weak("distance", Value(get_distance())),
      LabelValuePair::weak("angle", Value(get_angle())),
      LabelValuePair::weak("duration", Value(get_duration())),
  });
}

}  // namespace flixel::input

RT_REFLECT(flixel::input::FlxSwipe, "flixel.input.FlxSwipe") {
  using platform::rt::Value;
  // The default start time of -1 makes get_duration() return 0.
  c.constructor<int32_t, FlxSwipe::PointRef, FlxSwipe::PointRef, int32_t>({Value(0), Value(), Value(), Value(-1)});
  c.field("ID", &FlxSwipe::ID);
  c.field("startPosition", &FlxSwipe::startPosition);
  c.field("endPosition", &FlxSwipe::endPosition);
  c.field("_startTimeInTicks", &FlxSwipe::_startTimeInTicks);
  c.field("_endTimeInTicks", &FlxSwipe::_endTimeInTicks);
  c.property("distance", &FlxSwipe::get_distance);
  c.property("angle", &FlxSwipe::get_angle);
  c.property("duration", &FlxSwipe::get_duration);
  c.method("toString", &FlxSwipe::toString);
}
