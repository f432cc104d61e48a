#include "engine/addons/text/TypeSound.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/assets/EmbeddedResources.h"
#include "platform/media/VorbisEncoder.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StaticInit.h"

namespace flixel::addons::text {

using platform::assets::EmbeddedResources;

std::string TypeSound::resourceName = TypeSound::RESOURCE;

TypeSound::TypeSound() {
  auto bytes = EmbeddedResources::getBytes(RESOURCE);
  decode(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), resourceName);
}

// A key striking: a burst of noise over a falling 1.8 kHz knock, gone
// within a few milliseconds, then silence to the clip's end. The noise is
// a fixed sequence so every build makes the same click.
std::vector<uint8_t> TypeSound::synthesise() {
  std::vector<float> pcm(FRAMES);
  uint32_t noise = 0x2545F491u;
  for (int32_t i = 0; i < FRAMES; ++i) {
    const double t = static_cast<double>(i) / RATE;
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    const double attack = std::min(1.0, t / 0.0005);
    const double knock = std::sin(2 * M_PI * (1800.0 - 6000.0 * t) * t) * std::exp(-t * 260.0);
    const double burst = white * std::exp(-t * 900.0);
    pcm[static_cast<size_t>(i)] = static_cast<float>(attack * (0.55 * knock + 0.35 * burst));
  }
  return platform::media::VorbisEncoder::encode(pcm, 1, RATE);
}

}  // namespace flixel::addons::text

RT_REFLECT(flixel::addons::text::TypeSound, "flixel.addons.text.TypeSound") {
  c.constructor<>();
  c.staticField("resourceName", &flixel::addons::text::TypeSound::resourceName);
}

RT_STATIC_INIT(TypeSound_resource, 0) {
  platform::assets::EmbeddedResources::add(flixel::addons::text::TypeSound::RESOURCE,
                                           flixel::addons::text::TypeSound::synthesise);
}
