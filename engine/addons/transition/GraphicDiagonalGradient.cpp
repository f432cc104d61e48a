/*
 * Supplies the fade's gradient picture as a bitmap that fills itself from a named resource. The
 * static initialiser registers draw() under RESOURCE_NAME; constructed() later fetches the bytes
 * by that name and decodes them as a PNG. draw() takes each pixel's grey from greyAt(), which
 * interpolates between the knots of kRamp.
 */
#include "engine/addons/transition/GraphicDiagonalGradient.h"

#include <cmath>
#include <iterator>

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::transition::_TransitionFade {

using platform::assets::EmbeddedResources;
using platform::display::BitmapData;

namespace {

// The ramp's knots (x + y, grey); straight lines between them.
constexpr int32_t kRamp[][2] = {{84, 255}, {88, 250},  {96, 232},  {104, 209}, {112, 182}, {120, 154}, {128, 124},
                                {136, 95}, {144, 67},  {152, 42},  {160, 19},  {168, 3},   {170, 0}};

}  // namespace

GraphicDiagonalGradient::GraphicDiagonalGradient(int32_t, int32_t) : BitmapData(0, 0) {}

void GraphicDiagonalGradient::constructed() {
  BitmapData::constructed();
  auto bytes = EmbeddedResources::getBytes(RESOURCE_NAME);
  // Without bytes the bitmap stays at the 0 x 0 size given by the constructor.
  if (!bytes.empty()) loadPng(bytes);
}

uint8_t GraphicDiagonalGradient::greyAt(int32_t diagonal) {
  // Besides clamping to white, this makes sure the loop below has a knot at i - 1.
  if (diagonal <= kRamp[0][0]) return 255;
  for (size_t i = 1; i < std::size(kRamp); ++i) {
    if (diagonal > kRamp[i][0]) continue;
    // For 100, between the knots (96, 232) and (104, 209), t is 0.5 and the grey is 220.5, rounded
    // to 221.
    double t = double(diagonal - kRamp[i - 1][0]) / (kRamp[i][0] - kRamp[i - 1][0]);
    return static_cast<uint8_t>(std::lround(kRamp[i - 1][1] + t * (kRamp[i][1] - kRamp[i - 1][1])));
  }
  // Reached for sums above 170; the sheet's largest is 127 + 127 = 254.
  return 0;
}

platform::rt::Ref<BitmapData> GraphicDiagonalGradient::draw() {
  auto bitmap = platform::rt::make<BitmapData>(SIZE, SIZE, true, 0xFF000000u);
  for (int32_t y = 0; y < SIZE; ++y) {
    for (int32_t x = 0; x < SIZE; ++x) {
      uint32_t g = greyAt(x + y);
      bitmap->setPixel32(x, y, 0xFF000000u | g << 16 | g << 8 | g);
    }
  }
  return bitmap;
}

}  // namespace flixel::addons::transition::_TransitionFade

RT_STATIC_INIT(GraphicDiagonalGradient_resource, -50) {
  using flixel::addons::transition::_TransitionFade::GraphicDiagonalGradient;
  platform::assets::EmbeddedResources::addImage(GraphicDiagonalGradient::RESOURCE_NAME, &GraphicDiagonalGradient::draw);
}

RT_REFLECT(flixel::addons::transition::_TransitionFade::GraphicDiagonalGradient,
           "flixel.addons.transition._TransitionFade.GraphicDiagonalGradient") {
  using platform::rt::Value;
  c.constructor<int32_t, int32_t>({Value(0), Value(0)});
}
