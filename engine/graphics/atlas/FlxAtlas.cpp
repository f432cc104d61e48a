/*
 * Packs pictures into one growing bitmap, using a binary tree of rectangles to track used and free
 * space. addNode looks the key up first, then places the picture in a free node or enlarges the
 * root; divideNode splits the chosen node, draws the picture and files it in nodes under its key.
 * The tree decides the size and the bitmap follows it, so the root has to be large enough before
 * anything is drawn. A FlxGraphic is made on first request and from then on is kept in step with
 * the bitmap and the frames. clear() leaves an empty atlas that can be filled again, while
 * destroy() drops the root and ends its use.
 */
#include "engine/graphics/atlas/FlxAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::graphics::atlas {

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::system::FlxAssets;
using platform::display::BitmapData;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

// Read by the constructor when no size is passed, so a change affects only atlases created
// afterwards.
FlxAtlas::PointRef FlxAtlas::defaultMinSize;
FlxAtlas::PointRef FlxAtlas::defaultMaxSize;
// Scratch object shared by all atlases. Code that uses it sets both coordinates first, because the
// last values may come from another atlas.
Ref<platform::geom::Point> FlxAtlas::point;
Ref<platform::geom::Matrix> FlxAtlas::matrix;

namespace {

// Multiplies as double because an int32_t product would overflow for large unlimited atlases, for
// example at 65536 x 65536.
double area(const FlxNode& node) { return static_cast<double>(node.get_width()) * node.get_height(); }

}  // namespace

FlxAtlas::FlxAtlas(std::string atlasName, bool powerOfTwoValue, int32_t borderValue, bool rotate, PointRef minSize,
                   PointRef maxSize)
    : name(std::move(atlasName)) {
  // The setters run before initRoot, which takes the first root's size from powerOfTwo and the
  // minimums they store.
  set_powerOfTwo(powerOfTwoValue);
  border = borderValue;
  if (!minSize) minSize = defaultMinSize ? defaultMinSize : make<FlxPoint>(128, 128);
  if (!maxSize) maxSize = defaultMaxSize ? defaultMaxSize : make<FlxPoint>(1024, 1024);
  set_minWidth(toInt32(minSize->x));
  set_minHeight(toInt32(minSize->y));
  // A maximum that is not above the minimum is replaced by the minimum, since set_maxWidth refuses
  // anything lower than minWidth.
  set_maxWidth(maxSize->x > minSize->x ? toInt32(maxSize->x) : minWidth);
  set_maxHeight(maxSize->y > minSize->y ? toInt32(maxSize->y) : minHeight);
  allowRotation = rotate;
  initRoot();
  // The bound callable is kept in a member so that the destructor and destroy() can remove the
  // same one they find registered here.
  _onClear = Callable::bind(this, &FlxAtlas::onClear);
  if (FlxG::signals) FlxG::signals->preStateCreate.add(_onClear);
}

FlxAtlas::~FlxAtlas() {
  if (FlxG::signals && _onClear) FlxG::signals->preStateCreate.remove(_onClear);
}

// -- Packing -----------------------------------------------------------------

FlxAtlas::NodeRef FlxAtlas::addNode(const flixel::system::FlxGraphicSource& graphic, const std::string& keyValue) {
  std::string key = FlxAssets::resolveKey(graphic, keyValue);
  if (key.empty() || !root) return nullptr;
  // The key alone decides identity. A second picture under a known key is neither resolved nor
  // drawn; the caller gets the node of the first.
  if (auto found = nodes.find(key); found != nodes.end()) return found->second;
  BitmapRef data = FlxAssets::resolveBitmapData(graphic);
  if (!data) return nullptr;
  // An empty root takes the first picture, and a root without a right child is enlarged. Otherwise
  // the free nodes are searched, and only if none fits is the tree wrapped, because expand()
  // refuses a root whose right child is in use.
  if (!root->left) return insertFirstNodeInRoot(data, key);
  if (!root->right) return expand(data, key);
  if (NodeRef node = tryInsert(data, key)) return node;
  wrapRoot();
  return expand(data, key);
}

// Sizes the still empty root around the first picture and places it top left. A 100 x 50 picture
// with border 1 needs 101 x 51; with powers of two that gives 128 x 64, and minimums of 128 raise
// it to 128 x 128.
FlxAtlas::NodeRef FlxAtlas::insertFirstNodeInRoot(const BitmapRef& data, const std::string& key) {
  if (!data || root->left) return nullptr;
  int32_t insertWidth = data->get_width() + border;
  int32_t insertHeight = data->get_height() + border;
  int32_t w = powerOfTwo ? getNextPowerOfTwo(insertWidth) : insertWidth;
  int32_t h = powerOfTwo ? getNextPowerOfTwo(insertHeight) : insertHeight;
  w = std::max(minWidth, w);
  h = std::max(minHeight, h);
  // Rounded a second time because a minimum need not be a power of two: a minimum of 100 wins over
  // 32 above and becomes 128 here.
  if (powerOfTwo) {
    w = getNextPowerOfTwo(w);
    h = getNextPowerOfTwo(h);
  }
  // A maximum of 0 or less means no limit. The test comes before the root is resized, so a picture
  // that is too large leaves the tree as it was.
  if ((maxWidth > 0 && w > maxWidth) || (maxHeight > 0 && h > maxHeight)) return nullptr;
  root->set_width(w);
  root->set_height(h);
  return divideNode(root, insertWidth, insertHeight, needToDivideHorizontally(root, insertWidth, insertHeight), data,
                    key);
}

FlxAtlas::NodeRef FlxAtlas::tryInsert(const BitmapRef& data, const std::string& key) {
  int32_t insertWidth = data->get_width() + border;
  int32_t insertHeight = data->get_height() + border;
  NodeRef node = findNodeToInsert(insertWidth, insertHeight);
  bool rotate = false;
  if (allowRotation) {
    NodeRef rotNode = findNodeToInsert(insertHeight, insertWidth);
    // The turned placement wins only with a strictly smaller free node, so a tie keeps the picture
    // upright. Width and height are swapped along with it, since the node is then divided by the
    // size the picture has when lying in the atlas.
    if (rotNode && (!node || area(*rotNode) < area(*node))) {
      node = rotNode;
      rotate = true;
      std::swap(insertWidth, insertHeight);
    }
  }
  if (!node) return nullptr;
  return divideNode(node, insertWidth, insertHeight, needToDivideHorizontally(node, insertWidth, insertHeight), data,
                    key, rotate);
}

// Finds the smallest free node that can hold the given size, or null. The walk is depth first,
// left before right, and skips a subtree as soon as its top node cannot hold the size; of equal
// areas the first one met is kept.
FlxAtlas::NodeRef FlxAtlas::findNodeToInsert(int32_t insertWidth, int32_t insertHeight) const {
  // Any free node beats "nothing yet", also when the size is unlimited.
  NodeRef best;
  double bestArea = std::numeric_limits<double>::infinity();
  std::vector<FlxNode*> stack;
  FlxNode* node = root.get();
  while (node) {
    if (node->get_isEmpty() && node->canPlace(insertWidth, insertHeight) && area(*node) < bestArea) {
      best = NodeRef(node);
      bestArea = area(*node);
    }
    FlxNode* l = node->left.get();
    FlxNode* r = node->right.get();
    bool canLeft = l && l->canPlace(insertWidth, insertHeight);
    bool canRight = r && r->canPlace(insertWidth, insertHeight);
    if (canLeft && canRight) {
      // Both sides are candidates: the right one waits on the stack while the left is followed,
      // and is taken up when a branch ends.
      stack.push_back(r);
      node = l;
    } else if (canLeft) {
      node = l;
    } else if (canRight) {
      node = r;
    } else if (!stack.empty()) {
      node = stack.back();
      stack.pop_back();
    } else {
      node = nullptr;
    }
  }
  return best;
}

// True when less height than width would be left over. For 101 x 51 in 128 x 128 that is 77
// against 27, so the answer is false and the larger remainder stays in one piece as a full-width
// strip below.
bool FlxAtlas::needToDivideHorizontally(const NodeRef& node, int32_t insertWidth, int32_t insertHeight) const {
  return node && (node->get_height() - insertHeight) < (node->get_width() - insertWidth);
}

FlxAtlas::NodeRef FlxAtlas::makeNode(double x, double y, double w, double h, bool filled, const std::string& key,
                                     bool rotated) {
  return make<FlxNode>(FlxRect::get(x, y, w, h), this, filled, key, rotated);
}

// Splits a node in two levels so that the first grandchild has exactly the inserted size. For 101
// x 51 in 128 x 128, not horizontally: the first child is the 128 x 51 strip and the second the
// 128 x 77 rest below; the strip is split into the 101 x 51 picture and 27 x 51 free beside it. A
// remainder of less than one pixel gets no node. Without a key the first grandchild is only a
// placeholder, which expandRoot and set_powerOfTwo replace with the old tree.
FlxAtlas::NodeRef FlxAtlas::divideNode(const NodeRef& node, int32_t insertWidth, int32_t insertHeight,
                                       bool divideHorizontally, const BitmapRef& data, const std::string& key,
                                       bool rotated) {
  if (!node) return nullptr;
  const double x = node->get_x(), y = node->get_y(), w = node->get_width(), h = node->get_height();
  const bool filled = !key.empty();
  NodeRef firstChild, secondChild, firstGrandChild, secondGrandChild;
  if (divideHorizontally) {
    firstChild = makeNode(x, y, insertWidth, h);
    if (w - insertWidth >= 1) secondChild = makeNode(x + insertWidth, y, w - insertWidth, h);
    firstGrandChild = makeNode(x, y, insertWidth, insertHeight, filled, key, rotated);
    if (h - insertHeight >= 1) secondGrandChild = makeNode(x, y + insertHeight, insertWidth, h - insertHeight);
  } else {
    firstChild = makeNode(x, y, w, insertHeight);
    if (h - insertHeight >= 1) secondChild = makeNode(x, y + insertHeight, w, h - insertHeight);
    firstGrandChild = makeNode(x, y, insertWidth, insertHeight, filled, key, rotated);
    if (w - insertWidth >= 1) secondGrandChild = makeNode(x + insertWidth, y, w - insertWidth, insertHeight);
  }
  firstChild->left = firstGrandChild;
  firstChild->right = secondGrandChild;
  node->left = firstChild;
  node->right = secondChild;
  if (filled && data) {
    // The bitmap has to reach the root's present size before drawing, as the new node may lie
    // outside the old bitmap. Callers therefore enlarge the root before they divide.
    expandBitmapData();
    drawPicture(data, firstGrandChild, rotated);
    addNodeToAtlasFrames(firstGrandChild);
    nodes[key] = firstGrandChild;
  }
  return firstGrandChild;
}

void FlxAtlas::drawPicture(const BitmapRef& data, const NodeRef& at, bool turned) {
  const int32_t gx = at->get_x(), gy = at->get_y();
  // The picture goes to the node's top left corner without the border, which stays blank along the
  // right and bottom edges.
  if (!turned) {
    point->x = gx;
    point->y = gy;
    bitmapData->copyPixels(data.get(), data->get_rect().get(), point.get());
    return;
  }
  // A quarter turn clockwise on screen, pixel for pixel: (px, py) of the
  // picture lands on (gx + height - 1 - py, gy + px).
  matrix->identity();
  matrix->rotate(M_PI / 2);
  matrix->translate(data->get_height() + gx, gy);
  const int32_t w = data->get_width(), h = data->get_height();
  // For a 3 x 2 picture at (10, 20), pixel (0, 0) lands on (11, 20) and pixel (2, 1) on (10, 22),
  // so the copy covers 2 x 3 pixels.
  for (int32_t py = 0; py < h; ++py)
    for (int32_t px = 0; px < w; ++px) bitmapData->setPixel32(gx + h - 1 - py, gy + px, data->getPixel32(px, py));
}

// Makes room by enlarging the root to the right or downwards, whichever gives the smaller atlas,
// trying the picture turned as well if rotation is allowed. Returns null when no variant stays
// within the maximums.
FlxAtlas::NodeRef FlxAtlas::expand(const BitmapRef& data, const std::string& key) {
  if (root->right) return nullptr;
  const int32_t insertWidth = data->get_width() + border;
  const int32_t insertHeight = data->get_height() + border;
  const int32_t rootWidth = root->get_width(), rootHeight = root->get_height();

  int32_t rightW = rootWidth + insertWidth, rightH = std::max(rootHeight, insertHeight);
  int32_t belowW = std::max(rootWidth, insertWidth), belowH = rootHeight + insertHeight;
  int32_t rightRotW = rightW, rightRotH = rightH, belowRotW = belowW, belowRotH = belowH;
  if (allowRotation) {
    rightRotW = rootWidth + insertHeight;
    rightRotH = std::max(rootHeight, insertWidth);
    belowRotW = std::max(rootWidth, insertHeight);
    belowRotH = rootHeight + insertWidth;
  }
  // Only these candidate sizes are rounded. The exact sizes are worked out again below for the
  // strip that takes the picture.
  if (powerOfTwo) {
    for (int32_t* v : {&rightW, &rightH, &belowW, &belowH, &rightRotW, &rightRotH, &belowRotW, &belowRotH})
      *v = getNextPowerOfTwo(*v);
  }
  auto fits = [this](int32_t w, int32_t h) {
    return (maxWidth <= 0 || w <= maxWidth) && (maxHeight <= 0 || h <= maxHeight);
  };
  bool canRight = fits(rightW, rightH);
  bool canBelow = fits(belowW, belowH);
  bool canRightRotated = allowRotation && fits(rightRotW, rightRotH);
  bool canBelowRotated = allowRotation && fits(belowRotW, belowRotH);
  // Nothing has been changed up to here, so giving up leaves the tree and the bitmap as they were.
  if (!canRight && !canBelow && !canRightRotated && !canBelowRotated) return nullptr;

  double rightArea = static_cast<double>(rightW) * rightH, belowArea = static_cast<double>(belowW) * belowH;
  const double rightRotArea = static_cast<double>(rightRotW) * rightRotH;
  const double belowRotArea = static_cast<double>(belowRotW) * belowRotH;
  // Turning replaces the upright variant if that does not fit or takes more area. With a 128 x 128
  // root, a 200 x 20 picture, no border and no rounding, growing right takes 328 x 128 = 41984
  // upright but 148 x 200 = 29600 turned, so it is turned. Growing below takes 200 x 148 = 29600
  // upright and stays upright.
  bool rotateRight = canRightRotated && (!canRight || rightArea > rightRotArea);
  if (rotateRight) {
    rightW = rightRotW;
    rightH = rightRotH;
    rightArea = rightRotArea;
    canRight = true;
  }
  bool rotateBelow = canBelowRotated && (!canBelow || belowArea > belowRotArea);
  if (rotateBelow) {
    belowW = belowRotW;
    belowH = belowRotH;
    belowArea = belowRotArea;
    canBelow = true;
  }
  // If only one direction is possible, the other gets an area one larger, so the comparison below
  // cannot choose it.
  if (canRight && !canBelow) belowArea = rightArea + 1;
  if (canBelow && !canRight) rightArea = belowArea + 1;

  NodeRef result;
  // Equal areas grow to the right, as in the 29600 against 29600 case above.
  if (belowArea >= rightArea) {
    const int32_t nodeW = rotateRight ? insertHeight : insertWidth;
    const int32_t nodeH = rotateRight ? insertWidth : insertHeight;
    // Growth takes two steps. First the root gets the exact size, so that root->right is the new
    // strip for the picture; then it is brought to the rounded size. With powers of two, a 128 x
    // 128 root and a 60 x 60 picture, it goes to 188 x 128 and then to 256 x 128. Without rounding
    // both sizes are equal and the second call returns at once.
    expandRoot(rootWidth + nodeW, std::max(rootHeight, nodeH), true);
    result = divideNode(root->right, nodeW, nodeH, true, data, key, rotateRight);
    expandRoot(rightW, rightH, false, true);
  } else {
    const int32_t nodeW = rotateBelow ? insertHeight : insertWidth;
    const int32_t nodeH = rotateBelow ? insertWidth : insertHeight;
    expandRoot(std::max(rootWidth, nodeW), rootHeight + nodeH, false);
    result = divideNode(root->right, nodeW, nodeH, true, data, key, rotateBelow);
    expandRoot(belowW, belowH, false, true);
  }
  return result;
}

// Builds a larger root with the old tree in its top left corner. The old root starts at (0, 0) as
// well, so existing nodes keep their positions and the pixels already drawn stay valid. Does
// nothing if neither side grows.
void FlxAtlas::expandRoot(int32_t newWidth, int32_t newHeight, bool divideHorizontally, bool decideHowToDivide) {
  if (newWidth <= root->get_width() && newHeight <= root->get_height()) return;
  NodeRef old = root;
  root = makeNode(0, 0, newWidth, newHeight);
  if (decideHowToDivide) divideHorizontally = needToDivideHorizontally(root, old->get_width(), old->get_height());
  divideNode(root, old->get_width(), old->get_height(), divideHorizontally);
  // Replaces the placeholder that divideNode made with the old tree. It has to come after the
  // division, which creates root->left.
  root->left->left = old;
}

// Puts the tree under a new root of the same size whose right child is empty, as expand()
// requires. Positions and bitmap size do not change.
void FlxAtlas::wrapRoot() {
  NodeRef old = root;
  root = makeNode(0, 0, old->get_width(), old->get_height());
  root->left = old;
}

// Brings the bitmap to the root's size, creating it for the first picture. Old pixels are copied
// to (0, 0), matching the node positions, and the old bitmap is disposed of only after that.
void FlxAtlas::expandBitmapData() {
  const int32_t w = root->get_width(), h = root->get_height();
  if (bitmapData && bitmapData->get_width() == w && bitmapData->get_height() == h) return;
  auto grown = make<BitmapData>(w, h, true, 0x00000000);
  if (BitmapRef old = bitmapData) {
    point->x = 0;
    point->y = 0;
    grown->copyPixels(old.get(), old->get_rect().get(), point.get());
    old->dispose();
  }
  // Goes through the setter so that an existing graphic also gets the new bitmap and has its
  // frames refreshed.
  set_bitmapData(grown);
}

// Children come before their parent, so that the links are followed before the node holding them
// is destroyed.
void FlxAtlas::deleteSubtree(const NodeRef& node) {
  if (!node) return;
  deleteSubtree(node->left);
  deleteSubtree(node->right);
  node->destroy();
}

// Smallest power of two not below the number: 100 gives 128, 128 stays, 0 and negative numbers
// give 1. The result stops at 1 << 30, since another shift would overflow int32_t.
int32_t FlxAtlas::getNextPowerOfTwo(double number) {
  int32_t n = toInt32(number);
  if (n > 0 && (n & (n - 1)) == 0) return n;
  int32_t result = 1;
  while (result < n && result < (1 << 30)) result <<= 1;
  return result;
}

void FlxAtlas::addNodeToAtlasFrames(const NodeRef& node) {
  // Without a graphic there is no collection to add to; getAtlasFrames() makes up for it later by
  // going through the nodes again. Keys already in the collection are skipped, so repeated calls
  // add no duplicates.
  if (!_graphic || !node || !node->filled) return;
  auto collection = _graphic->get_atlasFrames();
  if (!collection || collection->framesHash.count(node->key)) return;
  // The frame excludes the border. A turned 30 x 20 picture with border 1 has a 21 x 31 node: its
  // rectangle is 20 x 30 as it lies, and the source size is swapped back to 30 x 20.
  const double w = node->get_width() - border, h = node->get_height() - border;
  collection->addAtlasFrame(FlxRect::get(node->get_x(), node->get_y(), w, h),
                            node->rotated ? FlxPoint::get(h, w) : FlxPoint::get(w, h), FlxPoint::get(0, 0),
                            node->key,
                            node->rotated ? frames::FlxFrameAngle::ANGLE_NEG_90 : frames::FlxFrameAngle::ANGLE_0);
}

Ref<frames::FlxAtlasFrames> FlxAtlas::getAtlasFrames() {
  // Has to come first: it creates the graphic if needed, and addNodeToAtlasFrames does nothing
  // while _graphic is null.
  Ref<FlxGraphic> graphic = get_graphic();
  if (!graphic) return nullptr;
  auto collection = graphic->get_atlasFrames();
  if (!collection) collection = make<frames::FlxAtlasFrames>(graphic.get());
  for (const auto& [key, node] : nodes) addNodeToAtlasFrames(node);
  return collection;
}

// A negative result puts obj1 first. With rotation the larger area leads, otherwise the greater
// width and then the greater height. So 20 x 20 precedes 30 x 10 with rotation (400 against 300)
// but follows it without. A missing bitmap counts as size 0.
int32_t FlxAtlas::bitmapSorter(const QueueEntry& obj1, const QueueEntry& obj2) const {
  auto w = [](const QueueEntry& e) { return e.bmd ? e.bmd->get_width() : 0; };
  auto h = [](const QueueEntry& e) { return e.bmd ? e.bmd->get_height() : 0; };
  if (allowRotation) return w(obj2) * h(obj2) - w(obj1) * h(obj1);
  if (w(obj1) == w(obj2)) return h(obj2) - h(obj1);
  return w(obj2) - w(obj1);
}

Ref<frames::FlxTileFrames> FlxAtlas::addNodeWithSpacesAndBorders(const flixel::system::FlxGraphicSource& graphic,
                                                                 const std::string& keyValue,
                                                                 const PointRef& tileSize,
                                                                 const PointRef& tileSpacing,
                                                                 const PointRef& tileBorder, const RectRef& region) {
  std::string key = FlxAssets::resolveKey(graphic, keyValue);
  if (key.empty() || !FlxG::bitmap) return nullptr;
  // The spacing, border and region become part of the key, so one picture padded in different ways
  // gets separate nodes, and a padded node found here is reused without building the bitmap again.
  key = FlxG::bitmap->getKeyWithSpacesAndBorders(key, tileSize, tileSpacing, tileBorder, region);
  NodeRef node = getNode(key);
  if (!node) {
    BitmapRef data = FlxAssets::resolveBitmapData(graphic);
    if (!data) return nullptr;
    BitmapRef padded =
        flixel::util::FlxBitmapDataUtil::addSpacesAndBorders(data.get(), tileSize, tileSpacing, tileBorder, region);
    node = addNode(padded, key);
    if (!node) return nullptr;
  }
  // The padded tiles are larger by the border on each side.
  if (tileBorder && tileSize) tileSize->set(tileSize->x + 2 * tileBorder->x, tileSize->y + 2 * tileBorder->y);
  return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

Ref<FlxAtlas> FlxAtlas::addNodes(const std::vector<BitmapRef>& bitmaps, const std::vector<std::string>& keys) {
  // The two lists are matched by position; with different lengths nothing is added and the result
  // is null.
  if (bitmaps.size() != keys.size()) return nullptr;
  std::vector<QueueEntry> entries;
  for (size_t i = 0; i < bitmaps.size(); ++i) entries.push_back({bitmaps[i], keys[i]});
  _tempStorage = entries;
  addFromAtlasObjects(std::move(entries));
  return Ref<FlxAtlas>(this);
}

Ref<FlxAtlas> FlxAtlas::createQueue() {
  // Starts an empty queue and drops entries that were waiting. addToQueue() creates one itself if
  // there is none.
  _tempStorage = std::vector<QueueEntry>();
  return Ref<FlxAtlas>(this);
}

Ref<FlxAtlas> FlxAtlas::addToQueue(const BitmapRef& data, const std::string& key) {
  if (!_tempStorage) _tempStorage = std::vector<QueueEntry>();
  _tempStorage->push_back({data, key});
  return Ref<FlxAtlas>(this);
}

Ref<FlxAtlas> FlxAtlas::generateFromQueue() {
  // The entries are passed by value because addFromAtlasObjects resets _tempStorage at its end.
  // Without a queue nothing happens.
  if (_tempStorage) addFromAtlasObjects(*_tempStorage);
  return Ref<FlxAtlas>(this);
}

void FlxAtlas::addFromAtlasObjects(std::vector<QueueEntry> objects) {
  // Large pictures go first, while there is still unbroken space, and small ones can fill the
  // gaps. The stable sort keeps pictures of equal rank in the order they were given.
  std::stable_sort(objects.begin(), objects.end(),
                   [this](const QueueEntry& a, const QueueEntry& b) { return bitmapSorter(a, b) < 0; });
  // Results are not collected: a picture that finds no room leaves no node, and getNode() returns
  // null for its key.
  for (const auto& entry : objects) addNode(entry.bmd, entry.keyStr);
  _tempStorage.reset();
}

FlxAtlas::NodeRef FlxAtlas::getNode(const std::string& key) const {
  auto found = nodes.find(key);
  return found == nodes.end() ? nullptr : found->second;
}

std::string FlxAtlas::getLibGdxData() const {
  // Sizes are the pictures' own, without the border, as they lie in the
  // atlas; "orig" is the upright picture. fromLibGdx reads it back as the
  // atlas's own frames.
  std::string text = "\n" + name + "\n";
  text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  for (const auto& [key, node] : nodes) {
    const int32_t w = node->get_width() - border, h = node->get_height() - border;
    const int32_t origW = node->rotated ? h : w, origH = node->rotated ? w : h;
    text += key + "\n";
    text += std::string("  rotate: ") + (node->rotated ? "true" : "false") + "\n";
    text += "  xy: " + std::to_string(node->get_x()) + ", " + std::to_string(node->get_y()) + "\n";
    text += "size: " + std::to_string(w) + ", " + std::to_string(h) + "\n";
    text += "orig: " + std::to_string(origW) + ", " + std::to_string(origH) + "\n";
    text += "  offset: 0, 0\n";
    text += "  index: -1\n";
  }
  return text;
}

// -- Life cycle ----------------------------------------------------------------

void FlxAtlas::initRoot() {
  int32_t w = powerOfTwo ? getNextPowerOfTwo(minWidth) : minWidth;
  int32_t h = powerOfTwo ? getNextPowerOfTwo(minHeight) : minHeight;
  root = makeNode(0, 0, w, h);
}

// Empties the atlas but gives it a new root, so it can be filled again. With bitmapData null, the
// next picture starts on a blank bitmap.
void FlxAtlas::clear() {
  deleteSubtree(root);
  initRoot();
  if (FlxG::bitmap) FlxG::bitmap->removeByKey(name);
  bitmapData = nullptr;
  nodes.clear();
  _graphic = nullptr;
}

void FlxAtlas::destroy() {
  _tempStorage.reset();
  if (!root) return;  // destroyed already: the name may belong to someone else now
  deleteSubtree(root);
  // A null root marks the atlas as destroyed: addNode then returns null, the size reads as 0 and a
  // second destroy() stops early.
  root = nullptr;
  if (FlxG::bitmap) FlxG::bitmap->removeByKey(name);
  bitmapData = nullptr;
  nodes.clear();
  _graphic = nullptr;
  if (FlxG::signals && _onClear) FlxG::signals->preStateCreate.remove(_onClear);
}

void FlxAtlas::onClear(Ref<flixel::FlxState>) {
  // Runs on the preStateCreate signal. A persistent atlas survives it unless its graphic exists
  // and is no longer used; one whose graphic was never requested stays.
  if (!persist || (_graphic && _graphic->get_useCount() <= 0)) destroy();
}

// -- Properties ------------------------------------------------------------------

int32_t FlxAtlas::get_width() const { return root ? root->get_width() : 0; }
int32_t FlxAtlas::get_height() const { return root ? root->get_height() : 0; }

int32_t FlxAtlas::set_width(int32_t value) {
  // The atlas can only grow. A smaller value has no effect on the tree, nor does one that exceeds
  // maxWidth after rounding; with powers of two, 300 is tested as 512.
  if (get_width() < value) {
    if (powerOfTwo) value = getNextPowerOfTwo(value);
    if (maxWidth >= value && root && root->get_width() < value) expandRoot(value, root->get_height(), false);
  }
  return value;
}

int32_t FlxAtlas::set_height(int32_t value) {
  if (get_height() < value) {
    if (powerOfTwo) value = getNextPowerOfTwo(value);
    if (maxHeight >= value && root && root->get_height() < value) expandRoot(root->get_width(), value, false);
  }
  return value;
}

int32_t FlxAtlas::set_minWidth(int32_t value) {
  // A minimum above the maximum is refused and the value still in force is returned. An accepted
  // one also widens a root that is too narrow.
  if (value <= maxWidth) {
    minWidth = value;
    if (root && root->get_width() < value) set_width(value);
  }
  return minWidth;
}

int32_t FlxAtlas::set_minHeight(int32_t value) {
  if (value <= maxHeight) {
    minHeight = value;
    if (root && root->get_height() < value) set_height(value);
  }
  return minHeight;
}

int32_t FlxAtlas::set_maxWidth(int32_t value) {
  // The limit cannot drop below the minimum or below the width the root already has, so placed
  // pictures stay within it. A refused value returns the old limit.
  if (value >= minWidth && (!root || value >= root->get_width())) maxWidth = value;
  return maxWidth;
}

int32_t FlxAtlas::set_maxHeight(int32_t value) {
  if (value >= minHeight && (!root || value >= root->get_height())) maxHeight = value;
  return maxHeight;
}

// Switching on with a tree in place rounds the root up, for example from 188 x 128 to 256 x 128.
// If that breaks a maximum, nothing changes and the result is false. Switching off only stores the
// flag.
bool FlxAtlas::set_powerOfTwo(bool value) {
  if (value && value != powerOfTwo && root) {
    const int32_t w = getNextPowerOfTwo(root->get_width()), h = getNextPowerOfTwo(root->get_height());
    if (w != root->get_width() || h != root->get_height()) {
      if ((maxWidth > 0 && w > maxWidth) || (maxHeight > 0 && h > maxHeight)) return false;
      NodeRef old = root;
      root = makeNode(0, 0, w, h);
      // An old root with content is hung into the new one at the same position, as in expandRoot;
      // an empty one is simply replaced.
      if (old->left) {
        divideNode(root, old->get_width(), old->get_height(),
                   needToDivideHorizontally(root, old->get_width(), old->get_height()));
        root->left->left = old;
      }
    }
  }
  return powerOfTwo = value;
}

bool FlxAtlas::set_persist(bool value) {
  // Keeps an existing graphic in agreement; one created later takes the flag over in
  // get_graphic().
  if (_graphic) _graphic->persist = value;
  return persist = value;
}

FlxAtlas::BitmapRef FlxAtlas::set_bitmapData(BitmapRef value) {
  if (value && _graphic) {
    // The graphic receives the new bitmap before the frames are refreshed, so that set_frame does
    // not run while it still holds the old one.
    _graphic->set_bitmap(value);
    refreshFrameCoordinates();
  }
  return bitmapData = std::move(value);
}

// The rectangles themselves stay the same. Assigning each back to its frame makes set_frame run
// again after the bitmap was exchanged. Requires a non-null _graphic, which set_bitmapData checks.
void FlxAtlas::refreshFrameCoordinates() {
  for (auto& [type, list] : _graphic->frameCollections)
    for (auto& collection : list)
      if (collection)
        for (auto& frame : collection->frames)
          if (frame && frame->frame) frame->set_frame(frame->frame);
}

Ref<FlxGraphic> FlxAtlas::get_graphic() {
  // Created on first request and null while there is no bitmap. It is registered under the atlas's
  // name, and clear() and destroy() remove it by that name, so the name must not change in
  // between.
  if (!_graphic && bitmapData && FlxG::bitmap) {
    _graphic = FlxG::bitmap->add(bitmapData, false, name);
    if (_graphic) _graphic->persist = persist;
  }
  return _graphic;
}

}  // namespace flixel::graphics::atlas

RT_STATIC_INIT(FlxAtlas_statics, 0) {
  using flixel::graphics::atlas::FlxAtlas;
  // An atlas constructed while these are null falls back to the same 128 and 1024 in its
  // constructor.
  FlxAtlas::defaultMinSize = platform::rt::make<flixel::math::FlxPoint>(128, 128);
  FlxAtlas::defaultMaxSize = platform::rt::make<flixel::math::FlxPoint>(1024, 1024);
  FlxAtlas::point = platform::rt::make<platform::geom::Point>();
  FlxAtlas::matrix = platform::rt::make<platform::geom::Matrix>();
}

RT_REFLECT(flixel::graphics::atlas::FlxAtlas, "flixel.graphics.atlas.FlxAtlas") {
  using platform::rt::Value;
  // The five defaults belong to the parameters after the name, which has to be given. The two null
  // sizes make the constructor use the default points.
  c.constructor<std::string, bool, int32_t, bool, FlxAtlas::PointRef, FlxAtlas::PointRef>(
      {false, 1, false, Value(), Value()});
  c.field("root", &FlxAtlas::root);
  c.field("name", &FlxAtlas::name);
  c.property("bitmapData", &FlxAtlas::get_bitmapData, &FlxAtlas::set_bitmapData, &FlxAtlas::bitmapData);
  c.property("persist", &FlxAtlas::get_persist, &FlxAtlas::set_persist, &FlxAtlas::persist);
  c.field("border", &FlxAtlas::border);
  // Registered without a field because width and height are read from the root rather than stored.
  c.property("width", &FlxAtlas::get_width, &FlxAtlas::set_width);
  c.property("height", &FlxAtlas::get_height, &FlxAtlas::set_height);
  c.property("minWidth", &FlxAtlas::get_minWidth, &FlxAtlas::set_minWidth, &FlxAtlas::minWidth);
  c.property("minHeight", &FlxAtlas::get_minHeight, &FlxAtlas::set_minHeight, &FlxAtlas::minHeight);
  c.property("maxWidth", &FlxAtlas::get_maxWidth, &FlxAtlas::set_maxWidth, &FlxAtlas::maxWidth);
  c.property("maxHeight", &FlxAtlas::get_maxHeight, &FlxAtlas::set_maxHeight, &FlxAtlas::maxHeight);
  c.field("allowRotation", &FlxAtlas::allowRotation);
  c.property("powerOfTwo", &FlxAtlas::get_powerOfTwo, &FlxAtlas::set_powerOfTwo, &FlxAtlas::powerOfTwo);
  c.property("graphic", &FlxAtlas::get_graphic);
  c.field("_graphic", &FlxAtlas::_graphic);
  c.staticField("defaultMinSize", &FlxAtlas::defaultMinSize);
  c.staticField("defaultMaxSize", &FlxAtlas::defaultMaxSize);
  c.staticField("point", &FlxAtlas::point);
  c.staticField("matrix", &FlxAtlas::matrix);
  c.method("addNode", &FlxAtlas::addNode, {std::string()});
  c.method("addNodeWithSpacesAndBorders", &FlxAtlas::addNodeWithSpacesAndBorders, {Value(), Value()});
  c.method("addNodes", &FlxAtlas::addNodes);
  c.method("createQueue", &FlxAtlas::createQueue);
  c.method("addToQueue", &FlxAtlas::addToQueue);
  c.method("generateFromQueue", &FlxAtlas::generateFromQueue);
  c.method("getNode", &FlxAtlas::getNode);
  c.method("hasNodeWithName", &FlxAtlas::hasNodeWithName);
  c.method("getAtlasFrames", &FlxAtlas::getAtlasFrames);
  c.method("getLibGdxData", &FlxAtlas::getLibGdxData);
  c.method("clear", &FlxAtlas::clear);
  c.method("destroy", &FlxAtlas::destroy);
  c.method("onClear", &FlxAtlas::onClear);
  c.method("initRoot", &FlxAtlas::initRoot);
  c.method("insertFirstNodeInRoot", &FlxAtlas::insertFirstNodeInRoot);
  c.method("tryInsert", &FlxAtlas::tryInsert);
  c.method("findNodeToInsert", &FlxAtlas::findNodeToInsert);
  c.method("needToDivideHorizontally", &FlxAtlas::needToDivideHorizontally);
  c.method("divideNode", &FlxAtlas::divideNode, {Value(), std::string(), false});
  c.method("expand", &FlxAtlas::expand);
  c.method("expandRoot", &FlxAtlas::expandRoot, {true, false});
  c.method("wrapRoot", &FlxAtlas::wrapRoot);
  c.method("expandBitmapData", &FlxAtlas::expandBitmapData);
  c.method("deleteSubtree", &FlxAtlas::deleteSubtree);
  c.staticMethod("getNextPowerOfTwo", &FlxAtlas::getNextPowerOfTwo);
  c.method("addNodeToAtlasFrames", &FlxAtlas::addNodeToAtlasFrames);
}
