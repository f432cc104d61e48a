#pragma once
// The stage "philly": the city whose windows light up in turn on the
// beat, the train that passes now and then and blows the girlfriend's
// hair, and the windows the "Blammed Lights" event lights in its colour.

#include "stages/StageProps.h"

class PhillyStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
  void addOverCharacters() override;
  platform::rt::Ref<flixel::FlxBasic> overBlackOverlay() const override;
  void beatHit(int32_t beat) override;
  void update(double elapsed) override;
  void lightsOn(int32_t id) override;
  void lightsOff(int32_t shownId) override;

  // The train, as scripts may drive it on any stage: started, moved one
  // step (once its sound is far enough in), and parked again.
  static void trainStart(PlayState& play);
  static void updateTrainPos(PlayState& play);
  static void trainReset(PlayState& play);
};
