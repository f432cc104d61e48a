#pragma once
// The narrow interface between sound playback and an output: a device hands
// out voices; a voice plays a queue of stereo float buffers at one rate and
// reports how many frames it has played. A voice may instead play a whole
// decoded sound as one static buffer, positioned by its offset, so that a
// seek costs no decoding and no queue. Two devices: OpenAL Soft (a real
// output, the null driver, the wave writer, or a loopback rendered by hand)
// and a silent one that plays nothing but keeps time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;

  // How many more buffers the voice takes now; played buffers are released first.
  virtual int32_t freeBuffers() = 0;
  // One buffer of `frames` stereo frames (left, right interleaved).
  virtual void queue(const float* stereo, int32_t frames) = 0;
  // Starts the queue, or restarts it after it ran dry; nothing while playing.
  virtual void play() = 0;
  // Stops and drops the queue; the played count starts again at 0.
  virtual void stop() = 0;
  // Applied at once (above 1 amplifies).
  virtual void setGain(float gain) = 0;
  // Frames played since the voice last started from an empty queue, as the
  // output reports them (in whole mixing steps on OpenAL).
  virtual int64_t playedFrames() = 0;
  // False once the queue has run dry (or before play).
  virtual bool isPlaying() = 0;
  // The size of the steps in which playedFrames moves, in the voice's
  // frames; 0 when it is exact.
  virtual double stepFrames() const = 0;
  // While playing on a device that has learned its mixer's clock: the
  // frames played up to this moment, between the mixer's steps (true).
  // False leaves the smoothing to the caller.
  virtual bool smoothPlayedFrames(double& frames) {
    (void)frames;
    return false;
  }

  // Static playback of a whole sound: `pcm` interleaved with `channels` per
  // frame (the first two play), `frames` long, at the voice's rate. The voice
  // holds `pcm` while it plays it and takes no queued buffers. False when it
  // cannot (it stays a queued voice). stop() ends static playback.
  virtual bool useStatic(const std::shared_ptr<const std::vector<float>>& pcm, int32_t channels, int64_t frames) {
    (void)pcm;
    (void)channels;
    (void)frames;
    return false;
  }
  // Static voices: moves the offset to `frame` of the sound, playing on if
  // it was playing; playedFrames counts from there. A frame at or past the
  // end leaves the voice ended.
  virtual void seek(int64_t frame) { (void)frame; }

  // While playing: the frames played to the sample (with the fraction a
  // resampling voice is between two), and a stamp of the output's mix they
  // were read after. Two voices read with the same stamp are compared
  // exactly; a new stamp means the output mixed in between. False when the
  // voice cannot tell so exactly (or is not playing).
  virtual bool exactPlayedFrames(double& frames, int64_t& mix) {
    (void)frames;
    (void)mix;
    return false;
  }
  // While playing: moves the voice within the data it holds (queued or
  // static) so that it has played `frames` of this run; it plays on from
  // there from the output's next mix, and playedFrames counts on from it.
  // False (nothing changes) when those frames are not held any more, or
  // not yet.
  virtual bool movePlayed(double frames) {
    (void)frames;
    return false;
  }
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // A voice for buffers at `rate` frames per second; null when none is free.
  virtual std::unique_ptr<AudioVoice> createVoice(int32_t rate) = 0;
  virtual const std::string& get_name() const = 0;
  virtual bool get_isSilent() const { return false; }
  // False once the output has gone (unplugged, its server gone): its voices
  // have stopped and play nothing more.
  virtual bool get_isConnected() const { return true; }
  // Makes the device the one OpenAL calls go to (after another was used).
  virtual void activate() {}
  // Once per frame: one more reading of the mixer's clock, so its line is
  // known before a sound needs it.
  virtual void sampleClock() {}
  // Starts `count` voices (each as its play() would) on the same mix of
  // the output, so that they stay sample-aligned from their first frame.
  virtual void playTogether(AudioVoice* const* voices, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
      if (voices[i]) voices[i]->play();
  }
  // Loopback devices only: mixes `frames` stereo float frames into `out`.
  virtual bool render(float* out, int32_t frames) {
    (void)out;
    (void)frames;
    return false;
  }
};

}  // namespace platform::media
