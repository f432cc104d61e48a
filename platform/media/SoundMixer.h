#pragma once
// The process's audio output and its playing channels. The device opens on
// first use: OpenAL Soft's default output, else the silent device with one
// trace line saying why. poll() runs once per platform frame, before
// "enterFrame": it refills every playing channel and then sends the
// "soundComplete" events (and the "complete" of sound loads) on the main
// thread.
//
// A playing channel is kept alive here until it ends or is stopped, as a
// playback goes on when nobody holds its channel.

#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/media/AudioDevice.h"
#include "platform/runtime/Ref.h"

namespace platform::media {

class SoundChannel;

class SoundMixer {
 public:
  SoundMixer() = delete;

  static AudioDevice& get_device();
  // Replaces the device (tests: a loopback or the silent one). Every
  // playing channel stops first, without events. Null reopens the default.
  static void useDevice(std::unique_ptr<AudioDevice> device);

  // While one lives (they nest), channels that start wait; when the last
  // one goes, every one of them still playing starts on the same mix of
  // the output, so that tracks meant to sound together (a song's music and
  // its vocals) begin sample-aligned.
  class Together {
   public:
    Together();
    ~Together();
    Together(const Together&) = delete;
    Together& operator=(const Together&) = delete;
  };

  static void poll();
  // Playing channels now.
  static int32_t get_playingCount();
  // Stops every channel, without events.
  static void stopAll();

  // The channels' and sounds' side.
  static void add(const platform::rt::Ref<SoundChannel>& channel);
  static void remove(SoundChannel* channel);
  // True when the channel's start waits for the end of a Together.
  static bool holdStart(const platform::rt::Ref<SoundChannel>& channel);
  static void queueEvent(const platform::rt::Ref<display::EventDispatcher>& target, const std::string& type);
};

}  // namespace platform::media
