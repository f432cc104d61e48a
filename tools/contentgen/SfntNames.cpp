/*
 * Rebuilds a TrueType file with another family name. Reader fetches big-endian values with bounds
 * checks, renamedNameTable rewrites the name table, and renameFontFamily collects all tables
 * before it lays out a new directory and the data behind it. The new names may change the table's
 * length, so offsets and checksums are computed afresh. The whole-file checksum comes last, since
 * it depends on every other byte.
 */
#include "SfntNames.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "GenError.h"

namespace contentgen {

namespace {

struct Reader {
  const std::vector<uint8_t>& bytes;
  // The second test catches a sum that wraps round size_t, which would otherwise look like a
  // small, valid end.
  void need(size_t at, size_t size) const {
    if (at + size > bytes.size() || at + size < at) throw GenError("the font file is cut short");
  }
  uint16_t u16(size_t at) const {
    need(at, 2);
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
  }
  uint32_t u32(size_t at) const { return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2); }
};

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v >> 16));
  put16(out, static_cast<uint16_t>(v));
}

// Overwrites four bytes in place, so the vector must already reach at + 4.
void set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The sum of the data as big-endian 32-bit words, the last one padded.
uint32_t checksum(const std::vector<uint8_t>& data, size_t from, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint32_t word = 0;
    // Bytes past the end count as zero: a final lone byte AB gives the word AB000000. This matches
    // the zero padding written between tables, which the directory's lengths leave out.
    for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? data[from + i + k] : 0);
    sum += word;
  }
  return sum;
}

// A name as the record's platform stores it: UTF-16BE for Unicode (0) and
// Windows (3), one byte per character for Macintosh (1). The names
// replaced here are plain ASCII.
std::string encoded(std::string_view text, uint16_t platform) {
  std::string out;
  for (char c : text) {
    // A zero high byte before each character makes UTF-16BE of ASCII: "Ab" becomes 00 41 00 62.
    // Text beyond ASCII would not be encoded correctly this way.
    if (platform != 1) out.push_back('\0');
    out.push_back(c);
  }
  return out;
}

size_t replaceAll(std::string& text, const std::string& from, const std::string& to) {
  size_t count = 0;
  // The search resumes after the inserted text, so a new name that contains the old one is not
  // replaced again within this pass.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++count;
  }
  return count;
}

std::string withoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The names that identify the face; notices (copyright, trademark,
// license) keep the original's words.
bool namesTheFace(uint16_t nameId) {
  static const std::set<uint16_t> ids = {1, 3, 4, 6, 16, 18, 21};
  return ids.count(nameId) > 0;
}

// Reads all records with their strings, renames those that identify the face, and writes the table
// anew. The offsets at and storage add up: strings are found relative to the storage area, which
// is itself relative to the table's start.
std::vector<uint8_t> renamedNameTable(const Reader& r, size_t at, size_t length, const std::string& from,
                                      const std::string& to) {
  r.need(at, length);
  const uint16_t format = r.u16(at), count = r.u16(at + 2), storage = r.u16(at + 4);
  if (format > 1) throw GenError("the font's name table is of an unknown format");
  struct Entry {
    uint16_t platform, encoding, language, nameId;
    std::string text;
  };
  auto stringAt = [&](size_t offset, size_t size) {
    r.need(at + storage + offset, size);
    const auto* begin = r.bytes.data() + at + storage + offset;
    return std::string(begin, begin + size);
  };
  std::vector<Entry> entries;
  size_t replaced = 0;
  for (uint16_t i = 0; i < count; ++i) {
    const size_t rec = at + 6 + 12 * size_t{i};
    // In the record the length stands at byte 8 and the offset at byte 10, hence the swapped order
    // in the call.
    Entry e{r.u16(rec), r.u16(rec + 2), r.u16(rec + 4), r.u16(rec + 6), stringAt(r.u16(rec + 10), r.u16(rec + 8))};
    // Records of other platforms are carried over unchanged, since encoded covers only the
    // platforms up to 3.
    if (namesTheFace(e.nameId) && e.platform <= 3) {
      replaced += replaceAll(e.text, encoded(from, e.platform), encoded(to, e.platform));
      // The second pass finds the spelling without spaces, as PostScript names use it: for "Foo
      // Bar" it changes "FooBar-Bold".
      replaced += replaceAll(e.text, encoded(withoutSpaces(from), e.platform), encoded(withoutSpaces(to), e.platform));
    }
    entries.push_back(std::move(e));
  }
  if (replaced == 0) throw GenError("the font names no family \"" + from + "\"");
  std::vector<std::string> tags;
  // Format 1 adds a list of language tags after the records. Their strings share the storage area,
  // so they must be read and moved along with the names.
  if (format == 1) {
    const size_t tagsAt = at + 6 + 12 * size_t{count};
    const uint16_t tagCount = r.u16(tagsAt);
    for (uint16_t i = 0; i < tagCount; ++i)
      tags.push_back(stringAt(r.u16(tagsAt + 2 + 4 * size_t{i} + 2), r.u16(tagsAt + 2 + 4 * size_t{i})));
  }

  std::vector<uint8_t> out;
  // The size of everything before the strings, which is also the storage offset: 20 records in
  // format 0 give 6 + 240 = 246.
  const size_t header = 6 + 12 * entries.size() + (format == 1 ? 2 + 4 * tags.size() : 0);
  put16(out, format);
  put16(out, static_cast<uint16_t>(entries.size()));
  put16(out, static_cast<uint16_t>(header));
  std::string strings;
  for (const Entry& e : entries) {
    put16(out, e.platform);
    put16(out, e.encoding);
    put16(out, e.language);
    put16(out, e.nameId);
    put16(out, static_cast<uint16_t>(e.text.size()));
    // The string will start where the collected text now ends, so the offset must be written
    // before the text is appended. Every record gets its own copy, even if the source shared one.
    put16(out, static_cast<uint16_t>(strings.size()));
    strings += e.text;
  }
  if (format == 1) {
    put16(out, static_cast<uint16_t>(tags.size()));
    for (const std::string& tag : tags) {
      put16(out, static_cast<uint16_t>(tag.size()));
      put16(out, static_cast<uint16_t>(strings.size()));
      strings += tag;
    }
  }
  // Lengths and offsets were cut to 16 bits above. If the total fits, each of them fitted too;
  // otherwise the table is rejected here before it can be used.
  if (strings.size() > 0xFFFF) throw GenError("the font's renamed names do not fit its name table");
  out.insert(out.end(), strings.begin(), strings.end());
  return out;
}

}  // namespace

std::vector<uint8_t> renameFontFamily(const std::vector<uint8_t>& font, const std::string& from,
                                      const std::string& to) {
  const Reader r{font};
  const uint32_t version = r.u32(0);
  // Only these two version tags pass; OpenType fonts with CFF outlines carry another one and are
  // refused.
  if (version != 0x00010000u && version != 0x74727565u) throw GenError("not a TrueType font");
  const uint16_t numTables = r.u16(4);
  struct Table {
    uint32_t tag;
    std::vector<uint8_t> data;
  };
  std::vector<Table> tables;
  bool named = false;
  for (uint16_t i = 0; i < numTables; ++i) {
    const size_t rec = 12 + 16 * size_t{i};
    const uint32_t tag = r.u32(rec), offset = r.u32(rec + 8), length = r.u32(rec + 12);
    if (tag == 0x44534947u) continue;  // "DSIG": a signature of the original bytes
    r.need(offset, length);
    Table t{tag, {}};
    if (tag == 0x6E616D65u) {  // "name"
      t.data = renamedNameTable(r, offset, length, from, to);
      named = true;
    } else {
      t.data.assign(font.begin() + offset, font.begin() + offset + length);
    }
    if (tag == 0x68656164u) {  // "head": its whole-file checksum is made again below
      if (t.data.size() < 12) throw GenError("the font's head table is cut short");
      // The field must be zero while the checksums of this table and of the file are taken; the
      // final value is written at the very end.
      set32(t.data, 8, 0);
    }
    tables.push_back(std::move(t));
  }
  if (!named) throw GenError("the font has no name table");

  std::vector<uint8_t> out;
  // Counted from the kept tables, as a dropped signature makes this smaller than numTables.
  const auto count = static_cast<uint16_t>(tables.size());
  uint16_t power = 1, log2 = 0;
  // Finds the largest power of two not above the count, for the directory's binary search fields.
  // With 12 tables, power is 8 and log2 is 3, so the fields written are 128, 3 and 64.
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  put32(out, version);
  put16(out, count);
  put16(out, static_cast<uint16_t>(power * 16));
  put16(out, log2);
  put16(out, static_cast<uint16_t>(count * 16 - power * 16));
  // Data starts right after the directory. Tables keep their source order, so a directory sorted
  // by tag stays sorted.
  size_t offset = 12 + 16 * size_t{count};
  size_t headAt = 0;
  for (const Table& t : tables) {
    put32(out, t.tag);
    put32(out, checksum(t.data, 0, t.data.size()));
    put32(out, static_cast<uint32_t>(offset));
    put32(out, static_cast<uint32_t>(t.data.size()));
    if (t.tag == 0x68656164u) headAt = offset;
    // Rounds up to a multiple of four, so 246 bytes take 248. The loop that writes the data must
    // pad in the same way, or the offsets recorded here would point to the wrong bytes.
    offset += (t.data.size() + 3) & ~size_t{3};
  }
  for (const Table& t : tables) {
    out.insert(out.end(), t.data.begin(), t.data.end());
    out.resize((out.size() + 3) & ~size_t{3}, 0);
  }
  // The stored difference makes the 32-bit word sum of the finished file equal the constant, with
  // wraparound. Zero can stand for "no head table", because real data never starts before the
  // directory's end.
  if (headAt) set32(out, headAt + 8, 0xB1B0AFBAu - checksum(out, 0, out.size()));
  return out;
}

}  // namespace contentgen
