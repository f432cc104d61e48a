#include "SongEnding.h"

#include <cmath>

#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "CustomFadeTransition.h"
#include "DiscordClient.h"
#include "GameOverSubstate.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "PlayState.h"
#include "Song.h"
#include "SongAchievements.h"
#include "SongPlayHelpers.h"
#include "StateLookup.h"
#include "StoryMenuState.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Verbose.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

bool SongEnding::doDeathCheck(bool skipHealthCheck) {
  if (!(((skipHealthCheck && _play.instakillOnMiss) || _play.health <= 0) && !_play.practiceMode && !_play.isDead))
    return false;
  if (PlayState::isStop(_play.raise("onGameOver", {}))) return false;
  if (_play.boyfriend) _play.boyfriend->stunned = true;
  ++PlayState::deathCounter;
  _play.paused = true;
  if (_play.vocals) _play.vocals->stop();
  if (auto m = song_play::music()) m->stop();
  _play.persistentUpdate = false;
  _play.persistentDraw = false;
  double x = 0, y = 0;
  if (_play.boyfriend) {
    auto at = _play.boyfriend->getScreenPosition();
    x = at->x - (_play.boyfriend->positionArray.size() > 0 ? _play.boyfriend->positionArray[0] : 0);
    y = at->y - (_play.boyfriend->positionArray.size() > 1 ? _play.boyfriend->positionArray[1] : 0);
    at->put();
  }
  _play.isDead = true;
  // Backing out of the game over forgets the deaths and the seen cut-scene.
  auto backToMenu = platform::rt::Callable::from([] {
    PlayState::deathCounter = 0;
    PlayState::seenCutscene = false;
    StateLookup::switchTo(PlayState::isStoryMode ? "StoryMenuState" : "FreeplayState");
  });
  _play.openSubState(make<GameOverSubstate>(x, y, _play.camFollowPos ? _play.camFollowPos->x : 0,
                                            _play.camFollowPos ? _play.camFollowPos->y : 0, _play.songScripts,
                                            backToMenu));
  // Script animations keep running under the overlay (opening it paused the rest).
  for (const std::string& tag : _play.modchartTweens->keys())
    if (auto tween = _play.modchartTweens->get(tag).as<flixel::tweens::FlxTween>()) tween->set_active(true);
  for (const std::string& tag : _play.modchartTimers->keys())
    if (auto timer = _play.modchartTimers->get(tag).as<flixel::util::FlxTimer>()) timer->active = true;
  DiscordClient::changePresence("Game Over - " + _play.detailsText,
                                PlayState::SONG.get("song").asString() + " (" + _play.storyDifficultyText + ")",
                                _play.iconP2 ? std::optional<std::string>(_play.iconP2->getCharacter()) : std::nullopt);
  return true;
}

void SongEnding::finishSong() {
  _play.updateTime = false;
  if (auto m = song_play::music()) m->set_volume(0);
  if (_play.vocals) {
    _play.vocals->set_volume(0);
    _play.vocals->pause();
  }
  if (ClientPrefs::noteOffset <= 0) {
    endSong();
    return;
  }
  _play.finishTimer = make<flixel::util::FlxTimer>();
  _play.finishTimer->start(ClientPrefs::noteOffset / 1000.0,
                           platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(&_play)](Value) {
                             if (auto play = weak.lock()) play->endSong();
                           }));
}

void SongEnding::endSong() {
  if (!_play.startingSong) {
    auto punish = [this](const PlayState::NoteRef& note) {
      if (note && note->strumTime < _play.songLength - Conductor::safeZoneOffset)
        _play.health -= 0.05 * _play.healthLoss;
    };
    if (_play.notes)
      for (const PlayState::NoteRef& note : _play.notes->members) punish(note);
    for (const PlayState::NoteRef& note : _play.unspawnNotes) punish(note);
    if (doDeathCheck()) return;
  }
  for (flixel::FlxSprite* sprite :
       std::initializer_list<flixel::FlxSprite*>{_play.timeBarBG.get(), _play.timeBar.get(), _play.timeTxt.get()})
    if (sprite) sprite->set_visible(false);
  _play.canPause = false;
  _play.endingSong = true;
  _play.camZooming = false;
  _play.inCutscene = false;
  _play.updateTime = false;
  PlayState::deathCounter = 0;
  PlayState::seenCutscene = false;

  if (_play.achievementObj) return;
  if (std::optional<std::string> achieve = checkForAchievement({})) {
    startAchievement(*achieve);
    return;
  }
  if (PlayState::isStop(_play.raise("onEndSong", {})) || _play.transitioning) return;

  // No score from a chart being edited: it is not the song as released.
  if (Song::flagOf(PlayState::SONG, "validScore") && !PlayState::chartingMode)
    Highscore::saveScore(PlayState::SONG.get("song").asString(), _play.songScore, PlayState::storyDifficulty,
                         std::isnan(_play.ratingPercent) ? 0 : _play.ratingPercent);
  if (PlayState::chartingMode) {
    _play.openChartEditor();
    return;
  }
  if (PlayState::isStoryMode)
    endStorySong();
  else
    leaveForMenu("FreeplayState");
  _play.transitioning = true;
}

void SongEnding::endStorySong() {
  PlayState::campaignScore += _play.songScore;
  PlayState::campaignMisses += _play.songMisses;
  if (!PlayState::storyPlaylist.empty()) PlayState::storyPlaylist.erase(PlayState::storyPlaylist.begin());
  if (PlayState::storyPlaylist.empty()) {
    if (FlxG::sound)
      if (auto menuMusic = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(menuMusic));
    PlayState::cancelMusicFadeTween();
    CustomFadeTransition::nextCamera =
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn ? nullptr : _play.camOther;
    StateLookup::switchTo("StoryMenuState");
    const bool practiceUsed = ClientPrefs::getGameplaySetting("practice", Value(false)).truthy() ||
                              ClientPrefs::getGameplaySetting("botplay", Value(false)).truthy();
    // A week index outside the list names no week: nothing is marked or saved under an empty name.
    const std::optional<std::string> week = WeekData::getWeekFileName();
    if (!practiceUsed && week) {
      if (StoryMenuState::weekCompleted) StoryMenuState::weekCompleted->set(*week, Value(true));
      if (Song::flagOf(PlayState::SONG, "validScore"))
        Highscore::saveWeekScore(*week, PlayState::campaignScore, PlayState::storyDifficulty);
      if (FlxG::save) {
        FlxG::save->data->set("weekCompleted", Value(StoryMenuState::weekCompleted));
        FlxG::save->flush();
      }
    }
    PlayState::changedDifficulty = false;
    _play._leftSong = true;
    return;
  }
  const std::string suffix = CoolUtil::getDifficultyFilePath(PlayState::storyDifficulty);
  const std::string next = Paths::formatToSongPath(PlayState::storyPlaylist.front());
  RT_VERBOSE("LOADING NEXT SONG");
  RT_VERBOSE(next + suffix);
  const bool eggnog = song_play::songPathOf(PlayState::SONG) == "eggnog";
  if (eggnog) {
    auto black =
        make<flixel::FlxSprite>(-FlxG::width * _play.camGame->get_zoom(), -FlxG::height * _play.camGame->get_zoom());
    black->makeGraphic(FlxG::width * 3, FlxG::height * 3, flixel::util::FlxColor(0xFF000000u));
    black->scrollFactor->set(0, 0);
    _play.add(black);
    if (_play.camHUD) _play.camHUD->set_visible(false);
    song_play::playSound("Lights_Shut_off", 1);
  }
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  PlayState::prevCamFollow = _play.camFollow;
  PlayState::prevCamFollowPos = _play.camFollowPos;
  Value nextSong;
  try {
    nextSong = Song::loadFromJson(next + suffix, next);
  } catch (const platform::rt::Error& e) {
    // A week whose next chart is missing goes back to the story menu, not out of the game.
    RT_TRACE("The next song \"" + next + suffix + "\" cannot be loaded: " + e.get_message());
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    PlayState::prevCamFollow = nullptr;
    PlayState::prevCamFollowPos = nullptr;
    song_play::playSound("cancelMenu", 1);
    leaveForMenu("StoryMenuState");
    return;
  }
  PlayState::SONG = nextSong;
  if (auto m = song_play::music()) m->stop();
  auto goOn = [weak = platform::rt::WeakRef<PlayState>(&_play)](Value) {
    if (!weak.lock()) return;
    PlayState::cancelMusicFadeTween();
    MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>(), false));
  };
  if (eggnog)
    make<flixel::util::FlxTimer>()->start(1.5, platform::rt::Callable::from(goOn));
  else
    goOn(Value());
  _play._leftSong = true;
}

void SongEnding::leaveForMenu(const char* menu) {
  if (std::string(menu) == "FreeplayState") RT_VERBOSE("WENT BACK TO FREEPLAY??");
  PlayState::cancelMusicFadeTween();
  CustomFadeTransition::nextCamera =
      flixel::addons::transition::FlxTransitionableState::skipNextTransIn ? nullptr : _play.camOther;
  StateLookup::switchTo(menu);
  if (FlxG::sound)
    if (auto menuMusic = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(menuMusic));
  PlayState::changedDifficulty = false;
  _play._leftSong = true;
}

void SongEnding::startAchievement(const std::string& achieve) {
  auto onFinish = platform::rt::Callable::from([weak = platform::rt::WeakRef<PlayState>(&_play)]() {
    if (auto play = weak.lock()) play->achievementEnd();
  });
  RT_VERBOSE("Giving achievement " + achieve);
  Ref<flixel::FlxBasic> popUp = SongAchievements::get().makePopUp(achieve, _play.camOther, onFinish);
  if (!popUp) return;
  _play.achievementObj = popUp;
  _play.add(popUp);
}

void SongEnding::achievementEnd() {
  if (_play.achievementObj) {
    auto popUp = _play.achievementObj.cast<flixel::FlxBasic>();
    if (popUp) _play.remove(popUp, true);
  }
  _play.achievementObj = nullptr;
  if (_play.endingSong && !_play.inCutscene) endSong();
}

std::optional<std::string> SongEnding::checkForAchievement(const std::vector<std::string>& achievesToCheck) {
  if (PlayState::chartingMode) return std::nullopt;
  return SongAchievements::get().check(_play, achievesToCheck.empty() ? nullptr : &achievesToCheck);
}
