#pragma once
// One playback of a sound on a voice of the current audio device. The
// audio poll (once per platform frame, before "enterFrame") refills its
// queue and, once everything has played, sends "soundComplete" on the main
// thread; a stopped channel sends nothing.
//
// `position` (ms) comes from the voice's played frames placed on the
// mixer's clock (the device's MixerClock, once it has learned the line) or
// else smoothed by this channel's PlaybackClock, so it rises at the sample
// rate between the mixer's steps.
// `leftPeak`/`rightPeak` are the peaks of the buffer now playing, after
// volume and pan, at most 1. A transform assigned changes the volume at
// once and the pan from the next buffer queued (about a tenth of a second).
//
// A whole sound (Sound::decodedWhole) started once and without pan plays
// as one static buffer: `seek` then moves its offset while it plays on. Its
// pan stays centred until the next playback; other playbacks queue buffers.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/media/PlaybackClock.h"
#include "platform/media/SoundTransform.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::media {

class AudioVoice;
class Sound;
class VorbisFile;

class SoundChannel : public display::EventDispatcher {
  RT_DECLARE_CLASS(SoundChannel, display::EventDispatcher)
 public:
  static constexpr const char* SOUND_COMPLETE = "soundComplete";
  // Frames per queued buffer.
  static constexpr int32_t CHUNK_FRAMES = 4096;

  SoundChannel();
  ~SoundChannel() override;

  double get_position();
  double get_leftPeak();
  double get_rightPeak();
  // A copy; assigning takes the values of the given transform.
  platform::rt::Ref<SoundTransform> get_soundTransform() const;
  platform::rt::Ref<SoundTransform> set_soundTransform(platform::rt::Ref<SoundTransform> value);
  void stop();
  bool get_playing() const { return _voice != nullptr; }
  // Static playback only: plays on from `ms` (clamped to the sound), with no
  // restart. False for a queued playback or a stopped one (nothing changes).
  bool seek(double ms);
  bool get_isStatic() const { return _static && _voice; }
  // While both play on the same output: moves this playback, on its own
  // voice, to the sample that `leader` is playing (at the same time of the
  // two sounds), from the output's next mix. Within the data the voice
  // holds (queued or static) only the offset moves; otherwise the queue is
  // filled again from the decoder's exact frame. Nothing moves when the two
  // are aligned to the sample already. False when either cannot be read to
  // the sample (not playing, an output without the offset clock) or the
  // leader's time lies outside this sound: then nothing changed.
  bool alignWith(SoundChannel& leader);
  // The output's own count of frames played, in its steps: for measuring
  // the position against the mixer.
  int64_t rawFrames() const;

  // The mixer's side. start() is false when no voice is free.
  bool start(platform::rt::Ref<Sound> sound, double startMs, int32_t loops, platform::rt::Ref<SoundTransform> transform);
  // Refills the queue; true once the playback has ended by itself.
  bool pump();
  // The device was replaced (the old output was lost): plays on from the
  // frame now playing on a voice of the new device. False (the channel
  // stops, without event) when it has no free voice.
  bool moveToDevice();
  // Drops the voice (the device is going away); no event.
  void dropVoice();
  // The voice playing this channel; null once stopped.
  AudioVoice* voice() const { return _voice.get(); }

 private:
  struct Chunk {
    int64_t playedStart;  // voice frames before this buffer
    int64_t soundStart;   // the sound frame it begins with
    int32_t frames;
    int32_t loopsLeft;  // repeats still to come after this buffer's pass
    float peakLeft, peakRight;
  };
  // Where a playback picks up again: a sound frame and the repeats after it.
  struct Resume {
    int64_t frame;
    int32_t loopsLeft;
  };

  // Static playback on the voice when `allowed` and the voice takes it.
  void useStaticIf(bool allowed);
  // Starts the voice's run at sound frame `frame`, queue and clock anew.
  void playFrom(int64_t frame);
  // The first frame not yet played, by the voice's own count.
  Resume resumePoint();

  void fill();
  int32_t readFrames(float* stereo, int32_t frames);
  void applyGain();
  double playedNow();
  // The voice starts counting again (start, seek, a restart after running dry).
  void restartClock();
  const Chunk* chunkAt(double played) const;
  // The sound frame the playback is at after `played` voice frames.
  double soundFrameAt(double played) const;
  // Moves the playback to sound frame `frame`; `played` is the voice's
  // count now. False when the voice refused and nothing moved.
  bool moveTo(double frame, double played);
  // Static playback from `frame` on, the voice playing on.
  void restartStaticAt(int64_t frame);
  // Static playback: the run from `frame` to the end, as one chunk.
  void beginStaticRun(int64_t frame);
  double staticPeak(int32_t side);

  platform::rt::Ref<Sound> _sound;
  std::unique_ptr<AudioVoice> _voice;
  std::unique_ptr<VorbisFile> _file;
  SoundTransform _transform;  // held by value: a start allocates no copy
  PlaybackClock _clock;
  int64_t _startFrame = 0;
  int64_t _readFrame = 0;  // next sound frame to queue
  int32_t _loopsLeft = 0;
  bool _dataEnded = false;
  bool _static = false;
  int64_t _queuedFrames = 0;  // voice frames queued since start
  double _endPosition = 0;     // ms, once stopped or ended
  double _lastPlayed = 0;
  double _playedFloor = 0;  // the least the next reading may give
  // Every buffer the voice may hold, and some that it played.
  std::array<Chunk, 16> _chunks{};
  int32_t _chunkCount = 0;  // the newest last
};

}  // namespace platform::media
