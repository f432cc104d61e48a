#pragma once
// The widget kit's screen: an engine transitionable state that also takes
// the kit's widget events. Widgets report clicks, changed steppers and
// edited texts through FlxUI::event, which hands them to the current
// screen's getEvent; editors override getEvent.

#include <string>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/TransitionData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace flixel::addons::ui {

class FlxUIState : public flixel::addons::transition::FlxTransitionableState {
  RT_DECLARE_CLASS(FlxUIState, flixel::addons::transition::FlxTransitionableState)
 public:
  using FlxTransitionableState = flixel::addons::transition::FlxTransitionableState;
  using TransitionData = flixel::addons::transition::TransitionData;

  explicit FlxUIState(platform::rt::Ref<TransitionData> transIn = nullptr,
                      platform::rt::Ref<TransitionData> transOut = nullptr);

  void create() override;
  void update(double elapsed) override;
  void onFocus() override;
  void onFocusLost() override;
  void destroy() override;

  // A widget event: its name ("click_check_box", "change_numeric_stepper",
  // "change_input_text", ...), the widget, its data and extra parameters.
  // Nothing happens in the base.
  virtual void getEvent(const std::string& name, const platform::rt::Ref<platform::rt::Object>& sender,
                        const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params);
};

}  // namespace flixel::addons::ui
