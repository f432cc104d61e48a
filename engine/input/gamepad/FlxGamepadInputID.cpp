/*
 * Translates between the names and the numbers of gamepad inputs. One table of name and ID pairs
 * feeds everything here: the two lookup maps, each built on first use and then kept, and the
 * constants registered for reflection. NONE is not in the table, so it is registered on its own,
 * and it doubles as the answer for a name that is not found.
 */
#include "engine/input/gamepad/FlxGamepadInputID.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Record.h"

namespace flixel::input::gamepad {

namespace {

using G = FlxGamepadInputID;

// An input left out of this table cannot be found by name and gets no reflected constant. If two
// entries shared a number, `emplace` would keep the earlier one, so that name would win in
// `toStringMap`.
const std::vector<std::pair<const char*, int32_t>>& namedIDs() {
  static const std::vector<std::pair<const char*, int32_t>> table = {
      {"ANY", G::ANY},
      {"A", G::A},
      {"B", G::B},
      {"X", G::X},
      {"Y", G::Y},
      {"LEFT_SHOULDER", G::LEFT_SHOULDER},
      {"RIGHT_SHOULDER", G::RIGHT_SHOULDER},
      {"BACK", G::BACK},
      {"START", G::START},
      {"LEFT_STICK_CLICK", G::LEFT_STICK_CLICK},
      {"RIGHT_STICK_CLICK", G::RIGHT_STICK_CLICK},
      {"GUIDE", G::GUIDE},
      {"DPAD_UP", G::DPAD_UP},
      {"DPAD_DOWN", G::DPAD_DOWN},
      {"DPAD_LEFT", G::DPAD_LEFT},
      {"DPAD_RIGHT", G::DPAD_RIGHT},
      {"LEFT_TRIGGER_BUTTON", G::LEFT_TRIGGER_BUTTON},
      {"RIGHT_TRIGGER_BUTTON", G::RIGHT_TRIGGER_BUTTON},
      {"LEFT_TRIGGER", G::LEFT_TRIGGER},
      {"RIGHT_TRIGGER", G::RIGHT_TRIGGER},
      {"LEFT_ANALOG_STICK", G::LEFT_ANALOG_STICK},
      {"RIGHT_ANALOG_STICK", G::RIGHT_ANALOG_STICK},
      {"DPAD", G::DPAD},
      {"TILT_PITCH", G::TILT_PITCH},
      {"TILT_ROLL", G::TILT_ROLL},
      {"POINTER_X", G::POINTER_X},
      {"POINTER_Y", G::POINTER_Y},
      {"EXTRA_0", G::EXTRA_0},
      {"EXTRA_1", G::EXTRA_1},
      {"EXTRA_2", G::EXTRA_2},
      {"EXTRA_3", G::EXTRA_3},
      {"LEFT_STICK_DIGITAL_UP", G::LEFT_STICK_DIGITAL_UP},
      {"LEFT_STICK_DIGITAL_RIGHT", G::LEFT_STICK_DIGITAL_RIGHT},
      {"LEFT_STICK_DIGITAL_DOWN", G::LEFT_STICK_DIGITAL_DOWN},
      {"LEFT_STICK_DIGITAL_LEFT", G::LEFT_STICK_DIGITAL_LEFT},
      {"RIGHT_STICK_DIGITAL_UP", G::RIGHT_STICK_DIGITAL_UP},
      {"RIGHT_STICK_DIGITAL_RIGHT", G::RIGHT_STICK_DIGITAL_RIGHT},
      {"RIGHT_STICK_DIGITAL_DOWN", G::RIGHT_STICK_DIGITAL_DOWN},
      {"RIGHT_STICK_DIGITAL_LEFT", G::RIGHT_STICK_DIGITAL_LEFT},
  };
  return table;
}

}  // namespace

const std::map<std::string, int32_t>& FlxGamepadInputID::fromStringMap() {
  static const std::map<std::string, int32_t> map = [] {
    std::map<std::string, int32_t> m;
    for (auto& [name, id] : namedIDs()) m.emplace(name, id);
    return m;
  }();
  return map;
}

const std::map<int32_t, std::string>& FlxGamepadInputID::toStringMap() {
  static const std::map<int32_t, std::string> map = [] {
    std::map<int32_t, std::string> m;
    for (auto& [name, id] : namedIDs()) m.emplace(id, name);
    return m;
  }();
  return map;
}

int32_t FlxGamepadInputID::fromString(const std::string& name) {
  std::string upper = name;
  // The lambda takes an unsigned char because `std::toupper` is undefined for negative values,
  // which a plain char may hold. "dpad_up" becomes "DPAD_UP" and is found; "dpad up" keeps its
  // space and is not.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return std::toupper(ch); });
  auto it = fromStringMap().find(upper);
  // The text "NONE" ends here as well, so a caller cannot tell it from a misspelt name.
  return it == fromStringMap().end() ? NONE : it->second;
}

std::optional<std::string> FlxGamepadInputID::toString(int32_t id) {
  auto it = toStringMap().find(id);
  if (it == toStringMap().end()) return std::nullopt;
  return it->second;
}

}  // namespace flixel::input::gamepad

RT_REFLECT(flixel::input::gamepad::FlxGamepadInputID, "flixel.input.gamepad.FlxGamepadInputID") {
  using platform::rt::Value;
  c.constant("NONE", Value(FlxGamepadInputID::NONE));
  for (auto& [name, id] : flixel::input::gamepad::namedIDs()) c.constant(name, Value(id));
  c.staticMethod("fromString", &FlxGamepadInputID::fromString);
  c.staticMethod("toString", &FlxGamepadInputID::toString);
  // By name the maps read as a string-keyed map and an int-keyed one, as the key codes' do.
  c.staticProperty("fromStringMap", +[] {
    // Each read fills a new map, so writing to the result does not change the C++ lookup tables.
    auto map = platform::rt::Record::newMap();
    for (auto& [name, id] : FlxGamepadInputID::fromStringMap()) map->set(name, Value(id));
    return Value(map);
  });
  c.staticProperty("toStringMap", +[] {
    // Keyed by number, hence an `IntMap` instead of the record used for names.
    auto map = platform::rt::make<platform::rt::IntMap>();
    for (auto& [id, name] : FlxGamepadInputID::toStringMap()) map->set(id, Value(name));
    return Value(map);
  });
}
