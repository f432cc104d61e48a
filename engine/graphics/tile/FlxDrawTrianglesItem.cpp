/*
 * Collects textured triangles for one batch in parallel arrays and draws them with a single bitmap
 * fill. Geometry arrives either as ready triangle lists, which are moved and dropped when their
 * box misses the view, or as frames, each turned into two triangles without such a test. Both ways
 * shift indices by the vertices already held and advance the same write positions, so those
 * positions have to match the array ends. Rendering hands the arrays over as they stand, and a
 * reset empties them for the next batch.
 */
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::graphics::tile {

using flixel::math::FlxPoint;
using flixel::math::FlxRect;

// Shared by all items, so addTriangles sets their values afresh on each use and nothing may rely
// on them between calls.
platform::rt::Ref<FlxPoint> FlxDrawTrianglesItem::point;
platform::rt::Ref<FlxRect> FlxDrawTrianglesItem::rect;

namespace {

// One colour channel from a multiplier, 0..255.
uint32_t channelOf(double multiplier) {
  // Half a multiplier gives 127.5, which rounds up to 128.
  double v = platform::rt::roundHalfUp(multiplier * 255);
  // Written as a negated test so that NaN ends up at 0 together with the negatives, before any
  // conversion to an integer.
  if (!(v > 0)) return 0;
  return v >= 255 ? 255u : static_cast<uint32_t>(platform::rt::toInt32(v));
}

// Grows `v` so that `count` values fit from `at` on.
template <class T>
void reserveAt(std::vector<T>& v, int32_t at, size_t count) {
  // This changes the size, not just the capacity, because addQuad assigns by index afterwards. A
  // vector that is already long enough is never cut.
  size_t end = static_cast<size_t>(std::max(at, 0)) + count;
  if (v.size() < end) v.resize(end);
}

}  // namespace

// Moving the left or top edge widens the box by the same amount, so the opposite edge stays put: x
// 10 and width 5 with a point at 4 become x 4 and width 11, still ending at 15. The width has to
// change before x, since it needs the old edge.
FlxRect* FlxDrawTrianglesItem::inflateBounds(FlxRect* bounds, double x, double y) {
  if (x < bounds->x) {
    bounds->width += bounds->x - x;
    bounds->x = x;
  }
  if (y < bounds->y) {
    bounds->height += bounds->y - y;
    bounds->y = y;
  }
  if (x > bounds->x + bounds->width) bounds->width = x - bounds->x;
  if (y > bounds->y + bounds->height) bounds->height = y - bounds->y;
  return bounds;
}

// The box comes from the rectangle pool and dispose gives it back.
FlxDrawTrianglesItem::FlxDrawTrianglesItem() : bounds(FlxRect::get()) { type = FlxDrawItemType::TRIANGLES; }
FlxDrawTrianglesItem::~FlxDrawTrianglesItem() = default;

// Two numbers make a vertex and three indices a triangle, so one quad's 8 and 6 count as 4 and 2.
int32_t FlxDrawTrianglesItem::get_numVertices() const { return static_cast<int32_t>(vertices.size() / 2); }
int32_t FlxDrawTrianglesItem::get_numTriangles() const { return static_cast<int32_t>(indices.size() / 3); }

void FlxDrawTrianglesItem::reset() {
  FlxDrawBaseItem::reset();
  vertices.clear();
  indices.clear();
  uvtData.clear();
  colors.clear();
  // The positions must return to 0 with the arrays: addQuad writes at them, and an old 8 on an
  // empty array would leave four zero vertices in front.
  verticesPosition = 0;
  indicesPosition = 0;
  colorsPosition = 0;
}

void FlxDrawTrianglesItem::dispose() {
  FlxDrawBaseItem::dispose();
  vertices = {};
  indices = {};
  uvtData = {};
  colors = {};
  // Clearing the reference after the hand-back keeps a second dispose from returning the same box
  // twice.
  if (bounds) bounds->put();
  bounds = nullptr;
}

void FlxDrawTrianglesItem::addTriangles(const std::vector<double>& newVertices, const std::vector<int32_t>& newIndices,
                                        const std::vector<double>& newUvtData, const std::vector<int32_t>* newColors,
                                        FlxPoint* position, FlxRect* cameraBounds) {
  if (!position) {
    if (!point) point = platform::rt::make<FlxPoint>();
    position = point->set(0, 0);
  }
  if (!cameraBounds) {
    if (!rect) rect = platform::rt::make<FlxRect>();
    cameraBounds = rect->set(0, 0, FlxG::width, FlxG::height);
  }
  // A disposed item has no box left, so a new one is taken here.
  if (!bounds) bounds = FlxRect::get();

  size_t count = newVertices.size() / 2;
  if (count == 0) {
    // Nothing to place: indices would point at vertices that are not there.
    position->putWeak();
    cameraBounds->putWeak();
    return;
  }

  // Taken before any vertex is added, since it is the shift for the new indices.
  int32_t oldVertexCount = get_numVertices();
  size_t oldLength = vertices.size();
  vertices.reserve(oldLength + count * 2);
  for (size_t i = 0; i < count; ++i) {
    double px = newVertices[i * 2] + position->x;
    double py = newVertices[i * 2 + 1] + position->y;
    vertices.push_back(px);
    vertices.push_back(py);
    // The first vertex restarts the box, so it covers this call's triangles alone and not the
    // whole batch.
    if (i == 0)
      bounds->set(px, py, 0, 0);
    else
      inflateBounds(bounds.get(), px, py);
  }

  // Keeps cameraBounds alive across the pool hand-back inside overlaps.
  platform::rt::Ref<FlxRect> view(cameraBounds);
  if (!bounds->overlaps(view)) {
    // Only vertices have been appended so far, so cutting them back undoes the whole call.
    vertices.resize(oldLength);
  } else {
    uvtData.insert(uvtData.end(), newUvtData.begin(), newUvtData.end());
    indices.reserve(indices.size() + newIndices.size());
    // Incoming indices count from 0 within their own list: with 4 vertices already held, index 2
    // becomes 6.
    for (int32_t index : newIndices) indices.push_back(index + oldVertexCount);
    if (colored) {
      // A short colour list leaves the rest of the vertices white.
      for (size_t i = 0; i < count; ++i)
        colors.push_back(newColors && i < newColors->size() ? (*newColors)[i] : static_cast<int32_t>(0xFFFFFFFFu));
      colorsPosition += static_cast<int32_t>(count);
    }
    verticesPosition += static_cast<int32_t>(count * 2);
    indicesPosition += static_cast<int32_t>(newIndices.size());
  }
  position->putWeak();
  view->putWeak();
}

void FlxDrawTrianglesItem::addQuad(flixel::graphics::frames::FlxFrame* frame, const flixel::math::FlxMatrix& matrix,
                                   platform::geom::ColorTransform* transform) {
  if (!frame || !frame->frame || !frame->uv) return;
  double w = frame->frame->width, h = frame->frame->height;
  const auto& uv = *frame->uv;  // left, top, right, bottom
  // Read before the arrays grow, as growing them raises the count.
  int32_t n = get_numVertices();

  const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  // Same corner order as above, clockwise from the top left; here width and height hold the right
  // and bottom edges, not sizes.
  const double uvs[4][2] = {{uv.x, uv.y}, {uv.width, uv.y}, {uv.width, uv.height}, {uv.x, uv.height}};
  reserveAt(vertices, verticesPosition, 8);
  reserveAt(uvtData, verticesPosition, 8);
  for (size_t i = 0; i < 4; ++i) {
    size_t at = static_cast<size_t>(verticesPosition) + i * 2;
    vertices[at] = matrix.transformX(corners[i][0], corners[i][1]);
    vertices[at + 1] = matrix.b * corners[i][0] + matrix.d * corners[i][1] + matrix.ty;
    uvtData[at] = uvs[i][0];
    uvtData[at + 1] = uvs[i][1];
  }

  reserveAt(indices, indicesPosition, 6);
  // Two triangles sharing the diagonal from corner 0 to corner 2. For a second quad n is 4, giving
  // 4, 5, 6, 6, 7, 4.
  const int32_t order[6] = {0, 1, 2, 2, 3, 0};
  for (size_t i = 0; i < 6; ++i) indices[static_cast<size_t>(indicesPosition) + i] = n + order[i];

  if (colored) {
    double r = transform ? transform->redMultiplier : 1.0;
    double g = transform ? transform->greenMultiplier : 1.0;
    double b = transform ? transform->blueMultiplier : 1.0;
    double a = transform ? transform->alphaMultiplier : 1.0;
    // Full alpha, half red, no green and full blue pack to 0xFF8000FF.
    uint32_t argb = channelOf(a) << 24 | channelOf(r) << 16 | channelOf(g) << 8 | channelOf(b);
    reserveAt(colors, colorsPosition, 4);
    for (size_t i = 0; i < 4; ++i) colors[static_cast<size_t>(colorsPosition) + i] = static_cast<int32_t>(argb);
    colorsPosition += 4;
  }
  // Four vertices of two numbers each, and six indices; the next quad starts right behind.
  verticesPosition += 8;
  indicesPosition += 6;
}

void FlxDrawTrianglesItem::drawOn(platform::display::Graphics& target, bool smoothing) {
  if (get_numTriangles() <= 0 || !graphics || !graphics->bitmap) return;
  target.beginBitmapFill(graphics->bitmap.get(), nullptr, true, smoothing);
  // Without culling, a quad mirrored by its matrix still shows although its winding is reversed.
  target.drawTriangles(vertices, indices, uvtData, platform::display::TriangleCulling::NONE);
  target.endFill();
}

void FlxDrawTrianglesItem::render(flixel::FlxCamera* camera) {
  if (FlxG::renderBlit || get_numTriangles() <= 0 || !camera || !camera->canvas) return;
  // Either the camera or the batch can turn smoothing on.
  drawOn(*camera->canvas->get_graphics(), camera->antialiasing || antialiasing);
  FlxDrawBaseItem::render(camera);
}

}  // namespace flixel::graphics::tile

RT_REFLECT(flixel::graphics::tile::FlxDrawTrianglesItem, "flixel.graphics.tile.FlxDrawTrianglesItem") {
  c.constructor<>();
  c.field("verticesPosition", &FlxDrawTrianglesItem::verticesPosition);
  c.field("indicesPosition", &FlxDrawTrianglesItem::indicesPosition);
  c.field("colorsPosition", &FlxDrawTrianglesItem::colorsPosition);
  c.field("bounds", &FlxDrawTrianglesItem::bounds);
  c.staticField("point", &FlxDrawTrianglesItem::point);
  c.staticField("rect", &FlxDrawTrianglesItem::rect);
}

// Makes the scratch objects up front; addTriangles still makes its own if it finds one null.
RT_STATIC_INIT(FlxDrawTrianglesItem_scratch, 0) {
  using flixel::graphics::tile::FlxDrawTrianglesItem;
  FlxDrawTrianglesItem::point = platform::rt::make<flixel::math::FlxPoint>();
  FlxDrawTrianglesItem::rect = platform::rt::make<flixel::math::FlxRect>();
}
