/*
 * Finds and reads the JSON file of a stage, and supplies defaults where the file is missing,
 * broken or has values of the wrong kind. loadDirectory works out the stage from a chart and
 * leaves the directory it names in forceNextDirectory, the one state kept here. stageFileOrDefault
 * lays a file's fields over a fresh default record. Both read through getStageFile and catch its
 * errors, so a broken stage file is traced and does not end the song.
 */
#include "StageData.h"

#include <array>
#include <utility>

#include "Paths.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"

using platform::rt::Array;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Holds no value until loadDirectory first runs; after that it is always set there, to "" when the
// stage names no directory.
std::optional<std::string> StageData::forceNextDirectory;

namespace {

// Entries past the second are not looked at: [770, 100, 5] passes, while [770] and ["770", 100] do
// not.
bool isPoint(const Value& v) {
  Ref<platform::rt::IArray> list = v.asIArray();
  return list && list->get_length() >= 2 && list->read(0).isNumber() && list->read(1).isNumber();
}

// Whether a file's value may stand for the default's value of the same key.
bool sameKind(const Value& fromFile, const Value& fallback) {
  // Each array in the default record is a position, so an array default asks for a point and not
  // just for another array. Numbers are matched as a group, which lets a whole 1 stand for the
  // default 0.9.
  if (fallback.isArray()) return isPoint(fromFile);
  if (fallback.isNumber()) return fromFile.isNumber();
  return fromFile.type() == fallback.type();
}

}  // namespace

Value StageData::getStageFile(const std::string& stage) {
  const std::string relative = "stages/" + stage + ".json";
  std::optional<std::string> text;
  std::string modPath = Paths::modFolders(relative);
  if (Paths::existsOnDisk(modPath)) text = Paths::readDisk(modPath);
  // Reached when there is no mod file and also when one exists but could not be read, so the
  // preload copy steps in for both.
  if (!text) text = Paths::readDisk(Paths::getPreloadPath(relative));
  if (!text) return Value();
  // Broken JSON leaves here as an error, unlike a missing file, which gives null; a direct caller
  // has to handle both.
  return platform::rt::Json::parse(*text);
}

std::string StageData::vanillaSongStage(const std::string& songName) {
  static const std::array<std::pair<const char*, const char*>, 16> table = {{
      {"spookeez", "spooky"},   {"south", "spooky"},         {"monster", "spooky"},
      {"pico", "philly"},       {"blammed", "philly"},       {"philly", "philly"},
      {"philly-nice", "philly"}, {"milf", "limo"},           {"satin-panties", "limo"},
      {"high", "limo"},         {"cocoa", "mall"},           {"eggnog", "mall"},
      {"winter-horrorland", "mallEvil"}, {"senpai", "school"}, {"roses", "school"},
      {"thorns", "schoolEvil"},
  }};
  const std::string key = Paths::formatToSongPath(songName);
  for (const auto& [song, stage] : table) {
    if (key == song) return stage;
  }
  // The match is on the whole formatted name, so a song that is not in the table, or has no name,
  // gets the default stage.
  return "stage";
}

// The chart's own stage field wins; the song name is consulted only when that field is null, and
// "stage" stays when both are.
void StageData::loadDirectory(const Value& song) {
  Value stageField = song.isRecord() ? song.asRecord()->get("stage") : Value();
  Value songField = song.isRecord() ? song.asRecord()->get("song") : Value();
  std::string stage = "stage";
  if (!stageField.isNull()) stage = stageField.isString() ? stageField.asString() : stageField.toString();
  else if (!songField.isNull()) stage = vanillaSongStage(songField.isString() ? songField.asString() : songField.toString());
  Value file;
  try {
    file = getStageFile(stage);
  } catch (const platform::rt::Error& e) {
    // The stage file is to blame, not the chart: song play uses the default stage.
    RT_TRACE("The stage file \"stages/" + stage + ".json\" is broken, the default stage is used: " + e.get_message());
  }
  // After an error the file is still null, so a broken, a missing and a silent stage file all end
  // in an empty directory.
  Value directory = file.isRecord() ? file.asRecord()->get("directory") : Value();
  forceNextDirectory = directory.isString() ? directory.asString() : std::string();
}

// Builds a new record on each call, so stageFileOrDefault can write into its copy without changing
// the defaults of the next stage. The values also set the kinds that sameKind demands, so a key
// added here becomes checked in every stage file.
Ref<Record> StageData::defaultStageFile() {
  return Record::of({{"directory", Value("")},
                     {"defaultZoom", Value(0.9)},
                     {"isPixelStage", Value(false)},
                     {"boyfriend", Value(Array::of({Value(770), Value(100)}))},
                     {"girlfriend", Value(Array::of({Value(400), Value(130)}))},
                     {"opponent", Value(Array::of({Value(100), Value(100)}))}});
}

Ref<Record> StageData::stageFileOrDefault(const std::string& stage) {
  Ref<Record> filled = defaultStageFile();
  Value file;
  try {
    file = getStageFile(stage);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The stage file \"stages/" + stage + ".json\" is broken, the default stage is used: " + e.get_message());
  }
  Ref<Record> fromFile = file.asRecord();
  if (!fromFile) return filled;
  for (const auto& [key, value] : fromFile->fields()) {
    const Value* fallback = filled->find(key);
    // A defaultZoom of "big" is passed over and 0.9 stays, while 1 replaces it. A key without a
    // default has nothing to be measured against and is copied as it is, so readers of such keys
    // must check the kind themselves.
    if (!fallback || sameKind(value, *fallback)) filled->set(key, value);
  }
  return filled;
}

RT_REFLECT(StageData, "StageData") {
  c.staticField("forceNextDirectory", &StageData::forceNextDirectory);
  c.staticMethod("getStageFile", &StageData::getStageFile);
  c.staticMethod("loadDirectory", &StageData::loadDirectory);
  c.staticMethod("vanillaSongStage", &StageData::vanillaSongStage);
  c.staticMethod("defaultStageFile", &StageData::defaultStageFile);
  c.staticMethod("stageFileOrDefault", &StageData::stageFileOrDefault);
}
