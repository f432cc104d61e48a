// The small tables and readers every family of script functions shares:
// colour texts, camera, blend and ease names, integer pieces, content
// names, and the tagged objects, tweens and timers.
#include <cctype>

#include "GameOverSubstate.h"
#include "GroovakLua.h"
#include "ModchartSprite.h"
#include "ModchartText.h"
#include "Paths.h"
#include "PlayState.h"
#include "engine/util/FlxTimer.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"

using platform::rt::Ref;
using platform::rt::Reflection;
using platform::rt::Value;

namespace lua_helpers {

// The range 9 to 13 covers tab, line feed, vertical tab, form feed and carriage return. Unlike
// std::isspace, the test does not depend on the locale and accepts a negative char.
bool isScriptSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string trimmedLower(std::string_view text) {
  // The kept text is the half-open range from "from" to "to". For blank text the two meet and the
  // result is empty.
  size_t from = 0, to = text.size();
  while (from < to && isScriptSpace(text[from])) ++from;
  while (to > from && isScriptSpace(text[to - 1])) --to;
  std::string out(text.substr(from, to - from));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Does not trim, unlike trimmedLower: a camera name with a space around it matches no entry in
// cameraFromString and gets the game camera.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Returns -1 for anything but a hex digit, which colorFromText uses as its stop mark.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace lua_helpers


// Reads hex digits up to the first character that is not one. "FF0000" becomes "0xffFF0000" and
// gives 0xFFFF0000, while "0x80FF0000" keeps its own alpha. A missing colour becomes "0xffnull",
// which stops at the "n" with 255.
int32_t GroovakLua::colorFromText(const std::optional<std::string>& color) {
  std::string text = color ? *color : std::string("null");
  // rfind with position 0 tests only the start of the text. Without the prefix, the text is taken
  // as colour digits that need a full alpha in front.
  if (text.rfind("0x", 0) != 0) text = "0xff" + text;
  uint64_t value = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    const int digit = lua_helpers::hexDigit(text[i]);
    if (digit < 0) break;
    // Clamping at each step keeps long input from wrapping around. Eight digits without "0x"
    // become ten with the added alpha, so "80FFFFFF" ends at 0xFFFFFFFF.
    value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(digit), 0xFFFFFFFFull);
  }
  // A colour with the top alpha bit set comes out negative: 0xFFFF0000 is returned as -65536. The
  // bits are unchanged.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Null comes back without a play state. Otherwise a name that is not known, misspelt or empty
// falls to camGame, so callers cannot tell it from a request for the game camera.
Ref<flixel::FlxCamera> GroovakLua::cameraFromString(const std::string& cam) {
  auto play = PlayState::get_instance();
  if (!play) return nullptr;
  const std::string name = lua_helpers::lower(cam);
  if (name == "camhud" || name == "hud") return play->camHUD;
  if (name == "camother" || name == "other") return play->camOther;
  return play->camGame;
}

platform::display::BlendMode GroovakLua::blendModeFromString(const std::string& blend) {
  using platform::display::BlendMode;
  static const std::pair<const char*, BlendMode> table[] = {
      {"add", BlendMode::ADD},         {"alpha", BlendMode::ALPHA},       {"darken", BlendMode::DARKEN},
      {"difference", BlendMode::DIFFERENCE}, {"erase", BlendMode::ERASE}, {"hardlight", BlendMode::HARDLIGHT},
      {"invert", BlendMode::INVERT},   {"layer", BlendMode::LAYER},       {"lighten", BlendMode::LIGHTEN},
      {"multiply", BlendMode::MULTIPLY}, {"overlay", BlendMode::OVERLAY}, {"screen", BlendMode::SCREEN},
      {"shader", BlendMode::SHADER},   {"subtract", BlendMode::SUBTRACT},
  };
  // Table names are lower case and without outer spaces, so a new entry must be too or it will
  // never match. " Add " is found as "add".
  const std::string name = lua_helpers::trimmedLower(blend);
  for (const auto& [text, mode] : table)
    if (name == text) return mode;
  // "normal" has no entry of its own; it arrives here like a name that is not known.
  return BlendMode::NORMAL;
}

flixel::tweens::EaseFunction GroovakLua::getFlxEaseByString(const std::optional<std::string>& ease) {
  using E = flixel::tweens::FlxEase;
  static const std::pair<const char*, flixel::tweens::EaseFunction> table[] = {
      {"backin", &E::backIn},
      {"backinout", &E::backInOut},
      {"backout", &E::backOut},
      {"bouncein", &E::bounceIn},
      {"bounceinout", &E::bounceInOut},
      {"bounceout", &E::bounceOut},
      {"circin", &E::circIn},
      {"circinout", &E::circInOut},
      {"circout", &E::circOut},
      {"cubein", &E::cubeIn},
      {"cubeinout", &E::cubeInOut},
      {"cubeout", &E::cubeOut},
      {"elasticin", &E::elasticIn},
      {"elasticinout", &E::elasticInOut},
      {"elasticout", &E::elasticOut},
      {"expoin", &E::expoIn},
      {"expoinout", &E::expoInOut},
      {"expoout", &E::expoOut},
      {"quadin", &E::quadIn},
      {"quadinout", &E::quadInOut},
      {"quadout", &E::quadOut},
      {"quartin", &E::quartIn},
      {"quartinout", &E::quartInOut},
      {"quartout", &E::quartOut},
      {"quintin", &E::quintIn},
      {"quintinout", &E::quintInOut},
      {"quintout", &E::quintOut},
      {"sinein", &E::sineIn},
      {"sineinout", &E::sineInOut},
      {"sineout", &E::sineOut},
      {"smootherstepin", &E::smootherStepIn},
      {"smootherstepinout", &E::smootherStepInOut},
      {"smootherstepout", &E::smootherStepOut},
      {"smoothstepin", &E::smoothStepIn},
      {"smoothstepinout", &E::smoothStepInOut},
      {"smoothstepout", &E::smoothStepOut},
  };
  // A missing ease is read as empty text, which matches no entry and so ends as linear. "linear"
  // itself takes the same way.
  const std::string name = lua_helpers::trimmedLower(ease ? *ease : std::string());
  for (const auto& [text, function] : table)
    if (name == text) return function;
  return &E::linear;
}

std::optional<int32_t> GroovakLua::parseIntPiece(std::string_view piece) {
  // Only leading space is skipped here; what follows the number is left for parseInt to judge. The
  // view is cut, not copied.
  size_t from = 0;
  while (from < piece.size() && lua_helpers::isScriptSpace(piece[from])) ++from;
  return platform::rt::parseInt(piece.substr(from));
}

// A refusal is traced, not thrown, so the caller must stop by itself when this returns false.
bool GroovakLua::checkContentName(const std::string& name) {
  if (Paths::isSafeKey(name)) return true;
  luaTrace("\"" + name + "\" is refused: it leads outside the content folders");
  return false;
}

// The limit is in bytes, not characters, and a tag of exactly MAX_TAG_BYTES passes. Unlike
// checkContentName this throws, so the calling function ends here.
void GroovakLua::checkTag(const std::string& tag) {
  if (tag.size() <= MAX_TAG_BYTES) return;
  // The message names the host function being run, or "script" when none is recorded.
  const std::string_view function = ScriptBudget::get_function();
  throw platform::rt::Error(std::string(function.empty() ? std::string_view("script") : function) + ": a tag of " +
                            std::to_string(tag.size()) + " bytes is refused (at most " +
                            std::to_string(MAX_TAG_BYTES) + ")");
}

// -- Tagged objects ---------------------------------------------------------------------------

namespace lua_helpers {

// The list a tagged object joined, else the play state (for objects that
// were put there before the list was remembered).
template <class T>
void leaveList(T& object, PlayState& play) {
  // addedTo does not keep the list alive, so it has to be locked before use and may come back
  // empty.
  Ref<flixel::group::FlxGroup> list = object.addedTo.lock();
  if (!list) list = Ref<flixel::group::FlxGroup>(&play);
  // The second argument asks the group to splice, so the slot is closed up instead of being left
  // empty.
  list->remove(Ref<flixel::FlxBasic>(&object), true);
  object.addedTo = nullptr;
}

}  // namespace lua_helpers

void GroovakLua::resetSpriteTag(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return;
  const Value* found = play->modchartSprites->find(tag);
  if (!found) return;
  // "found" points into the map, and the calls below may change it. The copy also keeps the sprite
  // alive until its tag is gone.
  Value keep = *found;
  if (auto sprite = keep.as<flixel::FlxSprite>()) {
    sprite->kill();
    // The sprite must leave its list before destroy, or the group would go on holding a destroyed
    // member. One that was never added is in no list and skips this.
    if (auto tagged = keep.as<ModchartSprite>(); tagged && tagged->wasAdded) lua_helpers::leaveList(*tagged, *play);
    sprite->destroy();
  }
  // Runs even when the value was no sprite, so the tag is free afterwards in either case.
  play->modchartSprites->remove(tag);
}

void GroovakLua::resetTextTag(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return;
  const Value* found = play->modchartTexts->find(tag);
  if (!found) return;
  // The copy holds the text through kill, leaving its list and destroy, the same order as in
  // resetSpriteTag.
  Value keep = *found;
  if (auto text = keep.as<flixel::text::FlxText>()) {
    text->kill();
    if (auto tagged = keep.as<ModchartText>(); tagged && tagged->wasAdded) lua_helpers::leaveList(*tagged, *play);
    text->destroy();
  }
  play->modchartTexts->remove(tag);
}

Ref<flixel::text::FlxText> GroovakLua::getTextObject(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return nullptr;
  // A script's own text wins over a play state field of the same name. A tag whose value is not a
  // FlxText ends the search with null; the field is not tried.
  if (const Value* text = play->modchartTexts->find(tag)) return text->as<flixel::text::FlxText>();
  if (!Reflection::hasField(*play, tag)) return nullptr;
  return Reflection::getField(*play, tag).as<flixel::text::FlxText>();
}

// -- Tweens and timers ----------------------------------------------------------------------------

void GroovakLua::cancelTween(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return;
  const Value* found = play->modchartTweens->find(tag);
  if (!found) return;
  Value keep = *found;
  // The tag is removed before cancel, so code that cancel or destroy sets off finds it free.
  // "keep" holds the tween meanwhile.
  play->modchartTweens->remove(tag);
  if (auto tween = keep.as<flixel::tweens::FlxTween>()) {
    tween->cancel();
    tween->destroy();
  }
}

void GroovakLua::cancelTimer(const std::string& tag) {
  auto play = PlayState::get_instance();
  if (!play) return;
  const Value* found = play->modchartTimers->find(tag);
  if (!found) return;
  Value keep = *found;
  // Same order as in cancelTween: the tag goes first, then the timer is stopped and destroyed.
  play->modchartTimers->remove(tag);
  if (auto timer = keep.as<flixel::util::FlxTimer>()) {
    timer->cancel();
    timer->destroy();
  }
}

Value GroovakLua::tweenShit(const std::string& tag, const std::string& vars) {
  // The old tween under this tag is stopped before the target is looked up, so it is gone even
  // when null is returned.
  cancelTween(tag);
  auto play = PlayState::get_instance();
  if (!play) return Value();
  std::string path;
  // Spaces are dropped anywhere in the path, so "logo . scale" reads as "logo.scale".
  for (char c : vars)
    if (c != ' ') path += c;
  size_t dot = path.find('.');
  const std::string first = path.substr(0, dot);
  Value base = getInstance();
  Value target;
  // The later assignments win: a tagged text hides a tagged sprite, and both hide a field of the
  // base object.
  if (base.isObject() && Reflection::hasField(*base.asObject(), first)) target = Reflection::getMember(base, first);
  if (const Value* sprite = play->modchartSprites->find(first)) target = *sprite;
  if (const Value* text = play->modchartTexts->find(first)) target = *text;
  // Walks one segment at a time and stops at the first null. For "a.b.c" the dots are at 1 and 3:
  // the first round takes one character from 2, "b", and the second, with no further dot, takes
  // the rest, "c".
  while (dot != std::string::npos && !target.isNull()) {
    const size_t next = path.find('.', dot + 1);
    const std::string segment = path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
    target = Reflection::getMember(target, segment);
    dot = next;
  }
  return target;
}
