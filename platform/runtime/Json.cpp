#include "platform/runtime/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// ---- reading ----

std::string faultText(simdjson::error_code code) {
  switch (code) {
    case simdjson::DEPTH_ERROR: return "nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels";
    case simdjson::NUMBER_ERROR: return "a number JSON cannot hold";
    case simdjson::UTF8_ERROR: return "text that is not valid UTF-8";
    case simdjson::EMPTY: return "no value";
    default: return simdjson::error_message(code);
  }
}

[[noreturn]] void fail(simdjson::error_code code) { throw Error("Invalid JSON: " + faultText(code)); }

// The parser counts a scalar inside an object as a level of its own, so it
// is given room for two more and the exact limit is kept here: `level`
// containers hold the element being read. The parser's limit bounds this
// recursion.
constexpr size_t kParserDepth = Json::MAX_DEPTH + 2;

// A whole number is an Int where it fits one, else a Float.
template <class Whole, class Emit>
[[gnu::always_inline]] inline void emitWhole(Whole n, Emit& emit) {
  if (std::in_range<int32_t>(n)) {
    emit(static_cast<int32_t>(n));
  } else {
    emit(static_cast<double>(n));
  }
}

void checkDepth(int level) {
  if (level > Json::MAX_DEPTH) fail(simdjson::DEPTH_ERROR);
}

// Two of 64 marks each for a member's name: one from its length and its
// first and last letters, one from its length and its middle letter (a
// chart section's "altAnim" and "typeOfSection" share the first). Names
// that differ in either mark differ.
struct NameMarks {
  uint64_t first = 0;
  uint64_t second = 0;
};

NameMarks nameMarks(std::string_view name) {
  if (name.empty()) return {1, 1};
  const auto size = static_cast<unsigned>(name.size());
  const unsigned first = (size * 31u + static_cast<unsigned char>(name.front()) * 7u +
                          static_cast<unsigned char>(name.back())) & 63u;
  const unsigned second = (size * 5u + static_cast<unsigned char>(name[name.size() / 2]) * 3u) & 63u;
  return {uint64_t{1} << first, uint64_t{1} << second};
}

// The parsed document is read straight from the parser's tape, one word
// per value (two for a number) and one per container end, so that each
// element's kind is read once: going through the DOM's element objects
// reads every word twice, once for the kind and once to step past it.
// A container's start word holds the index past its end and, below
// 0xFFFFFF, its element count; a string's holds its offset in the string
// buffer, where a 32-bit length precedes the bytes. This is simdjson's
// documented tape format; the document's `tape` and `string_buf` are public
// members in the version we build against, though its documentation calls
// them internal, so a new simdjson version is checked against this reader
// (the JSON tests cover every kind of word).
class TapeReader {
 public:
  explicit TapeReader(const simdjson::dom::document& document)
      : _tape(document.tape.get()), _strings(document.string_buf.get()) {}

  // The root value: the tape's first word is the root's own mark.
  Value root() {
    Value value;
    read<false>(1, 0, [&value](auto&& v) { value = Value(std::forward<decltype(v)>(v)); });
    return value;
  }

 private:
  static constexpr uint64_t kPayload = (uint64_t{1} << 56) - 1;
  static constexpr uint64_t kCountSaturated = 0xFFFFFF;

  static char kindOf(uint64_t word) noexcept { return static_cast<char>(word >> 56); }
  static size_t endOf(uint64_t word) noexcept { return static_cast<uint32_t>(word); }
  static size_t countOf(uint64_t word) noexcept { return (word >> 32) & kCountSaturated; }

  std::string_view stringAt(uint64_t word) const noexcept {
    const uint8_t* at = _strings + (word & kPayload);
    uint32_t length;
    std::memcpy(&length, at, sizeof length);
    return {reinterpret_cast<const char*>(at + sizeof length), length};
  }
  template <class T>
  T numberAt(size_t at) const noexcept {
    T n;
    std::memcpy(&n, &_tape[at + 1], sizeof n);
    return n;
  }

  // Hands `emit` the constructor argument of the Value at `at`, so that an
  // array's element is built in place in its buffer; returns the index
  // past the element. Inlined into each container's loop, so that a scalar
  // element costs no call. With `kSmallArraysHere`, an array short enough
  // to keep its elements in its own node (a chart's note) is read here too,
  // which saves a call for each of tens of thousands; its own elements are
  // read without, which ends the inlining there.
  template <bool kSmallArraysHere, class Emit>
  [[gnu::always_inline]] size_t read(size_t at, int level, Emit&& emit) {
    const uint64_t word = _tape[at];
    switch (kindOf(word)) {
      case '[':
        if (kSmallArraysHere && countOf(word) <= Array::Items::INLINE_CAPACITY) {
          emit(Ref<IArray>::adopt(readArrayHere<false>(at, word, level + 1)));
        } else {
          emit(Ref<IArray>::adopt(readArray(at, word, level + 1)));
        }
        return endOf(word);
      case '{': emit(Ref<Record>::adopt(readObject(at, word, level + 1))); return endOf(word);
      case 'l': emitWhole(numberAt<int64_t>(at), emit); return at + 2;
      case 'u': emitWhole(numberAt<uint64_t>(at), emit); return at + 2;
      case 'd': emit(numberAt<double>(at)); return at + 2;
      case '"': emit(stringAt(word)); return at + 1;
      case 't': emit(true); return at + 1;
      case 'f': emit(false); return at + 1;
      default: emit(nullptr); return at + 1;
    }
  }

  // The containers are handed back with their one reference as plain
  // pointers, which come back in a register (a Ref comes through memory).
  [[gnu::noinline, gnu::returns_nonnull]] IArray* readArray(size_t at, uint64_t word, int level) {
    return readArrayHere<true>(at, word, level);
  }
  template <bool kSmallArraysHere>
  [[gnu::always_inline, gnu::returns_nonnull]] IArray* readArrayHere(size_t at, uint64_t word, int level) {
    checkDepth(level);
    auto array = newArray();
    const size_t count = countOf(word);
    if (count < kCountSaturated) {
      readCountedElements<kSmallArraysHere>(array->items, count, at, word, level);
    } else {
      readUncountedElements(array->items, at, word, level);
    }
    return array.detach();
  }

  // What make<Array>() does, spelled out so that it is inlined: left to
  // itself the compiler calls make<Array>() out of line from a loop this
  // large, and hands its Ref back through memory.
  [[gnu::always_inline]] static Ref<Array> newArray() {
    Ref<Array> array = Ref<Array>::adopt(new Array());
    array->countAsLive();
    array->constructed();
    return array;
  }

  // Sized once from the start word's count and filled in place.
  template <bool kSmallArraysHere>
  [[gnu::always_inline]] void readCountedElements(Array::Items& out, size_t count, size_t at, uint64_t word,
                                                  int level) {
    out.reserve(count);
    Array::Items::Appender append(out);
    const size_t end = endOf(word) - 1;  // the closing word
    for (size_t i = at + 1; i < end;)
      i = read<kSmallArraysHere>(i, level, [&append](auto&& v) { append.emplace(std::forward<decltype(v)>(v)); });
  }

  // Too many for the count to say (16M and more): grown as they come.
  [[gnu::noinline]] void readUncountedElements(Array::Items& out, size_t at, uint64_t word, int level) {
    const size_t end = endOf(word) - 1;
    for (size_t i = at + 1; i < end;)
      i = read<false>(i, level, [&out](auto&& v) { out.emplace_back(std::forward<decltype(v)>(v)); });
  }

  // A name whose mark no earlier member had is new and is appended without
  // a look-up; any other goes through Record::set, so a repeated name keeps
  // its first place and takes the last value.
  [[gnu::returns_nonnull]] Record* readObject(size_t at, uint64_t word, int level) {
    checkDepth(level);
    auto record = make<Record>();
    const size_t count = countOf(word);
    if (count < kCountSaturated) record->reserve(count);
    NameMarks marks;
    const size_t end = endOf(word) - 1;
    for (size_t i = at + 1; i < end;) {
      const std::string_view key = stringAt(_tape[i]);
      const NameMarks mark = nameMarks(key);
      const bool maybeSeen = (marks.first & mark.first) != 0 && (marks.second & mark.second) != 0;
      marks.first |= mark.first;
      marks.second |= mark.second;
      i = read<true>(i + 1, level, [&](auto&& v) {
        if (maybeSeen) {
          record->set(key, Value(std::forward<decltype(v)>(v)));
        } else {
          record->appendNew(key, Value(std::forward<decltype(v)>(v)));
        }
      });
    }
    return record.detach();
  }

  const uint64_t* _tape;
  const uint8_t* _strings;
};

// One parser per thread keeps its buffers between files; a very large file
// gets a parser of its own so its buffers do not stay behind.
constexpr size_t kKeptParserCapacity = 16u << 20;

simdjson::dom::parser& sharedParser() {
  thread_local simdjson::dom::parser parser;
  return parser;
}

// ---- writing ----

class Writer {
 public:
  explicit Writer(const Json::WriteOptions& options) : _options(options) {}

  void write(const Value& key, const Value& value, int level) {
    if (_options.replacer) {
      writeValue((*_options.replacer)(key, value), level);
    } else {
      writeValue(value, level);
    }
  }

  std::string take() { return std::move(_out); }

 private:
  // Guards against a container that holds itself, which would never end,
  // and against nesting the reader would refuse.
  class Open {
   public:
    Open(Writer& w, const void* container, int level) : _w(w) {
      if (level > Json::MAX_DEPTH)
        throw Error("Json.stringify: nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels");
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
    Members(Writer& w, int level) : _w(w), _level(level) { _w._out += '{'; }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    void close() {
      if (!_first) _w.newline(_level - 1);
      _w._out += '}';
    }

    void add(std::string_view key, const Value& value) {
      if (value.isCallable()) return;
      if (!_first) _w._out += ',';
      _first = false;
      _w.newline(_level);
      _w.writeString(key);
      _w._out += _w._options.indent.empty() ? ":" : ": ";
      _w.write(_w._options.replacer ? Value(std::string(key)) : Value(), value, _level);
    }

   private:
    Writer& _w;
    int _level;
    bool _first = true;
  };

  // {"$tag": ...}: opens one level, which the tagged value sits inside.
  class Tag {
   public:
    Tag(Writer& w, const char* tag, int level) : _w(w), _level(level) {
      if (level > Json::MAX_DEPTH)
        throw Error("Json.stringify: nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels");
      _w._out += '{';
      _w.newline(level);
      _w.writeString(tag);
      _w._out += _w._options.indent.empty() ? ":" : ": ";
    }
    ~Tag() {
      _w.newline(_level - 1);
      _w._out += '}';
    }
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;

   private:
    Writer& _w;
    int _level;
  };

  void writeValue(const Value& v, int level) {
    switch (v.type()) {
      case ValueType::Null:
      case ValueType::Class:
      case ValueType::Callable: _out += "null"; break;
      // Enumerations are stored by index, as the files that hold them expect.
      case ValueType::Enum: _out += std::to_string(v.asInt()); break;
      case ValueType::Bool: _out += v.asBool() ? "true" : "false"; break;
      case ValueType::Int: _out += std::to_string(v.asInt()); break;
      case ValueType::Float: writeFloat(v.asFloat(), level); break;
      case ValueType::String: writeString(v.asString()); break;
      case ValueType::Array: writeArray(*v.asArray(), level); break;
      case ValueType::Record: writeRecord(*v.asRecord(), level); break;
      case ValueType::IntMap: writeIntMap(*v.asIntMap(), level); break;
      case ValueType::Object: writeObject(*v.asObject(), level); break;
    }
  }

  void writeArray(const Array& array, int level) {
    Open open(*this, &array, level + 1);
    _out += '[';
    for (size_t i = 0; i < array.items.size(); ++i) {
      if (i) _out += ',';
      newline(level + 1);
      write(_options.replacer ? Value(static_cast<int32_t>(std::min<size_t>(i, INT32_MAX))) : Value(),
            array.items[i], level + 1);
    }
    if (!array.items.empty()) newline(level);
    _out += ']';
  }

  void writeRecord(const Record& record, int level) {
    Open open(*this, &record, level + 1);
    const char* tag = nullptr;
    if (_options.keepKinds) {
      if (record.isMap) {
        tag = "$map";
      } else {
        for (auto& field : record.fields())
          if (!field.first.empty() && field.first[0] == '$') tag = "$object";
      }
    }
    if (tag) {
      Tag tagged(*this, tag, level + 1);
      writeFields(record, level + 1);
    } else {
      writeFields(record, level);
    }
  }

  void writeFields(const Record& record, int level) {
    if (level + 1 > Json::MAX_DEPTH)
      throw Error("Json.stringify: nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels");
    Members members(*this, level + 1);
    for (auto& [key, value] : record.fields()) members.add(key, value);
    members.close();
  }

  void writeIntMap(const IntMap& map, int level) {
    Open open(*this, &map, level + 1);
    if (_options.keepKinds) {
      Tag tagged(*this, "$intMap", level + 1);
      writeIntMembers(map, level + 2);
    } else {
      writeIntMembers(map, level + 1);
    }
  }

  void writeIntMembers(const IntMap& map, int level) {
    if (level > Json::MAX_DEPTH)
      throw Error("Json.stringify: nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels");
    Members members(*this, level);
    for (auto& [key, value] : map.items) members.add(std::to_string(key), value);
    members.close();
  }

  void writeObject(Object& object, int level) {
    Open open(*this, &object, level + 1);
    Members members(*this, level + 1);
    for (const std::string& name : Reflection::fieldNames(object)) members.add(name, Reflection::getField(object, name));
    members.close();
  }

  void writeFloat(double d, int level) {
    // 15 digits round the largest doubles up past the largest double, which
    // no reader takes back; those few get their exact shortest form.
    constexpr double kRoundsPastMax = 1.797693134862315e308;
    if (!_options.keepKinds && (!std::isfinite(d) || std::fabs(d) < kRoundsPastMax)) {
      _out += std::isfinite(d) ? formatFloat(d) : "null";
      return;
    }
    if (!std::isfinite(d)) {  // only with keepKinds
      Tag tagged(*this, "$float", level + 1);
      writeString(std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity");
      return;
    }
    // The shortest text that reads back as the same double, always with a
    // fraction or exponent so that it reads back as a float.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, ec == std::errc() ? end : buf);
    _out += text;
    if (text.find_first_of(".eE") == std::string_view::npos) _out += ".0";
  }

  void newline(int level) {
    if (_options.indent.empty()) return;
    _out += '\n';
    for (int i = 0; i < level; ++i) _out += _options.indent;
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

  const Json::WriteOptions& _options;
  std::string _out;
  std::vector<const void*> _open;
};

}  // namespace

Value Json::parse(std::string_view text) { return parse(text, text.size()); }

Value Json::parse(std::string_view text, size_t readable) {
  readable = std::max(readable, text.size());
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
    readable -= 3;
  }
  // An empty view may have no buffer at all; the parser copies from it.
  if (text.data() == nullptr) {
    text = std::string_view("", 0);
    readable = 0;
  }
  simdjson::dom::parser ownParser;
  simdjson::dom::parser& parser = text.size() > kKeptParserCapacity ? ownParser : sharedParser();
  if (parser.max_depth() != kParserDepth || parser.capacity() < text.size()) {
    if (auto code = parser.allocate(std::max(text.size(), parser.capacity()), kParserDepth)) fail(code);
  }
  simdjson::dom::element root;
  const bool padded = readable - text.size() >= simdjson::SIMDJSON_PADDING;
  if (auto code = parser.parse(text.data(), text.size(), !padded).get(root)) fail(code);
  return TapeReader(parser.doc).root();
}

std::string Json::stringify(const Value& value, std::string_view indent) {
  WriteOptions options;
  options.indent = indent;
  return write(value, options);
}

std::string Json::stringify(const Value& value, const Replacer& replacer, std::string_view indent) {
  WriteOptions options;
  options.indent = indent;
  if (replacer) options.replacer = &replacer;
  return write(value, options);
}

std::string Json::write(const Value& value, const WriteOptions& options) {
  Writer writer(options);
  writer.write(Value(""), value, 0);
  return writer.take();
}

}  // namespace platform::rt
