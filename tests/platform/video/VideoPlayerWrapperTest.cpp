// The native half of the video bitmap without a video: the format, lock and
// unlock callbacks as libvlc's video output thread calls them, the event
// flags as the event threads store them, and the media options.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/VideoPlayerWrapper.h"

using vlc::VideoPlayerWrapper;

namespace {

// Calls the static callbacks directly with a pointer to a wrapper, standing in for libvlc's
// threads. GoogleTest builds a new fixture for each test, so the buffer toggle starts false and no
// event flag is pending. A test that decodes has to agree a format first, because the buffers
// exist only from then on.
class VideoPlayerWrapperTest : public ::testing::Test {
 protected:
  VideoPlayerWrapper wrapper{{"--no-xlib", "--aout=dummy", "--quiet"}};
  // Kept as a variable because format takes the address of this pointer, while lock and unlock
  // take the pointer itself.
  void* opaque = &wrapper;

  // One picture as the decoder writes it: lock, fill, unlock.
  void* decode(uint8_t value) {
    void* planes[3] = {nullptr, nullptr, nullptr};
    VideoPlayerWrapper::lock(opaque, planes);
    // 8 × 4 × 2 = 64 bytes, a whole 8 × 2 picture at 4 bytes a pixel. This fits only after
    // agreeFormat(8, 2); a smaller format would be written past its end.
    std::memset(planes[0], value, static_cast<size_t>(8) * 4 * 2);
    VideoPlayerWrapper::unlock(opaque, nullptr, planes);
    return planes[0];
  }
  unsigned agreeFormat(unsigned width, unsigned height) {
    char chroma[5] = "I420";
    unsigned pitches[3] = {0, 0, 0}, lines[3] = {0, 0, 0};
    // Width and height go in by address, so the checks below compare with whatever the callback
    // left in them. RV32 is a packed format, which is why only entry 0 of the pitches and lines is
    // looked at.
    unsigned planes = VideoPlayerWrapper::format(&opaque, chroma, &width, &height, pitches, lines);
    EXPECT_STREQ(chroma, "RV32");
    EXPECT_EQ(pitches[0], width * 4);
    EXPECT_EQ(lines[0], height);
    return planes;
  }
};

}  // namespace

TEST_F(VideoPlayerWrapperTest, TheFormatAsksForRv32IntoTwoClearedBuffers) {
  EXPECT_FALSE(wrapper.newestFrame().data) << "no buffers before the format";
  EXPECT_EQ(agreeFormat(8, 2), 1u);
  // The frame points into a buffer that the next lock may hand out for writing, so the mutex is
  // held for as long as the data is read.
  std::lock_guard guard(wrapper.frameMutex());
  VideoPlayerWrapper::Frame frame = wrapper.newestFrame();
  // Asserted, not expected, since the loop below reads through this pointer.
  ASSERT_TRUE(frame.data);
  EXPECT_EQ(frame.size, 8u * 2 * 4);
  EXPECT_EQ(frame.pitch, 32u);
  EXPECT_EQ(frame.lines, 2u);
  for (size_t i = 0; i < frame.size; ++i) ASSERT_EQ(frame.data[i], 0) << i;
}

TEST_F(VideoPlayerWrapperTest, LocksAlternateTheBuffersAndTheNewestIsTheLastHandedOut) {
  agreeFormat(8, 2);
  // The first lock hands out B (the toggle starts false), then A, then B.
  void* first = decode(1);
  void* second = decode(2);
  void* third = decode(3);
  // The toggle goes false, true, false, true over the three pictures, handing out B, A, B. So the
  // first and third pointers match, and the 3 has overwritten the 1.
  EXPECT_NE(first, second);
  EXPECT_EQ(first, third);
  // Taken after the last decode: lock holds this same mutex until unlock, so a guard taken earlier
  // would make one thread lock it twice.
  std::lock_guard guard(wrapper.frameMutex());
  EXPECT_TRUE(wrapper.get_toggle()) << "three flips";
  VideoPlayerWrapper::Frame newest = wrapper.newestFrame();
  EXPECT_EQ(newest.data, third) << "buffer B while the toggle is true";
  EXPECT_EQ(newest.data[0], 3);
}

TEST_F(VideoPlayerWrapperTest, TheMutexIsHeldFromLockToUnlock) {
  agreeFormat(8, 2);
  void* planes[3] = {nullptr, nullptr, nullptr};
  VideoPlayerWrapper::lock(opaque, planes);
  bool lockedElsewhere = true;
  // The attempt runs on another thread because a thread may not call try_lock on a std::mutex it
  // already owns.
  std::thread main([&] { lockedElsewhere = !wrapper.frameMutex().try_lock(); });
  main.join();
  VideoPlayerWrapper::unlock(opaque, nullptr, planes);
  EXPECT_TRUE(lockedElsewhere);
  ASSERT_TRUE(wrapper.frameMutex().try_lock());
  // Given back at once, so the mutex is not still held when the wrapper is destroyed.
  wrapper.frameMutex().unlock();
}

TEST_F(VideoPlayerWrapperTest, EventsAreStoredAsPendingFlagsAndTakenOnce) {
  struct Case {
    int32_t event;
    // A pointer to member lets one loop read a different flag for each event.
    int32_t vlc::PlayerEventFlags::*flag;
  };
  const Case cases[] = {
      {VideoPlayerWrapper::EVENT_PLAYING, &vlc::PlayerEventFlags::playing},
      {VideoPlayerWrapper::EVENT_PAUSED, &vlc::PlayerEventFlags::paused},
      {VideoPlayerWrapper::EVENT_STOPPED, &vlc::PlayerEventFlags::stopped},
      {VideoPlayerWrapper::EVENT_END_REACHED, &vlc::PlayerEventFlags::endReached},
      {VideoPlayerWrapper::EVENT_ERROR, &vlc::PlayerEventFlags::error},
      {VideoPlayerWrapper::EVENT_SEEKABLE_CHANGED, &vlc::PlayerEventFlags::seekableChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Store, take, take, store, take gives 1, 0, 1. The final take also leaves the flag clear for
    // the next case and for the sum at the end.
    wrapper.storeEvent(c.event, 0);
    vlc::PlayerEventFlags taken = wrapper.takeFlags();
    EXPECT_EQ(taken.*c.flag, 1);
    EXPECT_EQ(wrapper.takeFlags().*c.flag, 0) << "handled: not taken again";
    wrapper.storeEvent(c.event, 0);
    EXPECT_EQ(wrapper.takeFlags().*c.flag, 1) << "raised again";
  }
  // The time is a value, not a flag; the other events change nothing read.
  wrapper.storeEvent(VideoPlayerWrapper::EVENT_TIME_CHANGED, (int64_t{1} << 32) + 1234);
  for (int32_t quiet : {VideoPlayerWrapper::EVENT_POSITION_CHANGED, VideoPlayerWrapper::EVENT_LENGTH_CHANGED,
                        VideoPlayerWrapper::EVENT_PAUSABLE_CHANGED, VideoPlayerWrapper::EVENT_SNAPSHOT_TAKEN})
    wrapper.storeEvent(quiet, 99);
  vlc::PlayerEventFlags taken = wrapper.takeFlags();
  // 2^32 + 1234 does not fit in 32 bits; dropping the upper half leaves 1234. It also shows that
  // the 99 sent with the quiet events did not land in the time.
  EXPECT_EQ(taken.time, 1234) << "the low 32 bits";
  EXPECT_EQ(wrapper.takeFlags().time, 1234) << "kept";
  EXPECT_EQ(taken.playing + taken.paused + taken.stopped + taken.endReached + taken.error + taken.seekableChanged, 0);
}

TEST_F(VideoPlayerWrapperTest, MediaOptionsEndWithTheRepeatCount) {
  const std::vector<std::string> hardware = {":hwdec=vaapi",      ":ffmpeg-hw",         ":avcodec-hw=dxva2.lo",
                                             ":avcodec-hw=any",   ":avcodec-hw=dxva2",  "--avcodec-hw=dxva2",
                                             ":avcodec-hw=vaapi"};
  struct Case {
    int32_t repeat;
    const char* option;
  };
  for (const Case& c : {Case{0, "input-repeat=0"}, Case{-1, "input-repeat=-1"}, Case{3, "input-repeat=3"}}) {
    std::vector<std::string> options = VideoPlayerWrapper::mediaOptions(c.repeat);
    // Seven hardware options and the repeat count make eight. The assert comes first because
    // std::equal reads seven entries from options without checking its length.
    ASSERT_EQ(options.size(), hardware.size() + 1);
    EXPECT_TRUE(std::equal(hardware.begin(), hardware.end(), options.begin()));
    EXPECT_EQ(options.back(), c.option);
  }
}

TEST_F(VideoPlayerWrapperTest, ALocationThatCannotOpenRaisesTheErrorFlag) {
  // A refused location reaches the player as "".
  testing::internal::CaptureStdout();
  EXPECT_FALSE(wrapper.openLocation(""));
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // allows more output after it. Fetching the text also ends the capture.
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("settin' path: \n", 0), 0u) << "the first line";
  EXPECT_FALSE(wrapper.hasPlayer());
  EXPECT_EQ(wrapper.takeFlags().error, 1);
}
