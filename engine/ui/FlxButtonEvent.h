#pragma once
// One event of a button: a callback and an optional sound, both run when
// the event fires. The event owns its sound.

#include "engine/system/FlxSound.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Callable.h"

namespace flixel::ui::_FlxButton {

class FlxButtonEvent : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxButtonEvent, flixel::util::IFlxDestroyable)
 public:
  explicit FlxButtonEvent(platform::rt::Callable callback = nullptr,
                          platform::rt::Ref<flixel::system::FlxSound> sound = nullptr)
      : callback(std::move(callback)), sound(std::move(sound)) {}

  // The callback first, then the sound from its start.
  void fire();
  void destroy() override;

  platform::rt::Callable callback;
  platform::rt::Ref<flixel::system::FlxSound> sound;
};

}  // namespace flixel::ui::_FlxButton
