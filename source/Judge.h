#pragma once
// Grades a hit by its timing and keeps the arithmetic of a song's score:
// what a judgement weighs in the accuracy and scores, the combo's digits
// and cap, the rating name of an accuracy and the full-combo label. The
// press's time comes in as an argument (song milliseconds), so grading
// never depends on what the song clock holds at that moment.
//
// Song play grades by the judgement windows of the settings; the editor's
// test play by fractions of the hit window (Conductor::safeZoneOffset). The
// judgement is an enum inside; scripts and pictures get its name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Note.h"
#include "platform/runtime/Array.h"

class Judge {
 public:
  enum class Judgement { Sick, Good, Bad, Shit };

  struct Settings {
    enum class Grading {
      // The sick, good and bad windows of the settings, inclusive.
      Windows,
      // A quarter, a half and three quarters of the hit window, inclusive.
      HitWindowFractions,
    };
    Grading grading = Grading::Windows;
  };

  Judge() = default;
  explicit Judge(Settings settings) : settings(settings) {}
  Settings settings;

  static constexpr int32_t POINTS_PER_HIT = 350;
  static constexpr int32_t MAX_COMBO = 9999;

  // "sick", "good", "bad" or "shit": the name scripts and pictures use.
  static const char* nameOf(Judgement judgement);
  // The judgement of that name; anything else is a "shit".
  static Judgement fromName(const std::string& name);

  // How far off a hit of `note` at `timeMs` (song ms) is, after the rating offset.
  static double timingOf(const Note& note, double timeMs);
  // The judgement of a hit of `note` at `timeMs`.
  Judgement judge(const Note& note, double timeMs) const;
  // Sees every hit `judge` grades, with its signed offset (ms; positive for
  // a press after the note's time, the rating offset applied as in the
  // grading): what measures of the input path read. Returns the previous.
  using Observer = std::function<void(const Note& note, double offsetMs)>;
  static Observer setObserver(Observer observer);
  // The judgement of a hit `diff` ms off (sign ignored).
  Judgement grade(double diff) const;
  // The test play's grading against a hit window of `safeZone` ms.
  static Judgement byHitWindow(double diff, double safeZone);

  // What a judgement adds to the accuracy sum: 1, 0.75, 0.5 or 0.
  static double weightOf(Judgement judgement);

  // The digits a combo shows: at least three, four from 1000.
  static std::vector<int32_t> comboDigits(int32_t combo);
  // The digits show for no combo and from ten on.
  static bool showsDigits(int32_t combo) { return combo >= 10 || combo == 0; }

  // The accuracy of `hitSum` over `judged` notes, within 0 to 1.
  static double accuracy(double hitSum, int32_t judged);
  // The rating name of an accuracy by the rows [name, upper bound] of
  // `table`: the last row's name at 1 or more, else the first row whose
  // bound is above it; none when no row is.
  static std::optional<std::string> ratingName(double percent, const platform::rt::Array* table);
  // The full-combo label: the worst thing that happened.
  static std::string comboLabel(int32_t sicks, int32_t goods, int32_t bads, int32_t shits, int32_t misses);
};
