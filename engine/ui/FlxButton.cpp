/*
 * Makes the text label from a string and keeps it fitted to the button. The string waits in
 * `_initText` until `constructed` has shifted the offsets that place the label. Later texts go
 * through `set_text`, which edits the label or makes one if there is none, and `resetHelpers`
 * gives the label the button's width again.
 */
#include "engine/ui/FlxButton.h"

#include "engine/text/FlxTextAlign.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::ui {

using flixel::text::FlxText;
using flixel::util::FlxColor;
using platform::rt::make;

namespace {
constexpr uint32_t kLabelColor = 0x333333u;
}

FlxButton::FlxButton(double x, double y, std::optional<std::string> text, platform::rt::Callable onClick)
    : FlxTypedButton(x, y, std::move(onClick)), _initText(std::move(text)) {}

void FlxButton::constructed() {
  FlxTypedButton::constructed();
  // Comes before `initLabel`, which places the label by these offsets: the base's (0, 0), (0, 0),
  // (0, 1) become (-1, 3), (-1, 3), (-1, 4).
  for (auto& offset : labelOffsets) offset->set(offset->x - 1, offset->y + 3);
  std::optional<std::string> text = std::move(_initText);
  _initText.reset();
  initLabel(text);
}

void FlxButton::initLabel(const std::optional<std::string>& text) {
  if (!text) return;
  const auto& normal = labelOffsets[FlxButtonStatus::NORMAL];
  auto made = make<FlxText>(x + normal->x, y + normal->y, 80, *text);
  set_label(made);
  made->setFormat(std::nullopt, 8, FlxColor(kLabelColor), std::string(flixel::text::FlxTextAlign::CENTER));
  // `set_label` positions the label but does not fade it, so the alpha is set here: 0.8 for status
  // 0 by default, and 0 for a status with no entry.
  const size_t i = static_cast<size_t>(status);
  made->set_alpha(status >= 0 && i < labelAlphas.size() ? labelAlphas[i] : 0);
  made->drawFrame(true);
}

std::optional<std::string> FlxButton::get_text() const {
  if (!label) return std::nullopt;
  return label->get_text();
}

std::optional<std::string> FlxButton::set_text(std::optional<std::string> text) {
  if (label) {
    if (text) label->set_text(*text);
  } else {
    initLabel(text);
  }
  return text;
}

void FlxButton::resetHelpers() {
  FlxTypedButton::resetHelpers();
  // A button made with a null text has no label to resize.
  if (!label) return;
  const int32_t wide = platform::rt::toInt32(get_width());
  label->frameWidth = wide;
  label->set_fieldWidth(wide);
  label->set_size(label->get_size());
}

}  // namespace flixel::ui

RT_REFLECT(flixel::ui::FlxButton, "flixel.ui.FlxButton") {
  using platform::rt::Value;
  using T = flixel::ui::FlxButton;
  c.constructor<double, double, std::optional<std::string>, platform::rt::Callable>(
      {Value(0.0), Value(0.0), Value(), Value()});
  c.constant("NORMAL", Value(T::NORMAL));
  c.constant("HIGHLIGHT", Value(T::HIGHLIGHT));
  c.constant("PRESSED", Value(T::PRESSED));
  c.property("text", &T::get_text, &T::set_text);
  c.method("initLabel", &T::initLabel);
  c.method("resetHelpers", &T::resetHelpers);
}
