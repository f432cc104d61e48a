/*
 * Turns key names into codes and back. One macro list feeds a constant table, from which two hash
 * maps are built for lookups, and the reflected constants and map properties walk the same table,
 * so a key added to the list appears in all of them.
 */
#include "engine/input/keyboard/FlxKey.h"

#include <cctype>
#include <unordered_map>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Record.h"

namespace flixel::input::keyboard {

namespace {

// The # operator turns each key's identifier into its name string, so the names are spelled
// exactly like the constants.
constexpr FlxKey::Entry kTable[] = {
#define FLX_KEY_ENTRY(name, code) {#name, code},
    FLX_KEY_TABLE(FLX_KEY_ENTRY)
#undef FLX_KEY_ENTRY
};

// Built on first use and never deleted, so lookups still work while other static objects are being
// destroyed.
const std::unordered_map<std::string, int32_t>& nameToCode() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string, int32_t>();
    for (const auto& e : kTable)
      if (e.code != FlxKey::NONE) (*m)[e.name] = e.code;
    return m;
  }();
  return *map;
}

// The names point at string literals in kTable, so they stay valid for the whole run.
const std::unordered_map<int32_t, const char*>& codeToName() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<int32_t, const char*>();
    for (const auto& e : kTable)
      if (e.code != FlxKey::NONE) (*m)[e.code] = e.name;
    return m;
  }();
  return *map;
}

}  // namespace

std::span<const FlxKey::Entry> FlxKey::table() { return kTable; }

int32_t FlxKey::fromString(std::string_view name) {
  std::string upper(name);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF. For example, "PageUp" becomes "PAGEUP" and gives 33.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  auto found = nameToCode().find(upper);
  return found == nameToCode().end() ? NONE : found->second;
}

const char* FlxKey::nameOf(int32_t code) {
  auto found = codeToName().find(code);
  return found == codeToName().end() ? nullptr : found->second;
}

platform::rt::Value FlxKey::toString(int32_t code) {
  const char* name = nameOf(code);
  return name ? platform::rt::Value(std::string(name)) : platform::rt::Value();
}

}  // namespace flixel::input::keyboard

namespace flixel::input::keyboard {

// Each call builds a new map, so changing the result does not affect fromString or later calls.
platform::rt::Value FlxKey::get_fromStringMap() {
  auto map = platform::rt::Record::newMap();
  for (const auto& e : kTable)
    if (e.code != NONE) map->set(e.name, platform::rt::Value(e.code));
  return platform::rt::Value(map);
}

platform::rt::Value FlxKey::get_toStringMap() {
  auto map = platform::rt::make<platform::rt::IntMap>();
  for (const auto& e : kTable)
    if (e.code != NONE) map->set(e.code, platform::rt::Value(std::string(e.name)));
  return platform::rt::Value(map);
}

}  // namespace flixel::input::keyboard

RT_REFLECT(flixel::input::keyboard::FlxKey, "flixel.input.keyboard.FlxKey") {
  using platform::rt::Value;
  // NONE is included here, unlike in the maps.
  for (const auto& e : FlxKey::table()) c.constant(e.name, Value(e.code));
  c.staticMethod("fromString", +[](std::string name) { return FlxKey::fromString(name); });
  c.staticMethod("toString", &FlxKey::toString);
  c.staticProperty("fromStringMap", &FlxKey::get_fromStringMap);
  c.staticProperty("toStringMap", &FlxKey::get_toStringMap);
}
