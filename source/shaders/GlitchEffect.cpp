/*
 * Creates the glitch shader and hands it to the base class, which fills the wave uniforms and
 * drives time.
 */
#include "shaders/GlitchEffect.h"

#include "platform/runtime/ClassBuilder.h"

GlitchEffect::GlitchEffect(double speed, double frequency, double amplitude)
    : shader(platform::rt::make<GlitchShader>()) {
  startWaves(*shader, speed, frequency, amplitude);
}

RT_REFLECT(GlitchEffect, "GlitchEffect") {
  c.constructor<double, double, double>({0.0, 0.0, 0.0});
  c.field("shader", &GlitchEffect::shader);
}
