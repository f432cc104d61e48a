#include "platform/media/SoundMixer.h"

#include <algorithm>
#include <vector>

#include "platform/display/Event.h"
#include "platform/media/OpenALDevice.h"
#include "platform/media/SilentDevice.h"
#include "platform/media/SoundChannel.h"
#include "platform/runtime/Trace.h"

namespace platform::media {

using platform::rt::make;
using platform::rt::Ref;

namespace {

struct Pending {
  Ref<display::EventDispatcher> target;
  std::string type;
};

struct MixerState {
  std::unique_ptr<AudioDevice> device;
  std::vector<Ref<SoundChannel>> playing;
  std::vector<Ref<SoundChannel>> ended;
  std::vector<Pending> events;
  bool polling = false;
  // Open Together scopes, and the channels whose start waits for them.
  int32_t together = 0;
  std::vector<Ref<SoundChannel>> held;
};

MixerState& state() {
  static MixerState s;
  return s;
}

std::unique_ptr<AudioDevice> openDefault() {
  std::string error;
  if (auto device = OpenALDevice::openDefault(error)) return device;
  RT_TRACE("Sound is off: " + error + "; sounds play silently");
  return std::make_unique<SilentDevice>();
}

// The output went away under the playing sounds: a new default output, or
// the silent one, takes over and every channel plays on where it was.
void replaceLostDevice(MixerState& s) {
  std::unique_ptr<AudioDevice> lost = std::move(s.device);
  std::string error;
  std::unique_ptr<AudioDevice> next = OpenALDevice::openDefault(error);
  if (!next || !next->get_isConnected()) next = std::make_unique<SilentDevice>();
  RT_TRACE("Sound output \"" + lost->get_name() + "\" was lost; sounds play on " +
           (next->get_isSilent() ? std::string("silently") : "\"" + next->get_name() + "\""));
  s.device = std::move(next);
  s.device->activate();
  for (size_t i = 0; i < s.playing.size();) {
    if (s.playing[i]->moveToDevice())
      ++i;
    else
      s.playing.erase(s.playing.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The old voices are gone with the move: the device may close now.
  lost = nullptr;
  s.device->activate();
}

}  // namespace

AudioDevice& SoundMixer::get_device() {
  MixerState& s = state();
  if (!s.device) s.device = openDefault();
  return *s.device;
}

void SoundMixer::useDevice(std::unique_ptr<AudioDevice> device) {
  stopAll();
  MixerState& s = state();
  s.device = nullptr;
  s.device = device ? std::move(device) : openDefault();
  s.device->activate();
}

void SoundMixer::stopAll() {
  MixerState& s = state();
  std::vector<Ref<SoundChannel>> playing;
  playing.swap(s.playing);
  for (auto& channel : playing) channel->dropVoice();
  s.events.clear();
  s.held.clear();
}

int32_t SoundMixer::get_playingCount() { return static_cast<int32_t>(state().playing.size()); }

void SoundMixer::add(const Ref<SoundChannel>& channel) {
  auto& playing = state().playing;
  if (std::find(playing.begin(), playing.end(), channel) == playing.end()) playing.push_back(channel);
}

void SoundMixer::remove(SoundChannel* channel) {
  auto& playing = state().playing;
  auto it = std::find_if(playing.begin(), playing.end(), [channel](const Ref<SoundChannel>& c) { return c.get() == channel; });
  if (it != playing.end()) playing.erase(it);
}

void SoundMixer::queueEvent(const Ref<display::EventDispatcher>& target, const std::string& type) {
  if (target) state().events.push_back({target, type});
}

SoundMixer::Together::Together() { ++state().together; }

SoundMixer::Together::~Together() {
  MixerState& s = state();
  if (--s.together > 0) return;
  std::vector<Ref<SoundChannel>> held;
  held.swap(s.held);
  std::vector<AudioVoice*> voices;
  voices.reserve(held.size());
  // A channel stopped meanwhile has no voice any more.
  for (const Ref<SoundChannel>& channel : held)
    if (AudioVoice* voice = channel->voice()) voices.push_back(voice);
  if (!voices.empty() && s.device) s.device->playTogether(voices.data(), static_cast<int32_t>(voices.size()));
}

bool SoundMixer::holdStart(const Ref<SoundChannel>& channel) {
  MixerState& s = state();
  if (s.together <= 0 || !channel) return false;
  if (std::find(s.held.begin(), s.held.end(), channel) == s.held.end()) s.held.push_back(channel);
  return true;
}

void SoundMixer::poll() {
  MixerState& s = state();
  if (s.polling) return;
  s.polling = true;
  // Only a device already open: polling alone must not open one.
  if (s.device && !s.device->get_isConnected()) replaceLostDevice(s);
  if (s.device) s.device->sampleClock();
  // Refill first, then announce: a listener that starts or stops sounds
  // changes the list only between the two walks.
  for (size_t i = 0; i < s.playing.size();) {
    if (s.playing[i]->pump()) {
      s.ended.push_back(std::move(s.playing[i]));
      s.playing.erase(s.playing.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  s.polling = false;
  // The lists go back once walked, keeping their room: a loop restarting
  // every few seconds allocates nothing here.
  if (!s.ended.empty()) {
    std::vector<Ref<SoundChannel>> ended;
    ended.swap(s.ended);
    for (auto& channel : ended) channel->dispatch(SoundChannel::SOUND_COMPLETE);
    ended.clear();
    if (s.ended.empty()) s.ended.swap(ended);
  }
  if (!s.events.empty()) {
    std::vector<Pending> events;
    events.swap(s.events);
    for (auto& e : events) e.target->dispatch(e.type);
    events.clear();
    if (s.events.empty()) s.events.swap(events);
  }
}

}  // namespace platform::media
