#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gl {

// One GL buffer that a frame's draws fill one after another, vertices and
// indices alike.
//
// Where the context can keep a buffer mapped (buffer storage), the buffer is
// a ring written in place: it is cut into four segments, a fence marks the
// draws that read a segment when the writing moves past it, and a segment is
// written again only once its fence has passed. A draw then costs no upload
// call at all, which on a software driver is most of a small draw's fixed
// cost. Elsewhere the data goes up with `glBufferSubData`, and the buffer is
// given fresh storage when it is full.
class StreamBuffer {
 public:
  // `mayPersist` false keeps to the upload path even where the context
  // could map the buffer.
  explicit StreamBuffer(size_t initialBytes, bool mayPersist = true);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Room for `bytes`, starting at a multiple of `alignment` (a power of two):
  // the caller writes them there, then calls `commit`. Nothing else may use
  // the buffer in between.
  void* reserve(size_t bytes, size_t alignment = 16);
  // Makes the reserved bytes visible to the next draw, binds the buffer to
  // `target` and gives their byte offset in it.
  GLintptr commit(GLenum target);
  // `reserve`, a copy and `commit` in one.
  GLintptr write(GLenum target, const void* data, size_t bytes, size_t alignment = 16);

  bool get_persistent() const { return _mapped != nullptr; }
  size_t get_capacity() const { return _capacity; }
  GLuint get_name() const { return _buffer; }

 private:
  static constexpr size_t kSegments = 4;

  void allocate(size_t capacity);
  void releaseStorage();
  size_t segmentBytes() const { return _capacity / kSegments; }
  // Moves the writing on to the next segment, once the draws that read it
  // last time round are done.
  void enterNextSegment();

  GLuint _buffer = 0;
  uint32_t _generation = 0;
  bool _canPersist = false;
  uint8_t* _mapped = nullptr;
  size_t _capacity = 0;
  size_t _used = 0;
  size_t _segment = 0;
  std::array<GLsync, kSegments> _fences{};
  // What was reserved and not yet committed: its offset and size, and on
  // the upload path the bytes themselves.
  size_t _pendingAt = 0;
  size_t _pendingBytes = 0;
  std::vector<uint8_t> _staging;
};

}  // namespace platform::gl
