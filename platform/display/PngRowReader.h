#pragma once
// A PNG decoded a few rows at a time, into the same straight 0xAARRGGBB
// words PngCodec::decode gives for the whole picture.
//
// Only files whose rows come out exactly as the whole-picture decoder's
// are taken: 8 bits a channel or fewer, not interlaced, and no gamma other
// than the screen's own (the whole decoder would correct it). Any other
// file is left to PngCodec::decode, which open() says by returning null.

#include <png.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform::display {

class PngRowReader {
 public:
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // A reader at the first row, or null when the bytes are no PNG this
  // reader takes (`whyNot` says why). The bytes must outlive the reader.
  static std::unique_ptr<PngRowReader> open(std::span<const uint8_t> bytes, int32_t maxSide, std::string& whyNot);

  int32_t get_width() const { return _width; }
  int32_t get_height() const { return _height; }
  int32_t get_rowsRead() const { return _rowsRead; }

  // The next `rows` rows (fewer at the bottom) into `out`, `width` words a
  // row; false once the data turns out damaged (get_error), and from then on.
  bool read(uint32_t* out, int32_t rows);
  const std::string& get_error() const { return _error; }

 private:
  PngRowReader() = default;
  bool begin(int32_t maxSide, std::string& whyNot);
  static void onError(png_structp png, png_const_charp message);
  static void onWarning(png_structp, png_const_charp) {}
  static void readBytes(png_structp png, png_bytep out, size_t count);

  std::span<const uint8_t> _bytes;
  size_t _at = 0;
  png_structp _png = nullptr;
  png_infop _info = nullptr;
  int32_t _width = 0;
  int32_t _height = 0;
  int32_t _rowsRead = 0;
  std::string _error;
};

}  // namespace platform::display
