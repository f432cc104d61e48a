#pragma once
// A video cut-scene: plays one file in a video bitmap laid over the whole
// game (above every camera, at the window's height and a 16:9 width), keeps
// its volume with the game's master volume, pauses with the window focus
// and, when the video has ended or could not be played, takes the bitmap
// away and runs `finishCallback` once. There is no skipping.
//
// The object lives as long as its bitmap's callbacks hold it: until the end.

#include <string>

#include "engine/core/FlxBasic.h"
#include "platform/display/Event.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/WeakRef.h"
#include "platform/video/VlcBitmap.h"

namespace platform::display {
class Stage;
}

class FlxVideo : public flixel::FlxBasic {
  RT_DECLARE_CLASS(FlxVideo, flixel::FlxBasic)
 public:
  // The bitmap of the newest video; kept after that video is over.
  static platform::rt::Ref<vlc::VlcBitmap> vlcBitmap;

  // Starts playing `name` (a path) at once.
  explicit FlxVideo(const std::string& name);

  // The location handed to libvlc: a file URI of the canonical absolute
  // path (percent-encoded), a drive-letter path as "file:///" + the path, a
  // "file://" location as it is. Other schemes (the network) are refused
  // with a trace and give "", which fails to open.
  static std::string checkFile(const std::string& fileName);
  // The master volume into the newest bitmap: silent when muted or at most
  // 0.01, else half plus half the master volume.
  void fixVolume(platform::rt::Ref<platform::display::Event> event);
  void onVLCComplete();
  void onVLCError();

  // Window focus, forwarded by every screen.
  static void onFocus();
  static void onFocusLost();

  platform::rt::Callable finishCallback;

 private:
  // The bitmap stopped, disposed and off the display list, the volume
  // listener gone, then the callback; only the first time.
  void finish();

  platform::rt::WeakRef<vlc::VlcBitmap> _bitmap;
  platform::rt::WeakRef<platform::display::Stage> _stage;
  platform::rt::Callable _fixVolume;
  bool _finished = false;
};
