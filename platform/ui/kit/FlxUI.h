#pragma once
// The widget kit's dispatch: widgets report their events here and the
// current screen gets them, when it is a kit screen.

#include <string>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace flixel::addons::ui {

class FlxUI : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxUI, platform::rt::Object)
 public:
  FlxUI() = delete;

  // Hands the event to the current state's getEvent; a current state that
  // is not a kit screen (or none at all) lets it go. Returns whether a
  // screen got it.
  static bool event(const std::string& name, const platform::rt::Ref<platform::rt::Object>& sender,
                    const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params = nullptr);
};

}  // namespace flixel::addons::ui
