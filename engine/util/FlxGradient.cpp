/*
 * Builds linear gradients as bitmaps and derives the other forms from them. createGradientMatrix
 * turns a colour list into a fill matrix, alphas and stop positions; createGradientBitmapData
 * draws with these into a new bitmap, which the remaining functions read row by row, blend over a
 * bitmap, wrap in a sprite or stamp onto one. Nothing is kept between calls. Working bitmaps are
 * released by the function that made them, while one that is returned or given to a sprite stays
 * alive.
 */
#include "engine/util/FlxGradient.h"

#include <numbers>

#include "engine/core/FlxSprite.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

namespace flixel::util {

using platform::display::Bitmap;
using platform::display::GradientType;
using platform::display::InterpolationMethod;
using platform::display::Shape;
using platform::display::SpreadMethod;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::toInt32;

namespace {

// Bands are at least one row tall; no band height would divide by zero.
int32_t bandHeight(int32_t chunkSize) { return chunkSize < 1 ? 1 : chunkSize; }

}  // namespace

// Describes the gradient in band rows, not pixel rows, because createGradientBitmapData draws one
// row per band and stretches the result afterwards. The alphas follow the order of the colours.
Ref<GradientSetup> FlxGradient::createGradientMatrix(int32_t width, int32_t height, const std::vector<FlxColor>& colors,
                                                     int32_t chunkSize, int32_t rotation) {
  auto matrix = make<Matrix>();
  const double radians = rotation * (std::numbers::pi / 180);
  // A height of 100 with a chunkSize of 8 gives 12.5 band rows. Both numbers are read as unsigned,
  // so a negative height would count as a huge one; createGradientBitmapData raises its height to
  // at least 1 before it calls.
  const double bandRows = static_cast<double>(static_cast<uint32_t>(height)) /
                          static_cast<double>(static_cast<uint32_t>(bandHeight(chunkSize)));
  matrix->createGradientBox(width, bandRows, radians, 0, 0);

  std::vector<double> alpha;
  alpha.reserve(colors.size());
  for (FlxColor c : colors) alpha.push_back(c.get_alphaFloat());

  std::vector<int32_t> ratio{0};
  const int32_t count = static_cast<int32_t>(colors.size());
  // Inner stops are spaced evenly: four colours give a spread of 85 and ratios 0, 85, 170, 255.
  // With three, 127.5 is cut to 127 and the ratios are 0, 127, 255; the final 255 is pushed by
  // itself because multiplying the cut spread would stop at 254.
  if (count != 2) {
    const int32_t spread = toInt32(255.0 / (count - 1));
    for (int32_t i = 1; i <= count - 2; ++i) ratio.push_back(spread * i);
  }
  ratio.push_back(255);
  return make<GradientSetup>(matrix, std::move(alpha), std::move(ratio));
}

FlxGradient::BitmapRef FlxGradient::createGradientBitmapData(int32_t width, int32_t height,
                                                             const std::vector<FlxColor>& colors, int32_t chunkSize,
                                                             int32_t rotation, bool interpolate) {
  // Clamped before the matrix is built, so the gradient box and the bitmap agree on the size.
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  chunkSize = bandHeight(chunkSize);
  Ref<GradientSetup> setup = createGradientMatrix(width, height, colors, chunkSize, rotation);

  std::vector<uint32_t> stops;
  stops.reserve(colors.size());
  for (FlxColor c : colors) stops.push_back(c.bits());
  auto shape = make<Shape>();
  // The shape is only as tall as the number of bands, which may be fractional, and matches the box
  // computed in createGradientMatrix.
  const double bandRows = static_cast<double>(height) / chunkSize;
  shape->get_graphics()->beginGradientFill(GradientType::LINEAR, stops, setup->alpha, setup->ratio, setup->matrix.get(),
                                           SpreadMethod::PAD,
                                           interpolate ? InterpolationMethod::RGB : InterpolationMethod::LINEAR_RGB, 0);
  shape->get_graphics()->drawRect(0, 0, width, bandRows);

  auto result = make<BitmapData>(width, height, true, 0x00000000u);
  // With one row per band the shape already has the full height, so it is drawn straight into the
  // result.
  if (chunkSize == 1) {
    result->draw(shape.get());
    return result;
  }

  // Only whole bands get a row here: 12.5 band rows make a bitmap 12 rows tall, and the half band
  // is left to the fill below.
  auto band = make<BitmapData>(width, toInt32(bandRows), true, 0x00000000u);
  auto bandBitmap = make<Bitmap>(band);
  band->draw(shape.get());
  bandBitmap->set_scaleY(chunkSize);
  // The scale is handed to draw as a matrix, turning each band row into chunkSize rows of the
  // result.
  auto stretch = make<Matrix>();
  stretch->scale(bandBitmap->get_scaleX(), bandBitmap->get_scaleY());
  result->draw(bandBitmap.get(), stretch.get());

  // The rows the last band did not reach take the last colour.
  const double covered = static_cast<double>(band->get_height()) * chunkSize;
  // For a height of 100 and a chunkSize of 8, 12 bands cover 96 rows and this rectangle holds the
  // last 4. When the height divides evenly it has no height.
  auto rest = make<Rectangle>(0, covered, width, height - covered);
  result->fillRect(rest.get(), colors.empty() ? 0x00000000u : colors.back().bits());
  band->dispose();
  return result;
}

std::vector<FlxColor> FlxGradient::createGradientArray(int32_t width, int32_t height,
                                                       const std::vector<FlxColor>& colors, int32_t chunkSize,
                                                       int32_t rotation, bool interpolate) {
  // The whole bitmap is rendered just to read one column. Since sizes are clamped there, a height
  // of 0 still yields one colour, and the loop follows the bitmap's height rather than the
  // argument.
  BitmapRef data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  std::vector<FlxColor> out;
  out.reserve(static_cast<size_t>(data->get_height()));
  for (int32_t y = 0; y < data->get_height(); ++y) out.emplace_back(data->getPixel32(0, y));
  data->dispose();
  return out;
}

FlxGradient::BitmapData* FlxGradient::overlayGradientOnBitmapData(BitmapData* dest, int32_t width, int32_t height,
                                                                  const std::vector<FlxColor>& colors, int32_t destX,
                                                                  int32_t destY, int32_t chunkSize, int32_t rotation,
                                                                  bool interpolate) {
  // Limits the gradient to the full size of dest, without regard to destX and destY, so an offset
  // gradient can extend past the edge. dest must not be null, and the same pointer is returned.
  if (width > dest->get_width()) width = dest->get_width();
  if (height > dest->get_height()) height = dest->get_height();
  BitmapRef source = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  auto area = make<Rectangle>(0, 0, source->get_width(), source->get_height());
  auto at = make<Point>(destX, destY);
  // The final true merges alpha, so translucent gradient pixels blend with dest instead of
  // replacing it.
  dest->copyPixels(source.get(), area.get(), at.get(), nullptr, nullptr, true);
  source->dispose();
  return dest;
}

Ref<flixel::FlxSprite> FlxGradient::createGradientFlxSprite(int32_t width, int32_t height,
                                                            const std::vector<FlxColor>& colors, int32_t chunkSize,
                                                            int32_t rotation, bool interpolate) {
  BitmapRef data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  auto sprite = make<flixel::FlxSprite>();
  // The sprite goes on using this bitmap, so it is not disposed here as it is in the functions
  // that only read or copy it.
  sprite->set_pixels(data);
  return sprite;
}

flixel::FlxSprite* FlxGradient::overlayGradientOnFlxSprite(flixel::FlxSprite* dest, int32_t width, int32_t height,
                                                           const std::vector<FlxColor>& colors, int32_t destX,
                                                           int32_t destY, int32_t chunkSize, int32_t rotation,
                                                           bool interpolate) {
  if (!dest) return nullptr;
  // The sprite's size may be fractional and is cut to whole pixels: a width of 10.7 limits the
  // gradient to 10.
  if (width > dest->get_width()) width = toInt32(dest->get_width());
  if (height > dest->get_height()) height = toInt32(dest->get_height());
  Ref<flixel::FlxSprite> source = createGradientFlxSprite(width, height, colors, chunkSize, rotation, interpolate);
  dest->stamp(source.get(), destX, destY);
  // Its graphic is unique and unused from here: the cache lets it go.
  source->destroy();
  return dest;
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxGradient, "flixel.util.FlxGradient") {
  using platform::rt::Value;
  // The listed values are defaults for the trailing parameters and must stay in step with those in
  // the header.
  c.staticMethod("createGradientMatrix", &FlxGradient::createGradientMatrix, {Value(1), Value(90)});
  c.staticMethod("createGradientBitmapData", &FlxGradient::createGradientBitmapData,
                 {Value(1), Value(90), Value(true)});
  c.staticMethod("createGradientArray", &FlxGradient::createGradientArray, {Value(1), Value(90), Value(true)});
  c.staticMethod("overlayGradientOnBitmapData", &FlxGradient::overlayGradientOnBitmapData,
                 {Value(0), Value(0), Value(1), Value(90), Value(true)});
  c.staticMethod("createGradientFlxSprite", &FlxGradient::createGradientFlxSprite,
                 {Value(1), Value(90), Value(true)});
  c.staticMethod("overlayGradientOnFlxSprite", &FlxGradient::overlayGradientOnFlxSprite,
                 {Value(0), Value(0), Value(1), Value(90), Value(true)});
}
