#pragma once
// The engine's default font names, its built-in images, and the turning of
// loosely typed graphic sources into bitmaps and cache keys. Static only.
//
// The built-in images ("flixel/images/logo/default.png", the placeholder a
// sprite shows without a graphic, and "flixel/images/ui/button.png", the
// default button sheet) are drawn here in code; they answer under their
// ids before the asset library is asked. So does the built-in sound
// "flixel/sounds/beep" (".ogg"), a short tone synthesised and encoded here,
// and the splash screen's jingle "flixel/sounds/flixel" (".ogg").

#include <string>

#include "engine/system/FlxGraphicSource.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {
class BitmapData;
class Graphics;
}  // namespace platform::display
namespace platform::media {
class Sound;
}
namespace platform::rt {
class ClassInfo;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

namespace flixel::system {

class FlxAssets : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxAssets, platform::rt::Object)
 public:
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;

  FlxAssets() = delete;

  static constexpr const char* DEFAULT_LOGO = "flixel/images/logo/default.png";
  static constexpr const char* DEFAULT_BUTTON = "flixel/images/ui/button.png";
  static constexpr const char* SOUND_EXT = ".ogg";
  static constexpr const char* BEEP_SOUND = "flixel/sounds/beep";
  static constexpr const char* SPLASH_SOUND = "flixel/sounds/flixel";

  // Family names; set by the start-up.
  static std::string FONT_DEFAULT;
  static std::string FONT_DEBUGGER;

  // A bitmap stays itself, a class gives a new instance, a key its asset's
  // bitmap (the library is not asked for a key it does not have); null
  // otherwise.
  static BitmapRef resolveBitmapData(const FlxGraphicSource& graphic);
  // The given key when there is one; else a class's name, a key itself, or
  // empty.
  static std::string resolveKey(const FlxGraphicSource& graphic, const std::string& key = "");
  // A new bitmap on every call, past the library's own cache; null for an
  // id it does not have.
  static BitmapRef getBitmapData(const std::string& id);
  static BitmapRef getBitmapFromClass(const platform::rt::ClassInfo* source);
  // The library's sound for id + ".ogg", from the library's own cache while
  // it is enabled (a second call gives the same sound); null when the
  // library has no such sound.
  static platform::rt::Ref<platform::media::Sound> getSound(const std::string& id);
  // The virtual pad's frames: a new picture (cached under a "pixels" key)
  // on every call, cut by its packer description.
  static platform::rt::Ref<flixel::graphics::frames::FlxAtlasFrames> getVirtualInputFrames();
  // Five filled polygons in a 100 x 100 box.
  static void drawLogo(platform::display::Graphics* graph);

  // A drawn image served under a fixed key, in front of the library (a
  // layer above the engine registers its own this way at start-up).
  using ImageDrawer = BitmapRef (*)();
  static void registerBuiltInImage(const std::string& id, ImageDrawer draw);

  // The asset library, with the built-in images in front. A key the library
  // refuses counts as absent.
  static bool exists(const std::string& id);
  static std::string getText(const std::string& id);

  // The bitmap cache's hooks into the platform.
  static int32_t maxTextureSize();
  static void forgetCachedBitmap(const std::string& id);

 private:
  static BitmapRef builtInImage(const std::string& id);
};

}  // namespace flixel::system
