/*
 * Reveals and wipes a stored text by moving one number, `_length`, and showing that many
 * characters of it. `start`, `erase` and `skip` merely set flags and `_length`; `update` then runs
 * the wait, advances the clock, turns elapsed delays into characters, composes the shown string
 * and last of all reports completion or erasure. Typing may lead to a wait and then to erasing
 * when `autoErase` is set. Lengths count code points, and `_offsets` maps them to bytes.
 */
#include "engine/addons/text/FlxTypeText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxUnicodeUtil.h"
#include "platform/display/TextField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Value.h"

namespace flixel::addons::text {

using flixel::util::FlxUnicodeUtil;

std::string FlxTypeText::helperString;

// The base class gets an empty string, so none of the text shows until typing starts.
FlxTypeText::FlxTypeText(double x, double y, int32_t width, const std::string& text, int32_t size, bool embeddedFont)
    : FlxText(x, y, width, std::string(), size, embeddedFont) {
  setFinalText(text);
}

// `_finalText` and `_offsets` must change together, which is why the text is replaced here. A
// one-byte letter followed by a two-byte one gives the offsets 0, 1 and 3: two characters plus the
// end. `_length` is left alone, so callers must keep it within the new text.
void FlxTypeText::setFinalText(std::string text) {
  _finalText = std::move(text);
  _offsets.clear();
  size_t pos = 0;
  while (pos < _finalText.size()) {
    _offsets.push_back(pos);
    pos += FlxUnicodeUtil::decodeAt(_finalText, pos).size;
  }
  _offsets.push_back(_finalText.size());
}

std::string FlxTypeText::finalPrefix(int32_t count) const {
  count = std::clamp(count, 0, finalLength());
  // Cuts at the start of a character, so a multi-byte one is never split.
  return _finalText.substr(0, _offsets[static_cast<size_t>(count)]);
}

void FlxTypeText::start(std::optional<double> delayArg, bool forceRestart, bool autoEraseArg,
                        std::optional<std::vector<int32_t>> skipKeysArg, platform::rt::Callable callback) {
  if (delayArg) delay = *delayArg;
  _typing = true;
  _erasing = false;
  paused = false;
  _waiting = false;
  // Without a restart typing goes on from the current `_length`, for example halfway through an
  // interrupted erase.
  if (forceRestart) {
    set_text("");
    _length = 0;
  }
  autoErase = autoEraseArg;
  if (skipKeysArg) skipKeys = std::move(*skipKeysArg);
  if (callback) completeCallback = callback;
  insertBreakLines();
}

void FlxTypeText::erase(std::optional<double> delayArg, bool forceRestart,
                        std::optional<std::vector<int32_t>> skipKeysArg, platform::rt::Callable callback) {
  _erasing = true;
  _typing = false;
  paused = false;
  _waiting = false;
  if (delayArg) eraseDelay = *delayArg;
  // Without a restart only the characters typed so far are wiped.
  if (forceRestart) {
    _length = finalLength();
    set_text(_finalText);
  }
  if (skipKeysArg) skipKeys = std::move(*skipKeysArg);
  eraseCallback = callback;
}

void FlxTypeText::resetText(const std::string& value) {
  std::string finalText = value;  // may be the shown text itself, cleared below
  set_text("");
  setFinalText(std::move(finalText));
  _typing = false;
  _erasing = false;
  paused = false;
  _waiting = false;
  _length = 0;
}

// Moves `_length` and leaves the rest to `update`, which calls this first: the same update shows
// the new text and, if it was typing or erasing, reports the end. This works while paused too.
void FlxTypeText::skip() {
  if (_erasing || _waiting) {
    _length = 0;
    _waiting = false;
  } else if (_typing) {
    _length = finalLength();
  }
}

void FlxTypeText::setTypingVariation(double amount, bool on) {
  _typingVariation = on;
  _typeVarPercent = std::clamp(amount, 0.0, 1.0);
}

flixel::text::FlxText* FlxTypeText::applyMarkup(const std::string& input, const std::vector<MarkerRef>& rules) {
  FlxText::applyMarkup(input, rules);
  // Passes the shown text itself, the case `resetText` makes its copy for. The sprite is empty
  // afterwards until `start` is called.
  resetText(text);
  return this;
}

// Fixes the wraps in advance, so that a word does not jump to the next line while it is being
// typed. It measures with the real text field and the present `prefix`, so set the prefix before
// `start`. The shown text is put back at the end.
void FlxTypeText::insertBreakLines() {
  const std::string saved = text;
  // Code point index of the last space among the first `last` characters.
  auto lastSpaceBefore = [this](int32_t last) {
    for (int32_t i = std::min(last, finalLength()) - 1; i >= 0; --i)
      if (_finalText[_offsets[static_cast<size_t>(i)]] == ' ') return i;
    return -1;
  };
  int32_t last = finalLength();
  // Goes from the last space to the first; each index found is smaller than the one before, so the
  // loop ends. A space at index 0 is left as it is.
  while ((last = lastSpaceBefore(last)) > 0) {
    set_text(prefix + _finalText);
    const int32_t before = textField->get_numLines();
    const size_t at = _offsets[static_cast<size_t>(last)];
    // One byte replaces one byte, so offsets and `_length` stay valid. If "hello big world" wraps
    // after "big", a break there keeps 2 lines and is accepted, while one after "hello" would make
    // 3 and is rejected.
    std::string candidate = _finalText.substr(0, at) + "\n" + _finalText.substr(at + 1);
    set_text(prefix + candidate);
    const int32_t after = textField->get_numLines();
    // Breaking here adds no line: the field already wraps at this space.
    if (before == after) setFinalText(std::move(candidate));
  }
  set_text(saved);
}

void FlxTypeText::onComplete() {
  _timer = 0;
  // Cleared before the callback, so a `start` made inside it is not undone.
  _typing = false;
  stopTypingSounds();
  if (completeCallback) completeCallback();
  // Read after the callback, which can therefore still switch it.
  if (autoErase) {
    if (waitTime <= 0) {
      _erasing = true;
    } else {
      _waitTimer = waitTime;
      _waiting = true;
    }
  }
}

void FlxTypeText::onErased() {
  _timer = 0;
  // Cleared before the callback, so the callback can begin the next round with `start` or `erase`.
  _erasing = false;
  if (eraseCallback) eraseCallback();
}

void FlxTypeText::updateWait(double elapsed) {
  // A pause freezes the remaining wait rather than ending it.
  if (!_waiting || paused) return;
  _waitTimer -= elapsed;
  if (_waitTimer <= 0) {
    _waiting = false;
    _erasing = true;
  }
}

void FlxTypeText::advance() {
  const double typeDelay = std::max(delay, MIN_DELAY);
  const double wipeDelay = std::max(eraseDelay, MIN_DELAY);
  bool advanced = false;
  // Whole steps on the clock, counted as a real number first so that a tiny
  // delay cannot overflow the conversion.
  auto steps = [this](double d, int32_t room) {
    double whole = std::floor(_timer / d);
    return whole >= room ? room : static_cast<int32_t>(whole);
  };
  if (_typing && _timer >= typeDelay) {
    // A long frame reveals several characters: with a delay of 0.05 and 0.12 on the clock, two
    // appear and 0.02 is carried over.
    _length += steps(typeDelay, finalLength() - _length);
    _length = std::min(_length, finalLength());
    advanced = true;
  }
  if (_erasing && _timer >= wipeDelay) {
    _length -= steps(wipeDelay, _length);
    _length = std::max(_length, 0);
    advanced = true;
  }
  if (!advanced) return;
  const double d = _typing ? typeDelay : wipeDelay;
  if (_typingVariation) {
    const double spread = d * _typeVarPercent / 2;
    // Starting the clock off zero varies the next gap: a delay of 0.05 at 0.5 gives a spread of
    // 0.0125, so the next character takes 0.0375 to 0.0625 seconds. The remainder is dropped in
    // this case.
    _timer = FlxG::random->float_(-spread, spread);
  } else {
    _timer = std::fmod(_timer, d);
  }
  playTypingSound();
}

void FlxTypeText::composeShownText(double elapsed) {
  // The string is shared by all instances, so it has to be used before another one updates.
  helperString = prefix + finalPrefix(_length);
  if (!showCursor) return;
  _cursorTimer += elapsed;
  // A cursor before a line break would wrap onto the next line.
  const bool beforeBreak = _length < finalLength() && _finalText[_offsets[static_cast<size_t>(_length)]] == '\n';
  // The cursor is hidden for the first half of each blink period and shown for the second. Only
  // its first character is used, however long the string is.
  if (_cursorTimer > cursorBlinkSpeed / 2 && !beforeBreak && !cursorCharacter.empty())
    helperString += cursorCharacter.substr(0, FlxUnicodeUtil::decodeAt(cursorCharacter, 0).size);
  if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
}

void FlxTypeText::update(double elapsed) {
  if (!skipKeys.empty() && FlxG::keys && FlxG::keys->anyJustPressed(skipKeys)) skip();
  // Comes before the clocks, so the update that ends the wait already counts towards erasing.
  updateWait(elapsed);
  if (!_waiting && !paused) {
    // The clock stops once there is nothing left to type, and likewise below when nothing is left
    // to erase.
    if (_typing && _length < finalLength()) _timer += elapsed;
    if (_erasing && _length > 0) _timer += elapsed;
  }
  if (_typing || _erasing) advance();
  composeShownText(elapsed);
  // Sets the text only when it differs, sparing the field needless work on idle frames.
  if (helperString != text) set_text(helperString);
  // Must come before the erase check: an empty text with `autoErase` and no wait time then
  // completes and is erased in one update.
  if (_length >= finalLength() && _typing && !_waiting && !_erasing) onComplete();
  if (_length == 0 && _erasing && !_typing && !_waiting) onErased();
  FlxSprite::update(elapsed);
}

}  // namespace flixel::addons::text

RT_REFLECT(flixel::addons::text::FlxTypeText, "flixel.addons.text.FlxTypeText") {
  using platform::rt::Value;
  using T = flixel::addons::text::FlxTypeText;
  const Value none;
  // The two defaults belong to the last two parameters, `size` and `embeddedFont`, and must match
  // the header.
  c.constructor<double, double, int32_t, std::string, int32_t, bool>({8, true});
  c.field("delay", &T::delay);
  c.field("eraseDelay", &T::eraseDelay);
  c.field("showCursor", &T::showCursor);
  c.field("cursorCharacter", &T::cursorCharacter);
  c.field("cursorBlinkSpeed", &T::cursorBlinkSpeed);
  c.field("prefix", &T::prefix);
  c.field("autoErase", &T::autoErase);
  c.field("waitTime", &T::waitTime);
  c.field("paused", &T::paused);
  c.field("finishSounds", &T::finishSounds);
  c.field("skipKeys", &T::skipKeys);
  c.field("completeCallback", &T::completeCallback);
  c.field("eraseCallback", &T::eraseCallback);
  c.field("_finalText", &T::_finalText);
  c.field("_timer", &T::_timer);
  c.field("_waitTimer", &T::_waitTimer);
  c.field("_length", &T::_length);
  c.field("_typing", &T::_typing);
  c.field("_erasing", &T::_erasing);
  c.field("_waiting", &T::_waiting);
  c.field("_cursorTimer", &T::_cursorTimer);
  c.field("_typingVariation", &T::_typingVariation);
  c.field("_typeVarPercent", &T::_typeVarPercent);
  c.staticField("helperString", &T::helperString);
  // An empty value stands for an argument left out, so `start` keeps the current delay, keys and
  // callback, as its defaults in the header do.
  c.method("start", &T::start, {none, false, false, none, none});
  c.method("erase", &T::erase, {none, false, none, none});
  c.method("resetText", &T::resetText);
  c.method("skip", &T::skip);
  c.method("setTypingVariation", &T::setTypingVariation, {0.5, true});
  c.method("applyMarkup", &T::applyMarkup);
  c.method("update", &T::update);
  c.method("insertBreakLines", &T::insertBreakLines);
  c.method("onComplete", &T::onComplete);
  c.method("onErased", &T::onErased);
}
