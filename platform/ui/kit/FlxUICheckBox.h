#pragma once
// A check box: a box, a check mark shown while checked, and a label. A click
// on the box or its label toggles `checked`, then runs `callback`, then
// reports "click_check_box" to the screen. Setting `checked` from code does
// neither.

#include <optional>
#include <string>

#include "platform/runtime/Callable.h"
#include "platform/ui/kit/FlxUIClickable.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUIText.h"

namespace flixel::addons::ui {

class FlxUICheckBox : public FlxUIGroup, public FlxUIClickable {
  RT_DECLARE_CLASS(FlxUICheckBox, FlxUIGroup)
 public:
  static constexpr const char* CLICK_EVENT = "click_check_box";
  static constexpr int32_t BOX_SIZE = 11;

  // `box` and `check` are image keys; without one (or with one that is
  // missing) the kit's drawn box and mark are used.
  FlxUICheckBox(double x, double y, std::optional<std::string> box, std::optional<std::string> check,
                std::string label, double labelWidth = 100);
  void constructed() override;
  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  bool get_checked() const { return _checked; }
  bool set_checked(bool value);
  const platform::rt::Ref<FlxUIText>& getLabel() const { return _label; }

  // Whether the pointer is over the box or its label on one of the cameras.
  bool pointerOver() const override;
  flixel::FlxBasic* clickTarget() override { return this; }

  // Runs after a click, `checked` already toggled.
  platform::rt::Callable callback;

 private:
  void toggleByUser();

  std::optional<std::string> _boxImage, _checkImage;
  std::string _labelText;
  double _labelWidth;
  bool _checked = false;
  platform::rt::Ref<flixel::FlxSprite> _box;
  platform::rt::Ref<flixel::FlxSprite> _mark;
  platform::rt::Ref<FlxUIText> _label;
};

}  // namespace flixel::addons::ui
