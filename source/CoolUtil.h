#pragma once
// Small routines many screens share: the difficulty list and the chart-file
// suffix of a difficulty, text files and texts as trimmed lines, runs of
// integers, clamping, a sprite's most frequent colour, loading a sound ahead
// of use and opening a web address. Scripts may replace the statics by name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

namespace flixel {
class FlxSprite;
}

class CoolUtil : public platform::rt::Object {
  RT_DECLARE_CLASS(CoolUtil, platform::rt::Object)
 public:
  CoolUtil() = delete;

  static std::vector<std::string> defaultDifficulties;
  static std::string defaultDifficulty;
  // The list in force, set by the menus for the selected week.
  static std::vector<std::string> difficulties;

  // "" for the default difficulty (compared as written), else "-" and the
  // name, in lower case with "-" for spaces. No index: the story difficulty.
  // An index outside the list is traced and gives "".
  static std::string getDifficultyFilePath(std::optional<int32_t> num = std::nullopt);
  // A week's "difficulties" text as a list: pieces cut at "," and trimmed,
  // empty ones dropped. Empty (the default list applies) when the text is
  // missing or blank, or its first piece is empty.
  static std::vector<std::string> difficultiesFromText(const std::optional<std::string>& text);
  // The story difficulty's name in upper case ("" outside the list).
  static std::string difficultyString();
  // The file's trimmed lines; empty when it is missing, outside the content
  // folders or unreadable (traced).
  static std::vector<std::string> coolTextFile(const std::string& path);
  static std::vector<std::string> listFromString(const std::string& text);
  // min, min + 1, ..., max - 1.
  static std::vector<int32_t> numberArray(int32_t max, int32_t min = 0);
  static double boundTo(double value, double min, double max);
  // The most frequent ARGB colour of the sprite's frame-sized area of its
  // pixels, opaque black counting for nothing (and winning only alone).
  static int32_t dominantColor(flixel::FlxSprite* sprite);
  // Loads the sound into the tracked sounds (nothing is kept for a missing one).
  static void precacheSound(const std::string& sound, const std::optional<std::string>& library = std::nullopt);
  // One of the menus' sounds ("scrollMenu", "confirmMenu", "cancelMenu"), when sound is up.
  static void playMenuSound(const char* name, double volume = 1);
  // An address without "http://" or "https://" (any letter case) gets
  // "http://" in front; the browser is started without a shell.
  static void browserLoad(const std::string& site);

  // Characters 9 to 13 and 32 off both ends.
  static std::string trim(std::string_view text);
  // A value as a file's text field reads: text as it is, nothing for null,
  // anything else in its written form.
  static std::string textOf(const platform::rt::Value& v);
};
