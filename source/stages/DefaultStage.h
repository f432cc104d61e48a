#pragma once
// The stage "stage": the back wall, the floor, two lights and the curtains.

#include "stages/StageProps.h"

class DefaultStage : public StageProps {
 public:
  using StageProps::StageProps;
  void create() override;
};
