#pragma once
// The frame collection of a texture atlas: one image holding many named
// pictures, read from a Sparrow XML or packer text description. A reader
// loads the image through the bitmap cache and returns the image's existing
// atlas collection when it has one; otherwise it builds a new one. A
// description that cannot be read (a key of no asset, an empty file, text
// that is not XML, a SubTexture without a required attribute or with text
// where a region number belongs) throws, and leaves nothing registered with
// the image, so a later load can try again.

#include <string>

#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/FlxGraphicSource.h"

namespace flixel::graphics::frames {

class FlxAtlasFrames : public FlxFramesCollection {
  RT_DECLARE_CLASS(FlxAtlasFrames, FlxFramesCollection)
 public:
  using AtlasRef = platform::rt::Ref<FlxAtlasFrames>;
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;

  explicit FlxAtlasFrames(FlxGraphic* parent, PointRef border = nullptr);

  // The graphic's first atlas collection with this border ((0, 0) when none).
  static AtlasRef findFrame(const GraphicRef& graphic, const PointRef& border = nullptr);

  // The description is the text itself or the key of a text asset; an empty
  // one gives null unless the image already has its atlas collection.
  static AtlasRef fromSparrow(const flixel::system::FlxGraphicSource& source, const std::string& description);
  static AtlasRef fromSpriteSheetPacker(const flixel::system::FlxGraphicSource& source,
                                        const std::string& description);

  // A collection of the same frames with a further border cut off each.
  platform::rt::Ref<FlxFramesCollection> addBorder(const PointRef& border) override;

 private:
  template <class Reader>
  static AtlasRef read(const flixel::system::FlxGraphicSource& source, const std::string& description, char marker,
                       Reader reader);
  static void readSparrow(FlxAtlasFrames& frames, const std::string& text);
  static void readPacker(FlxAtlasFrames& frames, const std::string& text);
};

}  // namespace flixel::graphics::frames
