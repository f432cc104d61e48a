/*
 * Keeps a byte vector and one position that reads and writes share and advance. Reading stops at
 * the end of the data, while writing grows it. The position may be set past the end, and reads and
 * writes each deal with that case.
 */
#include "platform/utils/ByteArrayData.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"

namespace platform::utils {

ByteArrayData::ByteArrayData(int32_t length) : _bytes(static_cast<size_t>(std::max(0, length)), 0) {}

int32_t ByteArrayData::set_length(int32_t value) {
  _bytes.resize(static_cast<size_t>(std::max(0, value)), 0);
  // Cutting 10 bytes to 4 moves a position of 7 back to 4; growing leaves it where it was.
  _position = std::min(_position, get_length());
  return get_length();
}

// There is no upper limit, so get_bytesAvailable is negative while the position lies past the end.
int32_t ByteArrayData::set_position(int32_t value) { return _position = std::max(0, value); }

int32_t ByteArrayData::readUnsignedByte() {
  if (_position >= get_length()) return -1;
  return _bytes[static_cast<size_t>(_position++)];
}

void ByteArrayData::writeByte(int32_t value) {
  // A gap is filled with zeros: with 2 bytes and the position at 5, the array grows to 6 and bytes
  // 2 to 4 are 0.
  if (_position >= get_length()) _bytes.resize(static_cast<size_t>(_position) + 1, 0);
  _bytes[static_cast<size_t>(_position++)] = static_cast<uint8_t>(value & 0xFF);
}

std::string ByteArrayData::readUTFBytes(int32_t length) {
  // A position past the end is pulled back to the end first, which keeps the count from going
  // negative; a negative length reads nothing.
  int32_t from = std::min(_position, get_length());
  int32_t count = std::clamp(length, 0, get_length() - from);
  _position = from + count;
  return std::string(_bytes.begin() + from, _bytes.begin() + from + count);
}

void ByteArrayData::writeUTFBytes(const std::string& text) {
  for (unsigned char c : text) writeByte(c);
}

void ByteArrayData::setBytes(std::span<const uint8_t> bytes) {
  _bytes.assign(bytes.begin(), bytes.end());
  _position = 0;
}

void ByteArrayData::clear() {
  _bytes.clear();
  _position = 0;
}

}  // namespace platform::utils

RT_REFLECT(platform::utils::ByteArrayData, "openfl.utils.ByteArrayData") {
  c.constructor<int32_t>({0});
  c.property("length", &ByteArrayData::get_length, &ByteArrayData::set_length);
  c.property("position", &ByteArrayData::get_position, &ByteArrayData::set_position);
  c.property("bytesAvailable", &ByteArrayData::get_bytesAvailable);
  c.method("readUnsignedByte", &ByteArrayData::readUnsignedByte);
  c.method("writeByte", &ByteArrayData::writeByte);
  c.method("readUTFBytes", &ByteArrayData::readUTFBytes);
  c.method("writeUTFBytes", &ByteArrayData::writeUTFBytes);
  c.method("clear", &ByteArrayData::clear);
  c.method("toString", &ByteArrayData::toString);
}
