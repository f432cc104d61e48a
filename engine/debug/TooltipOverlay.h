#pragma once
// One tooltip box: a dark background with a 2-pixel shadow below and a
// word-wrapped text, 8 pixels larger than its text (or than its fixed size).
// Hidden until the pointer enters its owner, hidden again when it leaves;
// a box without an owner is shown and hidden only by its user. A shown box
// keeps inside the stage.

#include <cstdint>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/geom/Point.h"

namespace flixel::system::debug {

class TooltipOverlay : public platform::display::Sprite {
  RT_DECLARE_CLASS(TooltipOverlay, platform::display::Sprite)
 public:
  static constexpr uint32_t BG_COLOR = 0xFF3A3A3A;
  static constexpr double TEXT_ALPHA = 0.8;
  static constexpr int32_t MARGIN_X = 10;
  static constexpr int32_t MARGIN_Y = 10;

  TooltipOverlay(platform::rt::Ref<platform::display::Sprite> target = nullptr, std::string text = "",
                 double width = 0, double height = 0);
  void constructed() override;

  void setText(const std::string& text);
  // Shown: raised to the top of its parent and kept on screen.
  void setVisible(bool value);
  void toggleVisible();
  // Nothing without a parent.
  void putOnTop();
  void reposition(double x, double y);
  void resize(double width, double height);
  void updateSize();
  void ensureOnScreen();
  void destroy();
  void update() {}
  void handleMouseEvents(platform::rt::Ref<platform::display::Event> event);

  int32_t get_boxWidth() const { return _width; }
  int32_t get_boxHeight() const { return _height; }

  int32_t _width = 0;
  int32_t _height = 0;
  platform::rt::Ref<platform::display::Bitmap> _background;
  platform::rt::Ref<platform::display::Bitmap> _shadow;
  platform::rt::Ref<platform::display::TextField> textField;
  platform::rt::Ref<platform::display::Sprite> owner;
  platform::rt::Ref<platform::geom::Point> maxSize;

 private:
  void listenToOwner(bool add);
  std::string _initialText;
  double _initialWidth, _initialHeight;
};

}  // namespace flixel::system::debug
