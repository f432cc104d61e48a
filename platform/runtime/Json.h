#pragma once
// JSON text to values and back, in the form the game's data and save files
// use: objects become Records in their written field order, integers that
// fit 32 bits become ints and every other number a float.
//
// This is the project's one JSON reader and one JSON writer: data files,
// saves and editor exports all go through it, so every file escapes and
// nests the same way. Nesting is limited to MAX_DEPTH levels both ways, so
// a hostile file can neither exhaust the stack nor be written and then fail
// to read back.

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace platform::rt {

class Json {
 public:
  // Arrays and objects nested deeper than this are refused by the reader
  // and the writer alike (far beyond any real chart, save or editor file).
  static constexpr int MAX_DEPTH = 512;

  // Called for every value before it is written, the root first: `key` is
  // the member's name (a string), the element's index (an int) or "" for the
  // root. What it answers is written instead, and its own members pass
  // through the replacer in turn.
  using Replacer = std::function<Value(const Value& key, const Value& value)>;

  struct WriteOptions {
    // Empty: compact. Otherwise one member per line, nested by `indent`.
    std::string_view indent;
    const Replacer* replacer = nullptr;
    // Writes every kind so that it reads back as the same kind: whole floats
    // keep ".0", NaN and infinities become {"$float": "NaN"|"Infinity"|
    // "-Infinity"}, string-keyed maps {"$map": {...}}, int-keyed maps
    // {"$intMap": {...}} and records with a key starting with "$"
    // {"$object": {...}}. The save files use this form.
    bool keepKinds = false;
  };

  // Throws rt::Error naming the fault for malformed text, a number JSON
  // cannot hold, or nesting deeper than MAX_DEPTH. A UTF-8 byte order mark
  // is skipped; text must be valid UTF-8.
  static Value parse(std::string_view text);
  // The same for text at the start of `readable` bytes that may all be read
  // (a string's capacity, a file's buffer): the parser reads a little past
  // the text's end, so with that much room the text is parsed where it is
  // instead of being copied first.
  static Value parse(std::string_view text, size_t readable);
  static Value parse(const std::string& text) { return parse(text, text.capacity()); }
  static Value parse(const char* text) { return parse(std::string_view(text)); }

  // Compact with an empty indent; otherwise one member per line, nested by
  // `indent`, "key": value. Floats as formatFloat (a whole float has no
  // fraction), NaN and infinities as null. Records, IntMaps (decimal keys)
  // and reflected objects (their fields) write as objects; callables as null,
  // and not at all as object members. Throws rt::Error for a value that
  // contains itself or nests deeper than MAX_DEPTH.
  static std::string stringify(const Value& value, std::string_view indent = "");
  static std::string stringify(const Value& value, const Replacer& replacer, std::string_view indent = "");
  static std::string write(const Value& value, const WriteOptions& options);
};

}  // namespace platform::rt
