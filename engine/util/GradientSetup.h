#pragma once
// What a linear gradient needs besides its colours: the box matrix laying it
// over the area, one opacity per colour and one position (0..255) per stop.

#include <cstdint>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"

namespace flixel::util {

class GradientSetup : public platform::rt::Object {
  RT_DECLARE_CLASS(GradientSetup, platform::rt::Object)
 public:
  GradientSetup() = default;
  GradientSetup(platform::rt::Ref<platform::geom::Matrix> matrix, std::vector<double> alpha, std::vector<int32_t> ratio)
      : matrix(std::move(matrix)), alpha(std::move(alpha)), ratio(std::move(ratio)) {}

  platform::rt::Ref<platform::geom::Matrix> matrix;
  std::vector<double> alpha;
  std::vector<int32_t> ratio;
};

}  // namespace flixel::util
