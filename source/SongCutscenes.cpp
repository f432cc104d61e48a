/*
 * Plays the scenes before or after a song and then hands control back to the song play. Dialogue
 * files are read first, because startOpening passes the pixel box made from them to schoolIntro.
 * Each scene sets inCutscene, adds its sprites to the song play's screen and moves on through
 * tween, timer, sound or dialogue callbacks. Scripted dialogue and videos finish through leadOn,
 * which picks the countdown or the song's end, while the story openings and the pixel box go to
 * the countdown. The callbacks lock a weak reference before they touch the song play.
 */
#include "SongCutscenes.h"

#include "CoolUtil.h"
#include "DialogueDocument.h"
#include "FlxVideo.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/assets/Assets.h"
#include "platform/display/BlendMode.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/WeakRef.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The result is compared with lower-case, hyphenated names such as "winter-horrorland", so the
// song's display name must go through the path format first.
std::string cutsceneSongPath(const Value& song) {
  return Paths::formatToSongPath(song.isRecord() ? song.get("song").asString() : "");
}

// A screen-sized sheet in front of the stage, for the two story openings.
Ref<flixel::FlxSprite> openingSheet(uint32_t color) {
  auto sheet = make<flixel::FlxSprite>(0, 0);
  sheet->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(color));
  // A scroll factor of 0 keeps the sheet in place while the camera is moved behind it.
  sheet->scrollFactor->set(0, 0);
  return sheet;
}

// A missing sound is passed over. The openings that use this are timed by tweens and timers, so
// they run the same without it.
void playOpeningSound(const std::string& key) {
  if (!FlxG::sound) return;
  if (auto sound = Paths::sound(key)) FlxG::sound->play(Value(sound));
}

}  // namespace

// For "thorns" the files are data/thorns/dialogue.json and data/thorns/thornsDialogue.txt. Without
// the text file the lines already in `dialogue` stay, and the box is made from those. The lines
// must be read before the box is made, since it gets them in its constructor.
void SongCutscenes::readDialogue(const std::string& songName) {
  std::string jsonPath = Paths::getPath("data/" + songName + "/dialogue.json", "TEXT");
  if (platform::assets::Assets::exists(jsonPath, platform::assets::AssetType::TEXT) || Paths::existsOnDisk(jsonPath))
    dialogueJson = DialogueBoxVeltrum::parseDialogue(jsonPath);
  std::string textPath = Paths::getPath("data/" + songName + "/" + songName + "Dialogue.txt", "TEXT");
  if (Paths::existsOnDisk(textPath)) dialogue = CoolUtil::coolTextFile(textPath);
  pixelDialogueBox = make<DialogueBox>(false, dialogue);
  pixelDialogueBox->scrollFactor->set(0, 0);
  pixelDialogueBox->finishThing = platform::rt::Callable::bind(&_play, &PlayState::startCountdown);
  pixelDialogueBox->nextDialogueThing = platform::rt::Callable::bind(&_play, &PlayState::startNextDialogue);
  pixelDialogueBox->skipDialogueThing = platform::rt::Callable::bind(&_play, &PlayState::skipDialogue);
}

void SongCutscenes::startOpening() {
  if (!PlayState::isStoryMode || PlayState::seenCutscene) {
    _play.startCountdown();
    return;
  }
  // The flag belongs to the PlayState class and not to this object, so it outlasts this song play.
  // While it stays set, playing the song again goes straight to the countdown.
  PlayState::seenCutscene = true;
  const std::string song = cutsceneSongPath(PlayState::SONG);
  if (song == "monster") monsterOpening();
  else if (song == "winter-horrorland") lightsOnOpening();
  else if (song == "senpai" || song == "roses" || song == "thorns") {
    if (song == "roses") playOpeningSound("ANGRY");
    schoolIntro(pixelDialogueBox);
  } else _play.startCountdown();
}

// A white flash over the stage with thunder, the HUD hidden until it fades.
void SongCutscenes::monsterOpening() {
  auto flash = openingSheet(0xFFFFFFFFu);
  flash->set_blend(platform::display::BlendMode::ADD);
  _play.add(flash);
  if (_play.camHUD) _play.camHUD->set_visible(false);
  // The camera is put near dad at once, without a glide. The midpoint is a pooled point, so it
  // must not be used after put().
  if (_play.dad) {
    auto mid = _play.dad->getMidpoint();
    _play.snapCamFollowToPos(mid->x + 150, mid->y - 100);
    mid->put();
  }
  _play.inCutscene = true;
  auto weak = platform::rt::WeakRef<PlayState>(&_play);
  // The flash waits 0.1 s and fades for 1 s, so the HUD returns and the countdown starts about 1.1
  // s in. The countdown also clears inCutscene.
  auto options = platform::rt::Record::of(
      {{"startDelay", Value(0.1)},
       {"onComplete", platform::rt::Callable::from([weak, flash](Value) {
          auto play = weak.lock();
          if (!play) return;
          if (play->camHUD) play->camHUD->set_visible(true);
          play->remove(flash);
          play->startCountdown();
        })}});
  flixel::tweens::FlxTween::tween(Value(flash), platform::rt::Record::of({{"alpha", Value(0.0)}}), 1, options);
  // The draw includes both ends, so each thunder is equally likely. Without a random source it is
  // "thunder_1".
  playOpeningSound(FlxG::random && FlxG::random->int_(1, 2) == 2 ? "thunder_2" : "thunder_1");
  if (_play.gf) _play.gf->playAnim("scared", true);
  if (_play.boyfriend) _play.boyfriend->playAnim("scared", true);
}

// The lights come on: black fades, the camera starts close on the tree and
// zooms out to the stage's own zoom before the countdown.
void SongCutscenes::lightsOnOpening() {
  // Three steps overlap here: black fades for 0.7 s, a timer brings the HUD back at 0.8 s, and the
  // zoom then takes 2.5 s. The countdown starts from the end of the zoom, about 3.3 s after the
  // opening began.
  auto black = openingSheet(0xFF000000u);
  _play.add(black);
  if (_play.camHUD) _play.camHUD->set_visible(false);
  _play.inCutscene = true;
  auto weak = platform::rt::WeakRef<PlayState>(&_play);
  auto fadeDone = platform::rt::Record::of({{"onComplete", platform::rt::Callable::from([weak, black](Value) {
                                               if (auto play = weak.lock()) play->remove(black);
                                             })}});
  flixel::tweens::FlxTween::tween(Value(black), platform::rt::Record::of({{"alpha", Value(0.0)}}), 0.7, fadeDone);
  playOpeningSound("Lights_Turn_On");
  _play.snapCamFollowToPos(400, -2050);
  if (_play.camGame) {
    // The camera is centred on the new follow point at once, so the scene opens there instead of
    // travelling to it.
    if (_play.camFollow) _play.camGame->focusOn(_play.camFollow.get());
    _play.camGame->set_zoom(1.5);
  }
  make<flixel::util::FlxTimer>()->start(0.8, platform::rt::Callable::from([weak, black](Value) {
    auto play = weak.lock();
    if (!play) return;
    if (play->camHUD) play->camHUD->set_visible(true);
    play->remove(black);
    auto zoomed = platform::rt::Record::of(
        {{"ease", platform::rt::Callable::function(&flixel::tweens::FlxEase::quadInOut)},
         {"onComplete", platform::rt::Callable::from([weak](Value) {
            if (auto again = weak.lock()) again->startCountdown();
          })}});
    flixel::tweens::FlxTween::tween(Value(play->camGame), platform::rt::Record::of({{"zoom", Value(play->defaultCamZoom)}}),
                                    2.5, zoomed);
  }));
}

void SongCutscenes::startDialogue(const Value& dialogueFile, const std::optional<std::string>& song) {
  // One scripted dialogue shows at a time; a call made while another is up is ignored.
  if (veltrumDialogue) return;
  Ref<DialogueDocument> document = DialogueDocument::fromValue(dialogueFile);
  // The way on is fixed when the dialogue starts, so its end leads the same way even if endingSong
  // changes meanwhile.
  const bool ending = _play.endingSong;
  if (document->get_dialogue().empty()) {
    leadOn(ending);
    return;
  }
  _play.inCutscene = true;
  CoolUtil::precacheSound("dialogue");
  CoolUtil::precacheSound("dialogueClose");
  veltrumDialogue = make<DialogueBoxVeltrum>(Value(document), song);
  veltrumDialogue->scrollFactor->set(0, 0);
  auto weak = platform::rt::WeakRef<PlayState>(&_play);
  veltrumDialogue->finishThing = platform::rt::Callable::from([weak, ending](Value) {
    auto play = weak.lock();
    if (!play) return;
    // The field is cleared before leading on. The countdown raises a script event, and a dialogue
    // started from there would be turned away by the test at the top if the old one were still
    // held.
    play->cutscenes.veltrumDialogue = nullptr;
    play->cutscenes.leadOn(ending);
  });
  veltrumDialogue->nextDialogueThing = platform::rt::Callable::bind(&_play, &PlayState::startNextDialogue);
  veltrumDialogue->skipDialogueThing = platform::rt::Callable::bind(&_play, &PlayState::skipDialogue);
  veltrumDialogue->set_cameras(flixel::FlxCameraList::of({_play.camHUD}));
  _play.add(veltrumDialogue);
}

// The count goes up before the event, so the first step reports 1. A skip reports the count as it
// stands.
void SongCutscenes::startNextDialogue() {
  ++dialogueCount;
  _play.raise("onNextDialogue", {Value(dialogueCount)});
}

void SongCutscenes::skipDialogue() { _play.raise("onSkipDialogue", {Value(dialogueCount)}); }

// The pixel school's intro: black fades in 0.3 s steps, then the pixel box
// (or the countdown without one); for "thorns" first the red screen where
// the spirit fades in and dies, hidden HUD and white fades around it.
void SongCutscenes::schoolIntro(const Ref<DialogueBox>& dialogueBox) {
  _play.inCutscene = true;
  auto black = make<flixel::FlxSprite>(-100, -100);
  black->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFF000000u));
  black->scrollFactor->set(0, 0);
  _play.add(black);
  auto red = make<flixel::FlxSprite>(-100, -100);
  red->makeGraphic(FlxG::width * 2, FlxG::height * 2, flixel::util::FlxColor(0xFFFF1B31u));
  red->scrollFactor->set(0, 0);
  auto senpaiEvil = make<flixel::FlxSprite>();
  senpaiEvil->set_frames(Paths::getSparrowAtlas("weeb/senpaiCrazy"));
  senpaiEvil->animation->addByPrefix("idle", "Senpai Pre Explosion", 24, false);
  // The sprite is enlarged to six times its width, and the hitbox is updated before centring so
  // that the scaled size is the one centred. It then stands 300 pixels to the right.
  senpaiEvil->setGraphicSize(platform::rt::toInt32(senpaiEvil->get_width() * 6));
  senpaiEvil->scrollFactor->set(0, 0);
  senpaiEvil->updateHitbox();
  senpaiEvil->screenCenter();
  senpaiEvil->set_x(senpaiEvil->get_x() + 300);

  const std::string song = cutsceneSongPath(PlayState::SONG);
  // For these two songs black leaves the screen at once, but its alpha still counts down in the
  // timer below and so serves as a plain delay.
  if (song == "roses" || song == "thorns") {
    _play.remove(black);
    if (song == "thorns") {
      _play.add(red);
      if (_play.camHUD) _play.camHUD->set_visible(false);
    }
  }
  auto weak = platform::rt::WeakRef<PlayState>(&_play);
  make<flixel::util::FlxTimer>()->start(0.3, [weak, black, red, senpaiEvil, dialogueBox, song](Value timer) {
    auto play = weak.lock();
    if (!play) return;
    // From 1 the alpha goes 0.85, 0.7 and on to 0.1, and the seventh step reaches 0, about 2.1 s
    // in. The timer runs once per start, so reset() is what brings the next step; returning
    // without it ends the fade.
    black->set_alpha(black->get_alpha() - 0.15);
    if (black->get_alpha() > 0) {
      if (auto t = timer.as<flixel::util::FlxTimer>()) t->reset();
      return;
    }
    if (!dialogueBox) play->startCountdown();
    else if (song != "thorns") play->add(dialogueBox);
    else play->cutscenes.thornsIntro(dialogueBox, red, senpaiEvil);
    play->remove(black);
  });
}

// The spirit fades in on red, dies with its sound while the camera whitens,
// and the box comes in with the HUD after the white fades back.
void SongCutscenes::thornsIntro(const Ref<DialogueBox>& dialogueBox, const Ref<flixel::FlxSprite>& red,
                                const Ref<flixel::FlxSprite>& senpaiEvil) {
  senpaiEvil->set_alpha(0);
  _play.add(senpaiEvil);
  auto weak = platform::rt::WeakRef<PlayState>(&_play);
  // Runs when the death sound ends, or at once without one. The forced fade takes over from any
  // white fade already on the camera, and the box and HUD wait for its end so that they do not
  // show under the white.
  auto afterDeath = [weak, dialogueBox, red, senpaiEvil]() {
    auto play = weak.lock();
    if (!play) return;
    play->remove(senpaiEvil);
    play->remove(red);
    if (!play->camGame) return;
    play->camGame->fade(0xFFFFFFFFu, 0.01, true, platform::rt::Callable::from([weak, dialogueBox](Value) {
      auto again = weak.lock();
      if (!again) return;
      again->add(dialogueBox);
      if (again->camHUD) again->camHUD->set_visible(true);
    }), true);
  };
  make<flixel::util::FlxTimer>()->start(0.3, [weak, senpaiEvil, afterDeath](Value timer) {
    auto play = weak.lock();
    if (!play) return;
    // Seven steps of 0.15 take the spirit from 0 to full alpha, since the sum of 1.05 is held at
    // 1. That is about 2.1 s before the animation and the sound begin.
    senpaiEvil->set_alpha(senpaiEvil->get_alpha() + 0.15);
    if (senpaiEvil->get_alpha() < 1) {
      if (auto t = timer.as<flixel::util::FlxTimer>()) t->reset();
      return;
    }
    if (senpaiEvil->animation->getByName("idle")) senpaiEvil->animation->play(std::string("idle"));
    Paths::SoundRef dies = FlxG::sound ? Paths::sound("Senpai_Dies") : nullptr;
    // Without its sound the scene goes on at once rather than wait for ever.
    if (dies) FlxG::sound->play(Value(dies), 1, false, nullptr, true, platform::rt::Callable::from([afterDeath](Value) { afterDeath(); }));
    // The camera starts to whiten 3.2 s after the animation begins and is fully white 1.6 s later,
    // at about 4.8 s.
    make<flixel::util::FlxTimer>()->start(3.2, [weak](Value) {
      if (auto again = weak.lock(); again && again->camGame) again->camGame->fade(0xFFFFFFFFu, 1.6, false);
    });
    if (!dies) afterDeath();
  });
}

void SongCutscenes::leadOn(bool ending) {
  if (ending) _play.endSong();
  else _play.startCountdown();
}

// The mod folders' "videos/<name>.mp4", then the asset tree's; black covers
// the stage while the video plays over everything, and the song goes on
// when it is over (or could not play). Without a file it goes on at once.
void SongCutscenes::startVideo(const std::string& name) {
  std::string file = Paths::modFolders("videos/" + name + "." + Paths::VIDEO_EXT);
  if (!Paths::existsOnDisk(file)) file = Paths::video(name);
  if (!Paths::existsOnDisk(file)) {
    leadOn(_play.endingSong);
    return;
  }
  _play.inCutscene = true;
  // The cover starts one screen up and to the left and is three screens wide and high. At a width
  // of 1280 it spans -1280 to 2560, which leaves a margin on each side when the HUD camera moves
  // or zooms out.
  auto cover = make<flixel::FlxSprite>(-FlxG::width, -FlxG::height);
  cover->makeGraphic(FlxG::width * 3, FlxG::height * 3, flixel::util::FlxColor(0xFF000000u));
  cover->scrollFactor->set(0, 0);
  cover->set_cameras(flixel::FlxCameraList::of({_play.camHUD}));
  _play.add(cover);
  auto video = make<FlxVideo>(file);
  auto weak = platform::rt::WeakRef<PlayState>(&_play);
  video->finishCallback = platform::rt::Callable::from([weak, cover] {
    auto play = weak.lock();
    if (!play) return;
    play->remove(cover);
    cover->destroy();
    // Unlike a scripted dialogue, a video reads endingSong when it finishes, so a song that began
    // to end during the video goes on to its end.
    play->cutscenes.leadOn(play->endingSong);
  });
}
