#include "Song.h"

#include <cmath>
#include <limits>

#include "Paths.h"
#include "SectionNote.h"
#include "SongChart.h"
#include "StageData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Reflection.h"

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
    if (auto text = Paths::readDisk(modPath)) return std::move(*text);
  }
  std::string assetPath = Paths::getPath(relative, "TEXT");
  if (auto text = Paths::readDisk(assetPath)) return std::move(*text);
  throw Error("Could not find the chart file \"" + relative + "\"");
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The chart inside its file's text: from the first letter that is not blank
// to the last "}" (anything after it is stray: a NUL, an editor's stray
// letter). A view, not a copy: a chart may be megabytes.
std::string_view cleaned(const std::string& text) {
  std::string_view view(text);
  size_t first = 0;
  while (first < view.size() && isBlank(view[first])) ++first;
  view.remove_prefix(first);
  const size_t brace = view.rfind('}');
  return brace == std::string_view::npos ? view.substr(0, 0) : view.substr(0, brace + 1);
}

// `readable`: the bytes from the chart's start that may be read (the rest
// of its string's buffer), so that the reader need not copy the chart.
Value songOf(std::string_view text, size_t readable) {
  Value root = platform::rt::Json::parse(text, readable);
  Value record = fieldOf(root, "song");
  if (!record.isRecord()) throw Error("The chart has no \"song\" object");
  record.asRecord()->set("validScore", true);
  return record;
}

bool isLegacyEvent(const Ref<IArray>& fields) {
  if (!fields) return false;
  Value lane = fields->read(1);
  return lane.isNumber() && lane.asFloat() < 0;
}

// A legacy event note [time, lane < 0, name, value1, value2] as an event
// group; short entries read their missing elements as null.
Value eventOf(const IArray& fields) {
  Ref<Array> triple = Array::of({fields.read(2), fields.read(3), fields.read(4)});
  return Value(Array::of({fields.read(0), Value(Array::of({Value(triple)}))}));
}

// One pass over a parsed section's notes: the event notes go, the others
// close up in their order.
void moveEventsOutOf(Array& notes, Array& events) {
  auto& items = notes.items;
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Ref<IArray> fields = items[i].asIArray();
    if (isLegacyEvent(fields)) {
      events.push(eventOf(*fields));
      continue;
    }
    if (kept != i) items[kept] = std::move(items[i]);
    ++kept;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

// Any other array (a typed view) removes by value, which finds the same
// entry first.
void moveEventsOutOf(IArray& notes, Array& events) {
  int32_t i = 0;
  while (i < notes.get_length()) {
    Ref<IArray> fields = notes.read(i).asIArray();
    if (!isLegacyEvent(fields)) {
      ++i;
      continue;
    }
    events.push(eventOf(*fields));
    notes.removeValue(notes.read(i));
  }
}

// Moves the legacy event notes of every section into "events".
void moveLegacyEvents(const Ref<IArray>& sections, const Ref<Array>& events) {
  const int32_t count = sections ? sections->get_length() : 0;
  for (int32_t s = 0; s < count; ++s) {
    Ref<IArray> notes = fieldOf(sections->read(s), "sectionNotes").asIArray();
    if (!notes) continue;
    if (Ref<Array> array = notes.cast<Array>()) {
      moveEventsOutOf(*array, *events);
    } else {
      moveEventsOutOf(*notes, *events);
    }
  }
}

// Slot `index` of a note entry, null outside it (or when it is no array).
Value slotOf(const Value& entry, int32_t index) {
  if (!entry.isArray() || index >= entry.asIArray()->get_length()) return Value();
  return platform::rt::Reflection::getIndex(entry, index);
}

double finiteNumberOf(const Value& entry, int32_t index) {
  Value v = slotOf(entry, index);
  return v.isNumber() && std::isfinite(v.asFloat()) ? v.asFloat() : 0.0;
}

void readSectionNotes(const Value& section, std::vector<SongChart::Entry>& out) {
  const bool mustHit = Song::flagOf(section, "mustHitSection");
  const bool gfSection = Song::flagOf(section, "gfSection");
  Value sectionNotes = section.isRecord() ? section.get("sectionNotes") : Value();
  if (!sectionNotes.isArray()) return;
  for (const Value& n : sectionNotes.asArray()->items) {
    SongChart::Entry entry;
    entry.strumTime = finiteNumberOf(n, 0);
    entry.chartLane = finiteNumberOf(n, 1);
    entry.sustainLength = finiteNumberOf(n, 2);
    entry.noteType = SectionNote::typeOf(slotOf(n, 3));
    entry.mustHitSection = mustHit;
    entry.gfSection = gfSection;
    out.push_back(std::move(entry));
  }
}

}  // namespace

Ref<SongChart> Song::chartOf(const Value& record) {
  auto chart = make<SongChart>();
  chart->tree = record;
  chart->bpm = numberOf(record, "bpm");
  chart->speed = numberOf(record, "speed");
  chart->needsVoices = flagOf(record, "needsVoices");
  Value sections = record.isRecord() ? record.get("notes") : Value();
  if (sections.isArray())
    for (const Value& section : sections.asArray()->items) readSectionNotes(section, chart->notes);
  return chart;
}

Value Song::loadFromJson(const std::string& jsonInput, const std::string& folder) {
  const std::string name = Paths::formatToSongPath(jsonInput);
  const std::string relative = "data/" + Paths::formatToSongPath(folder) + "/" + name + ".json";
  const std::string text = readChart(relative);
  Value record;
  try {
    const std::string_view chart = cleaned(text);
    record = songOf(chart, text.capacity() - static_cast<size_t>(chart.data() - text.data()));
  } catch (const Error& e) {
    throw Error("Could not read the chart file \"" + relative + "\": " + e.get_message());
  }
  if (jsonInput != "events") StageData::loadDirectory(record);
  onLoadJson(record);
  return record;
}

Value Song::parseJSONshit(const std::string& rawJson) { return songOf(rawJson, rawJson.capacity()); }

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
