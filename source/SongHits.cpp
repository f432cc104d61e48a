#include "SongHits.h"

#include "PlayState.h"

#include <algorithm>
#include <cmath>

#include "Achievements.h"
#include "ClientPrefs.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "CustomFadeTransition.h"
#include "DebugLuaText.h"
#include "DialogueBox.h"
#include "DialogueDocument.h"
#include "DiscordClient.h"
#include "EventValue.h"
#include "FlxVideo.h"
#include "GameOverSubstate.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "ModchartSprite.h"
#include "ModsList.h"
#include "Paths.h"
#include "PauseSubState.h"
#include "PlayerSettings.h"
#include "ScriptTime.h"
#include "SectionNote.h"
#include "Song.h"
#include "SongAchievements.h"
#include "SongChart.h"
#include "SongPictures.h"
#include "SongPlayHelpers.h"
#include "StageData.h"
#include "StateLookup.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "WeekData.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/gl/ShaderFilter.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundMixer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/PartField.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/ScratchList.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"
#include "shaders/ChromaticAberrationEffect.h"
#include "shaders/WiggleEffect.h"
#include "stages/LimoStage.h"
#include "stages/PhillyStage.h"
#include "stages/SpookyStage.h"

using flixel::FlxG;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

void SongHits::onKeyPress(const Ref<platform::app::KeyboardEvent>& event) {
  if (!event) return;
  const int32_t key = _play.getKeyFromEvent(event->keyCode);
  if (_play.cpuControlled || _play.paused || key < 0) return;
  if (!ClientPrefs::controllerMode && !(FlxG::keys && FlxG::keys->checkStatus(event->keyCode, 2))) return;

  if (_play.boyfriend && !_play.boyfriend->stunned && _play.generatedMusic && !_play.endingSong && _play.notes) {
    pressLane(key, _play._clock.pressTime(*event));
    auto& flags = _play.keysPressed->items;
    while (static_cast<int32_t>(flags.size()) <= key) flags.push_back(Value(false));
    flags[static_cast<size_t>(key)] = Value(true);
  }
  _play._field.pressReceptor(key);
  _play.raise("onKeyPress", {Value(key)});
}

void SongHits::pressLane(int32_t key, double timeMs) {
  bool anyHittable = false;
  const std::vector<NoteRef> stack = _play._field.pressable(key, anyHittable);
  if (!stack.empty()) {
    for (const NoteRef& note : stack) hitNote(note, timeMs);
  } else if (!ClientPrefs::ghostTapping || anyHittable) {
    // With ghost tapping a press costs only while some lane could be hit.
    noteMissPress(key);
    _play.raise("noteMissPress", {Value(key)});
  }
}

void SongHits::onKeyRelease(const Ref<platform::app::KeyboardEvent>& event) {
  if (!event) return;
  const int32_t key = _play.getKeyFromEvent(event->keyCode);
  if (_play.cpuControlled || _play.paused || key < 0) return;
  _play._field.releaseReceptor(key);
  _play.raise("onKeyRelease", {Value(key)});
}

void SongHits::keyShit() {
  Ref<Controls> c = _play.get_controls();
  if (!c) return;
  const bool held[4] = {c->get_NOTE_LEFT(), c->get_NOTE_DOWN(), c->get_NOTE_UP(), c->get_NOTE_RIGHT()};
  auto synthesize = [this](const bool(&lanes)[4], const char* type, bool down) {
    for (int32_t lane = 0; lane < 4; ++lane) {
      if (!lanes[lane] || lane >= static_cast<int32_t>(_play.keysArray.size()) || _play.keysArray[lane].empty())
        continue;
      auto event = make<platform::app::KeyboardEvent>(type, true, true, -1, _play.keysArray[lane][0]);
      if (down)
        onKeyPress(event);
      else
        onKeyRelease(event);
    }
  };
  if (ClientPrefs::controllerMode) {
    const bool pressed[4] = {c->get_NOTE_LEFT_P(), c->get_NOTE_DOWN_P(), c->get_NOTE_UP_P(), c->get_NOTE_RIGHT_P()};
    synthesize(pressed, platform::app::KeyboardEvent::KEY_DOWN, true);
  }
  if (_play.boyfriend && !_play.boyfriend->stunned && _play.generatedMusic && _play.notes) {
    _play._field.forEachHeldPiece(held, [this](const NoteRef& note) { goodNoteHit(note); });
    const bool anyHeld = held[0] || held[1] || held[2] || held[3];
    if (anyHeld && !_play.endingSong) {
      static const std::vector<std::string> oversinging = {"oversinging"};
      if (std::optional<std::string> achieve = _play.checkForAchievement(oversinging)) _play.startAchievement(*achieve);
    } else if (_play.boyfriend->holdTimer > Conductor::stepCrochet * 0.001 * _play.boyfriend->singDuration &&
               song_play::singing(_play.boyfriend.get()) &&
               !song_play::endsWith(song_play::animName(_play.boyfriend.get()), "miss")) {
      _play.boyfriend->dance();
    }
  }
  if (ClientPrefs::controllerMode) {
    const bool released[4] = {c->get_NOTE_LEFT_R(), c->get_NOTE_DOWN_R(), c->get_NOTE_UP_R(), c->get_NOTE_RIGHT_R()};
    synthesize(released, platform::app::KeyboardEvent::KEY_UP, false);
  }
}

// Holds, the autoplayer and scripts hit on the frame's clock.
void SongHits::goodNoteHit(const NoteRef& note) { hitNote(note, Conductor::songPosition); }

void SongHits::hitNote(const NoteRef& note, double timeMs) {
  if (!note || note->wasGoodHit) return;
  if (_play.cpuControlled && (note->ignoreNote || note->hitCausesMiss)) return;
  const int32_t lane = std::abs(note->noteData);
  if (note->hitCausesMiss) {
    noteMiss(note);
    if (!note->noteSplashDisabled && !note->isSustainNote) _play.spawnNoteSplashOnNote(note);
    if (note->get_noteType() == std::optional<std::string>("Hurt Note") && _play.boyfriend &&
        _play.boyfriend->animation->getByName("hurt")) {
      _play.boyfriend->playAnim("hurt", true);
      _play.boyfriend->specialAnim = true;
    }
    note->wasGoodHit = true;
    if (!note->isSustainNote) _play.removeNote(note);
    return;
  }
  if (!note->isSustainNote) {
    ++_play.combo;
    _play.scoreHit(note, timeMs);
    if (_play.combo > Judge::MAX_COMBO) _play.combo = Judge::MAX_COMBO;
  }
  _play.health += note->hitHealth * _play.healthGain;
  if (!note->noAnimation) {
    const std::string suffix = note->get_noteType() == std::optional<std::string>("Alt Animation") ? "-alt" : "";
    const std::string anim = _play.singAnimations[static_cast<size_t>(lane % 4)] + suffix;
    Character* singer = note->gfNote ? _play.gf.get() : _play.boyfriend.get();
    if (singer) {
      singer->playAnim(anim, true);
      singer->holdTimer = 0;
    }
    if (note->get_noteType() == std::optional<std::string>("Hey!")) {
      if (song_play::hasOffset(_play.boyfriend.get(), "hey")) {
        _play.boyfriend->playAnim("hey", true);
        _play.boyfriend->specialAnim = true;
        _play.boyfriend->heyTimer = 0.6;
      }
      if (song_play::hasOffset(_play.gf.get(), "cheer")) {
        _play.gf->playAnim("cheer", true);
        _play.gf->specialAnim = true;
        _play.gf->heyTimer = 0.6;
      }
    }
  }
  if (_play.cpuControlled) {
    _play.StrumPlayAnim(false, lane % 4, NoteField::receptorFlashTime(*note));
  } else if (_play.playerStrums) {
    for (const Ref<StrumNote>& strum : _play.playerStrums->members)
      if (strum && strum->ID == lane) strum->playAnim("confirm", true);
  }
  note->wasGoodHit = true;
  if (_play.vocals) _play.vocals->set_volume(1);
  if (!_play.luaArray.empty())
    _play.raise("goodNoteHit",
                {Value(_play.noteIndex(note)), Value(static_cast<int32_t>(std::round(std::abs(note->noteData)))),
                 note->get_noteType() ? Value(*note->get_noteType()) : Value(), Value(note->isSustainNote)});
  if (!note->isSustainNote) _play.removeNote(note);
}

void SongHits::opponentNoteHit(const NoteRef& note) {
  if (!note) return;
  if (song_play::songPathOf(PlayState::SONG) != "tutorial") _play.camZooming = true;
  const int32_t lane = std::abs(note->noteData);
  if (note->get_noteType() == std::optional<std::string>("Hey!") && song_play::hasOffset(_play.dad.get(), "hey")) {
    _play.dad->playAnim("hey", true);
    _play.dad->specialAnim = true;
    _play.dad->heyTimer = 0.6;
  } else if (!note->noAnimation) {
    std::string suffix;
    Value sections = PlayState::SONG.get("notes");
    const int32_t index = static_cast<int32_t>(std::floor(_play.curStep / 16.0));
    if (sections.isArray() && index >= 0 && index < sections.asIArray()->get_length()) {
      Value section = platform::rt::Reflection::getIndex(sections, index);
      if ((section.isRecord() && section.get("altAnim").truthy()) ||
          note->get_noteType() == std::optional<std::string>("Alt Animation"))
        suffix = "-alt";
    }
    Character* singer = note->gfNote ? _play.gf.get() : _play.dad.get();
    if (singer) {
      singer->playAnim(_play.singAnimations[static_cast<size_t>(lane % 4)] + suffix, true);
      singer->holdTimer = 0;
    }
  }
  if (Song::flagOf(PlayState::SONG, "needsVoices") && _play.vocals) _play.vocals->set_volume(1);
  _play._field.flashOpponentReceptor(*note);
  note->hitByOpponent = true;
  if (!_play.luaArray.empty())
    _play.raise("opponentNoteHit",
                {Value(_play.noteIndex(note)), Value(std::abs(note->noteData)),
                 note->get_noteType() ? Value(*note->get_noteType()) : Value(), Value(note->isSustainNote)});
  if (!note->isSustainNote) _play.removeNote(note);
}

void SongHits::noteMiss(const NoteRef& note) {
  if (!note) return;
  // A stack of player notes counts as one miss.
  if (note->mustPress) _play._field.removeDuplicatesOf(note, 1, true);
  _play.combo = 0;
  _play.health -= note->missHealth * _play.healthLoss;
  if (_play.instakillOnMiss) {
    if (_play.vocals) _play.vocals->set_volume(0);
    _play.doDeathCheck(true);
  }
  ++_play.songMisses;
  if (_play.vocals) _play.vocals->set_volume(0);
  if (!_play.practiceMode) _play.songScore -= 10;
  ++_play.totalPlayed;
  _play.RecalculateRating();
  Character* who = note->gfNote ? _play.gf.get() : _play.boyfriend.get();
  if (who && who->hasMissAnimations) {
    const std::string suffix = note->get_noteType() == std::optional<std::string>("Alt Animation") ? "-alt" : "";
    who->playAnim(_play.singAnimations[static_cast<size_t>(std::abs(note->noteData) % 4)] + "miss" + suffix, true);
  }
  if (!_play.luaArray.empty())
    _play.raise("noteMiss",
                {Value(_play.noteIndex(note)), Value(note->noteData),
                 note->get_noteType() ? Value(*note->get_noteType()) : Value(), Value(note->isSustainNote)});
}

void SongHits::noteMissPress(int32_t direction) {
  if (_play.boyfriend && _play.boyfriend->stunned) return;
  _play.health -= 0.05 * _play.healthLoss;
  if (_play.instakillOnMiss) {
    if (_play.vocals) _play.vocals->set_volume(0);
    _play.doDeathCheck(true);
  }
  if (ClientPrefs::ghostTapping) return;
  if (_play.combo > 5 && song_play::hasOffset(_play.gf.get(), "sad")) _play.gf->playAnim("sad");
  _play.combo = 0;
  if (!_play.practiceMode) _play.songScore -= 10;
  if (!_play.endingSong) ++_play.songMisses;
  ++_play.totalPlayed;
  _play.RecalculateRating();
  if (FlxG::random) {
    const int32_t which = FlxG::random->int_(1, 3);
    song_play::playSound("missnote" + std::to_string(which), FlxG::random->float_(0.1, 0.2));
  }
  if (_play.boyfriend && _play.boyfriend->hasMissAnimations)
    _play.boyfriend->playAnim(_play.singAnimations[static_cast<size_t>(std::abs(direction) % 4)] + "miss", true);
  if (_play.vocals) _play.vocals->set_volume(0);
}
