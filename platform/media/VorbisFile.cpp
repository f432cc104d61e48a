/*
 * Decodes Ogg Vorbis by giving vorbisfile a set of callbacks that treat a shared byte vector as a
 * seekable file. open() builds a fresh State, checks the format and caches channels, rate and
 * length; read() and seek() then work on that State. _open is true only while the decoder holds
 * something to clear, so it guards each later ov_clear. decodeAll() runs the whole cycle on a
 * local object.
 */
#include "platform/media/VorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform::media {

struct VorbisFile::State {
  OggVorbis_File vf{};
  EncodedBytes bytes;
  size_t at = 0;
};

namespace {

// Works like fread: copies what is left at most, and returns whole items, so 0 means the end.
size_t readBytes(void* ptr, size_t size, size_t count, void* source) {
  auto* s = static_cast<VorbisFile::State*>(source);
  size_t want = size * count;
  size_t left = s->bytes->size() - s->at;
  size_t n = std::min(want, left);
  if (n) std::memcpy(ptr, s->bytes->data() + s->at, n);
  s->at += n;
  return size ? n / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<VorbisFile::State*>(source);
  int64_t size = static_cast<int64_t>(s->bytes->size());
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(s->at) : size;
  int64_t to = base + offset;
  // Standing exactly at the end is allowed and the next read gives 0; a refused seek leaves the
  // position as it was.
  if (to < 0 || to > size) return -1;
  s->at = static_cast<size_t>(to);
  return 0;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<VorbisFile::State*>(source)->at); }

}  // namespace

VorbisFile::VorbisFile() = default;

VorbisFile::~VorbisFile() {
  if (_open) ov_clear(&_state->vf);
}

bool VorbisFile::open(EncodedBytes bytes, std::string& error) {
  // The old decoder is cleared while its State still exists, because the State is replaced below.
  if (_open) ov_clear(&_state->vf);
  _open = false;
  if (!bytes || bytes->empty()) {
    error = "no data";
    return false;
  }
  _state = std::make_unique<State>();
  _state->bytes = std::move(bytes);
  // No close callback: the State's shared pointer keeps the bytes alive and lets them go.
  ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
  int rc = ov_open_callbacks(_state.get(), &_state->vf, nullptr, 0, callbacks);
  if (rc != 0) {
    error = "not an Ogg Vorbis stream (" + std::to_string(rc) + ")";
    return false;
  }
  vorbis_info* info = ov_info(&_state->vf, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 384000) {
    // _open is still false, so the destructor would not clear this decoder.
    ov_clear(&_state->vf);
    error = "unsupported channel count or sample rate";
    return false;
  }
  _open = true;
  _channels = info->channels;
  _rate = static_cast<int32_t>(info->rate);
  ogg_int64_t total = ov_pcm_total(&_state->vf, -1);
  // ov_pcm_total gives a negative code when the length is unknown; that is stored as 0.
  _frames = total > 0 ? total : 0;
  return true;
}

int32_t VorbisFile::read(float* out, int32_t frames) {
  if (!_open || frames <= 0) return 0;
  int32_t done = 0;
  int holes = 0;
  while (done < frames) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&_state->vf, &pcm, frames - done, &section);
    // Seven gaps are skipped per call; the eighth falls through to the break, since OV_HOLE is
    // negative.
    if (n == OV_HOLE && ++holes < 8) continue;  // a gap in the data: skip it
    if (n <= 0) break;
    for (long i = 0; i < n; ++i)
      for (int32_t c = 0; c < _channels; ++c) out[(done + i) * _channels + c] = pcm[c][i];
    done += static_cast<int32_t>(n);
  }
  return done;
}

bool VorbisFile::seek(int64_t frame) { return _open && ov_pcm_seek(&_state->vf, std::max<int64_t>(0, frame)) == 0; }

bool VorbisFile::decodeAll(EncodedBytes bytes, std::vector<float>& pcm, int32_t& channels, int32_t& rate,
                           std::string& error) {
  VorbisFile file;
  if (!file.open(std::move(bytes), error)) return false;
  channels = file.get_channels();
  rate = file.get_rate();
  pcm.clear();
  // The length only sizes the reservation; the loop below runs until read() gives 0.
  if (file.get_frames() > 0) pcm.reserve(static_cast<size_t>(file.get_frames()) * channels);
  std::vector<float> chunk(4096 * static_cast<size_t>(channels));
  while (int32_t n = file.read(chunk.data(), 4096)) pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + n * channels);
  if (pcm.empty()) {
    error = "no audio in the stream";
    return false;
  }
  return true;
}

}  // namespace platform::media
