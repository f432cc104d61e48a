#include "SongEvents.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "EventValue.h"
#include "PlayState.h"
#include "Song.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/math/FlxRandom.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxAxes.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Record.h"
#include "stages/StageProps.h"

using flixel::FlxG;
using platform::rt::Ref;
using platform::rt::Value;

namespace song_events {

// The lowest scroll speed an event sets: the hold pieces' scale follows
// the ratio of two speeds, which 0 would break for good.
constexpr double MIN_EVENT_SCROLL_SPEED = 0.01;

double orDefault(double value, double fallback) { return std::isnan(value) ? fallback : value; }

bool namesGirlfriend(const std::string& characterName) { return characterName.rfind("gf", 0) == 0; }

uint32_t blammedColor(int32_t id) {
  switch (id) {
    case 1:
      return 0xFF31A2FDu;
    case 2:
      return 0xFF31FD8Cu;
    case 3:
      return 0xFFF794F7u;
    case 4:
      return 0xFFF96D63u;
    case 5:
      return 0xFFFBA633u;
    default:
      return 0xFFFFFFFFu;
  }
}

// "duration, intensity" of one camera's shake; a missing piece reads as 0.
std::pair<double, double> shakeOf(const std::string& value) {
  const size_t comma = value.find(',');
  const std::string first = CoolUtil::trim(value.substr(0, comma));
  const std::string second = comma == std::string::npos ? "" : CoolUtil::trim(value.substr(comma + 1));
  const size_t next = second.find(',');
  return {orDefault(EventValue::number(first), 0),
          orDefault(EventValue::number(next == std::string::npos ? second : second.substr(0, next)), 0)};
}

void shakeCamera(flixel::FlxCamera* camera, const std::string& value) {
  auto [duration, intensity] = shakeOf(value);
  if (camera && duration > 0 && intensity != 0)
    camera->shake(intensity, duration, nullptr, true, flixel::util::FlxAxes::XY);
}

// Cancels the tween a field holds and forgets it.
void cancelTween(Ref<flixel::tweens::FlxTween>& tween) {
  if (tween) tween->cancel();
  tween = nullptr;
}

Ref<platform::rt::Record> quadInOut(platform::rt::Callable onComplete) {
  return platform::rt::Record::of({{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::quadInOut)},
                                   {"onComplete", std::move(onComplete)}});
}

}  // namespace song_events

void SongEvents::trigger(const std::string& name, const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  if (name == "Add Camera Zoom") {
    addCameraZoom(value1, value2);
  } else if (name == "Alt Idle Animation") {
    altIdle(value1, value2);
  } else if (name == "BG Freaks Expression") {
    if (play.bgGirls) play.bgGirls->swapDanceType();
  } else if (name == "Blammed Lights") {
    blammedLights(value1);
  } else if (name == "Camera Follow Pos") {
    cameraFollowPos(value1, value2);
  } else if (name == "Change Character") {
    changeCharacter(value1, value2);
  } else if (name == "Change Scroll Speed") {
    // The constant scroll type keeps its speed: not even the scripts hear of it.
    if (!changeScrollSpeed(value1, value2)) return;
  } else if (name == "Hey!") {
    cheer(value1, value2);
  } else if (name == "Kill Henchmen") {
    play.killHenchmen();
  } else if (name == "Play Animation") {
    playAnimation(value1, value2);
  } else if (name == "Screen Shake") {
    song_events::shakeCamera(play.camGame.get(), value1);
    song_events::shakeCamera(play.camHUD.get(), value2);
  } else if (name == "Set GF Speed") {
    // 0 and below are left as they are: the beat takes them as every beat.
    play.gfSpeed = EventValue::integer(value1).value_or(1);
  } else if (name == "Trigger BG Ghouls") {
    play.stageProps().triggerGhouls();
  }
  play.raise("onEvent", {Value(name), Value(value1), Value(value2)});
}

double SongEvents::earlyTrigger(const std::string& name) {
  Value answer = _play->callOnLuas("eventEarlyTrigger", platform::rt::Array::of({Value(name)}));
  if (answer.isNumber() && answer.asFloat() != 0 && std::isfinite(answer.asFloat())) return answer.asFloat();
  return name == "Kill Henchmen" ? 280 : 0;
}

void SongEvents::pushed(const std::string& name, const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  if (name == "Change Character") {
    int32_t slot = PlayState::characterSlotOf(value1);
    if (slot >= 0) play.addCharacterToList(value2, slot);
  }
  if (play.eventPushedMap && !play.eventPushedMap->find(name)) play.eventPushedMap->set(name, Value(true));
}

void SongEvents::addCameraZoom(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  flixel::FlxCamera* game = FlxG::camera ? FlxG::camera.get() : play.camGame.get();
  if (!ClientPrefs::camZooms || !game || game->get_zoom() >= 1.35) return;
  game->set_zoom(game->get_zoom() + song_events::orDefault(EventValue::number(value1), 0.015));
  if (play.camHUD)
    play.camHUD->set_zoom(play.camHUD->get_zoom() + song_events::orDefault(EventValue::number(value2), 0.03));
}

void SongEvents::altIdle(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  const std::string who = EventValue::lowerTrimmed(value1);
  const int32_t number = EventValue::integer(who).value_or(0);
  Character* target = play.dad.get();
  if (who == "bf" || who == "boyfriend" || (who != "gf" && who != "girlfriend" && number == 1))
    target = play.boyfriend.get();
  else if (who == "gf" || who == "girlfriend" || number == 2)
    target = play.gf.get();
  if (!target) return;
  target->idleSuffix = value2;
  target->recalculateDanceIdle();
}

void SongEvents::blammedLights(const std::string& value1) {
  PlayState& play = *_play;
  auto weak = platform::rt::WeakRef<PlayState>(&play);
  auto clearingOverlayTween = [&] {
    return song_events::quadInOut(platform::rt::Callable::from([weak](Value) {
      if (auto p = weak.lock()) p->blammedLightsBlackTween = nullptr;
    }));
  };
  auto clearingColor = [](Character* character) {
    auto held = platform::rt::WeakRef<Character>(character);
    return song_events::quadInOut(platform::rt::Callable::from([held](Value) {
      if (auto c = held.lock()) c->colorTween = nullptr;
    }));
  };
  Character* characters[] = {play.boyfriend.get(), play.gf.get(), play.dad.get()};
  auto& black = play.blammedLightsBlack;
  int32_t id = EventValue::integer(value1).value_or(0);
  if (id >= 1 && id != play.curLightEvent) {
    if (id > 5) {
      const std::vector<int32_t> current = {play.curLightEvent};
      id = FlxG::random ? FlxG::random->int_(1, 5, &current) : 1;
    }
    const uint32_t color = song_events::blammedColor(id);
    play.curLightEvent = id;
    if (black && black->get_alpha() == 0) {
      song_events::cancelTween(play.blammedLightsBlackTween);
      play.blammedLightsBlackTween = flixel::tweens::FlxTween::tween(
          Value(black), platform::rt::Record::of({{"alpha", Value(1.0)}}), 1, clearingOverlayTween());
      for (Character* character : characters) {
        if (!character) continue;
        song_events::cancelTween(character->colorTween);
        character->colorTween = flixel::tweens::FlxTween::color(Ref<flixel::FlxSprite>(character), 1, 0xFFFFFFFFu,
                                                                color, clearingColor(character));
      }
    } else {
      song_events::cancelTween(play.blammedLightsBlackTween);
      if (black) black->set_alpha(1);
      for (Character* character : characters)
        if (character) song_events::cancelTween(character->colorTween);
      for (Character* character : {play.dad.get(), static_cast<Character*>(play.boyfriend.get()), play.gf.get()})
        if (character) character->set_color(flixel::util::FlxColor(color));
    }
    play.stageProps().lightsOn(id);
    return;
  }
  if (black && black->get_alpha() != 0) {
    song_events::cancelTween(play.blammedLightsBlackTween);
    play.blammedLightsBlackTween = flixel::tweens::FlxTween::tween(
        Value(black), platform::rt::Record::of({{"alpha", Value(0.0)}}), 1, clearingOverlayTween());
  }
  play.stageProps().lightsOff(play.curLightEvent);
  for (Character* character : characters) {
    if (!character) continue;
    song_events::cancelTween(character->colorTween);
    character->colorTween = flixel::tweens::FlxTween::color(
        Ref<flixel::FlxSprite>(character), 1, character->get_color().bits(), 0xFFFFFFFFu, clearingColor(character));
  }
  play.curLight = 0;
  play.curLightEvent = 0;
}

void SongEvents::cameraFollowPos(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  const double x = EventValue::number(value1), y = EventValue::number(value2);
  play.isCameraOnForcedPos = false;
  if (play.camFollow && (!std::isnan(x) || !std::isnan(y))) {
    play.camFollow->set(song_events::orDefault(x, 0), song_events::orDefault(y, 0));
    play.isCameraOnForcedPos = true;
  }
}

void SongEvents::changeCharacter(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  const int32_t slot = PlayState::characterSlotOf(value1);
  const std::string& name = value2;
  auto switchTo = [&](PlayState::Map map, int32_t type, auto& current) -> bool {
    if (!current || current->curCharacter == name) return false;
    if (!map->find(name)) play.addCharacterToList(name, type);
    const Value* entry = map->find(name);
    auto next = entry ? entry->template as<std::remove_reference_t<decltype(*current)>>() : nullptr;
    if (!next || next.get() == current.get()) return false;
    const double alpha = current->get_alpha();
    current->set_alpha(0.00001);
    current = next;
    current->set_alpha(alpha);
    return true;
  };
  if (slot == 0 && play.boyfriendMap) {
    if (switchTo(play.boyfriendMap, 0, play.boyfriend) && play.iconP1)
      play.iconP1->changeIcon(play.boyfriend->healthIcon);
    if (play.boyfriend) play.publish("boyfriendName", Value(play.boyfriend->curCharacter));
  } else if (slot == 1 && play.dadMap) {
    const bool wasGf = play.dad && song_events::namesGirlfriend(play.dad->curCharacter);
    if (switchTo(play.dadMap, 1, play.dad)) {
      if (song_events::namesGirlfriend(play.dad->curCharacter)) {
        if (play.gf) play.gf->set_visible(false);
      } else if (wasGf && play.gf) {
        play.gf->set_visible(true);
      }
      if (play.iconP2) play.iconP2->changeIcon(play.dad->healthIcon);
    }
    if (play.dad) play.publish("dadName", Value(play.dad->curCharacter));
  } else if (slot == 2 && play.gfMap) {
    switchTo(play.gfMap, 2, play.gf);
    if (play.gf) play.publish("gfName", Value(play.gf->curCharacter));
  }
  play.reloadHealthBarColors();
}

bool SongEvents::changeScrollSpeed(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  if (play.songSpeedType == "constant") return false;
  const double multiplier = song_events::orDefault(EventValue::number(value1), 1);
  const double duration = song_events::orDefault(EventValue::number(value2), 0);
  const double setting = ClientPrefs::getGameplaySetting("scrollspeed", Value(1.0)).asFloat();
  double speed = Song::numberOf(PlayState::SONG, "speed") * setting * multiplier;
  if (!std::isfinite(speed) || speed < song_events::MIN_EVENT_SCROLL_SPEED) speed = song_events::MIN_EVENT_SCROLL_SPEED;
  if (duration <= 0) {
    play.set_songSpeed(speed);
    return true;
  }
  play.songSpeedTween = flixel::tweens::FlxTween::tween(
      Value(Ref<PlayState>(&play)), platform::rt::Record::of({{"songSpeed", Value(speed)}}), duration,
      platform::rt::Record::of(
          {{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::linear)},
           {"onComplete", platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(&play)](Value) {
              if (auto p = weak.lock()) p->songSpeedTween = nullptr;
            })}}));
  return true;
}

void SongEvents::cheer(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  const std::string who = EventValue::lowerTrimmed(value1);
  double time = EventValue::number(value2);
  if (std::isnan(time) || time <= 0) time = 0.6;
  const bool gfSide = who == "1" || who == "gf" || who == "girlfriend";
  const bool player = who == "0" || who == "bf" || who == "boyfriend";
  if (!player) {
    Character* cheering =
        play.dad && song_events::namesGirlfriend(play.dad->curCharacter) ? play.dad.get() : play.gf.get();
    if (cheering) {
      cheering->playAnim("cheer", true);
      cheering->specialAnim = true;
      cheering->heyTimer = time;
    }
    play.stageProps().cheer(time);
  }
  if (!gfSide && play.boyfriend) {
    play.boyfriend->playAnim("hey", true);
    play.boyfriend->specialAnim = true;
    play.boyfriend->heyTimer = time;
  }
}

void SongEvents::playAnimation(const std::string& value1, const std::string& value2) {
  PlayState& play = *_play;
  const std::string who = EventValue::lowerTrimmed(value2);
  Character* target = play.dad.get();
  if (who == "bf" || who == "boyfriend")
    target = play.boyfriend.get();
  else if (who == "gf" || who == "girlfriend")
    target = play.gf.get();
  else if (auto number = EventValue::integer(who); number && *number == 1)
    target = play.boyfriend.get();
  else if (number && *number == 2)
    target = play.gf.get();
  if (!target) return;
  target->playAnim(value1, true);
  target->specialAnim = true;
}
