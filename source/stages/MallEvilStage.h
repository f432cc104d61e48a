#pragma once
// The stage "mallEvil": the evil background, tree and snow.

#include "stages/StageProps.h"

class MallEvilStage : public StageProps {
 public:
  using StageProps::StageProps;
  void create() override;
};
