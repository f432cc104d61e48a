#pragma once
// The button with a text label: the label is made from a string, kept as
// wide as the button and reached through `text`. Its offsets put the text
// (-1, 3) from the button, one pixel lower while pressed.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/FlxText.h"
#include "engine/ui/FlxTypedButton.h"

namespace flixel::ui {

class FlxButton : public FlxTypedButton<flixel::text::FlxText> {
  RT_DECLARE_CLASS(FlxButton, FlxTypedButton<flixel::text::FlxText>)
 public:
  static constexpr int32_t NORMAL = FlxButtonStatus::NORMAL;
  static constexpr int32_t HIGHLIGHT = FlxButtonStatus::HIGHLIGHT;
  static constexpr int32_t PRESSED = FlxButtonStatus::PRESSED;

  explicit FlxButton(double x = 0, double y = 0, std::optional<std::string> text = std::nullopt,
                     platform::rt::Callable onClick = nullptr);
  void constructed() override;

  // Builds the label when there is a text.
  void initLabel(const std::optional<std::string>& text);
  // Null without a label.
  std::optional<std::string> get_text() const;
  std::optional<std::string> set_text(std::optional<std::string> text);
  // The label follows the button's width whenever its frames change.
  void resetHelpers() override;

 private:
  std::optional<std::string> _initText;
};

}  // namespace flixel::ui
