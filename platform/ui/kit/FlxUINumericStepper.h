#pragma once
// A number with a text field and "+" / "-" buttons. `value` always lies in
// [min, max] (min when they are the wrong way round, with one warning; NaN
// reads as min) and shows with `decimals` digits. A change by the user (a
// button, or an edit of the field that parses as a number) that changes
// the value sends "change_numeric_stepper" (sender the stepper); setting
// `value` from code sends nothing. The field shows the clamped value again
// when it loses the focus.

#include <cstdint>
#include <string>

#include "platform/ui/kit/FlxUIButton.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUIInputText.h"

namespace flixel::addons::ui {

class FlxUINumericStepper : public FlxUIGroup {
  RT_DECLARE_CLASS(FlxUINumericStepper, FlxUIGroup)
 public:
  static constexpr const char* CHANGE_EVENT = "change_numeric_stepper";
  static constexpr int32_t FIELD_WIDTH = 40;
  static constexpr int32_t BUTTON_WIDTH = 14;

  FlxUINumericStepper(double x = 0, double y = 0, double stepSize = 1, double value = 0, double min = -999,
                      double max = 999, int32_t decimals = 0);
  void constructed() override;
  void destroy() override;

  double get_value() const { return _value; }
  // From code: clamped, shown, no event.
  double set_value(double value);
  double get_min() const { return _min; }
  double set_min(double value);
  double get_max() const { return _max; }
  double set_max(double value);
  int32_t get_decimals() const { return _decimals; }
  int32_t set_decimals(int32_t value);

  // The value as the field shows it.
  std::string format(double value) const;
  // A whole decimal number ("12", "-0.5"), or false.
  static bool parse(const std::string& text, double& out);

  const platform::rt::Ref<FlxUIInputText>& get_text_field() const { return _field; }
  const platform::rt::Ref<FlxUIButton>& get_button_plus() const { return _plus; }
  const platform::rt::Ref<FlxUIButton>& get_button_minus() const { return _minus; }

  double stepSize;

 private:
  double clamp(double value) const;
  void checkRange();
  void show();
  void changeByUser(double value);
  void onFieldEdited();

  double _value;
  double _min;
  double _max;
  int32_t _decimals;
  bool _warned = false;
  platform::rt::Ref<FlxUIInputText> _field;
  platform::rt::Ref<FlxUIButton> _plus;
  platform::rt::Ref<FlxUIButton> _minus;
};

}  // namespace flixel::addons::ui
