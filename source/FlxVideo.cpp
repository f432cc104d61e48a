/*
 * Shows a video over the game and takes it away when it ends or fails. The constructor sizes the
 * bitmap, hooks up the end, error and volume callbacks and only then starts playback with the
 * location checkFile built. Both ending callbacks meet in finish(). Volume and focus act on the
 * shared vlcBitmap, the newest one, while finish() works on the player's own weak _bitmap, so an
 * older player that ends late leaves a newer video alone.
 */
#include "FlxVideo.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::Callable;
using platform::rt::Ref;

Ref<vlc::VlcBitmap> FlxVideo::vlcBitmap;

namespace {

constexpr double kWideRatio = 16.0 / 9.0;

platform::display::Stage* currentStage() {
  if (const auto& root = platform::app::Lib::get_current(); root && root->get_stage()) return root->get_stage();
  return FlxG::game ? FlxG::game->get_stage() : nullptr;
}

// A path as the path part of a file URI: unreserved characters, "/" and ":"
// stay, every other byte is percent-encoded.
std::string encodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned, since a negative char would index outside hex. A space (0x20)
  // becomes "%20", and "%" itself becomes "%25", so the path must not be encoded beforehand.
  for (unsigned char c : path) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~' || c == '/' || c == ':';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// "scheme://" at the start, the scheme as URIs spell it.
bool hasScheme(const std::string& name) {
  size_t end = name.find("://");
  if (end == std::string::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (size_t i = 1; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c) && c != '+' && c != '.' && c != '-') return false;
  }
  return true;
}

bool isDrivePath(const std::string& name) {
  return name.size() >= 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
         (name[2] == '/' || name[2] == '\\');
}

}  // namespace

FlxVideo::FlxVideo(const std::string& name) {
  vlcBitmap = platform::rt::make<vlc::VlcBitmap>();
  // Weak, because the callbacks set below make the bitmap hold this player; a strong reference
  // back would be a cycle.
  _bitmap = vlcBitmap;
  platform::display::Stage* stage = currentStage();
  _stage = stage;
  if (stage) {
    vlcBitmap->set_height(stage->get_stageHeight());
    vlcBitmap->set_width(stage->get_stageHeight() * kWideRatio);
  }
  // The callbacks hold this player: nothing else does.
  Ref<FlxVideo> self(this);
  vlcBitmap->onComplete = Callable::from([self] { self->onVLCComplete(); });
  vlcBitmap->onError = Callable::from([self] { self->onVLCError(); });
  // Kept in a member so that finish() can hand removeEventListener the same Callable.
  _fixVolume = Callable::bind(this, &FlxVideo::fixVolume);
  if (stage) stage->addEventListener(platform::display::Event::ENTER_FRAME, _fixVolume);
  vlcBitmap->repeat = 0;
  vlcBitmap->inWindow = false;
  vlcBitmap->fullscreen = false;
  fixVolume(nullptr);
  FlxG::addChildBelowMouse(vlcBitmap);
  vlcBitmap->play(checkFile(name));
}

std::string FlxVideo::checkFile(const std::string& fileName) {
  // Tested before hasScheme, which would match "file" too and refuse it.
  if (fileName.rfind("file://", 0) == 0) return fileName;
  if (hasScheme(fileName)) {
    RT_TRACE("Videos play from files only; refusing " + fileName);
    return "";
  }
  if (isDrivePath(fileName)) {
    std::string path = fileName;
    for (char& c : path)
      if (c == '\\') c = '/';
    return "file:///" + encodePath(path);
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = fs::absolute(fs::path(fileName), ec);
  if (ec) return "";
  fs::path canonical = fs::weakly_canonical(path, ec);
  return "file://" + encodePath((ec ? path.lexically_normal() : canonical).string());
}

void FlxVideo::fixVolume(Ref<platform::display::Event>) {
  if (!vlcBitmap) return;
  // A master volume of 0.5 gives 0.75 and 0.02 gives 0.51; without a sound front end the result is
  // 0.
  double master = FlxG::sound ? FlxG::sound->get_volume() : 0;
  bool audible = FlxG::sound && !FlxG::sound->muted && master > 0.01;
  // One assignment a frame: a passing 0 would be heard as a click.
  vlcBitmap->set_volume(audible ? master * 0.5 + 0.5 : 0);
}

void FlxVideo::onVLCComplete() { finish(); }

void FlxVideo::onVLCError() {
  RT_TRACE("An error has occured while trying to load the video.\nPlease, check if the file you're loading exists.");
  // A failed video must not stay over the game either.
  finish();
}

void FlxVideo::finish() {
  if (_finished) return;
  // Set before stop() and dispose(), so a callback they set off cannot run the teardown again.
  _finished = true;
  Ref<FlxVideo> keep(this);  // disposing drops the callbacks that hold this player
  if (Ref<vlc::VlcBitmap> bitmap = _bitmap.lock()) {
    bitmap->stop();
    bitmap->dispose();
    if (FlxG::game && FlxG::game->contains(bitmap)) FlxG::game->removeChild(bitmap);
  }
  if (auto* stage = _stage.get()) stage->removeEventListener(platform::display::Event::ENTER_FRAME, _fixVolume);
  // Runs last, when the bitmap is off the display and the listener gone, so the callback may start
  // another video. The copy stays valid if the callback replaces finishCallback.
  if (Callable callback = finishCallback) callback();
}

void FlxVideo::onFocus() {
  if (vlcBitmap) vlcBitmap->resume();
}

void FlxVideo::onFocusLost() {
  if (vlcBitmap) vlcBitmap->pause();
}

RT_REFLECT(FlxVideo, "FlxVideo") {
  c.constructor<std::string>();
  c.staticField("vlcBitmap", &FlxVideo::vlcBitmap);
  c.field("finishCallback", &FlxVideo::finishCallback);
  c.staticMethod("checkFile", &FlxVideo::checkFile);
  c.method("fixVolume", &FlxVideo::fixVolume);
  c.method("onVLCComplete", &FlxVideo::onVLCComplete);
  c.method("onVLCError", &FlxVideo::onVLCError);
  c.staticMethod("onFocus", &FlxVideo::onFocus);
  c.staticMethod("onFocusLost", &FlxVideo::onFocusLost);
}
