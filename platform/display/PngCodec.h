#pragma once
// PNG to straight ARGB pixels and back, through libpng.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::display {

class PngCodec {
 public:
  struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, not premultiplied
  };

  // Images with more pixels than this are refused whatever their sides.
  static constexpr int64_t MAX_PIXELS = int64_t{64} << 20;

  // Throws the kit's Error with libpng's description of the fault. An image
  // with a side above maxSide, more than MAX_PIXELS pixels, or a declared
  // size its data is too short to fill is refused the same way, before any
  // pixel memory is allocated. The pixels land in `storage`'s room when it
  // has enough (see FileSystem::getBytes).
  static Image decode(std::span<const uint8_t> bytes, int32_t maxSide, std::vector<uint32_t> storage = {});
  // The width and height a PNG file's header declares, from its first bytes
  // alone (nothing is decoded); none for a file that does not open or is no PNG.
  static std::optional<std::pair<int32_t, int32_t>> sizeOfFile(const std::string& path);
  // The same from the file's first bytes in memory.
  static std::optional<std::pair<int32_t, int32_t>> sizeOf(std::span<const uint8_t> head);
  // False when the file is too short to hold the image data its header
  // declares, at deflate's best ratio (a damaged or hostile file).
  static bool dataCanFill(std::span<const uint8_t> bytes, uint64_t width, uint64_t height);
  static std::vector<uint8_t> encode(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
};

}  // namespace platform::display
