/*
 * Turns raw sound bytes into bar positions for the chart editor's lanes. startFrame() and
 * framesPerRow() give scan() its starting frame and its step, and scan() reads each frame through
 * sampleValue(), keeping the peaks until a row is complete.
 */
#include "editors/ChartWaveform.h"

#include <algorithm>
#include <cmath>

namespace editors {

int64_t ChartWaveform::startFrame(double sectionStartMs, int32_t sampleRate) {
  const double sampleMult = sampleRate / 44100.0;
  const double frame = sectionStartMs * FRAMES_PER_MS * sampleMult;
  return std::isfinite(frame) && frame > 0 ? static_cast<int64_t>(frame) : 0;
}

int64_t ChartWaveform::framesPerRow(double sectionSteps, double stepCrochet, int32_t sampleRate, double zoom) {
  const double steps = std::isfinite(sectionSteps) && sectionSteps >= 1 ? std::trunc(sectionSteps) : 16;
  const double sampleMult = sampleRate / 44100.0;
  // For 16 steps of 100 ms at 44,100 Hz and zoom 1 this gives 110 frames a row; zoom 2 gives 55.
  const double frames = steps * stepCrochet * 1.1 * sampleMult * 0.0625 / zoom;
  return std::isfinite(frames) && frames >= 1 ? static_cast<int64_t>(frames) : 1;
}

double ChartWaveform::sampleValue(const uint8_t* frame, int32_t bitsPerSample) {
  double u;
  if (bitsPerSample == 8) {
    // Unsigned 8-bit: 128 is silence; placed in the high byte of a 16-bit sample.
    u = static_cast<uint16_t>(static_cast<int16_t>((frame[0] - 128) * 256));
  } else {
    const int32_t bytes = std::max(2, bitsPerSample / 8);
    u = frame[bytes - 2] + 256.0 * frame[bytes - 1];
  }
  // Results stay within about half of one either way: 32767 gives 0.49999 and 32768 gives
  // -0.49999, which scan() multiplies by 320 to reach 160 px.
  const double s = u > 32767.5 ? u - 65535 : u;
  return s / 65535;
}

void ChartWaveform::scan(const platform::media::AudioBuffer& buffer, int64_t start, int64_t perRow, int32_t maxRow,
                         std::vector<Row>& rows) {
  rows.clear();
  const int32_t bits = buffer.bitsPerSample;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return;
  const size_t stride = static_cast<size_t>(std::max(1, buffer.channels)) * static_cast<size_t>(bits / 8);
  const size_t sampleBytes = static_cast<size_t>(bits / 8);
  const uint8_t* data = buffer.data.data();
  const size_t size = buffer.data.size();
  perRow = std::max<int64_t>(1, perRow);
  double low = 0, high = 0;
  for (int64_t i = std::max<int64_t>(0, start);; ++i) {
    const size_t at = static_cast<size_t>(i) * stride;
    if (at + sampleBytes > size) break;
    const double value = sampleValue(data + at, bits);
    if (value > 0) high = std::max(high, value);
    else if (value < 0) low = std::min(low, value);
    // A row closes on frames whose number divides by perRow, counted from the sound's start and
    // not from `start`, so the first row may cover fewer frames.
    if (i % perRow != 0) continue;
    const double left = std::abs(low * LANES_WIDTH), right = high * LANES_WIDTH;
    rows.push_back({std::trunc(LANES_MIDDLE - left), left + right});
    low = high = 0;
    // Tested after the push, so maxRow 9 gives ten rows, 0 to 9.
    if (static_cast<int32_t>(rows.size()) > maxRow) break;
  }
}

}  // namespace editors
