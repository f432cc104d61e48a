/*
 * Describes one picture inside a larger image and places it where its untrimmed picture would be.
 * Such a picture may be trimmed, or stored turned by 90 degrees. The region, offset and angle are
 * turned into cached matrices, which the paint and tile paths start from, adding rotation and
 * flips on top. Clipping, sub-frames, borders and copies go through one shared step that creates
 * or empties the target frame, then give it a region of its own. The matrix, rectangle and points
 * used while painting are scratch members of the frame, so a later call overwrites earlier
 * results. After a change to region, offset or angle the matrices must be cached again.
 */
#include "engine/graphics/frames/FlxFrame.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::graphics::frames {

using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxDestroyUtil;
using flixel::util::LabelValuePair;
using platform::display::BitmapData;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

// A new frame has no region yet. Whether it keeps a tile matrix is settled here from the render
// mode at this moment, and prepareMatrix allows for frames made before that mode was set. The two
// points come from the pool and go back in destroy.
FlxFrame::FlxFrame(FlxGraphic* parentGraphic, int32_t angleValue, bool flipXValue, bool flipYValue)
    : parent(parentGraphic), angle(angleValue), flipX(flipXValue), flipY(flipYValue) {
  type = FlxFrameType::REGULAR;
  sourceSize = FlxPoint::get();
  offset = FlxPoint::get();
  hasTileMatrix = FlxG::renderTile;
}

// Gives 0 without a graphic, which set_frame turns into texture coordinates of 0 instead of
// dividing.
int32_t FlxFrame::parentWidth() const {
  FlxGraphic* g = parent.get();
  return g ? g->width : 0;
}

int32_t FlxFrame::parentHeight() const {
  FlxGraphic* g = parent.get();
  return g ? g->height : 0;
}

// Takes over the rectangle as it is and does not return the previous one to the pool; callers that
// drop a region keep it in a local and put it back themselves. Setting null leaves uv at its last
// value.
FlxFrame::RectRef FlxFrame::set_frame(RectRef value) {
  frame = value;
  if (value) {
    if (!uv) uv = FlxRect::get();
    // A graphic without pixels has no texture space to speak of.
    double w = parentWidth(), h = parentHeight();
    // The last two numbers are the right and bottom edges, not a width and height. A region at
    // (32, 0) of size 16 x 16 in a 64 x 64 graphic gives (0.5, 0, 0.75, 0.25).
    uv->set(w > 0 ? value->x / w : 0, h > 0 ? value->y / h : 0, w > 0 ? (value->x + value->width) / w : 0,
            h > 0 ? (value->y + value->height) / h : 0);
  }
  return value;
}

// Reads region, angle and offset as they are now, so it has to run after all three are set. It
// uses the scratch matrix, whose former content is lost.
void FlxFrame::cacheFrameMatrix() {
  prepareBlitMatrix(&matrix, true);
  blitMatrix = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
  if (hasTileMatrix) {
    prepareBlitMatrix(&matrix, false);
    tileMatrix = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
  }
}

// Builds the placement from stored region to upright picture. A quarter turn swings the region to
// the negative side of an axis, and the translate after it brings it back: a stored 30 x 10 region
// with angle 90 lands on x from -10 to 0, is moved by its height 10, and becomes 10 wide and 30
// high.
FlxMatrix* FlxFrame::prepareBlitMatrix(FlxMatrix* mat, bool blit) {
  mat->identity();
  double fx = frame ? frame->x : 0, fy = frame ? frame->y : 0;
  double fw = frame ? frame->width : 0, fh = frame ? frame->height : 0;
  // The blit form works in coordinates of the whole image, so the region's corner is first moved
  // to the origin. The tile form starts from a region already at the origin.
  if (blit) mat->translate(-fx, -fy);
  if (angle == FlxFrameAngle::ANGLE_90) {
    mat->rotateByPositive90();
    mat->translate(fh, 0);
  } else if (angle == FlxFrameAngle::ANGLE_NEG_90) {
    mat->rotateByNegative90();
    mat->translate(0, fw);
  }
  // Applied after the turn, because the offset is measured in the upright picture.
  mat->translate(offset ? offset->x : 0, offset ? offset->y : 0);
  return mat;
}

FlxMatrix* FlxFrame::fillBlitMatrix(FlxMatrix* mat) {
  mat->setTo(blitMatrix[0], blitMatrix[1], blitMatrix[2], blitMatrix[3], blitMatrix[4], blitMatrix[5]);
  return mat;
}

FlxMatrix* FlxFrame::prepareMatrix(FlxMatrix* mat, int32_t rotation, bool flipXValue, bool flipYValue) {
  if (FlxG::renderBlit) {
    mat->identity();
    return mat;
  }
  // A frame made before the render mode was chosen has no cached tile placement.
  if (hasTileMatrix) mat->setTo(tileMatrix[0], tileMatrix[1], tileMatrix[2], tileMatrix[3], tileMatrix[4], tileMatrix[5]);
  else prepareBlitMatrix(mat, false);
  // The stored flip and the requested one cancel out: a frame already flipped in X and asked for
  // with flipX true gets no further flip.
  bool doFlipX = flipXValue != flipX;
  bool doFlipY = flipYValue != flipY;
  if (rotation == FlxFrameAngle::ANGLE_0 && !doFlipX && !doFlipY) return mat;
  return rotateAndFlip(mat, rotation, doFlipX, doFlipY);
}

// Turns and mirrors within the untrimmed picture, not the trimmed region, so the offset margins
// move along with the pixels. Each step is followed by a translate that brings the result back to
// coordinates from 0 up.
FlxMatrix* FlxFrame::rotateAndFlip(FlxMatrix* mat, int32_t rotation, bool flipXValue, bool flipYValue) {
  double sx = sourceSize ? sourceSize->x : 0, sy = sourceSize ? sourceSize->y : 0;
  int32_t w = toInt32(sx), h = toInt32(sy);
  if (rotation == FlxFrameAngle::ANGLE_90) {
    mat->rotateByPositive90();
    mat->translate(sy, 0);
  } else if (rotation == FlxFrameAngle::ANGLE_NEG_90) {
    mat->rotateByNegative90();
    mat->translate(0, sx);
  }
  // The flips come after the turn and so need the turned size. A 40 x 20 picture turned by 90
  // degrees is 20 x 40, and mirroring it in X must shift it back by 20, not 40.
  if (rotation != FlxFrameAngle::ANGLE_0) std::swap(w, h);
  if (flipXValue) {
    mat->scale(-1, 1);
    mat->translate(w, 0);
  }
  if (flipYValue) {
    mat->scale(1, -1);
    mat->translate(0, h);
  }
  return mat;
}

FlxMatrix* FlxFrame::prepareTransformedBlitMatrix(FlxMatrix* mat, int32_t rotation, bool flipXValue,
                                                  bool flipYValue) {
  fillBlitMatrix(mat);
  return rotateAndFlip(mat, rotation, flipXValue, flipYValue);
}

// Maps just two opposite corners, which is enough for the quarter turns and flips built here but
// would give a wrong box for other angles. The minimum and absolute value are needed because a
// turn or flip can swap the corners. The result is the scratch rectangle, valid until the next use
// of it.
platform::geom::Rectangle* FlxFrame::getDrawFrameRect(const platform::geom::Matrix* mat) {
  double fx = frame ? frame->x : 0, fy = frame ? frame->y : 0;
  double fw = frame ? frame->width : 0, fh = frame ? frame->height : 0;
  double x1 = mat->a * fx + mat->c * fy + mat->tx, y1 = mat->b * fx + mat->d * fy + mat->ty;
  double x2 = mat->a * (fx + fw) + mat->c * (fy + fh) + mat->tx;
  double y2 = mat->b * (fx + fw) + mat->d * (fy + fh) + mat->ty;
  rect.setTo(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
  return &rect;
}

// Yields a bitmap to paint on, sized to the untrimmed picture with sides swapped for a quarter
// turn. Without disposeIfBigger a given bitmap of another size is kept. Only the picture's area at
// the point is cleared, and only when not merging; a new bitmap starts transparent.
FlxFrame::BitmapRef FlxFrame::checkInputBitmap(BitmapRef bmd, const platform::geom::Point* point, int32_t rotation,
                                               bool mergeAlpha, bool disposeIfBigger) {
  int32_t w = toInt32(sourceSize ? sourceSize->x : 0), h = toInt32(sourceSize ? sourceSize->y : 0);
  if (rotation != FlxFrameAngle::ANGLE_0) std::swap(w, h);
  if (bmd && disposeIfBigger) bmd = FlxDestroyUtil::disposeIfNotEqual(bmd, w, h);
  if (!bmd) return make<BitmapData>(w, h, true, 0);
  if (!mergeAlpha) {
    rect.setTo(point ? point->x : 0, point ? point->y : 0, w, h);
    bmd->fillRect(&rect, 0);
  }
  return bmd;
}

FlxFrame::BitmapRef FlxFrame::paint(BitmapRef bmd, const platform::geom::Point* point, bool mergeAlpha,
                                    bool disposeIfBigger) {
  if (!point) {
    point1.setTo(0, 0);
    point = &point1;
  }
  bmd = checkInputBitmap(bmd, point, FlxFrameAngle::ANGLE_0, mergeAlpha, disposeIfBigger);
  if (type == FlxFrameType::EMPTY) return bmd;
  FlxGraphic* graphic = parent.get();
  if (!graphic || !graphic->bitmap || !frame) return bmd;
  // An unturned frame is copied directly, so its offset is added by hand. A turned one goes
  // through the cached blit matrix, which already holds the offset, so only the point is added.
  if (angle == FlxFrameAngle::ANGLE_0) {
    point2.setTo(point->x + offset->x, point->y + offset->y);
    rect.setTo(frame->x, frame->y, frame->width, frame->height);
    bmd->copyPixels(graphic->bitmap.get(), &rect, &point2, nullptr, nullptr, mergeAlpha);
  } else {
    fillBlitMatrix(&matrix);
    matrix.translate(point->x, point->y);
    // Drawing takes the whole image as its source, so the clip is what keeps neighbouring pictures
    // of the atlas out of the result.
    platform::geom::Rectangle* clip = getDrawFrameRect(&matrix);
    bmd->draw(graphic->bitmap.get(), &matrix, nullptr, platform::display::BlendMode::NORMAL, clip, false);
  }
  return bmd;
}

FlxFrame::BitmapRef FlxFrame::paintRotatedAndFlipped(BitmapRef bmd, const platform::geom::Point* point,
                                                     int32_t rotation, bool flipXValue, bool flipYValue,
                                                     bool mergeAlpha, bool disposeIfBigger) {
  // An empty frame without rotation has nothing to turn or flip, so paint does the work. With a
  // rotation it goes on here, since the bitmap still needs its sides swapped.
  if (type == FlxFrameType::EMPTY && rotation == FlxFrameAngle::ANGLE_0)
    return paint(bmd, point, mergeAlpha, disposeIfBigger);
  if (!point) {
    point2.setTo(0, 0);
    point = &point2;
  }
  bmd = checkInputBitmap(bmd, point, rotation, mergeAlpha, disposeIfBigger);
  if (type == FlxFrameType::EMPTY) return bmd;
  FlxGraphic* graphic = parent.get();
  if (!graphic || !graphic->bitmap || !frame) return bmd;
  prepareTransformedBlitMatrix(&matrix, rotation, flipXValue != flipX, flipYValue != flipY);
  matrix.translate(point->x, point->y);
  platform::geom::Rectangle* clip = getDrawFrameRect(&matrix);
  bmd->draw(graphic->bitmap.get(), &matrix, nullptr, platform::display::BlendMode::NORMAL, clip, false);
  return bmd;
}

// Makes a new frame or empties the given one for refilling. The given frame may be the caller
// itself, whose region is then gone on return, so callers read what they need beforehand.
FlxFrame::FrameRef FlxFrame::targetFrame(FrameRef given) {
  if (!given) return make<FlxFrame>(parent.get(), angle);
  given->parent = parent;
  given->angle = angle;
  if (given->frame) {
    RectRef old = given->frame;
    // The region is detached before it goes back to the pool, so the frame does not hold a
    // rectangle that may be handed out again.
    given->set_frame(nullptr);
    old->put();
  }
  return given;
}

// Undoes the turn of prepareBlitMatrix. With angle -90 and a stored 30 x 10 region, the upright
// box is 10 x 30; its top strip (0, 0, 10, 5) maps to corners (30, 0) and (25, 10), so the stored
// part is (25, 0, 5, 10) before fx and fy are added. The target's offset must already be set, as
// the matrices are cached at the end, and the target keeps the clipped rectangle itself.
void FlxFrame::mapClippedBack(FlxFrame* target, const RectRef& clipped, double fx, double fy, double fw,
                              double fh) {
  // The box is in display orientation; the region is stored turned.
  matrix.identity();
  if (angle == FlxFrameAngle::ANGLE_NEG_90) {
    matrix.rotateByPositive90();
    matrix.translate(fw, 0);
  } else if (angle == FlxFrameAngle::ANGLE_90) {
    matrix.rotateByNegative90();
    matrix.translate(0, fh);
  }
  if (angle != FlxFrameAngle::ANGLE_0) {
    double x1 = clipped->x, y1 = clipped->y;
    double x2 = clipped->x + clipped->width, y2 = clipped->y + clipped->height;
    double p1x = matrix.transformX(x1, y1), p1y = matrix.transformY(x1, y1);
    double p2x = matrix.transformX(x2, y2), p2y = matrix.transformY(x2, y2);
    clipped->set(std::min(p1x, p2x), std::min(p1y, p2y), std::fabs(p2x - p1x), std::fabs(p2y - p1y));
  }
  clipped->offset(fx, fy);
  target->set_frame(clipped);
  target->cacheFrameMatrix();
}

FlxFrame::FrameRef FlxFrame::clipTo(const RectRef& clipRect, FrameRef clippedFrame) {
  return clipOrSub(clipRect, std::move(clippedFrame), false);
}

FlxFrame::FrameRef FlxFrame::subFrameTo(const RectRef& subRect, FrameRef frameToFill) {
  return clipOrSub(subRect, std::move(frameToFill), true);
}

// Cuts the region to an area given in coordinates of the untrimmed picture. Clipping keeps the
// source size and name; a sub-frame takes the area's size as its source size and leaves the name
// to the caller.
FlxFrame::FrameRef FlxFrame::clipOrSub(const RectRef& area, FrameRef given, bool sub) {
  // Everything is read first: the target may be this very frame.
  double ox = offset->x, oy = offset->y;
  bool hasRegion = frame != nullptr && type != FlxFrameType::EMPTY;
  double fx = frame ? frame->x : 0, fy = frame ? frame->y : 0;
  double fw = frame ? frame->width : 0, fh = frame ? frame->height : 0;
  double sx = sourceSize->x, sy = sourceSize->y;

  FrameRef target = targetFrame(std::move(given));
  if (sub) {
    target->sourceSize->set(area->width, area->height);
  } else {
    target->sourceSize->set(sx, sy);
    // Assigned in place (no copy of the name first): a warm target keeps
    // its text's room, so changing frames allocates nothing.
    if (target.get() != this) target->name = name;
  }
  // targetFrame has already cleared the target's region, so an empty source gives a target without
  // one.
  if (!hasRegion) {
    target->type = FlxFrameType::EMPTY;
    target->offset->set(0, 0);
    return target;
  }

  // A weak area is read again below, so it goes back only at the end.
  bool weak = area->_weak;
  area->_weak = false;
  RectRef box = angle == FlxFrameAngle::ANGLE_0 ? FlxRect::get(0, 0, fw, fh) : FlxRect::get(0, 0, fh, fw);
  double mx = sub ? std::max(ox, 0.0) : ox, my = sub ? std::max(oy, 0.0) : oy;
  // Moves the area into the region's own coordinates for the intersection. It is moved back right
  // after, because the caller's rectangle is being changed and the sub-frame offset below reads
  // its position.
  area->offset(-mx, -my);
  RectRef clipped = box->intersection(area, FlxRect::get());
  area->offset(mx, my);
  box->put();

  if (clipped->width == 0 || clipped->height == 0) {
    target->type = FlxFrameType::EMPTY;
    clipped->set(0, 0, 0, 0);
    target->set_frame(clipped);
    target->offset->set(0, 0);
  } else {
    target->type = FlxFrameType::REGULAR;
    // A sub-frame's offset counts from the area's corner, a clipped frame's from the old
    // picture's. With offset (5, 5), a 20 x 20 region and the area (10, 0, 10, 30), the cut is (5,
    // 0, 10, 20): the sub-frame gets offset (0, 5), the clipped frame (10, 5).
    if (sub) target->offset->set(clipped->x - area->x + ox, clipped->y - area->y + oy);
    else target->offset->set(clipped->x + ox, clipped->y + oy);
    mapClippedBack(target.get(), clipped, fx, fy, fw, fh);
  }
  if (weak) area->put();
  return target;
}

// Shrinks the picture by the border on each side: a 40 x 40 source with border (2, 2) becomes the
// sub-frame (2, 2, 36, 36). The name is carried over here because subFrameTo does not set it.
FlxFrame::FrameRef FlxFrame::setBorderTo(const PointRef& border, FrameRef frameToFill) {
  RectRef r = FlxRect::get(border->x, border->y, sourceSize->x - 2 * border->x, sourceSize->y - 2 * border->y);
  std::optional<std::string> ownName = name;
  FrameRef target = subFrameTo(r, std::move(frameToFill));
  target->name = ownName;
  r->put();
  return target;
}

// All values are read before targetFrame, since the clone may be this frame. The region is a new
// rectangle, so the two frames share none, and the matrices are cached last, once offset and
// region are in place.
FlxFrame::FrameRef FlxFrame::copyTo(FrameRef clone) {
  double ox = offset->x, oy = offset->y, sx = sourceSize->x, sy = sourceSize->y;
  bool fx = flipX, fy = flipY;
  int32_t ownType = type;
  RectRef region = frame ? FlxRect::get(frame->x, frame->y, frame->width, frame->height) : nullptr;
  FrameRef target = targetFrame(std::move(clone));
  target->offset->set(ox, oy);
  target->flipX = fx;
  target->flipY = fy;
  target->sourceSize->set(sx, sy);
  target->set_frame(region);
  target->type = ownType;
  if (target.get() != this) target->name = name;
  target->cacheFrameMatrix();
  return target;
}

// Returns the pooled objects and clears the references. Afterwards sourceSize and offset are gone,
// and clipping or copying the frame would dereference null.
void FlxFrame::destroy() {
  name.reset();
  parent.reset();
  sourceSize = FlxDestroyUtil::put(sourceSize);
  offset = FlxDestroyUtil::put(offset);
  if (frame) {
    RectRef old = frame;
    set_frame(nullptr);
    old->put();
  }
  uv = FlxDestroyUtil::put(uv);
  blitMatrix = {};
  tileMatrix = {};
  hasTileMatrix = false;
}

std::string FlxFrame::toString() const {
  return flixel::util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak("name", name ? platform::rt::Value(*name) : platform::rt::Value())});
}

// Reads the number between prefix and postfix: "walk0012.png" with lengths 4 and 4 gives "0012",
// so 12. Lengths are clamped to the name, and crossed ends are swapped: "ab12" with 4 and 3 reads
// "b12". A missing name or text that does not parse counts as 0.
int32_t FlxFrame::numberInName(const std::optional<std::string>& frameName, int32_t prefixLength,
                               int32_t postfixLength) {
  if (!frameName) return 0;
  const std::string& text = *frameName;
  auto length = static_cast<int64_t>(text.size());
  int64_t start = std::clamp<int64_t>(prefixLength, 0, length);
  int64_t end = std::clamp<int64_t>(length - static_cast<int64_t>(postfixLength), 0, length);
  if (start > end) std::swap(start, end);
  std::string_view middle(text.data() + start, static_cast<size_t>(end - start));
  return platform::rt::parseInt(middle).value_or(0);
}

int32_t FlxFrame::sortByName(const FrameRef& frame1, const FrameRef& frame2, int32_t prefixLength,
                             int32_t postfixLength) {
  int32_t n1 = numberInName(frame1 ? frame1->name : std::nullopt, prefixLength, postfixLength);
  int32_t n2 = numberInName(frame2 ? frame2->name : std::nullopt, prefixLength, postfixLength);
  // Compared rather than subtracted, as the difference of two large numbers of opposite sign could
  // overflow.
  return n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
}

// Frames with equal numbers keep their order, and null frames or names without a number sort as 0,
// ahead of positive numbers.
void FlxFrame::sort(std::vector<FrameRef>& frames, int32_t prefixLength, int32_t postfixLength) {
  // Each name is read once, then the positions are sorted stably by number.
  std::vector<std::pair<int32_t, size_t>> keys;
  keys.reserve(frames.size());
  for (size_t i = 0; i < frames.size(); ++i)
    keys.emplace_back(numberInName(frames[i] ? frames[i]->name : std::nullopt, prefixLength, postfixLength), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FrameRef> sorted;
  sorted.reserve(frames.size());
  for (auto& k : keys) sorted.push_back(frames[k.second]);
  frames.swap(sorted);
}

}  // namespace flixel::graphics::frames

// The values in braces line up with the last parameters of each constructor or method, so those
// are the ones with defaults.
RT_REFLECT(flixel::graphics::frames::FlxFrame, "flixel.graphics.frames.FlxFrame") {
  using flixel::graphics::FlxGraphic;
  c.constructor<FlxGraphic*, int32_t, bool, bool>({0, false, false});
  c.field("name", &FlxFrame::name);
  // Writing goes through set_frame, so uv follows the region; the cached matrices do not, and need
  // a cacheFrameMatrix call.
  c.property("frame", &FlxFrame::get_frame, &FlxFrame::set_frame, &FlxFrame::frame);
  c.field("uv", &FlxFrame::uv);
  c.property("parent", &FlxFrame::get_parent);
  c.field("angle", &FlxFrame::angle);
  c.field("flipX", &FlxFrame::flipX);
  c.field("flipY", &FlxFrame::flipY);
  c.field("sourceSize", &FlxFrame::sourceSize);
  c.field("offset", &FlxFrame::offset);
  c.field("type", &FlxFrame::type);
  c.method("cacheFrameMatrix", &FlxFrame::cacheFrameMatrix);
  c.method("prepareBlitMatrix", &FlxFrame::prepareBlitMatrix, {true});
  c.method("fillBlitMatrix", &FlxFrame::fillBlitMatrix);
  c.method("prepareMatrix", &FlxFrame::prepareMatrix, {0, false, false});
  c.method("rotateAndFlip", &FlxFrame::rotateAndFlip, {0, false, false});
  c.method("prepareTransformedBlitMatrix", &FlxFrame::prepareTransformedBlitMatrix, {0, false, false});
  c.method("getDrawFrameRect", &FlxFrame::getDrawFrameRect);
  c.method("checkInputBitmap", &FlxFrame::checkInputBitmap, {0, false, false});
  c.method("paint", &FlxFrame::paint, {platform::rt::Value(), platform::rt::Value(), false, false});
  c.method("paintRotatedAndFlipped", &FlxFrame::paintRotatedAndFlipped,
           {platform::rt::Value(), platform::rt::Value(), 0, false, false, false, false});
  c.method("subFrameTo", &FlxFrame::subFrameTo, {platform::rt::Value()});
  c.method("setBorderTo", &FlxFrame::setBorderTo, {platform::rt::Value()});
  c.method("clipTo", &FlxFrame::clipTo, {platform::rt::Value()});
  c.method("copyTo", &FlxFrame::copyTo, {platform::rt::Value()});
  c.method("destroy", &FlxFrame::destroy);
  c.method("toString", &FlxFrame::toString);
  c.staticMethod("sortByName", &FlxFrame::sortByName);
}
