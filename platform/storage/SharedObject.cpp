#include "platform/storage/SharedObject.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/display/Error.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Reflection.h"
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
using platform::rt::ValueType;

namespace {

std::map<std::string, Ref<SharedObject>>& openRecords() {
  static std::map<std::string, Ref<SharedObject>> records;
  return records;
}

bool hasUnsafeCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F || c == '\\') return true;
  return false;
}

std::string quoted(std::string_view text) {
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
    throw Error("Save name " + quoted(name) + " is refused: it may not contain \"/\", \"\\\", \"..\" or control characters");
}

// The path's parts, empty ones dropped.
std::vector<std::string> checkPath(const std::string& path) {
  if (hasUnsafeCharacter(path) || path.find("..") != std::string::npos)
    throw Error("Save path " + quoted(path) + " is refused: it may not contain \"\\\", \"..\" or control characters");
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part == ".") throw Error("Save path " + quoted(path) + " is refused: \".\" is not a folder name");
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

// ---- writing ----

class Writer {
 public:
  std::string out;

  void value(const Value& v, int depth) {
    switch (v.type()) {
      case ValueType::Null:
      case ValueType::Callable: out += "null"; break;
      case ValueType::Bool: out += v.asBool() ? "true" : "false"; break;
      case ValueType::Int: out += std::to_string(v.asInt()); break;
      case ValueType::Float: number(v.asFloat(), depth); break;
      case ValueType::String: string(v.asString()); break;
      case ValueType::Array: {
        auto array = v.asArray();
        Guard guard(*this, array.get());
        out += '[';
        for (size_t i = 0; i < array->items.size(); ++i) {
          out += i ? "," : "";
          newline(depth + 1);
          value(array->items[i], depth + 1);
        }
        if (!array->items.empty()) newline(depth);
        out += ']';
        break;
      }
      case ValueType::Record: {
        auto record = v.asRecord();
        Guard guard(*this, record.get());
        bool tagged = record->isMap;
        if (!tagged)
          for (auto& [key, field] : record->fields())
            if (!key.empty() && key[0] == '$') tagged = true;
        if (tagged) {
          openTag(record->isMap ? "$map" : "$object", depth);
          members(*record, depth + 1);
          closeTag(depth);
        } else {
          members(*record, depth);
        }
        break;
      }
      case ValueType::IntMap: {
        auto map = v.asIntMap();
        Guard guard(*this, map.get());
        openTag("$intMap", depth);
        out += '{';
        bool first = true;
        for (auto& [key, item] : map->items) {
          if (item.isCallable()) continue;
          out += first ? "" : ",";
          first = false;
          newline(depth + 2);
          string(std::to_string(key));
          out += ": ";
          value(item, depth + 2);
        }
        if (!first) newline(depth + 1);
        out += '}';
        closeTag(depth);
        break;
      }
      case ValueType::Object: {
        auto object = v.asObject();
        Guard guard(*this, object.get());
        out += '{';
        newline(depth + 1);
        string("$class");
        out += ": ";
        string(object->get_class().get_name());
        out += ',';
        newline(depth + 1);
        string("fields");
        out += ": {";
        bool first = true;
        for (const std::string& name : platform::rt::Reflection::fieldNames(*object)) {
          Value field = platform::rt::Reflection::getField(*object, name);
          if (field.isCallable()) continue;
          out += first ? "" : ",";
          first = false;
          newline(depth + 2);
          string(name);
          out += ": ";
          value(field, depth + 2);
        }
        if (!first) newline(depth + 1);
        out += '}';
        newline(depth);
        out += '}';
        break;
      }
    }
  }

  void members(const Record& record, int depth) {
    out += '{';
    bool first = true;
    for (auto& [key, field] : record.fields()) {
      if (field.isCallable()) continue;
      out += first ? "" : ",";
      first = false;
      newline(depth + 1);
      string(key);
      out += ": ";
      value(field, depth + 1);
    }
    if (!first) newline(depth);
    out += '}';
  }

 private:
  // Data that contains itself has no finite form.
  struct Guard {
    Guard(Writer& w, const void* p) : writer(w) {
      for (const void* open : w._open)
        if (open == p) throw Error("Save data cannot be written: it contains itself");
      w._open.push_back(p);
    }
    ~Guard() { writer._open.pop_back(); }
    Writer& writer;
  };

  void openTag(const char* tag, int depth) {
    out += '{';
    newline(depth + 1);
    string(tag);
    out += ": ";
  }
  void closeTag(int depth) {
    newline(depth);
    out += '}';
  }

  void newline(int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
  }

  void number(double d, int depth) {
    if (!std::isfinite(d)) {
      openTag("$float", depth);
      string(std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity");
      closeTag(depth);
      return;
    }
    // The shortest text that reads back as the same double, always with a
    // fraction or exponent so it reads back as a float.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string text(buf, ec == std::errc() ? end : buf);
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    out += text;
  }

  void string(std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", c);
            out += buf;
          } else {
            out += static_cast<char>(c);
          }
      }
    }
    out += '"';
  }

  std::vector<const void*> _open;
};

// ---- reading ----

Value decodeValue(const Value& v);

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

Value decodeObject(const Record& r) {
  const std::string className = r.get("$class").asString();
  const Record& fields = taggedRecord(r.get("fields"), "fields");
  const platform::rt::ClassInfo* info = platform::rt::Reflection::resolveClass(className);
  if (info && info->get_canCreate()) {
    try {
      Ref<platform::rt::Object> object = info->create();
      for (auto& [key, field] : fields.fields()) {
        try {
          platform::rt::Reflection::setField(*object, key, decodeValue(field));
        } catch (const platform::rt::Error&) {
          // Read-only or vanished fields are skipped.
        }
      }
      return Value(object);
    } catch (const platform::rt::Error& e) {
      RT_TRACE("Saved object of class " + className + " cannot be rebuilt (" + e.get_message() +
               "); its fields are kept as a plain object");
    }
  } else {
    RT_TRACE("Saved object of unknown class " + className + "; its fields are kept as a plain object");
  }
  return Value(decodeFields(fields, false));
}

Value decodeValue(const Value& v) {
  if (v.isArray()) {
    auto out = make<Array>();
    for (auto& item : v.asArray()->items) out->items.push_back(decodeValue(item));
    return Value(out);
  }
  if (!v.isRecord()) return v;
  const Record& r = *v.asRecord();
  if (r.size() == 1) {
    const auto& [tag, inner] = r.fields().front();
    if (tag == "$map") return Value(decodeFields(taggedRecord(inner, tag), true));
    if (tag == "$object") return Value(decodeFields(taggedRecord(inner, tag), false));
    if (tag == "$intMap") {
      auto out = make<IntMap>();
      for (auto& [key, item] : taggedRecord(inner, tag).fields()) {
        auto k = platform::rt::parseInt(key);
        if (!k || std::to_string(*k) != key) throw platform::rt::Error("\"$intMap\" key \"" + key + "\" is not an int");
        out->set(*k, decodeValue(item));
      }
      return Value(out);
    }
    if (tag == "$float") {
      const std::string& name = inner.asString();
      if (name == "NaN") return Value(std::nan(""));
      if (name == "Infinity") return Value(HUGE_VAL);
      if (name == "-Infinity") return Value(-HUGE_VAL);
      throw platform::rt::Error("\"$float\" holds no known value");
    }
  }
  if (r.size() == 2 && r.has("$class") && r.has("fields") && r.get("$class").isString()) return decodeObject(r);
  return Value(decodeFields(r, false));
}

std::string defaultDataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  std::string folder = home && home[0] ? home : "";
  if (folder.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) folder = pw->pw_dir;
  }
  if (folder.empty()) throw Error("No home folder to keep saves in (HOME is not set)");
  return folder + "/.local/share";
}

}  // namespace

std::string SharedObject::storageRoot() { return defaultDataHome() + "/drumvale"; }

std::string SharedObject::encode(const Ref<Record>& data) {
  Writer writer;
  if (data) {
    writer.members(*data, 0);
  } else {
    writer.out = "{}";
  }
  writer.out += '\n';
  return std::move(writer.out);
}

Ref<Record> SharedObject::decode(std::string_view text) {
  Value root = platform::rt::Json::parse(text);
  if (!root.isRecord()) throw platform::rt::Error("the file does not hold an object");
  Value data = decodeValue(root);
  Ref<Record> record = data.asRecord();
  if (!record || record->isMap) throw platform::rt::Error("the file does not hold an object");
  return record;
}

SharedObject::SharedObject(std::string name, std::string localPath, std::string filePath)
    : data(make<Record>()), _name(std::move(name)), _localPath(std::move(localPath)), _filePath(std::move(filePath)) {}

Ref<SharedObject> SharedObject::getLocal(const std::string& name, const std::optional<std::string>& localPath,
                                         bool) {
  checkName(name);
  std::vector<std::string> parts = checkPath(localPath.value_or(""));
  std::string normalized;
  for (auto& part : parts) normalized += (normalized.empty() ? "" : "/") + part;
  std::string file = storageRoot() + "/" + (normalized.empty() ? "" : normalized + "/") + name + ".sol.json";

  auto& records = openRecords();
  if (auto it = records.find(file); it != records.end()) return it->second;
  auto record = make<SharedObject>(name, normalized, file);
  record->load();
  records[file] = record;
  return record;
}

void SharedObject::load() {
  if (!FileSystem::exists(_filePath)) return;
  std::string text;
  try {
    text = FileSystem::getContent(_filePath);
  } catch (const platform::rt::Error& e) {
    throw Error("Save \"" + _name + "\" cannot be read: " + e.get_message());
  }
  try {
    data = decode(text);
    return;
  } catch (const platform::rt::Error& e) {
    // Kept aside, never overwritten: the player may still want it back.
    std::string aside = _filePath + ".corrupt";
    for (int i = 1; FileSystem::exists(aside); ++i) aside = _filePath + ".corrupt." + std::to_string(i);
    if (::rename(_filePath.c_str(), aside.c_str()) != 0)
      throw Error("Save file " + _filePath + " is damaged (" + e.get_message() +
                  ") and cannot be moved aside: " + std::strerror(errno));
    RT_TRACE("Save file " + _filePath + " is damaged (" + e.get_message() + "); kept as " + aside +
             ", the save starts empty");
  }
}

SharedObjectFlushStatus SharedObject::flush(int32_t) {
  std::string text = encode(data);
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
  data->clear();
  if (!FileSystem::exists(_filePath)) return;
  try {
    FileSystem::deleteFile(_filePath);
  } catch (const platform::rt::Error& e) {
    throw Error("Save \"" + _name + "\" could not be deleted: " + e.get_message());
  }
}

void SharedObject::close() {
  auto& records = openRecords();
  auto it = records.find(_filePath);
  if (it != records.end() && it->second.get() == this) records.erase(it);
}

int32_t SharedObject::get_size() const {
  return static_cast<int32_t>(std::min<size_t>(encode(data).size(), 0x7FFFFFFF));
}

}  // namespace platform::storage

RT_REFLECT(platform::storage::SharedObject, "openfl.net.SharedObject") {
  c.field("data", &SharedObject::data);
  c.property("size", &SharedObject::get_size);
  c.method("flush", &SharedObject::flush, {0});
  c.method("clear", &SharedObject::clear);
  c.method("close", &SharedObject::close);
  c.staticMethod("getLocal", &SharedObject::getLocal, {platform::rt::Value(), false});
}
