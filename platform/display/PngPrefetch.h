#pragma once
// PNG files read and decoded on worker threads ahead of their loading.
//
// A screen that knows the pictures it is about to load hands their files to
// a prefetch first. BitmapData::fromFile then takes each file's result from
// it instead of reading and decoding the file itself: at once when a worker
// has finished it, after waiting when a worker is on it, or decoded right
// there when no worker has begun it yet. The screen is still built in its
// own order on the main thread; only the decoding of its pictures overlaps.
// Only bytes, pixels and texts cross threads: the bitmaps are made by the
// caller, on its own thread, as always. The room for each file's bytes and
// pixels is made by the thread that makes the prefetch too, before any
// worker starts, so that the memory belongs to that thread's allocator: a
// picture decoded on a worker and let go after its upload goes back where
// the same picture decoded on the main thread would have gone, instead of
// staying resident in a worker's own heap.
//
// One prefetch is in force at a time, from its construction to its
// destruction, which skips the files not begun, waits for the workers and
// drops every result not taken. A result is taken once: a second load of
// the same file reads it again, as without a prefetch.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/PngCodec.h"
#include "platform/display/PngStream.h"

namespace platform::display {

class PngPrefetch {
 public:
  // One file's outcome: its bytes and pixels, or the text of the fault that
  // reading it (`readFailed`) or decoding it met. A large picture is not
  // decoded here but begun as a stream (see PngStream), which keeps its
  // bytes in `sharedBytes`.
  struct Result {
    std::vector<uint8_t> bytes;
    PngCodec::Image image;
    std::string error;
    bool readFailed = false;
    std::shared_ptr<const std::vector<uint8_t>> sharedBytes;
    std::shared_ptr<PngStream> stream;
  };
  // Off: every picture is decoded whole by the load.
  static inline bool streamLargePictures = true;

  // The files (repeats count once) are begun largest first, by at most
  // `workers` threads and never more threads than files; with none, every
  // file is decoded by the take that asks for it.
  PngPrefetch(const std::vector<std::string>& files, int32_t workers);
  ~PngPrefetch();
  PngPrefetch(const PngPrefetch&) = delete;
  PngPrefetch& operator=(const PngPrefetch&) = delete;

  // The prefetch in force, or null.
  static PngPrefetch* current() { return _current; }
  // A sensible number of workers for this machine: one core is the main
  // thread's, and a few suffice for one screen's pictures.
  static int32_t defaultWorkers();

  // The result for `path` (paths compared after lexical normalisation),
  // taken out of the prefetch; none when the file is not among its files or
  // was taken before.
  std::optional<Result> take(const std::string& path);

  int32_t get_files() const { return static_cast<int32_t>(_jobs.size()); }
  int32_t get_threads() const { return static_cast<int32_t>(_threads.size()); }
  // Results handed out so far, and how many of them a worker had decoded.
  int32_t get_taken() const { return _taken; }
  int32_t get_takenFromWorkers() const { return _takenFromWorkers; }

  // The outcome of reading and decoding one file, whatever thread runs it;
  // the bytes and pixels land in `room`'s buffers when they are big enough.
  static Result load(const std::string& path, Result room);
  static Result load(const std::string& path) { return load(path, Result()); }

 private:
  enum class Stage { QUEUED, RUNNING, DONE, TAKEN };
  struct Job {
    std::string path;
    Stage stage = Stage::QUEUED;
    bool byWorker = false;
    Result result;
  };

  static std::string normal(const std::string& path);
  // Reserves the job's bytes and pixels, sized from the file and its header.
  static void makeRoom(Job& job);
  void work();
  // The next queued job, marked running; null when none is left.
  Job* claim();

  static inline PngPrefetch* _current = nullptr;
  PngPrefetch* _previous = nullptr;
  std::vector<Job> _jobs;
  size_t _next = 0;  // no job before this one is still queued
  bool _stopping = false;
  int32_t _taken = 0;
  int32_t _takenFromWorkers = 0;
  std::mutex _mutex;
  std::condition_variable _finished;
  std::vector<std::thread> _threads;
};

}  // namespace platform::display
