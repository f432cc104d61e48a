#pragma once
// The kinds of asset a lookup may ask for. The file-backed library answers
// every kind from the same files: a kind does not change which file an id
// names.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::assets {

enum class AssetType : int32_t { BINARY = 0, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

// The kind a type name stands for ("TEXT", "IMAGE", "SOUND", ... as the
// game passes them); none for any other text, which callers read as "any kind".
inline std::optional<AssetType> assetTypeFromName(std::string_view name) {
  struct Named {
    std::string_view name;
    AssetType type;
  };
  static constexpr Named names[] = {{"BINARY", AssetType::BINARY}, {"FONT", AssetType::FONT},
                                    {"IMAGE", AssetType::IMAGE},   {"MOVIE_CLIP", AssetType::MOVIE_CLIP},
                                    {"MUSIC", AssetType::MUSIC},   {"SOUND", AssetType::SOUND},
                                    {"TEMPLATE", AssetType::TEMPLATE}, {"TEXT", AssetType::TEXT}};
  for (const Named& n : names)
    if (n.name == name) return n.type;
  return std::nullopt;
}

}  // namespace platform::assets
