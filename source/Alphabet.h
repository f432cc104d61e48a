#pragma once
// A line of sprite-font text: glyphs cut from the "alphabet" atlas, built
// at once on one line or typed out one glyph per timer tick (with a typing
// sound, soft wrapping at spaces and "\n" breaks written as two
// characters). Any text can also act as a menu item, gliding every frame
// towards the slot its `targetY` gives.

#include <limits>
#include <string>
#include <vector>

#include "AlphaCharacter.h"
#include "engine/core/FlxTypedSpriteGroup.h"
#include "engine/system/FlxSound.h"
#include "engine/util/FlxTimer.h"

class Alphabet : public flixel::group::FlxTypedSpriteGroup<AlphaCharacter> {
  RT_DECLARE_CLASS(Alphabet, flixel::group::FlxTypedSpriteGroup<AlphaCharacter>)
 public:
  Alphabet(double x = 0, double y = 0, const std::optional<std::string>& text = std::string(), bool bold = false,
           bool typed = false, double typingSpeed = 0.05, double textSize = 1);
  void constructed() override;
  void destroy() override;
  void update(double elapsed) override;

  // Rebuilds with a new text, the same way (typed or at once). A speed of
  // -1 keeps the last typing speed.
  void changeText(const std::string& newText, double newTypingSpeed = -1);
  void addText();
  void startTypedText(double speed);
  // Handles one character of a typed reveal; `timer` is the ticking timer,
  // or null for an instant reveal.
  void timerCheck(platform::rt::Ref<flixel::util::FlxTimer> timer = nullptr);
  // Ends a running reveal, leaving what is shown.
  void killTheTimer();
  // The widest the line may be drawn: a longer text (glyphs and spaces
  // alike) is shrunk to fit, now and after every change of text, from the
  // size it was made with. 0: no limit. Typed reveals are not fitted.
  double get_maxWidth() const { return _maxWidth; }
  double set_maxWidth(double width);
  // The room a menu line has from its slot to the right edge of the screen
  // where the lowest line still on screen stands (two rows below the
  // selection, each row 20 further right), less a small margin.
  static double menuLineRoom(double xAdd = 0);
  // The y a menu line glides to when it is `slot` rows from the selection.
  double menuSlotY(double slot) const;

  double delay = 0.05;
  bool paused = false;
  double forceX = -std::numeric_limits<double>::infinity();
  double targetY = 0;
  double yMult = 120;
  double xAdd = 0;
  double yAdd = 0;
  bool isMenuItem = false;
  double textSize = 1;
  std::string text;
  std::string _finalText;
  double yMulti = 1;
  platform::rt::Ref<AlphaCharacter> lastSprite;
  bool xPosResetted = false;
  std::vector<std::string> splitWords;
  bool isBold = false;
  std::vector<platform::rt::Ref<AlphaCharacter>> lettersArray;
  bool finishedText = false;
  bool typed = false;
  double typingSpeed = 0.05;
  int32_t loopNum = 0;
  double xPos = 0;
  int32_t curRow = 0;
  platform::rt::Ref<flixel::system::FlxSound> dialogueSound;
  int32_t consecutiveSpaces = 0;
  platform::rt::Ref<flixel::util::FlxTimer> typeTimer;
  double LONG_TEXT_ADD = -24;

 private:
  bool isSpaceLike(const std::string& c) const;
  bool isDrawn(const std::string& c) const;
  platform::rt::Ref<AlphaCharacter> makeGlyph(const std::string& c, double x, double y, int32_t row);
  void startNewLine();
  void playTypingSound();
  void onStarterTimer(platform::rt::Ref<flixel::util::FlxTimer> timer);
  void fitToMaxWidth();

  double _revealSpeed;
  double _maxWidth = 0;
  double _naturalTextSize = 1;
  bool _fitting = false;
};
