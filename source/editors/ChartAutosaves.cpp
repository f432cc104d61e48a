/*
 * Keeps several chart texts side by side in a map inside the settings record the caller passes in,
 * and trims that map to a byte limit. Apart from the limit there is no state here: every call
 * works on the record it gets. Listing, storing and removing first run adoptLatest, so a loose
 * latest text is in the map before it can be overwritten. Storing then writes the recovery,
 * updates the latest text and drops old recoveries until the total fits.
 */
#include "editors/ChartAutosaves.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

namespace editors {

using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

std::size_t ChartAutosaves::maxBytes = ChartAutosaves::DEFAULT_MAX_BYTES;

namespace {

std::string textField(const Ref<Record>& record, const char* key) {
  const Value* v = record ? record->find(key) : nullptr;
  return v && v->isString() ? v->asString() : std::string();
}

// A value that is not a record still yields an entry, with only its id set. Its empty chart keeps
// it out of list, while bytesUsed still counts it.
ChartAutosaves::Entry entryOf(const std::string& id, const Value& value) {
  ChartAutosaves::Entry entry;
  entry.id = id;
  Ref<Record> record = value.asRecord();
  if (!record) return entry;
  entry.song = textField(record, "song");
  entry.difficulty = textField(record, "difficulty");
  entry.mod = textField(record, "mod");
  entry.chart = textField(record, "chart");
  const Value* time = record->find("time");
  entry.time = time && time->isNumber() ? time->asFloat() : 0;
  return entry;
}

// The song a chart text names, "" when it names none or does not parse.
std::string songOf(const std::string& chart) {
  try {
    Value song = platform::rt::Json::parse(chart).get("song").get("song");
    return song.isString() ? song.asString() : std::string();
  } catch (const platform::rt::Error&) {
    return "";
  }
}

// An estimate: the text sizes plus a flat 64 per recovery. A 300 byte chart with id "c5" and no
// other text counts as 366.
std::size_t entryBytes(const ChartAutosaves::Entry& entry) {
  return entry.chart.size() + entry.song.size() + entry.difficulty.size() + entry.mod.size() + entry.id.size() + 64;
}

}  // namespace

// With create set, a field that holds something other than a record is replaced by an empty map.
// Without it the result may be null, which callers must check.
Ref<Record> ChartAutosaves::map(const Ref<Record>& data, bool create) {
  if (!data) return nullptr;
  Ref<Record> recoveries = data->get(FIELD).asRecord();
  if (!recoveries && create) {
    recoveries = Record::newMap();
    data->set(FIELD, Value(recoveries));
  }
  return recoveries;
}

// The time becomes the id, and a taken one gets a counter: at time 5 the ids run c5, c5-2, c5-3.
std::string ChartAutosaves::freshId(const Ref<Record>& recoveries, double time) {
  const std::string stem = "c" + std::to_string(static_cast<long long>(time));
  std::string id = stem;
  for (int n = 2; recoveries && recoveries->has(id); ++n) id = stem + "-" + std::to_string(n);
  return id;
}

void ChartAutosaves::adoptLatest(const Ref<Record>& data) {
  if (!data) return;
  const Value* latest = data->find(LATEST_FIELD);
  if (!latest || !latest->isString() || latest->asString().empty()) return;
  // Copied, since latest points into data and map(data, true) below may add a field to it.
  const std::string text = latest->asString();
  if (Ref<Record> recoveries = map(data, false))
    for (const auto& [id, value] : recoveries->fields())
      if (entryOf(id, value).chart == text) return;
  // An earlier build kept its one autosave here: it becomes a recovery like the others.
  Ref<Record> recoveries = map(data, true);
  // Time 0 puts it behind every recovery with a later time in list, so it is also the first to be
  // dropped for space.
  recoveries->set(freshId(recoveries, 0), Value(Record::of({{"song", Value(songOf(text))},
                                                            {"difficulty", Value("")},
                                                            {"mod", Value("")},
                                                            {"time", Value(0.0)},
                                                            {"chart", Value(text)}})));
}

// Reading can change data, as adoptLatest may add a recovery. Recoveries with equal times keep the
// map's field order.
std::vector<ChartAutosaves::Entry> ChartAutosaves::list(const Ref<Record>& data) {
  adoptLatest(data);
  std::vector<Entry> out;
  if (Ref<Record> recoveries = map(data, false))
    for (const auto& [id, value] : recoveries->fields()) {
      Entry entry = entryOf(id, value);
      if (!entry.chart.empty()) out.push_back(std::move(entry));
    }
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.time > b.time; });
  return out;
}

std::optional<ChartAutosaves::Entry> ChartAutosaves::find(const Ref<Record>& data, const std::string& id) {
  for (Entry& entry : list(data))
    if (entry.id == id) return entry;
  return std::nullopt;
}

std::size_t ChartAutosaves::bytesUsed(const Ref<Record>& data) {
  std::size_t total = 0;
  if (Ref<Record> recoveries = map(data, false))
    for (const auto& [id, value] : recoveries->fields()) total += entryBytes(entryOf(id, value));
  if (const Value* latest = data ? data->find(LATEST_FIELD) : nullptr; latest && latest->isString())
    total += latest->asString().size();
  return total;
}

std::string ChartAutosaves::store(const Ref<Record>& data, Entry entry, std::vector<Entry>* dropped) {
  if (!data) return "";
  // Has to run before LATEST_FIELD is overwritten, or a text that no recovery holds would be lost.
  adoptLatest(data);
  // The latest text is kept twice (as itself and in its recovery).
  if (entryBytes(entry) + entry.chart.size() > maxBytes) return "";
  Ref<Record> recoveries = map(data, true);
  if (entry.id.empty()) entry.id = freshId(recoveries, entry.time);
  recoveries->set(entry.id, Value(Record::of({{"song", Value(entry.song)},
                                              {"difficulty", Value(entry.difficulty)},
                                              {"mod", Value(entry.mod)},
                                              {"time", Value(entry.time)},
                                              {"chart", Value(entry.chart)}})));
  data->set(LATEST_FIELD, Value(entry.chart));
  // Each round drops the oldest recovery but never the one just written, even if its time is the
  // lowest. With a limit of 1000 and two recoveries of 366 bytes, the total is 732 plus 300 for
  // the latest text, 1032; one drop brings it to 666.
  while (bytesUsed(data) > maxBytes) {
    std::vector<Entry> all = list(data);
    auto oldest = std::find_if(all.rbegin(), all.rend(), [&](const Entry& e) { return e.id != entry.id; });
    if (oldest == all.rend()) break;
    RT_TRACE("The chart autosave of " + describe(*oldest) + " was dropped: the autosaves are kept within " +
             std::to_string(maxBytes >> 20) + " MiB, the oldest go first");
    recoveries->remove(oldest->id);
    if (dropped) dropped->push_back(*oldest);
  }
  return entry.id;
}

bool ChartAutosaves::remove(const Ref<Record>& data, const std::string& id) {
  adoptLatest(data);
  Ref<Record> recoveries = map(data, false);
  if (!recoveries || !recoveries->has(id)) return false;
  // Read before the removal, because the comparison below needs the text. If two recoveries hold
  // the same text, removing either one also clears a latest text equal to it.
  const std::string chart = entryOf(id, recoveries->get(id)).chart;
  recoveries->remove(id);
  // The latest text goes with its recovery, or it would come back as one.
  if (const Value* latest = data->find(LATEST_FIELD); latest && latest->isString() && latest->asString() == chart)
    data->remove(LATEST_FIELD);
  return true;
}

double ChartAutosaves::now() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string ChartAutosaves::timeText(double time) {
  // The negated test also catches NaN, for which time > 0 is false.
  if (!(time > 0) || !std::isfinite(time)) return "an earlier run";
  const std::time_t seconds = static_cast<std::time_t>(time / 1000);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return "an earlier run";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string ChartAutosaves::describe(const Entry& entry) {
  std::string out = entry.song.empty() ? std::string("an unnamed chart") : entry.song;
  std::string details = entry.difficulty;
  // The comma appears only after a difficulty: without one the details read "mod lamplight", and
  // with neither the brackets are left out.
  if (!entry.mod.empty()) details += (details.empty() ? "" : ", ") + std::string("mod ") + entry.mod;
  if (!details.empty()) out += " (" + details + ")";
  return out + ", " + timeText(entry.time);
}

}  // namespace editors
