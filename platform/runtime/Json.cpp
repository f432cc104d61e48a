#include "platform/runtime/Json.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"

namespace platform::rt {

namespace {

// Builds values straight from the reader's events; a container is attached
// to its parent when it opens, so field order is the order in the text.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
 public:
  Value root;

  bool Null() { return add(Value()); }
  bool Bool(bool b) { return add(Value(b)); }
  bool Int(int i) { return add(Value(static_cast<int32_t>(i))); }
  bool Uint(unsigned u) { return addInteger(u); }
  bool Int64(int64_t i) { return addInteger(i); }
  bool Uint64(uint64_t u) { return addInteger(u); }
  bool Double(double d) { return add(Value(d)); }
  bool String(const char* s, rapidjson::SizeType length, bool) { return add(Value(std::string(s, length))); }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    _stack.back().key.assign(s, length);
    return true;
  }
  bool StartObject() {
    auto record = make<Record>();
    add(Value(record));
    _stack.push_back({nullptr, record, {}});
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    _stack.pop_back();
    return true;
  }
  bool StartArray() {
    auto array = make<Array>();
    add(Value(array));
    _stack.push_back({array, nullptr, {}});
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    _stack.pop_back();
    return true;
  }

 private:
  struct Frame {
    Ref<Array> array;
    Ref<Record> record;
    std::string key;
  };

  template <class I>
  bool addInteger(I i) {
    if (std::in_range<int32_t>(i)) return add(Value(static_cast<int32_t>(i)));
    return add(Value(static_cast<double>(i)));
  }

  bool add(Value v) {
    if (_stack.empty()) {
      root = std::move(v);
    } else if (Frame& top = _stack.back(); top.array) {
      top.array->items.push_back(std::move(v));
    } else {
      top.record->set(top.key, std::move(v));
    }
    return true;
  }

  std::vector<Frame> _stack;
};

class Writer {
 public:
  explicit Writer(std::string_view indent) : _indent(indent) {}

  void write(const Value& v, int depth) {
    switch (v.type()) {
      case ValueType::Null:
      case ValueType::Callable: _out += "null"; break;
      case ValueType::Bool: _out += v.asBool() ? "true" : "false"; break;
      case ValueType::Int: _out += std::to_string(v.asInt()); break;
      case ValueType::Float: {
        double d = v.asFloat();
        _out += std::isfinite(d) ? formatFloat(d) : "null";
        break;
      }
      case ValueType::String: writeString(v.asString()); break;
      case ValueType::Array: {
        auto array = v.asArray();
        Open open(*this, array.get());
        _out += '[';
        bool first = true;
        for (const Value& item : array->items) {
          if (!first) _out += ',';
          first = false;
          newline(depth + 1);
          write(item, depth + 1);
        }
        if (!first) newline(depth);
        _out += ']';
        break;
      }
      case ValueType::Record: {
        auto record = v.asRecord();
        Open open(*this, record.get());
        Members members(*this, depth);
        for (auto& [key, value] : record->fields()) members.add(key, value);
        members.close();
        break;
      }
      case ValueType::IntMap: {
        auto map = v.asIntMap();
        Open open(*this, map.get());
        Members members(*this, depth);
        for (auto& [key, value] : map->items) members.add(std::to_string(key), value);
        members.close();
        break;
      }
      case ValueType::Object: {
        auto object = v.asObject();
        Open open(*this, object.get());
        Members members(*this, depth);
        for (const std::string& name : Reflection::fieldNames(*object))
          members.add(name, Reflection::getField(*object, name));
        members.close();
        break;
      }
    }
  }

  std::string take() { return std::move(_out); }

 private:
  // Guards against a container that holds itself, which would never end.
  class Open {
   public:
    Open(Writer& w, const void* container) : _w(w) {
      if (std::find(w._open.begin(), w._open.end(), container) != w._open.end())
        throw Error("Json.stringify: the value contains itself");
      w._open.push_back(container);
    }
    ~Open() { _w._open.pop_back(); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

   private:
    Writer& _w;
  };

  // Writes "{", the members as they come, then "}" on close().
  class Members {
   public:
    Members(Writer& w, int depth) : _w(w), _depth(depth) { _w._out += '{'; }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    void close() {
      if (!_first) _w.newline(_depth);
      _w._out += '}';
    }

    void add(std::string_view key, const Value& value) {
      if (value.isCallable()) return;
      if (!_first) _w._out += ',';
      _first = false;
      _w.newline(_depth + 1);
      _w.writeString(key);
      _w._out += _w._indent.empty() ? ":" : ": ";
      _w.write(value, _depth + 1);
    }

   private:
    Writer& _w;
    int _depth;
    bool _first = true;
  };

  void newline(int depth) {
    if (_indent.empty()) return;
    _out += '\n';
    for (int i = 0; i < depth; ++i) _out += _indent;
  }

  void writeString(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    _out += '"';
    for (char c : s) {
      switch (c) {
        case '"': _out += "\\\""; break;
        case '\\': _out += "\\\\"; break;
        case '\n': _out += "\\n"; break;
        case '\r': _out += "\\r"; break;
        case '\t': _out += "\\t"; break;
        case '\b': _out += "\\b"; break;
        case '\f': _out += "\\f"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            _out += "\\u00";
            _out += hex[(c >> 4) & 0xF];
            _out += hex[c & 0xF];
          } else {
            _out += c;  // UTF-8 bytes pass through
          }
      }
    }
    _out += '"';
  }

  std::string_view _indent;
  std::string _out;
  std::vector<const void*> _open;
};

}  // namespace

Value Json::parse(std::string_view text) {
  rapidjson::MemoryStream bytes(text.data(), text.size());
  // Skips a UTF-8 byte order mark; offsets still count it.
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
  Builder builder;
  rapidjson::Reader reader;
  rapidjson::ParseResult result = reader.Parse<rapidjson::kParseFullPrecisionFlag>(in, builder);
  if (result.IsError()) {
    throw Error("Invalid JSON at offset " + std::to_string(result.Offset()) + ": " +
                rapidjson::GetParseError_En(result.Code()));
  }
  return std::move(builder.root);
}

std::string Json::stringify(const Value& value, std::string_view indent) {
  Writer writer(indent);
  writer.write(value, 0);
  return writer.take();
}

}  // namespace platform::rt
