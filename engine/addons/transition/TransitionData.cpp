/*
 * Holds the settings of one transition and fills in whatever the caller left out. Only a missing
 * type becomes "fade"; an unknown one is kept, and gives no effect later.
 */
#include "engine/addons/transition/TransitionData.h"

#include "engine/core/FlxG.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition {

using platform::rt::make;
using platform::rt::Record;
using platform::rt::Value;

// A missing region covers the game's size as FlxG reports it at this moment, so a record built
// earlier doesn't follow a later change of size.
TransitionData::TransitionData(std::optional<std::string> transType, flixel::util::FlxColor colorArg,
                               double durationArg, PointRef directionArg, TransitionTileData tileDataArg,
                               RectRef regionArg)
    : type(transType ? std::move(*transType) : std::string("fade")),
      tileData(std::move(tileDataArg)),
      color(colorArg),
      duration(durationArg),
      direction(directionArg ? std::move(directionArg) : make<flixel::math::FlxPoint>(0, 0)),
      tweenOptions(Record::of({{"onComplete", Value()}})),
      region(regionArg ? std::move(regionArg) : make<flixel::math::FlxRect>(0, 0, FlxG::width, FlxG::height)) {}

// Affects every holder of this shared record. Type, color and duration keep their values.
void TransitionData::destroy() {
  tileData = nullptr;
  direction = nullptr;
  if (tweenOptions) {
    // The entries are emptied before the reference is dropped, so anyone else holding the options
    // no longer keeps the callback alive.
    tweenOptions->set("onComplete", Value());
    tweenOptions->set("ease", Value());
  }
  tweenOptions = nullptr;
  region = nullptr;
}

}  // namespace flixel::addons::transition

RT_REFLECT(flixel::addons::transition::TransitionData, "flixel.addons.transition.TransitionData") {
  using T = flixel::addons::transition::TransitionData;
  // Reflected defaults: a fade in opaque white lasting 1.0, with direction and region left for the
  // constructor to fill in.
  c.constructor<std::optional<std::string>, flixel::util::FlxColor, double, T::PointRef,
                flixel::addons::transition::TransitionTileData, T::RectRef>(
      {Value(std::string("fade")), Value(static_cast<int32_t>(0xFFFFFFFFu)), Value(1.0), Value(), Value(), Value()});
  c.field("type", &T::type);
  c.field("tileData", &T::tileData);
  c.field("color", &T::color);
  c.field("duration", &T::duration);
  c.field("direction", &T::direction);
  c.field("tweenOptions", &T::tweenOptions);
  c.field("region", &T::region);
  c.method("destroy", &T::destroy);
}
