#pragma once
// The frame collection of a texture atlas: one image holding many named
// pictures, read from a Sparrow XML, packer text, TexturePacker JSON or XML,
// or libGDX text description. A reader
// loads the image through the bitmap cache and returns the image's existing
// atlas collection when it has one; otherwise it builds a new one. A
// description that cannot be read (a key of no asset, an empty file, text
// that is not XML, a SubTexture without a required attribute or with text
// where a region number belongs) throws, and leaves nothing registered with
// the image, so a later load can try again.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/FlxGraphicSource.h"
#include "platform/runtime/Value.h"

namespace flixel::graphics::frames {

class FlxAtlasFrames : public FlxFramesCollection {
  RT_DECLARE_CLASS(FlxAtlasFrames, FlxFramesCollection)
 public:
  using AtlasRef = platform::rt::Ref<FlxAtlasFrames>;
  using GraphicRef = platform::rt::Ref<flixel::graphics::FlxGraphic>;

  explicit FlxAtlasFrames(FlxGraphic* parent, PointRef border = nullptr);

  // The most frames one description gives: the readers stop there and
  // write one trace line naming the description (or its image) and the
  // bound, and the frames read so far play. A real atlas holds a few
  // thousand at most; each frame costs about a kilobyte and a half.
  static int32_t maxFrames;
  static constexpr int32_t DEFAULT_MAX_FRAMES = 32768;

  // True once the collection holds maxFrames frames; marks it cut.
  bool full();
  bool get_cut() const { return _cut; }

  // The graphic's first atlas collection with this border ((0, 0) when none).
  static AtlasRef findFrame(const GraphicRef& graphic, const PointRef& border = nullptr);

  // The description is the text itself or the key of a text asset; an empty
  // one gives null unless the image already has its atlas collection.
  static AtlasRef fromSparrow(const flixel::system::FlxGraphicSource& source, const std::string& description);
  static AtlasRef fromSpriteSheetPacker(const flixel::system::FlxGraphicSource& source,
                                        const std::string& description);

  // TexturePacker JSON: the text, the key of a text asset, or (any value
  // that is not text) the parsed document. "frames" is an array of entries
  // with a "filename" or an object from names to entries (read in document
  // order). An entry without "filename" gives an unnamed frame.
  static AtlasRef fromTexturePackerJson(const flixel::system::FlxGraphicSource& source,
                                        const platform::rt::Value& description);
  // One JSON entry: "frame" is required (an entry without it is refused);
  // without "sourceSize" the picture is the untrimmed frame, without
  // "spriteSourceSize" its offset is (0, 0).
  static void texturePackerHelper(const std::optional<std::string>& frameName, const platform::rt::Value& entry,
                                  FlxAtlasFrames* frames);
  // TexturePacker's generic XML: every child of the root is a frame;
  // absent attributes read as 0; a document without any element is refused.
  static AtlasRef fromTexturePackerXml(const flixel::system::FlxGraphicSource& source,
                                       const std::string& description);
  // libGDX text, also what FlxAtlas writes. Line ends may be CR LF. A
  // rotated frame is stored turned clockwise (angle -90, as in every other
  // format); its offset counts from the bottom of the upright picture.
  static AtlasRef fromLibGdx(const flixel::system::FlxGraphicSource& source, const std::string& description);

  // The two numbers of a libGDX "key: a, b" line; each empty without one.
  struct Dimensions {
    std::optional<int32_t> x;
    std::optional<int32_t> y;
  };
  static Dimensions getDimensions(const std::string& line);

  // A collection of the same frames with a further border cut off each.
  platform::rt::Ref<FlxFramesCollection> addBorder(const PointRef& border) override;

 private:
  template <class Reader>
  static AtlasRef read(const flixel::system::FlxGraphicSource& source, const std::string& description, char marker,
                       Reader reader);
  static void readSparrow(FlxAtlasFrames& frames, const std::string& text);
  static void readPacker(FlxAtlasFrames& frames, const std::string& text);
  static void readTexturePackerXml(FlxAtlasFrames& frames, const std::string& text);
  static void readLibGdx(FlxAtlasFrames& frames, const std::string& text);
  static void readTexturePackerData(FlxAtlasFrames& frames, const platform::rt::Value& data);
  // A new collection for the graphic, filled by `fill`; a failure leaves
  // nothing registered with the graphic and is passed on.
  template <class Fill>
  static AtlasRef build(const GraphicRef& graphic, Fill fill);
  // The description's text: an asset's text when it names one.
  static std::string descriptionText(const std::string& description, char marker);
  // The trace line of a collection its reader cut, once.
  static void reportCut(const FlxAtlasFrames& frames, const std::string& description);

  bool _cut = false;
};

}  // namespace flixel::graphics::frames
