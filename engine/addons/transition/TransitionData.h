#pragma once
// The description of one transition: its kind ("fade", "tiles" or "none"),
// colour, duration, wipe direction, tile settings, tween options and the
// screen region it covers. A record may serve many states at once; the
// effects write into it (the tile defaults, the fade's `onComplete`).
//
// Tile settings are a plain record read by key, not a class:
//   "asset"     a graphic source (null: the built-in diamond strip)
//   "width"     width of one tile frame in pixels
//   "height"    height of one tile frame in pixels
//   "frameRate" frames per second of the tile animations (absent: 40)

#include <optional>
#include <string>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Record.h"

namespace flixel::addons::transition {

using TransitionTileData = platform::rt::Ref<platform::rt::Record>;

class TransitionData : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(TransitionData, flixel::util::IFlxDestroyable)
 public:
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;

  // A null type is "fade", a null direction (0, 0) and a null region the
  // whole game area at the time of the call. The direction is kept as given.
  explicit TransitionData(std::optional<std::string> transType = std::string("fade"),
                          flixel::util::FlxColor color = flixel::util::FlxColor(0xFFFFFFFFu), double duration = 1.0,
                          PointRef direction = nullptr, TransitionTileData tileData = nullptr,
                          RectRef region = nullptr);

  // Drops the point, the rectangle and the options (not back to any pool).
  void destroy() override;

  std::string type = "fade";
  TransitionTileData tileData;
  flixel::util::FlxColor color = flixel::util::FlxColor(0xFFFFFFFFu);
  double duration = 1.0;
  PointRef direction;
  flixel::tweens::TweenOptions tweenOptions;
  RectRef region;
};

}  // namespace flixel::addons::transition
