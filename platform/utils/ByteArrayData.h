#pragma once
// A growable array of bytes with a read/write position, as the display kit
// hands out file contents and embedded data. Its text form is the bytes
// read as UTF-8 text (`toString`).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"

namespace platform::utils {

class ByteArrayData : public platform::rt::Object {
  RT_DECLARE_CLASS(ByteArrayData, platform::rt::Object)
 public:
  // `length` zero bytes.
  explicit ByteArrayData(int32_t length = 0);

  int32_t get_length() const { return static_cast<int32_t>(_bytes.size()); }
  // Longer: new zero bytes at the end; shorter: cut (the position too).
  int32_t set_length(int32_t value);
  int32_t get_position() const { return _position; }
  int32_t set_position(int32_t value);
  int32_t get_bytesAvailable() const { return get_length() - _position; }

  // The byte at the position as 0..255, moving on; -1 past the end.
  int32_t readUnsignedByte();
  void writeByte(int32_t value);
  // `length` bytes from the position as text (fewer at the end).
  std::string readUTFBytes(int32_t length);
  void writeUTFBytes(const std::string& text);
  // Replaces every byte; the position goes back to 0.
  void setBytes(std::span<const uint8_t> bytes);
  void clear();

  std::string toString() const { return std::string(_bytes.begin(), _bytes.end()); }
  const std::vector<uint8_t>& bytes() const { return _bytes; }

 private:
  std::vector<uint8_t> _bytes;
  int32_t _position = 0;
};

// The display kit's usual name for it.
using ByteArray = ByteArrayData;

}  // namespace platform::utils
