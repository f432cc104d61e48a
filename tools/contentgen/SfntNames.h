#pragma once
// A TrueType font file with its family renamed: every name of its name
// table that spells the old family (family, full, unique and PostScript
// names, the typographic family) spells the new one instead; the outlines,
// metrics and every other table stay byte for byte, and the checksums are
// made again.

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

// Throws GenError when the bytes are no TrueType font or spell no name of
// the old family.
std::vector<uint8_t> renameFontFamily(const std::vector<uint8_t>& font, const std::string& from, const std::string& to);

}  // namespace contentgen
