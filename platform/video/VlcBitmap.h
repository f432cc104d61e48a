#pragma once
// A bitmap whose pixels come from a video decoded by libvlc. Once on the
// stage it makes its native player; `play` opens a location and decoding
// starts into two memory buffers. On every "enterFrame" the main thread
// hands the player's events to the status handlers (and so to the
// notification callbacks) and, at most once per 29 ms, copies the newest
// picture into the bitmap data, fully opaque.
//
// All operations run on the main thread; see VideoPlayerWrapper for what the
// decoder and event threads do.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/WeakRef.h"
#include "platform/video/VideoPlayerWrapper.h"

namespace platform::display {
class Stage;
}
namespace platform::geom {
class Rectangle;
}

namespace vlc {

class VlcBitmap : public platform::display::Bitmap {
  RT_DECLARE_CLASS(VlcBitmap, platform::display::Bitmap)
 public:
  // The shortest gap between two frame copies is this plus 1 ms.
  static constexpr int32_t COPY_INTERVAL_MS = 28;

  // The arguments every new libvlc instance is made with; empty (the
  // default) gives the library's own. Headless runs use "--no-xlib",
  // "--aout=dummy" and "--quiet".
  static std::vector<std::string> instanceArguments;

  VlcBitmap();
  ~VlcBitmap() override;

  void init();
  void onAddedToStage(platform::rt::Ref<platform::display::Event> event);
  void onResize(platform::rt::Ref<platform::display::Event> event);

  // Opens `source` (a location) and starts playing it silently; without a
  // source continues the current media. Then `onPlay`.
  void play(const std::optional<std::string>& source = std::nullopt);
  void stop();
  void pause();
  // The same pause toggle as `pause`.
  void resume();
  void seek(double position);
  int32_t getTime() const;
  double getFPS() const;
  double getVolume() const;
  void setVolume(double value);
  // Stops the player, stops the frame copies and clears the callbacks; the
  // native player is released.
  void dispose();
  void vLoop(platform::rt::Ref<platform::display::Event> event);

  // The flag hand-over and the frame copy, the two halves of vLoop.
  void checkFlags();
  void render();
  void videoInitComplete();

  void statusOnPlaying();
  void statusOnPaused();
  void statusOnStopped();
  void statusOnEndReached();
  void statusOnError();
  void statusOnTimeChanged(int32_t newTime);
  void statusOnSeekableChanged(int32_t value);

  // The display size last set (0 while none was).
  double get_width() const { return _width.value_or(0); }
  double set_width(double value);
  double get_height() const { return _height.value_or(0); }
  double set_height(double value);
  double get_volume() const { return volume; }
  double set_volume(double value);

  // The native player (null before the bitmap reached the stage and after dispose).
  VideoPlayerWrapper* get_libvlc() const { return libvlc.get(); }
  bool get_ready() const { return libvlc && initComplete; }

  int32_t videoWidth = 0;
  int32_t videoHeight = 0;
  int32_t repeat = 0;
  double duration = 0;
  double length = 0;
  bool inWindow = false;
  bool initComplete = false;
  bool fullscreen = false;
  double volume = 1.0;
  bool isDisposed = false;
  bool isPlaying = false;
  int32_t time = 0;
  platform::rt::Callable onVideoReady;
  platform::rt::Callable onPlay;
  platform::rt::Callable onStop;
  platform::rt::Callable onPause;
  platform::rt::Callable onResume;
  platform::rt::Callable onSeek;
  platform::rt::Callable onProgress;
  platform::rt::Callable onComplete;
  platform::rt::Callable onError;
  // The native picture being copied: a view, no bytes of its own; unset
  // before videoInitComplete and after dispose.
  std::optional<std::span<const uint8_t>> bufferMem;
  std::unique_ptr<VideoPlayerWrapper> libvlc;
  int32_t frameSize = 0;
  int32_t oldTime = 0;
  platform::rt::Ref<platform::geom::Rectangle> frameRect;

 private:
  // The picture into the bitmap data: videoWidth x videoHeight pixels, rows
  // at the decoder's pitch, B G R X to opaque 0xFFRRGGBB. Throws the display
  // kit's Error when there is no bitmap data to copy into.
  void upload(const VideoPlayerWrapper::Frame& frame);
  void nativeVolume(double percent);
  void clearCallbacks();

  std::optional<double> _width;
  std::optional<double> _height;
  // Playing came before libvlc knew the picture size.
  bool _sizePending = false;
  platform::rt::WeakRef<platform::display::Stage> _stage;
  platform::rt::Callable _onAdded;
  platform::rt::Callable _onResize;
  platform::rt::Callable _onFrame;
};

}  // namespace vlc
