// The sound and music functions of GroovakLua: sounds played by tag and
// followed until their end, their volume, fades and position, and the
// engine's music.
#include <algorithm>
#include <memory>

#include "GroovakLua.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Convert.h"

using flixel::FlxG;
using flixel::system::FlxSound;
using platform::lua::LuaParameterConversion;
using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Value;

namespace lua_sounds {

template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

Ref<FlxSound> tracked(const std::optional<std::string>& tag) {
  auto play = PlayState::get_instance();
  if (!play || !tag || tag->empty()) return nullptr;
  const Value* found = play->modchartSounds->find(*tag);
  return found ? found->as<FlxSound>() : nullptr;
}

Ref<FlxSound> music() { return FlxG::sound ? FlxG::sound->music : nullptr; }

// The tracked sound, or the music for an empty or missing tag.
Ref<FlxSound> trackedOrMusic(const std::optional<std::string>& tag) {
  if (!tag || tag->empty()) return music();
  return tracked(tag);
}

// The end of a tracked sound: its tag goes, then every script hears of it. The link to the sound is weak and
// only tells the entry apart from a newer one under the same tag.
// It holds the sound's part of its script's budget too, given back when
// the sound lets go of it.
Callable soundCompletion(const std::string& tag, const std::shared_ptr<platform::rt::WeakRef<FlxSound>>& self,
                         ScriptBudget::ShareRef share) {
  return Callable::from([tag, self, share = std::move(share)]() {
    auto play = PlayState::get_instance();
    if (!play) return;
    Ref<FlxSound> sound = self->lock();
    // A newer sound under the tag keeps its entry and its own event; a
    // sound that lost its tag to a fade cancel still reports.
    if (const Value* found = play->modchartSounds->find(tag)) {
      if (!sound || found->asObject().get() != sound.get()) return;
      play->modchartSounds->remove(tag);
    }
    play->callOnLuas("onSoundFinished", platform::rt::Array::of({Value(tag)}));
  });
}

Callable playMusic(GroovakLua& script) {
  return hostFunction([&script](std::string sound, std::optional<double> volume, bool loop) {
    if (!FlxG::sound || !script.checkContentName(sound)) return;
    FlxG::sound->playMusic(Value(Paths::music(sound)), volume.value_or(1), loop);
  });
}

Callable playSound(GroovakLua& script) {
  return hostFunction([&script](std::string sound, std::optional<double> volume, std::optional<std::string> tagArg) {
    auto play = PlayState::get_instance();
    if (!FlxG::sound || !script.checkContentName(sound)) return;
    if (tagArg) GroovakLua::checkTag(*tagArg);
    if (!tagArg || tagArg->empty() || !play) {
      // An untracked sound holds its part of the budget in a completion that does nothing else.
      auto share = ScriptBudget::take(script.get_account(), ScriptBudget::Sounds, 1);
      FlxG::sound->play(Value(Paths::sound(sound)), volume.value_or(1), false, nullptr, true,
                        Callable::from([share = std::move(share)]() {}));
      return;
    }
    std::string tag = *tagArg;
    tag.erase(std::remove(tag.begin(), tag.end(), '.'), tag.end());
    if (auto old = tracked(tag)) {
      // Stopped without an event; its entry goes first so a recycled sound is never kept.
      play->modchartSounds->remove(tag);
      old->stop();
    }
    auto share = ScriptBudget::take(script.get_account(), ScriptBudget::Sounds, 1);
    auto self = std::make_shared<platform::rt::WeakRef<FlxSound>>();
    auto s = FlxG::sound->play(Value(Paths::sound(sound)), volume.value_or(1), false, nullptr, true,
                               soundCompletion(tag, self, std::move(share)));
    if (!s) return;
    *self = platform::rt::WeakRef<FlxSound>(s);
    play->modchartSounds->set(tag, Value(s));
  });
}

Callable stopSound(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag) {
    auto sound = tracked(tag);
    if (!sound) return;
    if (auto play = PlayState::get_instance()) play->modchartSounds->remove(*tag);
    sound->stop();
  });
}

Callable pauseSound(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag) {
    if (auto sound = tracked(tag)) sound->pause();
  });
}

Callable resumeSound(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag) {
    if (auto sound = tracked(tag)) sound->play();
  });
}

Callable soundFadeIn(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag, double duration, double fromValue,
                         std::optional<double> toValue) {
    if (auto sound = trackedOrMusic(tag)) sound->fadeIn(duration, fromValue, toValue.value_or(1));
  });
}

Callable soundFadeOut(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag, double duration, double toValue) {
    if (auto sound = trackedOrMusic(tag)) sound->fadeOut(duration, toValue);
  });
}

Callable soundFadeCancel(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag) {
    auto sound = trackedOrMusic(tag);
    if (!sound || !sound->fadeTween) return;
    sound->fadeTween->cancel();
    if (tag && !tag->empty())
      if (auto play = PlayState::get_instance()) play->modchartSounds->remove(*tag);
  });
}

Callable getSoundVolume(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag) {
    auto sound = trackedOrMusic(tag);
    return sound ? sound->get_volume() : 0.0;
  });
}

Callable setSoundVolume(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag, double value) {
    if (auto sound = trackedOrMusic(tag)) sound->set_volume(value);
  });
}

Callable getSoundTime(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag) {
    auto sound = tracked(tag);
    return sound ? sound->get_time() : 0.0;
  });
}

Callable setSoundTime(GroovakLua&) {
  return hostFunction([](std::optional<std::string> tag, double value) {
    auto sound = tracked(tag);
    if (!sound) return;
    const bool wasPlaying = sound->get_playing();
    sound->pause();
    sound->set_time(value);
    if (wasPlaying) sound->play();
  });
}

Callable musicFadeIn(GroovakLua& script) {
  return hostFunction([&script](double duration, double fromValue, std::optional<double> toValue) {
    if (auto sound = music()) sound->fadeIn(duration, fromValue, toValue.value_or(1));
    script.luaTrace("musicFadeIn is deprecated! Use soundFadeIn instead.", false, true);
  });
}

Callable musicFadeOut(GroovakLua& script) {
  return hostFunction([&script](double duration, double toValue) {
    if (auto sound = music()) sound->fadeOut(duration, toValue);
    script.luaTrace("musicFadeOut is deprecated! Use soundFadeOut instead.", false, true);
  });
}

}  // namespace lua_sounds

std::vector<GroovakLua::Registration> GroovakLua::soundRegistrations() {
  return {
      {90, "playMusic", &lua_sounds::playMusic},
      {91, "playSound", &lua_sounds::playSound},
      {92, "stopSound", &lua_sounds::stopSound},
      {93, "pauseSound", &lua_sounds::pauseSound},
      {94, "resumeSound", &lua_sounds::resumeSound},
      {95, "soundFadeIn", &lua_sounds::soundFadeIn},
      {96, "soundFadeOut", &lua_sounds::soundFadeOut},
      {97, "soundFadeCancel", &lua_sounds::soundFadeCancel},
      {98, "getSoundVolume", &lua_sounds::getSoundVolume},
      {99, "setSoundVolume", &lua_sounds::setSoundVolume},
      {100, "getSoundTime", &lua_sounds::getSoundTime},
      {101, "setSoundTime", &lua_sounds::setSoundTime},
      {129, "musicFadeIn", &lua_sounds::musicFadeIn},
      {130, "musicFadeOut", &lua_sounds::musicFadeOut},
  };
}
