#include "platform/media/OpenALDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <cstdio>

#include "platform/media/AudioClock.h"
#include "platform/media/MixerClock.h"

namespace platform::media {

namespace {
// Buffers per queued voice: with the channels' 4,096-frame buffers, 0.74 s
// at 44.1 kHz, enough for an ordinary hiccup of the main thread.
constexpr int32_t BUFFERS = 8;
// OpenAL Soft mixes in periods of this many frames unless told otherwise.
constexpr double DEFAULT_STEP = 1024;
// How far (s) a position may run ahead of a mixer that stopped stepping;
// past that the mixer has stalled for real, not merely woken late.
constexpr double STALL_SECONDS = 0.25;
}  // namespace

struct OpenALDevice::Core {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  bool directChannels = false;
  bool latencyExt = false;
  bool deviceClockExt = false;
  int32_t rate = 44100;
  double step = DEFAULT_STEP;
  // Learned from every reading of the device clock; a loopback steps only
  // when rendered by hand, so it has none.
  MixerClock mixerClock;
  // Released sources with their buffers, for the next voice.
  struct Slot {
    ALuint source = 0;
    std::array<ALuint, BUFFERS> buffers{};
  };
  std::vector<Slot> pool;
  // Whole sounds uploaded for static playback, one buffer per decoded sound
  // for as long as the sound lives.
  struct StaticBuffer {
    std::weak_ptr<const std::vector<float>> pcm;
    ALuint buffer = 0;
  };
  std::vector<StaticBuffer> statics;
  bool alive = true;

  // The buffer holding `pcm` as 16-bit stereo, uploaded on first use; 0
  // when OpenAL refuses it.
  ALuint staticBuffer(const std::shared_ptr<const std::vector<float>>& pcm, int32_t channels, int64_t frames,
                      int32_t frameRate) {
    makeCurrent();
    // Buffers of sounds gone are free: no source holds them (a voice keeps its sound while attached).
    for (size_t i = statics.size(); i-- > 0;) {
      if (!statics[i].pcm.expired()) continue;
      alDeleteBuffers(1, &statics[i].buffer);
      statics.erase(statics.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const StaticBuffer& s : statics)
      if (s.pcm.lock() == pcm) return s.buffer;
    if (!pcm || channels < 1 || frames < 1 || static_cast<int64_t>(pcm->size()) < frames * channels ||
        frames > INT32_MAX / 4)
      return 0;
    std::vector<int16_t> stereo(static_cast<size_t>(frames) * 2);
    const float* from = pcm->data();
    for (int64_t i = 0; i < frames; ++i) {
      const float l = from[i * channels], r = channels > 1 ? from[i * channels + 1] : l;
      stereo[2 * i] = static_cast<int16_t>(std::lround(std::clamp(l, -1.0f, 1.0f) * 32767.0f));
      stereo[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(r, -1.0f, 1.0f) * 32767.0f));
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * sizeof(int16_t)),
                 frameRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    statics.push_back({pcm, buffer});
    return buffer;
  }

  void makeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  bool learnsClock() const { return !loopback && deviceClockExt && latencyExt; }
  // Seconds of output the mixer has produced (a loopback: rendered), or the
  // time where the device keeps no such clock.
  double mixedSeconds() const {
    if (!deviceClockExt) return AudioClock::now();
    ALCint64SOFT clock = 0;
    alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return static_cast<double>(clock) * 1e-9;
  }
  double stepSeconds() const { return step / rate; }

  void sampleClock() {
    if (!learnsClock()) return;
    ALCint64SOFT clock = 0;
    alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    mixerClock.observe(static_cast<double>(clock) * 1e-9, AudioClock::now(), stepSeconds());
  }

  ~Core() {
    makeCurrent();
    for (Slot& s : pool) {
      alSourceStop(s.source);
      alSourcei(s.source, AL_BUFFER, 0);
      alDeleteSources(1, &s.source);
      alDeleteBuffers(BUFFERS, s.buffers.data());
    }
    for (const StaticBuffer& s : statics) alDeleteBuffers(1, &s.buffer);
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

namespace {

class OpenALVoice : public AudioVoice {
 public:
  OpenALVoice(std::shared_ptr<OpenALDevice::Core> core, OpenALDevice::Core::Slot slot, int32_t rate)
      : _core(std::move(core)), _slot(slot), _rate(rate) {
    for (ALuint b : _slot.buffers) _free[_freeCount++] = b;
  }

  ~OpenALVoice() override {
    stop();
    if (_core->alive) _core->pool.push_back(_slot);
  }

  int32_t freeBuffers() override {
    if (_staticPcm) return 0;
    _core->makeCurrent();
    ALint processed = playedBuffers();
    while (processed-- > 0 && _queuedCount > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(_slot.source, 1, &buffer);
      _unqueuedFrames += _queuedFrames[_queuedFirst];
      _queuedTotal -= _queuedFrames[_queuedFirst];
      _queuedFirst = (_queuedFirst + 1) % BUFFERS;
      --_queuedCount;
      _free[_freeCount++] = buffer;
    }
    return _freeCount;
  }

  void queue(const float* stereo, int32_t frames) override {
    if (_staticPcm || _freeCount == 0 || frames <= 0) return;
    _core->makeCurrent();
    ALuint buffer = _free[--_freeCount];
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, stereo, frames * 2 * static_cast<ALsizei>(sizeof(float)), _rate);
    // A source that is not playing will not reach this buffer until play().
    if (sourceState() != AL_PLAYING) ++_waitingCount;
    alSourceQueueBuffers(_slot.source, 1, &buffer);
    _queuedFrames[(_queuedFirst + _queuedCount) % BUFFERS] = frames;
    ++_queuedCount;
    _queuedTotal += frames;
  }

  void play() override {
    if (!readyToPlay()) return;
    alSourcePlay(_slot.source);
    started();
  }

  // Makes the source ready to start; false when it is not to start (it
  // plays already, or has nothing to play).
  bool readyToPlay() {
    _core->makeCurrent();
    ALint state = 0;
    alGetSourcei(_slot.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return false;
    // A queue that ran dry plays on from its first buffer not yet played:
    // the played ones go first, or the source would play them again.
    if (!_staticPcm && state == AL_STOPPED) freeBuffers();
    if (_staticPcm ? _base >= _staticFrames : _queuedCount == 0) return false;
    // A static source that ended would start again from its first frame.
    if (_staticPcm && state == AL_STOPPED) alSourcei(_slot.source, AL_SAMPLE_OFFSET, static_cast<ALint>(_base));
    return true;
  }

  // After the source was told to play.
  void started() {
    _waitingCount = 0;
    if (_staticPcm) noteStaticPlayed(0);
  }

  ALuint source() const { return _slot.source; }
  const OpenALDevice::Core* core() const { return _core.get(); }

  bool exactPlayedFrames(double& frames, int64_t& mix) override {
    if (!_core->latencyExt) return false;
    _core->makeCurrent();
    // The offset and the clock of the mix it was read after, together.
    ALint64SOFT values[2] = {0, 0};
    alGetSourcei64vSOFT(_slot.source, AL_SAMPLE_OFFSET_CLOCK_SOFT, values);
    if (sourceState() != AL_PLAYING) return false;
    // 32.32 fixed point, in this source's frames from the head of its queue.
    const double exact = static_cast<double>(values[0]) / 4294967296.0;
    frames = _staticPcm ? std::clamp(exact - static_cast<double>(_base), 0.0, static_cast<double>(_staticFrames - _base))
                        : static_cast<double>(_unqueuedFrames) + std::clamp(exact, 0.0, static_cast<double>(_queuedTotal));
    mix = values[1];
    return true;
  }

  bool movePlayed(double frames) override {
    if (!std::isfinite(frames)) return false;
    _core->makeCurrent();
    if (sourceState() != AL_PLAYING) return false;
    // Whole frames: a fraction would make the mixer interpolate a source
    // that it otherwise copies sample for sample.
    const auto played = static_cast<int64_t>(std::llround(frames));
    const int64_t offset = _staticPcm ? played + _base : played - _unqueuedFrames;
    const int64_t held = _staticPcm ? _staticFrames : _queuedTotal;
    if (offset < 0 || offset >= held || offset > INT32_MAX) return false;
    alGetError();
    // OpenAL Soft applies the offset under the mixer's lock: the next mix
    // plays from it.
    alSourcei(_slot.source, AL_SAMPLE_OFFSET, static_cast<ALint>(offset));
    if (alGetError() != AL_NO_ERROR) return false;
    if (_staticPcm) noteStaticPlayed(played);
    // Until the mixer runs again its clock dates the old position.
    _seekClock = deviceClock();
    return true;
  }

  bool useStatic(const std::shared_ptr<const std::vector<float>>& pcm, int32_t channels, int64_t frames) override {
    if (_queuedCount > 0) return false;
    const ALuint buffer = _core->staticBuffer(pcm, channels, frames, _rate);
    if (!buffer) return false;
    _core->makeCurrent();
    alSourceRewind(_slot.source);
    alSourcei(_slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    _staticPcm = pcm;
    _staticFrames = frames;
    _base = 0;
    _seekClock = -1;
    return true;
  }

  void seek(int64_t frame) override {
    if (!_staticPcm) return;
    _core->makeCurrent();
    _base = std::clamp<int64_t>(frame, 0, _staticFrames);
    if (_base >= _staticFrames) {
      // No offset names the end: the source stops there, as at its natural end.
      alSourceStop(_slot.source);
      return;
    }
    // A playing source plays on from here, a stopped or new one starts here.
    alSourcei(_slot.source, AL_SAMPLE_OFFSET, static_cast<ALint>(_base));
    noteStaticPlayed(0);
    // Until the mixer runs again its clock dates the old position.
    _seekClock = deviceClock();
  }

  void stop() override {
    _core->makeCurrent();
    _staticPcm = nullptr;
    _staticFrames = _base = 0;
    // Back to the initial state, not merely stopped: a stopped source counts
    // every buffer queued on it as already played, so the next sound on this
    // source would race through its whole data in one fill.
    alSourceRewind(_slot.source);
    alSourcei(_slot.source, AL_BUFFER, 0);
    _freeCount = 0;
    for (ALuint b : _slot.buffers) _free[_freeCount++] = b;
    _queuedCount = _queuedFirst = _waitingCount = 0;
    _queuedTotal = _unqueuedFrames = 0;
  }

  void setGain(float gain) override {
    gain = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
    // Sounds re-apply their gain every step: only a change reaches OpenAL.
    if (gain == _gain) return;
    _gain = gain;
    _core->makeCurrent();
    alSourcef(_slot.source, AL_MAX_GAIN, std::max(1.0f, gain));
    alSourcef(_slot.source, AL_GAIN, gain);
  }

  int64_t playedFrames() override {
    _core->makeCurrent();
    ALint offset = 0;
    alGetSourcei(_slot.source, AL_SAMPLE_OFFSET, &offset);
    ALint state = 0;
    alGetSourcei(_slot.source, AL_SOURCE_STATE, &state);
    if (_staticPcm) {
      if (state == AL_STOPPED) return staticPlayedWhenStopped();
      if (state != AL_PLAYING && state != AL_PAUSED) return 0;
      const int64_t played = std::clamp<int64_t>(offset - _base, 0, _staticFrames - _base);
      noteStaticPlayed(played);
      return played;
    }
    // A queue that ran dry reads offset 0: what it played is the buffers
    // it had before it stopped.
    if (state == AL_STOPPED) {
      int64_t played = _unqueuedFrames;
      for (int32_t i = 0; i < playedBuffers(); ++i) played += _queuedFrames[(_queuedFirst + i) % BUFFERS];
      return played;
    }
    if (state != AL_PLAYING && state != AL_PAUSED) return _unqueuedFrames;
    return _unqueuedFrames + std::clamp<int64_t>(offset, 0, _queuedTotal);
  }

  bool isPlaying() override {
    _core->makeCurrent();
    ALint state = 0;
    alGetSourcei(_slot.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  double stepFrames() const override { return _core->step * _rate / _core->rate; }

  bool smoothPlayedFrames(double& frames) override {
    if (!_core->learnsClock()) return false;
    _core->makeCurrent();
    // The offset and the device clock of the same mix, read together; the
    // time after them, so a read that waits for the mixer dates nothing early.
    ALint64SOFT values[2] = {0, 0};
    alGetSourcei64vSOFT(_slot.source, AL_SAMPLE_OFFSET_CLOCK_SOFT, values);
    ALint state = 0;
    alGetSourcei(_slot.source, AL_SOURCE_STATE, &state);
    double now = AudioClock::now();
    double device = static_cast<double>(values[1]) * 1e-9;
    _core->mixerClock.observe(device, now, _core->stepSeconds());
    if (state != AL_PLAYING || !_core->mixerClock.get_ready()) return false;
    if (values[1] <= _seekClock) return false;
    // The offset is 32.32 fixed point, in this source's frames.
    const double exact = static_cast<double>(values[0]) / 4294967296.0;
    double raw = _staticPcm ? std::clamp(exact - static_cast<double>(_base), 0.0, static_cast<double>(_staticFrames - _base))
                            : static_cast<double>(_unqueuedFrames) + std::clamp(exact, 0.0, static_cast<double>(_queuedTotal));
    if (_staticPcm) {
      _staticSeen = static_cast<int64_t>(raw);
      _staticSeenAt = device;
    }
    // How far the mixer's line has gone past the mix that gave this offset.
    double ahead = (_core->mixerClock.smoothAt(now) - device) * _rate;
    double step = stepFrames();
    frames = raw + std::clamp(ahead, -step, step + STALL_SECONDS * _rate);
    return true;
  }

 private:
  std::shared_ptr<OpenALDevice::Core> _core;
  OpenALDevice::Core::Slot _slot;
  int32_t _rate;
  std::array<ALuint, BUFFERS> _free{};
  int32_t _freeCount = 0;
  std::array<int32_t, BUFFERS> _queuedFrames{};
  int32_t _queuedFirst = 0;
  int32_t _queuedCount = 0;
  int64_t _queuedTotal = 0;
  int64_t _unqueuedFrames = 0;
  // The newest queued buffers that went onto a source not playing (before
  // play, or after it ran dry): not played, whatever OpenAL counts.
  int32_t _waitingCount = 0;
  float _gain = -1;
  // Static playback: the sound held, its length, the frame of the last seek.
  // The device clock (ns; -1 when none) at the last seek or move.
  std::shared_ptr<const std::vector<float>> _staticPcm;
  int64_t _staticFrames = 0;
  int64_t _base = 0;
  int64_t _seekClock = -1;
  int64_t _staticSeen = 0;
  double _staticSeenAt = 0;

  // Static playback: the last offset seen while playing, and the mixer's
  // clock then. A stopped static source reads offset 0, as at its end; it
  // can have played no more than the mixer mixed since.
  void noteStaticPlayed(int64_t played) {
    _staticSeen = played;
    _staticSeenAt = _core->mixedSeconds();
  }

  int64_t staticPlayedWhenStopped() const {
    const int64_t left = _staticFrames - _base;
    const double mixed = std::max(0.0, _core->mixedSeconds() - _staticSeenAt) * _rate;
    // A step of slack each side: the offset and the clock move in whole mixes.
    const double most = static_cast<double>(_staticSeen) + mixed + 2 * stepFrames();
    return most >= static_cast<double>(left) ? left : std::max<int64_t>(_staticSeen, static_cast<int64_t>(most));
  }

  ALint sourceState() const {
    ALint state = 0;
    alGetSourcei(_slot.source, AL_SOURCE_STATE, &state);
    return state;
  }

  // The queued buffers, from the first, that the source has played. A
  // stopped source counts every buffer on its queue as processed, also
  // those queued after it ran dry: counted so, a refill would hand each new
  // buffer straight back as played and race through the sound.
  ALint playedBuffers() const {
    ALint processed = 0;
    alGetSourcei(_slot.source, AL_BUFFERS_PROCESSED, &processed);
    processed = std::min<ALint>(processed, _queuedCount);
    if (sourceState() == AL_STOPPED) processed = std::min<ALint>(processed, _queuedCount - _waitingCount);
    return std::max<ALint>(0, processed);
  }

  int64_t deviceClock() const {
    if (!_core->learnsClock()) return -1;
    ALint64SOFT values[2] = {0, 0};
    alGetSourcei64vSOFT(_slot.source, AL_SAMPLE_OFFSET_CLOCK_SOFT, values);
    return values[1];
  }
};

std::string alcErrorText(ALCdevice* device) {
  const ALCchar* text = alcGetString(device, alcGetError(device));
  return text ? text : "unknown error";
}

bool createContext(OpenALDevice::Core& core, const ALCint* attributes, std::string& error) {
  core.context = alcCreateContext(core.device, attributes);
  if (!core.context || !alcMakeContextCurrent(core.context)) {
    error = "no audio context: " + alcErrorText(core.device);
    return false;
  }
  ALCint frequency = 0, refresh = 0;
  alcGetIntegerv(core.device, ALC_FREQUENCY, 1, &frequency);
  alcGetIntegerv(core.device, ALC_REFRESH, 1, &refresh);
  if (frequency > 0) core.rate = frequency;
  if (frequency > 0 && refresh > 0) core.step = std::round(static_cast<double>(frequency) / refresh);
  core.directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
  core.latencyExt = alIsExtensionPresent("AL_SOFT_source_latency");
  core.deviceClockExt = alcIsExtensionPresent(core.device, "ALC_SOFT_device_clock");
  if (!alIsExtensionPresent("AL_EXT_FLOAT32")) {
    error = "the OpenAL library has no float buffers";
    return false;
  }
  return true;
}

}  // namespace

OpenALDevice::OpenALDevice(std::shared_ptr<Core> core, std::string name) : _core(std::move(core)), _name(std::move(name)) {}

OpenALDevice::~OpenALDevice() { _core->alive = false; }

std::unique_ptr<OpenALDevice> OpenALDevice::openDefault(std::string& error) {
  auto core = std::make_shared<Core>();
  core->device = alcOpenDevice(nullptr);
  if (!core->device) {
    error = "no audio device could be opened";
    return nullptr;
  }
  if (!createContext(*core, nullptr, error)) return nullptr;
  const ALCchar* name = alcGetString(core->device, ALC_DEVICE_SPECIFIER);
  return std::unique_ptr<OpenALDevice>(new OpenALDevice(core, name ? name : "OpenAL"));
}

std::unique_ptr<OpenALDevice> OpenALDevice::openLoopback(int32_t rate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback devices";
    return nullptr;
  }
  auto core = std::make_shared<Core>();
  core->loopback = true;
  core->device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!core->device) {
    error = "the loopback device did not open";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, rate, 0};
  if (!createContext(*core, attributes, error)) return nullptr;
  // Renders come in whatever sizes the caller asks; positions are read
  // between them as if the mixer stepped a period at a time.
  core->step = DEFAULT_STEP;
  return std::unique_ptr<OpenALDevice>(new OpenALDevice(core, "loopback"));
}

void OpenALDevice::activate() { _core->makeCurrent(); }

bool OpenALDevice::get_isConnected() const {
  if (_core->loopback || !alcIsExtensionPresent(_core->device, "ALC_EXT_disconnect")) return true;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(_core->device, ALC_CONNECTED, 1, &connected);
  return connected != ALC_FALSE;
}

void OpenALDevice::sampleClock() {
  _core->makeCurrent();
  _core->sampleClock();
}

void OpenALDevice::playTogether(AudioVoice* const* voices, int32_t count) {
  _core->makeCurrent();
  std::vector<ALuint> sources;
  std::vector<OpenALVoice*> starting;
  for (int32_t i = 0; i < count; ++i) {
    auto* voice = dynamic_cast<OpenALVoice*>(voices[i]);
    if (!voice || voice->core() != _core.get()) {
      if (voices[i]) voices[i]->play();
      continue;
    }
    if (!voice->readyToPlay()) continue;
    sources.push_back(voice->source());
    starting.push_back(voice);
  }
  // OpenAL Soft starts the sources of one call under the mixer's lock.
  if (!sources.empty()) alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
  for (OpenALVoice* voice : starting) voice->started();
}

bool OpenALDevice::render(float* out, int32_t frames) {
  if (!_core->loopback || frames <= 0) return false;
  _core->makeCurrent();
  alcRenderSamplesSOFT(_core->device, out, frames);
  return true;
}

int32_t OpenALDevice::get_staticBufferCount() const {
  return static_cast<int32_t>(std::count_if(_core->statics.begin(), _core->statics.end(),
                                            [](const Core::StaticBuffer& s) { return !s.pcm.expired(); }));
}

std::unique_ptr<AudioVoice> OpenALDevice::createVoice(int32_t rate) {
  _core->makeCurrent();
  Core::Slot slot;
  if (!_core->pool.empty()) {
    slot = _core->pool.back();
    _core->pool.pop_back();
  } else {
    alGetError();
    alGenSources(1, &slot.source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alGenBuffers(BUFFERS, slot.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteSources(1, &slot.source);
      return nullptr;
    }
    alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(slot.source, AL_POSITION, 0, 0, 0);
    alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0);
    if (_core->directChannels) alSourcei(slot.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  auto voice = std::make_unique<OpenALVoice>(_core, slot, std::max(1, rate));
  voice->setGain(1);
  return voice;
}

}  // namespace platform::media
