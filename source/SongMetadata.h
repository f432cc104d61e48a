#pragma once
// One row of the free-play list: the song as its week file names it, the
// week's index in the loaded list, the icon beside it, the background tint
// while it is selected, and the mod folder the week came from.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

class SongMetadata : public platform::rt::Object {
  RT_DECLARE_CLASS(SongMetadata, platform::rt::Object)
 public:
  static constexpr int32_t DEFAULT_COLOR = static_cast<int32_t>(0xFF9271FDu);

  // `folder` is the mod folder current at this moment ("" for none).
  SongMetadata(const std::string& song = "", int32_t week = 0, const std::string& songCharacter = "",
               int32_t color = DEFAULT_COLOR);

  std::string songName;
  int32_t week = 0;
  std::string songCharacter;
  int32_t color = DEFAULT_COLOR;
  std::string folder;
};
