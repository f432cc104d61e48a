/*
 * Puts the receptors on screen, sets the song clock to a negative time and runs a five-loop beat
 * timer towards zero. startCountdown builds both sides through generateStaticArrows before it
 * starts the timer, whose callback runs countdownTick once per loop. Two counts run side by side:
 * the timer's loops left help pick who dances, while _countdownTick picks the picture, the sound
 * and the number given to scripts.
 */
#include "SongCountdown.h"

#include "ClientPrefs.h"
#include "Conductor.h"
#include "PlayState.h"
#include "SongPlayHelpers.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/VarTween.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// A script's stop returns before startedCountdown is set, so a later call can still start the
// countdown. inCutscene is cleared before the event, so a scene begun from that event can set it
// again and keep it set.
void SongCountdown::startCountdown() {
  if (_play.startedCountdown) {
    _play.raise("onStartCountdown", {});
    return;
  }
  _play.inCutscene = false;
  if (PlayState::isStop(_play.raise("onStartCountdown", {}))) return;
  generateStaticArrows(0);
  generateStaticArrows(1);
  // A null member is skipped but keeps its index, so the fourth receptor is published as
  // defaultPlayerStrumX3 whatever stands before it.
  auto publishStrums = [this](const Ref<PlayState::StrumGroup>& group, const char* xName, const char* yName) {
    for (size_t i = 0; i < group->members.size(); ++i) {
      if (!group->members[i]) continue;
      _play.publish((std::string(xName) + std::to_string(i)).c_str(), Value(group->members[i]->x));
      _play.publish((std::string(yName) + std::to_string(i)).c_str(), Value(group->members[i]->y));
    }
  };
  publishStrums(_play.playerStrums, "defaultPlayerStrumX", "defaultPlayerStrumY");
  publishStrums(_play.opponentStrums, "defaultOpponentStrumX", "defaultOpponentStrumY");

  _play.startedCountdown = true;
  // With a crochet of 500 ms the clock starts at -2500, and the five ticks fall near -2000, -1500,
  // -1000, -500 and 0.
  Conductor::songPosition = -5 * Conductor::crochet;
  _play.publish("startedCountdown", Value(true));
  _play.raise("onCountdownStarted", {});
  _countdownTick = 0;
  // Skipping leaves one beat of run-up. Starting at tick 3 passes over the first three steps, and
  // countdownTick leaves out the last picture and sound itself.
  if (_play.skipCountdown) {
    Conductor::songPosition = -Conductor::crochet;
    _countdownTick = 3;
  }
  _play.startTimer = make<flixel::util::FlxTimer>();
  _play.startTimer->start(Conductor::crochet / 1000,
                          platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(&_play)](Value timer) {
                            // The timer can outlive the song play, so it holds it weakly and does
                            // nothing once it is gone.
                            auto play = weak.lock();
                            auto t = timer.as<flixel::util::FlxTimer>();
                            if (play && t) play->_countdown.countdownTick(t->get_loopsLeft());
                          }),
                          5);
}

void SongCountdown::countdownTick(int32_t loopsLeft) {
  if (_play.gf && song_play::onGfBeat(loopsLeft, _play.gfSpeed) && !_play.gf->stunned &&
      !song_play::animName(_play.gf.get()).empty() && !song_play::singing(_play.gf.get()))
    _play.gf->dance();
  // The loops left run 4, 3, 2, 1, 0. On the odd beats only a dad with danceIdle moves; on the
  // even ones boyfriend and dad both do. A character in the middle of singing is left alone.
  if (loopsLeft % 2 != 0) {
    if (_play.dad && _play.dad->danceIdle && !song_play::animName(_play.dad.get()).empty() && !_play.dad->stunned &&
        !song_play::startsWith(_play.dad->curCharacter, "gf") && !song_play::singing(_play.dad.get()))
      _play.dad->dance();
  } else {
    if (_play.boyfriend && !song_play::animName(_play.boyfriend.get()).empty() &&
        !song_play::singing(_play.boyfriend.get()))
      _play.boyfriend->dance();
    if (_play.dad && !song_play::animName(_play.dad.get()).empty() && !song_play::singing(_play.dad.get()) &&
        !_play.dad->stunned)
      _play.dad->dance();
  }
  static const char* const plain[] = {"ready", "set", "go"};
  static const char* const pixel[] = {"pixelUI/ready-pixel", "pixelUI/set-pixel", "pixelUI/date-pixel"};
  const char* const* images = PlayState::isPixelStage ? pixel : plain;
  const bool smooth = PlayState::isPixelStage ? false : ClientPrefs::globalAntialiasing;
  _play.stageProps().countdownTick();
  // The picture is scaled before it is centred and fades out over one beat. The callback keeps its
  // own reference to the sprite, so the sprite is destroyed even when the song play has gone.
  auto showImage = [&](Ref<flixel::FlxSprite>& slot, const char* key, bool hitboxFirst) {
    auto sprite = make<flixel::FlxSprite>();
    sprite->loadGraphic(Paths::image(key));
    sprite->scrollFactor->set(0, 0);
    if (hitboxFirst) sprite->updateHitbox();
    if (PlayState::isPixelStage)
      sprite->setGraphicSize(platform::rt::toInt32(sprite->get_width() * PlayState::daPixelZoom));
    sprite->screenCenter();
    sprite->antialiasing = smooth;
    _play.add(sprite);
    slot = sprite;
    flixel::tweens::FlxTween::tween(
        Value(sprite), platform::rt::Record::of({{"alpha", Value(0.0)}}), Conductor::crochet / 1000,
        song_play::options({{"ease", song_play::ease(&flixel::tweens::FlxEase::cubeInOut)},
                            {"onComplete", platform::rt::Callable::from(
                                               [weak = platform::rt::WeakRef<PlayState>(&_play), sprite](Value) {
                                                 if (auto play = weak.lock()) play->remove(sprite);
                                                 sprite->destroy();
                                               })}}));
  };
  switch (_countdownTick) {
    case 0:
      song_play::playSound("intro3" + _play.introSoundsSuffix, 0.6);
      break;
    case 1:
      showImage(_play.countdownReady, images[0], true);
      song_play::playSound("intro2" + _play.introSoundsSuffix, 0.6);
      break;
    case 2:
      showImage(_play.countdownSet, images[1], false);
      song_play::playSound("intro1" + _play.introSoundsSuffix, 0.6);
      break;
    case 3:
      if (!_play.skipCountdown) {
        showImage(_play.countdownGo, images[2], PlayState::isPixelStage);
        song_play::playSound("introGo" + _play.introSoundsSuffix, 0.6);
      }
      break;
    default:
      break;
  }
  if (_play.notes)
    for (const PlayState::NoteRef& note : _play.notes->members) {
      if (!note || !note->get_alive()) continue;
      // The alpha starts again from multAlpha on each tick, so the halving does not build up: 0.6
      // gives 0.3 on every tick, not 0.15 on the second.
      note->copyAlpha = false;
      note->set_alpha(note->multAlpha);
      if (ClientPrefs::middleScroll && !note->mustPress) note->set_alpha(note->alpha * 0.5);
    }
  // Scripts get the tick before it goes up, so the "intro3" sound belongs to 0.
  _play.raise("onCountdownTick", {Value(_countdownTick)});
  ++_countdownTick;
}

// Outside story mode a receptor starts 10 pixels higher and unseen, then drops into place in one
// second. The delays are 0.5, 0.7, 0.9 and 1.1 s, so the four arrive from left to right. In story
// mode they stand at their final alpha at once.
void SongCountdown::generateStaticArrows(int32_t player) {
  for (int32_t i = 0; i < 4; ++i) {
    const double targetAlpha = player < 1 && ClientPrefs::middleScroll ? 0.35 : 1.0;
    auto strum = make<StrumNote>(ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X,
                                 _play.strumLine ? _play.strumLine->y : 50, i, player);
    strum->downScroll = ClientPrefs::downScroll;
    if (!PlayState::isStoryMode) {
      strum->set_y(strum->y - 10);
      strum->set_alpha(0);
      flixel::tweens::FlxTween::tween(
          Value(strum), platform::rt::Record::of({{"y", Value(strum->y + 10)}, {"alpha", Value(targetAlpha)}}), 1,
          song_play::options(
              {{"ease", song_play::ease(&flixel::tweens::FlxEase::circOut)}, {"startDelay", Value(0.5 + 0.2 * i)}}));
    } else {
      strum->set_alpha(targetAlpha);
    }
    _play._field.addReceptor(strum, player, i);
  }
}
