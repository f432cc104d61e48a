#pragma once
// The player's character: always on the player's side (mirrored), it
// returns from a finished miss to its idle, and from "firstDeath" to
// "deathLoop" once the game-over overlay says the death has started. Song
// play decides when it dances again after singing.

#include <optional>
#include <string>

#include "Character.h"

class Boyfriend : public Character {
  RT_DECLARE_CLASS(Boyfriend, Character)
 public:
  Boyfriend(double x = 0, double y = 0, const std::optional<std::string>& character = DEFAULT_CHARACTER);

  void update(double elapsed) override;

  // Set by the game-over overlay once "firstDeath" has finished.
  bool startedDeath = false;
};
