#include "platform/display/PngRowReader.h"

#include <bit>
#include <csetjmp>
#include <cstring>

#include <zlib.h>

#include "platform/display/PngCodec.h"

namespace platform::display {

namespace {
// The whole-picture decoder takes a file without gamma, or with the
// screen's own (1/2.2, written as 45455), as already right for the screen.
constexpr png_fixed_point kScreenGamma = 45455;
constexpr png_fixed_point kGammaSlack = 500;

uint32_t bigEndianWord(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// Every chunk whole and matching its checksum, up to the end chunk. A file
// cut short or damaged on the way is refused here, at load, with the whole
// decoder's own message, instead of half way through a picture on screen.
bool chunksAreWhole(std::span<const uint8_t> bytes) {
  size_t at = 8;
  while (bytes.size() - at >= 12) {
    const uint32_t length = bigEndianWord(bytes.data() + at);
    if (length > bytes.size() - at - 12) return false;
    const uint8_t* type = bytes.data() + at + 4;
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), type, length + 4);
    if (sum != bigEndianWord(type + 4 + length)) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += size_t{length} + 12;
  }
  return false;
}
}  // namespace

PngRowReader::~PngRowReader() {
  if (_png) png_destroy_read_struct(&_png, _info ? &_info : nullptr, nullptr);
}

std::unique_ptr<PngRowReader> PngRowReader::open(std::span<const uint8_t> bytes, int32_t maxSide, std::string& whyNot) {
  std::unique_ptr<PngRowReader> reader(new PngRowReader());
  reader->_bytes = bytes;
  if (!reader->begin(maxSide, whyNot)) return nullptr;
  return reader;
}

// libpng reports a fault by jumping back to the setjmp of the call that
// met it; nothing with a destructor lives between the two.
void PngRowReader::onError(png_structp png, png_const_charp message) {
  auto* self = static_cast<PngRowReader*>(png_get_error_ptr(png));
  self->_error = message ? message : "corrupt data";
  png_longjmp(png, 1);
}

void PngRowReader::readBytes(png_structp png, png_bytep out, size_t count) {
  auto* self = static_cast<PngRowReader*>(png_get_io_ptr(png));
  if (count > self->_bytes.size() - self->_at) png_error(png, "the data ends early");
  std::memcpy(out, self->_bytes.data() + self->_at, count);
  self->_at += count;
}

bool PngRowReader::begin(int32_t maxSide, std::string& whyNot) {
  if (!PngCodec::sizeOf(_bytes)) {
    whyNot = "not a PNG image";
    return false;
  }
  if (!chunksAreWhole(_bytes)) {
    whyNot = "damaged or incomplete chunks";
    return false;
  }
  _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &PngRowReader::onError, &PngRowReader::onWarning);
  if (_png) _info = png_create_info_struct(_png);
  if (!_png || !_info) {
    whyNot = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(_png))) {
    whyNot = _error;
    return false;
  }
  png_set_read_fn(_png, this, &PngRowReader::readBytes);
  // Every chunk's checksum was checked above; the deflate stream's own
  // would only cost a pass over the picture.
#ifdef PNG_IGNORE_ADLER32
  png_set_option(_png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(_png, _info);
  const png_uint_32 width = png_get_image_width(_png, _info), height = png_get_image_height(_png, _info);
  const int depth = png_get_bit_depth(_png, _info), colour = png_get_color_type(_png, _info);
  png_fixed_point gamma = 0;
  const bool ownGamma = png_get_gAMA_fixed(_png, _info, &gamma) != 0 && !png_get_valid(_png, _info, PNG_INFO_sRGB) &&
                        (gamma < kScreenGamma - kGammaSlack || gamma > kScreenGamma + kGammaSlack);
  if (width == 0 || height == 0 || width > static_cast<png_uint_32>(maxSide) ||
      height > static_cast<png_uint_32>(maxSide) || uint64_t{width} * height > PngCodec::MAX_PIXELS) {
    whyNot = "unsupported size";
  } else if (!PngCodec::dataCanFill(_bytes, width, height)) {
    whyNot = "too short for its size";
  } else if (depth > 8 || png_get_interlace_type(_png, _info) != PNG_INTERLACE_NONE || ownGamma ||
             std::endian::native != std::endian::little) {
    whyNot = "decoded whole only (16 bits, interlaced or its own gamma)";
  }
  if (!whyNot.empty()) return false;
  _width = static_cast<int32_t>(width);
  _height = static_cast<int32_t>(height);
  // Every kind of file to 8-bit blue, green, red and alpha bytes: the
  // 0xAARRGGBB words of a little-endian machine.
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(_png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(_png);
  if (png_get_valid(_png, _info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(_png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(_png);
  png_set_add_alpha(_png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(_png);
  png_read_update_info(_png, _info);
  if (png_get_rowbytes(_png, _info) != static_cast<size_t>(_width) * 4) {
    whyNot = "unexpected row layout";
    return false;
  }
  return true;
}

bool PngRowReader::read(uint32_t* out, int32_t rows) {
  if (!_error.empty()) return false;
  if (setjmp(png_jmpbuf(_png))) return false;
  for (int32_t r = 0; r < rows && _rowsRead < _height; ++r, ++_rowsRead)
    png_read_row(_png, reinterpret_cast<png_bytep>(out + static_cast<size_t>(r) * static_cast<size_t>(_width)),
                 nullptr);
  // The rest of the file's chunks, checked as the whole decoder does.
  if (_rowsRead == _height) png_read_end(_png, nullptr);
  return true;
}

}  // namespace platform::display
