/*
 * Turns one character into an animated, scaled and placed sprite. Construction loads the shared
 * atlas and fixes the scale; one of the create methods then picks the frame prefix, plays it and
 * adjusts the position. The animation must come first, because placement depends on the height of
 * the frame that is showing. Normal glyphs are set on a common bottom edge, while bold symbols are
 * nudged from the position they were given.
 */
#include "AlphaCharacter.h"

#include <cctype>
#include <cmath>

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/runtime/ClassBuilder.h"

// Lower case only: a caller has to lower a letter before looking it up here.
const std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string AlphaCharacter::numbers = "1234567890";
// A character missing from all three sets, such as "&", gets no glyph from Alphabet.
const std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

namespace {

std::string upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The size is only stored here; scaling needs the frame width, which is known once constructed has
// loaded the atlas.
AlphaCharacter::AlphaCharacter(double x, double y, double textSize) : FlxSprite(x, y), _createdSize(textSize) {}

void AlphaCharacter::constructed() {
  FlxSprite::constructed();
  set_frames(Paths::getSparrowAtlas("alphabet"));
  // Uniform scale from the first frame's width, cut to whole pixels.
  setGraphicSize(static_cast<int32_t>(std::trunc(width * _createdSize)));
  updateHitbox();
  textSize = _createdSize;
  antialiasing = ClientPrefs::globalAntialiasing;
}

// The character itself serves as the animation's name. The hitbox is renewed after play, since
// width and height must come from the new frame before anything is placed or measured by them.
void AlphaCharacter::showGlyph(const std::string& letter, const std::string& prefix) {
  animation->addByPrefix(letter, prefix, 24);
  animation->play(letter);
  updateHitbox();
}

void AlphaCharacter::sitOnLine() {
  // Replaces the y given to the constructor. A glyph 70 high on row 1 gets 110 - 70 + 60 = 100, so
  // its bottom is at 170, as for any other height on that row.
  y = 110 - height;
  y += 60 * row;
}

// Some characters have spelled-out frame names; the rest use the character itself, so "#" gives
// "bold #".
std::string AlphaCharacter::boldSymbolPrefix(const std::string& letter) {
  if (letter == "!") return "EXCLAMATION POINT bold";
  if (letter == "'") return "APOSTRAPHIE bold";
  if (letter == "(") return "bold (";
  if (letter == ")") return "bold )";
  if (letter == ".") return "PERIOD bold";
  if (letter == "?") return "QUESTION MARK bold";
  return "bold " + letter;
}

std::string AlphaCharacter::symbolPrefix(const std::string& letter) {
  if (letter == "!") return "exclamation point";
  if (letter == "'") return "apostraphie";
  if (letter == ".") return "period";
  if (letter == "?") return "question mark";
  if (letter == "#") return "hashtag";
  if (letter == ",") return "comma";
  return letter;
}

void AlphaCharacter::createBoldLetter(const std::string& letter) { showGlyph(letter, upper(letter) + " bold"); }

// No space in between, unlike the symbols: "5" gives "bold5".
void AlphaCharacter::createBoldNumber(const std::string& letter) { showGlyph(letter, "bold" + letter); }

void AlphaCharacter::createBoldSymbol(const std::string& letter) {
  showGlyph(letter, boldSymbolPrefix(letter));
  const double ts = textSize;
  if (letter == "'") {
    y -= 20 * ts;
  } else if (letter == "(") {
    // The sprite's x moves left by 65 units, but the smaller offset draws it 58 further right, so
    // at size 1 it appears 7 to the left. Alphabet places the next glyph from x, so that one
    // follows the full move.
    x -= 65 * ts;
    y -= 5 * ts;
    // Added to the centring offset a scaled glyph already has: replacing it
    // moved the bracket right by a tenth of its frame at size 0.8, over the
    // letter after it.
    offset->x -= 58 * ts;
  } else if (letter == ")") {
    x -= 20 / ts;  // divided, as the glyph art was laid out
    y -= 5 * ts;
    offset->x = 12 * ts;
  } else if (letter == "-") {
    y += 20 * ts;
  } else if (letter == ".") {
    y += 45 * ts;
    x += 5 * ts;
    offset->x += 3 * ts;
  }
}

void AlphaCharacter::createLetter(const std::string& letter) {
  // A letter that changes when lowered is a capital: "A" gives "A capital", "a" gives "a
  // lowercase".
  showGlyph(letter, letter + " " + (lower(letter) != letter ? "capital" : "lowercase"));
  sitOnLine();
}

void AlphaCharacter::createNumber(const std::string& letter) {
  showGlyph(letter, letter);
  sitOnLine();
}

void AlphaCharacter::createSymbol(const std::string& letter) {
  showGlyph(letter, symbolPrefix(letter));
  sitOnLine();
  // These lifts have to follow sitOnLine, which assigns y and would discard an earlier change.
  if (letter == "'")
    y -= 20;
  else if (letter == "-")
    y -= 16;
}

RT_REFLECT(AlphaCharacter, "AlphaCharacter") {
  using T = AlphaCharacter;
  c.constructor<double, double, double>({0.0, 0.0, 1.0});
  c.staticField("alphabet", &T::alphabet);
  c.staticField("numbers", &T::numbers);
  c.staticField("symbols", &T::symbols);
  c.field("row", &T::row);
  c.field("textSize", &T::textSize);
  c.method("createBoldLetter", &T::createBoldLetter);
  c.method("createBoldNumber", &T::createBoldNumber);
  c.method("createBoldSymbol", &T::createBoldSymbol);
  c.method("createLetter", &T::createLetter);
  c.method("createNumber", &T::createNumber);
  c.method("createSymbol", &T::createSymbol);
}
