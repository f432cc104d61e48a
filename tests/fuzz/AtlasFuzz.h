#pragma once
// One atlas description read over a small picture: the shared body of the
// Sparrow and packer targets, which differ only in the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Error.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz {

template <class Reader>
int readAtlas(const uint8_t* data, size_t size, Reader reader) {
  startOnce(&DV_FUZZ_STATIC_INIT);
  if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = platform::rt::make<flixel::system::frontEnds::BitmapFrontEnd>();
  std::string description(reinterpret_cast<const char*>(data), size);
  auto bitmap = platform::rt::make<platform::display::BitmapData>(64, 64, true, 0xFF808080);
  auto graphic = flixel::graphics::FlxGraphic::fromBitmapData(bitmap, false, "fuzz.png");
  try {
    (void)reader(graphic, description);
  } catch (const platform::rt::Error&) {
  }
  flixel::FlxG::bitmap->reset();
  return 0;
}

}  // namespace fuzz
