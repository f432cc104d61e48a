#pragma once
// The effect family: every driver and its shader. Drivers hand out their
// shader as the field "shader"; song play puts it on a camera (one
// ShaderFilter per effect, in order) or on a sprite.
//
// Decided once for the whole family:
// - Lookups outside 0..1 read the edge texel (CLAMP_TO_EDGE, the filter
//   passes' and sprites' default sampling).
// - The sources are desktop GLSL 1.20 ("#version 120" is put in front), where
//   declaration initialisers are legal; they never take effect, since every
//   draw sends each parameter's list (zero when unset).
// - gl_FragCoord is the window position of the fragment in the target being
//   drawn: the filter pass's own image for a camera effect.

#include "shaders/BloomEffect.h"
#include "shaders/BuildingEffect.h"
#include "shaders/ChromaticAberrationEffect.h"
#include "shaders/DistortBGEffect.h"
#include "shaders/Effect.h"
#include "shaders/FuckingTriangleEffect.h"
#include "shaders/GlitchEffect.h"
#include "shaders/GrainEffect.h"
#include "shaders/GreyscaleEffect.h"
#include "shaders/InvertColorsEffect.h"
#include "shaders/PulseEffect.h"
#include "shaders/ScanlineEffect.h"
#include "shaders/ThreeDEffect.h"
#include "shaders/TiltshiftEffect.h"
#include "shaders/VCRDistortionEffect.h"
#include "shaders/WiggleEffect.h"
#include "shaders/WiggleEffectType.h"
