/*
 * Drives a libvlc player from the main thread and turns its decoded pictures into bitmap data.
 * Reaching the stage makes the player and hooks the frame event; play opens a location, and vLoop
 * then takes the pending player events before it copies a picture. The first Playing event leads
 * to videoInitComplete, which sizes the bitmap and is retried on later frames while the size is
 * unknown. isPlaying and bufferMem gate the copying, initComplete gates the volume.
 */
#include "platform/video/VlcBitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/Error.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

namespace vlc {

using platform::display::Event;
using platform::rt::Callable;
using platform::rt::Ref;

std::vector<std::string> VlcBitmap::instanceArguments;

namespace {

// A callback may release the object that holds it (the cut-scene player
// disposes the bitmap from onComplete): it runs from a copy.
void notify(const Callable& callback) {
  if (Callable keep = callback) keep();
}

constexpr double kWideRatio = 16.0 / 9.0;

}  // namespace

VlcBitmap::VlcBitmap() : Bitmap(nullptr, platform::display::PixelSnapping::AUTO, true) { init(); }

VlcBitmap::~VlcBitmap() = default;

// The bound callbacks are kept in members because removing a listener needs the same one that was
// added.
void VlcBitmap::init() {
  _onAdded = Callable::bind(this, &VlcBitmap::onAddedToStage);
  _onResize = Callable::bind(this, &VlcBitmap::onResize);
  _onFrame = Callable::bind(this, &VlcBitmap::vLoop);
  addEventListener(Event::ADDED_TO_STAGE, _onAdded);
}

// Unhooks itself first, so taking the bitmap off the stage and adding it back neither makes a
// second player nor registers the frame loop twice.
void VlcBitmap::onAddedToStage(Ref<Event>) {
  removeEventListener(Event::ADDED_TO_STAGE, _onAdded);
  libvlc = std::make_unique<VideoPlayerWrapper>(instanceArguments);
  _stage = get_stage();
  if (auto* stage = get_stage()) {
    stage->addEventListener(Event::RESIZE, _onResize);
    stage->addEventListener(Event::ENTER_FRAME, _onFrame);
  }
}

// Takes the stage's height and derives a 16:9 width from it, whatever the video's own shape: 720
// gives 1280. The setters record both, so a video that becomes ready later gets this size.
void VlcBitmap::onResize(Ref<Event>) {
  auto* stage = _stage.get();
  if (!stage) return;
  set_height(stage->get_stageHeight());
  set_width(stage->get_stageHeight() * kWideRatio);
}

// Without a player this returns before onPlay. After a failed open onPlay still runs, and the
// error flag raised by openLocation brings onError on a later checkFlags.
void VlcBitmap::play(const std::optional<std::string>& source) {
  if (!libvlc) {
    RT_TRACE("VLC ERROR - the video bitmap is not on the stage yet; nothing to play with");
    return;
  }
  libvlc->repeat = repeat;
  if (source) {
    if (libvlc->openLocation(*source)) {
      if (!inWindow) libvlc->setVideoCallbacks();
      // Attached before playback starts so that the first Playing event is not missed: the
      // hand-over in statusOnPlaying hangs on it.
      libvlc->attachEvents();
      libvlc->play();
      if (inWindow) libvlc->setFullscreen(fullscreen);
      else nativeVolume(0);  // silent until the Playing event's hand-over sets the volume
    }
  } else {
    libvlc->play();
  }
  notify(onPlay);
}

void VlcBitmap::stop() {
  isPlaying = false;
  if (libvlc) libvlc->stop();
  notify(onStop);
}

// Clearing isPlaying stops render from copying, so the last picture stays up. The native call is a
// toggle, not a set: pause and resume have to alternate for isPlaying to match the player.
void VlcBitmap::pause() {
  isPlaying = false;
  if (libvlc) libvlc->togglePause();
  notify(onPause);
}

void VlcBitmap::resume() {
  isPlaying = true;
  if (libvlc) libvlc->togglePause();
  notify(onResume);
}

void VlcBitmap::seek(double position) {
  if (libvlc) libvlc->setPosition(position);
  notify(onSeek);
}

int32_t VlcBitmap::getTime() const { return get_ready() ? static_cast<int32_t>(libvlc->getTime()) : 0; }

double VlcBitmap::getFPS() const { return get_ready() ? libvlc->getFPS() : 0; }

double VlcBitmap::getVolume() const { return get_ready() ? libvlc->getVolume() : 0; }

// A call before the video is ready is dropped, unlike set_volume, which also stores the value for
// videoInitComplete to apply. 0.5 reaches the player as 50.
void VlcBitmap::setVolume(double value) {
  if (get_ready()) nativeVolume(value * 100);
}

double VlcBitmap::set_volume(double value) {
  if (get_ready()) nativeVolume(value * 100);
  return volume = value;
}

// Leaves `volume` untouched, which lets play silence a new video without losing the level to
// restore.
void VlcBitmap::nativeVolume(double percent) {
  if (libvlc) libvlc->setVolume(percent);
}

double VlcBitmap::set_width(double value) {
  _width = value;
  Bitmap::set_width(value);
  return value;
}

double VlcBitmap::set_height(double value) {
  _height = value;
  Bitmap::set_height(value);
  return value;
}

void VlcBitmap::clearCallbacks() {
  onVideoReady = onPlay = onStop = onPause = onResume = onSeek = onProgress = onComplete = onError = nullptr;
}

// Stops the player directly rather than through stop(), so onStop does not run. Don't call it with
// frameMutex held: stopping waits for the decoder, which may be waiting for that mutex.
void VlcBitmap::dispose() {
  if (libvlc) libvlc->stop();
  if (auto* stage = _stage.get()) stage->removeEventListener(Event::ENTER_FRAME, _onFrame);
  clearCallbacks();
  bufferMem.reset();
  isPlaying = false;
  isDisposed = true;
  // Nothing reads the player any more: its threads and buffers go now.
  libvlc.reset();
}

// Events go first: an end or a dispose seen now clears isPlaying before render tests it, and a
// video that has just become ready can be copied at once.
void VlcBitmap::vLoop(Ref<Event>) {
  checkFlags();
  render();
}

void VlcBitmap::checkFlags() {
  if (isDisposed || !libvlc) return;
  const PlayerEventFlags flags = libvlc->takeFlags();  // the mutex is released again here
  // A handler may end the video (the cut-scene player disposes it): the rest is moot then.
  auto live = [this] { return !isDisposed; };
  if (flags.playing == 1) statusOnPlaying();
  else if (_sizePending) videoInitComplete();
  if (live() && flags.paused == 1) statusOnPaused();
  if (live() && flags.stopped == 1) statusOnStopped();
  if (live() && flags.endReached == 1) statusOnEndReached();
  // takeFlags leaves the time as stored, so this also runs on frames without a new report,
  // starting from 0, and onProgress follows the frame rate.
  if (live() && flags.time != -1) statusOnTimeChanged(flags.time);
  if (live() && flags.error == 1) statusOnError();
  if (live() && flags.seekableChanged == 1) statusOnSeekableChanged(1);
}

void VlcBitmap::render() {
  const int32_t t = platform::app::Lib::getTimer();
  // With oldTime at 1000, a call at 1028 is turned away and one at 1029 goes on. At 60 frames per
  // second, about 16.7 ms each, that copies roughly every second frame.
  if (t - oldTime <= COPY_INTERVAL_MS) return;
  oldTime = t;
  if (!isPlaying || !bufferMem || !libvlc) return;
  std::string failure;
  {
    // Held for the whole upload, because the frame points into a buffer the decoder may write
    // again once it gets the mutex.
    std::lock_guard guard(libvlc->frameMutex());
    const VideoPlayerWrapper::Frame frame = libvlc->newestFrame();
    if (!frame.data) return;
    bufferMem = std::span<const uint8_t>(frame.data, frame.size);
    try {
      upload(frame);
    } catch (const platform::rt::Error& e) {
      failure = e.what();
    }
    // Drops the view before the mutex is released, yet keeps the optional set: an unset one would
    // stop later copies.
    bufferMem = std::span<const uint8_t>();
  }
  if (failure.empty()) return;
  // Outside the mutex: ending the video stops the player, which waits for the decoder.
  RT_TRACE("error: " + failure);
  statusOnError();
}

void VlcBitmap::upload(const VideoPlayerWrapper::Frame& frame) {
  platform::display::BitmapData* data = get_bitmapData().get();
  if (!data || data->get_disposed()) throw platform::display::Error("the video's bitmap data is gone");
  // Only whole rows the decoder wrote, and no wider than the bitmap.
  const int32_t rows = std::min({videoHeight, data->get_height(), static_cast<int32_t>(frame.lines),
                                 static_cast<int32_t>(frame.pitch ? frame.size / frame.pitch : 0)});
  // Four bytes make a pixel. For a 640 wide video with a pitch of 2624, a row has room for 656
  // pixels; 640 are copied and the 64 bytes left over are skipped by stepping the source by pitch.
  const int32_t cols = std::min({videoWidth, data->get_width(), static_cast<int32_t>(frame.pitch / 4)});
  if (rows <= 0 || cols <= 0) return;
  std::span<uint32_t> pixels = data->writablePixels();
  const auto stride = static_cast<size_t>(data->get_width());
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* src = frame.data + static_cast<size_t>(y) * frame.pitch;
    uint32_t* dst = pixels.data() + static_cast<size_t>(y) * stride;
    if constexpr (std::endian::native == std::endian::little) {
      // B G R X read as one little-endian word is 0xXXRRGGBB already.
      std::memcpy(dst, src, static_cast<size_t>(cols) * 4);
      // The X byte is filler that would be read as alpha: bytes 10 20 30 00 (hex) load as
      // 0x00302010 and become 0xFF302010.
      for (int32_t x = 0; x < cols; ++x) dst[x] |= 0xFF000000u;
    } else {
      for (int32_t x = 0; x < cols; ++x, src += 4)
        dst[x] = 0xFF000000u | (uint32_t{src[2]} << 16) | (uint32_t{src[1]} << 8) | uint32_t{src[0]};
    }
  }
}

void VlcBitmap::videoInitComplete() {
  if (!libvlc) return;
  uint32_t w = 0, h = 0;
  if (!libvlc->videoSize(w, h)) {
    // Not known to the player yet: the size the decoder's format agreed to.
    std::lock_guard guard(libvlc->frameMutex());
    w = libvlc->get_formatWidth();
    h = libvlc->get_formatHeight();
  }
  // Playing can come before the first picture: the hand-over asks again next frame.
  _sizePending = w == 0 || h == 0;
  if (_sizePending) return;
  videoWidth = static_cast<int32_t>(w);
  videoHeight = static_cast<int32_t>(h);
  duration = static_cast<double>(libvlc->mediaDuration());
  length = static_cast<double>(libvlc->playerLength());
  if (auto old = get_bitmapData()) old->dispose();
  set_bitmapData(platform::rt::make<platform::display::BitmapData>(videoWidth, videoHeight, true, 0));
  frameRect = platform::rt::make<platform::geom::Rectangle>(0, 0, videoWidth, videoHeight);
  set_smoothing(true);
  // A size set earlier, by onResize or the owner, wins over the video's own.
  set_width(_width.value_or(videoWidth));
  set_height(_height.value_or(videoHeight));
  bufferMem = std::span<const uint8_t>();
  frameSize = videoWidth * videoHeight * 4;
  // get_ready holds here because statusOnPlaying set initComplete first; this ends the silence
  // begun in play.
  if (get_ready()) nativeVolume(volume * 100);
  initComplete = true;
  notify(onVideoReady);
}

// Acts on the first Playing event only. libvlc raises it again after a pause, and running the
// hand-over then would replace the bitmap data and its picture.
void VlcBitmap::statusOnPlaying() {
  if (initComplete) return;
  isPlaying = true;
  initComplete = true;
  videoInitComplete();
}

void VlcBitmap::statusOnPaused() {
  isPlaying = false;
  notify(onPause);
}

void VlcBitmap::statusOnStopped() {
  isPlaying = false;
  notify(onStop);
}

void VlcBitmap::statusOnEndReached() {
  isPlaying = false;
  notify(onComplete);
}

// Reached from the player's error flag, which a failed open raises too, and from a failed upload,
// with the mutex released in both cases.
void VlcBitmap::statusOnError() {
  RT_TRACE("VLC ERROR - File not found?");
  notify(onError);
}

void VlcBitmap::statusOnTimeChanged(int32_t newTime) {
  time = newTime;
  notify(onProgress);
}

void VlcBitmap::statusOnSeekableChanged(int32_t) { notify(onSeek); }

}  // namespace vlc

RT_REFLECT(vlc::VlcBitmap, "vlc.VlcBitmap") {
  using T = vlc::VlcBitmap;
  using platform::rt::Value;
  c.constructor<>();
  c.field("videoWidth", &T::videoWidth);
  c.field("videoHeight", &T::videoHeight);
  c.field("repeat", &T::repeat);
  c.field("duration", &T::duration);
  c.field("length", &T::length);
  c.field("inWindow", &T::inWindow);
  c.field("initComplete", &T::initComplete);
  c.field("fullscreen", &T::fullscreen);
  c.field("isDisposed", &T::isDisposed);
  c.field("isPlaying", &T::isPlaying);
  c.field("time", &T::time);
  c.field("onVideoReady", &T::onVideoReady);
  c.field("onPlay", &T::onPlay);
  c.field("onStop", &T::onStop);
  c.field("onPause", &T::onPause);
  c.field("onResume", &T::onResume);
  c.field("onSeek", &T::onSeek);
  c.field("onProgress", &T::onProgress);
  c.field("onComplete", &T::onComplete);
  c.field("onError", &T::onError);
  c.field("frameSize", &T::frameSize);
  c.field("oldTime", &T::oldTime);
  c.field("frameRect", &T::frameRect);
  c.property("width", &T::get_width, &T::set_width);
  c.property("height", &T::get_height, &T::set_height);
  c.property("volume", &T::get_volume, &T::set_volume);
  c.method("init", &T::init);
  c.method("onAddedToStage", &T::onAddedToStage);
  c.method("onResize", &T::onResize);
  // The null default makes a call without arguments continue the current media.
  c.method("play", &T::play, {Value()});
  c.method("stop", &T::stop);
  c.method("pause", &T::pause);
  c.method("resume", &T::resume);
  c.method("seek", &T::seek);
  c.method("getTime", &T::getTime);
  c.method("getFPS", &T::getFPS);
  c.method("getVolume", &T::getVolume);
  c.method("setVolume", &T::setVolume);
  c.method("dispose", &T::dispose);
  c.method("vLoop", &T::vLoop);
  c.method("checkFlags", &T::checkFlags);
  c.method("render", &T::render);
  c.method("videoInitComplete", &T::videoInitComplete);
  c.method("statusOnPlaying", &T::statusOnPlaying);
  c.method("statusOnPaused", &T::statusOnPaused);
  c.method("statusOnStopped", &T::statusOnStopped);
  c.method("statusOnEndReached", &T::statusOnEndReached);
  c.method("statusOnError", &T::statusOnError);
  c.method("statusOnTimeChanged", &T::statusOnTimeChanged);
  c.method("statusOnSeekableChanged", &T::statusOnSeekableChanged);
}
