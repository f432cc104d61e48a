#pragma once
// The visuals and interface page: note splashes, the HUD, the time bar,
// flashing lights, camera zooms, the score text's zoom, the health bar's
// transparency and the frame-rate counter.

#include "options/BaseOptionsMenu.h"

namespace options {

class VisualsUISubState : public BaseOptionsMenu {
  RT_DECLARE_CLASS(VisualsUISubState, BaseOptionsMenu)
 public:
  VisualsUISubState();
  // Shows or hides the frame-rate counter at once.
  void onChangeFPSCounter();
};

}  // namespace options
