#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/media/AudioClock.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/SoundTransform.h"
#include "platform/media/VorbisFile.h"
#include "platform/runtime/ClassBuilder.h"

namespace platform::media {

using platform::rt::make;
using platform::rt::Ref;

namespace {
// Channels fill their queues on the main thread one at a time and the voice
// copies what it is given: one buffer of each kind serves them all, so a
// sound that starts (a loop restarting) allocates none.
float* stereoScratch() {
  static std::vector<float> buffer(static_cast<size_t>(SoundChannel::CHUNK_FRAMES) * 2);
  return buffer.data();
}

float* decodeScratch(int32_t channels) {
  static std::vector<float> buffer;
  size_t size = static_cast<size_t>(SoundChannel::CHUNK_FRAMES) * static_cast<size_t>(std::max(1, channels));
  if (buffer.size() < size) buffer.resize(size);
  return buffer.data();
}
}  // namespace

SoundChannel::SoundChannel() = default;

SoundChannel::~SoundChannel() = default;

bool SoundChannel::start(Ref<Sound> sound, double startMs, int32_t loops, Ref<SoundTransform> transform) {
  if (!sound || !sound->get_isValid()) return false;
  _sound = std::move(sound);
  _voice = SoundMixer::get_device().createVoice(_sound->get_rate());
  if (!_voice) {
    _sound = nullptr;
    return false;
  }
  if (_sound->get_isStreamed()) {
    _file = std::make_unique<VorbisFile>();
    std::string error;
    if (!_file->open(_sound->bytes(), error)) {
      _voice = nullptr;
      _sound = nullptr;
      return false;
    }
  }
  if (transform) {  // the values, not the caller's object
    _transform.volume = transform->volume;
    _transform.pan = transform->pan;
  }
  // A panned playback needs its samples scaled per side, and repeats follow
  // on without a gap only in the queue: those queue.
  _loopsLeft = std::max(0, loops);
  useStaticIf(_sound->get_isWhole() && _transform.pan == 0 && loops <= 0);
  double ms = std::isfinite(startMs) ? std::max(0.0, startMs) : 0.0;
  _startFrame = std::min<int64_t>(static_cast<int64_t>(std::llround(ms * _sound->get_rate() / 1000.0)),
                                  _sound->get_frames());
  _endPosition = ms;
  playFrom(_startFrame);
  SoundMixer::add(Ref<SoundChannel>(this));
  return true;
}

void SoundChannel::useStaticIf(bool allowed) {
  _static = allowed && _voice->useStatic(_sound->sharedPcm(), _sound->get_channels(), _sound->get_frames());
}

void SoundChannel::playFrom(int64_t frame) {
  _queuedFrames = 0;
  _chunkCount = 0;
  _dataEnded = false;
  _lastPlayed = 0;
  _readFrame = frame;
  if (_file) _file->seek(frame);
  applyGain();
  if (_static)
    beginStaticRun(frame);
  else
    fill();
  restartClock();
  if (!SoundMixer::holdStart(Ref<SoundChannel>(this))) _voice->play();
}

SoundChannel::Resume SoundChannel::resumePoint() {
  const double played = playedNow();
  const Chunk* chunk = chunkAt(played);
  if (!chunk || played >= static_cast<double>(_queuedFrames)) return {_readFrame, _loopsLeft};
  const auto into = static_cast<int64_t>(played - static_cast<double>(chunk->playedStart));
  return {std::clamp<int64_t>(chunk->soundStart + into, 0, _sound->get_frames()), chunk->loopsLeft};
}

bool SoundChannel::moveToDevice() {
  if (!_voice) return false;
  const Resume from = resumePoint();
  _voice = nullptr;  // the old device's voice goes before the new one comes
  _voice = SoundMixer::get_device().createVoice(_sound->get_rate());
  if (!_voice) {
    _endPosition = static_cast<double>(from.frame) * 1000.0 / _sound->get_rate();
    dropVoice();
    return false;
  }
  _loopsLeft = from.loopsLeft;
  useStaticIf(_static);
  playFrom(from.frame);
  return true;
}

int32_t SoundChannel::readFrames(float* stereo, int32_t frames) {
  const int32_t channels = _sound->get_channels();
  const float left = static_cast<float>(_transform.leftGain());
  const float right = static_cast<float>(_transform.rightGain());
  int32_t n = 0;
  if (const std::vector<float>* pcm = _sound->pcm()) {
    n = static_cast<int32_t>(std::min<int64_t>(frames, _sound->get_frames() - _readFrame));
    const float* from = pcm->data() + _readFrame * channels;
    for (int32_t i = 0; i < n; ++i) {
      float l = from[i * channels], r = channels > 1 ? from[i * channels + 1] : l;
      stereo[2 * i] = l * left;
      stereo[2 * i + 1] = r * right;
    }
  } else {
    float* decoded = decodeScratch(channels);
    n = _file->read(decoded, frames);
    for (int32_t i = 0; i < n; ++i) {
      float l = decoded[i * channels], r = channels > 1 ? decoded[i * channels + 1] : l;
      stereo[2 * i] = l * left;
      stereo[2 * i + 1] = r * right;
    }
  }
  return n;
}

void SoundChannel::fill() {
  while (!_dataEnded && _voice->freeBuffers() > 0) {
    int64_t soundStart = _readFrame;
    float* stereo = stereoScratch();
    int32_t n = readFrames(stereo, CHUNK_FRAMES);
    _readFrame += n;
    if (n == 0) {
      // The end of the sound: another loop from the start time, or done.
      if (_loopsLeft > 0 && _readFrame > _startFrame) {
        --_loopsLeft;
        _readFrame = _startFrame;
        if (_file) _file->seek(_startFrame);
        continue;
      }
      _dataEnded = true;
      break;
    }
    float peakLeft = 0, peakRight = 0;
    for (int32_t i = 0; i < n; ++i) {
      peakLeft = std::max(peakLeft, std::fabs(stereo[2 * i]));
      peakRight = std::max(peakRight, std::fabs(stereo[2 * i + 1]));
    }
    if (_chunkCount == static_cast<int32_t>(_chunks.size())) {
      std::move(_chunks.begin() + 1, _chunks.end(), _chunks.begin());
      --_chunkCount;
    }
    _chunks[_chunkCount++] = Chunk{_queuedFrames, soundStart, n, _loopsLeft, peakLeft, peakRight};
    _voice->queue(stereo, n);
    _queuedFrames += n;
  }
}

void SoundChannel::beginStaticRun(int64_t frame) {
  const int64_t frames = _sound->get_frames();
  frame = std::clamp<int64_t>(frame, 0, frames);
  _readFrame = frames;
  _dataEnded = true;
  _queuedFrames = frames - frame;
  _chunks[0] = Chunk{0, frame, static_cast<int32_t>(std::min<int64_t>(_queuedFrames, INT32_MAX)), 0, 0, 0};
  _chunkCount = 1;
  _voice->seek(frame);
}

bool SoundChannel::seek(double ms) {
  if (!_voice || !_static) return false;
  const double clamped = std::isfinite(ms) ? std::max(0.0, ms) : 0.0;
  restartStaticAt(static_cast<int64_t>(std::llround(clamped * _sound->get_rate() / 1000.0)));
  _endPosition = clamped;
  return true;
}

void SoundChannel::restartStaticAt(int64_t frame) {
  beginStaticRun(frame);
  restartClock();
  _lastPlayed = 0;
  _voice->play();
}

bool SoundChannel::alignWith(SoundChannel& leader) {
  if (!_voice || !leader._voice || &leader == this) return false;
  // A mix of the output between the readings, or between the reading and
  // the move, makes them disagree by that mix: then measure again.
  constexpr int32_t ATTEMPTS = 3;
  for (int32_t attempt = 0; attempt < ATTEMPTS; ++attempt) {
    double leaderPlayed = 0, played = 0;
    int64_t leaderMix = 0, mix = 0;
    if (!leader._voice->exactPlayedFrames(leaderPlayed, leaderMix) || !_voice->exactPlayedFrames(played, mix))
      return false;
    if (leaderMix != mix) continue;
    const double target =
        leader.soundFrameAt(leaderPlayed) * _sound->get_rate() / static_cast<double>(leader._sound->get_rate());
    if (!(target >= 0) || target >= static_cast<double>(_sound->get_frames())) return false;
    // Within a frame: a resampled source sits between two, and a move would
    // only reset its resampler.
    if (std::abs(target - soundFrameAt(played)) < 1) return true;
    if (!moveTo(target, played)) return false;
    double check = 0;
    int64_t after = 0;
    if (!leader._voice->exactPlayedFrames(check, after) || after == leaderMix) return true;
  }
  return true;
}

bool SoundChannel::moveTo(double frame, double played) {
  const auto whole = static_cast<int64_t>(std::llround(frame));
  if (_static) {
    restartStaticAt(whole);
    return true;
  }
  // The queued buffer holding that frame nearest to the one playing (a
  // repeating playback holds a frame once per pass): only the offset moves,
  // when the queue goes on far enough past it to last until the next refill.
  double best = -1;
  for (int32_t i = 0; i < _chunkCount; ++i) {
    const Chunk& c = _chunks[i];
    if (whole < c.soundStart || whole >= c.soundStart + c.frames) continue;
    const double to = static_cast<double>(c.playedStart + (whole - c.soundStart));
    if (!_dataEnded && static_cast<double>(_queuedFrames) - to < CHUNK_FRAMES) continue;
    if (best < 0 || std::abs(to - played) < std::abs(best - played)) best = to;
  }
  if (best >= 0 && _voice->movePlayed(best)) {
    restartClock();
    return true;
  }
  // Not held any more (or not yet): the queue again, from the decoder's
  // exact frame, on the same voice.
  if (const Chunk* now = chunkAt(played)) _loopsLeft = now->loopsLeft;
  _voice->stop();
  playFrom(std::clamp<int64_t>(whole, 0, _sound->get_frames()));
  return true;
}

double SoundChannel::staticPeak(int32_t side) {
  const std::vector<float>* pcm = _sound->pcm();
  if (!pcm) return 0;
  const int32_t channels = _sound->get_channels();
  const int32_t column = std::min(side, channels - 1);
  const int64_t first = _chunks[0].soundStart + static_cast<int64_t>(playedNow());
  const int64_t last = std::min(_sound->get_frames(), first + CHUNK_FRAMES);
  float peak = 0;
  for (int64_t i = first; i < last; ++i)
    peak = std::max(peak, std::fabs((*pcm)[static_cast<size_t>(i * channels + column)]));
  return std::min(1.0, peak * std::max(0.0, _transform.volume));
}

void SoundChannel::restartClock() {
  _clock.reset();
  _playedFloor = 0;
}

double SoundChannel::playedNow() {
  if (!_voice) return _lastPlayed;
  // The offset first, then the time: a query that waits for the mixer must
  // not date the offset early.
  double played = 0;
  if (!_voice->smoothPlayedFrames(played)) {
    int64_t raw = _voice->playedFrames();
    double now = AudioClock::now();
    played = _clock.position(raw, now, _sound->get_rate(), _voice->stepFrames());
  }
  // Never back within one run of the voice, also when the mixer's line
  // takes over from this channel's own estimate.
  played = std::max(played, _playedFloor);
  _playedFloor = played;
  _lastPlayed = std::min(played, static_cast<double>(_queuedFrames));
  return _lastPlayed;
}

int64_t SoundChannel::rawFrames() const { return _voice ? _voice->playedFrames() : 0; }

const SoundChannel::Chunk* SoundChannel::chunkAt(double played) const {
  for (int32_t i = _chunkCount - 1; i >= 0; --i)
    if (played >= static_cast<double>(_chunks[i].playedStart)) return &_chunks[i];
  return _chunkCount > 0 ? &_chunks[0] : nullptr;
}

double SoundChannel::soundFrameAt(double played) const {
  const Chunk* chunk = chunkAt(played);
  if (!chunk) return static_cast<double>(_readFrame);
  return static_cast<double>(chunk->soundStart) + (played - static_cast<double>(chunk->playedStart));
}

double SoundChannel::get_position() {
  if (!_voice) return _endPosition;
  double played = playedNow();
  if (!chunkAt(played)) return _endPosition;
  return soundFrameAt(played) * 1000.0 / _sound->get_rate();
}

double SoundChannel::get_leftPeak() {
  if (!_voice) return 0;
  if (_static) return staticPeak(0);
  const Chunk* chunk = chunkAt(playedNow());
  return chunk ? std::min(1.0, chunk->peakLeft * std::max(0.0, _transform.volume)) : 0;
}

double SoundChannel::get_rightPeak() {
  if (!_voice) return 0;
  if (_static) return staticPeak(1);
  const Chunk* chunk = chunkAt(playedNow());
  return chunk ? std::min(1.0, chunk->peakRight * std::max(0.0, _transform.volume)) : 0;
}

Ref<SoundTransform> SoundChannel::get_soundTransform() const { return _transform.clone(); }

Ref<SoundTransform> SoundChannel::set_soundTransform(Ref<SoundTransform> value) {
  if (!value) return value;
  _transform.volume = value->volume;
  _transform.pan = value->pan;
  applyGain();
  return value;
}

void SoundChannel::applyGain() {
  if (_voice) _voice->setGain(static_cast<float>(_transform.volume));
}

bool SoundChannel::pump() {
  if (!_voice) return false;
  if (!_static) fill();
  if (_voice->isPlaying()) return false;
  // Stopped: at the end only when everything handed to the voice has played
  // and nothing more is to come. A source that ran dry (a long frame, a
  // stalled process) plays on from the first frame it did not play.
  if (_voice->playedFrames() < _queuedFrames) {
    if (_static) beginStaticRun(resumePoint().frame);
    restartClock();
    _voice->play();
    return false;
  }
  if (!_dataEnded) {
    restartClock();
    _voice->play();
    return false;
  }
  _endPosition = get_position();
  dropVoice();
  return true;
}

void SoundChannel::stop() {
  if (!_voice) return;
  _endPosition = get_position();
  dropVoice();
  SoundMixer::remove(this);
}

void SoundChannel::dropVoice() {
  _voice = nullptr;
  _file = nullptr;
}

}  // namespace platform::media

RT_REFLECT(platform::media::SoundChannel, "openfl.media.SoundChannel") {
  c.property("position", &SoundChannel::get_position);
  c.property("leftPeak", &SoundChannel::get_leftPeak);
  c.property("rightPeak", &SoundChannel::get_rightPeak);
  c.property("soundTransform", &SoundChannel::get_soundTransform, &SoundChannel::set_soundTransform);
  c.method("stop", &SoundChannel::stop);
}
