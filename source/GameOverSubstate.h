#pragma once
// The game-over overlay. For now its statics: the death character and the
// three sounds, which song play resets when it sets up a song (and sets to
// the pixel variants on pixel stages) and scripts may change before a
// death. The overlay itself comes with the game-over screen.

#include <string>

#include "MusicBeatSubstate.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/WeakRef.h"

class GameOverSubstate : public MusicBeatSubstate {
  RT_DECLARE_CLASS(GameOverSubstate, MusicBeatSubstate)
 public:
  GameOverSubstate() = default;

  static std::string characterName;
  static std::string deathSoundName;
  static std::string loopSoundName;
  static std::string endSoundName;
  // The overlay being shown, while it lives.
  static platform::rt::Ref<GameOverSubstate> get_instance() { return instance.lock(); }
  static platform::rt::WeakRef<GameOverSubstate> instance;

  // The statics' defaults: "bf", "dvl_loss_sfx", "gameOver", "gameOverEnd".
  static void resetVariables();
};
