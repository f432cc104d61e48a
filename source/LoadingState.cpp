/*
 * Chooses the asset folder for the coming screen and then switches to it. loadAndSwitchState goes
 * through getNextState first, so the level is already set when the switch is requested.
 */
#include "LoadingState.h"
#include "platform/runtime/Verbose.h"

#include <optional>
#include <string>

#include "MusicBeatState.h"
#include "Paths.h"
#include "StageData.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

using platform::rt::Ref;

Ref<flixel::FlxState> LoadingState::getNextState(Ref<flixel::FlxState> target, bool stopMusic) {
  std::string directory = "shared";
  // Moving from an optional leaves it engaged, so the assignment of nullopt below is what clears
  // the request. A chosen directory therefore serves one switch and does not leak into the next.
  std::optional<std::string> forced = std::move(StageData::forceNextDirectory);
  StageData::forceNextDirectory = std::nullopt;
  if (forced && !forced->empty()) directory = *forced;
  Paths::setCurrentLevel(directory);
  RT_VERBOSE("Setting asset folder to " + directory);
  if (stopMusic && flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
  return target;
}

void LoadingState::loadAndSwitchState(Ref<flixel::FlxState> target, bool stopMusic) {
  MusicBeatState::switchState(getNextState(std::move(target), stopMusic));
}

RT_REFLECT(LoadingState, "LoadingState") {
  c.staticMethod("getNextState", &LoadingState::getNextState, {false});
  c.staticMethod("loadAndSwitchState", &LoadingState::loadAndSwitchState, {false});
}
