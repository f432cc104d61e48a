#pragma once
// One scrolling arrow of a chart: a note head or one piece of a hold trail.
// It loads its look from the note skin of its style (the pixel sheets on
// pixel stages), carries its lane's colour shift, and every frame decides
// from the song clock whether it can be hit, was missed or (the opponent's)
// is due. Every field is readable and writable by name; scripts use them.

#include <cstdint>
#include <optional>
#include <string>

#include "ColorSwap.h"
#include "NoteStyle.h"
#include "engine/core/FlxSprite.h"

class Note : public flixel::FlxSprite {
  RT_DECLARE_CLASS(Note, flixel::FlxSprite)
 public:
  static constexpr double swagWidth = 160 * 0.7;
  static constexpr int32_t PURP_NOTE = 0;
  static constexpr int32_t BLUE_NOTE = 1;
  static constexpr int32_t GREEN_NOTE = 2;
  static constexpr int32_t RED_NOTE = 3;
  // "purple", "blue", "green", "red"; "" outside lanes 0 to 3.
  static const std::string& laneColor(int32_t lane);

  Note(double strumTime, int32_t noteData, platform::rt::Ref<Note> prevNote = nullptr, bool sustainNote = false,
       bool inEditor = false);
  // A note of the field whose look and settings `style` gives (null: the
  // current style).
  Note(platform::rt::Ref<NoteStyle> style, double strumTime, int32_t noteData,
       platform::rt::Ref<Note> prevNote = nullptr, bool sustainNote = false, bool inEditor = false);
  void constructed() override;
  void destroy() override;

  void reloadNote(const std::string& prefix = "", const std::string& texture = "", const std::string& suffix = "");
  void loadNoteAnims();
  void loadPixelNoteAnims();

  const std::optional<std::string>& get_noteType() const { return _noteType; }
  std::optional<std::string> set_noteType(const std::optional<std::string>& value);
  const std::optional<std::string>& get_texture() const { return _texture; }
  std::optional<std::string> set_texture(const std::optional<std::string>& value);

  const platform::rt::Ref<NoteStyle>& get_style() const { return _style; }

  void update(double elapsed) override;

  double strumTime = 0;
  bool mustPress = false;
  int32_t noteData = 0;
  bool canBeHit = false;
  bool tooLate = false;
  bool wasGoodHit = false;
  bool ignoreNote = false;
  bool hitByOpponent = false;
  bool noteWasHit = false;
  // Weak when it is this note itself, so a note never keeps itself alive.
  platform::rt::Ref<Note> get_prevNote() const;
  void set_prevNote(platform::rt::Ref<Note> value);
  double sustainLength = 0;
  bool isSustainNote = false;
  std::string eventName;
  int32_t eventLength = 0;
  std::string eventVal1;
  std::string eventVal2;
  platform::rt::Ref<ColorSwap> colorSwap;
  bool inEditor = false;
  bool gfNote = false;
  double earlyHitMult = 0.5;
  bool noteSplashDisabled = false;
  std::optional<std::string> noteSplashTexture;
  double noteSplashHue = 0;
  double noteSplashSat = 0;
  double noteSplashBrt = 0;
  double offsetX = 0;
  double offsetY = 0;
  double offsetAngle = 0;
  double multAlpha = 1;
  bool copyX = true;
  bool copyY = true;
  bool copyAngle = true;
  bool copyAlpha = true;
  double hitHealth = 0.023;
  double missHealth = 0.0475;
  bool noAnimation = false;
  bool hitCausesMiss = false;
  double distance = 2000;

 private:
  // A pixel sheet cut into columns x rows cells, never narrower than a pixel.
  void loadPixelSheet(const std::string& key, int32_t columns, int32_t rows);
  void stretchPreviousPiece();

  platform::rt::Ref<NoteStyle> _style;
  platform::rt::Ref<Note> _prevNote;  // null: this note itself
  std::optional<std::string> _noteType;
  std::optional<std::string> _texture;
  double _givenTime;
};
