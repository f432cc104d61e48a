#pragma once
// Writing a track as Ogg Vorbis into the tree, with a serial number fixed
// by the file's name.

#include <string>

#include "Synth.h"

namespace contentgen {

class Output;

void writeOgg(Output& out, const std::string& relative, const Track& track);

}  // namespace contentgen
