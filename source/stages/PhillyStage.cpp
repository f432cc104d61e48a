/*
 * Runs the city's window lights and the passing train, with their state kept in PlayState. On the
 * beat, beatHit picks a window and may start the train; update fades that window and moves the
 * train in timed steps through updateTrainPos, which ends a pass by calling trainReset. A second
 * set of windows, made in addOverCharacters, serves lightsOn and lightsOff and is separate from
 * the beat's own set.
 */
#include "stages/PhillyStage.h"

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Record.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace philly_stage {

using LightGroup = flixel::group::FlxTypedGroup<BGSprite>;

void hideLights(LightGroup* group) {
  if (!group) return;
  for (const auto& member : group->members)
    if (member) member->set_visible(false);
}

// Returns null for a missing group or an index outside it, so callers can pass an unset or
// unchecked index and just test the result.
BGSprite* lightAt(LightGroup* group, int32_t index) {
  if (!group || index < 0 || index >= static_cast<int32_t>(group->members.size())) return nullptr;
  return group->members[static_cast<size_t>(index)].get();
}

}  // namespace philly_stage

std::vector<std::string> PhillyStage::pictures(bool lowQuality) {
  std::vector<std::string> keys;
  if (!lowQuality) keys.push_back("philly/sky");
  keys.push_back("philly/city");
  for (int i = 0; i < 5; ++i) keys.push_back("philly/win" + std::to_string(i));
  if (!lowQuality) keys.push_back("philly/behindTrain");
  keys.insert(keys.end(), {"philly/train", "philly/street"});
  return keys;
}

void PhillyStage::create() {
  PlayState& p = play();
  const bool low = ClientPrefs::lowQuality;
  if (!low) p.add(prop("philly/sky", -100, 0, 0.1, 0.1));
  auto city = prop("philly/city", -10, 0, 0.3, 0.3);
  sizeBy(*city, 0.85);
  p.add(city);
  p.phillyCityLights = make<philly_stage::LightGroup>();
  p.add(p.phillyCityLights);
  for (int i = 0; i < 5; ++i) {
    // Each window picture takes the city's position and the same 0.85 scale, so that it lies
    // exactly over the building.
    auto light = prop("philly/win" + std::to_string(i), city->x, city->y, 0.3, 0.3);
    light->set_visible(false);
    sizeBy(*light, 0.85);
    p.phillyCityLights->add(light);
  }
  if (!low) p.add(prop("philly/behindTrain", -40, 50));
  p.phillyTrain = prop("philly/train", 2000, 360);
  p.add(p.phillyTrain);
  p.trainSound = make<flixel::system::FlxSound>();
  p.trainSound->loadEmbedded(Value(Paths::sound("train_passes")));
  CoolUtil::precacheSound("train_passes");
  // Flixel updates, pauses and resumes the sounds in this list; one made by hand has to be added
  // to it.
  FlxG::sound->list->add(p.trainSound);
  p.add(prop("philly/street", -40, 50));
}

void PhillyStage::addOverCharacters() {
  PlayState& p = play();
  // The group is not added to play here; overBlackOverlay hands it out to be placed.
  p.phillyCityLightsEvent = make<philly_stage::LightGroup>();
  for (int i = 0; i < 5; ++i) {
    auto light = prop("philly/win" + std::to_string(i), -10, 0, 0.3, 0.3);
    light->set_visible(false);
    sizeBy(*light, 0.85);
    p.phillyCityLightsEvent->add(light);
  }
}

Ref<flixel::FlxBasic> PhillyStage::overBlackOverlay() const { return play().phillyCityLightsEvent; }

void PhillyStage::beatHit(int32_t beat) {
  PlayState& p = play();
  // Counts only beats on which no train is running.
  if (!p.trainMoving) ++p.trainCooldown;
  if (beat % 4 == 0 && p.phillyCityLights && !p.phillyCityLights->members.empty()) {
    philly_stage::hideLights(p.phillyCityLights.get());
    const std::vector<int32_t> current = {p.curLight};
    const int32_t last = static_cast<int32_t>(p.phillyCityLights->members.size()) - 1;
    // Passing the current window as excluded keeps the same one from lighting twice in a row. With
    // a single window there would be nothing left to draw, so the exclusion is dropped.
    p.curLight = FlxG::random ? FlxG::random->int_(0, last, last > 0 ? &current : nullptr) : 0;
    if (BGSprite* light = philly_stage::lightAt(p.phillyCityLights.get(), p.curLight)) {
      light->set_visible(true);
      light->set_alpha(1);
    }
  }
  // Possible on beats 4, 12, 20 and so on, at 30 percent. The cooldown restarts between -4 and 0
  // and must reach 9, so 9 to 13 beats have to pass without a train first.
  if (beat % 8 == 4 && FlxG::random && FlxG::random->bool_(30) && !p.trainMoving && p.trainCooldown > 8) {
    p.trainCooldown = FlxG::random->int_(-4, 0);
    trainStart(p);
  }
}

void PhillyStage::update(double elapsed) {
  PlayState& p = play();
  if (p.trainMoving) {
    p.trainFrameTiming += elapsed;
    // Allows at most one step per update and drops the excess time. At 60 frames a second the
    // limit of about 0.042 is passed on the third frame, which gives 20 steps a second.
    if (p.trainFrameTiming >= 1.0 / 24) {
      updateTrainPos(p);
      p.trainFrameTiming = 0;
    }
  }
  if (BGSprite* light = philly_stage::lightAt(p.phillyCityLights.get(), p.curLight))
    light->set_alpha(light->get_alpha() - Conductor::crochet / 1000 * FlxG::elapsed * 1.5);
}

void PhillyStage::lightsOn(int32_t id) {
  PlayState& p = play();
  if (!p.phillyCityLightsEvent) return;
  philly_stage::hideLights(p.phillyCityLightsEvent.get());
  // Ids count from 1, so id 1 is the first window and id 0 shows none.
  if (BGSprite* light = philly_stage::lightAt(p.phillyCityLightsEvent.get(), id - 1)) {
    light->set_visible(true);
    light->set_alpha(1);
  }
}

void PhillyStage::lightsOff(int32_t shownId) {
  PlayState& p = play();
  philly_stage::hideLights(p.phillyCityLights.get());
  philly_stage::hideLights(p.phillyCityLightsEvent.get());
  BGSprite* light = philly_stage::lightAt(p.phillyCityLightsEvent.get(), shownId - 1);
  if (!light) return;
  light->set_visible(true);
  light->set_alpha(1);
  // Left running, the earlier fade would work on its light as well, and its onComplete would clear
  // the field that by then holds the new tween.
  if (p.phillyCityLightsEventTween) p.phillyCityLightsEventTween->cancel();
  p.phillyCityLightsEventTween = flixel::tweens::FlxTween::tween(
      Value(Ref<BGSprite>(light)), platform::rt::Record::of({{"alpha", Value(0.0)}}), 1,
      platform::rt::Record::of(
          {{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::quadInOut)},
           {"onComplete", platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(&p)](Value) {
              if (auto play = weak.lock()) play->phillyCityLightsEventTween = nullptr;
            })}}));
}

void PhillyStage::trainStart(PlayState& play) {
  play.trainMoving = true;
  if (play.trainSound && !play.trainSound->get_playing()) play.trainSound->play(true);
}

void PhillyStage::updateTrainPos(PlayState& play) {
  // The sound's time is in milliseconds, so the train stays parked for the first 4.7 seconds
  // although trainMoving is already true.
  if (play.trainSound && play.trainSound->get_time() >= 4700) {
    play.startedMoving = true;
    if (play.gf) {
      play.gf->playAnim("hairBlow");
      play.gf->specialAnim = true;
    }
  }
  BGSprite* train = play.phillyTrain.get();
  if (!play.startedMoving || !train) return;
  train->set_x(train->x - 400);
  // Jumping back to -1150 makes one picture pass for a long train: it takes three steps of 400 to
  // drop below -2000 again. With trainCars at 8, the eighth jump sets trainFinishing.
  if (train->x < -2000 && !play.trainFinishing) {
    train->set_x(-1150);
    --play.trainCars;
    if (play.trainCars <= 0) play.trainFinishing = true;
  }
  // After the last jump the train runs on without wrapping: from -1150, the eighth step reaches
  // -4350 and ends the pass.
  if (train->x < -4000 && play.trainFinishing) trainReset(play);
}

void PhillyStage::trainReset(PlayState& play) {
  if (play.gf) {
    play.gf->danced = false;
    play.gf->playAnim("hairFall");
    play.gf->specialAnim = true;
  }
  // Parks the train 200 pixels beyond the right edge, ready for the next pass.
  if (play.phillyTrain) play.phillyTrain->set_x(FlxG::width + 200);
  play.trainMoving = false;
  play.trainCars = 8;
  play.trainFinishing = false;
  // Must be cleared along with the rest, or the next train would move before its sound reaches the
  // 4700 mark.
  play.startedMoving = false;
}
