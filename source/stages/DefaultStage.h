#pragma once
// The stage "stage": the back wall, the floor, two lights and the curtains.

#include "stages/StageProps.h"

class DefaultStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
};
