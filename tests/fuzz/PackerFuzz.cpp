// Sprite-sheet packer descriptions read over a small picture.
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

using flixel::graphics::frames::FlxAtlasFrames;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startOnce();
  // The front end is made by the first input and kept for later ones; a target without a running
  // game has to supply it before graphics are made and before the reset below.
  if (!flixel::FlxG::bitmap) flixel::FlxG::bitmap = platform::rt::make<flixel::system::frontEnds::BitmapFrontEnd>();
  std::string description(reinterpret_cast<const char*>(data), size);
  auto bitmap = platform::rt::make<platform::display::BitmapData>(64, 64, true, 0xFF808080);
  auto graphic = flixel::graphics::FlxGraphic::fromBitmapData(bitmap, false, "fuzz.png");
  try {
    (void)FlxAtlasFrames::fromSpriteSheetPacker(graphic, description);
  } catch (const platform::rt::Error&) {
  }
  // Placed after the catch, so it runs whether the description was read or refused, and each input
  // ends with the same reset.
  flixel::FlxG::bitmap->reset();
  return 0;
}
