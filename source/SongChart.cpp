/*
 * Reduces a note's chart lane to a direction and exposes the chart's header fields to reflection.
 */
#include "SongChart.h"

#include <cmath>

#include "Song.h"
#include "platform/runtime/ClassBuilder.h"

// fmod keeps the sign: lane 6 gives 2, lane -1 stays -1.
int32_t SongChart::Entry::lane() const { return Song::truncate(std::fmod(chartLane, 4)); }

RT_REFLECT(SongChart, "SongChart") {
  using T = SongChart;
  c.field("tree", &T::tree);
  c.field("bpm", &T::bpm);
  c.field("speed", &T::speed);
  c.field("needsVoices", &T::needsVoices);
}
