#pragma once
// Two-colour grids of rectangular cells: a new sprite showing one, or one
// drawn over an existing sprite's pixels. Static operations only.
//
// Cell sizes below 1 count as 1, so a zero cell can neither loop for ever
// nor divide; sizes of the whole grid are used as given.

#include <cstdint>

#include "engine/core/FlxSprite.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Ref.h"

namespace flixel::addons::display {

class FlxGridOverlay : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxGridOverlay, platform::rt::Object)
 public:
  using Color = flixel::util::FlxColor;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using SpriteRef = platform::rt::Ref<flixel::FlxSprite>;

  FlxGridOverlay() = delete;

  // -1 for a side means the game's; null when the area is smaller than a cell.
  static SpriteRef create(int32_t cellWidth, int32_t cellHeight, int32_t width = -1, int32_t height = -1,
                          bool alternate = true, Color color1 = Color(0xFFE7E6E6u), Color color2 = Color(0xFFD9D5D5u));
  // Blends the grid onto the sprite's pixels; null (nothing drawn) when too small.
  static SpriteRef overlay(const SpriteRef& sprite, int32_t cellWidth, int32_t cellHeight, int32_t width = -1,
                           int32_t height = -1, bool alternate = true, Color color1 = Color(0x88E7E6E6u),
                           Color color2 = Color(0x88D9D5D5u));
  // No defaults and no size check.
  static BitmapRef createGrid(int32_t cellWidth, int32_t cellHeight, int32_t width, int32_t height, bool alternate,
                              Color color1, Color color2);

 private:
  // -1 becomes the game's side; false when the area cannot hold one cell.
  static bool resolveArea(int32_t cellWidth, int32_t cellHeight, int32_t& width, int32_t& height);
};

}  // namespace flixel::addons::display
