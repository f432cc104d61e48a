#pragma once
// One platform bitmap with what the engine keeps about it: its key in the
// bitmap cache, where the pixels came from (asset key or bitmap class) so
// they can be reloaded, how many sprites use it, when it may be dropped, the
// shader its quads are drawn with, and every frame collection cut from it,
// filed by collection type so a repeated cut finds the existing one.
//
// The graphic owns its collections; they refer back to it weakly. Keys are
// plain strings, empty meaning "no key".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxFrameCollectionType.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/runtime/Ref.h"

namespace platform::display {
class BitmapData;
}
namespace platform::rt {
class ClassInfo;
}

namespace flixel::graphics::frames {
class FlxAtlasFrames;
class FlxFrame;
class FlxFramesCollection;
class FlxImageFrame;
}  // namespace flixel::graphics::frames

namespace flixel::graphics::tile {
class FlxGraphicsShader;
}

namespace flixel::graphics {

class FlxGraphic : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxGraphic, flixel::util::IFlxDestroyable)
 public:
  using GraphicRef = platform::rt::Ref<FlxGraphic>;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using CollectionRef = platform::rt::Ref<frames::FlxFramesCollection>;
  using CollectionList = std::vector<CollectionRef>;

  // The persistence of graphics made without an explicit one.
  static bool defaultPersist;

  FlxGraphic(std::string key, BitmapRef bitmap, std::optional<bool> persist = std::nullopt);
  ~FlxGraphic() override;

  // -- Factories: each returns the graphic cached under its key when there
  // is one, else makes (and normally caches) a new graphic; null when no
  // pixels can be had.
  static GraphicRef fromAssetKey(const std::string& source, bool unique = false, const std::string& key = "",
                                 bool cache = true);
  static GraphicRef fromBitmapData(const BitmapRef& source, bool unique = false, const std::string& key = "",
                                   bool cache = true);
  // A bitmap class: a registered class whose instances are bitmaps; its
  // dotted name is its key.
  static GraphicRef fromClass(const platform::rt::ClassInfo* source, bool unique = false,
                              const std::string& key = "", bool cache = true);
  static GraphicRef fromFrame(const platform::rt::Ref<frames::FlxFrame>& source, bool unique = false,
                              const std::string& key = "", bool cache = true);
  static GraphicRef fromFrames(const CollectionRef& source, bool unique = false, const std::string& key = "");
  static GraphicRef fromGraphic(const GraphicRef& source, bool unique = false, const std::string& key = "");
  static GraphicRef fromRectangle(int32_t width, int32_t height, uint32_t color, bool unique = false,
                                  const std::string& key = "");

  static BitmapRef getBitmap(const BitmapRef& bitmap, bool unique = false);
  // The common tail of the factories.
  static GraphicRef createGraphic(BitmapRef bitmap, const std::string& key, bool unique = false, bool cache = true);

  void destroy() override;
  // Nothing is ever dumped here; kept for callers.
  void dump() {}
  void undump();
  void onContext();
  void onAssetsReload();
  // The pixels again from the asset key or class; null when neither gives any.
  BitmapRef getBitmapFromSystem();

  void addFrameCollection(frames::FlxFramesCollection* collection);
  // Unfiles a collection that is being abandoned (a failed atlas read);
  // the collection itself is left to the caller.
  void removeFrameCollection(frames::FlxFramesCollection* collection);
  // The list of a type, created empty on first request.
  CollectionList& getFramesCollections(const frames::FlxFrameCollectionType& type);
  // A new empty frame of the given size.
  platform::rt::Ref<frames::FlxFrame> getEmptyFrame(const platform::rt::Ref<flixel::math::FlxPoint>& size);

  platform::rt::Ref<frames::FlxImageFrame> get_imageFrame();
  platform::rt::Ref<frames::FlxAtlasFrames> get_atlasFrames();
  bool get_canBeDumped() const { return assetsClass != nullptr || !assetsKey.empty(); }
  int32_t get_useCount() const { return _useCount; }
  int32_t set_useCount(int32_t value);
  bool get_destroyOnNoUse() const { return _destroyOnNoUse; }
  bool set_destroyOnNoUse(bool value);
  const BitmapRef& get_bitmap() const { return bitmap; }
  BitmapRef set_bitmap(BitmapRef value);
  const platform::rt::Ref<tile::FlxGraphicsShader>& get_shader() const { return shader; }

  std::string key;
  BitmapRef bitmap;
  int32_t width = 0;
  int32_t height = 0;
  std::string assetsKey;
  const platform::rt::ClassInfo* assetsClass = nullptr;
  bool persist = false;
  bool isDumped = false;
  platform::rt::Ref<tile::FlxGraphicsShader> shader;
  std::map<frames::FlxFrameCollectionType, CollectionList> frameCollections;
  std::vector<frames::FlxFrameCollectionType> frameCollectionTypes;
  bool unique = false;

  platform::rt::Ref<frames::FlxImageFrame> _imageFrame;
  int32_t _useCount = 0;
  bool _destroyOnNoUse = true;

 private:
  // Set by the first destroy: the bitmap is let go and the collections gone.
  bool _destroyed = false;
  // The cached graphic under the key the cached factories compute, when any.
  static GraphicRef cached(const std::string& key);
};

}  // namespace flixel::graphics
