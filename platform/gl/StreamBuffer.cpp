#include "platform/gl/StreamBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/GlContext.h"

namespace platform::gl {

namespace {

bool contextCanPersist() {
  return epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");
}

size_t alignUp(size_t at, size_t alignment) { return (at + alignment - 1) & ~(alignment - 1); }

// Waits for the fence, a second at most, and deletes it. False when it did
// not pass in that time (a hung or lost device): the caller then stops
// waiting on this storage altogether.
bool waitAndDelete(GLsync& fence) {
  if (!fence) return true;
  const GLenum state = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1'000'000'000});
  glDeleteSync(fence);
  fence = nullptr;
  return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

}  // namespace

StreamBuffer::StreamBuffer(size_t initialBytes, bool mayPersist) {
  _generation = GlContext::get_generation();
  _canPersist = mayPersist && contextCanPersist();
  // The upload path starts at one segment's size: the driver keeps every
  // storage the buffer is given until its draws are done, so a large start
  // costs resident memory several times over.
  allocate(_canPersist ? initialBytes : std::max<size_t>(initialBytes / kSegments, 1024));
}

StreamBuffer::~StreamBuffer() {
  if (!GlContext::owns(_generation)) return;
  releaseStorage();
}

void StreamBuffer::releaseStorage() {
  for (GLsync& fence : _fences) {
    if (fence) glDeleteSync(fence);
    fence = nullptr;
  }
  if (_buffer) glDeleteBuffers(1, &_buffer);  // unmaps it too; draws in flight keep their storage
  _buffer = 0;
  _mapped = nullptr;
}

void StreamBuffer::allocate(size_t capacity) {
  _capacity = alignUp(capacity, kSegments * 256);
  _used = 0;
  _segment = 0;
  if (_canPersist) {
    releaseStorage();
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_COPY_WRITE_BUFFER, _buffer);
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    glBufferStorage(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, flags);
    _mapped = static_cast<uint8_t*>(glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(_capacity), flags));
    if (_mapped) return;
    // The driver said it could and then would not: upload instead.
    _canPersist = false;
    releaseStorage();
  }
  if (!_buffer) glGenBuffers(1, &_buffer);
  glBindBuffer(GL_COPY_WRITE_BUFFER, _buffer);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
}

void StreamBuffer::enterNextSegment() {
  if (_fences[_segment]) glDeleteSync(_fences[_segment]);
  _fences[_segment] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  _segment = (_segment + 1) % kSegments;
  if (!waitAndDelete(_fences[_segment])) {
    // Fresh storage instead: the draws still reading the old keep it.
    allocate(_capacity);
    return;
  }
  _used = _segment * segmentBytes();
}

void* StreamBuffer::reserve(size_t bytes, size_t alignment) {
  // A segment holds any one reservation whole, so a fence never has to
  // cover a draw that is still to be made.
  if (_mapped && bytes > segmentBytes()) allocate(std::max(_capacity * 2, bytes * kSegments));
  if (_mapped) {
    size_t at = alignUp(_used, alignment);
    if (at + bytes > (_segment + 1) * segmentBytes()) {
      enterNextSegment();
      at = _used;
    }
    // Fresh storage that could not be mapped leaves the upload path below.
    if (_mapped) {
      _pendingAt = at;
      _pendingBytes = bytes;
      return _mapped + at;
    }
  }
  size_t at = alignUp(_used, alignment);
  if (at + bytes > _capacity) {
    // Fresh storage: the draws already made keep the old until done with.
    allocate(std::max(_capacity, bytes * 2));
    at = 0;
  }
  // Half as much room again, so a batch a little larger than any before
  // does not grow the staging in the middle of a song.
  if (bytes > _staging.capacity()) _staging.reserve(bytes + bytes / 2);
  _staging.resize(bytes);
  _pendingAt = at;
  _pendingBytes = bytes;
  return _staging.data();
}

GLintptr StreamBuffer::commit(GLenum target) {
  glBindBuffer(target, _buffer);
  if (!_mapped && _pendingBytes)
    glBufferSubData(target, static_cast<GLintptr>(_pendingAt), static_cast<GLsizeiptr>(_pendingBytes), _staging.data());
  _used = _pendingAt + _pendingBytes;
  _pendingBytes = 0;
  return static_cast<GLintptr>(_pendingAt);
}

GLintptr StreamBuffer::write(GLenum target, const void* data, size_t bytes, size_t alignment) {
  void* room = reserve(bytes, alignment);
  if (bytes) std::memcpy(room, data, bytes);
  return commit(target);
}

}  // namespace platform::gl
