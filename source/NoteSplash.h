#pragma once
// The burst over a receptor when a note is hit well. Song play recycles
// splashes from a group: a splash kills itself when its animation ends.

#include <cstdint>
#include <optional>
#include <string>

#include "ColorSwap.h"
#include "NoteStyle.h"
#include "engine/core/FlxSprite.h"

class NoteSplash : public flixel::FlxSprite {
  RT_DECLARE_CLASS(NoteSplash, flixel::FlxSprite)
 public:
  explicit NoteSplash(double x = 0, double y = 0, int32_t note = 0);
  // A splash of the field whose look `style` gives (null: the current style).
  explicit NoteSplash(platform::rt::Ref<NoteStyle> style, double x = 0, double y = 0, int32_t note = 0);
  void constructed() override;
  void destroy() override;

  // In the current style: the chart's "splashSkin" when present and not
  // empty, else "noteSplashes".
  static std::string chartSkin();
  const platform::rt::Ref<NoteStyle>& get_style() const { return _style; }

  void loadAnims(const std::string& skin);
  // The colours are already scaled (hue / 360, the others / 100).
  void setupNoteSplash(double x, double y, int32_t note = 0,
                       const std::optional<std::string>& texture = std::nullopt, double hueColor = 0,
                       double satColor = 0, double brtColor = 0);
  void update(double elapsed) override;

  platform::rt::Ref<ColorSwap> colorSwap;
  std::string idleAnim;
  std::optional<std::string> textureLoaded;

 private:
  platform::rt::Ref<NoteStyle> _style;
  int32_t _firstNote;
};
