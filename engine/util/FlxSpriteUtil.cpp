/*
 * Draws vector shapes into sprite bitmaps and offers whole-sprite helpers for masking, placing,
 * fading and flickering. A shape call clears one shared drawing surface, sets line and fill,
 * issues its path, then rasterises the surface onto the sprite's pixels and marks the sprite
 * dirty. Because that surface is shared, one shape must be finished with `endDraw` before the next
 * `beginDraw`. The fades run a number tween that writes the sprite's alpha, and the flicker calls
 * pass through to `FlxFlicker`. The static initialiser near the end creates the surface, so
 * nothing may draw before it has run.
 */
#include "engine/util/FlxSpriteUtil.h"

#include <algorithm>

#include "engine/core/FlxFlicker.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxGraphicSource.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/Point.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Record.h"

namespace flixel::util {

using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::math::FlxPoint;
using platform::display::CapsStyle;
using platform::display::JointStyle;
using platform::display::LineScaleMode;
using platform::rt::make;
using platform::rt::Ref;

// The sprite that gets rasterised and the graphics that shapes are drawn into. They must stay a
// pair: paths drawn into graphics of some other sprite would not reach the target bitmap.
Ref<platform::display::Sprite> FlxSpriteUtil::flashGfxSprite;
Ref<platform::display::Graphics> FlxSpriteUtil::flashGfx;

namespace {
// Splits a packed ARGB colour for the graphics calls, which take colour and opacity apart:
// 0x80FF0000 gives an alpha of 128 / 255, about 0.5, and an RGB of 0xFF0000.
double alphaOf(FlxColor color) { return static_cast<double>(color.bits() >> 24) / 255.0; }
uint32_t rgbOf(FlxColor color) { return color.bits() & 0xFFFFFFu; }
}  // namespace

// -- The drawing surface ---------------------------------------------------------

void FlxSpriteUtil::beginDraw(FlxColor fillColor, LineStyle lineStyle) {
  // Without this the previous shape would be rasterised again along with the new one.
  flashGfx->clear();
  // A null style sets no line, so the shape gets no outline.
  if (lineStyle) setLineStyle(lineStyle);
  // Only a colour whose 32 bits are all zero means "no fill". 0x00FFFFFF still begins a fill, with
  // an alpha of 0.
  if (fillColor.bits() != 0) flashGfx->beginFill(rgbOf(fillColor), alphaOf(fillColor));
}

// Missing thickness, pixel hinting and miter limit are written into the caller's own options
// object, so a style reused for another shape carries them along.
void FlxSpriteUtil::setLineStyle(const LineStyle& lineStyle) {
  if (!lineStyle->thickness) lineStyle->thickness = 1;
  if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
  if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
  // Black when absent, without writing it back.
  FlxColor color = lineStyle->color.value_or(FlxColor(0xFF000000u));
  // Scale mode, caps and joints are held as optional integers and cast to their enums here; absent
  // ones fall back to NORMAL, ROUND and ROUND without being stored.
  flashGfx->lineStyle(*lineStyle->thickness, rgbOf(color), alphaOf(color), *lineStyle->pixelHinting,
                      static_cast<LineScaleMode>(lineStyle->scaleMode.value_or(static_cast<int32_t>(LineScaleMode::NORMAL))),
                      static_cast<CapsStyle>(lineStyle->capsStyle.value_or(static_cast<int32_t>(CapsStyle::ROUND))),
                      static_cast<JointStyle>(lineStyle->jointStyle.value_or(static_cast<int32_t>(JointStyle::ROUND))),
                      *lineStyle->miterLimit);
}

// Fills in the given options object and returns that same object, or a new one for null. The
// colour default is white here, while `setLineStyle` falls back to black, so a style without a
// colour differs between the shapes that call this and those that do not.
FlxSpriteUtil::LineStyle FlxSpriteUtil::getDefaultLineStyle(LineStyle lineStyle) {
  if (!lineStyle) lineStyle = make<LineStyleOptions>();
  if (!lineStyle->thickness) lineStyle->thickness = 1;
  if (!lineStyle->color) lineStyle->color = FlxColor(0xFFFFFFFFu);
  return lineStyle;
}

// Closes the fill before the surface is read, then hands over to `updateSpriteGraphic`, which does
// the copying.
FlxSprite* FlxSpriteUtil::endDraw(FlxSprite* sprite, DrawStyle drawStyle) {
  flashGfx->endFill();
  return updateSpriteGraphic(sprite, std::move(drawStyle));
}

// Rasterises whatever the shared surface holds onto the sprite's bitmap. A null sprite is returned
// as it came, and a sprite without pixels is still marked dirty. As with line styles, the
// smoothing default is written into the caller's options.
FlxSprite* FlxSpriteUtil::updateSpriteGraphic(FlxSprite* sprite, DrawStyle drawStyle) {
  if (!drawStyle) drawStyle = make<DrawStyleOptions>();
  if (!drawStyle->smoothing) drawStyle->smoothing = false;
  if (!sprite) return sprite;
  if (auto pixels = sprite->get_pixels()) {
    auto blend = static_cast<platform::display::BlendMode>(
        drawStyle->blendMode.value_or(static_cast<int32_t>(platform::display::BlendMode::NORMAL)));
    // The shape is drawn over the existing pixels, so repeated calls build up in the bitmap.
    // Matrix, colour transform and clip rectangle go through as null when unset.
    pixels->draw(flashGfxSprite.get(), drawStyle->matrix.get(), drawStyle->colorTransform.get(), blend,
                 drawStyle->clipRect.get(), *drawStyle->smoothing);
  }
  // The bitmap was changed in place, so the flag has to tell the sprite that its displayed frame
  // is out of date.
  sprite->dirty = true;
  return sprite;
}

// -- Shapes ----------------------------------------------------------------------------

FlxSprite* FlxSpriteUtil::drawLine(FlxSprite* sprite, double startX, double startY, double endX, double endY,
                                   LineStyle lineStyle, DrawStyle drawStyle) {
  // A zero colour means no fill, and the default style makes sure there is a stroke: with no style
  // given, the line is white and 1 thick.
  beginDraw(FlxColor(0u), getDefaultLineStyle(std::move(lineStyle)));
  flashGfx->moveTo(startX, startY);
  flashGfx->lineTo(endX, endY);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawCurve(FlxSprite* sprite, double startX, double startY, double controlX,
                                    double controlY, double anchorX, double anchorY, FlxColor fillColor,
                                    LineStyle lineStyle, DrawStyle drawStyle) {
  // The stroke is defaulted as in `drawLine`, so the curve shows even when `fillColor` is zero.
  beginDraw(fillColor, getDefaultLineStyle(std::move(lineStyle)));
  flashGfx->moveTo(startX, startY);
  flashGfx->curveTo(controlX, controlY, anchorX, anchorY);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawRect(FlxSprite* sprite, double x, double y, double width, double height,
                                   FlxColor fillColor, LineStyle lineStyle, DrawStyle drawStyle) {
  // The style is passed on as given, so null means no outline. With a zero fill as well, nothing
  // is painted, yet the sprite is still marked dirty.
  beginDraw(fillColor, std::move(lineStyle));
  flashGfx->drawRect(x, y, width, height);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawRoundRect(FlxSprite* sprite, double x, double y, double width, double height,
                                        double ellipseWidth, double ellipseHeight, FlxColor fillColor,
                                        LineStyle lineStyle, DrawStyle drawStyle) {
  beginDraw(fillColor, std::move(lineStyle));
  flashGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawRoundRectComplex(FlxSprite* sprite, double x, double y, double width, double height,
                                               double topLeftRadius, double topRightRadius, double bottomLeftRadius,
                                               double bottomRightRadius, FlxColor fillColor, LineStyle lineStyle,
                                               DrawStyle drawStyle) {
  beginDraw(fillColor, std::move(lineStyle));
  flashGfx->drawRoundRectComplex(x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius,
                                 bottomRightRadius);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawCircle(FlxSprite* sprite, double x, double y, double radius, FlxColor fillColor,
                                     LineStyle lineStyle, DrawStyle drawStyle) {
  // A coordinate of -1 asks for the middle of the graphic on that axis. The midpoint is in world
  // space, so the sprite's position is taken off to get bitmap coordinates: a midpoint of 116 on a
  // sprite at 100 gives 16.
  if ((x == -1 || y == -1) && sprite) {
    PointRef midpoint = sprite->getGraphicMidpoint();
    if (x == -1) x = midpoint->x - sprite->x;
    if (y == -1) y = midpoint->y - sprite->y;
    // Hands the point back for reuse, so it must not be read after this.
    midpoint->put();
  }
  // A radius below 1 asks for the largest circle that fits the frame: a 32 by 20 frame gives 10.
  if (radius < 1 && sprite) radius = std::min(sprite->frameWidth, sprite->frameHeight) / 2.0;
  beginDraw(fillColor, std::move(lineStyle));
  flashGfx->drawCircle(x, y, radius);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawEllipse(FlxSprite* sprite, double x, double y, double width, double height,
                                      FlxColor fillColor, LineStyle lineStyle, DrawStyle drawStyle) {
  beginDraw(fillColor, std::move(lineStyle));
  flashGfx->drawEllipse(x, y, width, height);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawTriangle(FlxSprite* sprite, double x, double y, double height, FlxColor fillColor,
                                       LineStyle lineStyle, DrawStyle drawStyle) {
  beginDraw(fillColor, std::move(lineStyle));
  // `height` is also the width of the base, with the apex centred above it. For x = 0, y = 0 and
  // height = 10 the path runs (5, 0), (10, 10), (0, 10) and back to (5, 0), closing the outline.
  flashGfx->moveTo(x + height / 2, y);
  flashGfx->lineTo(x + height, y + height);
  flashGfx->lineTo(x, y + height);
  flashGfx->lineTo(x + height / 2, y);
  return endDraw(sprite, std::move(drawStyle));
}

FlxSprite* FlxSpriteUtil::drawPolygon(FlxSprite* sprite, std::vector<PointRef>& vertices, FlxColor fillColor,
                                      LineStyle lineStyle, DrawStyle drawStyle) {
  beginDraw(fillColor, std::move(lineStyle));
  // Walked in place: the caller's array is never changed.
  bool first = true;
  for (const PointRef& vertex : vertices) {
    // Null vertices are skipped, and `first` stays set until a real one is met, so the path always
    // starts with a move. An empty list draws no path.
    if (!vertex) continue;
    if (first)
      flashGfx->moveTo(vertex->x, vertex->y);
    else
      flashGfx->lineTo(vertex->x, vertex->y);
    first = false;
  }
  return endDraw(sprite, std::move(drawStyle));
}

// -- Whole sprites ---------------------------------------------------------------------

FlxSprite* FlxSpriteUtil::fill(FlxSprite* sprite, FlxColor fillColor) {
  if (!sprite) return sprite;
  auto pixels = sprite->get_pixels();
  if (!pixels) return sprite;
  // Overwrites the pixels, alpha included, instead of blending, so a transparent colour clears the
  // sprite.
  pixels->fillRect(pixels->get_rect().get(), fillColor.bits());
  // When the two are the same bitmap, the frame already holds the fill and needs no redraw.
  if (pixels != sprite->framePixels) sprite->dirty = true;
  return sprite;
}

FlxSprite* FlxSpriteUtil::alphaMask(FlxSprite* output, const flixel::system::FlxGraphicSource& source,
                                    const flixel::system::FlxGraphicSource& mask) {
  auto sourceBitmap = flixel::system::FlxAssets::resolveBitmapData(source);
  auto maskBitmap = flixel::system::FlxAssets::resolveBitmapData(mask);
  // Returns null when either bitmap cannot be resolved or there is no output, and leaves the
  // output's pixels as they were.
  if (!sourceBitmap || !maskBitmap || !output) return nullptr;
  // The mask is applied to a copy, so the source bitmap, which others may be using, keeps its own
  // alpha.
  auto copy = sourceBitmap->clone();
  auto area = make<platform::geom::Rectangle>(0, 0, copy->get_width(), copy->get_height());
  auto origin = make<platform::geom::Point>(0, 0);
  // The mask's alpha replaces that of the copy and is not multiplied with it: a half-transparent
  // source pixel under an opaque mask pixel comes out opaque.
  copy->copyChannel(maskBitmap.get(), area.get(), origin.get(), platform::display::BitmapDataChannel::ALPHA,
                    platform::display::BitmapDataChannel::ALPHA);
  output->set_pixels(copy);
  return output;
}

FlxSprite* FlxSpriteUtil::alphaMaskFlxSprite(FlxSprite* sprite, FlxSprite* mask, FlxSprite* output) {
  // Unlike `alphaMask`, a missing argument gives back `output`, untouched.
  if (!sprite || !mask || !output) return output;
  // Has to come before the pixels are copied, so that the copy is taken after the forced redraw.
  sprite->drawFrame(true);
  auto copy = sprite->get_pixels()->clone();
  auto area = make<platform::geom::Rectangle>(0, 0, sprite->get_width(), sprite->get_height());
  auto origin = make<platform::geom::Point>(0, 0);
  copy->copyChannel(mask->get_pixels().get(), area.get(), origin.get(), platform::display::BitmapDataChannel::ALPHA,
                    platform::display::BitmapDataChannel::ALPHA);
  // The output gets its own bitmap, so `sprite` and `output` may be the same sprite.
  output->set_pixels(copy);
  return output;
}

FlxSprite* FlxSpriteUtil::screenWrap(FlxSprite* sprite, bool left, bool right, bool top, bool bottom) {
  // The left and top tests use the middle of the frame: a 40 wide sprite wraps once x is -20 or
  // less. Each axis moves at most once per call, because the opposite edge is tested only in the
  // else branch.
  if (left && sprite->x + sprite->frameWidth / 2.0 <= 0)
    sprite->set_x(FlxG::width);
  else if (right && sprite->x >= FlxG::width)
    sprite->set_x(0);
  if (top && sprite->y + sprite->frameHeight / 2.0 <= 0)
    sprite->set_y(FlxG::height);
  else if (bottom && sprite->y >= FlxG::height)
    sprite->set_y(0);
  return sprite;
}

FlxSprite* FlxSpriteUtil::bound(FlxSprite* sprite, double minX, double maxX, double minY, double maxY) {
  // A maximum of zero or less stands for the screen size, which is what the by-name defaults of 0
  // rely on.
  if (maxX <= 0) maxX = FlxG::width;
  if (maxY <= 0) maxY = FlxG::height;
  // Turns the limit for the far edge into one for the sprite's origin: a maximum of 640 and a 40
  // wide frame let x reach 600.
  maxX -= sprite->frameWidth;
  maxY -= sprite->frameHeight;
  // The upper limit is applied last, so it wins when the sprite is larger than the range.
  sprite->set_x(std::min(std::max(minX, sprite->x), maxX));
  sprite->set_y(std::min(std::max(minY, sprite->y), maxY));
  return sprite;
}

void FlxSpriteUtil::space(const std::vector<Ref<FlxObject>>& objects, double startX, double startY,
                          std::optional<double> horizontalSpacing, std::optional<double> verticalSpacing,
                          bool spaceFromBounds, platform::rt::Callable tweenFunction) {
  // The first object anchors the row, so nothing is placed when it is null.
  if (objects.empty() || !objects[0]) return;
  double prevWidth = 0, prevHeight = 0;
  // With a tween function, the object is not moved here: the function gets the object and its
  // target position and does the moving.
  auto place = [&](FlxObject* object, double x, double y) {
    if (tweenFunction)
      tweenFunction(Ref<FlxObject>(object), x, y);
    else
      object->setPosition(x, y);
  };
  FlxObject* first = objects[0].get();
  // An axis without spacing is left alone: each object keeps its own coordinate there, and the
  // start value is ignored.
  double runX = horizontalSpacing ? startX : first->x;
  double runY = verticalSpacing ? startY : first->y;
  // Sizes are remembered only when gaps run from edge to edge. Otherwise they stay 0 and the
  // spacing is measured from origin to origin.
  if (spaceFromBounds) {
    if (horizontalSpacing) prevWidth = first->get_width();
    if (verticalSpacing) prevHeight = first->get_height();
  }
  place(first, runX, runY);
  for (size_t i = 1; i < objects.size(); ++i) {
    FlxObject* object = objects[i].get();
    // A null entry takes no room: the next object is spaced from the last one placed.
    if (!object) continue;
    // With a start of 10, a spacing of 5 and objects 20 wide, x runs 10, 35, 60 when spacing from
    // bounds, and 10, 15, 20 when not.
    runX = horizontalSpacing ? runX + prevWidth + *horizontalSpacing : object->x;
    runY = verticalSpacing ? runY + prevHeight + *verticalSpacing : object->y;
    if (spaceFromBounds) {
      // Updated after this object's position is worked out, since its size matters only to the
      // next one.
      if (horizontalSpacing) prevWidth = object->get_width();
      if (verticalSpacing) prevHeight = object->get_height();
    }
    place(object, runX, runY);
  }
}

// -- Fades and flicker -----------------------------------------------------------------

FlxSprite* FlxSpriteUtil::fadeTo(FlxSprite* sprite, double to, double duration, platform::rt::Callable onComplete) {
  // The tween outlives this call, so its callback holds a counted reference; a raw pointer could
  // dangle if the sprite were released in the middle of a fade.
  Ref<FlxSprite> target(sprite);
  auto options = platform::rt::Record::of({{"onComplete", platform::rt::Value(onComplete)}});
  auto apply = platform::rt::Callable::from([target](double value) { alphaTween(target.get(), value); });
  // Starts from the current alpha, so a fade begun halfway through another does not jump.
  flixel::tweens::FlxTween::num(sprite->alpha, to, duration, options, apply);
  return sprite;
}

FlxSprite* FlxSpriteUtil::fadeIn(FlxSprite* sprite, double duration, bool resetAlpha,
                                 platform::rt::Callable onComplete) {
  // Without the reset, the fade goes on from the present alpha, and a sprite already at 1 shows no
  // change.
  if (resetAlpha) sprite->set_alpha(0);
  return fadeTo(sprite, 1, duration, std::move(onComplete));
}

FlxSprite* FlxSpriteUtil::fadeOut(FlxSprite* sprite, double duration, platform::rt::Callable onComplete) {
  return fadeTo(sprite, 0, duration, std::move(onComplete));
}

void FlxSpriteUtil::alphaTween(FlxSprite* sprite, double value) {
  if (sprite) sprite->set_alpha(value);
}

Ref<flixel::effects::FlxFlicker> FlxSpriteUtil::flicker(FlxObject* object, double duration, double interval, bool endVisibility,
                                       bool forceRestart, platform::rt::Callable completionCallback,
                                       platform::rt::Callable progressCallback) {
  return flixel::effects::FlxFlicker::flicker(object, duration, interval, endVisibility, forceRestart, std::move(completionCallback),
                             std::move(progressCallback));
}

bool FlxSpriteUtil::isFlickering(FlxObject* object) { return flixel::effects::FlxFlicker::isFlickering(object); }

FlxObject* FlxSpriteUtil::stopFlickering(FlxObject* object) {
  flixel::effects::FlxFlicker::stopFlickering(object);
  // Returned so that calls can be chained.
  return object;
}

}  // namespace flixel::util

// Creates the surface once; `flashGfx` is taken from the sprite itself, which ties the two
// together.
RT_STATIC_INIT(FlxSpriteUtil_surface, 0) {
  using flixel::util::FlxSpriteUtil;
  FlxSpriteUtil::flashGfxSprite = platform::rt::make<platform::display::Sprite>();
  FlxSpriteUtil::flashGfx = FlxSpriteUtil::flashGfxSprite->get_graphics();
}

RT_REFLECT(flixel::util::FlxSpriteUtil, "flixel.util.FlxSpriteUtil") {
  using U = flixel::util::FlxSpriteUtil;
  using platform::rt::Value;
  // White as a signed 32-bit integer, where the all-ones pattern is -1.
  const Value white(static_cast<int32_t>(0xFFFFFFFFu));
  c.staticField("flashGfxSprite", &U::flashGfxSprite);
  c.staticField("flashGfx", &U::flashGfx);
  // The braces hold defaults for the trailing parameters: here only the line style may be left
  // out.
  c.staticMethod("beginDraw", &U::beginDraw, {Value()});
  c.staticMethod("setLineStyle", &U::setLineStyle);
  c.staticMethod("getDefaultLineStyle", &U::getDefaultLineStyle, {Value()});
  c.staticMethod("endDraw", &U::endDraw, {Value()});
  c.staticMethod("updateSpriteGraphic", &U::updateSpriteGraphic, {Value()});
  c.staticMethod("drawLine", &U::drawLine, {Value(), Value()});
  // The fill defaults to 0, so a curve is only stroked unless a colour is given, while the closed
  // shapes default to white.
  c.staticMethod("drawCurve", &U::drawCurve, {Value(0), Value(), Value()});
  c.staticMethod("drawRect", &U::drawRect, {white, Value(), Value()});
  c.staticMethod("drawRoundRect", &U::drawRoundRect, {white, Value(), Value()});
  c.staticMethod("drawRoundRectComplex", &U::drawRoundRectComplex, {white, Value(), Value()});
  // The three -1 defaults select the centred, largest fitting circle worked out in `drawCircle`.
  c.staticMethod("drawCircle", &U::drawCircle, {Value(-1.0), Value(-1.0), Value(-1.0), white, Value(), Value()});
  c.staticMethod("drawEllipse", &U::drawEllipse, {white, Value(), Value()});
  c.staticMethod("drawTriangle", &U::drawTriangle, {white, Value(), Value()});
  // Calls by name go through `rt_drawPolygon`, not the method that takes a vector of points.
  c.staticMethod("drawPolygon", &U::rt_drawPolygon, {white, Value(), Value()});
  c.staticMethod("fill", &U::fill);
  c.staticMethod("alphaMask", &U::alphaMask);
  c.staticMethod("alphaMaskFlxSprite", &U::alphaMaskFlxSprite);
  c.staticMethod("screenWrap", &U::screenWrap, {Value(true), Value(true), Value(true), Value(true)});
  c.staticMethod("bound", &U::bound, {Value(0.0), Value(0.0), Value(0.0), Value(0.0)});
  c.staticMethod("space", &U::space, {Value(), Value(), Value(false), Value()});
  c.staticMethod("fadeIn", &U::fadeIn, {Value(1.0), Value(false), Value()});
  c.staticMethod("fadeOut", &U::fadeOut, {Value(1.0), Value()});
  c.staticMethod("alphaTween", &U::alphaTween);
  c.staticMethod("flicker", &U::flicker,
                 {Value(1.0), Value(0.04), Value(true), Value(true), Value(), Value()});
  c.staticMethod("isFlickering", &U::isFlickering);
  c.staticMethod("stopFlickering", &U::stopFlickering);
}
