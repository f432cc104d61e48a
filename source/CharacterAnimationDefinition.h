#pragma once
// One entry of a character file's "animations", as a view over the parsed
// JSON object: reads apply the file's conversions, writes go into the same
// object, so a character editor saves back what was read plus its changes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Value.h"

class CharacterAnimationDefinition : public platform::rt::Object {
  RT_DECLARE_CLASS(CharacterAnimationDefinition, platform::rt::Object)
 public:
  // A view over `entry`; a new empty object when none is given.
  explicit CharacterAnimationDefinition(platform::rt::Ref<platform::rt::Record> entry = nullptr);

  // The game's name of the animation ("idle", "singLEFT", ...).
  std::string get_anim() const;
  std::string set_anim(std::string value);
  // The prefix of the atlas frames that make the animation.
  std::string get_name() const;
  std::string set_name(std::string value);
  // Cut towards zero; 0 when missing.
  int32_t get_fps() const;
  int32_t set_fps(int32_t value);
  // A number counts as true unless it is 0.
  bool get_loop() const;
  bool set_loop(bool value);
  // Empty when missing: the animation takes every frame of its prefix.
  std::vector<int32_t> get_indices() const;
  std::vector<int32_t> set_indices(std::vector<int32_t> value);
  // Empty when missing; only two entries or more make an offset.
  std::vector<double> get_offsets() const;
  std::vector<double> set_offsets(std::vector<double> value);

  const platform::rt::Ref<platform::rt::Record>& get_record() const { return _entry; }

  // What is wrong with an entry read from a file, or empty when it can be used.
  static std::string fault(const platform::rt::Value& entry);
  // True for a list whose every element is a number (both file formats
  // hold offsets and positions as such lists).
  static bool isNumberList(const platform::rt::Value& v);

 private:
  platform::rt::Ref<platform::rt::Record> _entry;
};
