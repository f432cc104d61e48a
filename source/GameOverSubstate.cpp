#include "GameOverSubstate.h"

#include "platform/runtime/ClassBuilder.h"

std::string GameOverSubstate::characterName;
std::string GameOverSubstate::deathSoundName;
std::string GameOverSubstate::loopSoundName;
std::string GameOverSubstate::endSoundName;
platform::rt::WeakRef<GameOverSubstate> GameOverSubstate::instance;

void GameOverSubstate::resetVariables() {
  characterName = "bf";
  deathSoundName = "dvl_loss_sfx";
  loopSoundName = "gameOver";
  endSoundName = "gameOverEnd";
}

RT_STATIC_INIT(GameOverSubstate_defaults, 0) { GameOverSubstate::resetVariables(); }

RT_REFLECT(GameOverSubstate, "GameOverSubstate") {
  using T = GameOverSubstate;
  c.staticField("characterName", &T::characterName);
  c.staticField("deathSoundName", &T::deathSoundName);
  c.staticField("loopSoundName", &T::loopSoundName);
  c.staticField("endSoundName", &T::endSoundName);
  c.staticProperty("instance", &T::get_instance);
  c.staticMethod("resetVariables", &T::resetVariables);
}
