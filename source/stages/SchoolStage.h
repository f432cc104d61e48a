#pragma once
// The stage "school": the pixel school under its sky, the trees and
// petals, and the girls in the background who dance on the beat.

#include "stages/StageProps.h"

class SchoolStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
  void beatHit(int32_t beat) override;
  std::pair<double, double> playerCameraShift() const override { return {-200, -200}; }

  // The pixel stages' game-over sounds and dead character.
  static void setPixelGameOver();
};
