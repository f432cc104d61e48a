#pragma once
// A kit button whose label is a sprite (the drop-down list's arrow): the
// engine's button states over nine-slice pictures of any size; the label
// keeps its own `offset`. Like FlxUIButton it takes a click only as the
// top-most widget under the pointer, and reports "click_button" when
// `broadcastToFlxUI` is on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/FlxTypedButton.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Value.h"
#include "platform/ui/kit/FlxUI9SliceSprite.h"
#include "platform/ui/kit/FlxUIClickable.h"

namespace flixel::addons::ui {

class FlxUISpriteButton : public flixel::ui::FlxTypedButton<flixel::FlxSprite>, public FlxUIClickable {
  RT_DECLARE_CLASS(FlxUISpriteButton, flixel::ui::FlxTypedButton<flixel::FlxSprite>)
 public:
  using Base = flixel::ui::FlxTypedButton<flixel::FlxSprite>;
  using Slice = FlxUI9SliceSprite::Slice;

  FlxUISpriteButton(double x = 0, double y = 0, platform::rt::Ref<flixel::FlxSprite> sprite = nullptr,
                    platform::rt::Callable onClick = nullptr);
  void constructed() override;
  void loadDefaultGraphic() override;
  void updateButton() override;
  void onUpHandler() override;
  void draw() override;
  void destroy() override;

  // The state pictures as w x h nine-slice boxes; the remaining arguments
  // (tile, resize ratio, toggle, source size) are kept for callers: the
  // pictures are always drawn whole at the asked size.
  void loadGraphicSlice9(const std::vector<std::string>& images, int32_t w, int32_t h,
                         const std::vector<Slice>& slices = {}, int32_t tile = -1, double resizeRatio = -1,
                         bool isToggle = false, int32_t srcW = 0, int32_t srcH = 0);
  void loadGraphicSlice9Values(const platform::rt::Value& images, int32_t w, int32_t h,
                               const platform::rt::Value& slices, const platform::rt::Value& tile,
                               double resizeRatio, bool isToggle, int32_t srcW, int32_t srcH);
  void resize(double w, double h);

  flixel::FlxBasic* clickTarget() override { return this; }
  bool pointerOver() const override;

  std::string name;
  bool broadcastToFlxUI = true;
  bool skipButtonUpdate = false;

 private:
  platform::rt::Ref<flixel::FlxSprite> _initSprite;
  std::vector<std::string> _sliceImages;
  std::vector<Slice> _slices;
};

}  // namespace flixel::addons::ui
