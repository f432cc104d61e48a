/*
 * Turns a family name and style into an open FreeType face, and that face into metrics, advances
 * and coverage images. A request in face goes through choose, which picks a file and the synthesis
 * it needs, then open, which creates the face or reuses one. Both steps are cached: registering a
 * file or alias drops the resolved choices but keeps the open faces, so pointers already handed
 * out stay valid while the library lives. Each face has one current size and one glyph slot, which
 * its measuring and rendering calls share.
 */
#include "platform/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/runtime/Trace.h"

namespace platform::text {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// of non-ASCII names would give where char is signed.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

FT_Face asFace(void* p) { return static_cast<FT_Face>(p); }

// FreeType sizes are in 1/64 units, so 12 becomes 768 and 12.5 becomes 800. Zero and negative
// sizes become 1. The result also keys the caches, so sizes that round to the same 1/64 share
// their entries.
int64_t toSize26(double size) { return std::max<int64_t>(1, std::llround(size * 64)); }

bool faceIsBold(FT_Face face) { return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool faceIsItalic(FT_Face face) { return (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

}  // namespace

// -- FontFace ------------------------------------------------------------------

FontFace::FontFace(void* ftFace, bool emboldened, bool slanted)
    : _face(ftFace), _emboldened(emboldened), _slanted(slanted) {}

FontFace::~FontFace() { FT_Done_Face(asFace(_face)); }

std::string FontFace::familyName() const {
  const char* name = asFace(_face)->family_name;
  return name ? name : "";
}

// The face holds a single current size, so whatever reads its metrics or loads a glyph calls this
// first. At 72 dpi a point is one pixel, which makes the text size a pixel size.
void FontFace::useSize(int64_t size26) {
  if (size26 == _size26) return;
  FT_Set_Char_Size(asFace(_face), 0, static_cast<FT_F26Dot6>(size26), 72, 72);
  _size26 = size26;
}

const FontFace::Metrics& FontFace::metrics(double size) {
  int64_t size26 = toSize26(size);
  auto it = _metrics.find(size26);
  if (it != _metrics.end()) return it->second;
  useSize(size26);
  const FT_Size_Metrics& m = asFace(_face)->size->metrics;
  Metrics out;
  out.ascent = std::ceil(static_cast<double>(m.ascender) / 64.0);
  // FreeType gives the descender as a negative number below the baseline, hence the sign change.
  // Rounding up keeps the line box from cutting glyphs: -181/64 is about 2.83 below and becomes 3.
  out.descent = std::ceil(static_cast<double>(-m.descender) / 64.0);
  return _metrics.emplace(size26, out).first->second;
}

bool FontFace::load(char32_t code, int64_t size26) {
  useSize(size26);
  FT_Face face = asFace(_face);
  // A character the font lacks has glyph index 0, so the font's missing-glyph shape is loaded and
  // this still succeeds.
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  // Both changes act on the slot before it is rendered. Emboldening also widens the slot's
  // advance, which is why advance loads glyphs through here too: measured and drawn text then
  // agree.
  if (_slanted && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
  if (_emboldened) FT_GlyphSlot_Embolden(slot);
  return true;
}

int32_t FontFace::advance(char32_t code, double size) {
  const int64_t size26 = toSize26(size);
  // The size fills the upper 32 bits and the character the lower ones: "A" at size 12 is (768 <<
  // 32) | 65. glyph builds the same key, so an already rendered glyph answers here without a load.
  const uint64_t key = (static_cast<uint64_t>(size26) << 32) | static_cast<uint64_t>(code);
  if (auto it = _advances.find(key); it != _advances.end()) return it->second;
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second.advance;
  int32_t out = 0;
  if (load(code, size26)) out = static_cast<int32_t>(std::lround(static_cast<double>(asFace(_face)->glyph->advance.x) / 64.0));
  if (_advances.size() >= MAX_ADVANCES) _advances.clear();
  // A failed load is stored as 0 too, so it is not tried again on each measurement.
  _advances.emplace(key, out);
  return out;
}

const GlyphImage& FontFace::glyph(char32_t code, double size) {
  int64_t size26 = toSize26(size);
  uint64_t key = (static_cast<uint64_t>(size26) << 32) | static_cast<uint64_t>(code);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;

  GlyphImage out;
  if (load(code, size26)) {
    FT_GlyphSlot slot = asFace(_face)->glyph;
    out.advance = static_cast<int32_t>(std::lround(static_cast<double>(slot->advance.x) / 64.0));
    // A glyph that cannot be rendered, or whose bitmap is not 8-bit gray, keeps its advance but
    // gets no image, so the pen still moves past it.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const FT_Bitmap& b = slot->bitmap;
      out.left = slot->bitmap_left;
      out.top = slot->bitmap_top;
      out.width = static_cast<int32_t>(b.width);
      out.rows = static_cast<int32_t>(b.rows);
      out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows));
      for (int32_t y = 0; y < out.rows; ++y) {
        // FreeType's rows lie pitch bytes apart, which can differ from the width; the copy is
        // packed, with exactly width bytes per row.
        const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
      }
    }
  }
  // Every glyph a caller holds is drawn before it asks for the next one.
  if (_glyphBytes + out.coverage.size() > MAX_GLYPH_BYTES) {
    // Clearing destroys every image returned so far. It has to come before the new glyph is
    // stored, or the returned reference would dangle. Only coverage bytes count toward the limit,
    // so blank glyphs add nothing.
    _glyphs.clear();
    _glyphBytes = 0;
  }
  _glyphBytes += out.coverage.size();
  return _glyphs.emplace(key, std::move(out)).first->second;
}

// -- FontLibrary ---------------------------------------------------------------

const char* const FontLibrary::DEFAULT_FAMILY = "DejaVu Sans";

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    RT_TRACE("FreeType could not start: text draws nothing");
    lib = nullptr;
  }
  // When this stays null, the methods that open font files return an empty name or a null face
  // instead of calling FreeType.
  _library = lib;
  // The display kit's device font names, on the families fonts-dejavu-core installs.
  _aliases["_sans"] = DEFAULT_FAMILY;
  _aliases["_serif"] = "DejaVu Serif";
  _aliases["_typewriter"] = "DejaVu Sans Mono";
}

FontLibrary::~FontLibrary() {
  // The faces must go before the library: FT_Done_FreeType frees the faces still open, and the
  // members' own destruction afterwards would call FT_Done_Face on them a second time.
  _resolved.clear();
  _open.clear();
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

// An id is the name's index in _names, from which nothing is removed, so ids stay valid. Case is
// kept here: "Arial" and "arial" get two ids, though lookups by lower-case key lead both to the
// same registered files.
int32_t FontLibrary::familyId(const std::string& family) {
  auto it = _ids.find(family);
  if (it != _ids.end()) return it->second;
  auto id = static_cast<int32_t>(_names.size());
  _names.push_back(family);
  _ids.emplace(family, id);
  return id;
}

// An id outside the list gives an empty name. A reference into _names holds only until familyId
// adds another name.
const std::string& FontLibrary::familyName(int32_t id) const {
  static const std::string empty;
  return id >= 0 && static_cast<size_t>(id) < _names.size() ? _names[static_cast<size_t>(id)] : empty;
}

std::string FontLibrary::familyOfFile(const std::string& path) {
  if (!_library) return "";
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), 0, &face) != 0) return "";
  std::string name = face->family_name ? face->family_name : "";
  FT_Done_Face(face);
  return name;
}

std::string FontLibrary::registerFile(const std::string& path) {
  if (!_library) return "";
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), 0, &face) != 0) return "";
  std::string name = face->family_name ? face->family_name : "";
  // Name and style are copied out before FT_Done_Face frees the face that holds them. Only face 0
  // of the file is registered.
  FileFace file{path, 0, faceIsBold(face), faceIsItalic(face)};
  FT_Done_Face(face);
  if (name.empty()) return "";
  auto& files = _registered[lower(name)];
  bool known = std::any_of(files.begin(), files.end(), [&](const FileFace& f) { return f.path == path; });
  if (!known) {
    files.push_back(file);
    _resolved.clear();  // the family may now draw with this file
  }
  return name;
}

void FontLibrary::addAlias(const std::string& family, const std::string& target) {
  _aliases[lower(family)] = target;
  _resolved.clear();
}

// Asks for the regular style and stops at the choice, so no face is opened.
bool FontLibrary::hasFamily(const std::string& family) {
  Choice choice;
  return choose(family, false, false, choice, 0);
}

bool FontLibrary::chooseRegistered(const std::string& key, bool bold, bool italic, Choice& out) {
  auto it = _registered.find(key);
  if (it == _registered.end() || it->second.empty()) return false;
  // The exact style, else the regular face, else any face; synthesis makes up the rest.
  const FileFace* best = nullptr;
  int bestScore = std::numeric_limits<int>::min();  // any face beats none
  for (const FileFace& f : it->second) {
    // For a plain request a regular file scores 3, an italic one 2 - 4 = -2 and a bold one 1 - 4 =
    // -3: synthesis can add a style but not remove one. For bold italic, a bold file scores 2 and
    // a regular one is raised to 1. On a tie the file registered first wins.
    int score = (f.bold == bold ? 2 : 0) + (f.italic == italic ? 1 : 0);
    if (!f.bold && !f.italic) score = std::max(score, 1);
    if (f.bold && !bold) score -= 4;
    if (f.italic && !italic) score -= 4;
    if (score > bestScore) {
      bestScore = score;
      best = &f;
    }
  }
  out.file = *best;
  out.embolden = bold && !best->bold;
  out.slant = italic && !best->italic;
  return true;
}

bool FontLibrary::chooseInstalled(const std::string& family, bool bold, bool italic, Choice& out, bool exact) {
  FcConfig* config = FcConfigGetCurrent();
  if (!config) return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;

  // fontconfig always answers with something; only the asked family counts.
  bool sameFamily = false;
  FcChar8* name = nullptr;
  // A font can list several family names, so each is compared, ignoring case.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (lower(reinterpret_cast<const char*>(name)) == lower(family)) sameFamily = true;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  bool found = (sameFamily || !exact) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    // The path string belongs to match, so it is copied into the choice before match is destroyed.
    // Weights from demibold up count as bold.
    out.file = FileFace{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD,
                        slant != FC_SLANT_ROMAN};
    out.embolden = bold && !out.file.bold;
    out.slant = italic && !out.file.italic;
  }
  FcPatternDestroy(match);
  return found;
}

bool FontLibrary::choose(const std::string& family, bool bold, bool italic, Choice& out, int depth) {
  // The depth limit ends alias loops: a name and up to four alias steps after it are tried, then
  // the lookup fails.
  if (family.empty() || depth > 4) return false;
  std::string key = lower(family);
  if (chooseRegistered(key, bold, italic, out)) return true;
  auto alias = _aliases.find(key);
  // An alias replaces the name entirely, so an installed family of the aliased name is not looked
  // for. A registered file, checked above, still wins over the alias.
  if (alias != _aliases.end()) return choose(alias->second, bold, italic, out, depth + 1);
  return chooseInstalled(family, bold, italic, out);
}

FontFace* FontLibrary::open(const Choice& choice) {
  if (!_library) return nullptr;
  // Synthesis is part of the key, because a face caches its glyphs already emboldened or slanted:
  // one regular file can be open both plainly and as its own bold.
  std::string key = choice.file.path + "#" + std::to_string(choice.file.index) + (choice.embolden ? "b" : "") +
                    (choice.slant ? "i" : "");
  auto it = _open.find(key);
  if (it != _open.end()) return it->second.get();
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(_library), choice.file.path.c_str(), choice.file.index, &face) != 0) {
    RT_TRACE("Font file could not be read: " + choice.file.path);
    return nullptr;
  }
  auto owned = std::make_unique<FontFace>(face, choice.embolden, choice.slant);
  FontFace* raw = owned.get();
  _open.emplace(key, std::move(owned));
  return raw;
}

FontFace* FontLibrary::face(int32_t id, bool bold, bool italic) {
  // The low two bits hold the style, so id 3 in bold is 12 | 2 = 14.
  int64_t key = (static_cast<int64_t>(id) << 2) | (bold ? 2 : 0) | (italic ? 1 : 0);
  auto it = _resolved.find(key);
  if (it != _resolved.end()) return it->second;

  const std::string& family = familyName(id);
  Choice choice;
  FontFace* result = nullptr;
  if (choose(family, bold, italic, choice, 0)) {
    result = open(choice);
  } else {
    if (_warned.insert(family).second)
      RT_TRACE("Font \"" + family + "\" not found; using " + DEFAULT_FAMILY + " instead");
    // The last attempt takes whatever fontconfig offers for sans-serif, so text still draws when
    // the default family is absent.
    if (choose(DEFAULT_FAMILY, bold, italic, choice, 0) || chooseInstalled("sans-serif", bold, italic, choice, false))
      result = open(choice);
    else if (_warned.insert("").second)
      RT_TRACE(std::string("No font installed (") + DEFAULT_FAMILY + " is in fonts-dejavu-core): text draws nothing");
  }
  // A null result is remembered as well, so a failing lookup is not repeated until registerFile or
  // addAlias clears the choices.
  _resolved.emplace(key, result);
  return result;
}

}  // namespace platform::text
