#pragma once
// The "tiles" effect: the data's region covered by a grid of animated tiles,
// each growing (or shrinking) after its own delay, the delays spread along
// the data's direction so the cover sweeps across as a wave. It finishes
// once every tile shows the end status.
//
// Tile records without a usable width or height: both sides count as at
// least one pixel, so the grid size never divides by zero.

#include <cstdint>

#include "engine/addons/transition/FlxTransitionSprite.h"
#include "engine/addons/transition/TransitionEffect.h"
#include "engine/core/FlxTypedSpriteGroup.h"

namespace flixel::addons::transition {

class TransitionTiles : public TransitionEffect {
  RT_DECLARE_CLASS(TransitionTiles, TransitionEffect)
 public:
  using TileGroup = flixel::group::FlxTypedSpriteGroup<FlxTransitionSprite>;

  explicit TransitionTiles(DataRef data);
  void constructed() override;

  void start(int32_t status) override;
  void setStatus(int32_t status) override;
  void update(double elapsed) override;
  void destroy() override;

  platform::rt::Ref<TileGroup> _grpSprites;

 private:
  void buildGrid();
};

}  // namespace flixel::addons::transition
