/*
 * Gives seconds from one shared, replaceable source, or from the steady clock while that is empty.
 */
#include "platform/media/AudioClock.h"

#include <chrono>

namespace platform::media {

namespace {

AudioClock::Source& source() {
  // Built on first use, whatever the static initialisation order.
  static AudioClock::Source current;
  return current;
}

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double AudioClock::now() { return source() ? source()() : steadySeconds(); }

void AudioClock::set_source(Source s) { source() = std::move(s); }

}  // namespace platform::media
