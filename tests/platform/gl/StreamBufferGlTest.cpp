/*
 * Writes byte patterns through a StreamBuffer and reads them back from GL to prove that the offset
 * write returns is where the data lies. Every test runs twice, once with persistent mapping asked
 * for and once without, and both paths must give the same results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gl/StreamBuffer.h"
#include "tests/platform/gl/GlTestWindow.h"

using platform::gl::StreamBuffer;

namespace {

// Byte i is seed + 7 * i, wrapped to 8 bits: seed 3 gives 3, 10, 17. Different seeds give
// different bytes at every position, so stale data from another write shows up.
std::vector<uint8_t> pattern(size_t bytes, uint8_t seed) {
  std::vector<uint8_t> data(bytes);
  for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(seed + i * 7);
  return data;
}

std::vector<uint8_t> readBack(GLuint buffer, GLintptr at, size_t bytes) {
  std::vector<uint8_t> out(bytes);
  // The copy-read target leaves GL_ARRAY_BUFFER alone, whose binding is checked after the loop.
  glBindBuffer(GL_COPY_READ_BUFFER, buffer);
  glGetBufferSubData(GL_COPY_READ_BUFFER, at, static_cast<GLsizeiptr>(bytes), out.data());
  return out;
}

class StreamBufferGlTest : public ::testing::TestWithParam<bool> {
 protected:
  // The window comes first, since the buffer calls need a GL context.
  void SetUp() override { testgl::window(); }
};

// Writes of many sizes and alignments, round the buffer several times: each
// lands aligned, inside the buffer, and holds what was written.
TEST_P(StreamBufferGlTest, WritesRoundTheBufferLandWhereTheySay) {
  StreamBuffer stream(64 << 10, GetParam());
  EXPECT_EQ(stream.get_persistent(), GetParam()) << "this context maps buffers persistently";
  // Seven sizes and three alignments share no factor, so all 21 pairs come up within the 200
  // writes.
  const size_t sizes[] = {4, 100, 3000, 16000, 12, 9999, 1};
  const size_t alignments[] = {4, 16, 256};
  size_t wrote = 0;
  for (int i = 0; i < 200; ++i) {
    const size_t bytes = sizes[i % std::size(sizes)], alignment = alignments[i % std::size(alignments)];
    std::vector<uint8_t> data = pattern(bytes, static_cast<uint8_t>(i));
    const GLintptr at = stream.write(GL_ARRAY_BUFFER, data.data(), bytes, alignment);
    ASSERT_EQ(at % static_cast<GLintptr>(alignment), 0) << i;
    ASSERT_LE(static_cast<size_t>(at) + bytes, stream.get_capacity()) << i;
    ASSERT_EQ(readBack(stream.get_name(), at, bytes), data) << i;
    wrote += bytes;
  }
  EXPECT_GT(wrote, 3 * stream.get_capacity()) << "the test should go round the buffer";
  GLint bound = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), stream.get_name());
}

// A write larger than the buffer (or, mapped, than one of its segments)
// gives the buffer more room, and lands whole.
TEST_P(StreamBufferGlTest, AWriteLargerThanTheBufferGrowsIt) {
  StreamBuffer stream(16 << 10, GetParam());
  // The pattern is a temporary that dies with this statement, so write must be done with the
  // caller's bytes when it returns.
  stream.write(GL_ARRAY_BUFFER, pattern(100, 1).data(), 100);
  std::vector<uint8_t> big = pattern(200 << 10, 9);
  const GLintptr at = stream.write(GL_ELEMENT_ARRAY_BUFFER, big.data(), big.size(), 4);
  EXPECT_GE(stream.get_capacity(), big.size());
  // The buffer's name is asked for again after the write, as growing may put another buffer object
  // in place.
  EXPECT_EQ(readBack(stream.get_name(), at, big.size()), big);
  std::vector<uint8_t> after = pattern(50, 3);
  const GLintptr next = stream.write(GL_ARRAY_BUFFER, after.data(), after.size());
  EXPECT_EQ(readBack(stream.get_name(), next, after.size()), after);
}

INSTANTIATE_TEST_SUITE_P(Paths, StreamBufferGlTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Mapped" : "Uploaded"; });

}  // namespace
