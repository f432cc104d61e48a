/*
 * Decodes a large PNG on a detached thread into a few reusable buffers that circle between two
 * lists. Free slots go to run(), which fills them with premultiplied rows; filled bands go through
 * next() to the consumer, who gives each back with done(). One mutex guards the lists, the flags
 * and the error, while pixels are written outside it. start() counts the stream against a
 * process-wide limit, and run() returns that count at its end.
 */
#include "platform/display/PngStream.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "platform/display/PixelBlend.h"

namespace platform::display {

namespace {
// Each stream holds this many bands of about this size: enough for the
// decoder to run on while the uploader is busy with another picture, and
// little beside a texture of several megabytes.
constexpr int32_t kSlots = 3;
constexpr size_t kBandBytes = size_t(128) << 10;
std::atomic<int32_t> liveStreams{0};
}  // namespace

int32_t PngStream::live() { return liveStreams.load(); }

PngStream::Room::~Room() {
  if (pixels) munmap(pixels, bytes);
}

bool PngStream::Room::make(size_t size) {
  // Each band asks for the same size, so a slot is mapped once and then reused.
  if (pixels) return bytes >= size;
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  pixels = static_cast<uint32_t*>(mapped);
  bytes = size;
  return true;
}

std::shared_ptr<PngStream> PngStream::start(std::shared_ptr<const std::vector<uint8_t>> bytes, int32_t maxSide,
                                            std::string name) {
  if (!bytes) return nullptr;
  std::string whyNot;
  std::unique_ptr<PngRowReader> reader = PngRowReader::open(*bytes, maxSide, whyNot);
  if (!reader) return nullptr;
  const size_t rowBytes = static_cast<size_t>(reader->get_width()) * 4;
  if (rowBytes * static_cast<size_t>(reader->get_height()) < STREAM_FROM_BYTES) return nullptr;
  // fetch_add returns the count before the addition: the 24th stream sees 23 and goes on, the 25th
  // sees 24 and takes its own count back.
  if (liveStreams.fetch_add(1) >= MAX_LIVE) {
    liveStreams.fetch_sub(1);
    return nullptr;
  }
  std::shared_ptr<PngStream> stream(new PngStream());
  // The reader holds only a span over these bytes, so the stream must own them for as long as it
  // decodes.
  stream->_bytes = std::move(bytes);
  stream->_width = reader->get_width();
  stream->_height = reader->get_height();
  stream->_reader = std::move(reader);
  stream->_name = std::move(name);
  // A picture 1024 wide has rows of 4096 bytes, so 131072 / 4096 gives 32 rows a band. Rows above
  // 128 KiB would give 0 and are raised to 1. The size check above has already ruled out a zero
  // width or height.
  stream->_rowsPerBand = std::clamp(static_cast<int32_t>(kBandBytes / rowBytes), 1, stream->_height);
  stream->_slots = std::vector<Room>(kSlots);
  for (int32_t i = kSlots - 1; i >= 0; --i) stream->_free.push_back(i);
  // The thread keeps the stream alive until it ends.
  std::thread([self = stream] { self->run(); }).detach();
  return stream;
}

PngStream::~PngStream() = default;

void PngStream::run() {
  std::unique_lock<std::mutex> lock(_mutex);
  int32_t row = 0;
  while (row < _height) {
    _room.wait(lock, [&] { return _cancelled || !_free.empty(); });
    if (_cancelled) break;
    const int32_t slot = _free.back();
    _free.pop_back();
    // Decoding runs unlocked: the slot is on neither list now, so no other code reaches its
    // pixels.
    lock.unlock();
    const int32_t rows = std::min(_rowsPerBand, _height - row);
    Room& room = _slots[static_cast<size_t>(slot)];
    const bool made = room.make(static_cast<size_t>(_rowsPerBand) * static_cast<size_t>(_width) * 4);
    const bool ok = made && _reader->read(room.pixels, rows);
    if (ok)
      PixelBlend::toPremultipliedRGBA(room.pixels, static_cast<size_t>(rows) * static_cast<size_t>(_width), false,
                                      reinterpret_cast<uint8_t*>(room.pixels));
    lock.lock();
    if (!ok) {
      _error = made ? _reader->get_error() : "out of memory";
      _free.push_back(slot);
      break;
    }
    _filled.push_back(Band{row, rows, reinterpret_cast<const uint8_t*>(room.pixels), slot});
    row += rows;
    _ready.notify_all();
  }
  // Bands still in the queue stay there, so after a fault next() hands out the good rows before it
  // reports END.
  _ended = true;
  _reader.reset();
  _ready.notify_all();
  lock.unlock();
  liveStreams.fetch_sub(1);
}

PngStream::Next PngStream::next(Band& band, std::chrono::microseconds wait) {
  std::unique_lock<std::mutex> lock(_mutex);
  if (!_ready.wait_for(lock, wait, [&] { return !_filled.empty() || _ended; })) return Next::NOT_YET;
  if (_filled.empty() || _cancelled) return Next::END;
  band = _filled.front();
  _filled.pop_front();
  return Next::BAND;
}

void PngStream::done(const Band& band) {
  std::lock_guard<std::mutex> lock(_mutex);
  // A Band that next() never filled has slot -1 and gives nothing back.
  if (band.slot < 0) return;
  _free.push_back(band.slot);
  _room.notify_all();
}

void PngStream::cancel() {
  std::lock_guard<std::mutex> lock(_mutex);
  _cancelled = true;
  _filled.clear();
  _room.notify_all();
  _ready.notify_all();
}

std::string PngStream::get_error() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _error;
}

}  // namespace platform::display
