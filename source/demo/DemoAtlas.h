#pragma once
// The demonstration's texture atlas, drawn at start-up: eight frames of a
// drum pad whose lit segment turns around it, packed in one image with a
// Sparrow description, so the atlas path of the engine is the one shown.

#include <string>

#include "engine/graphics/frames/FlxAtlasFrames.h"

namespace demo {

class DemoAtlas {
 public:
  static constexpr int FRAME_COUNT = 8;
  static constexpr int FRAME_SIZE = 96;
  static constexpr int COLUMNS = 4;
  // The bitmap cache key of the atlas image.
  static constexpr const char* KEY = "demo/drum-pad";

  // The atlas frames named "pad0000" to "pad0007"; built once, then cached.
  static platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> frames();
  // The Sparrow description of the packed frames.
  static std::string sparrowDescription();
};

}  // namespace demo
