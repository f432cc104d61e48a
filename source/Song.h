#pragma once
// Chart files and the chart record. A chart file is a JSON object whose
// "song" holds the record; in memory the record stays that parsed tree, read
// by key, so that an absent key ("gfVersion", "events", "stage", the skins)
// stays told apart from an empty one and the chart editor can write the same
// tree back. The readers below are the one place where the chart's loose
// typing is settled: a number where an int is wanted is truncated, a missing
// number reads 0 and a missing flag reads false.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class SongChart;

class Song : public platform::rt::Object {
  RT_DECLARE_CLASS(Song, platform::rt::Object)
 public:
  Song() = delete;

  // "data/<folder>/<name>.json" (both as song paths), the mod folders first,
  // cleaned, parsed and converted; the stage's asset folder is chosen for
  // every chart but the events file. Throws rt::Error naming the file when
  // it is found nowhere, is not JSON or has no "song" object.
  static platform::rt::Value loadFromJson(const std::string& jsonInput, const std::string& folder = "");
  // The "song" object of a chart text, with "validScore" set to true.
  static platform::rt::Value parseJSONshit(const std::string& rawJson);
  // The legacy conversions, in place: "player3" becomes "gfVersion", and a
  // chart without "events" has its negative-lane notes moved there.
  static void onLoadJson(const platform::rt::Value& songJson);

  // The chart record read into types once: its header and its notes,
  // section by section (Conductor::mapBPMChanges maps its tempo changes).
  static platform::rt::Ref<SongChart> chartOf(const platform::rt::Value& record);

  // A record built in code, with the defaults a new chart starts with.
  static platform::rt::Ref<platform::rt::Record> newSong(const std::string& song,
                                                         platform::rt::Ref<platform::rt::Array> notes, double bpm);

  // -- Reading rules ---------------------------------------------------------
  // The field's number; 0 when missing or not a number.
  static double numberOf(const platform::rt::Value& record, std::string_view key);
  // The field's number truncated towards zero (saturated); 0 when missing.
  static int32_t intOf(const platform::rt::Value& record, std::string_view key);
  // The field's flag; false when missing.
  static bool flagOf(const platform::rt::Value& record, std::string_view key);
  // The field's text; none when missing (null), so "" stays a value.
  static std::optional<std::string> textOf(const platform::rt::Value& record, std::string_view key);
  // A number as an int the way the chart reads it: truncated, saturated, NaN 0.
  static int32_t truncate(double value);
};
