#pragma once
// The gameplay settings page: scroll direction and placement, ghost
// tapping, the reset key, the rating offset, the hit windows and the safe
// frames.

#include "options/BaseOptionsMenu.h"

namespace options {

class GameplaySettingsSubState : public BaseOptionsMenu {
  RT_DECLARE_CLASS(GameplaySettingsSubState, BaseOptionsMenu)
 public:
  GameplaySettingsSubState();
};

}  // namespace options
