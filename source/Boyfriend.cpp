/*
 * Adds the player's own hold timing and pose changes ahead of the shared character update, which
 * counts holdTimer only for characters that are not the player.
 */
#include "Boyfriend.h"

#include "platform/runtime/ClassBuilder.h"

Boyfriend::Boyfriend(double x, double y, const std::optional<std::string>& character)
    : Character(x, y, character, true) {}

void Boyfriend::update(double elapsed) {
  if (!debugMode && currentAnimName()) {
    if (currentAnimName()->starts_with("sing")) holdTimer += elapsed;
    else holdTimer = 0;
    // A missed note's pose gives way to the idle, already past its start.
    if (currentAnimName()->ends_with("miss") && currentAnimFinished()) playAnim("idle", true, false, 10);
    // The name is read afresh, since the miss check above may just have started the idle.
    if (*currentAnimName() == "firstDeath" && currentAnimFinished() && startedDeath) playAnim("deathLoop");
  }
  Character::update(elapsed);
}

RT_REFLECT(Boyfriend, "Boyfriend") {
  using platform::rt::Value;
  c.constructor<double, double, std::optional<std::string>>({0.0, 0.0, Value("bf")});
  c.field("startedDeath", &Boyfriend::startedDeath);
  c.method("update", &Boyfriend::update);
}
