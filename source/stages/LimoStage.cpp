/*
 * Builds the limousine scene and runs two independent shows on it. The passing car is started at
 * random from beatHit, driven by its velocity and parked again by a timer. The henchmen sweep is a
 * small state machine: killHenchmen sets limoKillingState to 1, and updateLimoKill then steps it
 * through 2, 3 and 4 back to 0. Sprites and state live in PlayState, which lets the static methods
 * work without a stage object; only the pool of finished gore pieces belongs to this class.
 */
#include "stages/LimoStage.h"

#include <algorithm>

#include "Achievements.h"
#include "BGSprite.h"
#include "BackgroundDancer.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace limo_stage {
// The passing car's speed was tuned as pixels per frame at 60 frames a second.
constexpr double FAST_CAR_FRAMES_PER_SECOND = 60;
constexpr const char* LIMO = "limo";
}  // namespace limo_stage

std::vector<std::string> LimoStage::pictures(bool lowQuality) {
  std::vector<std::string> keys = {"limo/limoSunset"};
  if (!lowQuality)
    keys.insert(keys.end(), {"gore/metalPole", "limo/bgLimo", "gore/noooooo", "limo/limoDancer",
                             "gore/coldHeartKiller", "gore/stupidBlood"});
  keys.insert(keys.end(), {"limo/limoDrive", "limo/fastCarLol"});
  return keys;
}

void LimoStage::create() {
  PlayState& p = play();
  p.add(prop("limo/limoSunset", -120, -50, 0.1, 0.1));
  if (!ClientPrefs::lowQuality) {
    p.limoMetalPole = prop("gore/metalPole", -500, 220, 0.4, 0.4);
    p.add(p.limoMetalPole);
    p.bgLimo = prop("limo/bgLimo", -150, 480, 0.4, 0.4, std::vector<std::string>{"background limo pink"}, true);
    p.add(p.bgLimo);
    p.limoCorpse = prop("gore/noooooo", -500, p.limoMetalPole->y - 130, 0.4, 0.4,
                        std::vector<std::string>{"Henchmen on rail"}, true);
    p.add(p.limoCorpse);
    p.limoCorpseTwo =
        prop("gore/noooooo", -500, p.limoMetalPole->y, 0.4, 0.4, std::vector<std::string>{"henchmen death"}, true);
    p.add(p.limoCorpseTwo);
    p.grpLimoDancers = make<flixel::group::FlxTypedGroup<BackgroundDancer>>();
    p.add(p.grpLimoDancers);
    for (int i = 0; i < 5; ++i) {
      // The dancers stand 370 pixels apart, at x 130, 500, 870, 1240 and 1610. updateLimoKill
      // repeats these numbers both to detect hits and to bring the dancers back, so they must
      // change together.
      auto dancer = make<BackgroundDancer>(370.0 * i + 130, p.bgLimo->y - 400);
      dancer->scrollFactor->set(0.4, 0.4);
      p.grpLimoDancers->add(dancer);
    }
    p.limoLight = prop("gore/coldHeartKiller", p.limoMetalPole->x - 180, p.limoMetalPole->y - 80, 0.4, 0.4);
    p.add(p.limoLight);
    p.grpLimoParticles = make<flixel::group::FlxTypedGroup<BGSprite>>();
    p.add(p.grpLimoParticles);
    // This piece goes through the same group as later gore: when its animation finishes,
    // updateLimoKill moves it to _goreFree, where spawnGore can pick it up.
    auto blood = prop("gore/stupidBlood", -400, -400, 0.4, 0.4, std::vector<std::string>{"blood"}, false);
    blood->set_alpha(0.01);
    p.grpLimoParticles->add(blood);
    // Has to follow the creation of the pole, the light and both corpses, since it parks and hides
    // whichever of them exist.
    resetLimoKill(p);
    CoolUtil::precacheSound("dancerdeath");
  }
  // The limousine and the car are only made here. addOverGirlfriend adds the first and createPost
  // inserts the second, because their places in the drawing order depend on the characters.
  p.limo = prop("limo/limoDrive", -120, 550, 1, 1, std::vector<std::string>{"Limo stage"}, true);
  p.fastCar = prop("limo/fastCarLol", -300, 160);
  p.fastCar->set_active(true);
  p.limoKillingState = 0;
}

void LimoStage::addOverGirlfriend() { play().add(play().limo); }

void LimoStage::createPost() {
  resetFastCar(play());
  // Inserting one place before the group puts the car behind it: with gfGroup at index 10, the car
  // goes in at 9, ahead of what stood there, and is drawn behind both.
  play().insert(indexOf(play().gfGroup.get()) - 1, play().fastCar);
}

void LimoStage::beatHit(int32_t /*beat*/) {
  PlayState& p = play();
  if (!ClientPrefs::lowQuality && p.grpLimoDancers)
    for (const auto& dancer : p.grpLimoDancers->members)
      if (dancer) dancer->dance();
  // A 10 percent chance on each beat. The draw comes before the fastCarCanDrive test, so a random
  // number is used up even while the car is on its way.
  if (FlxG::random && FlxG::random->bool_(10) && p.fastCarCanDrive) fastCarDrive(p);
}

void LimoStage::update(double elapsed) {
  if (!ClientPrefs::lowQuality) updateLimoKill(elapsed);
}

// First collects finished gore, then advances the sweep. In state 1 the pole crosses to the right
// and hits dancers, in 2 the limousine leaves to the right, in 3 it comes back leftwards past its
// place, and in 4 it eases into position.
void LimoStage::updateLimoKill(double elapsed) {
  PlayState& p = play();
  if (p.grpLimoParticles) {
    auto& pieces = p.grpLimoParticles->members;
    for (size_t i = 0; i < pieces.size();) {
      // The copied reference keeps the piece alive while it is taken out of the group. Removal
      // closes the gap in the list, so i stays put to look at the piece that moved into this slot.
      Ref<BGSprite> piece = pieces[i];
      // A piece without its animation (its atlas missing) is done at once.
      if (!piece || !piece->animation->get_finished()) {
        ++i;
        continue;
      }
      piece->kill();
      p.grpLimoParticles->remove(piece, true);
      _goreFree.push_back(piece);
    }
  }
  if (!p.limoMetalPole || !p.limoLight || !p.limoCorpse || !p.limoCorpseTwo || !p.bgLimo || !p.grpLimoDancers) return;
  const double W = FlxG::width;
  BGSprite& pole = *p.limoMetalPole;
  BGSprite& light = *p.limoLight;
  BGSprite& bgLimo = *p.bgLimo;
  auto& dancers = p.grpLimoDancers->members;
  switch (p.limoKillingState) {
    case 1:
      pole.set_x(pole.x + 5000 * elapsed);
      light.set_x(pole.x - 180);
      p.limoCorpse->set_x(light.x - 50);
      p.limoCorpseTwo->set_x(light.x + 35);
      for (size_t i = 0; i < dancers.size(); ++i) {
        BackgroundDancer* dancer = dancers[i].get();
        // The first test makes each dancer count once per sweep, as a hit moves it right by two
        // screen widths. The second compares the light with the dancer's starting place: for
        // dancer 2 that is 870, reached when the pole passes 1050.
        if (dancer && dancer->x < W * 1.5 && light.x > 370.0 * static_cast<double>(i) + 130) {
          // Must come before the move below, because the gore is placed from the dancer's current
          // x.
          hitDancer(i);
          dancer->set_x(dancer->x + W * 2);
        }
      }
      if (pole.x > W * 2) {
        resetLimoKill(p);
        p.limoSpeed = 800;
        p.limoKillingState = 2;
      }
      break;
    case 2:
      // Speed is positive to the left. From 800 it reaches zero after 0.2 seconds, about 80 pixels
      // to the left, then turns negative, so the limousine backs up a little before it shoots off
      // to the right.
      p.limoSpeed -= 4000 * elapsed;
      bgLimo.set_x(bgLimo.x - p.limoSpeed * elapsed);
      if (bgLimo.x > W * 1.5) {
        p.limoSpeed = 3000;
        p.limoKillingState = 3;
      }
      break;
    case 3:
      // Starting from 3000, the speed reaches its floor of 1000 after one second; the floor keeps
      // the limousine moving left until it passes -275.
      p.limoSpeed = std::max(1000.0, p.limoSpeed - 2000 * elapsed);
      bgLimo.set_x(bgLimo.x - p.limoSpeed * elapsed);
      if (bgLimo.x < -275) {
        p.limoKillingState = 4;
        p.limoSpeed = 800;
      }
      break;
    case 4:
      // Covers a share of the remaining distance, so it slows as it nears -150. At 60 frames a
      // second the share is 0.15, taking -275 to -256.25. The clamp stops a long frame from
      // overshooting.
      bgLimo.set_x(bgLimo.x + (-150 - bgLimo.x) * std::clamp(elapsed * 9, 0.0, 1.0));
      // Easing alone would only creep closer to -150, so the position snaps once it rounds there,
      // and state 0 allows a new sweep.
      if (platform::rt::roundHalfUp(bgLimo.x) == -150) {
        bgLimo.set_x(-150);
        p.limoKillingState = 0;
      }
      break;
    default:
      break;
  }
  if (p.limoKillingState > 2)
    for (size_t i = 0; i < dancers.size(); ++i)
      if (dancers[i]) dancers[i]->set_x(370.0 * static_cast<double>(i) + bgLimo.x + 280);
}

void LimoStage::hitDancer(size_t index) {
  PlayState& p = play();
  BackgroundDancer* dancer = p.grpLimoDancers->members[index].get();
  // Dancers 0 and 3 burst into pieces, while 1 and 2 reveal a corpse that travels with the pole.
  // Dancer 4 gets no effect of its own and is just moved away by the caller.
  if (index == 0 || index == 3) {
    if (index == 0) playSound("dancerdeath", 0.5);
    // The pieces' names, made once: a kill in full swing spawns them every
    // few frames. The last dancer's have " 2 " in them.
    static const std::string noooooo = "gore/noooooo", stupidBlood = "gore/stupidBlood", blood = "blood";
    static const std::string legs[2] = {"hench leg spin PINK", "hench leg spin 2 PINK"};
    static const std::string arms[2] = {"hench arm spin PINK", "hench arm spin 2 PINK"};
    static const std::string heads[2] = {"hench head spin PINK", "hench head spin 2 PINK"};
    const size_t which = index == 3 ? 1 : 0;
    const double x = dancer->x, y = dancer->y;
    spawnGore(noooooo, legs[which], x + 200, y, false);
    spawnGore(noooooo, arms[which], x + 160, y + 200, false);
    spawnGore(noooooo, heads[which], x, y + 50, false);
    spawnGore(stupidBlood, blood, x - 110, y + 20, true);
  } else if (index == 1) {
    p.limoCorpse->set_visible(true);
  } else if (index == 2) {
    p.limoCorpseTwo->set_visible(true);
  }
}

void LimoStage::spawnGore(const std::string& image, const std::string& anim, double x, double y, bool blood) {
  Ref<BGSprite> piece;
  for (size_t i = 0; i < _goreFree.size(); ++i) {
    // Each animation belongs to one image, so the animation names the piece.
    const std::optional<std::string>& idle = _goreFree[i]->idleAnim;
    // A piece without an idle name can only match an empty animation name.
    if (idle ? *idle != anim : !anim.empty()) continue;
    piece = _goreFree[i];
    // Filling the gap with the last piece avoids shifting the rest; the order of the pool carries
    // no meaning.
    _goreFree[i] = std::move(_goreFree.back());
    _goreFree.pop_back();
    break;
  }
  if (piece) {
    piece->revive();
    piece->setPosition(x, y);
    // The restart matters: a piece still marked finished would be collected again by the next
    // updateLimoKill.
    piece->dance(true);
  } else {
    piece = make<BGSprite>(image, x, y, 0.4, 0.4, std::vector<std::string>{anim}, false);
  }
  // Needed for reuse, since the piece made in create() has an alpha of 0.01.
  piece->set_alpha(1);
  piece->flipX = blood;
  piece->set_angle(blood ? -57.5 : 0);
  play().grpLimoParticles->add(piece);
}

void LimoStage::fastCarDrive(PlayState& play) {
  if (!play.fastCar) return;
  playSound("carPass" + std::to_string(FlxG::random ? FlxG::random->int_(0, 1) : 0), 0.7);
  const int32_t pixelsPerFrame = FlxG::random ? FlxG::random->int_(170, 220) : 170;
  // A draw of 170 gives 170 * 60 * 3 = 30600 pixels a second, and 220 gives 39600.
  play.fastCar->velocity->x = pixelsPerFrame * limo_stage::FAST_CAR_FRAMES_PER_SECOND * 3;
  play.fastCarCanDrive = false;
  play.carTimer = make<flixel::util::FlxTimer>();
  // The weak reference keeps the timer from holding the play state alive; if the state is gone
  // after two seconds, nothing happens.
  play.carTimer->start(2, [weak = platform::rt::WeakRef<PlayState>(&play)](Value) {
    if (auto p = weak.lock()) {
      p->resetFastCar();
      p->carTimer = nullptr;
    }
  });
}

void LimoStage::resetFastCar(PlayState& play) {
  if (!play.fastCar) return;
  play.fastCar->set_x(-12600);
  play.fastCar->set_y(FlxG::random ? FlxG::random->int_(140, 250) : 140);
  play.fastCar->velocity->x = 0;
  play.fastCarCanDrive = true;
}

void LimoStage::killHenchmen(PlayState& play) {
  if (ClientPrefs::lowQuality || !ClientPrefs::violence || PlayState::curStage != limo_stage::LIMO ||
      play.limoKillingState >= 1)
    return;
  if (!play.limoMetalPole || !play.limoLight || !play.limoCorpse || !play.limoCorpseTwo) return;
  // Only the pole needs a starting place, because state 1 sets the light and both corpses from it
  // on each update.
  play.limoMetalPole->set_x(-400);
  play.limoMetalPole->set_visible(true);
  play.limoLight->set_visible(true);
  play.limoCorpse->set_visible(false);
  play.limoCorpseTwo->set_visible(false);
  play.limoKillingState = 1;
  ++Achievements::henchmenDeath;
  if (FlxG::save && FlxG::save->data) FlxG::save->data->set("henchmenDeath", Value(Achievements::henchmenDeath));
  if (std::optional<std::string> achieve = play.checkForAchievement({"roadkill_enthusiast"}))
    play.startAchievement(*achieve);
  else if (FlxG::save)
    FlxG::save->flush();
}

void LimoStage::resetLimoKill(PlayState& play) {
  if (PlayState::curStage != limo_stage::LIMO) return;
  for (BGSprite* sprite :
       {play.limoMetalPole.get(), play.limoLight.get(), play.limoCorpse.get(), play.limoCorpseTwo.get()}) {
    if (!sprite) continue;
    sprite->set_x(-500);
    sprite->set_visible(false);
  }
}
