/*
 * Encodes a track's samples at the shared rate and writes them out, hashing the whole relative
 * path into the stream's serial.
 */
#include "Audio.h"

#include "OggWriter.h"
#include "Output.h"

namespace contentgen {

namespace {

int serialFor(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // Clearing the top bit keeps the serial from being negative.
  return static_cast<int>(hash & 0x7FFFFFFF);
}

}  // namespace

void writeOgg(Output& out, const std::string& relative, const Track& track) {
  out.write(relative, encodeVorbis(track.samples(), track.get_channels(), kRate, serialFor(relative)));
}

}  // namespace contentgen
