#pragma once
// The overlay song play opens when the player runs out of health: the
// death character, the death sound and animation, the camera drifting onto
// the character, the looping game-over music; accept retries the song,
// back leaves for the story or free-play menu. Four statics choose the
// character and the sounds (song set-up resets them, scripts may change them).

#include <string>

#include "Boyfriend.h"
#include "MusicBeatSubstate.h"
#include "SongScripts.h"
#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"

class GameOverSubstate : public MusicBeatSubstate {
  RT_DECLARE_CLASS(GameOverSubstate, MusicBeatSubstate)
 public:
  // x and y: where the death character stands before its file offset;
  // camX and camY are accepted and not used. The song's scripts get the
  // overlay's events; `backToMenu` is what backing out does after the music
  // stops (song play's: forget the deaths, open the menu the song came
  // from); without it back opens the free-play menu.
  GameOverSubstate(double x = 0, double y = 0, double camX = 0, double camY = 0,
                   platform::rt::Ref<SongScripts> scripts = nullptr, platform::rt::Callable backToMenu = {});
  void constructed() override;

  static std::string characterName;
  static std::string deathSoundName;
  static std::string loopSoundName;
  static std::string endSoundName;
  // The overlay being shown, while it lives.
  static platform::rt::Ref<GameOverSubstate> get_instance() { return instance.lock(); }
  static platform::rt::WeakRef<GameOverSubstate> instance;

  // The statics' defaults: "bf", "dvl_loss_sfx", "gameOver", "gameOverEnd".
  static void resetVariables();

  void create() override;
  void update(double elapsed) override;
  void beatHit() override {}
  // The retry: once only.
  void endBullshit();
  void coolStartDeath(double volume = 1);

  platform::rt::Ref<Boyfriend> boyfriend;
  platform::rt::Ref<flixel::math::FlxPoint> camFollow;
  platform::rt::Ref<flixel::FlxObject> camFollowPos;
  bool updateCamera = false;
  std::string stageSuffix;
  bool isFollowingAlready = false;
  bool isEnding = false;

 private:
  // Script events go to the scripts of the song under the overlay, when there are any.
  void raise(const char* event, platform::rt::Value arg = platform::rt::Value(), bool withArg = false);
  void leaveForMenu();
  double _x, _y;
  platform::rt::Ref<SongScripts> _scripts;
  platform::rt::Callable _backToMenu;
};
