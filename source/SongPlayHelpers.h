#pragma once
// Small reads and calls that the parts of song play share: a sprite's
// animation, the music playing, the engine's step count, a sound effect and
// the tween options they build.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "Character.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

namespace song_play {

inline std::string animName(const flixel::FlxSprite* sprite) {
  if (!sprite || !sprite->animation) return "";
  std::optional<std::string> name = sprite->animation->get_name();
  return name ? *name : "";
}
inline bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
inline bool endsWith(const std::string& text, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}
inline bool singing(const Character* character) { return character && startsWith(animName(character), "sing"); }
inline bool hasOffset(const Character* character, const char* name) {
  return character && character->animOffsets && character->animOffsets->find(name);
}
// A gfSpeed of 0 or less counts as 1: the girlfriend then dances every beat.
inline bool onGfBeat(int32_t beat, int32_t gfSpeed) { return gfSpeed <= 1 || beat % gfSpeed == 0; }
inline platform::rt::Ref<flixel::system::FlxSound> music() {
  return flixel::FlxG::sound ? flixel::FlxG::sound->music : nullptr;
}
// The engine's count of update steps: what the song clock's moment is told by.
inline int32_t engineStep() { return flixel::FlxG::game ? flixel::FlxG::game->get_stepCount() : 0; }
inline void playSound(const std::string& key, double volume) {
  if (!flixel::FlxG::sound) return;
  if (auto sound = Paths::sound(key)) flixel::FlxG::sound->play(platform::rt::Value(sound), volume);
}
inline platform::rt::Ref<platform::rt::Record> options(
    std::initializer_list<std::pair<std::string, platform::rt::Value>> fields) {
  return platform::rt::Record::of(fields);
}
inline platform::rt::Callable ease(double (*f)(double)) { return platform::rt::Callable::function(f); }
// The song path of a chart ("" without one).
inline std::string songPathOf(const platform::rt::Value& song) {
  return Paths::formatToSongPath(song.isRecord() ? song.get("song").asString() : "");
}

}  // namespace song_play
