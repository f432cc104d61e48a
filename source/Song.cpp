#include "Song.h"

#include <cmath>
#include <limits>

#include "CoolUtil.h"
#include "Paths.h"
#include "StageData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"

using platform::rt::Array;
using platform::rt::Error;
using platform::rt::IArray;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

Value fieldOf(const Value& record, std::string_view key) {
  return record.isRecord() ? record.asRecord()->get(key) : Value();
}

// The chart's text: the mod folders first, then the packaged asset.
std::string readChart(const std::string& relative) {
  std::string modPath = Paths::modFolders(relative);
  if (Paths::existsOnDisk(modPath)) {
    if (auto text = Paths::readDisk(modPath)) return CoolUtil::trim(*text);
  }
  std::string assetPath = Paths::getPath(relative, "TEXT");
  if (auto text = Paths::readDisk(assetPath)) return CoolUtil::trim(*text);
  throw Error("Could not find the chart file \"" + relative + "\"");
}

// Anything after the last "}" is stray (a NUL, an editor's stray letter).
void dropAfterLastBrace(std::string& text) {
  while (!text.empty() && text.back() != '}') text.pop_back();
}

// Removes element i; an array that is not an Array (a typed view) removes
// by value, which finds the same entry first.
void removeAt(const Ref<IArray>& list, int32_t i) {
  if (Ref<Array> array = list.cast<Array>()) {
    array->items.erase(array->items.begin() + i);
    return;
  }
  list->removeValue(list->read(i));
}

// Moves a legacy event note [time, lane < 0, name, value1, value2] into
// "events". Short entries read their missing elements as null.
void moveLegacyEvents(const Ref<IArray>& sections, const Ref<Array>& events) {
  const int32_t count = sections ? sections->get_length() : 0;
  for (int32_t s = 0; s < count; ++s) {
    Ref<IArray> notes = fieldOf(sections->read(s), "sectionNotes").asIArray();
    if (!notes) continue;
    int32_t i = 0;
    while (i < notes->get_length()) {
      Value entry = notes->read(i);
      Ref<IArray> fields = entry.asIArray();
      Value lane = fields ? fields->read(1) : Value();
      if (!lane.isNumber() || !(lane.asFloat() < 0)) {
        ++i;
        continue;
      }
      Ref<Array> triple = Array::of({fields->read(2), fields->read(3), fields->read(4)});
      events->push(Value(Array::of({fields->read(0), Value(Array::of({Value(triple)}))})));
      removeAt(notes, i);
    }
  }
}

}  // namespace

Value Song::loadFromJson(const std::string& jsonInput, const std::string& folder) {
  const std::string name = Paths::formatToSongPath(jsonInput);
  const std::string relative = "data/" + Paths::formatToSongPath(folder) + "/" + name + ".json";
  std::string text = readChart(relative);
  dropAfterLastBrace(text);
  Value record;
  try {
    record = parseJSONshit(text);
  } catch (const Error& e) {
    throw Error("Could not read the chart file \"" + relative + "\": " + e.get_message());
  }
  if (jsonInput != "events") StageData::loadDirectory(record);
  onLoadJson(record);
  return record;
}

Value Song::parseJSONshit(const std::string& rawJson) {
  Value root = platform::rt::Json::parse(rawJson);
  Value record = fieldOf(root, "song");
  if (!record.isRecord()) throw Error("The chart has no \"song\" object");
  record.asRecord()->set("validScore", true);
  return record;
}

void Song::onLoadJson(const Value& songJson) {
  Ref<Record> song = songJson.asRecord();
  if (!song) return;
  if (song->get("gfVersion").isNull()) {
    song->set("gfVersion", song->get("player3"));
    song->remove("player3");
  }
  if (song->get("events").isNull()) {
    Ref<Array> events = make<Array>();
    song->set("events", Value(events));
    moveLegacyEvents(song->get("notes").asIArray(), events);
  }
}

Ref<Record> Song::newSong(const std::string& song, Ref<Array> notes, double bpm) {
  return Record::of({{"song", Value(song)},
                     {"notes", Value(notes ? notes : make<Array>())},
                     {"bpm", Value(bpm)},
                     {"needsVoices", Value(true)},
                     {"speed", Value(1)},
                     {"player1", Value("bf")},
                     {"player2", Value("dad")},
                     {"player3", Value("gf")},
                     {"gfVersion", Value("gf")},
                     {"validScore", Value(false)}});
}

double Song::numberOf(const Value& record, std::string_view key) {
  Value v = fieldOf(record, key);
  return v.isNumber() ? v.asFloat() : 0;
}

int32_t Song::truncate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t Song::intOf(const Value& record, std::string_view key) { return truncate(numberOf(record, key)); }

bool Song::flagOf(const Value& record, std::string_view key) { return fieldOf(record, key).truthy(); }

std::optional<std::string> Song::textOf(const Value& record, std::string_view key) {
  Value v = fieldOf(record, key);
  if (v.isNull()) return std::nullopt;
  return v.isString() ? v.asString() : v.toString();
}

RT_REFLECT(Song, "Song") {
  c.staticMethod("loadFromJson", &Song::loadFromJson, {Value("")});
  c.staticMethod("parseJSONshit", &Song::parseJSONshit);
  c.staticMethod("onLoadJson", &Song::onLoadJson);
}
