/*
 * Keeps named save records as JSON files below the user's data folder. getLocal checks the name
 * and path, loads the file once and then hands out the same object for that file until it is
 * closed. Changes stay in memory until a flush encodes them: flush writes on the calling thread,
 * flushInBackground hands the text to a single writing thread. Both can target the same file, so
 * flush and clear first drop or wait out background work for it. A file that cannot be decoded is
 * renamed and the save starts empty.
 */
#include "platform/storage/SharedObject.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <simdjson.h>

#include "platform/display/Error.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

namespace platform::storage {

using platform::display::Error;
using platform::rt::Array;
using platform::rt::FileSystem;
using platform::rt::IntMap;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Open records by file path. The map holds a reference to each, so a record stays alive until
// close() even if nobody else keeps it.
std::map<std::string, Ref<SharedObject>>& openRecords() {
  static std::map<std::string, Ref<SharedObject>> records;
  return records;
}

bool hasUnsafeCharacter(std::string_view text) {
  // Read as unsigned char, so the bytes of multi-byte characters (0x80 and up) are not taken for
  // control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F || c == '\\') return true;
  return false;
}

// Quotes a refused name for a message, with control characters as hex so that they can't break up
// the line.
std::string shownName(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

void checkName(const std::string& name) {
  if (name.empty()) throw Error("Save name must not be empty");
  if (hasUnsafeCharacter(name) || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    throw Error("Save name " + shownName(name) + " is refused: it may not contain \"/\", \"\\\", \"..\" or control characters");
}

// The path's parts, empty ones dropped.
std::vector<std::string> checkPath(const std::string& path) {
  if (hasUnsafeCharacter(path) || path.find("..") != std::string::npos)
    throw Error("Save path " + shownName(path) + " is refused: it may not contain \"\\\", \"..\" or control characters");
  std::vector<std::string> parts;
  size_t start = 0;
  // `<=` lets the text after a final "/" be looked at as well; it is empty and dropped. "a//b/"
  // gives a and b, and an empty path gives no parts.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == ".") throw Error("Save path " + shownName(path) + " is refused: \".\" is not a folder name");
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

// ---- reading ----

// The save form holds data only: null, bools, numbers, text, lists,
// string-keyed and int-keyed maps. Tags other than those below are plain
// field names; nothing in a file can create an object of a class. The
// parser has refused nesting deeper than Json::MAX_DEPTH, which bounds this
// recursion.
Value decodeValue(const Value& v);

// Field names are kept as they are and only the values are decoded.
Ref<Record> decodeFields(const Record& source, bool isMap) {
  auto out = make<Record>();
  out->isMap = isMap;
  for (auto& [key, field] : source.fields()) out->set(key, decodeValue(field));
  return out;
}

const Record& taggedRecord(const Value& inner, const std::string& tag) {
  if (!inner.isRecord()) throw platform::rt::Error("\"" + tag + "\" must hold an object");
  return *inner.asRecord();
}

Value decodeIntMap(const Record& source) {
  auto out = make<IntMap>();
  for (auto& [key, item] : source.fields()) {
    auto k = platform::rt::parseInt(key);
    // The key must be spelled exactly as the int is written: "07" is refused, so two different
    // keys can't end up as the same entry.
    if (!k || std::to_string(*k) != key) throw platform::rt::Error("\"$intMap\" key \"" + key + "\" is not an int");
    out->set(*k, decodeValue(item));
  }
  return Value(out);
}

Value decodeFloat(const Value& inner) {
  // Anything but a string becomes an empty name here and ends in the error below.
  const std::string name = inner.isString() ? inner.asString() : std::string();
  if (name == "NaN") return Value(std::nan(""));
  if (name == "Infinity") return Value(HUGE_VAL);
  if (name == "-Infinity") return Value(-HUGE_VAL);
  throw platform::rt::Error("\"$float\" holds no known value");
}

Value decodeValue(const Value& v) {
  if (v.isArray()) {
    auto out = make<Array>();
    out->items.reserve(v.asArray()->items.size());
    for (auto& item : v.asArray()->items) out->items.push_back(decodeValue(item));
    return Value(out);
  }
  if (!v.isRecord()) return v;
  const Record& r = *v.asRecord();
  // A tag counts only as the sole field of its object; with a second field beside it, "$map" is an
  // ordinary name.
  if (r.size() == 1) {
    const auto& [tag, inner] = r.fields().front();
    if (tag == "$map") return Value(decodeFields(taggedRecord(inner, tag), true));
    if (tag == "$object") return Value(decodeFields(taggedRecord(inner, tag), false));
    if (tag == "$intMap") return decodeIntMap(taggedRecord(inner, tag));
    if (tag == "$float") return decodeFloat(inner);
  }
  return Value(decodeFields(r, false));
}

std::string defaultDataHome() {
  // A relative value is ignored, so that saves don't depend on the folder the program was started
  // in.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  std::string folder = home && home[0] ? home : "";
  if (folder.empty()) {
    // With HOME unset or empty, the user database is asked for the home folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) folder = pw->pw_dir;
  }
  if (folder.empty()) throw Error("No home folder to keep saves in (HOME is not set)");
  return folder + "/.local/share";
}

}  // namespace

std::string SharedObject::storageRoot() { return defaultDataHome() + "/drumvale"; }

// Failures of the JSON writer are rethrown as the display Error, the type this class throws for
// the other save problems.
std::string SharedObject::encodeValue(const Value& value) {
  platform::rt::Json::WriteOptions options;
  options.indent = "  ";
  options.keepKinds = true;
  try {
    return platform::rt::Json::write(value, options);
  } catch (const platform::rt::Error& e) {
    throw Error("Save data cannot be written: " + e.get_message());
  }
}

bool SharedObject::isUtf8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

std::string SharedObject::encode(const Ref<Record>& data) {
  // A null record is written as an empty one. The newline counts towards the size limit.
  std::string text = encodeValue(data ? Value(data) : Value(make<Record>())) + "\n";
  // The reader refuses both: written, the save would be set aside at the next start.
  if (text.size() > MAX_FILE_BYTES)
    throw Error("Save data cannot be written: it would take " + std::to_string(text.size()) +
                " bytes, more than the " + std::to_string(MAX_FILE_BYTES) + " a save is read back from");
  if (!isUtf8(text)) throw Error("Save data cannot be written: it holds text that is not UTF-8");
  return text;
}

Ref<Record> SharedObject::decode(std::string_view text) {
  Value root = platform::rt::Json::parse(text);
  if (!root.isRecord()) throw platform::rt::Error("the file does not hold an object");
  Ref<Record> record = decodeValue(root).asRecord();
  // A root such as {"$intMap": {}} is an object in the file but does not decode to a record, so
  // the decoded value is checked again.
  if (!record) throw platform::rt::Error("the file does not hold an object");
  // A root tagged "$map" arrives with isMap set, but a save's data is always a plain object.
  record->isMap = false;
  return record;
}

SharedObject::SharedObject(std::string name, std::string localPath, std::string filePath)
    : data(make<Record>()), _name(std::move(name)), _localPath(std::move(localPath)), _filePath(std::move(filePath)) {}

Ref<SharedObject> SharedObject::getLocal(const std::string& name, const std::optional<std::string>& localPath,
                                         bool) {
  checkName(name);
  std::vector<std::string> parts = checkPath(localPath.value_or(""));
  std::string normalized;
  // The path is joined again from its parts, so "a//b/" and "a/b" lead to the same file and thus
  // to the same object.
  for (auto& part : parts) normalized += (normalized.empty() ? "" : "/") + part;
  std::string file = storageRoot() + "/" + (normalized.empty() ? "" : normalized + "/") + name + ".sol.json";

  auto& records = openRecords();
  if (auto it = records.find(file); it != records.end()) return it->second;
  auto record = make<SharedObject>(name, normalized, file);
  // Loading comes before registering: if it throws, the map stays unchanged and the next call
  // tries the file again.
  record->load();
  records[file] = record;
  return record;
}

void SharedObject::load() {
  // A save killed mid-write leaves its temporary file; nothing else would
  // ever remove it.
  if (int stale = FileSystem::removeStaleTemporaries(_filePath))
    RT_TRACE("Removed " + std::to_string(stale) + " unfinished save file(s) of " + _filePath);
  if (!FileSystem::exists(_filePath)) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(_filePath, ec);
  // Checked before reading, so an oversized file is not pulled into memory. If the size can't be
  // determined, the read below decides.
  if (!ec && size > FileSystem::TEXT_LIMIT) {
    setAside("too large: " + std::to_string(size) + " bytes");
    return;
  }
  std::string text;
  try {
    // A read failure says nothing about the content, so the file stays where it is and the caller
    // gets the error.
    text = FileSystem::getContent(_filePath);
  } catch (const platform::rt::Error& e) {
    throw Error("Save \"" + _name + "\" cannot be read: " + e.get_message());
  }
  try {
    // `data` is assigned only if decoding succeeds; otherwise it stays the empty record from the
    // constructor.
    data = decode(text);
  } catch (const platform::rt::Error& e) {
    setAside(e.get_message());
  }
}

void SharedObject::setAside(const std::string& reason) {
  // Kept aside, never overwritten: the player may still want it back.
  std::string aside = _filePath + ".corrupt";
  // Takes the first free name: ".corrupt", then ".corrupt.1", ".corrupt.2" and so on, so earlier
  // damaged copies survive.
  for (int i = 1; FileSystem::exists(aside); ++i) aside = _filePath + ".corrupt." + std::to_string(i);
  if (::rename(_filePath.c_str(), aside.c_str()) != 0)
    throw Error("Save file " + _filePath + " is damaged (" + reason + ") and cannot be moved aside: " +
                std::strerror(errno));
  RT_TRACE("Save file " + _filePath + " is damaged (" + reason + "); kept as " + aside + ", the save starts empty");
}

namespace {

// The store's one writing thread: per file, the newest text queued wins;
// the thread starts with the first request and finishes the queue at exit.
class BackgroundWrites {
 public:
  // Created on first use; its destructor runs at program exit and waits for the queue to be
  // written.
  static BackgroundWrites& instance() {
    static BackgroundWrites writes;
    return writes;
  }
  ~BackgroundWrites() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      // Set under the lock, so the thread can't miss it between testing its condition and going to
      // sleep.
      _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
  }
  void post(const std::string& path, std::string text) {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      // Replaces a text still waiting for the same file; one already being written is finished
      // first, and this text is written after it.
      _queued[path] = std::move(text);
      if (!_thread.joinable()) _thread = std::thread([this] { run(); });
    }
    _wake.notify_all();
  }
  // Drops a queued write of `path` (its data is about to be written anew)
  // and waits for one running.
  void cancelAndWait(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    _queued.erase(path);
    // _idle is notified after each write of any file, so the condition checks that it was not this
    // one that is still running.
    _idle.wait(lock, [&] { return _writing != path; });
  }
  void wait(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [&] { return _writing != path && !_queued.count(path); });
  }
  std::string takeError(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _errors.find(path);
    if (it == _errors.end()) return "";
    std::string error = std::move(it->second);
    // Removed when read, so each failure is handed out once; "" means there is none.
    _errors.erase(it);
    return error;
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
      // Once stopping is set this no longer blocks, and the loop writes what is queued before it
      // returns.
      _wake.wait(lock, [&] { return _stopping || !_queued.empty(); });
      if (_queued.empty()) return;  // stopping, with nothing left to write
      // Takes files in the order of their paths, not in the order they were posted.
      auto next = _queued.begin();
      // Set before the entry leaves the queue and under the same lock, so wait() never finds a
      // pending file in neither place.
      _writing = next->first;
      std::string text = std::move(next->second);
      _queued.erase(next);
      // The file is written without the lock, so post() does not have to wait for the disk.
      lock.unlock();
      std::string error;
      try {
        FileSystem::createDirectory(_writing.substr(0, _writing.rfind('/')));
        FileSystem::saveContent(_writing, text);
      } catch (const std::exception& e) {
        // An exception leaving the thread would end the program, so its text is kept for
        // takeError().
        error = e.what();
      }
      lock.lock();
      if (!error.empty()) _errors[_writing] = error;
      _writing.clear();
      _idle.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::map<std::string, std::string> _queued;
  std::map<std::string, std::string> _errors;
  std::string _writing;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace

SharedObjectFlushStatus SharedObject::flushInBackground() {
  // Encoding happens on the calling thread, so later changes to `data` don't reach the queued
  // text. Encoding errors are thrown here; write errors are fetched with takeBackgroundError().
  BackgroundWrites::instance().post(_filePath, encode(data));
  return SharedObjectFlushStatus::PENDING;
}

void SharedObject::waitForBackground() const { BackgroundWrites::instance().wait(_filePath); }

std::string SharedObject::takeBackgroundError() { return BackgroundWrites::instance().takeError(_filePath); }

SharedObjectFlushStatus SharedObject::flush(int32_t) {
  // Encoded before the queue is touched: if this throws, an older write still waiting is not lost.
  std::string text = encode(data);
  // Without this, an older background text could land after this one and replace it.
  BackgroundWrites::instance().cancelAndWait(_filePath);
  std::string folder = _filePath.substr(0, _filePath.rfind('/'));
  try {
    FileSystem::createDirectory(folder);
    FileSystem::saveContent(_filePath, text);
  } catch (const platform::rt::Error& e) {
    throw Error("Save \"" + _name + "\" was not written: " + e.get_message());
  }
  return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
  if (!data) data = make<Record>();
  // Emptied in place rather than replaced, so whoever holds this record sees it cleared.
  data->clear();
  BackgroundWrites::instance().cancelAndWait(_filePath);  // it would bring the file back
  if (!FileSystem::exists(_filePath)) return;
  try {
    FileSystem::deleteFile(_filePath);
  } catch (const platform::rt::Error& e) {
    throw Error("Save \"" + _name + "\" could not be deleted: " + e.get_message());
  }
}

// Only forgets the object and writes nothing; the next getLocal reads the file again.
void SharedObject::close() {
  auto& records = openRecords();
  auto it = records.find(_filePath);
  // After a close, a newer object may be registered for the same file; closing the old one again
  // must not remove it.
  if (it != records.end() && it->second.get() == this) records.erase(it);
}

int32_t SharedObject::get_size() const {
  // Measured as written, also when too large to be written.
  const size_t bytes = encodeValue(data ? Value(data) : Value(make<Record>())).size() + 1;
  // The 1 added above is the newline that encode() appends. The result is capped at 2147483647 so
  // that it fits the return type.
  return static_cast<int32_t>(std::min<size_t>(bytes, 0x7FFFFFFF));
}

}  // namespace platform::storage

RT_REFLECT(platform::storage::SharedObject, "openfl.net.SharedObject") {
  // Read-only by name: the slot bound to this record writes into this very
  // object, and would go on doing so (unsaved) after a replacement.
  c.property("data", &SharedObject::get_data);
  // Each read encodes the whole record anew, so the cost grows with the save.
  c.property("size", &SharedObject::get_size);
  c.method("flush", &SharedObject::flush, {0});
  c.method("clear", &SharedObject::clear);
  c.method("close", &SharedObject::close);
  c.staticMethod("getLocal", &SharedObject::getLocal, {platform::rt::Value(), false});
}
