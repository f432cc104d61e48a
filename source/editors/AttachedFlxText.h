#pragma once
// A text that follows another sprite: each update it takes the tracked
// sprite's position plus (xAdd, yAdd), its angle and its alpha. The chart
// editor labels its notes and event markers with it.

#include <optional>
#include <string>

#include "engine/core/FlxSprite.h"
#include "engine/text/FlxText.h"

namespace editors {

class AttachedFlxText : public flixel::text::FlxText {
  RT_DECLARE_CLASS(AttachedFlxText, flixel::text::FlxText)
 public:
  explicit AttachedFlxText(double x = 0, double y = 0, double fieldWidth = 0,
                           std::optional<std::string> text = std::nullopt, int32_t size = 8, bool embeddedFont = true);
  void update(double elapsed) override;
  // Copies the tracked sprite's place, angle and alpha now (update does it every frame).
  void follow();

  platform::rt::Ref<flixel::FlxSprite> sprTracker;
  double xAdd = 0;
  double yAdd = 0;
};

}  // namespace editors
