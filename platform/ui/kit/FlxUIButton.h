#pragma once
// The kit's button: the engine's button states (normal, highlight, pressed)
// over nine-slice pictures of any size, with a kit text as its label whose
// colour and offset follow the state. A click runs `onUp`'s callback, then
// reports "click_button" to the screen when `broadcastToFlxUI` is on. It
// takes a click only when it is the top-most widget under the pointer (and
// not locked out by FlxUI.forceFocus).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FlxTypedButton.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Value.h"
#include "platform/ui/kit/FlxUI9SliceSprite.h"
#include "platform/ui/kit/FlxUIClickable.h"
#include "platform/ui/kit/FlxUIText.h"

namespace flixel::addons::ui {

class FlxUIButton : public flixel::ui::FlxTypedButton<FlxUIText>, public FlxUIClickable {
  RT_DECLARE_CLASS(FlxUIButton, flixel::ui::FlxTypedButton<FlxUIText>)
 public:
  using Base = flixel::ui::FlxTypedButton<FlxUIText>;
  using Slice = FlxUI9SliceSprite::Slice;
  static constexpr const char* CLICK_EVENT = "click_button";
  static constexpr int32_t DEFAULT_WIDTH = 80;
  static constexpr int32_t DEFAULT_HEIGHT = 20;

  explicit FlxUIButton(double x = 0, double y = 0, std::optional<std::string> label = std::nullopt,
                       platform::rt::Callable onClick = nullptr);
  void constructed() override;
  void loadDefaultGraphic() override;
  void updateStatusAnimation() override;
  void updateButton() override;
  void onUpHandler() override;
  void draw() override;
  void destroy() override;

  // The three state pictures as w x h nine-slice boxes (see
  // FlxUI9SliceSprite::drawStateSheet); `tile` is kept for callers.
  void loadGraphicSlice9(const std::vector<std::string>& images, int32_t w, int32_t h,
                         const std::vector<Slice>& slices = {}, int32_t tile = -1);
  // The same from script values: slices as "x1,y1,x2,y2" texts or arrays.
  void loadGraphicSlice9Values(const platform::rt::Value& images, int32_t w, int32_t h,
                               const platform::rt::Value& slices, const platform::rt::Value& tile);
  // Re-draws the pictures at the new size (the label follows when centred).
  void resize(double w, double h);
  // Puts the label in the middle of the button, in every state.
  void autoCenterLabel();

  flixel::FlxBasic* clickTarget() override { return this; }
  bool pointerOver() const override;

  std::string name;
  bool broadcastToFlxUI = true;
  // While on, the button ignores the pointer (a holder drives it).
  bool skipButtonUpdate = false;
  // The label's colour in each state.
  uint32_t up_color = 0xFF000000u;
  uint32_t over_color = 0xFF000000u;
  uint32_t down_color = 0xFF000000u;

 protected:
  std::vector<std::string> _sliceImages;
  std::vector<Slice> _slices;
  bool _centred = false;

 private:
  std::optional<std::string> _initLabel;
};

}  // namespace flixel::addons::ui
