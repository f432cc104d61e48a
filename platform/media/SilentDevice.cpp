/*
 * Keeps each voice's position by arithmetic alone: the samples handed in are ignored, only frame
 * counts are stored, and the position is worked out from the AudioClock time since play. A voice
 * is either queued, with up to eight buffers, or static, with one sound of known length; useStatic
 * enters static mode and stop leaves it. No timer runs, so the end of playback is noticed only
 * when a call such as isPlaying looks for it.
 */
#include "platform/media/SilentDevice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/media/AudioClock.h"

namespace platform::media {

namespace {

class SilentVoice : public AudioVoice {
 public:
  explicit SilentVoice(int32_t rate) : _rate(rate) {}

  int32_t freeBuffers() override {
    if (_static) return 0;
    int64_t played = playedFrames();
    // A buffer is released only once its last frame has played: with three of 2048 frames and 5000
    // played, the first two go (4096) and the third stays.
    while (_count > 0 && _releasedFrames + _frames[_first] <= played) {
      _releasedFrames += _frames[_first];
      _first = (_first + 1) % CAPACITY;
      --_count;
    }
    return CAPACITY - _count;
  }

  void queue(const float*, int32_t frames) override {
    if (_static || _count == CAPACITY || frames <= 0) return;
    _frames[(_first + _count) % CAPACITY] = frames;
    ++_count;
    _queuedFrames += frames;
  }

  void play() override {
    if (isPlaying()) return;
    if (_static) {
      if (_base >= _staticFrames) return;
      _startTime = AudioClock::now();
      _startFrames = _queuedFramesAtStop = 0;
      _queuedFrames = _staticFrames - _base;
      _playing = true;
      return;
    }
    // Restarting after the queue ran dry: time counts from now.
    _startTime = AudioClock::now();
    // If isPlaying recorded the end at 4096 and 2048 more frames were queued since, the count
    // resumes at 4096 and runs to 6144; the silent gap is left out.
    _startFrames = _queuedFramesAtStop = drained();
    _playing = true;
  }

  bool useStatic(const std::shared_ptr<const std::vector<float>>&, int32_t, int64_t frames) override {
    if (_count > 0 || frames < 1) return false;
    // Has to come before the static fields are set, because stop() clears them.
    stop();
    _static = true;
    _staticFrames = frames;
    return true;
  }

  void seek(int64_t frame) override {
    if (!_static) return;
    // Read before _playing is cleared, since play() returns early on a voice still marked as
    // playing. Positions after a seek count from _base, not from the start of the sound.
    const bool wasPlaying = isPlaying();
    _playing = false;
    _base = std::clamp<int64_t>(frame, 0, _staticFrames);
    _queuedFrames = _staticFrames - _base;
    _queuedFramesAtStop = 0;
    if (wasPlaying) play();
  }

  void stop() override {
    _static = false;
    _staticFrames = _base = 0;
    _playing = false;
    _count = 0;
    _first = 0;
    _queuedFrames = _releasedFrames = _startFrames = _queuedFramesAtStop = 0;
  }

  void setGain(float) override {}

  int64_t playedFrames() override {
    if (!_playing) return _queuedFramesAtStop;
    double elapsed = std::max(0.0, AudioClock::now() - _startTime);
    int64_t played = _startFrames + static_cast<int64_t>(std::floor(elapsed * _rate));
    // Half a second at 44100 gives 22050 frames, but with 20000 queued the answer stays at 20000.
    return std::min(played, _queuedFrames);
  }

  bool isPlaying() override {
    // Asking also records the end: the final count is stored, and playedFrames then holds still at
    // it.
    if (_playing && playedFrames() >= _queuedFrames) {
      _queuedFramesAtStop = _queuedFrames;
      _playing = false;
    }
    return _playing;
  }

  double stepFrames() const override { return 0; }

  // Nothing mixes: any two readings compare.
  bool exactPlayedFrames(double& frames, int64_t& mix) override {
    if (!isPlaying()) return false;
    const double elapsed = std::max(0.0, AudioClock::now() - _startTime);
    frames = std::min(static_cast<double>(_startFrames) + elapsed * _rate, static_cast<double>(_queuedFrames));
    mix = 0;
    return true;
  }

  bool movePlayed(double frames) override {
    if (!isPlaying() || !std::isfinite(frames)) return false;
    const auto played = static_cast<int64_t>(std::llround(frames));
    // Released buffers cannot be taken back, and a target at or past the queued end is refused.
    if (played < _releasedFrames || played >= _queuedFrames) return false;
    _startFrames = played;
    _startTime = AudioClock::now();
    return true;
  }

 private:
  static constexpr int32_t CAPACITY = 8;
  int64_t drained() const { return _queuedFramesAtStop; }

  int32_t _rate;
  std::array<int32_t, CAPACITY> _frames{};
  int32_t _first = 0;
  int32_t _count = 0;
  int64_t _queuedFrames = 0;
  int64_t _releasedFrames = 0;
  int64_t _startFrames = 0;
  int64_t _queuedFramesAtStop = 0;
  double _startTime = 0;
  bool _playing = false;
  // Static playback: the sound's length and the frame of the last seek.
  bool _static = false;
  int64_t _staticFrames = 0;
  int64_t _base = 0;
};

}  // namespace

std::unique_ptr<AudioVoice> SilentDevice::createVoice(int32_t rate) {
  // At a rate of zero the position would never advance and no sound would end.
  return std::make_unique<SilentVoice>(std::max(1, rate));
}

const std::string& SilentDevice::get_name() const {
  static const std::string name = "silent";
  return name;
}

}  // namespace platform::media
