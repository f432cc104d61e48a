#pragma once
// The native half of a video bitmap: one libvlc instance, media and player,
// the two frame buffers the decoder writes "RV32" pictures into, and the
// player event flags.
//
// Threads: libvlc's video output thread calls the format, lock and unlock
// callbacks; libvlc's event threads (and the caller of stop) call the event
// handler. One mutex guards the buffers, the toggle and the flags. The
// decoder holds it from lock to unlock; the event handler only while it
// stores a flag. The main thread holds it to take the flags and around one
// upload, and never calls libvlc while holding it: stopping the player waits
// for the decoder, which may be waiting for the mutex.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;
struct libvlc_event_manager_t;
struct libvlc_event_t;

namespace vlc {

// Each flag: 0 never raised, 1 pending, -1 handled. `time` is the last
// playback time reported, in ms (0 before the first report).
struct PlayerEventFlags {
  int32_t playing = 0;
  int32_t paused = 0;
  int32_t stopped = 0;
  int32_t endReached = 0;
  int32_t error = 0;
  int32_t seekableChanged = 0;
  int32_t time = 0;
};

class VideoPlayerWrapper {
 public:
  // The libvlc event codes the handler is attached to.
  static constexpr int32_t EVENT_PLAYING = 260;
  static constexpr int32_t EVENT_PAUSED = 261;
  static constexpr int32_t EVENT_STOPPED = 262;
  static constexpr int32_t EVENT_END_REACHED = 265;
  static constexpr int32_t EVENT_ERROR = 266;
  static constexpr int32_t EVENT_TIME_CHANGED = 267;
  static constexpr int32_t EVENT_POSITION_CHANGED = 268;
  static constexpr int32_t EVENT_SEEKABLE_CHANGED = 269;
  static constexpr int32_t EVENT_PAUSABLE_CHANGED = 270;
  static constexpr int32_t EVENT_SNAPSHOT_TAKEN = 272;
  static constexpr int32_t EVENT_LENGTH_CHANGED = 273;

  // A picture as the decoder left it: `lines` rows of `pitch` bytes, pixels
  // as bytes B, G, R, X.
  struct Frame {
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint32_t width = 0;
    uint32_t pitch = 0;
    uint32_t lines = 0;
  };

  // On the libvlc instance of these arguments (none: the library's
  // defaults; libvlc's Lua plugins are always off), shared by every player
  // of the process. When libvlc cannot start, every later open fails.
  explicit VideoPlayerWrapper(const std::vector<std::string>& arguments);
  // Stops and releases the player and the media.
  ~VideoPlayerWrapper();
  VideoPlayerWrapper(const VideoPlayerWrapper&) = delete;
  VideoPlayerWrapper& operator=(const VideoPlayerWrapper&) = delete;

  // The options each media gets, in order, for a repeat count.
  static std::vector<std::string> mediaOptions(int32_t repeat);

  // A new media and player for the location (replacing the current ones),
  // with its options added before the player is made. Writes the location
  // to standard output first. On failure raises the error flag (so the
  // failure is handled with the other events, on the main thread) and
  // returns false.
  bool openLocation(const std::string& location);
  // Frames go to the two buffers from now on.
  void setVideoCallbacks();
  void attachEvents();

  bool hasPlayer() const { return _player != nullptr; }
  void play();
  // libvlc's pause toggle.
  void togglePause();
  void stop();
  void setPosition(double position);
  int64_t getTime() const;
  double getFPS() const;
  int32_t getVolume() const;
  // Percent, capped at 100 and taken whole; nothing without a player.
  void setVolume(double percent);
  // The percentage last handed to the player (-1 before any).
  int32_t get_appliedVolume() const { return _appliedVolume; }
  void setFullscreen(bool on);
  // The decoded size once playing; false while libvlc does not know it.
  bool videoSize(uint32_t& width, uint32_t& height) const;
  int64_t mediaDuration() const;
  int64_t playerLength() const;

  int32_t repeat = 0;

  // -- Main thread, under frameMutex() ----------------------------------------
  std::mutex& frameMutex() { return _mutex; }
  // The buffer handed out by the most recent lock (B while the toggle is
  // true, A while it is false); no data before the format callback.
  Frame newestFrame() const;
  bool get_toggle() const { return _toggle; }
  // The size the format callback agreed to (0 before it ran).
  uint32_t get_formatWidth() const { return _width; }
  uint32_t get_formatHeight() const { return _lines; }

  // -- Main thread, takes the mutex --------------------------------------------
  // The flags pending now (1), which become handled (-1); `time` as stored.
  PlayerEventFlags takeFlags();
  // Raises the error flag, as the player's error event does.
  void raiseError();

  // -- libvlc's callbacks (the opaque pointer is the wrapper) -------------------
  static unsigned format(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                         unsigned* lines);
  static void cleanup(void* opaque);
  static void* lock(void* opaque, void** planes);
  static void unlock(void* opaque, void* picture, void* const* planes);
  static void display(void* opaque, void* picture);
  static void onEvent(const libvlc_event_t* event, void* opaque);
  // The handler's work for one event code and its time payload.
  void storeEvent(int32_t type, int64_t newTime);

 private:
  void releasePlayer();

  libvlc_instance_t* _instance = nullptr;
  libvlc_media_t* _media = nullptr;
  libvlc_media_player_t* _player = nullptr;
  libvlc_event_manager_t* _events = nullptr;
  int32_t _appliedVolume = -1;

  // Guarded by _mutex.
  std::mutex _mutex;
  PlayerEventFlags _flags;
  std::vector<uint8_t> _bufferA;
  std::vector<uint8_t> _bufferB;
  bool _toggle = false;
  uint32_t _width = 0;
  uint32_t _pitch = 0;
  uint32_t _lines = 0;
};

}  // namespace vlc
