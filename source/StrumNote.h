#pragma once
// One receptor: the fixed arrow at the end of a lane. It shows "static"
// when idle (the atlas's own colours), "pressed" and "confirm" in the lane
// colour of its style, and returns to "static" when `resetAnim` runs out.

#include <cstdint>
#include <optional>
#include <string>

#include "ColorSwap.h"
#include "NoteStyle.h"
#include "engine/core/FlxSprite.h"

class StrumNote : public flixel::FlxSprite {
  RT_DECLARE_CLASS(StrumNote, flixel::FlxSprite)
 public:
  StrumNote(double x, double y, int32_t noteData, int32_t player);
  // A receptor of the field whose look `style` gives (null: the current
  // style); its `downScroll` follows the style.
  StrumNote(platform::rt::Ref<NoteStyle> style, double x, double y, int32_t noteData, int32_t player);
  void constructed() override;
  void destroy() override;

  // The skin of receptors in the current style: the chart's "arrowSkin" only
  // when it is longer than one character (notes take any non-empty one).
  static std::string chartSkin();
  const platform::rt::Ref<NoteStyle>& get_style() const { return _style; }

  void reloadNote();
  void playAnim(const std::string& anim, bool force = false);
  // Places the receptor in its row once it is in the group.
  void postAddedToGroup();
  const std::optional<std::string>& get_texture() const { return _texture; }
  std::optional<std::string> set_texture(const std::optional<std::string>& value);

  void update(double elapsed) override;

  platform::rt::Ref<ColorSwap> colorSwap;
  double resetAnim = 0;
  int32_t noteData = 0;
  double direction = 90;
  bool downScroll = false;
  int32_t player = 0;

 private:
  void addLaneAnimations(bool pixel);
  bool isCurrent(const char* name) const;

  platform::rt::Ref<NoteStyle> _style;
  std::optional<std::string> _texture;
};
