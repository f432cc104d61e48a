/*
 * Publishes the life-cycle signals under their names for reflective callers. Two of the signals
 * are reachable under a second name as well, so listeners added through either name share one
 * signal and one dispatch.
 */
#include "engine/system/frontEnds/SignalFrontEnd.h"

#include "engine/core/FlxState.h"
#include "engine/util/SignalField.h"
#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::system::frontEnds::SignalFrontEnd, "flixel.system.frontEnds.SignalFrontEnd") {
  c.constructor<>();
  flixel::util::signalField(c, "preStateSwitch", &SignalFrontEnd::preStateSwitch);
  flixel::util::signalField(c, "postStateSwitch", &SignalFrontEnd::postStateSwitch);
  // This one hands its listeners the state about to be created; gameResized below passes two
  // integers, and the remaining signals carry no arguments.
  flixel::util::signalField(c, "preStateCreate", &SignalFrontEnd::preStateCreate);
  flixel::util::signalField(c, "gameResized", &SignalFrontEnd::gameResized);
  flixel::util::signalField(c, "preGameReset", &SignalFrontEnd::preGameReset);
  flixel::util::signalField(c, "postGameReset", &SignalFrontEnd::postGameReset);
  flixel::util::signalField(c, "preGameStart", &SignalFrontEnd::preGameStart);
  flixel::util::signalField(c, "postGameStart", &SignalFrontEnd::postGameStart);
  flixel::util::signalField(c, "preUpdate", &SignalFrontEnd::preUpdate);
  flixel::util::signalField(c, "postUpdate", &SignalFrontEnd::postUpdate);
  flixel::util::signalField(c, "preDraw", &SignalFrontEnd::preDraw);
  flixel::util::signalField(c, "postDraw", &SignalFrontEnd::postDraw);
  flixel::util::signalField(c, "focusGained", &SignalFrontEnd::focusGained);
  flixel::util::signalField(c, "focusLost", &SignalFrontEnd::focusLost);
  // The older names read the same objects.
  flixel::util::signalField(c, "stateSwitched", &SignalFrontEnd::preStateSwitch);
  // Note the different sides of the event: gameStarted is the signal after the start, while
  // stateSwitched is the one before the switch.
  flixel::util::signalField(c, "gameStarted", &SignalFrontEnd::postGameStart);
}
