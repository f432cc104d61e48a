/*
 * Turns a pan into one gain per side, computed on each call; volume stays out of both gains.
 */
#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/ClassBuilder.h"

namespace platform::media {

namespace {
// Infinity gives the centre, not a hard side; NaN would pass through std::clamp.
double clampedPan(double pan) { return std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0; }
}  // namespace

// Pan 0.25 gives left 0.75, right 1.
double SoundTransform::leftGain() const { return 1 - std::max(0.0, clampedPan(pan)); }
double SoundTransform::rightGain() const { return 1 + std::min(0.0, clampedPan(pan)); }

}  // namespace platform::media

RT_REFLECT(platform::media::SoundTransform, "openfl.media.SoundTransform") {
  // Same defaults as the C++ constructor.
  c.constructor<double, double>({1.0, 0.0});
  c.field("volume", &SoundTransform::volume);
  c.field("pan", &SoundTransform::pan);
}
