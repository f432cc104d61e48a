// The waveform's frame arithmetic and scan on generated 44.1 kHz and 48 kHz
// samples, mono and stereo, 16 and 8 bits.
#include "editors/ChartWaveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using editors::ChartWaveform;
using platform::media::AudioBuffer;

TEST(ChartWaveformTest, FramesOfTheSectionStartAndOfARow) {
  const struct {
    double startMs;
    int32_t rate;
    int64_t want;
  } starts[] = {{2000, 44100, 88175},
                {2000, 48000, static_cast<int64_t>(2000 * 44.0875 * (48000 / 44100.0))},
                {0, 44100, 0},
                {1600, 22050, static_cast<int64_t>(1600 * 44.0875 * 0.5)}};
  for (const auto& c : starts) EXPECT_EQ(ChartWaveform::startFrame(c.startMs, c.rate), c.want) << c.startMs << " " << c.rate;
  EXPECT_EQ(ChartWaveform::startFrame(2000, 48000), 95972);

  const struct {
    double steps, stepCrochet;
    int32_t rate;
    double zoom;
    int64_t want;
  } rows[] = {{16, 100, 44100, 1, 110},
              {16, 100, 44100, 24, 4},
              {16, 100, 48000, 1, 119},
              {0, 100, 44100, 1, 110},        // no length: 16 steps
              {NAN, 100, 44100, 1, 110},      // not a number: 16 steps
              {12.7, 100, 44100, 1, 82},      // whole steps
              {16, 1, 44100, 24, 1}};         // below 1: 1
  for (const auto& c : rows)
    EXPECT_EQ(ChartWaveform::framesPerRow(c.steps, c.stepCrochet, c.rate, c.zoom), c.want) << c.steps << " " << c.zoom;
}

TEST(ChartWaveformTest, SamplesReadAsTheEditorAlwaysHas) {
  const struct {
    uint8_t lo, hi;
    double want;
  } cases16[] = {{0x00, 0x00, 0},
                 {0xFF, 0x7F, 32767 / 65535.0},
                 {0xFF, 0xFF, 0},  // -1 reads as 0
                 {0x01, 0x80, -32766 / 65535.0},
                 {0x00, 0x80, -32767 / 65535.0},   // -32768 reads as -32767
                 {0xFE, 0xFF, -1 / 65535.0}};
  for (const auto& c : cases16) {
    const uint8_t frame[2] = {c.lo, c.hi};
    EXPECT_NEAR(ChartWaveform::sampleValue(frame, 16), c.want, 1e-12) << int(c.lo) << " " << int(c.hi);
  }
  const uint8_t silence8 = 128, top8 = 255, bottom8 = 0;
  EXPECT_DOUBLE_EQ(ChartWaveform::sampleValue(&silence8, 8), 0);
  EXPECT_NEAR(ChartWaveform::sampleValue(&top8, 8), 127 * 256 / 65535.0, 1e-12);
  EXPECT_NEAR(ChartWaveform::sampleValue(&bottom8, 8), (32768 - 65535) / 65535.0, 1e-12);
  const uint8_t wide[3] = {0x12, 0xFF, 0x7F};  // 24 bits: the two high bytes
  EXPECT_NEAR(ChartWaveform::sampleValue(wide, 24), 32767 / 65535.0, 1e-12);
}

TEST(ChartWaveformTest, RowsSpanThePeaksOfTheFirstChannel) {
  // Stereo, 10 frames a row: row 1 holds full-scale peaks on the left
  // channel, the right channel is loud everywhere and never read.
  std::vector<int16_t> stereo(2 * 40, 0);
  for (size_t i = 0; i < 40; ++i) stereo[2 * i + 1] = 30000;
  stereo[2 * 13] = 32767;
  stereo[2 * 15] = -32767;
  auto buffer = AudioBuffer::fromSamples(stereo, 2, 44100);
  std::vector<ChartWaveform::Row> rows;
  ChartWaveform::scan(*buffer, 0, 10, 100, rows);
  ASSERT_EQ(rows.size(), 4u) << "frames 0, 10, 20, 30 end a row";
  EXPECT_DOUBLE_EQ(rows[0].width, 0) << "silence still takes its row";
  // -32767 reads as -32766 by the sign rule: about 320 px in all.
  const double fullScale = 320 * (32767 + 32766) / 65535.0;
  EXPECT_DOUBLE_EQ(rows[2].x, 0);
  EXPECT_NEAR(rows[2].width, fullScale, 1e-9);
  EXPECT_DOUBLE_EQ(rows[1].width, 0);

  // The same sound in mono lands in the same rows.
  std::vector<int16_t> mono(40, 0);
  mono[13] = 32767;
  mono[15] = -32767;
  ChartWaveform::scan(*AudioBuffer::fromSamples(mono, 1, 44100), 0, 10, 100, rows);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NEAR(rows[2].width, fullScale, 1e-9);

  // A start that is no multiple of the row: the first row is shorter.
  std::vector<int16_t> shortFirst(40, 0);
  shortFirst[7] = 16000;
  shortFirst[12] = 16000;
  ChartWaveform::scan(*AudioBuffer::fromSamples(shortFirst, 1, 48000), 5, 10, 100, rows);
  ASSERT_EQ(rows.size(), 3u) << "frames 10, 20 and 30 end a row";
  EXPECT_GT(rows[0].width, 0);
  EXPECT_GT(rows[1].width, 0);
  EXPECT_DOUBLE_EQ(rows[2].width, 0);

  // No more than maxRow + 1 rows, and nothing past the data.
  ChartWaveform::scan(*buffer, 0, 1, 5, rows);
  EXPECT_EQ(rows.size(), 6u);
  ChartWaveform::scan(*buffer, 1000, 10, 100, rows);
  EXPECT_TRUE(rows.empty());
  auto eightBit = AudioBuffer::fromSamples({}, 1, 44100);
  eightBit->bitsPerSample = 8;
  eightBit->data = {128, 255, 0, 128, 128, 128};
  ChartWaveform::scan(*eightBit, 0, 3, 100, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_GT(rows[1].width, 300);
}
