#pragma once
// A read-only view of one event group [strumTime, [[name, value1, value2], ...]].

#include <cstdint>
#include <string>

#include "platform/runtime/Value.h"

class SongEventGroup {
 public:
  struct Event {
    std::string name, value1, value2;
  };

  explicit SongEventGroup(platform::rt::Value group) : _group(std::move(group)) {}

  double strumTime() const;
  int32_t eventCount() const;
  // Texts of a missing element read ""; numbers are written as text.
  Event event(int32_t index) const;

 private:
  platform::rt::Value _group;
};
