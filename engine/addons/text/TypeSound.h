#pragma once
// The typewriter's default typing sound: a short click built into the
// program as the named resource `resourceName`, not a file of the asset
// tree. The click is synthesised and encoded the first time it is asked for.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/Sound.h"

namespace flixel::addons::text {

class TypeSound : public platform::media::Sound {
  RT_DECLARE_CLASS(TypeSound, platform::media::Sound)
 public:
  static constexpr const char* RESOURCE = "__ASSET__:sound_flixel_addons_text_TypeSound";
  static std::string resourceName;
  // The click's length: 2,251 samples of mono at 44,100 Hz, about 51 ms.
  static constexpr int32_t RATE = 44100;
  static constexpr int32_t FRAMES = 2251;

  TypeSound();

  // The click, encoded as Ogg Vorbis.
  static std::vector<uint8_t> synthesise();
};

}  // namespace flixel::addons::text
