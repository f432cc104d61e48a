#pragma once
// Packs many small bitmaps at run time into one growing atlas bitmap. A tree
// of nodes (FlxNode) covers the atlas: free leaves, and leaves holding one
// packed picture each, known by a string key. When a picture does not fit,
// the atlas grows right or down (to powers of two when asked, within the
// largest size), may turn pictures a quarter turn to save area, pads each
// picture with `border` pixels on its right and bottom, and hands its
// pictures out as an atlas frame collection on its cached graphic. It also
// packs tile sheets with spacing and borders and writes its layout as
// libGDX atlas text, which FlxAtlasFrames.fromLibGdx reads back frame for
// frame.
//
// A new atlas listens to the state switch: unless persistent, it is
// destroyed just before the next state is created. An atlas that holds no
// picture yet has no bitmap, so `graphic` and `getAtlasFrames` give null.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/atlas/FlxNode.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"

namespace platform::display {
class BitmapData;
}
namespace flixel {
class FlxState;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
class FlxTileFrames;
}  // namespace flixel::graphics::frames

namespace flixel::graphics::atlas {

class FlxAtlas : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(FlxAtlas, flixel::util::IFlxDestroyable)
 public:
  using NodeRef = platform::rt::Ref<FlxNode>;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;
  using PointRef = platform::rt::Ref<flixel::math::FlxPoint>;
  using RectRef = platform::rt::Ref<flixel::math::FlxRect>;

  // One pending picture of the queue.
  struct QueueEntry {
    BitmapRef bmd;
    std::string keyStr;
  };

  // Sizes default to `defaultMinSize` and `defaultMaxSize`.
  explicit FlxAtlas(std::string name, bool powerOfTwo = false, int32_t border = 1, bool rotate = false,
                    PointRef minSize = nullptr, PointRef maxSize = nullptr);
  ~FlxAtlas() override;

  // The picture's node: the existing one for a packed key, a new one, or
  // null (no key, no pixels, or no room within the largest size).
  NodeRef addNode(const flixel::system::FlxGraphicSource& graphic, const std::string& key = "");
  platform::rt::Ref<frames::FlxTileFrames> addNodeWithSpacesAndBorders(
      const flixel::system::FlxGraphicSource& graphic, const std::string& key, const PointRef& tileSize,
      const PointRef& tileSpacing, const PointRef& tileBorder = nullptr, const RectRef& region = nullptr);
  // Largest first; null (nothing packed) when the lists differ in length.
  platform::rt::Ref<FlxAtlas> addNodes(const std::vector<BitmapRef>& bitmaps, const std::vector<std::string>& keys);
  platform::rt::Ref<FlxAtlas> createQueue();
  platform::rt::Ref<FlxAtlas> addToQueue(const BitmapRef& data, const std::string& key);
  platform::rt::Ref<FlxAtlas> generateFromQueue();
  void addFromAtlasObjects(std::vector<QueueEntry> objects);
  int32_t bitmapSorter(const QueueEntry& obj1, const QueueEntry& obj2) const;

  NodeRef getNode(const std::string& key) const;
  bool hasNodeWithName(const std::string& key) const { return nodes.count(key) != 0; }
  platform::rt::Ref<frames::FlxAtlasFrames> getAtlasFrames();
  std::string getLibGdxData() const;

  void clear();
  void destroy() override;
  void onClear(platform::rt::Ref<flixel::FlxState> state);

  // -- The packing steps.
  void initRoot();
  NodeRef insertFirstNodeInRoot(const BitmapRef& data, const std::string& key);
  NodeRef tryInsert(const BitmapRef& data, const std::string& key);
  NodeRef findNodeToInsert(int32_t insertWidth, int32_t insertHeight) const;
  bool needToDivideHorizontally(const NodeRef& node, int32_t insertWidth, int32_t insertHeight) const;
  NodeRef divideNode(const NodeRef& node, int32_t insertWidth, int32_t insertHeight, bool divideHorizontally,
                     const BitmapRef& firstGrandChildData = nullptr, const std::string& firstGrandChildKey = "",
                     bool firstGrandChildRotated = false);
  NodeRef expand(const BitmapRef& data, const std::string& key);
  void expandRoot(int32_t newWidth, int32_t newHeight, bool divideHorizontally = true,
                  bool decideHowToDivide = false);
  void wrapRoot();
  void expandBitmapData();
  void deleteSubtree(const NodeRef& node);
  static int32_t getNextPowerOfTwo(double number);
  void addNodeToAtlasFrames(const NodeRef& node);

  // -- Properties.
  int32_t get_width() const;
  int32_t set_width(int32_t value);
  int32_t get_height() const;
  int32_t set_height(int32_t value);
  int32_t get_minWidth() const { return minWidth; }
  int32_t set_minWidth(int32_t value);
  int32_t get_minHeight() const { return minHeight; }
  int32_t set_minHeight(int32_t value);
  int32_t get_maxWidth() const { return maxWidth; }
  int32_t set_maxWidth(int32_t value);
  int32_t get_maxHeight() const { return maxHeight; }
  int32_t set_maxHeight(int32_t value);
  bool get_powerOfTwo() const { return powerOfTwo; }
  bool set_powerOfTwo(bool value);
  bool get_persist() const { return persist; }
  bool set_persist(bool value);
  const BitmapRef& get_bitmapData() const { return bitmapData; }
  BitmapRef set_bitmapData(BitmapRef value);
  // The atlas bitmap as a cached graphic, made on first read; null while
  // the atlas has no bitmap.
  platform::rt::Ref<FlxGraphic> get_graphic();

  NodeRef root;
  std::string name;
  std::map<std::string, NodeRef> nodes;
  BitmapRef bitmapData;
  bool persist = false;
  int32_t border = 1;
  int32_t minWidth = 128;
  int32_t minHeight = 128;
  int32_t maxWidth = 1024;
  int32_t maxHeight = 1024;
  bool allowRotation = false;
  bool powerOfTwo = false;
  platform::rt::Ref<FlxGraphic> _graphic;
  // The queue; absent until created.
  std::optional<std::vector<QueueEntry>> _tempStorage;

  static PointRef defaultMinSize;
  static PointRef defaultMaxSize;
  // Scratch objects of the copy and the turn.
  static platform::rt::Ref<platform::geom::Point> point;
  static platform::rt::Ref<platform::geom::Matrix> matrix;

 private:
  void drawPicture(const BitmapRef& data, const NodeRef& at, bool turned);
  // Frames of the graphic made before the bitmap grew keep texture
  // coordinates of the old size; they are brought up to date.
  void refreshFrameCoordinates();
  NodeRef makeNode(double x, double y, double w, double h, bool filled = false, const std::string& key = "",
                   bool rotated = false);

  platform::rt::Callable _onClear;
};

}  // namespace flixel::graphics::atlas
