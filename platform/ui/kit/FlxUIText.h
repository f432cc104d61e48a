#pragma once
// The kit's text: an engine text in the kit's default font at size 8, the
// labels of buttons and check boxes and the editors' captions.

#include <optional>
#include <string>

#include "engine/text/FlxText.h"

namespace flixel::addons::ui {

class FlxUIText : public flixel::text::FlxText {
  RT_DECLARE_CLASS(FlxUIText, flixel::text::FlxText)
 public:
  static constexpr int32_t DEFAULT_SIZE = 8;

  explicit FlxUIText(double x = 0, double y = 0, double fieldWidth = 0, std::optional<std::string> text = std::nullopt,
                     int32_t size = DEFAULT_SIZE);
};

}  // namespace flixel::addons::ui
