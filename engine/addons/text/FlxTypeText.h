#pragma once
// A text sprite that reveals its final text one character (Unicode code
// point) at a time, like a typewriter: an optional blinking cursor, random
// variation of the pace, skip keys, and an automatic erase after a pause.
// All of its work happens in `update`.
//
// Decisions beyond the plain typing rules:
// - Completion and erasure are noticed whenever the shown length reaches the
//   end (full text, or nothing while erasing), whether or not the shown text
//   changed in that update: an empty line completes instead of waiting for
//   ever for a change that never comes.
// - The erase clock keeps its remainder modulo `eraseDelay`, as the typing
//   clock does modulo `delay`.
// - A `delay` or `eraseDelay` at or below 0 counts as MIN_DELAY, so the
//   clocks neither divide by zero nor spin.
//
// The typing sound is reached through two private hooks (playTypingSound,
// stopTypingSounds); they do nothing until the sound classes are wired in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/FlxText.h"
#include "platform/runtime/Callable.h"

namespace flixel::addons::text {

class FlxTypeText : public flixel::text::FlxText {
  RT_DECLARE_CLASS(FlxTypeText, flixel::text::FlxText)
 public:
  // The shortest delay the clocks use, in seconds.
  static constexpr double MIN_DELAY = 0.001;

  FlxTypeText(double x, double y, int32_t width, const std::string& text, int32_t size = 8, bool embeddedFont = true);

  // Begins or continues typing; an absent delay, key list or callback keeps
  // the current one.
  void start(std::optional<double> delay = std::nullopt, bool forceRestart = false, bool autoErase = false,
             std::optional<std::vector<int32_t>> skipKeys = std::nullopt, platform::rt::Callable callback = nullptr);
  // Begins erasing; the callback is always replaced (none clears it).
  void erase(std::optional<double> delay = std::nullopt, bool forceRestart = false,
             std::optional<std::vector<int32_t>> skipKeys = std::nullopt, platform::rt::Callable callback = nullptr);
  void resetText(const std::string& text);
  void skip();
  void setTypingVariation(double amount = 0.5, bool on = true);
  FlxText* applyMarkup(const std::string& input, const std::vector<MarkerRef>& rules) override;
  void update(double elapsed) override;

  // Pre-breaks the final text where the field will wrap it.
  void insertBreakLines();
  void onComplete();
  void onErased();

  const std::string& get_finalText() const { return _finalText; }
  int32_t get_length() const { return _length; }
  bool get_typing() const { return _typing; }
  bool get_erasing() const { return _erasing; }
  bool get_waiting() const { return _waiting; }
  // Characters of the final text.
  int32_t finalLength() const { return static_cast<int32_t>(_offsets.size()) - 1; }

  double delay = 0.05;
  double eraseDelay = 0.02;
  bool showCursor = false;
  std::string cursorCharacter = "|";
  double cursorBlinkSpeed = 0.5;
  std::string prefix;
  bool autoErase = false;
  double waitTime = 1.0;
  bool paused = false;
  bool finishSounds = false;
  std::vector<int32_t> skipKeys;
  platform::rt::Callable completeCallback;
  platform::rt::Callable eraseCallback;

  // Scratch text of the latest update of any instance.
  static std::string helperString;

  std::string _finalText;
  double _timer = 0;
  double _waitTimer = 0;
  int32_t _length = 0;
  bool _typing = false;
  bool _erasing = false;
  bool _waiting = false;
  double _cursorTimer = 0;
  bool _typingVariation = false;
  double _typeVarPercent = 0.5;

 private:
  void setFinalText(std::string text);
  // The first `count` characters of the final text.
  std::string finalPrefix(int32_t count) const;
  // Steps of the update.
  void updateWait(double elapsed);
  void advance();
  void composeShownText(double elapsed);

  // Sound hooks, called once per advancing frame and at completion. The
  // typing sounds (`sounds`, `useDefaultSound`, the default click) plug in here.
  void playTypingSound() {}
  void stopTypingSounds() {}

  // Byte offset of every character of `_finalText`, plus its end.
  std::vector<size_t> _offsets{0};
};

}  // namespace flixel::addons::text
