/*
 * Shows one frame of a graphic at an FlxObject's position, in either blit or tile rendering.
 * Loaders obtain a graphic from the bitmap cache and hand its frames to `set_frames`, which takes
 * the graphic, picks the first frame and resets size, pivot and animations. `set_frame` then
 * derives `_frame`, the sprite's own copy that drawing and pixel tests work from. Changes of flip,
 * colour or frame raise `dirty`, and `updateFramePixels` repaints `framePixels` while it is set.
 * Drawing and hit tests share the scratch fields `_point`, `_flashPoint` and `_matrix`, so what
 * they hold lasts only until the next such call.
 */
#include "engine/core/FlxSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrameAngle.h"
#include "engine/graphics/frames/FlxFrameType.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxAngle.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"

namespace flixel {

using flixel::animation::FlxAnimationController;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrameAngle;
using flixel::graphics::frames::FlxFrameType;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxMatrix;
using flixel::math::FlxPoint;
using flixel::system::FlxAssets;
using flixel::system::FlxGraphicSource;
using flixel::util::FlxBitmapDataUtil;
using flixel::util::FlxColorTransformUtil;
using flixel::util::FlxDestroyUtil;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::geom::ColorTransform;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

// Only stores the graphic source. Loading needs the points, rectangles and animation controller
// that `initVars` creates, so it waits for `constructed`.
FlxSprite::FlxSprite(double x, double y, FlxGraphicSource simpleGraphic)
    : FlxObject(x, y), _simpleGraphic(std::move(simpleGraphic)) {}

FlxSprite::~FlxSprite() = default;

// The base call comes first because it runs `initVars`; both `set_useFramePixels` and
// `loadGraphic` work on the helpers made there.
void FlxSprite::constructed() {
  FlxObject::constructed();
  set_useFramePixels(FlxG::renderBlit);
  if (!_simpleGraphic.isNull()) {
    // The member is emptied before loading, so the sprite does not keep the source alive once the
    // graphic is loaded.
    FlxGraphicSource source = _simpleGraphic;
    _simpleGraphic = FlxGraphicSource();
    loadGraphic(source);
  }
}

// -- Life cycle ------------------------------------------------------------------

void FlxSprite::initVars() {
  // The base class runs the position and size setters before this method, so an override of those
  // setters cannot count on `offset`, `origin` or `scale` existing on its first call.
  FlxObject::initVars();
  animation = make<FlxAnimationController>(this);
  _flashPoint = make<Point>();
  _flashRect = make<Rectangle>();
  _flashRect2 = make<Rectangle>();
  _flashPointZero = make<Point>(0, 0);
  offset = FlxPoint::get();
  origin = FlxPoint::get();
  // A scale of exactly 1 on both axes is what the simple render path and the short on-screen test
  // look for.
  scale = FlxPoint::get(1, 1);
  _halfSize = FlxPoint::get();
  _matrix = make<FlxMatrix>();
  colorTransform = make<ColorTransform>();
}

// Order matters. `animation` is cleared first, so the later `set_frames(nullptr)` skips
// `destroyAnimations`. That call also lets go of the graphic's use count, while its empty path
// avoids `_halfSize` and `_flashRect`, which are already released by then.
void FlxSprite::destroy() {
  FlxObject::destroy();
  animation = FlxDestroyUtil::destroy(animation);
  offset = FlxDestroyUtil::put(offset);
  origin = FlxDestroyUtil::put(origin);
  scale = FlxDestroyUtil::put(scale);
  _halfSize = FlxDestroyUtil::put(_halfSize);
  framePixels = FlxDestroyUtil::dispose(framePixels);
  _flashPoint = nullptr;
  _flashRect = nullptr;
  _flashRect2 = nullptr;
  _flashPointZero = nullptr;
  _matrix = nullptr;
  colorTransform = nullptr;
  set_blend(std::nullopt);
  set_frames(nullptr);
  set_graphic(nullptr);
  _frame = FlxDestroyUtil::destroy(_frame);
  _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
  shader = nullptr;
}

// Makes a plain FlxSprite even when called on a subclass, and carries over just what
// `loadGraphicFromSprite` copies: position, scale, offset and colour stay at their defaults.
FlxSprite::SpriteRef FlxSprite::clone() {
  auto copy = make<FlxSprite>();
  copy->loadGraphicFromSprite(this);
  return copy;
}

// -- Loading a graphic -------------------------------------------------------------

FlxSprite* FlxSprite::loadGraphicFromSprite(FlxSprite* sprite) {
  if (!sprite) return this;
  // Has to precede the copies below: `set_frames` zeroes `bakedRotationAngle`, destroys animations
  // and sets the hitbox to the frame size.
  set_frames(sprite->frames);
  bakedRotationAngle = sprite->bakedRotationAngle;
  // A pre-rotated sheet may have cells larger than the hitbox, so the source's size is restored
  // and the picture centred on it again.
  if (bakedRotationAngle > 0) {
    set_width(sprite->get_width());
    set_height(sprite->get_height());
    centerOffsets();
  }
  set_antialiasing(sprite->antialiasing);
  if (animation) animation->copyFrom(sprite->animation.get());
  graphicLoaded();
  // Both sprites end up holding the same rectangle object. The setter also picks the frame again
  // from the animation index just copied.
  set_clipRect(sprite->clipRect);
  return this;
}

FlxSprite* FlxSprite::loadGraphic(const FlxGraphicSource& source, bool animated, int32_t frameWidthA,
                                  int32_t frameHeightA, bool unique, const std::string& key) {
  if (!FlxG::bitmap) return this;
  // When the cache yields no graphic, the sprite keeps whatever it showed before.
  GraphicRef g = FlxG::bitmap->add(source, unique, key);
  if (!g) return this;

  // A width of 0 means "work it out". An animated 128x32 sheet gets min(128, 32) = 32 here and
  // min(32, 32) = 32 for the height below, which gives 32x32 tiles.
  if (frameWidthA == 0) frameWidthA = animated ? std::min(g->width, g->height) : g->width;
  // Without animation the whole image is one frame, and the frame sizes passed in have no effect.
  if (!animated) {
    set_frames(g->get_imageFrame());
    return this;
  }
  if (frameHeightA == 0) frameHeightA = std::min(frameWidthA, g->height);
  set_frames(FlxTileFrames::fromGraphic(g, FlxPoint::get(frameWidthA, frameHeightA)));
  return this;
}

// Replaces rotation at draw time with a sheet of ready-turned copies. The sheet is looked up under
// a name built from the source key, the frame index if one is given, the rotation count and the
// buffer flag, and is generated only when that name is not cached.
FlxSprite* FlxSprite::loadRotatedGraphic(const FlxGraphicSource& source, int32_t rotations, int32_t frameIndex,
                                         bool antiAliasing, bool autoBuffer, const std::string& key) {
  if (!FlxG::bitmap) return this;
  GraphicRef g = FlxG::bitmap->add(source, false, key);
  if (!g || !g->bitmap) return this;

  BitmapRef brush = g->bitmap;
  std::string name = g->key;
  if (frameIndex >= 0) {
    // The source is read as a row of square frames as high as the image. A 96x32 strip has 3 of
    // them, so index 5 wraps to 2 and is copied from x = 64.
    int32_t size = brush->get_height();
    int32_t count = size > 0 ? brush->get_width() / size : 0;
    // A strip narrower than it is high has no square frame: "Mod by 0 Error.".
    if (frameIndex >= count) frameIndex = platform::rt::imod(frameIndex, count);
    name += ":" + std::to_string(frameIndex);
    auto square = make<BitmapData>(size, size, true, 0);
    // `_flashRect` is borrowed here. `set_frames` below brings it back to the frame size through
    // `resetHelpers`.
    _flashRect->setTo(static_cast<double>(size) * frameIndex, 0, size, size);
    square->copyPixels(brush.get(), _flashRect.get(), _flashPointZero.get());
    brush = square;
  }
  name += ":" + std::to_string(rotations) + ":" + (autoBuffer ? "true" : "false");

  GraphicRef sheet = FlxG::bitmap->get(name);
  if (!sheet) {
    BitmapRef rotated = FlxBitmapDataUtil::generateRotations(brush.get(), rotations, antiAliasing, autoBuffer);
    sheet = FlxGraphic::fromBitmapData(rotated, false, name);
  }

  int32_t max = std::max(brush->get_width(), brush->get_height());
  // A square's diagonal is about 1.414 times its side, so cells of 1.5 times the longer side hold
  // the brush at any angle: 32 becomes 48. This must agree with the cell size of the generated
  // sheet.
  if (autoBuffer) max = toInt32(max * 1.5);
  set_frames(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(max, max)));

  // `set_frames` has just made the hitbox as large as the padded cell. It goes back to the brush
  // size and the offset takes up the difference: (48 - 32) * 0.5 = 8 for a 32 pixel brush.
  if (autoBuffer) {
    set_width(brush->get_width());
    set_height(brush->get_height());
    centerOffsets();
  }
  // Set after `set_frames`, which zeroes it, and before the animation is created. 16 rotations
  // give steps of 22.5 degrees. Any value above 0 tells the drawing code that the angle is already
  // in the pixels.
  bakedRotationAngle = 360.0 / rotations;
  if (animation) animation->createPrerotated();
  return this;
}

// Paints the frame into a graphic of its own, cached under the parent's key plus the frame's name,
// or its rectangle when it has no name. The -1 passed on makes the whole painted image the brush
// instead of cutting a square from it.
FlxSprite* FlxSprite::loadRotatedFrame(const FrameRef& sourceFrame, int32_t rotations, bool antiAliasing,
                                       bool autoBuffer) {
  if (!sourceFrame || !FlxG::bitmap) return this;
  FlxGraphic* parent = sourceFrame->get_parent();
  std::string name = (parent ? parent->key : std::string()) + ":";
  if (sourceFrame->name) name += *sourceFrame->name;
  else if (sourceFrame->frame) name += sourceFrame->frame->toString();
  GraphicRef g = FlxG::bitmap->get(name);
  if (!g) g = FlxGraphic::fromBitmapData(sourceFrame->paint(), false, name);
  return loadRotatedGraphic(g, rotations, -1, antiAliasing, autoBuffer);
}

FlxSprite* FlxSprite::makeGraphic(int32_t width, int32_t height, Color color, bool unique, const std::string& key) {
  if (!FlxG::bitmap) return this;
  GraphicRef g = FlxG::bitmap->create(width, height, color.bits(), unique, key);
  // Unlike `loadGraphic`, a failed creation clears the sprite's frames.
  set_frames(g ? FramesRef(g->get_imageFrame()) : nullptr);
  return this;
}

void FlxSprite::checkEmptyFrame() {
  // This is a full load, so a sprite with nothing to show also gets the placeholder's hitbox,
  // origin and frame size.
  if (!_frame) loadGraphic(FlxAssets::DEFAULT_LOGO);
}

// -- Frames ------------------------------------------------------------------------

FlxSprite::FramesRef FlxSprite::set_frames(FramesRef value) {
  // Animations index into the old collection, so they go first. `setFrames` is the way to keep
  // them.
  if (animation) animation->destroyAnimations();
  if (value) {
    set_graphic(GraphicRef(value->get_parent()));
    // Assigned before `set_frame`, which falls back to the first entry of `frames` when it is
    // given null.
    frames = value;
    set_frame(value->frames.empty() ? nullptr : value->frames.front());
    numFrames = value->get_numFrames();
    // Overwrites the hitbox and origin with those of the new frame, so a caller wanting another
    // size must set it after this method.
    resetHelpers();
    bakedRotationAngle = 0;
    if (animation) animation->set_frameIndex(0);
    graphicLoaded();
  } else {
    // `frames` is cleared before `set_frame(nullptr)`; otherwise the fallback there would pick its
    // first frame again.
    frames = nullptr;
    set_frame(nullptr);
    set_graphic(nullptr);
  }
  return value;
}

FlxSprite* FlxSprite::setFrames(FramesRef value, bool saveAnimations) {
  if (!saveAnimations || !animation) {
    set_frames(value);
    return this;
  }
  // The table is moved out because `set_frames` destroys the animations it finds in the
  // controller. The playing animation's name, direction and position are copied to locals for the
  // same reason: `current` refers to a field that the reset may change.
  auto table = std::move(animation->_animations);
  int32_t index = animation->frameIndex;
  const auto& current = animation->_curAnim;
  bool playing = current != nullptr;
  std::string name = playing ? current->name : std::string();
  bool reversed = playing && current->reversed;
  int32_t curFrame = playing ? current->curFrame : 0;

  set_frames(value);
  // If the new collection has no frame for the old index and null comes back, `set_frame` shows
  // the first frame.
  set_frame(value ? value->getByIndex(index) : nullptr);
  if (!animation) return this;
  animation->_animations = std::move(table);
  if (playing) animation->play(name, false, reversed, curFrame);
  return this;
}

// Sets the frame and rebuilds `_frame` from it, clipped when there is a clip rectangle. A null
// value falls back to the first frame of the collection, and with no such frame the sprite is left
// with nothing to draw.
FlxSprite::FrameRef FlxSprite::set_frame(FrameRef value) {
  frame = value;
  if (frame) {
    resetFrameSize();
  } else if (frames && numFrames >= 1 && !frames->frames.empty()) {
    frame = frames->frames.front();
  } else {
    // Nothing left to show: drop the drawn copy too, so a later draw takes
    // the placeholder instead of a frame of a graphic already let go.
    dirty = true;
    if (FlxG::renderTile) _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
    _frame = FlxDestroyUtil::destroy(_frame);
    return nullptr;
  }
  dirty = true;
  // In tile mode `_frameGraphic` holds the baked pixels of the previous frame. If it stayed,
  // `updateFramePixels` would return early with the old picture.
  if (FlxG::renderTile) _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
  _frame = clipRect ? frame->clipTo(clipRect, _frame) : frame->copyTo(_frame);
  return frame;
}

// Rebuilds `_frame` from the unbaked frame. In tile mode it also drops `_frameGraphic`, which
// `dirty` alone does not do, so the pixels can be baked again.
void FlxSprite::resetFrame() { set_frame(frame); }

FlxSprite::GraphicRef FlxSprite::set_graphic(GraphicRef value) {
  // Setting the same graphic again leaves its count alone. Otherwise the new one is counted before
  // the old one is let go, so each sprite accounts for one use of the graphic it holds.
  if (value && value != graphic) value->set_useCount(value->get_useCount() + 1);
  // Held until the end: lowering the count may remove it from the cache.
  GraphicRef old = graphic;
  graphic = value;
  if (old && old != value) old->set_useCount(old->get_useCount() - 1);
  return value;
}

// Returns the graphic's own bitmap, which is the whole sheet and not the current frame. Writing to
// it reaches every sprite that holds the same graphic.
FlxSprite::BitmapRef FlxSprite::get_pixels() { return graphic ? graphic->bitmap : nullptr; }

FlxSprite::BitmapRef FlxSprite::set_pixels(BitmapRef value) {
  if (!value || !FlxG::bitmap) {
    set_frames(nullptr);
    return value;
  }
  // A bitmap already in the cache is used under its existing key, so it is not registered twice.
  // One that is not there is added under a fresh key. Null clears the sprite.
  std::string key = FlxG::bitmap->findKeyForBitmap(value);
  if (key.empty()) {
    key = FlxG::bitmap->getUniqueKey();
    set_graphic(FlxG::bitmap->add(value, false, key));
  } else {
    set_graphic(FlxG::bitmap->get(key));
  }
  set_frames(graphic ? FramesRef(graphic->get_imageFrame()) : nullptr);
  return value;
}

// -- Size and pivot ------------------------------------------------------------------

void FlxSprite::updateHitbox() {
  // For a 100x50 frame at scale 0.5 the hitbox becomes 50x25 and the offset (25, 12.5). Scaling
  // about the centred origin leaves the picture 25 pixels in from the frame's left edge, and the
  // offset cancels that, so picture and hitbox coincide. `abs` keeps the size positive for a
  // mirroring scale.
  set_width(std::abs(scale->x) * frameWidth);
  set_height(std::abs(scale->y) * frameHeight);
  offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
  centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
  // Centres the unscaled frame on the hitbox: a 48 pixel frame over a 32 pixel hitbox gives an
  // offset of 8. As drawing subtracts the offset, `adjustPosition` adds it to the position, which
  // puts the frame's corner where x and y were before.
  offset->set((frameWidth - get_width()) * 0.5, (frameHeight - get_height()) * 0.5);
  if (adjustPosition) {
    set_x(x + offset->x);
    set_y(y + offset->y);
  }
}

// Uses the unscaled frame size, because `drawComplex` subtracts the origin before it applies the
// scale.
void FlxSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

void FlxSprite::setGraphicSize(int32_t widthA, int32_t heightA) {
  if (widthA <= 0 && heightA <= 0) return;
  // A side of 0 or less follows the other side's scale. For a 64x32 frame, (128, 0) first gives
  // (2, 0) and then (2, 2). The hitbox is untouched until `updateHitbox` is called.
  scale->set(static_cast<double>(widthA) / frameWidth, static_cast<double>(heightA) / frameHeight);
  if (widthA <= 0) scale->set_x(scale->y);
  else if (heightA <= 0) scale->set_y(scale->x);
}

FlxObject::PointRef FlxSprite::getGraphicMidpoint(PointRef point) {
  if (!point) point = FlxPoint::get();
  // Neither `offset` nor `scale` enters, so this is the middle of the unscaled frame placed at the
  // object's position.
  point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
  return point;
}

// Relies on `frame` and `graphic` being set already. The frame size comes first, since the hitbox
// and origin are computed from it.
void FlxSprite::resetHelpers() {
  resetFrameSize();
  resetSizeFromFrame();
  // Outside a `stamp` call, `_flashRect2` spans the whole graphic.
  _flashRect2->x = 0;
  _flashRect2->y = 0;
  if (graphic) {
    _flashRect2->width = graphic->width;
    _flashRect2->height = graphic->height;
  }
  centerOrigin();
  if (FlxG::renderBlit) {
    dirty = true;
    updateFramePixels();
  }
}

// Takes the frame's source size, not the size of its area in the sheet. With no frame the last
// size stays, and the helpers are computed from that.
void FlxSprite::resetFrameSize() {
  if (frame) {
    frameWidth = toInt32(frame->sourceSize->x);
    frameHeight = toInt32(frame->sourceSize->y);
  }
  _halfSize->set(0.5 * frameWidth, 0.5 * frameHeight);
  _flashRect->setTo(0, 0, frameWidth, frameHeight);
}

void FlxSprite::resetSizeFromFrame() {
  set_width(frameWidth);
  set_height(frameHeight);
}

// Resets only the rectangle used for copying and colouring frame pixels; the hitbox keeps its
// size.
void FlxSprite::resetSize() { _flashRect->setTo(0, 0, frameWidth, frameHeight); }

// -- Facing, flips, clipping -------------------------------------------------------------

int32_t FlxSprite::set_facing(int32_t direction) {
  // A direction with no entry in the table changes `facing` but leaves both flips as they are.
  auto it = _facingFlip.find(direction);
  if (it != _facingFlip.end()) {
    set_flipX(it->second.x);
    set_flipY(it->second.y);
  }
  return facing = direction;
}

void FlxSprite::setFacingFlip(int32_t direction, bool flipXA, bool flipYA) {
  _facingFlip[direction] = FacingFlip{flipXA, flipYA};
}

bool FlxSprite::set_flipX(bool value) {
  if (FlxG::renderTile) _facingHorizontalMult = value ? -1 : 1;
  // `updateFramePixels` paints the flip into the pixels, so a change makes them stale.
  if (value != flipX) dirty = true;
  return flipX = value;
}

bool FlxSprite::set_flipY(bool value) {
  if (FlxG::renderTile) _facingVerticalMult = value ? -1 : 1;
  if (value != flipY) dirty = true;
  return flipY = value;
}

FlxObject::RectRef FlxSprite::set_clipRect(RectRef rect) {
  // Rounds the caller's own rectangle and keeps that same object. Later edits to its fields show
  // only when `set_frame` runs again.
  if (rect) rect->round();
  clipRect = rect;
  // Picks the unclipped frame again and lets `set_frame` apply the new rectangle, or restore the
  // full frame when it is null.
  if (frames) set_frame(frames->getByIndex(animation ? animation->frameIndex : 0));
  return rect;
}

bool FlxSprite::set_useFramePixels(bool value) {
  // Blit mode draws from the frame pixels, so there the flag cannot be turned off.
  if (FlxG::renderBlit) {
    useFramePixels = true;
    return true;
  }
  if (value != useFramePixels) {
    useFramePixels = value;
    // Baking replaces `_frame` with a frame of the baked graphic. Going through `set_frame`
    // restores it from the original before the new setting applies.
    set_frame(frame);
    if (value) updateFramePixels();
  }
  return value;
}

// -- Drawing ----------------------------------------------------------------------------

// A headless game may leave its cameras' buffers unpainted.
static bool buffersArePainted() { return !FlxG::cameras || FlxG::cameras->paintBuffers; }

void FlxSprite::draw() {
  checkEmptyFrame();
  if (alpha == 0 || !_frame || _frame->type == FlxFrameType::EMPTY) return;
  // Blit mode's frame pixels only feed the copy into a camera's buffer: a
  // game that leaves its buffers unpainted makes them when something reads
  // them (updateFramePixels), not on every frame an alpha or colour moves.
  if (dirty && (FlxG::renderTile || buffersArePainted())) calcFrame(useFramePixels);

  Ref<FlxCameraList> list = get_cameras();
  if (!list) return;
  for (size_t i = 0; i < list->items.size(); ++i) {
    FlxCamera* camera = list->items[i].get();
    if (!camera || !camera->get_visible() || !camera->get_exists() || !isOnScreen(camera)) continue;
    // Computed for each camera and after `isOnScreen`, which uses `_point` as scratch too. Both
    // draw methods start from this value, the screen position of the frame's corner.
    getScreenPosition(_point, camera)->subtractPoint(offset);
    if (isSimpleRender(camera)) drawSimple(camera);
    else drawComplex(camera);
  }
}

bool FlxSprite::isSimpleRender(FlxCamera* camera) {
  if (FlxG::renderTile) return false;
  return isSimpleRenderBlit(camera);
}

// True when the pixels can be copied without a matrix. A pre-rotated sheet passes at any angle
// because its frames are already turned. Without a camera only the sprite's own pixel-perfect
// setting counts, and unset means false.
bool FlxSprite::isSimpleRenderBlit(FlxCamera* camera) {
  bool result = (angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1 && !blend;
  return result && (camera ? isPixelPerfectRender(camera) : pixelPerfectRender.value_or(false));
}

// Copies `framePixels` as they are and depends on `_flashRect` covering exactly the frame.
void FlxSprite::drawSimple(FlxCamera* camera) {
  if (isPixelPerfectRender(camera)) _point->floor();
  _flashPoint->setTo(_point->x, _point->y);
  camera->copyPixels(_frame.get(), framePixels.get(), _flashRect.get(), *_flashPoint, colorTransform.get(), blend,
                     antialiasing, nullptr);
}

void FlxSprite::drawComplex(FlxCamera* camera) {
  _frame->prepareMatrix(_matrix.get(), FlxFrameAngle::ANGLE_0, checkFlipX(), checkFlipY());
  // The order of these steps makes the origin the pivot. With origin (16, 16), scale 2 and
  // `_point` at (100, 50), the frame's corner goes to (-16, -16), then (-32, -32), and ends at
  // (84, 34), while the pivot itself lands on (116, 66).
  _matrix->translate(-origin->x, -origin->y);
  _matrix->scale(scale->x, scale->y);
  if (bakedRotationAngle <= 0) {
    updateTrig();
    if (angle != 0) _matrix->rotateWithTrig(_cosAngle, _sinAngle);
  }
  _point->add(origin->x, origin->y);
  _matrix->translate(_point->x, _point->y);
  if (isPixelPerfectRender(camera)) {
    // Only the translation is floored; scale and rotation keep their fractions.
    _matrix->tx = std::floor(_matrix->tx);
    _matrix->ty = std::floor(_matrix->ty);
  }
  camera->drawPixels(_frame.get(), framePixels.get(), *_matrix, colorTransform.get(), blend, antialiasing,
                     shader.get());
}

// Tests the drawn frame and not the hitbox, so a sprite whose picture is larger than its hitbox is
// not dropped too early.
bool FlxSprite::isOnScreen(FlxCamera* camera) {
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return false;
  // The scroll factor weakens the camera's scroll: x = 500, scroll 400 and factor 0.5 give 300 on
  // screen.
  double minX = x - offset->x - camera->scroll->x * scrollFactor->x;
  double minY = y - offset->y - camera->scroll->y * scrollFactor->y;

  if ((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1) {
    _point->set(minX, minY);
    return camera->containsPoint(*_point, frameWidth, frameHeight);
  }

  // A square around the pivot that holds the frame at any rotation.
  double radiusX = _halfSize->x;
  double radiusY = _halfSize->y;
  // With the pivot off centre, the farther edge counts: a 100 pixel wide frame with its origin at
  // 20 has a radius of 80.
  if (origin->x != radiusX) radiusX = std::max(std::abs(frameWidth - origin->x), std::abs(origin->x));
  if (origin->y != radiusY) radiusY = std::max(std::abs(frameHeight - origin->y), std::abs(origin->y));
  radiusX *= std::abs(scale->x);
  radiusY *= std::abs(scale->y);
  // The factor is the square root of 2, which takes the larger half-extent out to a corner. A
  // centred 64x32 frame gets about 45.3, while its corners are about 35.8 from the pivot.
  double radius = std::max(radiusX, radiusY) * 1.41421356237;
  _point->set(minX + origin->x - radius, minY + origin->y - radius);
  return camera->containsPoint(*_point, radius * 2, radius * 2);
}

void FlxSprite::calcFrame(bool runOnCpp) {
  checkEmptyFrame();
  // Tile mode draws from `_frame` itself, so pixels are made only when the caller asks for them;
  // `draw` passes `useFramePixels` for this.
  if (FlxG::renderTile && !runOnCpp) return;
  updateFramePixels();
}

// Brings `framePixels` up to date outside drawing. Blit mode does so when the pixels are stale or
// `force` is given; tile mode asks every time, whatever `force` says, because `draw` may not have
// produced them.
void FlxSprite::drawFrame(bool force) {
  if (FlxG::renderBlit) {
    if (force || dirty) {
      dirty = true;
      calcFrame();
    }
  } else {
    dirty = true;
    calcFrame(true);
  }
}

FlxSprite::BitmapRef FlxSprite::updateFramePixels() {
  if (!_frame || !dirty) return framePixels;
  // Here `_frame` already shows the baked pixels. Painting from it would apply the flip and the
  // colour a second time.
  if (FlxG::renderTile && _frameGraphic) {
    dirty = false;
    return framePixels;
  }
  bool fx = checkFlipX();
  bool fy = checkFlipY();
  // The plain paint handles only an unflipped regular frame; other frame types and flips take the
  // general routine.
  if (!fx && !fy && _frame->type == FlxFrameType::REGULAR) {
    framePixels = _frame->paint(framePixels, _flashPointZero.get(), false, true);
  } else {
    framePixels =
        _frame->paintRotatedAndFlipped(framePixels, _flashPointZero.get(), FlxFrameAngle::ANGLE_0, fx, fy, false, true);
  }
  if (useColorTransform && framePixels) framePixels->colorTransform(_flashRect.get(), colorTransform.get());

  if (FlxG::renderTile && useFramePixels && framePixels) {
    // The baked pixels get a graphic of their own and `_frame` is pointed at it, so tile drawing
    // picks them up. The sprite owns this graphic: `set_frame` and `destroy` dispose of it.
    _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
    _frameGraphic = FlxGraphic::fromBitmapData(framePixels, false, "", false);
    _frame = _frameGraphic->get_imageFrame()->get_frame()->copyTo(_frame);
  }
  dirty = false;
  return framePixels;
}

// Combines the flips of the sprite, the frame and the current animation so that two of them cancel
// out: a flipped sprite playing a flipped animation is drawn unflipped.
bool FlxSprite::checkFlipX() {
  bool flip = _frame ? flipX != _frame->flipX : flipX;
  if (animation && animation->_curAnim) return flip != animation->_curAnim->flipX;
  return flip;
}

bool FlxSprite::checkFlipY() {
  bool flip = _frame ? flipY != _frame->flipY : flipY;
  if (animation && animation->_curAnim) return flip != animation->_curAnim->flipY;
  return flip;
}

// Sine and cosine are recomputed only after `set_angle` saw a change. Writing the `angle` field
// directly does not raise the flag, so the old values would stay in use.
void FlxSprite::updateTrig() {
  if (!_angleChanged) return;
  double radians = flixel::math::FlxAngle::asRadians(angle);
  _sinAngle = std::sin(radians);
  _cosAngle = std::cos(radians);
  _angleChanged = false;
}

double FlxSprite::set_angle(double value) {
  // Compared before the base setter overwrites the old angle.
  bool changed = angle != value;
  FlxObject::set_angle(value);
  if (changed) {
    _angleChanged = true;
    // A pre-rotated sheet shows the frame of the new angle at once.
    if (animation) animation->update(0);
  }
  return value;
}

// -- Colour -------------------------------------------------------------------------------

double FlxSprite::set_alpha(double value) {
  if (value == alpha) return value;
  // The stored and returned value is the clamped one: setting 1.5 gives 1.
  alpha = std::clamp(value, 0.0, 1.0);
  updateColorTransform();
  return alpha;
}

FlxSprite::Color FlxSprite::set_color(Color value) {
  if (value == color) return color;
  color = value;
  updateColorTransform();
  return color;
}

void FlxSprite::updateColorTransform() {
  if (!colorTransform) colorTransform = make<ColorTransform>();
  // White at full alpha changes nothing, so the pixel pass can be skipped. Otherwise each channel
  // becomes a multiplier: 0xFF8000 gives 1, about 0.502 and 0.
  useColorTransform = alpha != 1 || color.bits() != 0xFFFFFFu;
  if (useColorTransform) {
    FlxColorTransformUtil::setMultipliers(colorTransform.get(), color.get_red() / 255.0, color.get_green() / 255.0,
                                          color.get_blue() / 255.0, alpha);
  } else {
    FlxColorTransformUtil::setMultipliers(colorTransform.get(), 1, 1, 1, 1);
  }
  dirty = true;
}

void FlxSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                  double alphaMultiplier, int32_t redOffset, int32_t greenOffset, int32_t blueOffset,
                                  int32_t alphaOffset) {
  // These two setters run first because each rewrites the multipliers from `color` and `alpha`.
  // The exact values are written afterwards, and a later change of colour or alpha replaces them
  // again. `to24Bit` drops the alpha byte, so white matches the 0xFFFFFF test.
  set_color(Color::fromRGBFloat(redMultiplier, greenMultiplier, blueMultiplier).to24Bit());
  set_alpha(alphaMultiplier);
  if (!colorTransform) colorTransform = make<ColorTransform>();
  FlxColorTransformUtil::setMultipliers(colorTransform.get(), redMultiplier, greenMultiplier, blueMultiplier,
                                        alphaMultiplier);
  FlxColorTransformUtil::setOffsets(colorTransform.get(), redOffset, greenOffset, blueOffset, alphaOffset);
  // Decided again because the setters ran before the offsets were known: a white, opaque sprite
  // with a colour offset still needs the transform.
  useColorTransform =
      alpha != 1 || color.bits() != 0xFFFFFFu || FlxColorTransformUtil::hasRGBOffsets(colorTransform.get());
  dirty = true;
}

// -- Update --------------------------------------------------------------------------------

void FlxSprite::update(double elapsed) {
  // Motion comes first, so the animation step works with the angle and position of this frame.
  FlxObject::update(elapsed);
  updateAnimation(elapsed);
}

void FlxSprite::updateAnimation(double elapsed) {
  if (animation) animation->update(elapsed);
}

// -- Pixels --------------------------------------------------------------------------------

void FlxSprite::stamp(FlxSprite* brush, int32_t xa, int32_t ya) {
  // Tested before the brush renders its frame: rendering would give a brush
  // without a graphic the placeholder image.
  if (!brush || !graphic || !brush->graphic)
    throw platform::rt::Error("Cannot stamp to or from a FlxSprite with no graphics.");
  // Renders the brush's current frame, with its flips and colour, into its `framePixels`, which
  // are what gets stamped.
  brush->drawFrame();
  if (!brush->framePixels) throw platform::rt::Error("Cannot stamp to or from a FlxSprite with no graphics.");

  BitmapData* source = brush->framePixels.get();
  // The target is the shared graphic, so the stamp appears on every sprite that uses it.
  BitmapData* target = graphic->bitmap.get();
  // Moves the stamp from the sheet's corner to the frame being shown: with that frame at (64, 0),
  // a stamp at (5, 3) lands on (69, 3).
  double fx = frame && frame->frame ? frame->frame->x : 0;
  double fy = frame && frame->frame ? frame->frame->y : 0;

  if (isSimpleRenderBlit()) {
    _flashPoint->setTo(xa + fx, ya + fy);
    _flashRect2->width = source->get_width();
    _flashRect2->height = source->get_height();
    target->copyPixels(source, _flashRect2.get(), _flashPoint.get(), nullptr, nullptr, true);
    // `_flashRect2` was borrowed for the brush's size and returns to the size of the whole
    // graphic, as `resetHelpers` leaves it.
    _flashRect2->width = target->get_width();
    _flashRect2->height = target->get_height();
  } else {
    // The same pivot steps as `drawComplex`, using the brush's origin, scale and angle. Its flips
    // need no step here, being in the pixels already.
    _matrix->identity();
    _matrix->translate(-brush->origin->x, -brush->origin->y);
    _matrix->scale(brush->scale->x, brush->scale->y);
    if (brush->angle != 0) _matrix->rotate(flixel::math::FlxAngle::asRadians(brush->angle));
    _matrix->translate(xa + fx + brush->origin->x, ya + fy + brush->origin->y);
    target->draw(source, _matrix.get(), nullptr, brush->blend.value_or(BlendMode::NORMAL), nullptr,
                 brush->antialiasing);
  }

  // Blit mode draws from `framePixels`, a copy taken before the stamp, so it is painted again from
  // the changed graphic.
  if (FlxG::renderBlit) {
    dirty = true;
    calcFrame();
  }
}

std::optional<std::vector<FlxObject::PointRef>> FlxSprite::replaceColor(Color colorA, Color newColor,
                                                                        bool fetchPositions) {
  if (!graphic || !graphic->bitmap) return std::nullopt;
  // Recolours the graphic's bitmap in place, which covers all frames of the sheet and every sprite
  // that holds it.
  auto positions = FlxBitmapDataUtil::replaceColor(graphic->bitmap.get(), colorA, newColor, fetchPositions);
  if (positions) dirty = true;
  return positions;
}

bool FlxSprite::pixelsOverlapPoint(const PointRef& point, int32_t mask, FlxCamera* camera) {
  if (!point) return false;
  if (!camera) camera = FlxG::camera.get();
  if (!camera) {
    // A weak point goes back to the pool on this early exit as well.
    point->putWeak();
    return false;
  }
  getScreenPosition(_point, camera)->subtractPoint(offset);
  // Turns the world point into a pixel of the frame. With scroll 30, a sprite at x = 100 with
  // scroll factor 1 and no offset is at 70 on screen, so a point at 110 gives 110 - 30 - 70 = 10.
  // Scale and angle are not undone: the test is against the unscaled, unrotated frame.
  _flashPoint->setTo(point->x - camera->scroll->x - _point->x, point->y - camera->scroll->y - _point->y);
  // The point may be reused from here on, so its coordinates must be read before this call.
  point->putWeak();

  if (_flashPoint->x < 0 || _flashPoint->x > frameWidth || _flashPoint->y < 0 || _flashPoint->y > frameHeight)
    return false;
  // Nothing loaded yet: no pixel to hit.
  if (!_frame) return false;
  BitmapRef pixels = updateFramePixels();
  if (!pixels) return false;
  // The far edges are inside the test; the bitmap reads 0 past its last pixel.
  // The frame pixels already carry the colour transform, alpha included, so
  // their alpha is the drawn one and is not multiplied by `alpha` again.
  uint32_t argb = pixels->getPixel32(toInt32(_flashPoint->x), toInt32(_flashPoint->y));
  // `mask` is the lowest alpha that counts as a hit. 255 accepts only fully opaque pixels, so a
  // sprite at alpha 0.5 is not hit with it, while 1 accepts any pixel that is not fully
  // transparent.
  return static_cast<int32_t>(argb >> 24) >= mask;
}

// Builds a new table on each call; changing the result does not alter the sprite's own flips,
// which `setFacingFlip` does.
platform::rt::Value FlxSprite::facingFlipTable() const {
  auto table = make<platform::rt::IntMap>();
  for (const auto& [direction, flip] : _facingFlip)
    table->set(direction, platform::rt::Value(platform::rt::Record::of({{"x", flip.x}, {"y", flip.y}})));
  return platform::rt::Value(table);
}

}  // namespace flixel

// Registers the members under the string names by which reflective callers find them, so renaming
// a C++ member must leave its string alone. Values in braces are defaults for the last parameters
// of a method.
RT_REFLECT(flixel::FlxSprite, "flixel.FlxSprite") {
  using platform::rt::Value;
  using S = flixel::FlxSprite;
  const Value none;
  c.constructor<double, double, flixel::system::FlxGraphicSource>({0.0, 0.0, none});

  c.field("animation", &S::animation);
  c.field("framePixels", &S::framePixels);
  // A property is registered with its getter, its setter and the field behind them, so access by
  // name can go through the setter's side effects.
  c.property("useFramePixels", &S::get_useFramePixels, &S::set_useFramePixels, &S::useFramePixels);
  c.property("antialiasing", &S::get_antialiasing, &S::set_antialiasing, &S::antialiasing);
  c.field("dirty", &S::dirty);
  c.property("pixels", &S::get_pixels, &S::set_pixels);
  c.property("frame", &S::get_frame, &S::set_frame, &S::frame);
  c.field("frameWidth", &S::frameWidth);
  c.field("frameHeight", &S::frameHeight);
  c.field("numFrames", &S::numFrames);
  c.property("frames", &S::get_frames, &S::set_frames, &S::frames);
  c.property("graphic", &S::get_graphic, &S::set_graphic, &S::graphic);
  c.field("bakedRotationAngle", &S::bakedRotationAngle);
  c.property("alpha", &S::get_alpha, &S::set_alpha, &S::alpha);
  c.property("facing", &S::get_facing, &S::set_facing, &S::facing);
  c.property("flipX", &S::get_flipX, &S::set_flipX, &S::flipX);
  c.property("flipY", &S::get_flipY, &S::set_flipY, &S::flipY);
  c.field("origin", &S::origin);
  c.field("offset", &S::offset);
  c.field("scale", &S::scale);
  c.property("blend", &S::get_blend, &S::set_blend, &S::blend);
  c.property("color", &S::get_color, &S::set_color, &S::color);
  c.field("colorTransform", &S::colorTransform);
  c.field("useColorTransform", &S::useColorTransform);
  c.property("clipRect", &S::get_clipRect, &S::set_clipRect, &S::clipRect);
  c.field("shader", &S::shader);
  // Without a clip rectangle the whole frame shows, without a shader the default one draws.
  c.nullable("clipRect", "shader");
  c.field("_frame", &S::_frame);
  c.field("_frameGraphic", &S::_frameGraphic);
  c.field("_facingHorizontalMult", &S::_facingHorizontalMult);
  c.field("_facingVerticalMult", &S::_facingVerticalMult);
  c.field("_flashPoint", &S::_flashPoint);
  c.field("_flashRect", &S::_flashRect);
  c.field("_flashRect2", &S::_flashRect2);
  c.field("_flashPointZero", &S::_flashPointZero);
  c.field("_matrix", &S::_matrix);
  c.field("_halfSize", &S::_halfSize);
  c.field("_sinAngle", &S::_sinAngle);
  c.field("_cosAngle", &S::_cosAngle);
  c.field("_angleChanged", &S::_angleChanged);
  // Registered with a getter only, since the table is built on demand and there is no field of
  // that form to write.
  c.property("_facingFlip", &S::facingFlipTable);

  c.method("initVars", &S::initVars);
  c.method("destroy", &S::destroy);
  c.method("clone", &S::clone);
  c.method("loadGraphicFromSprite", &S::loadGraphicFromSprite);
  c.method("loadGraphic", &S::loadGraphic, {false, 0, 0, false, ""});
  c.method("loadRotatedGraphic", &S::loadRotatedGraphic, {16, -1, false, false, ""});
  c.method("loadRotatedFrame", &S::loadRotatedFrame, {16, false, false});
  // The default colour, opaque white, is passed as a signed 32-bit value, which makes it -1.
  c.method("makeGraphic", &S::makeGraphic, {Value(static_cast<int32_t>(0xFFFFFFFFu)), false, ""});
  c.method("graphicLoaded", &S::graphicLoaded);
  c.method("checkEmptyFrame", &S::checkEmptyFrame);
  c.method("setFrames", &S::setFrames, {true});
  c.method("resetFrame", &S::resetFrame);
  c.method("updateHitbox", &S::updateHitbox);
  c.method("centerOffsets", &S::centerOffsets, {false});
  c.method("centerOrigin", &S::centerOrigin);
  c.method("setGraphicSize", &S::setGraphicSize, {0, 0});
  c.method("getGraphicMidpoint", &S::getGraphicMidpoint, {none});
  c.method("resetHelpers", &S::resetHelpers);
  c.method("resetFrameSize", &S::resetFrameSize);
  c.method("resetSizeFromFrame", &S::resetSizeFromFrame);
  c.method("resetSize", &S::resetSize);
  c.method("setFacingFlip", &S::setFacingFlip);
  c.method("draw", &S::draw);
  c.method("isSimpleRender", &S::isSimpleRender, {none});
  c.method("isSimpleRenderBlit", &S::isSimpleRenderBlit, {none});
  c.method("drawSimple", &S::drawSimple);
  c.method("drawComplex", &S::drawComplex);
  c.method("isOnScreen", &S::isOnScreen, {none});
  c.method("calcFrame", &S::calcFrame, {false});
  c.method("drawFrame", &S::drawFrame, {false});
  c.method("updateFramePixels", &S::updateFramePixels);
  c.method("checkFlipX", &S::checkFlipX);
  c.method("checkFlipY", &S::checkFlipY);
  c.method("updateTrig", &S::updateTrig);
  c.method("set_angle", &S::set_angle);
  c.method("updateColorTransform", &S::updateColorTransform);
  c.method("setColorTransform", &S::setColorTransform, {1.0, 1.0, 1.0, 1.0, 0, 0, 0, 0});
  c.method("update", &S::update);
  c.method("updateAnimation", &S::updateAnimation);
  c.method("stamp", &S::stamp, {0, 0});
  c.method("replaceColor", &S::replaceColor, {false});
  c.method("pixelsOverlapPoint", &S::pixelsOverlapPoint, {0xFF, none});
}
