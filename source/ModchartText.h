#pragma once
// A text made by a script, kept by tag in PlayState::modchartTexts: white
// "vcr.ttf" at size 16, centred, with a 2-pixel black outline, on the HUD
// camera and fixed on the screen. `wasAdded` is true while the script
// functions have put it into a state's member list; `addedTo` is that list.
// The shares are the text's part of its script's budget (the text, the
// characters it holds, however they are set, and its picture's pixels),
// given back when it is destroyed.

#include <string>
#include <string_view>

#include "ScriptBudget.h"
#include "engine/core/FlxGroup.h"
#include "engine/text/FlxText.h"
#include "platform/runtime/WeakRef.h"

class ModchartText : public flixel::text::FlxText {
  RT_DECLARE_CLASS(ModchartText, flixel::text::FlxText)
 public:
  explicit ModchartText(double x = 0, double y = 0, const std::string& text = "", double width = 0)
      : flixel::text::FlxText(x, y, width, text, 16) {}
  void constructed() override;
  void destroy() override;
  // Refused with the bound's message when the script's texts would hold
  // too many characters.
  std::string set_text(const std::string& value) override;
  // The characters of `text` (UTF-8 sequences).
  static int64_t characterCount(std::string_view text);

  // The font file of `font`: the mod folders' "fonts/" when it is there,
  // else "assets/fonts/".
  static std::string fontPath(const std::string& font);

  bool wasAdded = false;
  platform::rt::WeakRef<flixel::group::FlxGroup> addedTo;
  ScriptBudget::ShareRef budgetShare;
  ScriptBudget::ShareRef characterShare;
  // The pixels of the text's picture past UNCOUNTED_PIXELS (a HUD line
  // takes fewer: the texts' count bounds those), counted with the graphics
  // of its script three times (the field's raster, the picture, its
  // texture); a picture past the script's bound is refused, said once.
  static constexpr int64_t UNCOUNTED_PIXELS = 1 << 16;
  static int64_t countedPixels(int32_t width, int32_t height);
  ScriptBudget::ShareRef pictureShare;

 protected:
  bool admitPicture(int32_t width, int32_t height) override;

 private:
  bool _saidRefusal = false;
};
