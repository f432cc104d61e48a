#pragma once
// The stage "limo": the limousine the henchmen dance on, the car that
// passes now and then, and the "Kill Henchmen" sweep of the metal pole
// that kills the dancers it reaches, after which the limousine runs off
// and comes back with them again.

#include <vector>

#include "platform/runtime/Ref.h"
#include "stages/StageProps.h"

class LimoStage : public StageProps {
 public:
  using StageProps::StageProps;
  // The pictures create() loads, so that they can be decoded ahead.
  static std::vector<std::string> pictures(bool lowQuality);
  void create() override;
  void addOverGirlfriend() override;
  void createPost() override;
  void beatHit(int32_t beat) override;
  void update(double elapsed) override;
  std::pair<double, double> playerCameraShift() const override { return {-300, -100}; }

  // What scripts may call on any stage; each does nothing without its props.
  static void fastCarDrive(PlayState& play);
  static void resetFastCar(PlayState& play);
  // Only on this stage, with the low-quality setting off and the violence
  // setting on, and only when no sweep runs.
  static void killHenchmen(PlayState& play);
  static void resetLimoKill(PlayState& play);

 private:
  void updateLimoKill(double elapsed);
  void hitDancer(size_t index);
  void spawnGore(const std::string& image, const std::string& anim, double x, double y, bool blood);
  // Finished gore pieces kept for the next burst, found again by their
  // animation's name (read off the piece, so keeping one copies nothing).
  std::vector<platform::rt::Ref<BGSprite>> _goreFree;
};
