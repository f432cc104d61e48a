#pragma once
// What every animation of a sprite shares: the controller it belongs to, the
// name it is filed under and the frame index it wants shown. An animation
// never touches the sprite; it reports frame indices to its controller.

#include <cstdint>
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::animation {

class FlxAnimationController;

class FlxBaseAnimation : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxBaseAnimation, flixel::util::IFlxDestroyable)
 public:
  FlxBaseAnimation(FlxAnimationController* parent, std::string name);

  // Shows the index through the controller when this is its current animation.
  virtual int32_t set_curIndex(int32_t value);
  void destroy() override;
  virtual void update(double elapsed);
  virtual platform::rt::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent);

  FlxAnimationController* get_parent() const { return parent.get(); }
  const std::string& get_name() const { return name; }
  int32_t get_curIndex() const { return curIndex; }

  platform::rt::WeakRef<FlxAnimationController> parent;
  // Empty once destroyed.
  std::string name;
  int32_t curIndex = 0;
};

}  // namespace flixel::animation
