#pragma once
// One expression of a dialogue portrait file, as a view over its parsed JSON
// object: the talking ("loop") and idle animations' frame prefixes and
// drawing offsets. Missing offsets, and missing or null elements of them,
// read as 0.

#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class PortraitAnimEntry : public platform::rt::Object {
  RT_DECLARE_CLASS(PortraitAnimEntry, platform::rt::Object)
 public:
  explicit PortraitAnimEntry(platform::rt::Ref<platform::rt::Record> entry = nullptr);

  // Texts take any value's text form; absent or null reads as "null",
  // except "loop_name", which reads as empty (no talking animation).
  std::string get_anim() const;
  std::string get_loop_name() const;
  std::string get_idle_name() const;
  // Always two numbers.
  std::vector<double> get_loop_offsets() const;
  std::vector<double> get_idle_offsets() const;
  // The expression has no talking animation of its own.
  bool alwaysIdle() const;

  const platform::rt::Ref<platform::rt::Record>& get_record() const { return _entry; }

  // The two numbers of a [x, y] array; 0 for what is missing or not a number.
  static std::vector<double> pairOf(const platform::rt::Value& value);

 private:
  platform::rt::Ref<platform::rt::Record> _entry;
};
