/*
 * Gives a button a sprite as its label, either one handed to the constructor or a picture of a
 * text. `constructed` attaches the given sprite once the offsets are final. `createTextLabel`
 * renders the text in a temporary object, copies the pixels into the bitmap cache and shows them
 * through the label.
 */
#include "engine/ui/FlxSpriteButton.h"

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::ui {

using platform::rt::make;
using platform::rt::Ref;

FlxSpriteButton::FlxSpriteButton(double x, double y, Ref<flixel::FlxSprite> labelArg, platform::rt::Callable onClick)
    : FlxTypedButton(x, y, std::move(onClick)), _initLabel(std::move(labelArg)) {}

void FlxSpriteButton::constructed() {
  FlxTypedButton::constructed();
  // Shifted before `set_label`, which positions the label by them: (0, 0), (0, 0), (0, 1) become
  // (-1, 4), (-1, 4), (-1, 5).
  for (auto& offset : labelOffsets) offset->set(offset->x - 1, offset->y + 4);
  Ref<flixel::FlxSprite> given = std::move(_initLabel);
  _initLabel = nullptr;
  if (given) set_label(given);
}

FlxSpriteButton* FlxSpriteButton::createTextLabel(const std::optional<std::string>& text,
                                                  std::optional<std::string> font, int32_t size,
                                                  flixel::util::FlxColor color, std::optional<std::string> align) {
  if (!text) return this;
  auto rendered = make<flixel::text::FlxText>(0, 0, frameWidth, *text);
  rendered->setFormat(std::move(font), size, color, std::move(align));
  const size_t i = static_cast<size_t>(status);
  rendered->set_alpha(status >= 0 && i < labelAlphas.size() ? labelAlphas[i] : 0);
  // Renders the text now, so that the graphic cloned below holds the formatted picture.
  rendered->drawFrame(true);
  // Pixels and key are both taken before `destroy`, after which the temporary text can no longer
  // be relied on for them.
  Ref<platform::display::BitmapData> copy =
      rendered->graphic && rendered->graphic->bitmap ? rendered->graphic->bitmap->clone() : nullptr;
  std::string key = rendered->graphic ? rendered->graphic->key : std::string();
  rendered->destroy();
  if (!copy || !FlxG::bitmap) return this;
  // Reached only with a picture in hand, so a failed render adds no empty label; an existing label
  // stays and just gets new frames.
  if (!label) set_label(make<flixel::FlxSprite>());
  auto cached = FlxG::bitmap->add(copy, false, key);
  if (cached) label->set_frames(cached->get_imageFrame());
  return this;
}

}  // namespace flixel::ui

RT_REFLECT(flixel::ui::FlxSpriteButton, "flixel.ui.FlxSpriteButton") {
  using platform::rt::Value;
  using T = flixel::ui::FlxSpriteButton;
  c.constructor<double, double, platform::rt::Ref<flixel::FlxSprite>, platform::rt::Callable>(
      {Value(0.0), Value(0.0), Value(), Value()});
  // Defaults for the last four parameters, repeating those in the header; the two lists must
  // change together.
  c.method("createTextLabel", &T::createTextLabel,
           {Value(), Value(8), Value(0x333333), Value(std::string("center"))});
}
