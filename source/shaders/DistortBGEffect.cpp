#include "shaders/DistortBGEffect.h"

#include "platform/runtime/ClassBuilder.h"

DistortBGEffect::DistortBGEffect(double speed, double frequency, double amplitude)
    : shader(platform::rt::make<DistortBGShader>()) {
  startWaves(*shader, speed, frequency, amplitude);
}

RT_REFLECT(DistortBGEffect, "DistortBGEffect") {
  c.constructor<double, double, double>({0.0, 0.0, 0.0});
  c.field("shader", &DistortBGEffect::shader);
}
