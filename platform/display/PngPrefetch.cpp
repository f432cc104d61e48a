/*
 * Spreads the decoding of a list of pictures over worker threads and hands each result out by
 * path. The constructor prepares the job list and its buffers without a lock, because no thread
 * runs yet; after that the mutex guards each job's stage and result. Workers and take both mark a
 * job running under the lock, load it with the lock released, then store the result under the lock
 * again. The job list must not grow or be reordered once threads exist, since they hold pointers
 * into it while unlocked.
 */
#include "platform/display/PngPrefetch.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>
#include <system_error>

#include "platform/display/BitmapData.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"

namespace platform::display {

// The prefetch in force before is remembered and put back by the destructor, so nested ones have
// to end in reverse order.
PngPrefetch::PngPrefetch(const std::vector<std::string>& files, int32_t workers) : _previous(_current) {
  _jobs.reserve(files.size());
  for (const std::string& file : files) {
    std::string path = normal(file);
    if (std::none_of(_jobs.begin(), _jobs.end(), [&](const Job& job) { return job.path == path; })) {
      Job job;
      job.path = std::move(path);
      _jobs.push_back(std::move(job));
    }
  }
  // Largest first: the longest decodes start at once and end together with
  // the rest, and the small files the caller wants first are decoded on its
  // own thread when no worker is free for them.
  std::vector<std::uintmax_t> sizes;
  for (const Job& job : _jobs) {
    // A file whose size cannot be read counts as 0 and sorts last; its fault is reported when it
    // is loaded. The sort is stable: sizes 10, 500, 0, 500 give the order 1, 3, 0, 2.
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(job.path, missing);
    sizes.push_back(missing ? 0 : size);
  }
  std::vector<size_t> order(_jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
  std::vector<Job> sorted;
  sorted.reserve(_jobs.size());
  for (size_t i : order) sorted.push_back(std::move(_jobs[i]));
  _jobs = std::move(sorted);
  for (Job& job : _jobs) makeRoom(job);
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // one.
  const size_t threads = std::min(_jobs.size(), static_cast<size_t>(std::max(workers, 0)));
  _threads.reserve(threads);
  for (size_t i = 0; i < threads; ++i) _threads.emplace_back([this] { work(); });
  _current = this;
}

// The lock is released before joining, because a worker needs it to store its last result. That
// worker's next claim sees the flag and ends its loop.
PngPrefetch::~PngPrefetch() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  for (std::thread& thread : _threads) thread.join();
  _current = _previous;
}

int32_t PngPrefetch::defaultWorkers() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown; that gives 1 worker, as one core
  // does. Three cores give 2, eight give 4.
  return static_cast<int32_t>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
}

// Purely textual, so "a/./b.png" equals "a/b.png", but a symbolic link and its target stay two
// files.
std::string PngPrefetch::normal(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

// Only a preparation: on an early return the buffers stay unreserved and load still runs, meeting
// any fault itself.
void PngPrefetch::makeRoom(Job& job) {
  std::error_code missing;
  const std::uintmax_t size = std::filesystem::file_size(job.path, missing);
  if (missing || size > platform::rt::FileSystem::IMAGE_LIMIT) return;
  // The reader's own margin past the end: the read needs no growth.
  job.result.bytes.reserve(static_cast<size_t>(size) + 64);
  const std::optional<std::pair<int32_t, int32_t>> sides = PngCodec::sizeOfFile(job.path);
  if (!sides) return;
  const auto [width, height] = *sides;
  // Sizes the decoder refuses get no room; one it takes is not touched
  // before the decoder has checked the file can fill it.
  if (width <= 0 || height <= 0 || width > BitmapData::MAX_SIZE || height > BitmapData::MAX_SIZE ||
      int64_t{width} * height > PngCodec::MAX_PIXELS)
    return;
  job.result.image.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
}

// Faults come back as text in the result. After a failed decode the bytes are kept and readFailed
// stays false, which tells it from a failed read.
PngPrefetch::Result PngPrefetch::load(const std::string& path, Result room) {
  Result result;
  try {
    result.bytes =
        platform::rt::FileSystem::getBytes(path, platform::rt::FileSystem::IMAGE_LIMIT, std::move(room.bytes));
  } catch (const std::exception& e) {
    // On a worker nothing may escape; the loader throws the text on.
    result.error = e.what();
    result.readFailed = true;
    return result;
  }
  if (streamLargePictures) {
    const std::optional<std::pair<int32_t, int32_t>> sides = PngCodec::sizeOf(result.bytes);
    // Compared as decoded size, four bytes a pixel, not as file size.
    if (sides && static_cast<uint64_t>(sides->first) * static_cast<uint64_t>(sides->second) * 4 >=
                     PngStream::STREAM_FROM_BYTES) {
      auto shared = std::make_shared<std::vector<uint8_t>>(std::move(result.bytes));
      result.stream = PngStream::start(shared, BitmapData::MAX_SIZE, path);
      if (result.stream) {
        result.sharedBytes = std::move(shared);
        return result;
      }
      // No stream was started, so the bytes move back for the whole decode below.
      result.bytes = std::move(*shared);
    }
  }
  try {
    result.image = PngCodec::decode(result.bytes, BitmapData::MAX_SIZE, std::move(room.image.pixels));
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

// Call with the mutex held. Jobs that take has already begun are skipped, and as no job returns to
// QUEUED, `_next` never has to move back.
PngPrefetch::Job* PngPrefetch::claim() {
  while (_next < _jobs.size() && _jobs[_next].stage != Stage::QUEUED) ++_next;
  if (_stopping || _next == _jobs.size()) return nullptr;
  Job& job = _jobs[_next++];
  job.stage = Stage::RUNNING;
  return &job;
}

void PngPrefetch::work() {
  std::unique_lock<std::mutex> lock(_mutex);
  while (Job* job = claim()) {
    // The reserved buffers leave the job while the lock is held, so load can fill them without
    // touching shared state.
    Result room = std::move(job->result);
    lock.unlock();
    Result result = load(job->path, std::move(room));
    lock.lock();
    job->result = std::move(result);
    job->byWorker = true;
    job->stage = Stage::DONE;
    _finished.notify_all();
  }
}

std::optional<PngPrefetch::Result> PngPrefetch::take(const std::string& path) {
  const std::string wanted = normal(path);
  std::unique_lock<std::mutex> lock(_mutex);
  auto it = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& job) { return job.path == wanted; });
  if (it == _jobs.end() || it->stage == Stage::TAKEN) return std::nullopt;
  Job& job = *it;
  if (job.stage == Stage::QUEUED) {
    // No worker has come to it: decoding it here is quicker than waiting.
    job.stage = Stage::RUNNING;
    Result room = std::move(job.result);
    lock.unlock();
    Result result = load(job.path, std::move(room));
    lock.lock();
    job.result = std::move(result);
    job.stage = Stage::DONE;
  }
  // Passes at once for a job that is already done, including one just decoded above; otherwise it
  // sleeps until the worker's notification.
  _finished.wait(lock, [&] { return job.stage == Stage::DONE; });
  // The stage stays behind as a marker: the result is moved out below, and a later take must find
  // nothing rather than an emptied one.
  job.stage = Stage::TAKEN;
  ++_taken;
  if (job.byWorker) ++_takenFromWorkers;
  return std::move(job.result);
}

}  // namespace platform::display
