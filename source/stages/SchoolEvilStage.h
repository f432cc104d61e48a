#pragma once
// The stage "schoolEvil": the glitching school, the ghouls the "Trigger BG
// Ghouls" event shows once, and the opponent's trail.

#include "stages/StageProps.h"

class SchoolEvilStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
  void createPost() override;
  void update(double elapsed) override;
  std::pair<double, double> playerCameraShift() const override { return {-200, -200}; }
  void triggerGhouls() override;
};
