#pragma once
// A chart record read once into types: the header values song play needs
// and every note entry of every section, in chart order. The tree it was
// read from stays the chart (the chart editor writes it back, scripts read
// and change it by name); song play reads it into this when it makes its
// notes, after the set-up scripts ran, and never looks a key up per frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class SongChart : public platform::rt::Object {
  RT_DECLARE_CLASS(SongChart, platform::rt::Object)
 public:
  // One note entry [time, lane, sustain, type] of a section, read the way
  // song play reads it: a missing or non-finite number is 0.
  struct Entry {
    double strumTime = 0;
    // The lane as written: 0 to 3 and 4 to 7 are the two sides (a negative
    // lane is a legacy event note that stayed in the section).
    double chartLane = 0;
    double sustainLength = 0;
    std::optional<std::string> noteType;
    bool mustHitSection = false;
    bool gfSection = false;

    // The direction, 0 to 3 (negative for a negative lane).
    int32_t lane() const;
    // Whether the player plays it: lanes 4 to 7 belong to the other side
    // from the section's.
    bool mustPress() const { return chartLane > 3 ? !mustHitSection : mustHitSection; }
    // Sung by the girlfriend: a girlfriend section's lanes 0 to 3.
    bool gfNote() const { return gfSection && chartLane < 4; }
  };

  SongChart() = default;

  platform::rt::Value tree;
  // The chart's "bpm" and "speed" (0 when missing), "needsVoices".
  double bpm = 0;
  double speed = 0;
  bool needsVoices = false;
  std::vector<Entry> notes;
};
