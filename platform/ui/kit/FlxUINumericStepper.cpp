/*
 * Keeps one number in step with an input field and two buttons. Button clicks go through
 * `changeByUser` and typing through `onFieldEdited`; both clamp, store, and send an event only if
 * the value really changed. The property setters clamp and store silently. `show` writes the
 * number back to the field, but never while the user is editing there.
 */
#include "platform/ui/kit/FlxUINumericStepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/kit/FlxUI.h"

namespace flixel::addons::ui {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

FlxUINumericStepper::FlxUINumericStepper(double x, double y, double stepSize, double value, double min, double max,
                                         int32_t decimals)
    : FlxUIGroup(x, y), stepSize(stepSize), _value(value), _min(min), _max(max),
      _decimals(std::clamp(decimals, 0, 15)) {}

void FlxUINumericStepper::constructed() {
  FlxUIGroup::constructed();
  checkRange();
  _value = clamp(_value);
  _field = make<FlxUIInputText>(0, 0, FIELD_WIDTH, format(_value));
  // The field's own change event is muted, so the screen hears only the stepper's.
  _field->broadcastToFlxUI = false;
  // The stepper owns the field and buttons, and they own these callbacks; a strong reference here
  // would form a cycle that is never freed.
  platform::rt::WeakRef<FlxUINumericStepper> weak(this);
  _field->onUserEdit = [weak] {
    if (auto* self = weak.get()) self->onFieldEdited();
  };
  _field->onFocusLost = [weak] {
    if (auto* self = weak.get()) self->show();
  };
  const int32_t h = static_cast<int32_t>(std::lround(_field->get_height()));
  // `stepSize` is read at the click, so changing it later affects the existing buttons.
  auto step = [weak](double sign) {
    return platform::rt::Callable::from([weak, sign] {
      if (auto* self = weak.get()) self->changeByUser(self->_value + sign * self->stepSize);
    });
  };
  // The field covers 0 to 40, plus 40 to 54 and minus 54 to 68.
  _plus = make<FlxUIButton>(FIELD_WIDTH, 0, std::string("+"), step(1));
  _minus = make<FlxUIButton>(FIELD_WIDTH + BUTTON_WIDTH, 0, std::string("-"), step(-1));
  for (const auto& button : {_plus, _minus}) {
    button->broadcastToFlxUI = false;
    button->resize(BUTTON_WIDTH, h);
    button->autoCenterLabel();
  }
  add(_field);
  add(_plus);
  add(_minus);
}

void FlxUINumericStepper::checkRange() {
  if (_min <= _max || _warned) return;
  _warned = true;
  RT_TRACE("numeric stepper \"" + name + "\": minimum " + format(_min) + " is above maximum " + format(_max) +
           "; the value stays at the minimum");
}

// Both checks must come first: `std::clamp` is undefined when the lower bound exceeds the upper,
// and it would let NaN through.
double FlxUINumericStepper::clamp(double value) const {
  if (std::isnan(value)) return _min;
  if (_min > _max) return _min;
  return std::clamp(value, _min, _max);
}

double FlxUINumericStepper::set_value(double value) {
  _value = clamp(value);
  show();
  return _value;
}

// Pulls the value into the new range: raising the minimum to 5 turns 3 into 5. To shift 0..10 up
// to 20..30, set the maximum first; otherwise the range is briefly inverted and the warning is
// used up.
double FlxUINumericStepper::set_min(double value) {
  _min = value;
  checkRange();
  set_value(_value);
  return _min;
}

double FlxUINumericStepper::set_max(double value) {
  _max = value;
  checkRange();
  set_value(_value);
  return _max;
}

// Changes only how the value is shown; the stored number is not rounded.
int32_t FlxUINumericStepper::set_decimals(int32_t value) {
  _decimals = std::clamp(value, 0, 15);
  show();
  return _decimals;
}

// With one decimal, -0.04 prints as "-0.0" and becomes "0.0", while -0.5 contains a nonzero digit
// and keeps its sign.
std::string FlxUINumericStepper::format(double value) const {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", _decimals, value);
  std::string out = text;
  // No minus sign before a shown zero.
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

bool FlxUINumericStepper::parse(const std::string& text, double& out) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string trimmed = text.substr(first, last - first + 1);
  // Letters are refused before `strtod`, which would otherwise accept "inf", "nan", hexadecimal
  // and exponents. The end check then rejects leftovers such as "1-2" or "1.2.3", and a lone "-".
  // `out` is written only on success.
  if (trimmed.find_first_not_of("0123456789.-+") != std::string::npos) return false;
  char* end = nullptr;
  const double parsed = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(parsed)) return false;
  out = parsed;
  return true;
}

void FlxUINumericStepper::show() {
  if (_field && !_field->get_hasFocus()) _field->set_text(format(_value));
}

// 0.1 + 0.2 comes out as 0.30000000000000004 and is rounded to 0.3. At a limit the clamped result
// equals the old value, so no event is sent.
void FlxUINumericStepper::changeByUser(double value) {
  // Steps like 0.1 add up with float noise; ten places are far past any shown.
  const double rounded = std::round(value * 1e10) / 1e10;
  const double next = clamp(rounded);
  if (next == _value) {
    show();
    return;
  }
  // Stored before the event so that handlers read the new value; `self` keeps the stepper alive if
  // a handler drops it.
  _value = next;
  show();
  Ref<FlxUINumericStepper> self(this);
  if (broadcastToFlxUI) FlxUI::event(CHANGE_EVENT, self, Value(_value));
}

// The field keeps what was typed while it has the focus; only the value
// follows.
void FlxUINumericStepper::onFieldEdited() {
  // Half-typed text such as "" or "-" does not parse and leaves the value alone. Typing "1500"
  // with a maximum of 999 gives 1, 15, 150 and 999, while the field still reads "1500" until it
  // loses the focus.
  double typed = 0;
  if (!_field || !parse(_field->get_text(), typed)) return;
  const double next = clamp(typed);
  if (next == _value) return;
  _value = next;
  Ref<FlxUINumericStepper> self(this);
  if (broadcastToFlxUI) FlxUI::event(CHANGE_EVENT, self, Value(_value));
}

void FlxUINumericStepper::destroy() {
  // Detached before the base class tears down the group, so a focused field cannot report back
  // during that.
  if (_field) {
    _field->onUserEdit = nullptr;
    _field->onFocusLost = nullptr;
  }
  _field = nullptr;
  _plus = nullptr;
  _minus = nullptr;
  FlxUIGroup::destroy();
}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::FlxUINumericStepper, "flixel.addons.ui.FlxUINumericStepper") {
  using platform::rt::Value;
  using T = flixel::addons::ui::FlxUINumericStepper;
  c.constructor<double, double, double, double, double, double, int32_t>(
      {0.0, 0.0, 1.0, 0.0, -999.0, 999.0, 0});
  c.constant("CHANGE_EVENT", Value(T::CHANGE_EVENT));
  c.property("value", &T::get_value, &T::set_value);
  c.property("min", &T::get_min, &T::set_min);
  c.property("max", &T::get_max, &T::set_max);
  c.property("decimals", &T::get_decimals, &T::set_decimals);
  c.property("text_field", &T::get_text_field);
  c.property("button_plus", &T::get_button_plus);
  c.property("button_minus", &T::get_button_minus);
  c.field("stepSize", &T::stepSize);
  c.method("format", &T::format);
}
