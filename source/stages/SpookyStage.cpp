/*
 * Shows the haunted house and, at random beats, lets lightning strike it. create() makes the house
 * and an invisible white sheet, but the sheet joins the draw order only in addOverCharacters(), so
 * that the flash lies over the characters. beatHit() decides when to strike, and lightningStrike()
 * stores the beat and a fresh waiting time in song play for the next decision.
 */
#include "stages/SpookyStage.h"

#include <initializer_list>

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"

using flixel::FlxG;
using platform::rt::Record;
using platform::rt::Value;

std::vector<std::string> SpookyStage::pictures(bool lowQuality) {
  return {lowQuality ? "halloween_bg_low" : "halloween_bg"};
}

void SpookyStage::create() {
  PlayState& p = play();
  const double W = FlxG::width, H = FlxG::height;
  if (ClientPrefs::lowQuality)
    p.halloweenBG = prop("halloween_bg_low", -200, -100);
  else
    p.halloweenBG = prop("halloween_bg", -200, -100, 1, 1,
                         std::vector<std::string>{"halloweem bg0", "halloweem bg lightning strike"});
  p.add(p.halloweenBG);
  // On a 1280 by 720 screen this is 3840 by 2160 starting at (-1280, -720), one screen of margin
  // on each side. Scroll factor 0 keeps it in place as the camera moves.
  p.halloweenWhite = prop(std::nullopt, -W, -H, 0, 0);
  p.halloweenWhite->makeGraphic(platform::rt::toInt32(W * 3), platform::rt::toInt32(H * 3),
                                flixel::util::FlxColor(0xFFFFFFFFu));
  p.halloweenWhite->set_alpha(0);
  p.halloweenWhite->set_blend(platform::display::BlendMode::ADD);
  CoolUtil::precacheSound("thunder_1");
  CoolUtil::precacheSound("thunder_2");
}

void SpookyStage::addOverCharacters() { play().add(play().halloweenWhite); }

void SpookyStage::beatHit(int32_t beat) {
  PlayState& p = play();
  // A one in ten chance per beat, once the wait is over. The comparison is strict: after a strike
  // on beat 20 with offset 8, beat 29 is the earliest for the next.
  if (FlxG::random && FlxG::random->bool_(10) && beat > p.lightningStrikeBeat + p.lightningOffset) lightningStrike(p);
}

// Works on the given song play alone, without a stage object, so it tests the props and cameras
// before using them.
void SpookyStage::lightningStrike(PlayState& play) {
  playSound("thunder_" + std::to_string(FlxG::random ? FlxG::random->int_(1, 2) : 1), 1);
  if (!ClientPrefs::lowQuality && play.halloweenBG) play.halloweenBG->animation->play("halloweem bg lightning strike");
  play.lightningStrikeBeat = play.curBeat;
  play.lightningOffset = FlxG::random ? FlxG::random->int_(8, 24) : 8;
  // Characters without a "scared" animation keep what they are playing.
  for (Character* character : {static_cast<Character*>(play.boyfriend.get()), play.gf.get()})
    if (character && character->animOffsets && character->animOffsets->find("scared"))
      character->playAnim("scared", true);
  auto& camGame = play.camGame;
  auto& camHUD = play.camHUD;
  if (ClientPrefs::camZooms && camGame && camHUD) {
    camGame->set_zoom(camGame->get_zoom() + 0.015);
    camHUD->set_zoom(camHUD->get_zoom() + 0.03);
    // With camZooming set, no tween is started here and the raised zoom is left as it is.
    if (!play.camZooming) {
      flixel::tweens::FlxTween::tween(Value(camGame), Record::of({{"zoom", Value(play.defaultCamZoom)}}), 0.5);
      flixel::tweens::FlxTween::tween(Value(camHUD), Record::of({{"zoom", Value(1.0)}}), 0.5);
    }
  }
  if (ClientPrefs::flashing && play.halloweenWhite) {
    play.halloweenWhite->set_alpha(0.4);
    flixel::tweens::FlxTween::tween(Value(play.halloweenWhite), Record::of({{"alpha", Value(0.5)}}), 0.075);
    // The rise from 0.4 to 0.5 is over after 0.075 seconds, so this fade, starting at 0.15, never
    // competes with it for alpha. The flash is gone after 0.4 seconds.
    flixel::tweens::FlxTween::tween(Value(play.halloweenWhite), Record::of({{"alpha", Value(0.0)}}), 0.25,
                                    Record::of({{"startDelay", Value(0.15)}}));
  }
}
