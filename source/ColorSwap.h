#pragma once
// A sprite's colour shift: the three values and the shader that applies
// them. The setters write the shader's "uTime" list at once; the values
// reach the graphics card when the sprite is drawn. Every note, receptor and
// splash owns one, so one sprite's colour never changes another's.

#include "ColorSwapShader.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class ColorSwap : public platform::rt::Object {
  RT_DECLARE_CLASS(ColorSwap, platform::rt::Object)
 public:
  ColorSwap() = default;
  void constructed() override;

  platform::rt::Ref<ColorSwapShader> shader;

  double get_hue() const { return _hue; }
  double get_saturation() const { return _saturation; }
  double get_brightness() const { return _brightness; }
  double set_hue(double value);
  double set_saturation(double value);
  double set_brightness(double value);
  bool get_awesomeOutline() const;
  bool set_awesomeOutline(bool value);

 private:
  void writeShift();

  double _hue = 0;
  double _saturation = 0;
  double _brightness = 0;
};
