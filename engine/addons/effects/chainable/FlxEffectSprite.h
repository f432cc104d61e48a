#pragma once
// Shows another sprite's current frame through a chain of bitmap effects,
// applied in array order; the summed offsets of the active effects shift
// where the result is drawn.
//
// Every draw copies the target's frame into a bitmap this sprite keeps and
// runs the chain through each effect's `render`, so a warm chain with
// effects that reuse their canvas allocates nothing per frame.

#include <vector>

#include "engine/addons/effects/chainable/IFlxEffect.h"
#include "engine/core/FlxSprite.h"

namespace flixel::addons::effects::chainable {

class FlxEffectSprite : public flixel::FlxSprite {
  RT_DECLARE_CLASS(FlxEffectSprite, flixel::FlxSprite)
 public:
  using EffectRef = platform::rt::Ref<IFlxEffect>;

  explicit FlxEffectSprite(SpriteRef target, std::vector<EffectRef> effects = {});

  void update(double elapsed) override;
  void draw() override;
  PointRef getScreenPosition(PointRef point = nullptr, FlxCamera* camera = nullptr) override;
  void destroy() override;

  SpriteRef target;
  bool updateTargetAnimation = true;
  bool effectsEnabled = true;
  std::vector<EffectRef> effects;
  PointRef _effectOffset;

 private:
  // The target's frame, copied into the kept bitmap.
  BitmapRef copyTargetFrame(const BitmapRef& frame);
  BitmapRef _frameCopy;
};

}  // namespace flixel::addons::effects::chainable
