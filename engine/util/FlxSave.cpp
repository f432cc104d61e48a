#include "engine/util/FlxSave.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "platform/display/Error.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

namespace flixel::util {

using platform::rt::Callable;
using platform::rt::Json;
using platform::rt::Object;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;
using platform::storage::SharedObject;
using platform::storage::SharedObjectFlushStatus;

namespace {

std::string describe(const std::optional<std::string>& name, const std::optional<std::string>& path) {
  std::string out = "\"" + name.value_or("") + "\"";
  if (path) out += " in \"" + *path + "\"";
  return out;
}

FlxSave::NoticeHandler& noticeHandler() {
  static FlxSave::NoticeHandler handler;
  return handler;
}

std::set<std::string>& shownNotices() {
  static std::set<std::string> shown;
  return shown;
}

// The notice of one kind of failure at one place, the first time only: a
// failing write every frame must not cover the screen.
void tellOnce(const std::string& kind, const std::string& where) {
  if (!shownNotices().insert(kind + "\n" + where).second) return;
  if (noticeHandler()) noticeHandler()(FlxSave::noticeText(kind, where));
}

// -- What scripts write -------------------------------------------------------------------

// The bound slots: the saves a script's write may land in. Never destroyed:
// slots held by statics leave it as the program ends.
std::vector<FlxSave*>& boundSlots() {
  static auto* slots = new std::vector<FlxSave*>();
  return *slots;
}

void enlist(FlxSave* slot) {
  auto& slots = boundSlots();
  if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
}

void delist(FlxSave* slot) {
  auto& slots = boundSlots();
  slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
}

// Whether the file writes the record's fields one level further in, under a tag.
bool isTagged(const Record& record) {
  if (record.isMap) return true;
  for (const auto& field : record.fields())
    if (!field.first.empty() && field.first[0] == '$') return true;
  return false;
}

// The level of the file at which the members of `owner` are written, when it
// lies in `container` (whose members are written at `level`); 0 when not. A
// save holds data only and never nests past Json::MAX_DEPTH as written, which
// bounds the walk.
int32_t memberLevelIn(const Object* owner, const Value& container, int32_t level) {
  if (level > Json::MAX_DEPTH + 2) return 0;
  auto inside = [&](const Value& item) -> int32_t {
    if (item.isRecord()) {
      const Record& r = *item.asRecord();
      const int32_t members = level + (isTagged(r) ? 2 : 1);
      return &r == owner ? members : memberLevelIn(owner, item, members);
    }
    if (item.isArray() || item.isIntMap()) return memberLevelIn(owner, item, level + (item.isArray() ? 1 : 2));
    return 0;
  };
  if (container.isRecord()) {
    for (const auto& field : container.asRecord()->fields())
      if (int32_t found = inside(field.second)) return found;
  } else if (container.isArray()) {
    for (const Value& item : container.asArray()->items)
      if (int32_t found = inside(item)) return found;
  } else if (container.isIntMap()) {
    for (const auto& item : container.asIntMap()->items)
      if (int32_t found = inside(item.second)) return found;
  }
  return 0;
}

// The bytes of text in `value`, names included, counted until past `limit`:
// what it takes at the least, found without writing it.
size_t textAtLeast(const Value& value, size_t limit, int32_t depth = 0) {
  if (value.isString()) return value.asString().size();
  if (depth > Json::MAX_DEPTH) return 0;
  size_t total = 0;
  if (value.isRecord()) {
    for (const auto& field : value.asRecord()->fields()) {
      total += field.first.size() + textAtLeast(field.second, limit, depth + 1);
      if (total > limit) return total;
    }
  } else if (value.isArray()) {
    for (const Value& item : value.asArray()->items) {
      total += textAtLeast(item, limit, depth + 1);
      if (total > limit) return total;
    }
  }
  return total;
}

// How a value stands in the file: its bytes and the levels it opens, as a
// member written at some level (each of its lines is indented by that).
struct Footprint {
  std::string text;  // written at the top of a file
  size_t newlines = 0;
  int32_t levels = 0;

  explicit Footprint(const Value& value) : text(SharedObject::encodeValue(value)) {
    bool inString = false, escaped = false;
    int32_t open = 0;
    for (char c : text) {
      if (inString) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inString = false;
        continue;
      }
      if (c == '"') inString = true;
      else if (c == '\n') ++newlines;
      else if (c == '{' || c == '[') levels = std::max(levels, ++open);
      else if (c == '}' || c == ']') --open;
    }
  }
  // As a member named `name` at `level`: its line, name, value and comma.
  size_t memberBytes(std::string_view name, int32_t level) const {
    const size_t indent = 2 * static_cast<size_t>(level);
    return 1 + indent + SharedObject::encodeValue(Value(std::string(name))).size() + 2 + text.size() +
           newlines * indent + 1;
  }
};

std::string mebibytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f MiB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

[[noreturn]] void refuse(std::string_view name, const std::string& why) {
  throw platform::rt::Error("The save does not take \"" + std::string(name) + "\" from a script: " + why);
}

// Where a write of `value` as `name` of `owner` lands: the bound slot whose
// data it changes and the level its members are written at in the file (0
// for the whole data); no slot for a write into anything else.
struct Landing {
  FlxSave* slot = nullptr;
  int32_t level = 0;
};

Landing landingOf(const Value& owner, std::string_view name, const Value& value) {
  if (owner.isObject() && name == "data") {
    // The whole data replaced (set_data hands the store the new record).
    for (FlxSave* bound : boundSlots())
      if (owner.asObject().get() == bound && value.isRecord()) return {bound, 0};
    return {};
  }
  if (!owner.isRecord()) return {};
  const Object* record = owner.asRecord().get();
  for (FlxSave* bound : boundSlots()) {
    const Ref<Record>& root = bound->_sharedObject->data;
    const int32_t rootMembers = isTagged(*root) ? 2 : 1;
    const int32_t level = root.get() == record ? rootMembers : memberLevelIn(record, Value(root), rootMembers);
    if (level > 0) return {bound, level};
  }
  return {};
}

}  // namespace

void FlxSave::set_noticeHandler(NoticeHandler handler) { noticeHandler() = std::move(handler); }

void FlxSave::resetNotices() { shownNotices().clear(); }

std::string FlxSave::noticeText(const std::string& kind, const std::string& where) {
  if (kind == "open") return "Progress cannot be saved: the save folder " + where + " cannot be opened";
  return "Progress cannot be saved: " + where + " cannot be written";
}

FlxSave::FlxSave() = default;
FlxSave::~FlxSave() { delist(this); }

void FlxSave::checkScriptWrite(const Value& owner, std::string_view name, const Value& value) {
  const Landing landing = landingOf(owner, name, value);
  FlxSave* slot = landing.slot;
  if (!slot) return;
  // Far too large, or a new field past the room left: told without writing it out first.
  const size_t atLeast = textAtLeast(value, SCRIPT_BYTES);
  if (atLeast > SCRIPT_BYTES)
    refuse(name, "it is larger than the " + mebibytes(SCRIPT_BYTES) + " scripts may fill the save with");
  const bool adds = landing.level > 0 && !owner.asRecord()->has(name);
  if (adds && slot->_scriptMeasure && *slot->_scriptMeasure + atLeast > SCRIPT_BYTES)
    refuse(name, "it would take the save past the " + mebibytes(SCRIPT_BYTES) + " scripts may fill it with");
  size_t before = 0, oldBytes = 0, newBytes = 0;
  try {
    const Footprint written(value);
    if (!SharedObject::isUtf8(written.text) || !SharedObject::isUtf8(name))
      refuse(name, "it holds text that is not UTF-8, which the save cannot read back");
    if (written.levels + landing.level > SCRIPT_DEPTH)
      refuse(name, "it would nest the save " + std::to_string(written.levels + landing.level) +
                       " levels deep, more than " + std::to_string(SCRIPT_DEPTH));
    if (!slot->_scriptMeasure)
      slot->_scriptMeasure = SharedObject::encodeValue(Value(slot->_sharedObject->data)).size() + 1;
    before = *slot->_scriptMeasure;
    if (landing.level == 0) {
      newBytes = written.text.size() + 1;
      oldBytes = before;
    } else {
      newBytes = written.memberBytes(name, landing.level);
      const Value* old = owner.asRecord()->find(name);
      if (old && !old->isCallable()) oldBytes = Footprint(*old).memberBytes(name, landing.level);
    }
  } catch (const platform::display::Error& e) {
    refuse(name, e.what());
  }
  const size_t after = before - std::min(before, oldBytes) + newBytes;
  if (after > SCRIPT_BYTES && newBytes > oldBytes)
    refuse(name, "it would take the save past the " + mebibytes(SCRIPT_BYTES) + " scripts may fill it with");
  slot->_scriptMeasure = after;
}

Ref<Record> FlxSave::set_data(Ref<Record> value) {
  if (!value) throw platform::rt::Error("The save's data cannot be null");
  data = value;
  if (_sharedObject) _sharedObject->data = value;
  _scriptMeasure.reset();
  return value;
}

bool FlxSave::bind(const std::string& name, std::optional<std::string> path) {
  destroy();
  this->name = name;
  this->path = std::move(path);
  try {
    _sharedObject = SharedObject::getLocal(name, this->path);
  } catch (const platform::display::Error& e) {
    // Running on defaults without a word would let the next save overwrite
    // whatever the store could not open.
    RT_TRACE("FlxSave: could not bind " + describe(this->name, this->path) + ": " + e.what());
    tellOnce("open", SharedObject::storageRoot());
    destroy();
    return false;
  }
  data = _sharedObject->data;
  enlist(this);
  return true;
}

bool FlxSave::flush(int32_t /*minFileSize*/, Callable onComplete) {
  if (!checkBinding()) return false;
  _onComplete = std::move(onComplete);
  // The game's own writes come with a flush: the next script's write measures anew.
  _scriptMeasure.reset();
  SharedObjectFlushStatus result;
  try {
    result = _sharedObject->flush();
  } catch (const platform::display::Error& e) {
    RT_TRACE("FlxSave: could not write " + describe(name, path) + ": " + e.what());
    tellOnce("write", _sharedObject->get_filePath());
    return onDone(FlxSaveStatus::ERROR);
  }
  return onDone(result == SharedObjectFlushStatus::FLUSHED ? FlxSaveStatus::SUCCESS : FlxSaveStatus::PENDING);
}

bool FlxSave::close(int32_t minFileSize, Callable onComplete) {
  _closeRequested = true;
  return flush(minFileSize, std::move(onComplete));
}

bool FlxSave::erase() {
  if (!checkBinding()) return false;
  _sharedObject->clear();
  // The store hands out a fresh record after clearing; later writes must go
  // into that one or they would never reach the disk.
  data = _sharedObject->data;
  _scriptMeasure.reset();
  return true;
}

bool FlxSave::onDone(FlxSaveStatus result) {
  bool success = result == FlxSaveStatus::SUCCESS;
  // Held locally: the callback may rebind or destroy this slot.
  if (Callable callback = _onComplete) callback(success);
  if (_closeRequested) {
    if (result == FlxSaveStatus::ERROR) {
      // Unbinding now would drop the unsaved data; the caller sees false and
      // may close again.
      _closeRequested = false;
    } else {
      destroy();
    }
  }
  return success;
}

void FlxSave::destroy() {
  delist(this);
  _scriptMeasure.reset();
  _sharedObject = nullptr;
  name = std::nullopt;
  path = std::nullopt;
  data = nullptr;
  _onComplete = nullptr;
  _closeRequested = false;
}

}  // namespace flixel::util

RT_REFLECT(flixel::util::FlxSave, "flixel.util.FlxSave") {
  c.constructor<>();
  c.property("data", &FlxSave::get_data, &FlxSave::set_data);
  c.field("name", &FlxSave::name);
  c.field("path", &FlxSave::path);
  c.field("_sharedObject", &FlxSave::_sharedObject);
  c.field("_onComplete", &FlxSave::_onComplete);
  c.field("_closeRequested", &FlxSave::_closeRequested);
  c.method("bind", &FlxSave::bind, {platform::rt::Value()});
  c.method("flush", static_cast<bool (FlxSave::*)(int32_t, Callable)>(&FlxSave::flush), {0, Callable()});
  c.method("close", static_cast<bool (FlxSave::*)(int32_t, Callable)>(&FlxSave::close), {0, Callable()});
  c.method("erase", &FlxSave::erase);
  c.method("onDone", &FlxSave::onDone);
  c.method("destroy", &FlxSave::destroy);
  c.method("checkBinding", &FlxSave::checkBinding);
}
