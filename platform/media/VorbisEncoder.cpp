/*
 * Feeds interleaved float samples through libvorbis in chunks and collects the finished Ogg pages
 * in one byte vector. Samples become blocks, blocks become packets, and packets are packed into
 * pages that append() copies out. The three header packets must go in first, and a zero-length
 * write after the last samples tells the encoder to finish.
 */
#include "platform/media/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cstring>

namespace platform::media {

namespace {

void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> VorbisEncoder::encode(const std::vector<float>& pcm, int32_t channels, int32_t rate,
                                           float quality) {
  std::vector<uint8_t> out;
  if (channels < 1 || rate < 1) return out;
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment_init(&comment);
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_init(&stream, 1);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // Flushing closes the page here, since Vorbis audio must begin on a fresh page after the
  // headers.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) append(out, page);

  // Floats that do not fill a whole frame are dropped: 7 floats in 2 channels make 3 frames.
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  size_t at = 0;
  bool ended = false;
  while (!ended) {
    // 10000 frames go in as 4096, 4096 and 1808; then n is 0 and marks the end.
    size_t n = std::min<size_t>(4096, frames - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int32_t c = 0; c < channels; ++c) buffer[c][i] = pcm[(at + i) * channels + c];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          append(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Ends the loop even if no end-of-stream page came out; otherwise n would stay 0 forever.
    if (n == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page)) append(out, page);
      ended = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  // Cleared last, because dsp keeps a pointer to it.
  vorbis_info_clear(&info);
  return out;
}

}  // namespace platform::media
