#pragma once
// The animated tick box beside an on/off setting: it ticks or unticks when
// its value changes, rests at "checked" or "unchecked", and follows the
// option line it is attached to.

#include <optional>
#include <string>

#include "engine/core/FlxSprite.h"
#include "platform/runtime/Ref.h"

class CheckboxThingie : public flixel::FlxSprite {
  RT_DECLARE_CLASS(CheckboxThingie, flixel::FlxSprite)
 public:
  CheckboxThingie(double x = 0, double y = 0, bool checked = false);
  void constructed() override;
  void update(double elapsed) override;
  void destroy() override;

  bool get_daValue() const { return _daValue; }
  // Starts the move towards the value unless the box shows it already or is
  // on its way there.
  bool set_daValue(bool value);
  // A finished move becomes its resting state.
  void animationFinished(const std::string& name);

  platform::rt::Ref<flixel::FlxSprite> sprTracker;
  bool copyAlpha = true;
  double offsetX = 0;
  double offsetY = 0;

 private:
  void show(const char* animation, double offsetX, double offsetY);
  std::optional<std::string> currentAnimation() const;

  bool _daValue = false;
  bool _initial;
};
