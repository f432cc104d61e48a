#pragma once
// The button with a sprite label, which can also be a picture of a text
// (`createTextLabel`). Its offsets put the label (-1, 4) from the button,
// one pixel lower while pressed.

#include <optional>
#include <string>

#include "engine/ui/FlxTypedButton.h"

namespace flixel::ui {

class FlxSpriteButton : public FlxTypedButton<flixel::FlxSprite> {
  RT_DECLARE_CLASS(FlxSpriteButton, FlxTypedButton<flixel::FlxSprite>)
 public:
  explicit FlxSpriteButton(double x = 0, double y = 0, platform::rt::Ref<flixel::FlxSprite> label = nullptr,
                           platform::rt::Callable onClick = nullptr);
  void constructed() override;

  // A null text changes nothing; otherwise the label shows the rendered text.
  FlxSpriteButton* createTextLabel(const std::optional<std::string>& text,
                                   std::optional<std::string> font = std::nullopt, int32_t size = 8,
                                   flixel::util::FlxColor color = flixel::util::FlxColor(0x333333u),
                                   std::optional<std::string> align = std::string("center"));

 private:
  platform::rt::Ref<flixel::FlxSprite> _initLabel;
};

}  // namespace flixel::ui
