#pragma once
// The player's best score and its rating per song and difficulty, and the
// best score per story week and difficulty. Each change is written into the
// settings slot (fields "songScores", "songRating", "weekScores", each the
// whole map) and flushed at once; a failed flush is traced by the slot and
// the value stays in memory.
//
// Reading a score that was never stored stores 0 first (and so writes the
// slot), as the free-play and story menus have always done.

#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class Highscore : public platform::rt::Object {
  RT_DECLARE_CLASS(Highscore, platform::rt::Object)
 public:
  Highscore() = delete;

  // Song key to best score (int), song key to its rating (real, 0 to 1),
  // week key to best score (int).
  static platform::rt::Ref<platform::rt::Record> songScores;
  static platform::rt::Ref<platform::rt::Record> songRating;
  static platform::rt::Ref<platform::rt::Record> weekScores;

  // The name in lower case with "-" for spaces, then the difficulty's suffix.
  static std::string formatSong(const std::string& song, int32_t diff);
  static void saveScore(const std::string& song, int32_t score = 0, int32_t diff = 0, double rating = -1);
  static void saveWeekScore(const std::string& week, int32_t score = 0, int32_t diff = 0);
  static void resetSong(const std::string& song, int32_t diff = 0);
  static void resetWeek(const std::string& week, int32_t diff = 0);
  static int32_t getScore(const std::string& song, int32_t diff);
  static double getRating(const std::string& song, int32_t diff);
  static int32_t getWeekScore(const std::string& week, int32_t diff);
  // The three maps from the settings slot, where it has them.
  static void load();
  // `value` cut down to `decimals` places.
  static double floorDecimal(double value, int32_t decimals);

  // Empty maps (program start).
  static void reset();

 private:
  static void setScore(const std::string& key, int32_t score);
  static void setWeekScore(const std::string& key, int32_t score);
  static void setRating(const std::string& key, double rating);
  static void store(const char* field, const platform::rt::Ref<platform::rt::Record>& map);
};
