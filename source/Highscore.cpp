/*
 * Keeps the best score of each song and week, and a rating for each song, in maps that are
 * mirrored into the save data. A name and a difficulty together form the key, so every difficulty
 * has its own entry. Changes made by the functions here pass through the three setters, which
 * update the map and then write it out through store. The maps start empty at static
 * initialisation, and load replaces those the save holds. Reading can write too: a getter files a
 * 0 for a key it does not find.
 */
#include "Highscore.h"

#include <cmath>

#include "CoolUtil.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// The functions below use the maps without a null test, so each must always hold a map; reset sees
// to that before anything else runs here.
Ref<Record> Highscore::songScores;
Ref<Record> Highscore::songRating;
Ref<Record> Highscore::weekScores;

namespace {

// A stored map with every value turned into the map's kind of number.
Ref<Record> numbersOf(const Ref<Record>& stored, bool reals) {
  // A fresh map is filled, so the stored record is not altered. Settling the kind of number here
  // lets the score functions read entries with asInt directly.
  Ref<Record> map = Record::newMap();
  for (auto& [key, value] : stored->fields()) {
    if (reals) {
      map->set(key, Value(platform::rt::CoercingConversion::toFloat(value)));
    } else {
      map->set(key, Value(platform::rt::CoercingConversion::toInt(value)));
    }
  }
  return map;
}

}  // namespace

void Highscore::reset() {
  songScores = Record::newMap();
  songRating = Record::newMap();
  weekScores = Record::newMap();
}

std::string Highscore::formatSong(const std::string& song, int32_t diff) {
  return Paths::formatToSongPath(song) + CoolUtil::getDifficultyFilePath(diff);
}

void Highscore::store(const char* field, const Ref<Record>& map) {
  auto& save = FlxG::save;
  // Without a save the new value lives only in memory, and the caller is not told.
  if (!save || !save->data) return;
  // The whole map is filed under the field, not just the changed entry, and flushed at once.
  save->data->set(field, Value(map));
  save->flush();
}

void Highscore::setScore(const std::string& key, int32_t score) {
  songScores->set(key, Value(score));
  store("songScores", songScores);
}

void Highscore::setWeekScore(const std::string& key, int32_t score) {
  weekScores->set(key, Value(score));
  store("weekScores", weekScores);
}

void Highscore::setRating(const std::string& key, double rating) {
  songRating->set(key, Value(rating));
  store("songRating", songRating);
}

void Highscore::saveScore(const std::string& song, int32_t score, int32_t diff, double rating) {
  std::string key = formatSong(song, diff);
  // Only a higher score counts: with 5000 stored, another 5000 returns here and leaves the rating
  // alone too, while 5001 replaces the score.
  if (const Value* stored = songScores->find(key); stored && stored->asInt() >= score) return;
  setScore(key, score);
  // A negative rating means that none was given, and the stored one is kept.
  if (rating >= 0) setRating(key, rating);
}

void Highscore::saveWeekScore(const std::string& week, int32_t score, int32_t diff) {
  std::string key = formatSong(week, diff);
  if (const Value* stored = weekScores->find(key); stored && stored->asInt() >= score) return;
  setWeekScore(key, score);
}

// Goes straight to the setters, since saveScore would refuse to lower a score to 0.
void Highscore::resetSong(const std::string& song, int32_t diff) {
  std::string key = formatSong(song, diff);
  setScore(key, 0);
  setRating(key, 0);
}

void Highscore::resetWeek(const std::string& week, int32_t diff) { setWeekScore(formatSong(week, diff), 0); }

int32_t Highscore::getScore(const std::string& song, int32_t diff) {
  std::string key = formatSong(song, diff);
  if (!songScores->has(key)) setScore(key, 0);
  return songScores->get(key).asInt();
}

double Highscore::getRating(const std::string& song, int32_t diff) {
  std::string key = formatSong(song, diff);
  if (!songRating->has(key)) setRating(key, 0);
  return platform::rt::CoercingConversion::toFloat(songRating->get(key));
}

int32_t Highscore::getWeekScore(const std::string& week, int32_t diff) {
  std::string key = formatSong(week, diff);
  if (!weekScores->has(key)) setWeekScore(key, 0);
  return weekScores->get(key).asInt();
}

void Highscore::load() {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  if (!data) return;
  auto read = [&](const char* field, Ref<Record>& map, bool reals) {
    Value stored = data->get(field);
    // A field the save lacks leaves the present map as it is, and so does one of the wrong kind
    // below.
    if (stored.isNull()) return;
    if (Ref<Record> record = stored.asRecord()) {
      map = numbersOf(record, reals);
    } else {
      RT_TRACE(std::string("Stored ") + field + " is not a map of scores: it is left out");
    }
  };
  read("songScores", songScores, false);
  read("songRating", songRating, true);
  read("weekScores", weekScores, false);
}

double Highscore::floorDecimal(double value, int32_t decimals) {
  if (decimals < 1) return std::floor(value);
  double mult = 1.0;
  for (int32_t i = 0; i < decimals; ++i) mult *= 10.0;
  // Cuts down rather than rounds: 12.345 with 2 decimals becomes 1234.5, then 1234, then 12.34.
  // The scaled value passes through a 32-bit integer, so it has to fit one.
  return platform::rt::toInt32(std::floor(mult * value)) / mult;
}

RT_STATIC_INIT(Highscore_defaults, 0) { Highscore::reset(); }

RT_REFLECT(Highscore, "Highscore") {
  c.staticField("songScores", &Highscore::songScores);
  c.staticField("songRating", &Highscore::songRating);
  c.staticField("weekScores", &Highscore::weekScores);
  c.staticMethod("formatSong", &Highscore::formatSong);
  // The listed values are the defaults for trailing arguments; the -1 makes a call without a
  // rating leave the stored rating untouched.
  c.staticMethod("saveScore", &Highscore::saveScore, {0, 0, -1.0});
  c.staticMethod("saveWeekScore", &Highscore::saveWeekScore, {0, 0});
  c.staticMethod("resetSong", &Highscore::resetSong, {0});
  c.staticMethod("resetWeek", &Highscore::resetWeek, {0});
  c.staticMethod("getScore", &Highscore::getScore);
  c.staticMethod("getRating", &Highscore::getRating);
  c.staticMethod("getWeekScore", &Highscore::getWeekScore);
  c.staticMethod("load", &Highscore::load);
  c.staticMethod("floorDecimal", &Highscore::floorDecimal);
}
