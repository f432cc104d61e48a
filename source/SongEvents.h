#pragma once
// The chart events of song play: what the built-in ones do, how early
// they fire, what they load ahead when the song is set up, and the
// "onEvent" every event then raises in the scripts, built-in or not.
// Song play owns one; the stage's part of an event goes to its stage.

#include <string>

#include "platform/runtime/Object.h"

class PlayState;

class SongEvents : public platform::rt::Object {
 public:
  explicit SongEvents(PlayState& play) : _play(&play) {}

  // The built-in effect of `name`, if it has one, then "onEvent" with the
  // name and both values (not for a scroll-speed change under the constant
  // scroll type). Names are compared exactly.
  void trigger(const std::string& name, const std::string& value1, const std::string& value2);
  // How many milliseconds before its time the event fires: a script's
  // answer to "eventEarlyTrigger" when it is a number other than 0, else
  // the built-in lead ("Kill Henchmen" 280, others 0).
  double earlyTrigger(const std::string& name);
  // An event put on the pending list as the song is set up: the character
  // a "Change Character" names is loaded now, and the name is noted for
  // its event script.
  void pushed(const std::string& name, const std::string& value1, const std::string& value2);

 private:
  void addCameraZoom(const std::string& value1, const std::string& value2);
  void altIdle(const std::string& value1, const std::string& value2);
  void blammedLights(const std::string& value1);
  void cameraFollowPos(const std::string& value1, const std::string& value2);
  void changeCharacter(const std::string& value1, const std::string& value2);
  // False under the constant scroll type, when the event is not even raised.
  bool changeScrollSpeed(const std::string& value1, const std::string& value2);
  void cheer(const std::string& value1, const std::string& value2);
  void playAnimation(const std::string& value1, const std::string& value2);

  // Song play owns its events: a plain back link.
  PlayState* _play;
};
