/*
 * Holds a hue, saturation and brightness shift and copies all three into the shader's uTime
 * parameter whenever one of them is set. The shader is made in constructed(), ahead of the first
 * write; the outline flag is kept by the shader alone.
 */
#include "ColorSwap.h"

#include "platform/runtime/ClassBuilder.h"

void ColorSwap::constructed() {
  shader = platform::rt::make<ColorSwapShader>();
  writeShift();
  set_awesomeOutline(false);
}

// The list is replaced whole: hue 0.25 alone gives {0.25, 0, 0}. With no shader or parameter, the
// fields still keep the values.
void ColorSwap::writeShift() {
  if (auto uTime = shader ? shader->get_uTime() : nullptr) uTime->value = {_hue, _saturation, _brightness};
}

double ColorSwap::set_hue(double value) {
  _hue = value;
  writeShift();
  return _hue;
}

double ColorSwap::set_saturation(double value) {
  _saturation = value;
  writeShift();
  return _saturation;
}

double ColorSwap::set_brightness(double value) {
  _brightness = value;
  writeShift();
  return _brightness;
}

bool ColorSwap::get_awesomeOutline() const {
  auto outline = shader ? shader->get_awesomeOutline() : nullptr;
  return outline && outline->getBool();
}

bool ColorSwap::set_awesomeOutline(bool value) {
  if (auto outline = shader ? shader->get_awesomeOutline() : nullptr) outline->setBool(value);
  return value;
}

RT_REFLECT(ColorSwap, "ColorSwap") {
  c.constructor<>();
  c.field("shader", &ColorSwap::shader);
  c.property("hue", &ColorSwap::get_hue, &ColorSwap::set_hue);
  c.property("saturation", &ColorSwap::get_saturation, &ColorSwap::set_saturation);
  c.property("brightness", &ColorSwap::get_brightness, &ColorSwap::set_brightness);
  c.property("awesomeOutline", &ColorSwap::get_awesomeOutline, &ColorSwap::set_awesomeOutline);
}
