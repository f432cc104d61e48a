#pragma once
// The graphic cache behind FlxG.bitmap: graphics by exact string key, the
// keys themselves (plain, unique, and those of padded sheets), turning any
// graphic source into a cached graphic, removal singly and in bulk, and the
// platform events the graphics must hear of. Walks over the cache run on a
// snapshot of the keys, so entries may go during a walk. Every removal drops
// the key before destroying, so the cache never hands out a destroyed
// graphic.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxGraphicSource.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace platform::display {
class BitmapData;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::system::frontEnds {

class BitmapFrontEnd : public platform::rt::Object {
  RT_DECLARE_CLASS(BitmapFrontEnd, platform::rt::Object)
 public:
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;

  BitmapFrontEnd();
  ~BitmapFrontEnd() override;

  // The render context's largest texture side; 0 without a context.
  int32_t get_maxTextureSize() const;
  // A frame over a 10 x 10 white bitmap, made on first use.
  platform::rt::Ref<flixel::graphics::frames::FlxFrame> get_whitePixel();
  // True for a graphic the front end keeps for the engine's own drawing
  // (the white pixel): memory clean-ups outside the engine leave it alone.
  bool isEngineGraphic(const GraphicRef& graphic) const;

  GraphicRef get(const std::string& key) const;
  bool checkCache(const std::string& key) const;
  GraphicRef addGraphic(const GraphicRef& graphic);
  // A graphic, a bitmap or (anything else, as text) an asset key.
  GraphicRef add(const FlxGraphicSource& graphic, bool unique = false, const std::string& key = "");
  GraphicRef create(int32_t width, int32_t height, uint32_t color, bool unique = false, const std::string& key = "");
  // The first key whose graphic holds this very bitmap; empty for none.
  std::string findKeyForBitmap(const BitmapRef& bmd) const;
  std::string getKeyForClass(const platform::rt::ClassInfo* source) const;

  // The user key, else the system key; made unique when asked or when empty.
  std::string generateKey(const std::string& systemKey, const std::string& userKey, bool unique = false);
  // baseKey itself while free, else baseKey and the next number of a
  // counter shared by all base keys. An empty base is "pixels".
  std::string getUniqueKey(const std::string& baseKey = "pixels");
  std::string getKeyWithSpacesAndBorders(const std::string& key,
                                         const platform::rt::Ref<flixel::math::FlxPoint>& frameSize = nullptr,
                                         const platform::rt::Ref<flixel::math::FlxPoint>& frameSpacing = nullptr,
                                         const platform::rt::Ref<flixel::math::FlxPoint>& frameBorder = nullptr,
                                         const platform::rt::Ref<flixel::math::FlxRect>& region = nullptr);

  // Drops the entry (and the asset library's cached bitmap of the key)
  // without destroying the graphic.
  void removeKey(const std::string& key);
  void remove(const GraphicRef& graphic);
  void removeByKey(const std::string& key);
  // Only for a use count of exactly 0 on a graphic that is not persistent.
  void removeIfNoUse(const GraphicRef& graphic);
  void clearUnused();
  void dumpCache();
  void undumpCache();
  // Destroys every graphic that is neither persistent nor in use (every state switch).
  void clearCache();
  // Destroys every graphic, persistent ones too (game resets).
  void reset();
  // Restores graphics after the render context was lost.
  void onContext();
  // The asset registry's "change" listener.
  void onAssetsReload(platform::rt::Ref<platform::rt::Object> event);

  // Read and edited directly by the game's memory clean-up.
  std::unordered_map<std::string, GraphicRef> _cache;

 private:
  std::vector<std::string> snapshotKeys() const;

  int32_t _lastUniqueKeyIndex = 0;
  platform::rt::Ref<flixel::graphics::frames::FlxFrame> _whitePixel;
};

}  // namespace flixel::system::frontEnds
