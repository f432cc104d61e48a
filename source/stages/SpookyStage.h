#pragma once
// The stage "spooky": the haunted house, whose lightning strikes now and
// then on a beat with a white flash over the characters.

#include "stages/StageProps.h"

class SpookyStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
  void addOverCharacters() override;
  void beatHit(int32_t beat) override;

  // One strike: thunder, the house's lightning, the characters scared, the
  // cameras jolted and the flash. Scripts may call it on any stage: the
  // parts without their props still play.
  static void lightningStrike(PlayState& play);
};
