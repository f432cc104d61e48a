// The song-play control functions of GroovakLua: score, health and rating,
// keys and mouse, characters and cameras, chart events, random draws, the
// song's flow and its cut-scenes, and the rich presence.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Conductor.h"
#include "CoolUtil.h"
#include "CustomFadeTransition.h"
#include "DialogueBoxVeltrum.h"
#include "DiscordClient.h"
#include "FreeplayState.h"
#include "GroovakLua.h"
#include "MusicBeatState.h"
#include "Paths.h"
#include "PauseSubState.h"
#include "PlayState.h"
#include "StoryMenuState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using platform::lua::LuaParameterConversion;
using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Value;

namespace lua_control {

// The lambda's signature is the signature scripts see: LuaParameterConversion turns the Lua
// arguments into its parameter types, and a std::optional parameter lets the body choose what a
// missing argument means. Changing a parameter type here changes what scripts may pass.
template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

// Works on its own copy, so the caller's text stays as it was. The unsigned char parameter
// matters: std::tolower is undefined for negative values, which a plain char can give for bytes
// above 127.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// -- Score, health and rating ---------------------------------------------------------------

// Sums in 64 bits, kept within the 32-bit counters.
int32_t clampedSum(int64_t a, int64_t b) {
  // Both 32-bit values are already widened, so the sum itself cannot overflow: 2147483600 + 100
  // gives 2147483700 in 64 bits and is clamped to 2147483647 instead of wrapping to a negative
  // score.
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// One body serves six host functions: the member pointer picks the counter and Add picks between
// adding and overwriting. With songScore at 1000, addScore(350) leaves 1350 and setScore(350)
// leaves 350; a negative argument to an add function subtracts.
template <int32_t PlayState::*Counter, bool Add>
Callable counter(GroovakLua&) {
  return hostFunction([](int32_t value) {
    auto play = PlayState::get_instance();
    if (!play) return;
    int32_t& field = (*play).*Counter;
    field = Add ? clampedSum(field, value) : value;
    // Runs after the write, so the recalculation finds the new count in place.
    play->RecalculateRating();
  });
}

// Without a running song this does nothing, like the other setters here. The number is stored as
// given, with no range applied at this point.
Callable setHealth(GroovakLua&) {
  return hostFunction([](double value) {
    if (auto play = PlayState::get_instance()) play->health = value;
  });
}

Callable addHealth(GroovakLua&) {
  return hostFunction([](double value) {
    if (auto play = PlayState::get_instance()) play->health += value;
  });
}

// Answers 0 without a running song, so a script gets a number either way and can do arithmetic on
// it.
Callable getHealth(GroovakLua&) {
  return hostFunction([]() {
    auto play = PlayState::get_instance();
    return play ? play->health : 0.0;
  });
}

// Unlike the counters, this does not call RecalculateRating, so the script's own percentage is not
// recomputed by the very call that sets it.
Callable setRatingPercent(GroovakLua&) {
  return hostFunction([](double value) {
    if (auto play = PlayState::get_instance()) play->ratingPercent = value;
  });
}

// The name stays in the play state, so its text counts toward the script's bound. writeKept checks
// the bound first and throws past it with the old name still in place; the cost is committed once
// the assignment has gone through.
Callable setRatingName(GroovakLua&) {
  return hostFunction([](std::string value) {
    if (auto play = PlayState::get_instance())
      GroovakLua::writeKept(Value(play), "ratingName", Value(value), [&] { play->ratingName = value; });
  });
}

// A missing value is a real setting here: it empties the field, and the accounting sees it as a
// null value rather than as a text.
Callable setRatingFC(GroovakLua&) {
  return hostFunction([](std::optional<std::string> value) {
    if (auto play = PlayState::get_instance())
      GroovakLua::writeKept(Value(play), "ratingFC", value ? Value(*value) : Value(), [&] { play->ratingFC = value; });
  });
}

// By the rules of colorFromText, "FF0000" has no "0x", becomes 0xffFF0000 and comes back as the
// signed number -65536. "0x00FF00" is taken as written and gives 65280, with an alpha of zero.
Callable getColorFromHex(GroovakLua&) {
  return hostFunction([](std::optional<std::string> color) { return GroovakLua::colorFromText(color); });
}

// -- Input ----------------------------------------------------------------------------------------

enum class KeyQuery { JustPressed, Pressed, Released };

// Reads the keyboard directly instead of going through the player's controls. Released asks
// whether the key went up in this frame, not whether it is currently up.
bool spaceKey(KeyQuery query) {
  if (!FlxG::keys) return false;
  constexpr int32_t space = 32;
  switch (query) {
    case KeyQuery::JustPressed: return FlxG::keys->justPressed->check(space);
    case KeyQuery::Pressed: return FlxG::keys->pressed->check(space);
    case KeyQuery::Released: return FlxG::keys->justReleased->check(space);
  }
  return false;
}

// Script key names stand for the player's controls, not for physical keys, except "space". Names
// match exactly, with case, and an unknown name answers false instead of raising an error.
bool keyQuery(const std::string& name, KeyQuery query) {
  auto play = PlayState::get_instance();
  if (!play) return false;
  if (name == "space") return spaceKey(query);
  static const std::pair<const char*, const char*> notes[] = {
      {"left", "NOTE_LEFT"}, {"down", "NOTE_DOWN"}, {"up", "NOTE_UP"}, {"right", "NOTE_RIGHT"}};
  for (const auto& [key, control] : notes) {
    if (name != key) continue;
    // The control's name carries the kind of query: "left" becomes NOTE_LEFT_P for just pressed,
    // NOTE_LEFT while held and NOTE_LEFT_R for released.
    const char* suffix = query == KeyQuery::JustPressed ? "_P" : query == KeyQuery::Released ? "_R" : "";
    return play->getControl(std::string(control) + suffix);
  }
  // The four names below answer only the just-pressed query, so keyPressed("accept") and
  // keyReleased("accept") are false even while the key is down.
  if (query != KeyQuery::JustPressed) return false;
  static const std::pair<const char*, const char*> once[] = {
      {"accept", "ACCEPT"}, {"back", "BACK"}, {"pause", "PAUSE"}, {"reset", "RESET"}};
  for (const auto& [key, control] : once)
    if (name == key) return play->getControl(control);
  return false;
}

// Query is a template argument, not a capture, so each query is a plain function whose address can
// stand in the registration table.
template <KeyQuery Query>
Callable keyFunction(GroovakLua&) {
  return hostFunction([](std::string name) { return keyQuery(name, Query); });
}

// Only the exact texts "middle" and "right" pick those buttons; a missing or any other name means
// the left button. Released is again the frame of release.
template <KeyQuery Query>
Callable mouseFunction(GroovakLua&) {
  return hostFunction([](std::optional<std::string> button) {
    auto& mouse = FlxG::mouse;
    if (!mouse) return false;
    const std::string which = button.value_or("");
    if (which == "middle") {
      if (Query == KeyQuery::JustPressed) return mouse->get_justPressedMiddle();
      if (Query == KeyQuery::Pressed) return mouse->get_pressedMiddle();
      return mouse->get_justReleasedMiddle();
    }
    if (which == "right") {
      if (Query == KeyQuery::JustPressed) return mouse->get_justPressedRight();
      if (Query == KeyQuery::Pressed) return mouse->get_pressedRight();
      return mouse->get_justReleasedRight();
    }
    if (Query == KeyQuery::JustPressed) return mouse->get_justPressed();
    if (Query == KeyQuery::Pressed) return mouse->get_pressed();
    return mouse->get_justReleased();
  });
}

// The position is measured for the camera named, so the same pointer can give different numbers
// for the HUD and the game camera. Without a mouse the answer is 0.
template <bool X>
Callable mousePosition(GroovakLua&) {
  return hostFunction([](std::string camera) {
    auto cam = GroovakLua::cameraFromString(camera);
    if (!FlxG::mouse) return 0.0;
    auto point = FlxG::mouse->getScreenPosition(cam.get());
    return X ? point->x : point->y;
  });
}

// -- Characters, cameras and events -----------------------------------------------------------------

Ref<PlayState::CharacterGroup> groupOf(const std::optional<std::string>& name) {
  auto play = PlayState::get_instance();
  if (!play) return nullptr;
  // Case is ignored, and a missing or unknown name falls through to the boyfriend's group. Null is
  // therefore returned only when there is no song or the chosen group is itself null.
  const std::string who = lowered(name.value_or(""));
  if (who == "gf" || who == "girlfriend") return play->gfGroup;
  if (who == "dad" || who == "opponent") return play->dadGroup;
  return play->boyfriendGroup;
}

// Gives the character itself, where groupOf gives the group that holds it. The accepted names are
// "dad", "gf" and "girlfriend" in any case; everything else, "opponent" included, means the
// boyfriend.
Ref<Character> characterOf(const std::optional<std::string>& name) {
  auto play = PlayState::get_instance();
  if (!play) return nullptr;
  const std::string who = lowered(name.value_or(""));
  if (who == "dad") return play->dad;
  if (who == "gf" || who == "girlfriend") return play->gf;
  return play->boyfriend;
}

// Reads the position of the group, not of the character currently shown in it, and answers 0 when
// there is no group.
template <bool X>
Callable getCharacterPos(GroovakLua&) {
  return hostFunction([](std::optional<std::string> character) {
    auto group = groupOf(character);
    if (!group) return 0.0;
    return X ? group->get_x() : group->get_y();
  });
}

// Counterpart of getCharacterPos, writing to the same group, so a value read with getCharacterX
// can be handed back to setCharacterX.
template <bool X>
Callable setCharacterPos(GroovakLua&) {
  return hostFunction([](std::optional<std::string> character, double value) {
    auto group = groupOf(character);
    if (!group) return;
    if (X) group->set_x(value);
    else group->set_y(value);
  });
}

// An animation plays only if the character has an entry for it in animOffsets; other names are
// dropped here and do not reach playAnim. The entry is what counts, so an animation without
// offsets is also ignored.
Callable characterPlayAnim(GroovakLua&) {
  return hostFunction([](std::optional<std::string> character, std::string anim, bool forced) {
    auto who = characterOf(character);
    if (who && who->animOffsets && who->animOffsets->has(anim)) who->playAnim(anim, forced);
  });
}

Callable characterDance(GroovakLua&) {
  return hostFunction([](std::optional<std::string> character) {
    if (auto who = characterOf(character)) who->dance();
  });
}

// The lambda holds the script by reference, so it must not be called once the script object is
// gone. The same holds for the other functions here that capture it.
Callable addCharacterToList(GroovakLua& script) {
  return hostFunction([&script](std::string name, std::optional<std::string> type) {
    auto play = PlayState::get_instance();
    if (!play || !script.checkContentName("characters/" + name)) return;
    const std::string kind = lowered(type.value_or(""));
    // The numbers are the list codes addCharacterToList of the play state takes: 1 for dad, 2 for
    // gf, 0 for boyfriend. A missing or unknown type goes to the boyfriend's list, and the map
    // below must follow the same choice.
    const int32_t list = kind == "dad" ? 1 : (kind == "gf" || kind == "girlfriend") ? 2 : 0;
    const PlayState::Map& map = list == 1 ? play->dadMap : list == 2 ? play->gfMap : play->boyfriendMap;
    // Each character stays for the song and is updated and drawn every frame.
    const bool added = map && !map->find(name);
    // Room is asked for before the character is loaded, so a refusal comes before any work. A name
    // already in the map is not new and costs nothing, however often a script repeats it.
    if (added) ScriptBudget::check(*script.get_account(), ScriptBudget::Characters, 1);
    play->addCharacterToList(name, list);
    // Looks in the map again, because the call above may not have added the character; only one
    // that is really there is counted.
    if (added && map->find(name)) ScriptBudget::add(*script.get_account(), ScriptBudget::Characters, 1);
  });
}

// The order matters: the name is checked before it is used as a path, the declared size is checked
// before the image is loaded, and the graphic is counted once it exists. The temporary reference
// lasts until the end of the statement, so the raw pointer is valid during countGraphic.
Callable precacheImage(GroovakLua& script) {
  return hostFunction([&script](std::string name) {
    if (!script.checkContentName(name)) return;
    script.checkImagePixels(name);
    script.countGraphic(Paths::returnGraphic(name).get());
  });
}

Callable precacheSound(GroovakLua& script) {
  return hostFunction([&script](std::string name) {
    if (script.checkContentName(name)) CoolUtil::precacheSound(name);
  });
}

// Events take their two values as text. Nil becomes an empty text, and numbers and other values
// are passed in their text form.
std::string eventText(const Value& v) { return v.isNull() ? std::string() : LuaParameterConversion::textOf(v); }

Callable triggerEvent(GroovakLua&) {
  return hostFunction([](std::string name, Value value1, Value value2) {
    if (auto play = PlayState::get_instance()) play->triggerEventNote(name, eventText(value1), eventText(value2));
  });
}

// Only the exact text "dad" selects the opponent; every other target, "Dad" included, passes false
// to moveCamera.
Callable cameraSetTarget(GroovakLua&) {
  return hostFunction([](std::string target) {
    if (auto play = PlayState::get_instance()) play->moveCamera(target == "dad");
  });
}

// cameraFromString falls back to the game camera for unknown names, so the null check matters only
// when no song is running.
Callable cameraShake(GroovakLua&) {
  return hostFunction([](std::string camera, double intensity, double duration) {
    if (auto cam = GroovakLua::cameraFromString(camera)) cam->shake(intensity, duration);
  });
}

// The cast keeps the bits of the signed colour: -65536 becomes 0xFFFF0000, opaque red. A missing
// colour is read as "0xffnull", whose digits stop at "ff", so it gives 0x000000FF with an alpha of
// zero. The nullptr means no completion callback.
Callable cameraFlash(GroovakLua&) {
  return hostFunction([](std::string camera, std::optional<std::string> color, double duration, bool forced) {
    if (auto cam = GroovakLua::cameraFromString(camera))
      cam->flash(static_cast<uint32_t>(GroovakLua::colorFromText(color)), duration, nullptr, forced);
  });
}

// The false asks for a fade out to the colour rather than in from it. Colour handling is the same
// as in cameraFlash.
Callable cameraFade(GroovakLua&) {
  return hostFunction([](std::string camera, std::optional<std::string> color, double duration, bool forced) {
    if (auto cam = GroovakLua::cameraFromString(camera))
      cam->fade(static_cast<uint32_t>(GroovakLua::colorFromText(color)), duration, false, nullptr, forced);
  });
}

// -- Song flow and cut-scenes ---------------------------------------------------------------------------

// After a cut-scene that could not play: the end of the song while ending,
// else the countdown. A script that asks again from the onStartCountdown
// this calls is led on at the next update instead, once it has returned.
int leadingOn = 0;

// leadingOn is above 0 while a call is still on the stack. Say onStartCountdown asks for a video
// that does not exist: startVideo leads on, startCountdown raises the event again, and the script
// asks again. That second call finds 1 and only sets a timer; calling straight through would
// recurse without end.
void leadOn(const Ref<PlayState>& play) {
  if (leadingOn > 0) {
    // The timer holds the song weakly, so it neither keeps a closed song alive nor acts on one
    // that has gone.
    platform::rt::WeakRef<PlayState> weak(play);
    platform::rt::make<flixel::util::FlxTimer>()->start(0, [weak](Value) {
      auto again = weak.lock();
      // The countdown may have started by other means before the timer fires; then there is
      // nothing left to lead on. An ending song goes on regardless of startedCountdown.
      if (again && (again->endingSong || !again->startedCountdown)) leadOn(again);
    });
    return;
  }
  ++leadingOn;
  // The count must come down on an exception too. Left at 1, it would make every later call take
  // the timer path, and the timer's own call would only set another timer.
  try {
    if (play->endingSong) play->endSong();
    else play->startCountdown();
  } catch (...) {
    --leadingOn;
    throw;
  }
  --leadingOn;
}

// Accepts one argument of any kind and ignores it.
Callable startCountdown(GroovakLua&) {
  return hostFunction([](Value) {
    if (auto play = PlayState::get_instance()) play->startCountdown();
  });
}

Callable endSong(GroovakLua&) {
  return hostFunction([]() {
    auto play = PlayState::get_instance();
    if (!play) return;
    play->KillNotes();
    play->endSong();
  });
}

// In flixel, a state with persistentUpdate off stops updating while a substate is open over it, so
// the song does not run on beneath one during the restart.
Callable restartSong(GroovakLua&) {
  return hostFunction([](bool skipTransition) {
    auto play = PlayState::get_instance();
    if (!play) return;
    play->persistentUpdate = false;
    PauseSubState::restartSong(skipTransition);
  });
}

Callable exitSong(GroovakLua&) {
  return hostFunction([](bool skipTransition) {
    auto play = PlayState::get_instance();
    // One switch however often a script asks within the frame.
    if (!play || play->transitioning) return;
    // These flags are static and outlive the call. They have to be set before nextCamera is chosen
    // below, which reads skipNextTransIn.
    if (skipTransition) {
      flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
      flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    }
    PlayState::cancelMusicFadeTween();
    // A skipped transition gets no camera. The flag is tested rather than the argument, so a skip
    // already requested elsewhere counts as well.
    CustomFadeTransition::nextCamera =
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn ? nullptr : play->camOther;
    if (PlayState::isStoryMode) MusicBeatState::switchState(platform::rt::make<StoryMenuState>());
    else MusicBeatState::switchState(platform::rt::make<FreeplayState>());
    if (FlxG::sound) FlxG::sound->playMusic(Value(Paths::music("freakyMenu")), 1, true);
    PlayState::changedDifficulty = false;
    PlayState::chartingMode = false;
    // Set last: if a step above throws, the flag stays clear and a later exitSong can still try.
    play->transitioning = true;
  });
}

Callable getSongPosition(GroovakLua&) {
  return hostFunction([]() { return Conductor::songPosition; });
}

// Every way out of this function with a song running either starts the dialogue or calls leadOn. A
// new early return must do the same, or a script that held the countdown back for the dialogue
// would leave the song waiting.
Callable startDialogue(GroovakLua& script) {
  return hostFunction([&script](std::string dialogueFile, std::optional<std::string> music) {
    auto play = PlayState::get_instance();
    if (!play) return;
    std::string song = PlayState::SONG.isRecord() ? LuaParameterConversion::textOf(PlayState::SONG.get("song")) : "";
    song = lowered(song);
    // Builds the folder name from the song's title: "Bad Day" with the file "intro" gives
    // data/bad-day/intro.json.
    std::replace(song.begin(), song.end(), ' ', '-');
    const std::string relative = "data/" + song + "/" + dialogueFile + ".json";
    // The whole relative path is checked, not just the script's argument, because the song name in
    // it comes from chart data.
    if (!script.checkContentName(relative)) return leadOn(play);
    // A file in the mods folder wins over one of the same name among the game's own assets, which
    // is tried only when the first does not exist.
    std::string path = Paths::modFolders(relative);
    if (!Paths::existsOnDisk(path)) path = Paths::getPath(relative, "TEXT");
    script.luaTrace("Trying to load dialogue: " + path);
    if (!Paths::existsOnDisk(path)) {
      script.luaTrace("Dialogue file not found");
      return leadOn(play);
    }
    Value document = DialogueBoxVeltrum::parseDialogue(path);
    // The file's content can have any shape, so each level is tested before it is used. A document
    // that is not a record, a "dialogue" that is not an array and an empty array all end at the
    // badly formatted message.
    Value lines = document.isRecord() ? document.get("dialogue") : Value();
    if (lines.isArray() && lines.asArray()->get_length() > 0) {
      play->startDialogue(document, music);
      script.luaTrace("Successfully loaded dialogue");
      return;
    }
    // Led on all the same, so a countdown held back for it never stalls.
    script.luaTrace("Your dialogue file is badly formatted!");
    leadOn(play);
  });
}

Callable startVideo(GroovakLua& script) {
  return hostFunction([&script](std::string videoFile) {
    auto play = PlayState::get_instance();
    if (!play) return;
    // The name is checked first, and the && keeps a refused name from being looked up on disk. A
    // refused name and a missing file then take the same path: a message, and the song goes on.
    if (script.checkContentName("videos/" + videoFile) && Paths::existsOnDisk(Paths::video(videoFile))) {
      play->startVideo(videoFile);
      return;
    }
    // Led on all the same, so a countdown held back for it never stalls.
    script.luaTrace("Video file not found: " + videoFile);
    leadOn(play);
  });
}

// -- Random numbers ---------------------------------------------------------------------------------------

template <class T, class Read>
std::vector<T> exclusions(const std::optional<std::string>& text, Read read) {
  std::vector<T> out;
  const std::string list = text.value_or("");
  if (list.empty()) return out;
  // Cuts the list at each comma and keeps the pieces the reader accepts: "3, x,5" read as integers
  // gives 3 and 5. The last piece has no comma after it, so the loop ends only after reading it.
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Only leading white space is removed; what follows the number is left to the reader. A blank
    // piece becomes an empty text.
    const size_t from = piece.find_first_not_of(" \t\n\v\f\r");
    piece = from == std::string::npos ? std::string() : piece.substr(from);
    if (auto value = read(piece)) out.push_back(*value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// A missing max means the largest 32-bit integer. When the exclusions leave nothing to draw, the
// generator's error is caught and min is returned although it is excluded: getRandomInt(1, 3,
// "1,2,3") traces a message and gives 1.
Callable getRandomInt(GroovakLua& script) {
  return hostFunction([&script](int32_t min, std::optional<int32_t> max, std::optional<std::string> exclude) {
    if (!FlxG::random) return min;
    const auto excluded = exclusions<int32_t>(exclude, [](const std::string& p) { return GroovakLua::parseIntPiece(p); });
    try {
      return FlxG::random->int_(min, max.value_or(std::numeric_limits<int32_t>::max()), &excluded);
    } catch (const platform::rt::Error&) {
      script.luaTrace("getRandomInt: every value from " + std::to_string(min) + " to " +
                      std::to_string(max.value_or(std::numeric_limits<int32_t>::max())) + " is excluded");
      return min;
    }
  });
}

// Works like getRandomInt, but a missing max means 1, so getRandomFloat(0) draws between 0 and 1.
Callable getRandomFloat(GroovakLua& script) {
  return hostFunction([&script](double min, std::optional<double> max, std::optional<std::string> exclude) {
    if (!FlxG::random) return min;
    const auto excluded = exclusions<double>(exclude, [](const std::string& p) -> std::optional<double> {
      // parseFloat marks text without a number as NaN. It is dropped because NaN equals no value
      // and could exclude nothing.
      const double v = platform::rt::parseFloat(p);
      return std::isnan(v) ? std::nullopt : std::optional<double>(v);
    });
    try {
      return FlxG::random->float_(min, max.value_or(1), &excluded);
    } catch (const platform::rt::Error&) {
      script.luaTrace("getRandomFloat: no value between the bounds is left by the exclusions");
      return min;
    }
  });
}

// The chance is a percentage, 50 when missing. The comparison is strict: with a chance of 30, a
// draw of 29.9 is true and a draw of 30 is false, and a chance of 0 is never true.
Callable getRandomBool(GroovakLua&) {
  return hostFunction([](std::optional<double> chance) {
    if (!FlxG::random) return false;
    return FlxG::random->float_(0, 100) < chance.value_or(50);
  });
}

// Missing arguments are passed on as empty optionals, so the choice of defaults is left to
// DiscordClient.
Callable changePresence(GroovakLua&) {
  return hostFunction([](std::string details, std::optional<std::string> state, std::optional<std::string> smallImageKey,
                         std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp) {
    DiscordClient::changePresence(details, state, smallImageKey, hasStartTimestamp, endTimestamp);
  });
}

}  // namespace lua_control

// The numbers place these functions among the other families in registration order, which is why
// they jump, for example from 24 to 30 and from 66 to 85. Scripts call the functions by name, so
// renaming an entry breaks them. No entry sets onStack, so these calls all use the general form
// with converted arguments.
std::vector<GroovakLua::Registration> GroovakLua::controlRegistrations() {
  using lua_control::KeyQuery;
  return {
      {22, "mouseClicked", &lua_control::mouseFunction<KeyQuery::JustPressed>},
      {23, "mousePressed", &lua_control::mouseFunction<KeyQuery::Pressed>},
      {24, "mouseReleased", &lua_control::mouseFunction<KeyQuery::Released>},
      {30, "addScore", &lua_control::counter<&PlayState::songScore, true>},
      {31, "addMisses", &lua_control::counter<&PlayState::songMisses, true>},
      {32, "addHits", &lua_control::counter<&PlayState::songHits, true>},
      {33, "setScore", &lua_control::counter<&PlayState::songScore, false>},
      {34, "setMisses", &lua_control::counter<&PlayState::songMisses, false>},
      {35, "setHits", &lua_control::counter<&PlayState::songHits, false>},
      {36, "setHealth", &lua_control::setHealth},
      {37, "addHealth", &lua_control::addHealth},
      {38, "getHealth", &lua_control::getHealth},
      {39, "getColorFromHex", &lua_control::getColorFromHex},
      {40, "keyJustPressed", &lua_control::keyFunction<KeyQuery::JustPressed>},
      {41, "keyPressed", &lua_control::keyFunction<KeyQuery::Pressed>},
      {42, "keyReleased", &lua_control::keyFunction<KeyQuery::Released>},
      {43, "addCharacterToList", &lua_control::addCharacterToList},
      {44, "precacheImage", &lua_control::precacheImage},
      {45, "precacheSound", &lua_control::precacheSound},
      {46, "triggerEvent", &lua_control::triggerEvent},
      {47, "startCountdown", &lua_control::startCountdown},
      {48, "endSong", &lua_control::endSong},
      {49, "restartSong", &lua_control::restartSong},
      {50, "exitSong", &lua_control::exitSong},
      {51, "getSongPosition", &lua_control::getSongPosition},
      {52, "getCharacterX", &lua_control::getCharacterPos<true>},
      {53, "setCharacterX", &lua_control::setCharacterPos<true>},
      {54, "getCharacterY", &lua_control::getCharacterPos<false>},
      {55, "setCharacterY", &lua_control::setCharacterPos<false>},
      {56, "cameraSetTarget", &lua_control::cameraSetTarget},
      {57, "cameraShake", &lua_control::cameraShake},
      {58, "cameraFlash", &lua_control::cameraFlash},
      {59, "cameraFade", &lua_control::cameraFade},
      {60, "setRatingPercent", &lua_control::setRatingPercent},
      {61, "setRatingName", &lua_control::setRatingName},
      {62, "setRatingFC", &lua_control::setRatingFC},
      {63, "getMouseX", &lua_control::mousePosition<true>},
      {64, "getMouseY", &lua_control::mousePosition<false>},
      {65, "characterPlayAnim", &lua_control::characterPlayAnim},
      {66, "characterDance", &lua_control::characterDance},
      {85, "getRandomInt", &lua_control::getRandomInt},
      {86, "getRandomFloat", &lua_control::getRandomFloat},
      {87, "getRandomBool", &lua_control::getRandomBool},
      {88, "startDialogue", &lua_control::startDialogue},
      {89, "startVideo", &lua_control::startVideo},
      {104, "changePresence", &lua_control::changePresence},
  };
}
