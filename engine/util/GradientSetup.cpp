/*
 * Exposes the gradient's matrix, opacities and stop positions to reflection, with a constructor
 * taking no arguments.
 */
#include "engine/util/GradientSetup.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::GradientSetup, "flixel.util.GradientSetup") {
  c.constructor<>();
  c.field("matrix", &GradientSetup::matrix);
  c.field("alpha", &GradientSetup::alpha);
  c.field("ratio", &GradientSetup::ratio);
}
