/*
 * Runs the death screen, from the "firstDeath" animation to a retry or the way back to the menu.
 * constructed() builds the character and the camera target, and update() watches that animation to
 * start the camera move and the loop music. Accept goes to endBullshit(), Back to leaveForMenu(),
 * and isEnding keeps the two apart. Scripts are told along the way through raise(), which does
 * nothing without them.
 */
#include "GameOverSubstate.h"

#include <algorithm>

#include "Conductor.h"
#include "MusicBeatState.h"
#include "Paths.h"
#include "StateLookup.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

std::string GameOverSubstate::characterName;
std::string GameOverSubstate::deathSoundName;
std::string GameOverSubstate::loopSoundName;
std::string GameOverSubstate::endSoundName;
platform::rt::WeakRef<GameOverSubstate> GameOverSubstate::instance;

// The names are static and outlast a screen, so a change to them stays until this is called again.
// RT_STATIC_INIT below gives them their first values.
void GameOverSubstate::resetVariables() {
  characterName = "bf";
  deathSoundName = "dvl_loss_sfx";
  loopSoundName = "gameOver";
  endSoundName = "gameOverEnd";
}

GameOverSubstate::GameOverSubstate(double x, double y, double, double, Ref<SongScripts> scripts,
                                   platform::rt::Callable backToMenu)
    : _x(x), _y(y), _scripts(std::move(scripts)), _backToMenu(std::move(backToMenu)) {}

void GameOverSubstate::raise(const char* event, Value arg, bool withArg) {
  if (_scripts) _scripts->callOnLuas(event, withArg ? Array::of({arg}) : make<Array>());
}

void GameOverSubstate::constructed() {
  MusicBeatSubstate::constructed();
  if (_scripts) _scripts->setOnLuas("inGameOver", Value(true));
  Conductor::songPosition = 0;
  boyfriend = make<Boyfriend>(_x, _y, characterName);
  const auto& offset = boyfriend->positionArray;
  // A missing offset counts as 0. The shift has to come before the midpoint is taken, or the
  // camera would aim at the unshifted place.
  boyfriend->set_x(boyfriend->x + (offset.size() > 0 ? offset[0] : 0));
  boyfriend->set_y(boyfriend->y + (offset.size() > 1 ? offset[1] : 0));
  add(boyfriend);
  auto mid = boyfriend->getGraphicMidpoint();
  camFollow = flixel::math::FlxPoint::get(mid->x, mid->y);
  // Its coordinates are copied by now; mid goes back to the pool and must not be used afterwards.
  mid->put();
  if (FlxG::sound)
    if (auto sound = Paths::sound(deathSoundName)) FlxG::sound->play(Value(sound));
  Conductor::changeBPM(100);
  if (FlxG::camera) {
    FlxG::camera->scroll->set(0, 0);
    FlxG::camera->follow(nullptr);
  }
  boyfriend->playAnim("firstDeath");
  // Placed in the middle of the present view, 640 across for a camera 1280 wide at scroll 0, so
  // the picture does not jump when the camera begins to follow it.
  camFollowPos = make<flixel::FlxObject>(0, 0, 1, 1);
  if (FlxG::camera)
    camFollowPos->setPosition(FlxG::camera->scroll->x + FlxG::camera->get_width() / 2.0,
                              FlxG::camera->scroll->y + FlxG::camera->get_height() / 2.0);
  add(camFollowPos);
}

void GameOverSubstate::create() {
  // Set before the event, so that a script hearing it can already reach the screen.
  instance = this;
  raise("onGameOverStart");
  MusicBeatSubstate::create();
}

void GameOverSubstate::update(double elapsed) {
  MusicBeatSubstate::update(elapsed);
  raise("onUpdate", Value(elapsed), true);
  if (updateCamera && camFollowPos && camFollow) {
    // At 60 frames a second this is 0.01, so the target closes one percent of the remaining
    // distance a frame; the clamp keeps a long frame from overshooting.
    const double t = std::clamp(elapsed * 0.6, 0.0, 1.0);
    camFollowPos->setPosition(camFollowPos->x + (camFollow->x - camFollowPos->x) * t,
                              camFollowPos->y + (camFollow->y - camFollowPos->y) * t);
  }
  Ref<Controls> controls = get_controls();
  // Read before Back: it sets isEnding, so when both are pressed in one frame the retry wins.
  if (controls && controls->get_ACCEPT()) endBullshit();
  // Back once the retry began would reset whatever screen is current later.
  if (controls && controls->get_BACK() && !isEnding) {
    leaveForMenu();
    return;
  }
  if (boyfriend && boyfriend->animation && boyfriend->animation->get_name() == std::optional<std::string>("firstDeath")) {
    if (boyfriend->animation->get_curAnim() && boyfriend->animation->get_curAnim()->curFrame >= 12 &&
        !isFollowingAlready) {
      if (FlxG::camera) FlxG::camera->follow(camFollowPos.get(), flixel::FlxCameraFollowStyle::LOCKON, 1);
      updateCamera = true;
      isFollowingAlready = true;
    }
    // Runs once, by startedDeath. A retry switches the animation to "deathConfirm", so this branch
    // is no longer reached and the loop cannot start over the end sound.
    if (boyfriend->animation->get_finished() && !boyfriend->startedDeath) {
      coolStartDeath();
      boyfriend->startedDeath = true;
    }
  }
  if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing())
    Conductor::songPosition = FlxG::sound->music->get_time();
  raise("onUpdatePost", Value(elapsed), true);
}

void GameOverSubstate::leaveForMenu() {
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
  if (_backToMenu) _backToMenu();
  else StateLookup::switchTo("FreeplayState");
  if (FlxG::sound)
    if (auto menuMusic = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(menuMusic));
  raise("onGameOverConfirm", Value(false), true);
}

void GameOverSubstate::coolStartDeath(double volume) {
  if (FlxG::sound)
    if (auto loop = Paths::music(loopSoundName)) FlxG::sound->playMusic(Value(loop), volume);
}

void GameOverSubstate::endBullshit() {
  if (isEnding) return;
  isEnding = true;
  if (boyfriend) boyfriend->playAnim("deathConfirm", true);
  if (FlxG::sound) {
    if (FlxG::sound->music) FlxG::sound->music->stop();
    if (auto sound = Paths::music(endSoundName)) FlxG::sound->play(Value(sound));
  }
  // Waits 0.7 seconds, then fades for 2, so the state resets about 2.7 seconds after accept. The
  // callbacks capture nothing and so do not depend on this object.
  make<flixel::util::FlxTimer>()->start(0.7, platform::rt::Callable::from([](Value) {
    if (!FlxG::camera) return;
    FlxG::camera->fade(0xFF000000u, 2, false, platform::rt::Callable::from([] { MusicBeatState::resetState(); }));
  }));
  // Sent at once, ahead of the timer; true means a retry, while leaveForMenu() sends false.
  raise("onGameOverConfirm", Value(true), true);
}

RT_STATIC_INIT(GameOverSubstate_defaults, 0) { GameOverSubstate::resetVariables(); }

RT_REFLECT(GameOverSubstate, "GameOverSubstate") {
  using T = GameOverSubstate;
  c.constructor<double, double, double, double>({Value(0.0), Value(0.0), Value(0.0), Value(0.0)});
  c.staticField("characterName", &T::characterName);
  c.staticField("deathSoundName", &T::deathSoundName);
  c.staticField("loopSoundName", &T::loopSoundName);
  c.staticField("endSoundName", &T::endSoundName);
  c.staticProperty("instance", &T::get_instance);
  c.staticMethod("resetVariables", &T::resetVariables);
  c.field("boyfriend", &T::boyfriend);
  c.field("camFollow", &T::camFollow);
  c.field("camFollowPos", &T::camFollowPos);
  c.field("updateCamera", &T::updateCamera);
  c.field("stageSuffix", &T::stageSuffix);
  c.field("isFollowingAlready", &T::isFollowingAlready);
  c.field("isEnding", &T::isEnding);
  c.method("update", &T::update);
  c.method("endBullshit", &T::endBullshit);
  c.method("coolStartDeath", &T::coolStartDeath, {Value(1.0)});
  c.method("beatHit", &T::beatHit);
}
