// The tween and timer functions of GroovakLua: property tweens of objects
// and receptors, colour tweens, countdown timers, each kept by tag in the
// play state, with their completions told to every running script.
#include <algorithm>
#include <cmath>

#include "GroovakLua.h"
#include "PlayState.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/lua/LuaConvert.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Reflection.h"

using platform::lua::LuaParameterConversion;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace lua_tweens {

template <class F>
Callable hostFunction(F&& f) {
  return Callable::from<LuaParameterConversion>(std::forward<F>(f));
}

// Takes `tag` out of `map` while it still names `object`: an entry a
// handler filed anew under the same tag stays.
bool forget(const PlayState::Map& map, const std::string& tag, const Value& object) {
  const Value* found = map->find(tag);
  // The objects are compared by identity, so the result is false both for a missing tag and for
  // one that now names another object.
  if (!found || found->asObject().get() != object.asObject().get()) return false;
  map->remove(tag);
  return true;
}

// The completion of a script tween: it holds the tag, and the tween's part
// of its script's budget (given back when the tween lets go of it), and
// reaches the running song play, if any.
Callable tweenCompletion(const std::string& tag, ScriptBudget::ShareRef share) {
  // The share is never read here: capturing it ties its lifetime to that of the callback.
  return Callable::from([tag, share = std::move(share)](Value tween) {
    auto play = PlayState::get_instance();
    if (!play) return;
    // The entry goes before the scripts are told, so a handler may start a new tween under the
    // same tag without losing it when this call returns.
    forget(play->modchartTweens, tag, tween);
    play->callOnLuas("onTweenCompleted", Array::of({Value(tag)}));
  });
}

Callable timerCompletion(const std::string& tag, ScriptBudget::ShareRef share) {
  return Callable::from([tag, share = std::move(share)](Value value) {
    auto play = PlayState::get_instance();
    auto timer = value.as<flixel::util::FlxTimer>();
    if (!play || !timer) return;
    // A looping timer comes through here once per loop, and its tag is freed only by the last one.
    // Scripts get the tag, the loop count and the loops left: for 3 loops, the first call passes 3
    // and 2.
    if (timer->finished) forget(play->modchartTimers, tag, value);
    play->callOnLuas("onTimerCompleted",
                     Array::of({Value(tag), Value(timer->loops), Value(timer->loops - timer->get_elapsedLoops())}));
  });
}

// Builds the options both kinds of tween share. The tag is checked before a tween share is taken,
// and the share moves into the completion, so the account is charged for as long as that callback
// lives.
platform::rt::Ref<platform::rt::Record> optionsFor(GroovakLua& script, const std::string& tag,
                                                   const std::optional<std::string>& ease) {
  GroovakLua::checkTag(tag);
  auto share = ScriptBudget::take(script.get_account(), ScriptBudget::Tweens, 1);
  return platform::rt::Record::of({{"ease", Value(Callable::function(GroovakLua::getFlxEaseByString(ease)))},
                                   {"onComplete", Value(tweenCompletion(tag, std::move(share)))}});
}

// A tween of `property` of `target` towards `value`, checked first: a target
// without a number there, or a value that is no number, starts nothing.
void startTween(GroovakLua& script, const std::string& tag, const Value& target, const char* property,
                const Value& value, double duration, const std::optional<std::string>& ease, const std::string& what) {
  // The property is read through reflection because the target can be any object a script names;
  // this is also where a property that does not exist is caught.
  const Value current = Reflection::getMember(target, property);
  if (!current.isNumber()) {
    script.luaTrace(what + " has no number in \"" + property + "\" to tween");
    return;
  }
  if (!value.isNumber()) {
    script.luaTrace("The tween " + tag + " needs a number to reach, not " +
                    (value.isNull() ? std::string("nil") : LuaParameterConversion::textOf(value)));
    return;
  }
  // The options come after both checks because making them takes a share of the script's budget; a
  // tween that is turned down costs nothing.
  auto options = optionsFor(script, tag, ease);
  auto tween = flixel::tweens::FlxTween::tween(target, platform::rt::Record::of({{property, value}}), duration, options);
  // Filed under the tag, where the completion later looks for this very object.
  if (auto play = PlayState::get_instance()) play->modchartTweens->set(tag, Value(tween));
}

// The property is a template argument so that each one yields a plain function of the shape the
// registration table takes, without a captured name.
template <const char* Property>
Callable doTween(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string vars, Value value, double duration,
                                std::optional<std::string> ease) {
    Value target = GroovakLua::tweenShit(tag, vars);
    // This test has to come before startTween, which reads a member of the target at once.
    if (target.isNull()) return script.luaTrace("Couldnt find object: " + vars);
    startTween(script, tag, target, Property, value, duration, ease, vars);
  });
}

template <const char* Property>
Callable noteTween(GroovakLua& script) {
  return hostFunction([&script](std::string tag, int32_t note, Value value, double duration,
                                std::optional<std::string> ease) {
    // Whatever ran under this tag is cancelled first, so it stops even when the checks below keep
    // the new tween from starting.
    GroovakLua::cancelTween(tag);
    auto play = PlayState::get_instance();
    if (!play) return;
    const int32_t count = play->strumLineNotes ? static_cast<int32_t>(play->strumLineNotes->members.size()) : 0;
    // Beyond telling the script, this keeps the remainder below from dividing by zero.
    if (count == 0) return script.luaTrace("The receptors are not built yet: the tween " + tag + " is not started");
    // Any number lands on a receptor: with 8 of them, 9 wraps to 1, while a negative note is
    // raised to 0 first, since the remainder of a negative number would be no valid index.
    const int32_t index = std::max(note, 0) % count;
    Ref<StrumNote> receptor = play->strumLineNotes->members[static_cast<size_t>(index)];
    // A slot of the group can be empty even though the index is in range.
    if (!receptor) return;
    startTween(script, tag, Value(receptor), Property, value, duration, ease, "Receptor " + std::to_string(index));
  });
}

// Named arrays rather than literals, because a string literal cannot be a template argument while
// the address of a constant at namespace scope can.
constexpr char kX[] = "x";
constexpr char kY[] = "y";
constexpr char kAngle[] = "angle";
constexpr char kAlpha[] = "alpha";
constexpr char kZoom[] = "zoom";
constexpr char kDirection[] = "direction";

int32_t alphaByte(double alpha) {
  // NaN has to be caught first: it would pass through the clamp, and casting it to an integer is
  // undefined.
  if (std::isnan(alpha)) return 0;
  // Rounds to the nearest step and clamps before the cast, so large values cannot overflow it: 0.5
  // gives 128, 2 gives 255 and -1 gives 0.
  return static_cast<int32_t>(std::clamp(std::floor(alpha * 255 + 0.5), 0.0, 255.0));
}

Callable doTweenColor(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::string vars, std::optional<std::string> targetColor,
                                double duration, std::optional<std::string> ease) {
    Value target = GroovakLua::tweenShit(tag, vars);
    if (target.isNull()) return script.luaTrace("Couldnt find object: " + vars);
    const auto to = static_cast<uint32_t>(GroovakLua::colorFromText(targetColor));
    const Value color = Reflection::getMember(target, "color");
    const Value alpha = Reflection::getMember(target, "alpha");
    const uint32_t rgb = color.isNumber() ? static_cast<uint32_t>(color.asInt()) & 0xFFFFFFu : 0u;
    // The start colour takes its top byte from the target's alpha, not from its colour: 0xFF8800
    // at alpha 0.5 starts from 0x80FF8800. A target without these numbers starts from black or
    // from fully transparent.
    const uint32_t from = rgb | (static_cast<uint32_t>(alphaByte(alpha.isNumber() ? alpha.asFloat() : 0)) << 24);
    auto options = optionsFor(script, tag, ease);
    auto tween = flixel::tweens::FlxTween::color(target.as<flixel::FlxSprite>(), duration, from, to, options);
    if (auto play = PlayState::get_instance()) play->modchartTweens->set(tag, Value(tween));
  });
}

Callable cancelTween(GroovakLua&) {
  return hostFunction([](std::string tag) { GroovakLua::cancelTween(tag); });
}

Callable runTimer(GroovakLua& script) {
  return hostFunction([&script](std::string tag, std::optional<double> time, std::optional<int32_t> loops) {
    const double seconds = time.value_or(1);
    const int32_t count = loops.value_or(1);
    // The old timer of this tag is cancelled before the arguments are judged, so a refused call
    // still stops it.
    GroovakLua::cancelTimer(tag);
    // A count of 0 means endless, so only together with a time of 0 is it refused; a time of 0
    // with a set number of loops goes ahead.
    if (seconds == 0 && count == 0)
      return script.luaTrace("runTimer: an endless timer needs a time above 0; " + tag + " is not started");
    auto play = PlayState::get_instance();
    if (!play) return;
    GroovakLua::checkTag(tag);
    // Taken after the tag check and moved into the callback, so the share is held as long as the
    // timer keeps that callback.
    auto share = ScriptBudget::take(script.get_account(), ScriptBudget::Timers, 1);
    auto timer = platform::rt::make<flixel::util::FlxTimer>();
    timer->start(seconds, timerCompletion(tag, std::move(share)), count);
    play->modchartTimers->set(tag, Value(timer));
  });
}

Callable cancelTimer(GroovakLua&) {
  return hostFunction([](std::string tag) { GroovakLua::cancelTimer(tag); });
}

}  // namespace lua_tweens

// The rows for one family share a single body and differ only in the property named by the
// template argument; a further number property needs a name array above and a row here.
std::vector<GroovakLua::Registration> GroovakLua::tweenRegistrations() {
  using lua_tweens::doTween;
  using lua_tweens::noteTween;
  return {
      {12, "doTweenX", &doTween<lua_tweens::kX>},
      {13, "doTweenY", &doTween<lua_tweens::kY>},
      {14, "doTweenAngle", &doTween<lua_tweens::kAngle>},
      {15, "doTweenAlpha", &doTween<lua_tweens::kAlpha>},
      {16, "doTweenZoom", &doTween<lua_tweens::kZoom>},
      {17, "doTweenColor", &lua_tweens::doTweenColor},
      {18, "noteTweenX", &noteTween<lua_tweens::kX>},
      {19, "noteTweenY", &noteTween<lua_tweens::kY>},
      {20, "noteTweenAngle", &noteTween<lua_tweens::kAngle>},
      {21, "noteTweenDirection", &noteTween<lua_tweens::kDirection>},
      {25, "noteTweenAngle", &noteTween<lua_tweens::kAngle>},
      {26, "noteTweenAlpha", &noteTween<lua_tweens::kAlpha>},
      {27, "cancelTween", &lua_tweens::cancelTween},
      {28, "runTimer", &lua_tweens::runTimer},
      {29, "cancelTimer", &lua_tweens::cancelTimer},
  };
}
