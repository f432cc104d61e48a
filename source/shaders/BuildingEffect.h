#pragma once
// A fade that takes one amount off every channel of the visible pixels.
// Not an Effect: it serves through its field "shader", read by name.
// Nothing in the game builds one; scripts create it by class name.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "shaders/BuildingShader.h"

class BuildingEffect : public platform::rt::Object {
  RT_DECLARE_CLASS(BuildingEffect, platform::rt::Object)
 public:
  BuildingEffect();

  // Traces the amount taken off so far, then adds to it.
  void addAlpha(double alpha);
  void setAlpha(double alpha);

  platform::rt::Ref<BuildingShader> shader;
};
