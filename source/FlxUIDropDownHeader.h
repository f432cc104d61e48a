#pragma once
// The closed face of a drop-down list: a box showing the chosen label and a
// button as wide as the box (the whole header opens the list) whose mark is
// drawn at the right end.

#include <cstdint>

#include "platform/ui/kit/FlxUI9SliceSprite.h"
#include "platform/ui/kit/FlxUIGroup.h"
#include "platform/ui/kit/FlxUISpriteButton.h"
#include "platform/ui/kit/FlxUIText.h"

class FlxUIDropDownHeader : public flixel::addons::ui::FlxUIGroup {
  RT_DECLARE_CLASS(FlxUIDropDownHeader, flixel::addons::ui::FlxUIGroup)
 public:
  static constexpr int32_t DEFAULT_WIDTH = 120;
  static constexpr int32_t HEIGHT = 20;

  // Each part is used when given and built when not.
  explicit FlxUIDropDownHeader(int32_t width = DEFAULT_WIDTH,
                               platform::rt::Ref<flixel::FlxSprite> background = nullptr,
                               platform::rt::Ref<flixel::addons::ui::FlxUIText> text = nullptr,
                               platform::rt::Ref<flixel::addons::ui::FlxUISpriteButton> button = nullptr);
  void constructed() override;
  void destroy() override;

  platform::rt::Ref<flixel::FlxSprite> background;
  platform::rt::Ref<flixel::addons::ui::FlxUIText> text;
  platform::rt::Ref<flixel::addons::ui::FlxUISpriteButton> button;

 private:
  int32_t _width;
};
