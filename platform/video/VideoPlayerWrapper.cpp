/*
 * Plays a video through libvlc and keeps its newest picture in memory. openLocation makes the
 * media and the player, setVideoCallbacks and attachEvents hook this object to that player, and
 * play starts it. A new openLocation replaces the player, so the hooks have to be set again.
 * libvlc's own threads write pictures into two alternating buffers and note events as flags, which
 * newestFrame and takeFlags hand out. One mutex covers those writes.
 */
#include "platform/video/VideoPlayerWrapper.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/runtime/Trace.h"

namespace vlc {

namespace {

// How long the media parse may look at a local file before giving up.
constexpr int kParseTimeoutMs = 2000;

// Position, pausable, snapshot and length changes are attached too, but storeEvent lets them fall
// through to its default case.
constexpr int32_t kAttachedEvents[] = {
    VideoPlayerWrapper::EVENT_PLAYING,          VideoPlayerWrapper::EVENT_PAUSED,
    VideoPlayerWrapper::EVENT_STOPPED,          VideoPlayerWrapper::EVENT_END_REACHED,
    VideoPlayerWrapper::EVENT_ERROR,            VideoPlayerWrapper::EVENT_TIME_CHANGED,
    VideoPlayerWrapper::EVENT_POSITION_CHANGED, VideoPlayerWrapper::EVENT_SEEKABLE_CHANGED,
    VideoPlayerWrapper::EVENT_PAUSABLE_CHANGED, VideoPlayerWrapper::EVENT_SNAPSHOT_TAKEN,
    VideoPlayerWrapper::EVENT_LENGTH_CHANGED,
};

// The codes above are the library's own; a different libvlc would break them.
static_assert(libvlc_MediaPlayerPlaying == 260 && libvlc_MediaPlayerPaused == 261 &&
              libvlc_MediaPlayerStopped == 262 && libvlc_MediaPlayerEndReached == 265 &&
              libvlc_MediaPlayerEncounteredError == 266 && libvlc_MediaPlayerTimeChanged == 267 &&
              libvlc_MediaPlayerPositionChanged == 268 && libvlc_MediaPlayerSeekableChanged == 269 &&
              libvlc_MediaPlayerPausableChanged == 270 && libvlc_MediaPlayerSnapshotTaken == 272 &&
              libvlc_MediaPlayerLengthChanged == 273);

// The opaque pointer is the `this` given to libvlc in setVideoCallbacks and attachEvents.
VideoPlayerWrapper* self(void* opaque) { return static_cast<VideoPlayerWrapper*>(opaque); }

// One instance per set of arguments for the whole process, made on first
// use and never released: starting libvlc loads its plugins, and unloading
// them at every video's end would cost that again (and lose track of what
// the plugins keep).
libvlc_instance_t* sharedInstance(const std::vector<std::string>& arguments) {
  static std::mutex lock;
  static auto* instances = new std::map<std::vector<std::string>, libvlc_instance_t*>;
  std::lock_guard guard(lock);
  auto found = instances->find(arguments);
  if (found != instances->end()) return found->second;
  // libvlc's Lua plugins are built for Lua 5.2, whose symbols this process
  // already has from LuaJIT: they would bind to the wrong library and crash.
  std::vector<const char*> argv = {"--no-lua"};
  // The pointers borrow from `arguments`, which outlives the libvlc_new call below.
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  libvlc_instance_t* instance = libvlc_new(static_cast<int>(argv.size()), argv.data());
  if (!instance) RT_TRACE("VLC ERROR - libvlc could not start; videos will not play");
  // A failed start is stored as null too, so later calls with the same arguments get null at once
  // instead of trying again.
  return (*instances)[arguments] = instance;
}

}  // namespace

VideoPlayerWrapper::VideoPlayerWrapper(const std::vector<std::string>& arguments) {
  _instance = sharedInstance(arguments);
  // The wrapper takes its own reference, so the release in the destructor leaves the shared map's
  // reference standing.
  if (_instance) libvlc_retain(_instance);
}

VideoPlayerWrapper::~VideoPlayerWrapper() {
  // The player goes first: its callbacks point at this object and must have ended before the
  // buffers and the mutex are gone.
  releasePlayer();
  if (_instance) libvlc_release(_instance);
}

void VideoPlayerWrapper::releasePlayer() {
  if (_player) {
    // Stopping before the release ends playback, and with it the callbacks into this object.
    libvlc_media_player_stop(_player);
    libvlc_media_player_release(_player);
  }
  if (_media) libvlc_media_release(_media);
  _player = nullptr;
  _media = nullptr;
  // The event manager belongs to the player, so the pointer is merely forgotten, not released.
  _events = nullptr;
}

std::vector<std::string> VideoPlayerWrapper::mediaOptions(int32_t repeat) {
  return {":hwdec=vaapi",      ":ffmpeg-hw",         ":avcodec-hw=dxva2.lo", ":avcodec-hw=any",
          ":avcodec-hw=dxva2", "--avcodec-hw=dxva2", ":avcodec-hw=vaapi",    "input-repeat=" + std::to_string(repeat)};
}

// On success a player exists but is not yet playing. On failure nothing is left open, and the
// error flag is raised so that code polling takeFlags learns of it just as it would of a playback
// error.
bool VideoPlayerWrapper::openLocation(const std::string& location) {
  std::printf("settin' path: %s\n", location.c_str());
  std::fflush(stdout);
  releasePlayer();
  if (_instance && !location.empty()) _media = libvlc_media_new_location(_instance, location.c_str());
  if (_media) {
    // Options count only when added before the player is made from the media.
    for (const std::string& option : mediaOptions(repeat)) libvlc_media_add_option(_media, option.c_str());
    // Starts the parse without waiting for it, so duration and tracks may still be unknown when
    // this method returns.
    libvlc_media_parse_with_options(_media, libvlc_media_parse_local, kParseTimeoutMs);
    _player = libvlc_media_player_new_from_media(_media);
  }
  if (_player) return true;
  RT_TRACE("VLC ERROR - cannot open " + (location.empty() ? std::string("an empty location") : location));
  // The media may exist even though the player could not be made; this frees it.
  releasePlayer();
  raiseError();
  return false;
}

// Call after openLocation and before play: without a player nothing is set, and libvlc picks its
// video output when playback starts.
void VideoPlayerWrapper::setVideoCallbacks() {
  if (!_player) return;
  {
    std::lock_guard guard(_mutex);
    // Empty buffers make newestFrame return an empty frame until format has sized them for the new
    // video.
    _bufferA.clear();
    _bufferB.clear();
  }
  libvlc_video_set_format_callbacks(_player, &VideoPlayerWrapper::format, &VideoPlayerWrapper::cleanup);
  libvlc_video_set_callbacks(_player, &VideoPlayerWrapper::lock, &VideoPlayerWrapper::unlock,
                             &VideoPlayerWrapper::display, this);
}

void VideoPlayerWrapper::attachEvents() {
  if (!_player) return;
  _events = libvlc_media_player_event_manager(_player);
  for (int32_t type : kAttachedEvents)
    libvlc_event_attach(_events, static_cast<libvlc_event_type_t>(type), &VideoPlayerWrapper::onEvent, this);
}

void VideoPlayerWrapper::play() {
  if (_player) libvlc_media_player_play(_player);
}

void VideoPlayerWrapper::togglePause() {
  // libvlc's pause call is itself a toggle, so this also resumes a paused video.
  if (_player) libvlc_media_player_pause(_player);
}

void VideoPlayerWrapper::stop() {
  if (_player) libvlc_media_player_stop(_player);
}

void VideoPlayerWrapper::setPosition(double position) {
  // The position is a fraction of the whole, 0.0 the start and 1.0 the end.
  if (_player) libvlc_media_player_set_position(_player, static_cast<float>(position));
}

int64_t VideoPlayerWrapper::getTime() const { return _player ? libvlc_media_player_get_time(_player) : 0; }

// The player's own frame-rate query is deprecated in libvlc 3: the media's video track tells the same.
double VideoPlayerWrapper::getFPS() const {
  if (!_player || !_media) return 0;
  libvlc_media_track_t** tracks = nullptr;
  const unsigned count = libvlc_media_tracks_get(_media, &tracks);
  double fps = 0;
  // Stops at the first video track with a usable rate. A rate of 30000/1001 gives about 29.97; a
  // zero denominator is skipped, and 0 is returned if no track qualifies.
  for (unsigned i = 0; i < count && fps == 0; ++i) {
    const libvlc_media_track_t* track = tracks[i];
    if (track->i_type == libvlc_track_video && track->video && track->video->i_frame_rate_den != 0)
      fps = static_cast<double>(track->video->i_frame_rate_num) / track->video->i_frame_rate_den;
  }
  if (tracks) libvlc_media_tracks_release(tracks, count);
  return fps;
}

int32_t VideoPlayerWrapper::getVolume() const { return _player ? libvlc_audio_get_volume(_player) : 0; }

void VideoPlayerWrapper::setVolume(double percent) {
  if (!_player) return;
  // NaN and both infinities become 0 as well, since std::min would not catch them all and casting
  // NaN to an integer is undefined. 150 ends as 100, and 55.9 as 55.
  if (!std::isfinite(percent) || percent < 0) percent = 0;
  _appliedVolume = static_cast<int32_t>(std::min(percent, 100.0));
  libvlc_audio_set_volume(_player, _appliedVolume);
}

void VideoPlayerWrapper::setFullscreen(bool on) {
  if (_player) libvlc_set_fullscreen(_player, on ? 1 : 0);
}

bool VideoPlayerWrapper::videoSize(uint32_t& width, uint32_t& height) const {
  unsigned w = 0, h = 0;
  // libvlc returns nonzero while it has no video size. The caller's variables are written only on
  // success.
  if (!_player || libvlc_video_get_size(_player, 0, &w, &h) != 0 || w == 0 || h == 0) return false;
  width = w;
  height = h;
  return true;
}

int64_t VideoPlayerWrapper::mediaDuration() const { return _media ? libvlc_media_get_duration(_media) : 0; }

int64_t VideoPlayerWrapper::playerLength() const { return _player ? libvlc_media_player_get_length(_player) : 0; }

VideoPlayerWrapper::Frame VideoPlayerWrapper::newestFrame() const {
  // lock flips _toggle as it picks a buffer, so true means B was written last and false means A.
  // The frame points into that buffer rather than holding a copy, so it is good only until the
  // buffer is refilled or resized.
  const std::vector<uint8_t>& buffer = _toggle ? _bufferB : _bufferA;
  if (buffer.empty()) return {};
  return {buffer.data(), buffer.size(), _width, _pitch, _lines};
}

PlayerEventFlags VideoPlayerWrapper::takeFlags() {
  std::lock_guard guard(_mutex);
  PlayerEventFlags pending;
  // A flag at 1 is handed out once and set to -1, so the next call does not report it again. The
  // same event arriving twice between two calls is reported once.
  auto take = [](int32_t& flag, int32_t& out) {
    if (flag != 1) return;
    out = 1;
    flag = -1;
  };
  take(_flags.playing, pending.playing);
  take(_flags.paused, pending.paused);
  take(_flags.stopped, pending.stopped);
  take(_flags.endReached, pending.endReached);
  take(_flags.error, pending.error);
  take(_flags.seekableChanged, pending.seekableChanged);
  // The time is a current value, not a one-off event, so it is copied and not reset.
  pending.time = _flags.time;
  return pending;
}

void VideoPlayerWrapper::raiseError() {
  std::lock_guard guard(_mutex);
  _flags.error = 1;
}

unsigned VideoPlayerWrapper::format(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                    unsigned* pitches, unsigned* lines) {
  VideoPlayerWrapper* w = self(*opaque);
  // RV32 takes four bytes per pixel, hence the pitch of width * 4. A 1280 x 720 video has a pitch
  // of 5120 and 3,686,400 bytes per buffer. The code is exactly four characters, with no
  // terminator.
  std::memcpy(chroma, "RV32", 4);
  pitches[0] = *width * 4;
  lines[0] = *height;
  const size_t bytes = static_cast<size_t>(pitches[0]) * lines[0];
  std::lock_guard guard(w->_mutex);
  w->_bufferA.assign(bytes, 0);
  w->_bufferB.assign(bytes, 0);
  w->_width = *width;
  w->_pitch = pitches[0];
  w->_lines = lines[0];
  // Any nonzero result tells libvlc that the format was accepted; 0 would mean failure.
  return 1;
}

// The buffers are vectors owned by the wrapper, so there is nothing to free when the format ends.
void VideoPlayerWrapper::cleanup(void*) {}

void* VideoPlayerWrapper::lock(void* opaque, void** planes) {
  VideoPlayerWrapper* w = self(opaque);
  w->_mutex.lock();  // held until unlock: the picture is written in between
  // Picks the buffer not shown at the moment: with _toggle false, B is filled and the flip makes B
  // the newest. The flip comes before the pixels are written, so it relies on the mutex staying
  // locked until unlock.
  planes[0] = (w->_toggle ? w->_bufferA : w->_bufferB).data();
  w->_toggle = !w->_toggle;
  return nullptr;
}

// Pairs with lock, which left the mutex held; a return between the two would block event storing
// and takeFlags for good.
void VideoPlayerWrapper::unlock(void* opaque, void*, void* const*) { self(opaque)->_mutex.unlock(); }

// Nothing to do at display time, as lock has already chosen which buffer counts as newest.
void VideoPlayerWrapper::display(void*, void*) {}

void VideoPlayerWrapper::onEvent(const libvlc_event_t* event, void* opaque) {
  // The event's data is a union, so new_time is read only for the event type that fills it.
  const int64_t time = event->type == libvlc_MediaPlayerTimeChanged ? event->u.media_player_time_changed.new_time : 0;
  self(opaque)->storeEvent(event->type, time);
}

void VideoPlayerWrapper::storeEvent(int32_t type, int64_t newTime) {
  // Flags only: libvlc must not be called back from its own event threads.
  std::lock_guard guard(_mutex);
  switch (type) {
    case EVENT_PLAYING: _flags.playing = 1; break;
    case EVENT_PAUSED: _flags.paused = 1; break;
    case EVENT_STOPPED: _flags.stopped = 1; break;
    case EVENT_END_REACHED: _flags.endReached = 1; break;
    case EVENT_ERROR: _flags.error = 1; break;
    // Keeps the low 32 bits of the millisecond time: values up to 2147483647, nearly 25 days, are
    // unchanged and larger ones wrap.
    case EVENT_TIME_CHANGED: _flags.time = static_cast<int32_t>(static_cast<uint32_t>(newTime)); break;
    case EVENT_SEEKABLE_CHANGED: _flags.seekableChanged = 1; break;
    default: break;
  }
}

}  // namespace vlc
