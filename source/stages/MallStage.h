#pragma once
// The stage "mall": the crowds that bob on the beat and the countdown,
// Santa, and the bottom crowd's "hey" when the girlfriend's side cheers.

#include "stages/StageProps.h"

class MallStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
  void countdownTick() override;
  void beatHit(int32_t beat) override;
  void update(double elapsed) override;
  std::pair<double, double> playerCameraShift() const override { return {-100, -200}; }
  void cheer(double seconds) override;
};
