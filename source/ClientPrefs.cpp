/*
 * Holds the player's settings as static values and moves them between memory and two save slots.
 * Defaults come first, then loadPrefs lays the stored values over them, and saveSettings writes
 * the current ones back; ordinary settings go to the game's main save and key bindings to a slot
 * of their own. Stored data is checked or converted on the way in, and a value that is missing or
 * refused leaves the setting as it was. Code that depends on the key bindings registers a function
 * that is run by reloadControls.
 */
#include "ClientPrefs.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "Achievements.h"
#include "Main.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/VectorView.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using flixel::util::FlxSave;
using platform::rt::Array;
using platform::rt::CoercingConversion;
using platform::rt::IArray;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// The definitions carry no values of their own; restoreDefaults is the one place that states them.
bool ClientPrefs::downScroll;
bool ClientPrefs::middleScroll;
bool ClientPrefs::showFPS;
bool ClientPrefs::flashing;
bool ClientPrefs::globalAntialiasing;
bool ClientPrefs::noteSplashes;
bool ClientPrefs::lowQuality;
int32_t ClientPrefs::framerate;
bool ClientPrefs::cursing;
bool ClientPrefs::violence;
bool ClientPrefs::camZooms;
bool ClientPrefs::hideHud;
int32_t ClientPrefs::noteOffset;
std::vector<std::vector<int32_t>> ClientPrefs::arrowHSV;
bool ClientPrefs::imagesPersist;
bool ClientPrefs::ghostTapping;
std::string ClientPrefs::timeBarType;
bool ClientPrefs::scoreZoom;
bool ClientPrefs::noReset;
double ClientPrefs::healthBarAlpha;
bool ClientPrefs::controllerMode;
std::string ClientPrefs::screenRes;
std::string ClientPrefs::screenResTemp;
std::string ClientPrefs::screenScaleMode;
std::string ClientPrefs::screenScaleModeTemp;
Ref<Record> ClientPrefs::gameplaySettings;
std::vector<int32_t> ClientPrefs::comboOffset;
bool ClientPrefs::keSustains;
int32_t ClientPrefs::ratingOffset;
int32_t ClientPrefs::sickWindow;
int32_t ClientPrefs::goodWindow;
int32_t ClientPrefs::badWindow;
double ClientPrefs::safeFrames;
// Maps the name of an action to an array of key codes, by default two for each action.
Ref<Record> ClientPrefs::keyBinds;
// Stays an empty map until loadDefaultKeys fills it.
Ref<Record> ClientPrefs::defaultKeys;

namespace {

Ref<Array> intArray(const std::vector<int32_t>& items) {
  auto array = make<Array>();
  for (int32_t item : items) array->push(Value(item));
  return array;
}

// Anything that is not a list gives an empty vector, so a caller that must tell a wrong kind from
// an empty list has to check first, as loadKeyBinds does.
std::vector<int32_t> intsOf(const Value& list) {
  std::vector<int32_t> out;
  if (auto items = list.asIArray()) {
    out.reserve(static_cast<size_t>(items->get_length()));
    for (int32_t i = 0; i < items->get_length(); ++i) out.push_back(CoercingConversion::toInt(items->read(i)));
  }
  return out;
}

// A string-keyed map of new arrays with the same codes.
Ref<Record> copyBindings(const Ref<Record>& source) {
  // The arrays are new as well as the map, so changing a binding in one map leaves the other
  // alone. A null source gives an empty map.
  Ref<Record> copy = Record::newMap();
  if (source)
    for (auto& [name, keys] : source->fields()) copy->set(name, Value(intArray(intsOf(keys))));
  return copy;
}

// Unlike copyBindings, this makes only the map new and sets the values as they stand. That is
// enough for flags, numbers and texts, which are replaced and not edited in place.
Ref<Record> copyMap(const Ref<Record>& source) {
  Ref<Record> copy = Record::newMap();
  if (source)
    for (auto& [name, value] : source->fields()) copy->set(name, value);
  return copy;
}

// -- Reading a stored field: present when there and not null ------------------

const Value* present(const Ref<Record>& data, const char* name) {
  // A missing key and a stored null both come back as nullptr, so the readers below treat them
  // alike and keep the current setting.
  const Value* value = data->find(name);
  return value && !value->isNull() ? value : nullptr;
}

// A save may hold a number where a bool is expected: 1 then reads as true and 0 as false.
void readBool(const Ref<Record>& data, const char* name, bool& setting) {
  if (const Value* v = present(data, name)) setting = v->isBool() ? v->asBool() : CoercingConversion::toInt(*v) != 0;
}

void readInt(const Ref<Record>& data, const char* name, int32_t& setting) {
  if (const Value* v = present(data, name)) setting = CoercingConversion::toInt(*v);
}

void readFloat(const Ref<Record>& data, const char* name, double& setting) {
  if (const Value* v = present(data, name)) setting = CoercingConversion::toFloat(*v);
}

// A value that is not a text is turned into one instead of being refused.
void readText(const Ref<Record>& data, const char* name, std::string& setting) {
  if (const Value* v = present(data, name)) setting = v->isString() ? v->asString() : v->toString();
}

// Song play indexes the shifts by lane and channel: only four lists of three do.
void readArrowHSV(const Ref<Record>& data) {
  const Value* v = present(data, "arrowHSV");
  if (!v) return;
  auto lanes = v->asIArray();
  std::vector<std::vector<int32_t>> loaded;
  // The test for four lanes sits in the loop's condition, so a value that is not a list, or has
  // another length, skips the loop and leaves nothing loaded. If the third lane has only two
  // channels, the loop stops with two lanes loaded. The size check below refuses both cases.
  for (int32_t lane = 0; lanes && lanes->get_length() == 4 && lane < 4; ++lane) {
    auto channels = lanes->read(lane).asIArray();
    if (!channels || channels->get_length() != 3) break;
    loaded.push_back(intsOf(lanes->read(lane)));
  }
  if (loaded.size() != 4) {
    RT_TRACE("Stored arrowHSV is not four lists of three numbers: the colour shifts stay as they were");
    return;
  }
  // Replaced in one step and only when complete, so the setting never mixes stored and earlier
  // lanes.
  ClientPrefs::arrowHSV = std::move(loaded);
}

void readComboOffset(const Ref<Record>& data) {
  const Value* v = present(data, "comboOffset");
  if (!v) return;
  auto items = v->asIArray();
  // Four is the least, not the exact number: a list of six is taken with all six.
  if (!items || items->get_length() < 4) {
    RT_TRACE("Stored comboOffset has fewer than four numbers: the offsets stay as they were");
    return;
  }
  ClientPrefs::comboOffset = intsOf(*v);
}

// Builds new nested arrays, so what is put in the save does not follow later changes to the
// setting.
Value arrowHSVValue() {
  auto lanes = make<Array>();
  for (auto& lane : ClientPrefs::arrowHSV) lanes->push(Value(intArray(lane)));
  return Value(lanes);
}

// -- Reflection: the two list settings read by name as live lists --------------

Ref<IArray> arrowHSVView() {
  // The view is built over the address of the static vector. Assigning a new list replaces the
  // contents but not the vector itself, so the address stays good.
  return make<platform::rt::VectorView<std::vector<int32_t>>>(nullptr, &ClientPrefs::arrowHSV);
}
void setArrowHSV(std::vector<std::vector<int32_t>> value) { ClientPrefs::arrowHSV = std::move(value); }
Ref<IArray> comboOffsetView() { return make<platform::rt::VectorView<int32_t>>(nullptr, &ClientPrefs::comboOffset); }
void setComboOffset(std::vector<int32_t> value) { ClientPrefs::comboOffset = std::move(value); }

}  // namespace

// Sets values in memory only: nothing is written to a save, and the running frame rate is not
// changed. The two records and the empty defaultKeys are made anew, so a reference taken from an
// earlier call no longer leads to the settings in use.
void ClientPrefs::restoreDefaults() {
  downScroll = false;
  middleScroll = false;
  showFPS = true;
  flashing = true;
  globalAntialiasing = true;
  noteSplashes = true;
  lowQuality = false;
  framerate = 60;
  cursing = true;
  violence = true;
  camZooms = true;
  hideHud = false;
  noteOffset = 0;
  // Keeps the shape of four lanes with three shifts each, the same that readArrowHSV demands of
  // stored data.
  arrowHSV = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  imagesPersist = false;
  ghostTapping = true;
  timeBarType = "Time Left";
  scoreZoom = true;
  noReset = false;
  healthBarAlpha = 1.0;
  controllerMode = false;
  screenRes = "1280 x 720";
  screenResTemp = "1280 x 720";
  screenScaleMode = "Letterbox";
  screenScaleModeTemp = "Letterbox";
  // Every setting gets an entry here, because loadPrefs only overwrites the names that the save
  // holds; the others keep these values.
  gameplaySettings = Record::newMap();
  gameplaySettings->set("scrollspeed", Value(1.0));
  gameplaySettings->set("scrolltype", Value("multiplicative"));
  gameplaySettings->set("songspeed", Value(1.0));
  gameplaySettings->set("healthgain", Value(1.0));
  gameplaySettings->set("healthloss", Value(1.0));
  gameplaySettings->set("instakill", Value(false));
  gameplaySettings->set("practice", Value(false));
  gameplaySettings->set("botplay", Value(false));
  gameplaySettings->set("opponentplay", Value(false));
  comboOffset = {0, 0, 0, 0};
  keSustains = false;
  ratingOffset = 0;
  sickWindow = 45;
  goodWindow = 90;
  badWindow = 135;
  safeFrames = 10.0;
  keyBinds = builtInKeys();
  defaultKeys = Record::newMap();
}

// Builds a new map with new arrays on each call, so callers may change what they get without
// affecting later calls.
Ref<Record> ClientPrefs::builtInKeys() {
  // Each action has two places for keys. Where only one key is bound, NONE fills the second, and
  // copyKey takes it out again.
  const std::pair<const char*, std::vector<int32_t>> table[] = {
      {"note_left", {FlxKey::A, FlxKey::LEFT}},
      {"note_down", {FlxKey::S, FlxKey::DOWN}},
      {"note_up", {FlxKey::W, FlxKey::UP}},
      {"note_right", {FlxKey::D, FlxKey::RIGHT}},
      {"ui_left", {FlxKey::A, FlxKey::LEFT}},
      {"ui_down", {FlxKey::S, FlxKey::DOWN}},
      {"ui_up", {FlxKey::W, FlxKey::UP}},
      {"ui_right", {FlxKey::D, FlxKey::RIGHT}},
      {"accept", {FlxKey::SPACE, FlxKey::ENTER}},
      {"back", {FlxKey::BACKSPACE, FlxKey::ESCAPE}},
      {"pause", {FlxKey::ENTER, FlxKey::ESCAPE}},
      {"reset", {FlxKey::R, FlxKey::NONE}},
      {"volume_mute", {FlxKey::ZERO, FlxKey::NONE}},
      {"volume_up", {FlxKey::NUMPADPLUS, FlxKey::PLUS}},
      {"volume_down", {FlxKey::NUMPADMINUS, FlxKey::MINUS}},
      {"debug_1", {FlxKey::SEVEN, FlxKey::NONE}},
      {"debug_2", {FlxKey::EIGHT, FlxKey::NONE}},
  };
  Ref<Record> keys = Record::newMap();
  for (auto& [name, codes] : table) keys->set(name, Value(intArray(codes)));
  return keys;
}

// Copies whatever the bindings are at the time of the call. To capture the built-in keys it must
// run before loadPrefs, which puts the player's own keys over them.
void ClientPrefs::loadDefaultKeys() { defaultKeys = copyBindings(keyBinds); }

// Gives only the keys that are really bound, in the same order: {R, NONE} becomes {R}, and {NONE,
// NONE} becomes an empty list. The list passed in is not changed.
std::vector<int32_t> ClientPrefs::copyKey(const std::vector<int32_t>& keys) {
  std::vector<int32_t> copy;
  copy.reserve(keys.size());
  for (int32_t key : keys)
    if (key != FlxKey::NONE) copy.push_back(key);
  return copy;
}

// An action without a list gives an empty result. NONE codes are still in it; copyKey is what
// removes them.
std::vector<int32_t> ClientPrefs::keysOf(const std::string& name) {
  return keyBinds ? intsOf(keyBinds->get(name)) : std::vector<int32_t>{};
}

// These are the keys that saveSettings and writeAchievements put in the main save, and the list
// has to be kept in step with them. The key bindings are not among them, as they have their own
// slot.
const std::vector<std::string>& ClientPrefs::savedFieldNames() {
  static const std::vector<std::string> names = {
      "downScroll",     "middleScroll",   "showFPS",         "flashing",     "globalAntialiasing",
      "noteSplashes",   "lowQuality",     "framerate",       "camZooms",     "noteOffset",
      "hideHud",        "arrowHSV",       "imagesPersist",   "ghostTapping", "timeBarType",
      "scoreZoom",      "noReset",        "healthBarAlpha",  "comboOffset",  "achievementsMap",
      "henchmenDeath",  "ratingOffset",   "sickWindow",      "goodWindow",   "badWindow",
      "safeFrames",     "gameplaySettings", "controllerMode", "screenRes",   "screenScaleMode"};
  return names;
}

void ClientPrefs::applyFramerate(int32_t rate) {
  // The higher rate goes first, so the step is never longer than a frame.
  if (rate > FlxG::get_drawFramerate()) {
    FlxG::set_updateFramerate(rate);
    FlxG::set_drawFramerate(rate);
  } else {
    // Going from 120 to 60, drawing drops first while updates still run at 120. Going from 60 to
    // 120 takes the other branch, where updates rise first. If the two rates start equal, updates
    // are at no point slower than drawing.
    FlxG::set_drawFramerate(rate);
    FlxG::set_updateFramerate(rate);
  }
}

// Lays the stored values over the current ones, so it relies on the defaults being set already.
// Without a main save the settings stay as they are, but the key bindings are still tried, since
// they come from another slot.
void ClientPrefs::loadPrefs() {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  if (data) {
    readBool(data, "downScroll", downScroll);
    readBool(data, "middleScroll", middleScroll);
    readBool(data, "showFPS", showFPS);
    // The counter is only touched when the save has a say in it, and it may not exist yet.
    if (present(data, "showFPS") && Main::fpsVar) Main::fpsVar->set_visible(showFPS);
    readBool(data, "flashing", flashing);
    readBool(data, "globalAntialiasing", globalAntialiasing);
    readBool(data, "noteSplashes", noteSplashes);
    readBool(data, "lowQuality", lowQuality);
    if (present(data, "framerate")) {
      // Read into a local first, so that a refused rate never reaches the setting. Both limits
      // themselves are accepted.
      int32_t rate = framerate;
      readInt(data, "framerate", rate);
      if (rate < MIN_FRAMERATE || rate > MAX_FRAMERATE) {
        RT_TRACE("Stored framerate " + std::to_string(rate) + " is unusable: the frame rate stays " +
                 std::to_string(framerate));
      } else {
        framerate = rate;
        applyFramerate(framerate);
      }
    }
    readBool(data, "camZooms", camZooms);
    readBool(data, "hideHud", hideHud);
    readInt(data, "noteOffset", noteOffset);
    readArrowHSV(data);
    readBool(data, "ghostTapping", ghostTapping);
    readText(data, "timeBarType", timeBarType);
    readBool(data, "scoreZoom", scoreZoom);
    readBool(data, "noReset", noReset);
    readFloat(data, "healthBarAlpha", healthBarAlpha);
    readComboOffset(data);
    readInt(data, "ratingOffset", ratingOffset);
    readInt(data, "sickWindow", sickWindow);
    readInt(data, "goodWindow", goodWindow);
    readInt(data, "badWindow", badWindow);
    readFloat(data, "safeFrames", safeFrames);
    readBool(data, "controllerMode", controllerMode);
    readText(data, "screenRes", screenRes);
    readText(data, "screenScaleMode", screenScaleMode);
    if (const Value* stored = present(data, "gameplaySettings")) {
      if (Ref<Record> map = stored->asRecord()) {
        // Merges instead of replacing: a save that holds only "botplay" changes that one entry,
        // and the other settings keep their defaults. Names without a default are taken in too.
        for (auto& [name, value] : map->fields()) gameplaySettings->set(name, value);
      }
    }
    // Volume and mute are read from the same record, though saveSettings does not write them.
    applySoundSettings(data);
  }
  loadKeyBinds();
}

// Does nothing while there is no sound system. Each value is applied only when it is stored, so a
// save with just a volume leaves the mute state alone.
void ClientPrefs::applySoundSettings(const Ref<Record>& data) {
  if (!FlxG::sound) return;
  if (const Value* volume = present(data, "volume")) FlxG::sound->set_volume(CoercingConversion::toFloat(*volume));
  if (const Value* mute = present(data, "mute")) FlxG::sound->muted = CoercingConversion::toInt(*mute) != 0;
}

void ClientPrefs::loadKeyBinds() {
  auto slot = make<FlxSave>();
  // Data may only be used after the slot has been bound, so a failed bind or a slot without data
  // ends here and the bindings stay as they are.
  if (!slot->bind(CONTROLS_SAVE_NAME, std::string(SAVE_PATH)) || !slot->data) return;
  const Value* stored = present(slot->data, "customControls");
  Ref<Record> map = stored ? stored->asRecord() : nullptr;
  // Without a stored map nothing changes, so the appliers are not run either.
  if (!map) return;
  // A snapshot: the stored map may be keyBinds itself, written by this run.
  auto entries = map->fields();
  for (auto& [name, keys] : entries) {
    if (!keys.asIArray()) {
      RT_TRACE("Stored binding \"" + name + "\" is not a list of keys: it keeps its keys");
      continue;
    }
    // Overwrites one action at a time, so actions that the slot does not mention keep their keys.
    // The array is built anew and shares nothing with the stored one.
    keyBinds->set(name, Value(intArray(intsOf(keys))));
  }
  // Comes after the loop, so that the appliers see the complete set of bindings and run once, not
  // once for each action.
  reloadControls();
}

// Writes the two slots one after the other and independently: when the main save is missing or
// cannot be written, the key bindings are still saved.
void ClientPrefs::saveSettings() {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  if (data) {
    data->set("downScroll", Value(downScroll));
    data->set("middleScroll", Value(middleScroll));
    data->set("showFPS", Value(showFPS));
    data->set("flashing", Value(flashing));
    data->set("globalAntialiasing", Value(globalAntialiasing));
    data->set("noteSplashes", Value(noteSplashes));
    data->set("lowQuality", Value(lowQuality));
    data->set("framerate", Value(framerate));
    data->set("camZooms", Value(camZooms));
    data->set("noteOffset", Value(noteOffset));
    data->set("hideHud", Value(hideHud));
    data->set("arrowHSV", arrowHSVValue());
    data->set("imagesPersist", Value(imagesPersist));
    data->set("ghostTapping", Value(ghostTapping));
    data->set("timeBarType", Value(timeBarType));
    data->set("scoreZoom", Value(scoreZoom));
    data->set("noReset", Value(noReset));
    data->set("healthBarAlpha", Value(healthBarAlpha));
    data->set("comboOffset", Value(intArray(comboOffset)));
    // Must come before the flush below, or the achievements would miss this write.
    writeAchievements(data);
    data->set("ratingOffset", Value(ratingOffset));
    data->set("sickWindow", Value(sickWindow));
    data->set("goodWindow", Value(goodWindow));
    data->set("badWindow", Value(badWindow));
    data->set("safeFrames", Value(safeFrames));
    // A copy goes into the save, so that a setting changed later in the game does not appear in
    // the stored record before the next save.
    data->set("gameplaySettings", Value(copyMap(gameplaySettings)));
    data->set("controllerMode", Value(controllerMode));
    data->set("screenRes", Value(screenRes));
    data->set("screenScaleMode", Value(screenScaleMode));
    // A failed write leaves the settings in memory only: say so.
    if (!FlxG::save->flush()) RT_TRACE("The settings could not be written to the save; they stay in memory");
  }
  auto slot = make<FlxSave>();
  if (slot->bind(CONTROLS_SAVE_NAME, std::string(SAVE_PATH)) && slot->data) {
    // Copied down to the arrays for the same reason: a key changed in memory must not reach the
    // slot's data until it is saved.
    slot->data->set("customControls", Value(copyBindings(keyBinds)));
    if (!slot->flush()) RT_TRACE("The key bindings could not be written to the save; they stay in memory");
  }
}

// Once the achievements are loaded, memory replaces what is stored. Before that, memory knows
// nothing of earlier unlocks, and writing it as it is would wipe them, so the two are merged.
void ClientPrefs::writeAchievements(const Ref<Record>& data) {
  Ref<Record> unlocked = copyMap(Achievements::achievementsMap);
  int32_t counter = Achievements::henchmenDeath;
  // Saved before the achievements were read (the flashing-lights warning
  // comes first): what the slot holds is kept, with anything new on top.
  if (!Achievements::get_loaded()) {
    // The stored entries go in first. An entry from memory then wins only if it is truthy or the
    // name is new, so an achievement stored as true survives a false in memory, while one just
    // unlocked is added.
    Ref<Record> merged = Record::newMap();
    if (Ref<Record> stored = data->get("achievementsMap").asRecord())
      for (auto& [name, value] : stored->fields()) merged->set(name, value);
    for (auto& [name, value] : unlocked->fields())
      if (value.truthy() || !merged->has(name)) merged->set(name, value);
    unlocked = merged;
    Value storedCounter = data->get("henchmenDeath");
    // The larger count is kept: 5 stored and 2 in memory gives 5. A stored value that is not a
    // number is ignored.
    if (storedCounter.isNumber()) counter = std::max(counter, storedCounter.asInt());
  }
  data->set("achievementsMap", Value(unlocked));
  data->set("henchmenDeath", Value(counter));
}

// The list lives inside the function so that it is built on first use. Code that registers during
// static initialisation then finds it ready, whatever the order of the source files.
std::vector<void (*)()>& ClientPrefs::bindingAppliers() {
  static std::vector<void (*)()> appliers;
  return appliers;
}

// A null function is dropped here, so reloadControls can call without checking. The same function
// added twice is run twice.
void ClientPrefs::addBindingApplier(void (*apply)()) {
  if (apply) bindingAppliers().push_back(apply);
}

// Runs the functions in the order they were added. None of them may call addBindingApplier, as
// growing the list would invalidate the loop that is walking it.
void ClientPrefs::reloadControls() {
  for (void (*apply)() : bindingAppliers()) apply();
}

// Gives width and height, in that order, and always two numbers. "FULLSCREEN" holds no size, so it
// stands for 1280 by 720.
std::vector<int32_t> ClientPrefs::getResolution() {
  std::vector<std::string> pieces;
  if (screenRes == "FULLSCREEN") {
    pieces = {"1280", "720"};
  } else {
    size_t start = 0;
    while (true) {
      // For "1280 x 720" the separator is found at 4, giving "1280"; the next search starts at 4 +
      // 3 = 7, finds none and takes the rest, "720".
      size_t at = screenRes.find(" x ", start);
      pieces.push_back(screenRes.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 3;
    }
  }
  // A missing piece counts as 0, so a text without the separator gives a height of 0. Pieces after
  // the second are ignored.
  auto parse = [&](size_t i) { return i < pieces.size() ? CoercingConversion::toInt(Value(pieces[i])) : 0; };
  return {parse(0), parse(1)};
}

// The default is used only when the name is absent. An entry that is present is returned as it is,
// even when it holds null.
Value ClientPrefs::getGameplaySetting(const std::string& name, const Value& defaultValue) {
  if (gameplaySettings && gameplaySettings->has(name)) return gameplaySettings->get(name);
  return defaultValue;
}

// Reads the stored resolution back into memory, which drops a change that was not saved. It works
// on the setting alone and makes no call to the window.
void ClientPrefs::resizeScreen() {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  if (data) readText(data, "screenRes", screenRes);
}

// Has to run before loadPrefs, which writes into gameplaySettings and keyBinds without checking
// that they exist.
RT_STATIC_INIT(ClientPrefs_defaults, 0) { ClientPrefs::restoreDefaults(); }

RT_REFLECT(ClientPrefs, "ClientPrefs") {
  c.staticField("downScroll", &ClientPrefs::downScroll);
  c.staticField("middleScroll", &ClientPrefs::middleScroll);
  c.staticField("showFPS", &ClientPrefs::showFPS);
  c.staticField("flashing", &ClientPrefs::flashing);
  c.staticField("globalAntialiasing", &ClientPrefs::globalAntialiasing);
  c.staticField("noteSplashes", &ClientPrefs::noteSplashes);
  c.staticField("lowQuality", &ClientPrefs::lowQuality);
  c.staticField("framerate", &ClientPrefs::framerate);
  c.staticField("cursing", &ClientPrefs::cursing);
  c.staticField("violence", &ClientPrefs::violence);
  c.staticField("camZooms", &ClientPrefs::camZooms);
  c.staticField("hideHud", &ClientPrefs::hideHud);
  c.staticField("noteOffset", &ClientPrefs::noteOffset);
  // The two list settings are properties, not fields, so that reading gives a live view and
  // assigning goes through a setter that replaces the whole list.
  c.staticProperty("arrowHSV", &arrowHSVView, &setArrowHSV);
  c.staticField("imagesPersist", &ClientPrefs::imagesPersist);
  c.staticField("ghostTapping", &ClientPrefs::ghostTapping);
  c.staticField("timeBarType", &ClientPrefs::timeBarType);
  c.staticField("scoreZoom", &ClientPrefs::scoreZoom);
  c.staticField("noReset", &ClientPrefs::noReset);
  c.staticField("healthBarAlpha", &ClientPrefs::healthBarAlpha);
  c.staticField("controllerMode", &ClientPrefs::controllerMode);
  c.staticField("screenRes", &ClientPrefs::screenRes);
  c.staticField("screenResTemp", &ClientPrefs::screenResTemp);
  c.staticField("screenScaleMode", &ClientPrefs::screenScaleMode);
  c.staticField("screenScaleModeTemp", &ClientPrefs::screenScaleModeTemp);
  c.staticField("gameplaySettings", &ClientPrefs::gameplaySettings);
  c.staticProperty("comboOffset", &comboOffsetView, &setComboOffset);
  c.staticField("keSustains", &ClientPrefs::keSustains);
  c.staticField("ratingOffset", &ClientPrefs::ratingOffset);
  c.staticField("sickWindow", &ClientPrefs::sickWindow);
  c.staticField("goodWindow", &ClientPrefs::goodWindow);
  c.staticField("badWindow", &ClientPrefs::badWindow);
  c.staticField("safeFrames", &ClientPrefs::safeFrames);
  c.staticField("keyBinds", &ClientPrefs::keyBinds);
  c.staticField("defaultKeys", &ClientPrefs::defaultKeys);
  c.staticMethod("loadDefaultKeys", &ClientPrefs::loadDefaultKeys);
  c.staticMethod("copyKey", &ClientPrefs::copyKey);
  c.staticMethod("loadPrefs", &ClientPrefs::loadPrefs);
  c.staticMethod("saveSettings", &ClientPrefs::saveSettings);
  c.staticMethod("reloadControls", &ClientPrefs::reloadControls);
  c.staticMethod("getResolution", &ClientPrefs::getResolution);
  c.staticMethod("getGameplaySetting", &ClientPrefs::getGameplaySetting);
  c.staticMethod("resizeScreen", &ClientPrefs::resizeScreen);
}
