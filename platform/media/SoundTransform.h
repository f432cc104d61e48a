#pragma once
// Volume and pan of one playback. Volume is a factor (above 1 amplifies:
// sound groups are not clamped); pan runs from -1 (left only) to 1 (right
// only), linearly attenuating the other side.

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::media {

class SoundTransform : public platform::rt::Object {
  RT_DECLARE_CLASS(SoundTransform, platform::rt::Object)
 public:
  explicit SoundTransform(double volume = 1, double pan = 0) : volume(volume), pan(pan) {}

  platform::rt::Ref<SoundTransform> clone() const { return platform::rt::make<SoundTransform>(volume, pan); }
  // The gains of the two outputs for this pan (1 at the centre).
  double leftGain() const;
  double rightGain() const;

  double volume;
  double pan;
};

}  // namespace platform::media
