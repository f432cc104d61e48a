#pragma once
// One link of a chain of bitmap effects shown by FlxEffectSprite. `apply`
// makes the effect's output from its input (which it disposes); `offset`
// tells where that output must be drawn relative to the input.
//
// `render` is the per-frame path of the chain: the output may be a bitmap
// the effect keeps and reuses, and the input is left alone, so a warm chain
// allocates nothing. By default it is `apply` on a copy of the input.

#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Ref.h"

namespace flixel::addons::effects::chainable {

class IFlxEffect : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(IFlxEffect, flixel::util::IFlxDestroyable)
 public:
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;

  virtual bool get_active() const = 0;
  virtual bool set_active(bool value) = 0;
  virtual PointRef get_offset() const = 0;
  virtual void update(double elapsed) = 0;
  virtual BitmapRef apply(BitmapRef bitmapData) = 0;
  virtual BitmapRef render(const BitmapRef& input) { return input ? apply(input->clone()) : nullptr; }
};

}  // namespace flixel::addons::effects::chainable
