/*
 * Sets up the grain shader's uniforms, then registers `update`, which moves the noise on by adding
 * elapsed time to `uTime`.
 */
#include "shaders/GrainEffect.h"

#include "platform/runtime/ClassBuilder.h"
#include "shaders/EffectUniforms.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
GrainEffect::GrainEffect(double grainSize, double lumAmount, bool lockAlpha) : shader(platform::rt::make<Grain>()) {
  // Scales the luminance that damps the grain; at 0 every tone counts as black and the noise
  // factor is 0.
  EffectUniforms::setScalar(*shader, "lumamount", lumAmount);
  EffectUniforms::setScalar(*shader, "grainsize", grainSize);
  EffectUniforms::setFlag(*shader, "lockAlpha", lockAlpha);
  // Without a random generator the time starts at 0.
  EffectUniforms::setScalar(*shader, "uTime", flixel::FlxG::random ? flixel::FlxG::random->float_(0, 8) : 0.0);
  EffectUniforms::registerUpdate(this, &GrainEffect::update);
}

void GrainEffect::update(double elapsed) { EffectUniforms::addToScalar(*shader, "uTime", elapsed); }

RT_REFLECT(GrainEffect, "GrainEffect") {
  using T = GrainEffect;
  c.constructor<double, double, bool>({0.0, 0.0, false});
  c.field("shader", &T::shader);
  c.method("update", &T::update);
}
