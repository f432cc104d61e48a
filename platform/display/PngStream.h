#pragma once
// A large PNG decoded on a thread of its own, a few bands of rows ahead of
// whoever takes them (the texture upload): the picture never exists whole
// in memory beside its texture. The thread waits while every band is full
// and ends when the last row is taken, on a fault, or on cancel().
//
// Made and read on one thread (the bitmap's); only the bands cross to the
// decoding thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/PngRowReader.h"

namespace platform::display {

class PngStream {
 public:
  // Pictures of at least this many bytes decoded are streamed.
  static constexpr size_t STREAM_FROM_BYTES = size_t(1) << 20;
  // Streams decoding at once; past this, pictures are decoded whole.
  static constexpr int32_t MAX_LIVE = 24;

  // Rows as premultiplied R, G, B, A bytes, the layout textures take: the
  // decoding thread converts them, not the one that uploads.
  struct Band {
    int32_t firstRow = 0;
    int32_t rows = 0;
    const uint8_t* rgba = nullptr;
    int32_t slot = -1;
  };
  enum class Next { BAND, NOT_YET, END };

  // The decode of `bytes` begun, or null when the file is not one to stream
  // (too small, a kind the row reader leaves to the whole decoder, or too
  // many streams alive): the caller decodes it whole.
  static std::shared_ptr<PngStream> start(std::shared_ptr<const std::vector<uint8_t>> bytes, int32_t maxSide,
                                          std::string name);
  ~PngStream();

  int32_t get_width() const { return _width; }
  int32_t get_height() const { return _height; }
  const std::string& get_name() const { return _name; }
  // Streams whose thread has not ended yet.
  static int32_t live();

  // The next band, waiting for it up to `wait`. END once every row was
  // handed out, or after a fault (get_error) or cancel().
  Next next(Band& band, std::chrono::microseconds wait);
  // The band's rows are copied away: its room may take the next rows.
  void done(const Band& band);
  // Stops the decoding; the thread ends on its own.
  void cancel();
  // The fault that ended the decoding early, if any.
  std::string get_error() const;

 private:
  PngStream() = default;
  void run();

  std::shared_ptr<const std::vector<uint8_t>> _bytes;
  std::unique_ptr<PngRowReader> _reader;
  std::string _name;
  int32_t _width = 0;
  int32_t _height = 0;
  int32_t _rowsPerBand = 1;

  mutable std::mutex _mutex;
  std::condition_variable _ready;  // a band was filled, or the end came
  std::condition_variable _room;   // a band was given back, or cancel()
  // Rooms of whole pages, mapped and unmapped for each stream: handed back
  // to the system as soon as the picture is up, not left in a thread's heap.
  struct Room {
    uint32_t* pixels = nullptr;
    size_t bytes = 0;
    Room() = default;
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
    ~Room();
    bool make(size_t size);
  };
  std::vector<Room> _slots;
  std::vector<int32_t> _free;
  std::deque<Band> _filled;
  bool _ended = false;
  bool _cancelled = false;
  std::string _error;
};

}  // namespace platform::display
