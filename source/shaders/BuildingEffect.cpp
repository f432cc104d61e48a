#include "shaders/BuildingEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"
#include "shaders/EffectUniforms.h"

BuildingEffect::BuildingEffect() : shader(platform::rt::make<BuildingShader>()) {
  EffectUniforms::setScalar(*shader, "alphaShit", 0.0);
}

void BuildingEffect::addAlpha(double alpha) {
  RT_VERBOSE(platform::rt::formatFloat(EffectUniforms::scalar(*shader, "alphaShit")));
  EffectUniforms::addToScalar(*shader, "alphaShit", alpha);
}

void BuildingEffect::setAlpha(double alpha) {
  auto parameter = shader->findParameter("alphaShit");
  if (!parameter) return;
  if (parameter->value.empty()) parameter->value.push_back(alpha);
  else parameter->value[0] = alpha;
}

RT_REFLECT(BuildingEffect, "BuildingEffect") {
  using T = BuildingEffect;
  c.constructor<>();
  c.field("shader", &T::shader);
  c.method("addAlpha", &T::addAlpha);
  c.method("setAlpha", &T::setAlpha);
}
