#include "platform/display/PngCodec.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/display/Error.h"

namespace platform::display {

namespace {
std::string reason(const png_image& image, const char* fallback) {
  return image.message[0] ? std::string(image.message) : std::string(fallback);
}

// Deflate packs at most about 1032 bytes into one; a file shorter than its
// image data divided by that cannot hold the image it declares. The
// uncompressed size comes from the header: each row is a filter byte plus
// the pixels at the file's own bit depth and channel count.
constexpr uint64_t kMaxDeflateRatio = 1100;

uint64_t declaredDataSize(std::span<const uint8_t> bytes, uint64_t width, uint64_t height) {
  if (bytes.size() < 26) return 0;
  const unsigned bitDepth = bytes[24];
  const unsigned colourType = bytes[25];
  unsigned channels = 1;
  switch (colourType) {
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
  }
  const uint64_t rowBits = width * channels * bitDepth;
  return height * (1 + (rowBits + 7) / 8);
}

}  // namespace

bool PngCodec::dataCanFill(std::span<const uint8_t> bytes, uint64_t width, uint64_t height) {
  return uint64_t{bytes.size()} * kMaxDeflateRatio >= declaredDataSize(bytes, width, height);
}

std::optional<std::pair<int32_t, int32_t>> PngCodec::sizeOfFile(const std::string& path) {
  unsigned char head[24];
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return sizeOf(std::span<const uint8_t>(head, got));
}

std::optional<std::pair<int32_t, int32_t>> PngCodec::sizeOf(std::span<const uint8_t> head) {
  // The signature, then the header chunk: length, "IHDR", width, height (big-endian).
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (head.size() < 24 || std::memcmp(head.data(), signature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto word = [&](size_t at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  const uint32_t width = word(16), height = word(20);
  // The format's own limit is 2^31 - 1 a side.
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return std::pair<int32_t, int32_t>(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

PngCodec::Image PngCodec::decode(std::span<const uint8_t> bytes, int32_t maxSide, std::vector<uint32_t> storage) {
  if (bytes.empty()) throw Error("not a PNG image: no data");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw Error("not a PNG image: " + reason(image, "unreadable header"));
  const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
      image.height > static_cast<png_uint_32>(maxSide) || uint64_t{image.width} * image.height > MAX_PIXELS) {
    png_image_free(&image);
    throw Error("PNG image of unsupported size " + size);
  }
  if (!dataCanFill(bytes, image.width, image.height)) {
    png_image_free(&image);
    throw Error("damaged PNG image: " + std::to_string(bytes.size()) + " bytes cannot hold " + size + " pixels");
  }
  // Decoded straight into the pixels: 0xAARRGGBB words are the bytes B, G,
  // R, A in memory on a little-endian machine, A, R, G, B on a big-endian
  // one. No second picture-sized buffer and no pass to reorder it.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  Image out;
  out.width = static_cast<int32_t>(image.width);
  out.height = static_cast<int32_t>(image.height);
  out.pixels = std::move(storage);
  out.pixels.clear();
  out.pixels.resize(static_cast<size_t>(image.width) * image.height);
  static_assert(sizeof(uint32_t) == 4);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string why = reason(image, "corrupt data");
    png_image_free(&image);
    throw Error("damaged PNG image: " + why);
  }
  return out;
}

std::vector<uint8_t> PngCodec::encode(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
  if (width <= 0 || height <= 0) throw Error("cannot write an empty image as PNG");
  std::vector<uint8_t> raw(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    uint32_t p = pixels[i];
    raw[i * 4] = static_cast<uint8_t>(p >> 24);
    raw[i * 4 + 1] = static_cast<uint8_t>(p >> 16);
    raw[i * 4 + 2] = static_cast<uint8_t>(p >> 8);
    raw[i * 4 + 3] = static_cast<uint8_t>(p);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_ARGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr))
    throw Error("cannot encode PNG: " + reason(image, "unknown fault"));
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, nullptr))
    throw Error("cannot encode PNG: " + reason(image, "unknown fault"));
  out.resize(size);
  return out;
}

}  // namespace platform::display
