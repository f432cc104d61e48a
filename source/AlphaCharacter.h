#pragma once
// One glyph of the sprite font: a sprite cut from the "alphabet" atlas that
// plays the animation of one character and places itself by the kind of
// character (letter, digit, symbol) and the style (bold or normal).

#include <string>

#include "engine/core/FlxSprite.h"

class AlphaCharacter : public flixel::FlxSprite {
  RT_DECLARE_CLASS(AlphaCharacter, flixel::FlxSprite)
 public:
  static const std::string alphabet;
  static const std::string numbers;
  static const std::string symbols;

  AlphaCharacter(double x = 0, double y = 0, double textSize = 1);
  void constructed() override;

  void createBoldLetter(const std::string& letter);
  void createBoldNumber(const std::string& letter);
  void createBoldSymbol(const std::string& letter);
  void createLetter(const std::string& letter);
  void createNumber(const std::string& letter);
  void createSymbol(const std::string& letter);

  // The atlas frame prefixes of one character.
  static std::string boldSymbolPrefix(const std::string& letter);
  static std::string symbolPrefix(const std::string& letter);

  int32_t row = 0;
  double textSize = 1;

 private:
  // Adds and plays the character's animation, then takes the glyph's size.
  void showGlyph(const std::string& letter, const std::string& prefix);
  // Normal glyphs of a line share a bottom edge, lower by a row per line.
  void sitOnLine();

  double _createdSize;
};
