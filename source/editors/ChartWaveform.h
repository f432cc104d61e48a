#pragma once
// The chart editor's waveform arithmetic: which decoded frame the shown
// section starts at, how many frames one pixel row covers, and the scan
// that turns the frames into one bar per row (the lowest sample extends
// left of the lanes' middle, the highest right; full scale reaches 160 px
// each way).
//
// Kept as the editor has always drawn it: 44.0875 frames per millisecond at
// 44,100 Hz (scaled by the file's rate), and a 16-bit sample s read as
// (s - 65535) / 65535 when its unsigned form is above 32767.5, else s /
// 65535. The frame layout follows the file: its channel count and sample
// width set the stride, and the first channel is read (8-bit samples are
// unsigned, wider ones are read by their two most significant bytes).

#include <cstdint>
#include <vector>

#include "platform/media/AudioBuffer.h"

namespace editors {

class ChartWaveform {
 public:
  static constexpr double FRAMES_PER_MS = 44.0875;
  static constexpr int32_t LANES_WIDTH = 320;
  static constexpr int32_t LANES_MIDDLE = 160;

  struct Row {
    double x = 0;      // truncated toward zero
    double width = 0;  // fractional, as the peaks give it
  };

  static int64_t startFrame(double sectionStartMs, int32_t sampleRate);
  // Section steps below 1 (or not a number) count as 16; the result is at least 1.
  static int64_t framesPerRow(double sectionSteps, double stepCrochet, int32_t sampleRate, double zoom);
  // One sample of the first channel as the scan reads it, from the bytes of one frame.
  static double sampleValue(const uint8_t* frame, int32_t bitsPerSample);
  // Rows 0..maxRow at most, from frame `start` on; `rows` is reused (no
  // allocation once it has grown).
  static void scan(const platform::media::AudioBuffer& buffer, int64_t start, int64_t perRow, int32_t maxRow,
                   std::vector<Row>& rows);
};

}  // namespace editors
