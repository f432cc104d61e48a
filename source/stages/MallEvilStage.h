#pragma once
// The stage "mallEvil": the evil background, tree and snow.

#include "stages/StageProps.h"

class MallEvilStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
};
