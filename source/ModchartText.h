#pragma once
// A text made by a script, kept by tag in PlayState::modchartTexts.
// `wasAdded` is true while the script functions have put it into a state's
// member list.

#include <string>

#include "engine/text/FlxText.h"

class ModchartText : public flixel::text::FlxText {
  RT_DECLARE_CLASS(ModchartText, flixel::text::FlxText)
 public:
  explicit ModchartText(double x = 0, double y = 0, const std::string& text = "", double width = 0)
      : flixel::text::FlxText(x, y, width, text) {}

  bool wasAdded = false;
};
