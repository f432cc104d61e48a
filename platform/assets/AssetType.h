#pragma once
// The kinds of asset a lookup may ask for. The file-backed library answers
// every kind from the same files: a kind does not change which file an id
// names.

#include <cstdint>

namespace platform::assets {

enum class AssetType : int32_t { BINARY = 0, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

}  // namespace platform::assets
