/*
 * Lays out a string as a group of glyph sprites, either all at once or one character per timer
 * tick. Both ways skip characters without a glyph, count spaces until the next drawn glyph and
 * place that glyph after the last one. Replacing the text stops the reveal, removes the glyphs and
 * clears the layout counters before building again. A width limit works by rebuilding at a smaller
 * size, and menu lines ease towards their slot on each update.
 */
#include "Alphabet.h"

#include <algorithm>
#include <cmath>

#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::util::FlxTimer;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// The length test matters because find reports an empty string as present in any set.
bool contains(const std::string& set, const std::string& c) { return c.size() == 1 && set.find(c) != std::string::npos; }

std::string lowerCase(std::string c) {
  for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return c;
}

bool isDigit(const std::string& c) { return contains(AlphaCharacter::numbers, c); }
bool isSymbol(const std::string& c) { return contains(AlphaCharacter::symbols, c); }
bool isLetter(const std::string& c) { return contains(AlphaCharacter::alphabet, lowerCase(c)); }

std::vector<std::string> charactersOf(const std::string& text) {
  std::vector<std::string> out;
  out.reserve(text.size());
  // Splits by byte, so a multi-byte UTF-8 character becomes several pieces, none of which is in
  // the glyph sets, and is not drawn.
  for (char c : text) out.emplace_back(1, c);
  return out;
}

}  // namespace

Alphabet::Alphabet(double x, double y, const std::optional<std::string>& text, bool bold, bool typed,
                   double typingSpeed, double textSize)
    : FlxTypedSpriteGroup(x, y),
      textSize(textSize),
      text(text.value_or("")),
      _finalText(text.value_or("")),
      isBold(bold),
      typed(typed),
      _revealSpeed(typingSpeed) {}

void Alphabet::constructed() {
  FlxTypedSpriteGroup::constructed();
  // Empty text counts as finished at once, so code waiting for the end of a reveal is not left
  // waiting.
  if (text.empty()) {
    finishedText = true;
  } else if (typed) {
    startTypedText(_revealSpeed);
  } else {
    addText();
  }
}

void Alphabet::destroy() {
  // A reveal still ticking would add glyphs to a destroyed group.
  killTheTimer();
  lastSprite = nullptr;
  lettersArray.clear();
  dialogueSound = nullptr;
  FlxTypedSpriteGroup::destroy();
}

// In bold text an underscore stands for a space; in normal text it is a symbol with its own glyph.
bool Alphabet::isSpaceLike(const std::string& c) const { return c == " " || (isBold && c == "_"); }

bool Alphabet::isDrawn(const std::string& c) const {
  if (isBold && isSpaceLike(c)) return false;
  return isDigit(c) || isSymbol(c) || isLetter(c);
}

// Anything that is neither digit nor symbol is taken as a letter, so callers test isDrawn first.
// The glyph takes the textSize of this moment; a later change needs a rebuild.
Ref<AlphaCharacter> Alphabet::makeGlyph(const std::string& c, double x, double y, int32_t row) {
  auto glyph = make<AlphaCharacter>(x, y, textSize);
  glyph->row = row;
  if (isBold) {
    if (isDigit(c))
      glyph->createBoldNumber(c);
    else if (isSymbol(c))
      glyph->createBoldSymbol(c);
    else
      glyph->createBoldLetter(c);
  } else {
    if (isDigit(c))
      glyph->createNumber(c);
    else if (isSymbol(c))
      glyph->createSymbol(c);
    else
      glyph->createLetter(c);
  }
  return glyph;
}

void Alphabet::changeText(const std::string& newText, double newTypingSpeed) {
  // A reveal still running would mix its glyphs into the new text, and
  // typed glyphs are not in lettersArray: stop it and clear every glyph.
  killTheTimer();
  // A new text starts again from the unshrunk size, so a short one is not left small by a long one
  // before it. During a fitting pass this is skipped, as it would undo the shrink.
  if (_maxWidth > 0 && !_fitting) textSize = _naturalTextSize;
  if (group) {
    // Loops over a copy, because remove with splice takes entries out of the members list.
    std::vector<Ref<AlphaCharacter>> glyphs(group->members.begin(), group->members.end());
    for (auto& glyph : glyphs) {
      if (!glyph) continue;
      remove(glyph, true);
      glyph->destroy();
    }
  }
  lettersArray.clear();
  splitWords.clear();
  finishedText = false;
  lastSprite = nullptr;
  loopNum = 0;
  xPos = 0;
  curRow = 0;
  consecutiveSpaces = 0;
  xPosResetted = false;

  double keptX = x;
  // The group is built at x 0 and then moved back, which carries the new glyphs along with it.
  set_x(0);
  _finalText = text = newText;
  // -1 means keep the current typing speed.
  if (newTypingSpeed != -1) typingSpeed = newTypingSpeed;
  if (text.empty()) {
    finishedText = true;
  } else if (typed) {
    startTypedText(typingSpeed);
  } else {
    addText();
  }
  set_x(keptX);
  if (!_fitting) fitToMaxWidth();
}

double Alphabet::set_maxWidth(double width) {
  // The natural size is noted only when no limit was in force; with one, textSize may already be
  // shrunk and would be mistaken for the natural size.
  if (_maxWidth <= 0) _naturalTextSize = textSize;
  _maxWidth = width > 0 ? width : 0;
  if (!typed) changeText(text);
  return _maxWidth;
}

double Alphabet::menuLineRoom(double xAdd) {
  constexpr double kSlotX = 90, kRowStep = 20, kRowsBelowOnScreen = 2, kMargin = 10;
  // Mirrors the x that update gives a menu line two slots below the selection. On a 1280 wide
  // screen with xAdd 200 this is 1280 - (90 + 40 + 200) - 10 = 940.
  return flixel::FlxG::width - (kSlotX + kRowStep * kRowsBelowOnScreen + xAdd) - kMargin;
}

void Alphabet::fitToMaxWidth() {
  if (_maxWidth <= 0 || typed || text.empty()) return;
  // While set, changeText neither restores the natural size nor calls back into this method, which
  // would otherwise recurse.
  _fitting = true;
  // Glyph offsets do not all scale, so a second pass takes up what is left.
  for (int pass = 0; pass < 3 && get_width() > _maxWidth; ++pass) {
    // Text 800 wide with a limit of 600 is scaled by 0.75, then rebuilt and measured again, up to
    // three times.
    textSize *= _maxWidth / get_width();
    changeText(text);
  }
  _fitting = false;
}

void Alphabet::addText() {
  splitWords = charactersOf(_finalText);
  double running = 0;
  for (const std::string& c : splitWords) {
    if (isSpaceLike(c)) ++consecutiveSpaces;
    if (!isDrawn(c)) continue;
    // Members hold screen positions, so the group's x is taken off here; add puts it back on the
    // new glyph.
    if (lastSprite) running = lastSprite->x - x + lastSprite->get_width();
    if (consecutiveSpaces > 0) {
      // Two spaces at size 0.5 make a gap of 2 * 40 * 0.5 = 40. Trailing spaces add nothing, since
      // no glyph follows them.
      running += consecutiveSpaces * 40 * textSize;
      consecutiveSpaces = 0;
    }
    auto glyph = makeGlyph(c, running, 0, 0);
    add(glyph);
    lettersArray.push_back(glyph);
    lastSprite = glyph;
  }
}

void Alphabet::startTypedText(double speed) {
  _finalText = text;
  splitWords = charactersOf(_finalText);
  // With no speed the whole text is revealed in this call. The loop ends because each timerCheck
  // moves loopNum on by at least one, and passing no timer leaves a single sound for the whole
  // text.
  if (speed <= 0) {
    while (!finishedText) timerCheck(nullptr);
    playTypingSound();
    return;
  }
  _revealSpeed = speed;  // this reveal's; the field typingSpeed is for replacements
  typeTimer = make<FlxTimer>();
  typeTimer->start(0.1, platform::rt::Callable::bind(this, &Alphabet::onStarterTimer), 1);
}

void Alphabet::onStarterTimer(Ref<FlxTimer> timer) {
  (void)timer;
  typeTimer = make<FlxTimer>();
  // A loop count of 0 repeats without end; timerCheck cancels the timer after the last character.
  typeTimer->start(_revealSpeed, platform::rt::Callable::bind(this, &Alphabet::timerCheck), 0);
}

void Alphabet::startNewLine() {
  yMulti += 1;
  // Makes the next glyph start at xPos 0 instead of after the last glyph of the line before.
  xPosResetted = true;
  xPos = 0;
  curRow += 1;
  if (curRow == 2) set_y(y + LONG_TEXT_ADD);  // the third line: once per build
}

void Alphabet::playTypingSound() {
  // Stops the previous sound, so quick reveals do not pile up copies of it.
  if (dialogueSound) dialogueSound->stop();
  if (flixel::FlxG::sound) dialogueSound = flixel::FlxG::sound->play(platform::rt::Value(Paths::sound("dialogue")));
}

void Alphabet::timerCheck(Ref<FlxTimer> timer) {
  const int32_t length = static_cast<int32_t>(splitWords.size());
  // A backslash followed by "n" is a line break written as two characters. The bound keeps the
  // second read in range: with 5 characters the last pair starts at 3.
  if (loopNum <= length - 2 && splitWords[loopNum] == "\\" && splitWords[loopNum + 1] == "n") {
    loopNum += 2;
    startNewLine();
  } else if (loopNum < length && xPos >= flixel::FlxG::width * 0.65 && splitWords[loopNum] == " ") {
    // Past 65% of the screen width, 832 of 1280, the next space becomes a line break and is itself
    // dropped. Words are therefore not split.
    loopNum += 1;
    startNewLine();
  }
  // Tested again because a break may have used up the last characters. Otherwise the character
  // after the break appears in this same tick.
  if (loopNum < length) {
    const std::string& c = splitWords[loopNum];
    if (isSpaceLike(c)) ++consecutiveSpaces;
    if (isDrawn(c)) {
      if (lastSprite && !xPosResetted) {
        lastSprite->updateHitbox();
        // xPos advances by the previous glyph's width plus 3, so it is the start of the glyph
        // about to be made.
        xPos += lastSprite->get_width() + 3;
      } else {
        xPosResetted = false;
      }
      if (consecutiveSpaces > 0) {
        xPos += consecutiveSpaces * 20 * textSize;
        consecutiveSpaces = 0;
      }
      auto glyph = makeGlyph(c, xPos, 55 * yMulti, curRow);
      // Shifts the drawn glyph alone; xPos stays free of the 90, so the margin does not add up
      // along the line.
      glyph->x += 90;
      if (timer) playTypingSound();
      add(glyph);
      lastSprite = glyph;
    }
  }
  loopNum += 1;
  if (loopNum >= length) {
    if (timer) {
      // Cleared before the timer is destroyed, so a later killTheTimer finds nothing to stop
      // twice.
      typeTimer = nullptr;
      timer->cancel();
      timer->destroy();
    }
    finishedText = true;
  }
}

void Alphabet::killTheTimer() {
  if (!typeTimer) return;
  Ref<FlxTimer> timer = typeTimer;
  typeTimer = nullptr;
  timer->cancel();
  timer->destroy();
}

double Alphabet::menuSlotY(double slot) const {
  // One slot is 1.3 * yMult high. On a 720 high screen with yMult 120 and yAdd 0, slot 0 is at
  // 345.6 and slot 1 at 501.6.
  const double scaledY = flixel::math::FlxMath::remapToRange(slot, 0, 1, 0, 1.3);
  return scaledY * yMult + flixel::FlxG::height * 0.48 + yAdd;
}

void Alphabet::update(double elapsed) {
  if (isMenuItem) {
    // The share of the remaining way covered this frame: about 0.16 at 60 frames a second. The
    // clamp makes a long frame land on the target rather than overshoot it.
    double t = std::clamp(elapsed * 9.6, 0.0, 1.0);
    set_y(y + (menuSlotY(targetY) - y) * t);
    // Minus infinity means no forced x; any other value pins the line there without easing.
    if (forceX != -std::numeric_limits<double>::infinity())
      set_x(forceX);
    else
      set_x(x + (targetY * 20 + 90 + xAdd - x) * t);
  }
  FlxTypedSpriteGroup::update(elapsed);
}

RT_REFLECT(Alphabet, "Alphabet") {
  using platform::rt::Value;
  using T = Alphabet;
  c.constructor<double, double, std::optional<std::string>, bool, bool, double, double>(
      {0.0, 0.0, Value(""), false, false, 0.05, 1.0});
  c.field("delay", &T::delay);
  c.field("paused", &T::paused);
  c.field("forceX", &T::forceX);
  c.field("targetY", &T::targetY);
  c.field("yMult", &T::yMult);
  c.field("xAdd", &T::xAdd);
  c.field("yAdd", &T::yAdd);
  c.field("isMenuItem", &T::isMenuItem);
  c.field("textSize", &T::textSize);
  c.field("text", &T::text);
  c.field("_finalText", &T::_finalText);
  c.field("yMulti", &T::yMulti);
  c.field("lastSprite", &T::lastSprite);
  c.field("xPosResetted", &T::xPosResetted);
  c.field("splitWords", &T::splitWords);
  c.field("isBold", &T::isBold);
  c.field("lettersArray", &T::lettersArray);
  c.field("finishedText", &T::finishedText);
  c.field("typed", &T::typed);
  c.field("typingSpeed", &T::typingSpeed);
  c.field("loopNum", &T::loopNum);
  c.field("xPos", &T::xPos);
  c.field("curRow", &T::curRow);
  c.field("dialogueSound", &T::dialogueSound);
  c.field("consecutiveSpaces", &T::consecutiveSpaces);
  c.field("typeTimer", &T::typeTimer);
  c.field("LONG_TEXT_ADD", &T::LONG_TEXT_ADD);
  c.method("changeText", &T::changeText, {Value(), -1.0});
  c.method("addText", &T::addText);
  c.method("startTypedText", &T::startTypedText);
  // Called without a timer, this takes one step of the reveal with no typing sound.
  c.method("timerCheck", &T::timerCheck, {Value()});
  c.method("killTheTimer", &T::killTheTimer);
  c.method("update", &T::update);
  c.method("destroy", &T::destroy);
}
