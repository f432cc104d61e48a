/*
 * Shows one view of the game world: it follows a target, limits the scroll, runs flash, fade and
 * shake effects, and collects or paints what is drawn. In blit mode pixels go straight into a
 * buffer shown by a bitmap; otherwise draw calls join batches in a linked stack, which render()
 * walks in order and clearDrawStack() returns to free lists shared by all cameras. The size and
 * scale setters pass their change on to view offsets, clip and display objects, so fields written
 * directly skip that work. update() has a fixed order: follow, limit the scroll, effects, then
 * position and shake. After destroy() the scroll is null, which update() takes as the sign to do
 * nothing.
 */
#include "engine/graphics/FlxCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxBatchBreaks.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/Graphics.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel {

using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::tile::FlxBatchBreaks;
using flixel::graphics::tile::FlxDrawBaseItem;
using flixel::graphics::tile::FlxDrawItemType;
using flixel::graphics::tile::FlxDrawQuadsItem;
using flixel::graphics::tile::FlxDrawTrianglesItem;
using flixel::graphics::tile::FlxGraphicsShader;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxAxes;
using flixel::util::FlxDestroyUtil;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::DisplayObject;
using platform::rt::make;
using platform::rt::Ref;

double FlxCamera::defaultZoom = 1.0;
Ref<FlxCameraList> FlxCamera::_defaultCameras;
// Heads of the free lists of used batch items, chained through nextTyped. clearDrawStack() fills
// them, and the batch starters take from them before making new items.
FlxCamera::QuadsItemRef FlxCamera::_storageTilesHead;
FlxCamera::TrianglesItemRef FlxCamera::_storageTrianglesHead;
std::vector<double> FlxCamera::drawVertices;
Ref<platform::display::Sprite> FlxCamera::trianglesSprite;
FlxCamera::PointRef FlxCamera::renderPoint;
FlxCamera::RectRef FlxCamera::renderRect;

namespace {

// The scale mode's factors from game pixels to screen pixels (1 before a
// scale mode exists).
double gameScaleX() {
  const auto& mode = FlxG::get_scaleMode();
  return mode && mode->scale ? mode->scale->x : 1.0;
}
double gameScaleY() {
  const auto& mode = FlxG::get_scaleMode();
  return mode && mode->scale ? mode->scale->y : 1.0;
}

// The easing factor that means "no easing": 1 at 60 updates per second.
double maxFollowLerp() {
  // At 120 updates per second the limit is 0.5, at 30 it is 2. updateFollow() multiplies by the
  // rate again, so the limit stands for the full distance at each rate. A rate of 0 falls back to
  // 1 instead of dividing by it.
  int32_t rate = FlxG::get_updateFramerate();
  return rate != 0 ? 60.0 / rate : 1.0;
}

void dispatchResized(FlxCamera* camera) {
  // Cameras can be built before the camera front end exists; there is nobody to tell then.
  if (FlxG::cameras) FlxG::cameras->cameraResized.dispatch(Ref<FlxCamera>(camera));
}

// A callback that may replace itself while it runs is called from a copy.
void call(const platform::rt::Callable& callback) {
  if (!callback) return;
  platform::rt::Callable held = callback;
  held();
}

}  // namespace

// Makes the display objects and pooled points first, because the setters called afterwards already
// pass their values to them. The zoom comes near the end, once the size and the mode's display
// parts are there for it to act on.
FlxCamera::FlxCamera(double xA, double yA, int32_t widthA, int32_t heightA, double zoomA) {
  targetOffset = FlxPoint::get();
  followLerp = maxFollowLerp();
  scroll = FlxPoint::get();
  flashSprite = make<platform::display::Sprite>();
  followLead = FlxPoint::get();
  _scrollTarget = FlxPoint::get();
  _flashRect = make<platform::geom::Rectangle>();
  _flashPoint = make<platform::geom::Point>();
  _flashOffset = FlxPoint::get();
  _point = FlxPoint::get();
  _scrollRect = make<platform::display::Sprite>();
  _bounds = FlxRect::get();

  set_x(xA);
  set_y(yA);
  // A size below 1 means that of the whole game.
  set_width(widthA < 1 ? FlxG::width : widthA);
  set_height(heightA < 1 ? FlxG::height : heightA);
  _flashRect->setTo(0, 0, width, height);

  flashSprite->addChild(_scrollRect);
  platform::geom::Rectangle empty;
  // An empty clip is enough here: updateScrollRect() leaves a sprite without a clip alone, so one
  // has to exist before the real size can be set.
  _scrollRect->set_scrollRect(&empty);
  pixelPerfectRender = FlxG::renderBlit;

  if (FlxG::renderBlit) {
    screen = make<FlxSprite>();
    buffer = make<BitmapData>(width, height, true, 0);
    screen->set_pixels(buffer);
    screen->origin->set(0, 0);
    // The bitmap shows the same buffer that drawing writes to, so no copy is needed to bring a
    // frame on screen.
    _flashBitmap = make<platform::display::Bitmap>(buffer);
    _scrollRect->addChild(_flashBitmap);
    _fill = make<BitmapData>(width, height, true, 0);
  } else {
    canvas = make<platform::display::Sprite>();
    _scrollRect->addChild(canvas);
  }

  // The tint is applied to the canvas or the bitmap, so it has to wait until one of them has been
  // made.
  set_color(0xFFFFFFFF);
  // Set before set_zoom(), which measures the view offsets against it. At the starting zoom the
  // difference is 0, and so are the offsets.
  initialZoom = zoomA == 0 ? defaultZoom : zoomA;
  set_zoom(zoomA);
  // The width and height were set before the starting zoom was known, so the values derived from
  // them are worked out again.
  updateScrollRect();
  updateFlashOffset();
  updateFlashSpritePosition();
  updateInternalSpritePositions();
  bgColor = FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000;
}

// A stack links its items both ways (`next` forward, `nextTyped` back to the
// older item of the same kind), so a camera let go without destroy unlinks
// them to let them go with it. The free lists are not touched: they are
// statics, which may already be gone when a static camera is freed.
FlxCamera::~FlxCamera() {
  Ref<FlxDrawBaseItem> item = _headOfDrawStack;
  while (item) {
    // The next item is held before the link is cut, as cutting it may drop the last reference to
    // that item.
    Ref<FlxDrawBaseItem> following = item->next;
    item->next = nullptr;
    item->nextTyped = nullptr;
    item = following;
  }
}

void FlxCamera::destroy() {
  if (flashSprite && _scrollRect) flashSprite->removeChild(_scrollRect);
  // Blit-mode parts.
  if (_scrollRect && _flashBitmap) _scrollRect->removeChild(_flashBitmap);
  screen = FlxDestroyUtil::destroy(screen);
  buffer = nullptr;
  _flashBitmap = nullptr;
  _fill = FlxDestroyUtil::dispose(_fill);
  // Tile-mode parts.
  if (canvas) {
    if (_scrollRect) _scrollRect->removeChild(canvas);
    canvas->removeChildren();
    canvas = nullptr;
  }
  // Gives the batch items back to the shared free lists, so other cameras can use them again.
  if (_headOfDrawStack) clearDrawStack();

  // Pooled points and rectangles go back to their pools, and each field takes the null that put()
  // returns, so none is handed back twice.
  _bounds = FlxDestroyUtil::put(_bounds);
  scroll = FlxDestroyUtil::put(scroll);
  targetOffset = FlxDestroyUtil::put(targetOffset);
  deadzone = FlxDestroyUtil::put(deadzone);
  target = nullptr;
  flashSprite = nullptr;
  _scrollRect = nullptr;
  _flashRect = nullptr;
  _flashPoint = nullptr;
  _fxFlashComplete = nullptr;
  _fxFadeComplete = nullptr;
  _fxShakeComplete = nullptr;
  FlxBasic::destroy();
}

bool FlxCamera::set_visible(bool value) {
  // Visibility is kept in two places: the display object shows or hides the picture, and the base
  // class holds the flag.
  if (flashSprite) flashSprite->set_visible(value);
  FlxBasic::set_visible(value);
  return value;
}

// Takes over the scroll bounds, the target and, where there is a target, the deadzone. Returns
// this camera so that calls can be chained; a null source changes nothing.
FlxCamera* FlxCamera::copyFrom(FlxCamera* camera) {
  if (!camera) return this;
  setScrollBounds(camera->minScrollX, camera->maxScrollX, camera->minScrollY, camera->maxScrollY);
  target = camera->target;
  if (target) {
    if (!camera->deadzone) {
      // No deadzone has a meaning of its own, centring on the target, so it is carried over as
      // well.
      deadzone = nullptr;
    } else {
      if (!deadzone) deadzone = FlxRect::get();
      // The values are copied into a rectangle of this camera's own, so later changes to one
      // deadzone do not reach the other.
      deadzone->copyFrom(camera->deadzone);
    }
  }
  return this;
}

// -- Geometry ------------------------------------------------------------------

double FlxCamera::set_x(double value) {
  x = value;
  // The display object is moved at once; the stored position is in game pixels, while the sprite
  // needs screen pixels.
  updateFlashSpritePosition();
  return value;
}

double FlxCamera::set_y(double value) {
  y = value;
  updateFlashSpritePosition();
  return value;
}

void FlxCamera::setPosition(double xA, double yA) {
  set_x(xA);
  set_y(yA);
}

int32_t FlxCamera::set_width(int32_t value) {
  // Sizes of 0 or less are ignored, as is the present size, but the value passed in is returned
  // all the same. A caller that needs the real width has to read the field.
  if (value == width || value <= 0) return value;
  width = value;
  calcOffsetX();
  updateFlashOffset();
  updateScrollRect();
  updateInternalSpritePositions();
  // Sent after the derived values have been brought up to date, so that listeners see a consistent
  // camera.
  dispatchResized(this);
  return value;
}

int32_t FlxCamera::set_height(int32_t value) {
  if (value == height || value <= 0) return value;
  height = value;
  calcOffsetY();
  updateFlashOffset();
  updateScrollRect();
  updateInternalSpritePositions();
  dispatchResized(this);
  return value;
}

// The two setters announce their change separately, so a new width and height send two resize
// signals.
void FlxCamera::setSize(int32_t widthA, int32_t heightA) {
  set_width(widthA);
  set_height(heightA);
}

double FlxCamera::set_zoom(double value) {
  // A zoom of 0 stands for the default zoom.
  zoom = value == 0 ? defaultZoom : value;
  setScale(zoom, zoom);
  return zoom;
}

void FlxCamera::setScale(double xA, double yA) {
  scaleX = xA;
  scaleY = yA;
  // The camera's own scale times that of the scale mode: a zoom of 2 in a game shown at 1.5 gives
  // 3.
  totalScaleX = scaleX * gameScaleX();
  totalScaleY = scaleY * gameScaleY();
  if (FlxG::renderBlit) {
    // Decides _useBlitMatrix, which the lines below read.
    updateBlitMatrix();
    if (_flashBitmap) {
      // When the blit matrix is in use the zoom is already drawn into the buffer, so the bitmap
      // stays at the starting zoom; otherwise the bitmap itself is enlarged.
      _flashBitmap->set_scaleX(_useBlitMatrix ? initialZoom * gameScaleX() : totalScaleX);
      _flashBitmap->set_scaleY(_useBlitMatrix ? initialZoom * gameScaleY() : totalScaleY);
    }
  }
  calcOffsetX();
  calcOffsetY();
  updateScrollRect();
  updateInternalSpritePositions();
  dispatchResized(this);
}

// The game's scale has changed, not the camera's. Setting the same scale again recomputes the
// totals, the clip and the positions from the new factors.
void FlxCamera::onResize() {
  updateFlashOffset();
  setScale(scaleX, scaleY);
}

double FlxCamera::set_alpha(double value) {
  // The field is limited to 0 through 1, while the display object and the return value get the
  // number as passed.
  alpha = std::max(0.0, std::min(1.0, value));
  // The display object keeps its own range.
  if (canvas) canvas->set_alpha(value);
  if (_flashBitmap) _flashBitmap->set_alpha(value);
  return value;
}

double FlxCamera::set_angle(double value) {
  angle = value;
  // The flash sprite sits at the middle of the view, so the picture turns about its centre.
  if (flashSprite) flashSprite->set_rotation(value);
  return value;
}

uint32_t FlxCamera::set_color(uint32_t value) {
  color = value;
  DisplayObject* tinted = canvas ? static_cast<DisplayObject*>(canvas.get()) : _flashBitmap.get();
  if (!tinted) return value;
  // Starts from the present transform, so its alpha multiplier and offsets survive; just the three
  // colour factors are replaced.
  platform::geom::ColorTransform transform = tinted->colorTransform();
  // Each byte becomes a factor from 0 to 1: 0x80 gives 128 / 255, about 0.5. The alpha byte stays
  // in the field but is not applied to the picture.
  transform.redMultiplier = ((value >> 16) & 0xFF) / 255.0;
  transform.greenMultiplier = ((value >> 8) & 0xFF) / 255.0;
  transform.blueMultiplier = (value & 0xFF) / 255.0;
  tinted->setColorTransform(transform);
  return value;
}

bool FlxCamera::set_antialiasing(bool value) {
  antialiasing = value;
  // Only blit mode has a bitmap to smooth. In the other mode the field is set and nothing else
  // happens here.
  if (_flashBitmap) _flashBitmap->set_smoothing(value);
  return value;
}

// Just stores the list; update() compares it with what the display object has and passes on a
// difference.
void FlxCamera::setFilters(FilterList filters) { _filters = std::move(filters); }

void FlxCamera::updateFlashOffset() {
  if (!_flashOffset) return;
  // Half the view in screen pixels. A width of 320 at a game scale of 2 and a starting zoom of 1
  // gives 320.
  _flashOffset->set(width * 0.5 * gameScaleX() * initialZoom, height * 0.5 * gameScaleY() * initialZoom);
}

void FlxCamera::updateFlashSpritePosition() {
  if (!flashSprite || !_flashOffset) return;
  // Puts the sprite at the centre of the view instead of its corner; updateScrollRect() shifts the
  // content back by the same half. Setting the position afresh also removes any shake offset.
  flashSprite->set_x(x * gameScaleX() + _flashOffset->x);
  flashSprite->set_y(y * gameScaleY() + _flashOffset->y);
}

void FlxCamera::updateInternalSpritePositions() {
  if (canvas) {
    // Shifts the enlarged canvas back by half its growth, so the zoom works about the centre. At
    // width 320, scale 2 and starting zoom 1 the shift is -160: game x 160 lands on 160 * 2 - 160
    // = 160.
    canvas->set_x(-0.5 * width * (scaleX - initialZoom) * gameScaleX());
    canvas->set_y(-0.5 * height * (scaleY - initialZoom) * gameScaleY());
    canvas->set_scaleX(totalScaleX);
    canvas->set_scaleY(totalScaleY);
  }
  if (_flashBitmap) {
    _flashBitmap->set_x(0);
    _flashBitmap->set_y(0);
  }
}

void FlxCamera::updateScrollRect() {
  if (!_scrollRect || !_scrollRect->get_scrollRect()) return;
  // The clip uses the starting zoom, not the present one: zooming changes how much of the world is
  // seen, not the size of the camera on screen.
  platform::geom::Rectangle rect(0, 0, width * initialZoom * gameScaleX(), height * initialZoom * gameScaleY());
  // Zooming calls this every frame, but the clip only follows the size: an
  // unchanged one is not replaced (the display object stores a copy).
  if (!_scrollRect->get_scrollRect()->equals(&rect)) _scrollRect->set_scrollRect(&rect);
  // Half the size back from the parent, which stands at the view's centre.
  _scrollRect->set_x(-rect.width * 0.5);
  _scrollRect->set_y(-rect.height * 0.5);
}

void FlxCamera::updateBlitMatrix() {
  _blitMatrix.identity();
  // The shift comes before the scale, as the offsets are in unscaled view pixels.
  _blitMatrix.translate(-viewOffsetX, -viewOffsetY);
  _blitMatrix.scale(scaleX, scaleY);
  // Needed when either axis is zoomed out below the starting zoom. More of the world than the
  // buffer's size must then fit into it, so things have to be drawn smaller.
  _useBlitMatrix = initialZoom > scaleX || initialZoom > scaleY;
}

void FlxCamera::checkResize() {
  // There is no buffer to resize outside blit mode.
  if (!FlxG::renderBlit) return;
  if (buffer && screen && (width != buffer->get_width() || height != buffer->get_height())) {
    // Remembered before the screen changes to the new buffer, so that the old graphic can be
    // dropped from the cache once nothing uses it.
    Ref<FlxGraphic> oldGraphic = screen->get_graphic();
    buffer = make<BitmapData>(width, height, true, 0);
    screen->set_pixels(buffer);
    screen->origin->set(0, 0);
    // The display bitmap still points at the old buffer and has to be given the new one.
    if (_flashBitmap) _flashBitmap->set_bitmapData(buffer);
    if (_flashRect) _flashRect->setTo(0, 0, width, height);
    // The scratch bitmap for blended fills must match the buffer's size, or fill() loses its
    // whole-buffer shortcut.
    FlxDestroyUtil::dispose(_fill);
    _fill = make<BitmapData>(width, height, true, 0);
    if (FlxG::bitmap && oldGraphic) FlxG::bitmap->removeIfNoUse(oldGraphic);
  }
  updateBlitMatrix();
}

// A scale of 0 only occurs half-way through construction, before the zoom
// is applied.
void FlxCamera::calcOffsetX() {
  // The strip hidden at the left when zoomed in, in game pixels. With width 320, scale 2 and
  // starting zoom 1 it is 0.5 * 320 * 1 / 2 = 80, so the view runs from 80 to 240 and is 160 wide.
  // Zoomed out it is negative: at 0.5 it is -160 and the view is 640 wide.
  viewOffsetX = scaleX == 0 ? 0 : 0.5 * width * (scaleX - initialZoom) / scaleX;
  viewOffsetWidth = width - viewOffsetX;
  viewWidth = width - 2 * viewOffsetX;
}

void FlxCamera::calcOffsetY() {
  // The same sum as for x, with the vertical scale, so the axes can be scaled independently.
  viewOffsetY = scaleY == 0 ? 0 : 0.5 * height * (scaleY - initialZoom) / scaleY;
  viewOffsetHeight = height - viewOffsetY;
  viewHeight = height - 2 * viewOffsetY;
}

// -- Scroll --------------------------------------------------------------------

void FlxCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                                std::optional<double> maxY) {
  minScrollX = minX;
  maxScrollX = maxX;
  minScrollY = minY;
  maxScrollY = maxY;
  // Applied at once, so the scroll is within the new limits without waiting for the next update. A
  // limit left empty leaves that side open.
  updateScroll();
}

void FlxCamera::setScrollBoundsRect(double xA, double yA, double widthA, double heightA, bool updateWorld) {
  // The world bounds can be set to the same area in one go; this is done just on request.
  if (updateWorld && FlxG::worldBounds) FlxG::worldBounds->set(xA, yA, widthA, heightA);
  setScrollBounds(xA, xA + widthA, yA, yA + heightA);
}

void FlxCamera::updateScroll() {
  if (!scroll) return;
  // Zoomed in, the visible part is centred: the bounds widen so it can
  // still reach them.
  double z = zoom / FlxG::initialZoom;
  // The hidden margin on each side as a fraction of the view. At twice the starting zoom it is 1 /
  // 4; with width 320 the scroll may go 80 below the minimum, where the first visible column is
  // exactly the minimum.
  double m = (z - 1) / (2 * z);
  // The minimum is applied before the maximum. When the bounds are narrower than the view both
  // cannot hold, and the maximum decides.
  if (minScrollX && scroll->x < *minScrollX - width * m) scroll->set_x(*minScrollX - width * m);
  if (maxScrollX && scroll->x > *maxScrollX + width * m - width) scroll->set_x(*maxScrollX + width * m - width);
  if (minScrollY && scroll->y < *minScrollY - height * m) scroll->set_y(*minScrollY - height * m);
  if (maxScrollY && scroll->y > *maxScrollY + height * m - height) scroll->set_y(*maxScrollY + height * m - height);
}

// Centres the view on a point without regard to the scroll bounds; update() applies those
// afterwards.
void FlxCamera::focusOn(FlxPoint* point) {
  if (!point) return;
  // Keeps the point alive to the end of the method, where a weak one goes back to its pool.
  Ref<FlxPoint> held(point);
  if (scroll) scroll->set(point->x - width * 0.5, point->y - height * 0.5);
  point->putWeak();
}

// -- Coordinates ---------------------------------------------------------------

bool FlxCamera::containsPoint(const FlxPoint& point, double widthA, double heightA) const {
  // Tests a box of the given size against the visible range. The comparisons are strict: a box
  // that merely touches an edge is outside.
  return point.x + widthA > viewOffsetX && point.x < viewOffsetWidth && point.y + heightA > viewOffsetY &&
         point.y < viewOffsetHeight;
}

const FlxCamera::RectRef& FlxCamera::transformRect(const RectRef& rect) {
  // Changes the rectangle itself and returns it, in blit mode alone; in the other mode the canvas
  // carries the zoom and the values stay as they are.
  if (rect && FlxG::renderBlit) {
    rect->x -= viewOffsetX;
    rect->y -= viewOffsetY;
    // Position and size are scaled just when the zoom is drawn into the buffer; otherwise the
    // enlarged bitmap does it.
    if (_useBlitMatrix) {
      rect->x *= zoom;
      rect->y *= zoom;
      rect->width *= zoom;
      rect->height *= zoom;
    }
  }
  return rect;
}

const FlxCamera::PointRef& FlxCamera::transformPoint(const PointRef& point) {
  if (point && FlxG::renderBlit) {
    // The shift comes first and the zoom second, in the same order as in the blit matrix.
    point->subtract(viewOffsetX, viewOffsetY);
    if (_useBlitMatrix) point->scale(zoom);
  }
  return point;
}

const FlxCamera::PointRef& FlxCamera::transformVector(const PointRef& vector) {
  // A vector is a distance, not a place, so the view offset is left out and just the zoom applies.
  if (vector && FlxG::renderBlit && _useBlitMatrix) vector->scale(zoom);
  return vector;
}

// Moves and scales an outside display object to match this camera's picture. It multiplies the
// object's present scale and shifts its present position, so a second call on the same object adds
// up with the first.
DisplayObject* FlxCamera::transformObject(DisplayObject* object) {
  if (!object) return object;
  object->set_scaleX(object->get_scaleX() * totalScaleX);
  object->set_scaleY(object->get_scaleY() * totalScaleY);
  if (scroll) {
    object->set_x(object->get_x() - scroll->x * totalScaleX);
    object->set_y(object->get_y() - scroll->y * totalScaleY);
  }
  // The same centring shift that updateInternalSpritePositions() gives the canvas.
  object->set_x(object->get_x() - 0.5 * width * (scaleX - initialZoom) * gameScaleX());
  object->set_y(object->get_y() - 0.5 * height * (scaleY - initialZoom) * gameScaleY());
  return object;
}

// -- Follow --------------------------------------------------------------------

void FlxCamera::follow(FlxObject* targetA, std::optional<FlxCameraFollowStyle> styleA, std::optional<double> lerp) {
  // A call without a style locks on to the target.
  style = styleA.value_or(FlxCameraFollowStyle::LOCKON);
  target = targetA;
  // Without an easing factor the limit is used, which makes the camera jump to the scroll target
  // instead of gliding.
  set_followLerp(lerp ? *lerp : maxFollowLerp());
  // The last position belongs to the former target. Kept, it would make the next step take the gap
  // between the two targets for movement and add it to the lead.
  _lastTargetPosition = FlxDestroyUtil::put(_lastTargetPosition);

  double w = width;
  double h = height;
  switch (*style) {
    case FlxCameraFollowStyle::LOCKON: {
      double tw = targetA ? targetA->get_width() : 0;
      double th = targetA ? targetA->get_height() : 0;
      // A deadzone the size of the target leaves it no room to move. It lies a quarter of the
      // target's height above the middle: with a view 240 high and a target 40 high, y is 100 - 10
      // = 90.
      deadzone = FlxRect::get((w - tw) / 2, (h - th) / 2 - th * 0.25, tw, th);
      break;
    }
    case FlxCameraFollowStyle::PLATFORMER: {
      double dw = w / 8;
      double dh = h / 3;
      // Narrow and tall, so small jumps do not move the view. In a view of 320 by 240 it is 40 by
      // 80 at (140, 60), a quarter of its height above the middle.
      deadzone = FlxRect::get((w - dw) / 2, (h - dh) / 2 - dh * 0.25, dw, dh);
      break;
    }
    case FlxCameraFollowStyle::TOPDOWN: {
      // A centred square with a quarter of the longer side: 80 by 80 at (120, 80) in a view of 320
      // by 240. The tight style below uses an eighth.
      double s = std::max(w, h) / 4;
      deadzone = FlxRect::get((w - s) / 2, (h - s) / 2, s, s);
      break;
    }
    case FlxCameraFollowStyle::TOPDOWN_TIGHT: {
      double s = std::max(w, h) / 8;
      deadzone = FlxRect::get((w - s) / 2, (h - s) / 2, s, s);
      break;
    }
    case FlxCameraFollowStyle::SCREEN_BY_SCREEN:
      // Covers the whole view. updateFollow() does not read its numbers for this style, but a null
      // deadzone would make it centre on the target instead.
      deadzone = FlxRect::get(0, 0, w, h);
      break;
    case FlxCameraFollowStyle::NO_DEAD_ZONE:
    default:
      deadzone = nullptr;
      break;
  }
}

double FlxCamera::set_followLerp(double value) {
  // The upper limit depends on the update rate, so a factor of 1 at 120 updates per second is
  // stored as 0.5. The stored value is returned.
  followLerp = std::max(0.0, std::min(value, maxFollowLerp()));
  return followLerp;
}

// The target is held weakly: once the object is gone this gives null, and updateFollow() stops
// moving the scroll.
Ref<FlxObject> FlxCamera::get_target() const { return target.lock(); }

Ref<FlxObject> FlxCamera::set_target(Ref<FlxObject> value) {
  target = value.get();
  return value;
}

void FlxCamera::updateFollow() {
  // Locked for the whole step, so the object cannot go away while it is being read.
  Ref<FlxObject> followed = target.lock();
  if (!followed || !scroll) return;

  if (!deadzone) {
    // With no deadzone the view centres on the target's midpoint straight away. The easing, the
    // lead and the scroll target play no part.
    followed->getMidpoint(_point);
    _point->addPoint(targetOffset);
    focusOn(_point.get());
    return;
  }

  double tx = followed->x + targetOffset->x;
  double ty = followed->y + targetOffset->y;
  if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
    // The scroll target moves by one whole view per step, so a target that is several views away
    // is reached over several steps.
    if (tx >= scroll->x + width)
      _scrollTarget->set_x(_scrollTarget->x + width);
    else if (tx < scroll->x)
      _scrollTarget->set_x(_scrollTarget->x - width);
    if (ty >= scroll->y + height)
      _scrollTarget->set_y(_scrollTarget->y + height);
    else if (ty < scroll->y)
      _scrollTarget->set_y(_scrollTarget->y - height);
  } else {
    // Only as far as needed to keep the target inside the deadzone.
    double edge = tx - deadzone->x;
    // With a deadzone from x 140, 40 wide, and a target at 200, 16 wide, the left edge allows up
    // to 60 and the right edge asks for at least 200 + 16 - 180 = 36. A scroll target of 0
    // therefore moves to 36, which puts the target's right side on the zone's edge.
    if (_scrollTarget->x > edge) _scrollTarget->set_x(edge);
    edge = tx + followed->get_width() - deadzone->x - deadzone->width;
    if (_scrollTarget->x < edge) _scrollTarget->set_x(edge);
    edge = ty - deadzone->y;
    if (_scrollTarget->y > edge) _scrollTarget->set_y(edge);
    edge = ty + followed->get_height() - deadzone->y - deadzone->height;
    if (_scrollTarget->y < edge) _scrollTarget->set_y(edge);
  }

  if (dynamic_cast<FlxSprite*>(followed.get())) {
    // On the first step the last position is the present one, so the movement is 0 and no lead is
    // added.
    if (!_lastTargetPosition) _lastTargetPosition = FlxPoint::get(followed->x, followed->y);
    // Runs the view ahead of a moving sprite: 3 pixels of movement with a lead of 2 add 6 to the
    // scroll target.
    _scrollTarget->set_x(_scrollTarget->x + (followed->x - _lastTargetPosition->x) * followLead->x);
    _scrollTarget->set_y(_scrollTarget->y + (followed->y - _lastTargetPosition->y) * followLead->y);
    _lastTargetPosition->set(followed->x, followed->y);
  }

  // At the limit the easing is skipped and the scroll lands exactly on the target value.
  if (followLerp >= maxFollowLerp()) {
    scroll->copyFrom(_scrollTarget);
  } else {
    // Per step, whatever the elapsed time.
    double k = followLerp * FlxG::get_updateFramerate() / 60.0;
    // Covers a fixed share of the remaining gap on each step. With a factor of 0.25 at 60 updates
    // per second, a gap of 100 shrinks to 75, then to about 56.
    scroll->set_x(scroll->x + (_scrollTarget->x - scroll->x) * k);
    scroll->set_y(scroll->y + (_scrollTarget->y - scroll->y) * k);
  }
}

// Without a deadzone the follow step already centres the view, and the
// scroll target is not kept: copying it would undo the centring.
void FlxCamera::snapToTarget() {
  updateFollow();
  // updateFollow() may have covered just part of the way because of the easing; the copy finishes
  // the move.
  if (deadzone && scroll) scroll->copyFrom(_scrollTarget);
}

void FlxCamera::update(double elapsed) {
  if (!scroll) return;  // destroyed
  // The follow step can push the scroll past its bounds, so the limits are applied after it.
  if (target) updateFollow();
  updateScroll();
  updateFlash(elapsed);
  updateFade(elapsed);
  if (flashSprite) {
    // Only a change reaches the display object.
    static const FilterList none;
    const FilterList& wanted = filtersEnabled ? _filters : none;
    if (flashSprite->get_filters() != wanted) flashSprite->set_filters(wanted);
  }
  // Sets the sprite back to its resting place first; updateShake() then adds a fresh offset, so
  // offsets do not pile up from step to step.
  updateFlashSpritePosition();
  updateShake(elapsed);
}

// -- Effects -------------------------------------------------------------------

void FlxCamera::flash(uint32_t colorA, double duration, platform::rt::Callable onComplete, bool force) {
  // A running flash is left to finish unless the caller forces a new one.
  if (!force && _fxFlashAlpha > 0) return;
  _fxFlashColor = colorA;
  // The duration is a divisor in updateFlash(), so 0 or less is replaced by a tiny positive value,
  // and the flash ends on the next update in which time has passed.
  _fxFlashDuration = duration <= 0 ? 0.000001 : duration;
  _fxFlashComplete = std::move(onComplete);
  _fxFlashAlpha = 1;
}

void FlxCamera::fade(uint32_t colorA, double duration, bool fadeIn, platform::rt::Callable onComplete, bool force) {
  if (!_fxFadeCompleted && !force) return;
  _fxFadeColor = colorA;
  _fxFadeDuration = duration <= 0 ? 0.000001 : duration;
  _fxFadeIn = fadeIn;
  _fxFadeComplete = std::move(onComplete);
  // Starts just inside the range instead of on its end. The value is above 0 either way, so
  // drawFX() draws the colour from the first frame.
  _fxFadeAlpha = fadeIn ? 0.999999 : 0.000001;
  _fxFadeCompleted = false;
}

void FlxCamera::shake(double intensity, double duration, platform::rt::Callable onComplete, bool force, FlxAxes axes) {
  // The remaining time also tells whether a shake is running; updateShake() counts it down.
  if (!force && _fxShakeDuration > 0) return;
  _fxShakeComplete = std::move(onComplete);
  _fxShakeAxes = axes;
  _fxShakeIntensity = intensity;
  _fxShakeDuration = duration;
}

void FlxCamera::stopFX() {
  _fxFlashAlpha = 0;
  _fxFadeAlpha = 0;
  _fxShakeDuration = 0;
  // Takes away the shake offset that the last update left on the sprite.
  updateFlashSpritePosition();
}

void FlxCamera::updateFlash(double elapsed) {
  if (_fxFlashAlpha <= 0) return;
  // The strength falls evenly from 1: with a duration of 2 seconds, a step of 0.5 seconds takes
  // off 0.25.
  _fxFlashAlpha -= elapsed / _fxFlashDuration;
  // The strength is already 0 or below when the callback runs, so the callback can start another
  // flash without forcing it.
  if (_fxFlashAlpha <= 0) call(_fxFlashComplete);
}

void FlxCamera::updateFade(double elapsed) {
  if (_fxFadeCompleted) return;
  if (_fxFadeIn) {
    // Fading in means that the colour over the picture goes away, so its strength falls to 0.
    _fxFadeAlpha -= elapsed / _fxFadeDuration;
    if (_fxFadeAlpha <= 0) {
      _fxFadeAlpha = 0;
      completeFade();
    }
  } else {
    _fxFadeAlpha += elapsed / _fxFadeDuration;
    if (_fxFadeAlpha >= 1) {
      // Stays at 1 after a fade out, so drawFX() goes on covering the view until another fade or
      // stopFX() changes it.
      _fxFadeAlpha = 1;
      completeFade();
    }
  }
}

void FlxCamera::completeFade() {
  // Marked as done before the callback runs; otherwise a fade started from inside it would be
  // refused unless forced.
  _fxFadeCompleted = true;
  call(_fxFadeComplete);
}

void FlxCamera::updateShake(double elapsed) {
  if (_fxShakeDuration <= 0) return;
  _fxShakeDuration -= elapsed;
  // The last step adds no offset. As update() has just put the sprite back in place, the picture
  // ends at rest.
  if (_fxShakeDuration <= 0) {
    call(_fxShakeComplete);
    return;
  }
  if (!flashSprite || !FlxG::random) return;
  // The whole picture moves, not the scroll; x is drawn before y.
  if (_fxShakeAxes != FlxAxes::Y) {
    // The intensity is a fraction of the view: 0.05 at width 320 moves the picture by up to 16
    // game pixels either way, which the zoom and game scale turn into screen pixels.
    double reach = _fxShakeIntensity * width;
    flashSprite->set_x(flashSprite->get_x() + FlxG::random->float_(-reach, reach) * zoom * gameScaleX());
  }
  if (_fxShakeAxes != FlxAxes::X) {
    double reach = _fxShakeIntensity * height;
    flashSprite->set_y(flashSprite->get_y() + FlxG::random->float_(-reach, reach) * zoom * gameScaleY());
  }
}

void FlxCamera::drawFX() {
  // The flash is drawn first, so a fade running at the same time lies over it.
  if (_fxFlashAlpha > 0) drawEffect(_fxFlashColor, _fxFlashAlpha);
  if (_fxFadeAlpha > 0) drawEffect(_fxFadeColor, _fxFadeAlpha);
}

// A colour without alpha counts as opaque.
void FlxCamera::drawEffect(uint32_t colorA, double strength) {
  double a = (colorA >> 24) & 0xFF;
  if (a == 0) a = 255;
  // A colour alpha of 0x80 at half strength gives 64.
  a *= strength;
  if (FlxG::renderBlit) {
    // In blit mode the strength travels in the alpha byte of the colour, cut to a whole number and
    // held within 0 to 255.
    uint32_t alphaByte = static_cast<uint32_t>(std::clamp(platform::rt::toInt32(a), 0, 255));
    fill((alphaByte << 24) | (colorA & 0xFFFFFF));
  } else {
    // Here the strength is passed as a fraction beside the colour, because the graphics take the
    // two apart.
    fill(colorA & 0xFFFFFF, true, a / 255.0, canvas ? canvas->get_graphics().get() : nullptr);
  }
}

// -- Drawing -------------------------------------------------------------------

// A headless game may ask its cameras to skip the pixel work of blit mode.
static bool paintsBuffers() { return !FlxG::cameras || FlxG::cameras->paintBuffers; }

void FlxCamera::batchQuad(FlxFrame* frame, const FlxMatrix& matrix, platform::geom::ColorTransform* transform,
                          std::optional<BlendMode> blend, bool smoothing, FlxGraphicsShader* shader) {
  if (!frame || !frame->get_parent()) return;
  // Looks at the red, green and blue factors alone: a transform that changes just the alpha factor
  // does not count as coloured and does not split a batch on that account.
  bool isColored =
      transform && (transform->redMultiplier != 1 || transform->greenMultiplier != 1 || transform->blueMultiplier != 1);
  bool hasColorOffsets = transform && (transform->redOffset != 0 || transform->greenOffset != 0 ||
                                       transform->blueOffset != 0 || transform->alphaOffset != 0);
  // A shader that lends its look to a shared program joins that program's
  // batch with its numbers on the quad's vertices.
  FlxGraphicsShader* batchShader = shader ? shader->get_batchShader() : nullptr;
  auto item = startQuadBatch(frame->get_parent(), isColored, hasColorOffsets, blend, smoothing, batchShader);
  item->addQuad(frame, matrix, transform);
  // Equal pointers mean that there is no shader or that it serves as its own batch shader. In
  // either case there are no extra values to put on the quad.
  if (batchShader != shader) item->addBatchValues(*shader);
}

void FlxCamera::drawPixels(FlxFrame* frame, BitmapData* pixels, const FlxMatrix& matrix,
                           platform::geom::ColorTransform* transform, std::optional<BlendMode> blend, bool smoothing,
                           FlxGraphicsShader* shader) {
  if (!FlxG::renderBlit) {
    // The matrix goes in as given: the canvas applies the camera's own scale and position.
    batchQuad(frame, matrix, transform, blend, smoothing, shader);
    return;
  }
  if (!pixels || !buffer || !paintsBuffers()) return;
  // Worked on in a member, because the caller's matrix is constant and must come back unchanged.
  _helperMatrix.copyFrom(&matrix);
  bool smooth = smoothing || antialiasing;
  if (_useBlitMatrix) {
    // Adds the camera's shift and zoom after the object's own placement.
    _helperMatrix.concat(&_blitMatrix);
    buffer->draw(pixels, &_helperMatrix, nullptr, BlendMode::NORMAL, nullptr, smooth);
  } else {
    // Without the blit matrix the bitmap does the scaling, so the buffer needs just the shift to
    // the view's corner.
    _helperMatrix.translate(-viewOffsetX, -viewOffsetY);
    buffer->draw(pixels, &_helperMatrix, nullptr, blend.value_or(BlendMode::NORMAL), nullptr, smooth);
  }
}

void FlxCamera::copyPixels(FlxFrame* frame, BitmapData* pixels, platform::geom::Rectangle* sourceRect,
                           const platform::geom::Point& destPoint, platform::geom::ColorTransform* transform,
                           std::optional<BlendMode> blend, bool smoothing, FlxGraphicsShader* shader) {
  if (!FlxG::renderBlit) {
    if (!frame) return;
    _helperMatrix.identity();
    // A batch takes a matrix instead of a point, so the destination becomes a plain shift. The
    // frame's offset is added here.
    _helperMatrix.translate(destPoint.x + (frame->offset ? frame->offset->x : 0),
                            destPoint.y + (frame->offset ? frame->offset->y : 0));
    batchQuad(frame, _helperMatrix, transform, blend, smoothing, shader);
    return;
  }
  if (!buffer || !paintsBuffers()) return;
  if (!pixels) {
    // Without ready pixels the frame paints itself into the buffer.
    if (frame) frame->paint(buffer, &destPoint, true);
    return;
  }
  if (_useBlitMatrix) {
    _helperMatrix.identity();
    _helperMatrix.translate(destPoint.x, destPoint.y);
    _helperMatrix.concat(&_blitMatrix);
    buffer->draw(pixels, &_helperMatrix, nullptr, BlendMode::NORMAL, nullptr, smoothing || antialiasing);
  } else {
    // The view offset is cut to a whole number: an offset of 80.5 takes 80 off the destination.
    _helperPoint.setTo(destPoint.x - std::trunc(viewOffsetX), destPoint.y - std::trunc(viewOffsetY));
    // Declared outside the condition so that it keeps the rectangle alive while the raw pointer to
    // it is used in the copy.
    Ref<platform::geom::Rectangle> whole;
    if (!sourceRect) sourceRect = (whole = pixels->get_rect()).get();
    buffer->copyPixels(pixels, sourceRect, &_helperPoint, nullptr, nullptr, true);
  }
}

void FlxCamera::drawTriangles(FlxGraphic* graphic, const std::vector<double>& vertices,
                              const std::vector<int32_t>& indices, const std::vector<double>& uvtData,
                              const std::vector<int32_t>* colors, FlxPoint* position, std::optional<BlendMode> blend,
                              bool repeat, bool smoothing) {
  if (!graphic) return;
  if (!FlxG::renderBlit) {
    if (!_bounds) return;
    // The view's size, handed to the batch together with the triangles.
    _bounds->set(0, 0, width, height);
    bool isColored = colors && !colors->empty();
    startTrianglesBatch(graphic, smoothing, isColored, blend)
        ->addTriangles(vertices, indices, uvtData, colors, position, _bounds.get());
    return;
  }
  if (!buffer || !_bounds || !paintsBuffers()) return;
  // Holds on to the caller's point, which putWeak() may send back to its pool further down. It is
  // taken before a null position is replaced by the shared zero point.
  Ref<FlxPoint> held(position);
  if (!position) position = renderPoint->set(0, 0);
  _bounds->set(0, 0, width, height);
  drawVertices.clear();
  // Vertices are x and y pairs; an odd number left over at the end is ignored.
  size_t count = vertices.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    double px = vertices[2 * i] + position->x;
    double py = vertices[2 * i + 1] + position->y;
    drawVertices.push_back(px);
    drawVertices.push_back(py);
    // The first vertex starts the bounding box and later ones widen it. The box is shared between
    // calls, so without this start it would keep the extent of the previous mesh.
    if (i == 0)
      renderRect->set(px, py, 0, 0);
    else
      FlxDrawTrianglesItem::inflateBounds(renderRect.get(), px, py);
  }
  position->putWeak();
  // A mesh without vertices, or one whose box misses the view, is not drawn.
  if (count == 0 || !renderRect->overlaps(_bounds)) {
    drawVertices.clear();
    return;
  }
  const Ref<platform::display::Graphics>& g = trianglesSprite->get_graphics();
  // The sprite is shared by all blit-mode triangle drawing, so the last mesh has to be wiped
  // before this one is added.
  g->clear();
  g->beginBitmapFill(graphic->get_bitmap().get(), nullptr, repeat, smoothing);
  g->drawTriangles(drawVertices, indices, uvtData);
  g->endFill();
  if (_useBlitMatrix) {
    // The vertices already include the position, so the matrix just has to carry the camera's
    // shift and, when zoomed out, its scale.
    _helperMatrix.copyFrom(&_blitMatrix);
  } else {
    _helperMatrix.identity();
    _helperMatrix.translate(-viewOffsetX, -viewOffsetY);
  }
  buffer->draw(trianglesSprite.get(), &_helperMatrix);
}

void FlxCamera::appendToStack(FlxDrawBaseItem* item) {
  if (!_headOfDrawStack) _headOfDrawStack = item;
  // Links the former last item to the new one. The order of these links is the order in which
  // render() draws.
  if (_currentDrawItem) _currentDrawItem->next = item;
  _currentDrawItem = item;
}

// Names the first difference between the quad and the batch it could not
// join, for the batch-break counts.
static void noteBatchBreak(const FlxDrawBaseItem* last, const FlxDrawQuadsItem* head, FlxGraphic* graphic,
                           bool colored, bool hasColorTransform, std::optional<BlendMode> blend, bool smooth,
                           FlxGraphicsShader* shader) {
  using Reason = FlxBatchBreaks::Reason;
  Reason reason = Reason::Color;
  if (!last) {
    reason = Reason::First;
  } else if (last->type != FlxDrawItemType::TILES || !head) {
    reason = Reason::Kind;
  } else if (head->graphics.get() != graphic) {
    reason = Reason::Texture;
  } else if (head->shader.get() != shader) {
    reason = Reason::Shader;
  } else if (head->blend != blend) {
    reason = Reason::Blend;
  } else if (head->antialiasing != smooth) {
    reason = Reason::Smoothing;
  } else if (head->colored != colored || head->hasColorOffsets != hasColorTransform) {
    reason = Reason::Color;
  }
  FlxBatchBreaks::note(reason);
}

FlxCamera::QuadsItemRef FlxCamera::startQuadBatch(FlxGraphic* graphic, bool colored, bool hasColorTransform,
                                                  std::optional<BlendMode> blend, bool smooth,
                                                  FlxGraphicsShader* shader) {
  // Compared as a number and as the mode itself: a quad joins the batch just when both agree.
  int32_t blending = FlxDrawBaseItem::blendToInt(blend);
  // Only the last item of the stack may take the quad: anything drawn in
  // between keeps the drawing order.
  if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TILES && _headTiles &&
      _headTiles->graphics.get() == graphic && _headTiles->colored == colored &&
      _headTiles->hasColorOffsets == hasColorTransform && _headTiles->blending == blending &&
      _headTiles->blend == blend && _headTiles->antialiasing == smooth && _headTiles->shader.get() == shader)
    return _headTiles;
  noteBatchBreak(_currentDrawItem.get(), _headTiles.get(), graphic, colored, hasColorTransform, blend, smooth, shader);

  QuadsItemRef item;
  // Takes an item from the shared free list when there is one, which saves an allocation for each
  // batch of each frame.
  if (_storageTilesHead) {
    item = _storageTilesHead;
    // The tiles storage only ever holds quad items.
    _storageTilesHead = QuadsItemRef(static_cast<FlxDrawQuadsItem*>(item->nextTyped.get()));
    item->reset();
  } else {
    item = make<FlxDrawQuadsItem>();
  }
  // These are the same properties that the test above compares. One left out here would let later
  // quads join a batch drawn with other settings.
  item->graphics = graphic;
  item->antialiasing = smooth;
  item->colored = colored;
  item->hasColorOffsets = hasColorTransform;
  item->blending = blending;
  item->blend = blend;
  item->shader = shader;
  // A second chain through items of the same kind, newest first. clearDrawStack() follows it to
  // sort items into the right free list.
  item->nextTyped = _headTiles;
  _headTiles = item;
  appendToStack(item.get());
  return item;
}

FlxCamera::TrianglesItemRef FlxCamera::startTrianglesBatch(FlxGraphic* graphic, bool smoothing, bool isColored,
                                                           std::optional<BlendMode> blend) {
  // As with quads, a mesh may join just the newest item of the stack, or the drawing order would
  // change.
  if (_currentDrawItem && _currentDrawItem->type == FlxDrawItemType::TRIANGLES && _headTriangles &&
      _headTriangles->graphics.get() == graphic && _headTriangles->antialiasing == smoothing &&
      _headTriangles->colored == isColored && _headTriangles->blending == FlxDrawBaseItem::blendToInt(blend))
    return _headTriangles;
  using Reason = FlxBatchBreaks::Reason;
  if (!_currentDrawItem) FlxBatchBreaks::note(Reason::First);
  else if (_currentDrawItem->type != FlxDrawItemType::TRIANGLES || !_headTriangles) FlxBatchBreaks::note(Reason::Kind);
  else if (_headTriangles->graphics.get() != graphic) FlxBatchBreaks::note(Reason::Texture);
  else if (_headTriangles->antialiasing != smoothing) FlxBatchBreaks::note(Reason::Smoothing);
  else if (_headTriangles->colored != isColored) FlxBatchBreaks::note(Reason::Color);
  else FlxBatchBreaks::note(Reason::Blend);
  return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend);
}

FlxCamera::TrianglesItemRef FlxCamera::getNewDrawTrianglesItem(FlxGraphic* graphic, bool smoothing, bool isColored,
                                                               std::optional<BlendMode> blend) {
  TrianglesItemRef item;
  // The free list's head moves on before the item's nextTyped is set again below; the other way
  // round, the rest of the list would be lost.
  if (_storageTrianglesHead) {
    item = _storageTrianglesHead;
    // The triangles storage only ever holds triangle items.
    _storageTrianglesHead = TrianglesItemRef(static_cast<FlxDrawTrianglesItem*>(item->nextTyped.get()));
    item->reset();
  } else {
    item = make<FlxDrawTrianglesItem>();
  }
  item->graphics = graphic;
  item->antialiasing = smoothing;
  item->colored = isColored;
  item->blending = FlxDrawBaseItem::blendToInt(blend);
  item->nextTyped = _headTriangles;
  _headTriangles = item;
  // The item now belongs to both chains: this one gives the drawing order, nextTyped the order
  // within its kind.
  appendToStack(item.get());
  return item;
}

void FlxCamera::clearDrawStack() {
  // Newest first onto the front of the free lists: the oldest item of the
  // stack is the first one handed out again.
  Ref<FlxDrawBaseItem> item = _headTiles;
  while (item) {
    // Read before nextTyped is pointed at the free list, otherwise the walk would continue into
    // the stored items.
    Ref<FlxDrawBaseItem> following = item->nextTyped;
    item->reset();
    item->nextTyped = _storageTilesHead;
    _storageTilesHead = QuadsItemRef(static_cast<FlxDrawQuadsItem*>(item.get()));
    item = following;
  }
  item = _headTriangles;
  while (item) {
    Ref<FlxDrawBaseItem> following = item->nextTyped;
    item->reset();
    item->nextTyped = _storageTrianglesHead;
    _storageTrianglesHead = TrianglesItemRef(static_cast<FlxDrawTrianglesItem*>(item.get()));
    item = following;
  }
  // The items now belong to the free lists. All four heads have to let go of them, or the next
  // frame could add to an item that another camera has taken.
  _currentDrawItem = nullptr;
  _headOfDrawStack = nullptr;
  _headTiles = nullptr;
  _headTriangles = nullptr;
}

// Draws the items in the order they were added and leaves the stack as it is; emptying it is left
// to clearDrawStack().
void FlxCamera::render() {
  Ref<FlxDrawBaseItem> item = _headOfDrawStack;
  while (item) {
    item->render(this);
    item = item->next;
  }
}

void FlxCamera::fill(uint32_t colorA, bool blendAlpha, double fxAlpha, platform::display::Graphics* graphics) {
  if (!FlxG::renderBlit) {
    // In this mode the strength comes from fxAlpha, and the alpha byte of the colour is masked off
    // below.
    if (fxAlpha == 0) return;
    if (!graphics && canvas) graphics = canvas->get_graphics().get();
    if (!graphics) return;
    // One pixel beyond the view on every side, so no light line shows at the edges.
    graphics->beginFill(colorA & 0xFFFFFF, fxAlpha);
    // With a view offset of 80 and a view 160 wide the rectangle starts at 79 and is 162 wide.
    graphics->drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    graphics->endFill();
    return;
  }
  if (!buffer || !_flashRect) return;
  // Blended over the whole buffer, an opaque colour is the colour itself and
  // a clear one (a sub-screen's usual background) changes nothing: the fills
  // of every frame are then one plain fill or none, not a blend of each pixel.
  const uint32_t alpha = colorA >> 24;
  // The shortcuts hold just when the scratch bitmap, the buffer and the target point line up
  // exactly, so that the blend would touch the whole buffer.
  const bool wholeBuffer = _fill && _flashPoint && _flashPoint->x == 0 && _flashPoint->y == 0 &&
                           _fill->get_width() == buffer->get_width() && _fill->get_height() == buffer->get_height();
  if (blendAlpha && wholeBuffer && alpha == 0) return;
  if (blendAlpha && _fill && !(wholeBuffer && alpha == 0xFF)) {
    // A partly clear colour is first painted into the scratch bitmap and then merged into the
    // buffer by its alpha, since fillRect() replaces pixels instead of blending them.
    _fill->fillRect(_flashRect.get(), colorA);
    buffer->copyPixels(_fill.get(), _flashRect.get(), _flashPoint.get(), nullptr, nullptr, true);
  } else {
    // Replaces the pixels, alpha included. This serves unblended fills and opaque colours that
    // cover everything.
    buffer->fillRect(_flashRect.get(), colorA);
  }
}

// -- Reflection entry points ----------------------------------------------------

void FlxCamera::rt_drawPixels(FlxFrame* frame, BitmapData* pixels, FlxMatrix* matrix,
                              platform::geom::ColorTransform* transform, std::optional<BlendMode> blend, bool smoothing,
                              FlxGraphicsShader* shader) {
  // Callers through reflection may pass no matrix, while drawPixels() needs one; the identity
  // leaves the picture where it is.
  FlxMatrix identity;
  drawPixels(frame, pixels, matrix ? *matrix : identity, transform, blend, smoothing, shader);
}

void FlxCamera::rt_copyPixels(FlxFrame* frame, BitmapData* pixels, platform::geom::Rectangle* sourceRect,
                              platform::geom::Point* destPoint, platform::geom::ColorTransform* transform,
                              std::optional<BlendMode> blend, bool smoothing, FlxGraphicsShader* shader) {
  // A missing destination means the point (0, 0).
  platform::geom::Point origin;
  copyPixels(frame, pixels, sourceRect, destPoint ? *destPoint : origin, transform, blend, smoothing, shader);
}

void FlxCamera::rt_drawTriangles(FlxGraphic* graphic, std::vector<double> vertices, std::vector<int32_t> indices,
                                 std::vector<double> uvtData, std::optional<std::vector<int32_t>> colors,
                                 FlxPoint* position, std::optional<BlendMode> blend, bool repeat, bool smoothing) {
  // An absent colour list becomes a null pointer, which drawTriangles() takes as uncoloured, just
  // like an empty list.
  drawTriangles(graphic, vertices, indices, uvtData, colors ? &*colors : nullptr, position, blend, repeat, smoothing);
}

bool FlxCamera::rt_containsPoint(FlxPoint* point, double widthA, double heightA) const {
  // A null point is in no view, so the answer is false instead of a failed dereference.
  return point && containsPoint(*point, widthA, heightA);
}

}  // namespace flixel

// The class-wide scratch objects of blit-mode triangle drawing.
RT_STATIC_INIT(FlxCamera_scratch, 0) {
  using flixel::FlxCamera;
  // drawTriangles() uses these three without a null check, so they have to exist before the first
  // mesh is drawn in blit mode.
  FlxCamera::trianglesSprite = platform::rt::make<platform::display::Sprite>();
  FlxCamera::renderPoint = flixel::math::FlxPoint::get();
  FlxCamera::renderRect = flixel::math::FlxRect::get();
}

RT_REFLECT(flixel::FlxCamera, "flixel.FlxCamera") {
  using platform::rt::Value;
  const Value none;
  // With every argument at 0 the camera takes the game's size and the default zoom.
  c.constructor<double, double, int32_t, int32_t, double>({0.0, 0.0, 0, 0, 0.0});
  c.staticField("defaultZoom", &FlxCamera::defaultZoom);
  c.staticProperty("defaultCameras", &FlxCamera::get_defaultCameras, &FlxCamera::set_defaultCameras);
  c.staticField("_defaultCameras", &FlxCamera::_defaultCameras);
  c.staticField("_storageTilesHead", &FlxCamera::_storageTilesHead);
  c.staticField("_storageTrianglesHead", &FlxCamera::_storageTrianglesHead);
  c.staticField("drawVertices", &FlxCamera::drawVertices);
  c.staticField("trianglesSprite", &FlxCamera::trianglesSprite);
  c.staticField("renderPoint", &FlxCamera::renderPoint);
  c.staticField("renderRect", &FlxCamera::renderRect);

  // Values that need follow-up work are registered with their getter and setter, so a change made
  // by name also updates the display objects. Plain fields have no such step.
  c.property("x", &FlxCamera::get_x, &FlxCamera::set_x, &FlxCamera::x);
  c.property("y", &FlxCamera::get_y, &FlxCamera::set_y, &FlxCamera::y);
  c.field("scaleX", &FlxCamera::scaleX);
  c.field("scaleY", &FlxCamera::scaleY);
  c.field("totalScaleX", &FlxCamera::totalScaleX);
  c.field("totalScaleY", &FlxCamera::totalScaleY);
  c.field("style", &FlxCamera::style);
  c.property("target", &FlxCamera::get_target, &FlxCamera::set_target);
  c.field("targetOffset", &FlxCamera::targetOffset);
  c.property("followLerp", &FlxCamera::get_followLerp, &FlxCamera::set_followLerp, &FlxCamera::followLerp);
  c.field("deadzone", &FlxCamera::deadzone);
  // Without a target the camera follows nothing; without a deadzone it centres what it follows.
  c.nullable("target", "deadzone");
  c.field("minScrollX", &FlxCamera::minScrollX);
  c.field("maxScrollX", &FlxCamera::maxScrollX);
  c.field("minScrollY", &FlxCamera::minScrollY);
  c.field("maxScrollY", &FlxCamera::maxScrollY);
  c.field("scroll", &FlxCamera::scroll);
  c.field("buffer", &FlxCamera::buffer);
  c.field("bgColor", &FlxCamera::bgColor);
  c.field("screen", &FlxCamera::screen);
  c.field("useBgAlphaBlending", &FlxCamera::useBgAlphaBlending);
  c.field("flashSprite", &FlxCamera::flashSprite);
  c.field("pixelPerfectRender", &FlxCamera::pixelPerfectRender);
  c.property("width", &FlxCamera::get_width, &FlxCamera::set_width, &FlxCamera::width);
  c.property("height", &FlxCamera::get_height, &FlxCamera::set_height, &FlxCamera::height);
  c.property("zoom", &FlxCamera::get_zoom, &FlxCamera::set_zoom, &FlxCamera::zoom);
  c.field("viewOffsetX", &FlxCamera::viewOffsetX);
  c.field("viewOffsetY", &FlxCamera::viewOffsetY);
  c.field("viewOffsetWidth", &FlxCamera::viewOffsetWidth);
  c.field("viewOffsetHeight", &FlxCamera::viewOffsetHeight);
  c.field("viewWidth", &FlxCamera::viewWidth);
  c.field("viewHeight", &FlxCamera::viewHeight);
  c.field("_useBlitMatrix", &FlxCamera::_useBlitMatrix);
  c.property("alpha", &FlxCamera::get_alpha, &FlxCamera::set_alpha, &FlxCamera::alpha);
  c.property("angle", &FlxCamera::get_angle, &FlxCamera::set_angle, &FlxCamera::angle);
  c.property("color", &FlxCamera::get_color, &FlxCamera::set_color, &FlxCamera::color);
  c.property("antialiasing", &FlxCamera::get_antialiasing, &FlxCamera::set_antialiasing, &FlxCamera::antialiasing);
  c.field("followLead", &FlxCamera::followLead);
  c.field("filtersEnabled", &FlxCamera::filtersEnabled);
  c.field("_flashRect", &FlxCamera::_flashRect);
  c.field("_flashPoint", &FlxCamera::_flashPoint);
  c.field("_flashOffset", &FlxCamera::_flashOffset);
  c.field("_fxFlashColor", &FlxCamera::_fxFlashColor);
  c.field("_fxFlashDuration", &FlxCamera::_fxFlashDuration);
  c.field("_fxFlashComplete", &FlxCamera::_fxFlashComplete);
  c.field("_fxFlashAlpha", &FlxCamera::_fxFlashAlpha);
  c.field("_fxFadeColor", &FlxCamera::_fxFadeColor);
  c.field("_lastTargetPosition", &FlxCamera::_lastTargetPosition);
  c.field("_scrollTarget", &FlxCamera::_scrollTarget);
  c.field("_fxFadeDuration", &FlxCamera::_fxFadeDuration);
  c.field("_fxFadeIn", &FlxCamera::_fxFadeIn);
  c.field("_fxFadeComplete", &FlxCamera::_fxFadeComplete);
  c.field("_fxFadeCompleted", &FlxCamera::_fxFadeCompleted);
  c.field("_fxFadeAlpha", &FlxCamera::_fxFadeAlpha);
  c.field("_fxShakeIntensity", &FlxCamera::_fxShakeIntensity);
  c.field("_fxShakeDuration", &FlxCamera::_fxShakeDuration);
  c.field("_fxShakeComplete", &FlxCamera::_fxShakeComplete);
  c.field("_fxShakeAxes", &FlxCamera::_fxShakeAxes);
  c.field("_point", &FlxCamera::_point);
  c.property("_filters", &FlxCamera::get_filters, &FlxCamera::rt_setFilters, &FlxCamera::_filters);
  c.field("initialZoom", &FlxCamera::initialZoom);
  c.field("_fill", &FlxCamera::_fill);
  c.field("_flashBitmap", &FlxCamera::_flashBitmap);
  c.field("_scrollRect", &FlxCamera::_scrollRect);
  c.field("_bounds", &FlxCamera::_bounds);
  c.field("canvas", &FlxCamera::canvas);
  c.field("_currentDrawItem", &FlxCamera::_currentDrawItem);
  c.field("_headOfDrawStack", &FlxCamera::_headOfDrawStack);
  c.field("_headTiles", &FlxCamera::_headTiles);
  c.field("_headTriangles", &FlxCamera::_headTriangles);

  c.method("destroy", &FlxCamera::destroy);
  c.method("update", &FlxCamera::update);
  c.method("set_visible", &FlxCamera::set_visible);
  c.method("copyFrom", &FlxCamera::copyFrom);
  c.method("setPosition", &FlxCamera::setPosition, {0.0, 0.0});
  c.method("setSize", &FlxCamera::setSize);
  c.method("setScale", &FlxCamera::setScale);
  c.method("onResize", &FlxCamera::onResize);
  // Goes through an rt_ wrapper, as do the drawing methods and containsPoint below: these adapt
  // arguments that arrive by name to the typed methods.
  c.method("setFilters", &FlxCamera::rt_setFilters);
  c.method("updateFlashOffset", &FlxCamera::updateFlashOffset);
  c.method("updateFlashSpritePosition", &FlxCamera::updateFlashSpritePosition);
  c.method("updateInternalSpritePositions", &FlxCamera::updateInternalSpritePositions);
  c.method("updateScrollRect", &FlxCamera::updateScrollRect);
  c.method("updateBlitMatrix", &FlxCamera::updateBlitMatrix);
  c.method("checkResize", &FlxCamera::checkResize);
  c.method("calcOffsetX", &FlxCamera::calcOffsetX);
  c.method("calcOffsetY", &FlxCamera::calcOffsetY);
  c.method("setScrollBounds", &FlxCamera::setScrollBounds);
  c.method("setScrollBoundsRect", &FlxCamera::setScrollBoundsRect, {0.0, 0.0, 0.0, 0.0, false});
  c.method("updateScroll", &FlxCamera::updateScroll);
  c.method("focusOn", &FlxCamera::focusOn);
  c.method("containsPoint", &FlxCamera::rt_containsPoint, {0.0, 0.0});
  c.method("transformRect", &FlxCamera::transformRect);
  c.method("transformPoint", &FlxCamera::transformPoint);
  c.method("transformVector", &FlxCamera::transformVector);
  c.method("transformObject", &FlxCamera::transformObject);
  // The defaults cover the last two parameters, so a target is required. An empty style means
  // LOCKON and an empty factor means no easing.
  c.method("follow", &FlxCamera::follow, {none, none});
  c.method("updateFollow", &FlxCamera::updateFollow);
  c.method("snapToTarget", &FlxCamera::snapToTarget);
  // The colour is handed over as a signed number with the same bits: 0xFFFFFFFF, opaque white, is
  // -1.
  c.method("flash", &FlxCamera::flash, {Value(static_cast<int32_t>(0xFFFFFFFFu)), 1.0, none, false});
  c.method("fade", &FlxCamera::fade, {Value(static_cast<int32_t>(0xFF000000u)), 1.0, false, none, false});
  // Unlike flash and fade, a shake started by name with no further arguments replaces a running
  // one, since force defaults to true here.
  c.method("shake", &FlxCamera::shake, {0.05, 0.5, none, true, Value(static_cast<int32_t>(flixel::util::FlxAxes::XY))});
  c.method("stopFX", &FlxCamera::stopFX);
  c.method("updateFlash", &FlxCamera::updateFlash);
  c.method("updateFade", &FlxCamera::updateFade);
  c.method("completeFade", &FlxCamera::completeFade);
  c.method("updateShake", &FlxCamera::updateShake);
  c.method("drawFX", &FlxCamera::drawFX);
  c.method("drawPixels", &FlxCamera::rt_drawPixels, {none, none, none, false, none});
  c.method("copyPixels", &FlxCamera::rt_copyPixels, {none, none, false, none});
  c.method("drawTriangles", &FlxCamera::rt_drawTriangles, {none, none, none, false, false});
  c.method("startQuadBatch", &FlxCamera::startQuadBatch, {false, none, false, none});
  c.method("startTrianglesBatch", &FlxCamera::startTrianglesBatch, {false, false, none});
  c.method("getNewDrawTrianglesItem", &FlxCamera::getNewDrawTrianglesItem, {false, false, none});
  c.method("clearDrawStack", &FlxCamera::clearDrawStack);
  c.method("render", &FlxCamera::render);
  c.method("fill", &FlxCamera::fill, {true, 1.0, none});
}
