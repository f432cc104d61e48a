/*
 * Fills the VCR shader's uniforms from the constructor arguments, then registers `update` to
 * advance its clock. The setters write straight to the shader and keep no copy here, so the
 * uniforms are the only record of the current settings.
 */
#include "shaders/VCRDistortionEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"

VCRDistortionEffect::VCRDistortionEffect(double glitchFactor, bool distortion, bool perspectiveOn, bool vignetteMoving)
    : shader(platform::rt::make<VCRDistortionShader>()) {
  EffectUniforms::setScalar(*shader, "iTime", 0.0);
  EffectUniforms::setFlag(*shader, "vignetteOn", true);
  EffectUniforms::setFlag(*shader, "perspectiveOn", perspectiveOn);
  EffectUniforms::setFlag(*shader, "distortionOn", distortion);
  EffectUniforms::setFlag(*shader, "vignetteMoving", vignetteMoving);
  // At 0 the sideways wobble and the vertical jump are both multiplied away, even with
  // `distortionOn` set.
  EffectUniforms::setScalar(*shader, "glitchModifier", glitchFactor);
  EffectUniforms::registerUpdate(this, &VCRDistortionEffect::update);
}

// The wobble, the jumps, the noise and the moving vignette all take their phase from this clock.
void VCRDistortionEffect::update(double elapsed) { EffectUniforms::addToScalar(*shader, "iTime", elapsed); }

void VCRDistortionEffect::setVignette(bool state) { EffectUniforms::setFlag(*shader, "vignetteOn", state); }
void VCRDistortionEffect::setPerspective(bool state) { EffectUniforms::setFlag(*shader, "perspectiveOn", state); }
void VCRDistortionEffect::setDistortion(bool state) { EffectUniforms::setFlag(*shader, "distortionOn", state); }
void VCRDistortionEffect::setVignetteMoving(bool state) { EffectUniforms::setFlag(*shader, "vignetteMoving", state); }
void VCRDistortionEffect::setGlitchModifier(double modifier) {
  EffectUniforms::setScalar(*shader, "glitchModifier", modifier);
}

RT_REFLECT(VCRDistortionEffect, "VCRDistortionEffect") {
  using T = VCRDistortionEffect;
  // These defaults match the constructor's declaration, so leaving out arguments means the same to
  // scripts as to C++ callers.
  c.constructor<double, bool, bool, bool>({0.0, true, true, true});
  c.field("shader", &T::shader);
  c.method("update", &T::update);
  c.method("setVignette", &T::setVignette);
  c.method("setPerspective", &T::setPerspective);
  c.method("setDistortion", &T::setDistortion);
  c.method("setVignetteMoving", &T::setVignetteMoving);
  c.method("setGlitchModifier", &T::setGlitchModifier);
}
