/*
 * Turns interleaved float samples into a complete Ogg Vorbis file held in memory. Data passes from
 * the sample vector to the analysis buffer, then as blocks, packets and pages into one byte
 * vector. The three header packets go out first, then the audio in chunks, then an end mark that
 * drains what the encoder still holds. Encoder owns the library's state, so a throw at any step
 * still releases what was started.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

#include "GenError.h"

namespace contentgen {

namespace {

void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Holds the encoder's state and frees it however encoding ends.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Each flag is set only once the matching state exists, so the destructor never clears a state
  // that was not initialised.
  bool analysing = false, streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    // Torn down in the reverse order of setup: the block belongs to the dsp state, and the dsp
    // state refers to info.
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// Drains the encoder fully after each write. One block may yield no packet or several, and a
// packet may not fill a page, so every stage is a loop and leftovers wait in the stream for the
// next call.
void flushPackets(Encoder& e, std::vector<uint8_t>& out) {
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&e.stream, &page)) append(out, page);
    }
  }
}

}  // namespace

std::vector<uint8_t> encodeVorbis(const std::vector<float>& samples, int channels, int rate, int serial,
                                  float quality) {
  if (channels < 1 || channels > 2 || samples.empty()) throw GenError("Vorbis: nothing to encode");
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, channels, rate, quality) != 0) throw GenError("Vorbis: the encoder refused its settings");
  vorbis_comment_add_tag(&e.comment, "ENCODER", "contentgen");
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0) throw GenError("Vorbis: cannot start the analysis");
  vorbis_block_init(&e.dsp, &e.block);
  e.analysing = true;
  ogg_stream_init(&e.stream, serial);
  e.streaming = true;

  std::vector<uint8_t> out;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &headerComment);
  ogg_stream_packetin(&e.stream, &headerCode);
  // Flushed rather than paged out, so the headers end their page and the audio starts on a new
  // one, as Ogg Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page)) append(out, page);

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  for (size_t at = 0; at < frames; at += chunk) {
    size_t n = std::min(chunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
      for (int ch = 0; ch < channels; ++ch)
        buffer[ch][i] = std::clamp(samples[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(ch)], -1.0f, 1.0f);
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    flushPackets(e, out);
  }
  // A write of zero samples tells the encoder that the input has ended; the flush after it forces
  // out the last, partly filled page.
  vorbis_analysis_wrote(&e.dsp, 0);
  flushPackets(e, out);
  while (ogg_stream_flush(&e.stream, &page)) append(out, page);
  if (out.empty()) throw GenError("Vorbis: the encoder wrote nothing");
  return out;
}

}  // namespace contentgen
