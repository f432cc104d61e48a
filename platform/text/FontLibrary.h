#pragma once
// The fonts text fields draw with: FreeType faces found by family name.
//
// A family name resolves, in this order, to font files registered under it
// (font assets), to the family an alias names, or to the installed family
// fontconfig knows by that name. A family with no bold or italic file uses
// its regular face, emboldened or slanted. A family that resolves to nothing
// falls back to DEFAULT_FAMILY with one trace line per name; the device
// names "_sans", "_serif" and "_typewriter" alias the DejaVu families; without any
// font on the machine, text is measured from its size and draws nothing.
//
// Faces keep their rendered glyphs per size, so a text redrawn every frame
// rasterises each glyph once; what they keep is bounded (a text whose size
// changes every frame would otherwise keep every size of every glyph), and
// a glyph's advance is had without rendering it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::text {

// One rendered glyph: an 8-bit coverage image placed from the pen position.
struct GlyphImage {
  int32_t left = 0;  // from the pen to the image's left edge
  int32_t top = 0;   // from the baseline up to the image's top edge
  int32_t width = 0;
  int32_t rows = 0;
  int32_t advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;
};

// A face of one font file, with the synthesis its style needs.
class FontFace {
 public:
  struct Metrics {
    double ascent = 0;   // above the baseline, whole pixels
    double descent = 0;  // below the baseline, whole pixels
  };

  FontFace(void* ftFace, bool emboldened, bool slanted);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const Metrics& metrics(double size);
  // The rendered glyph; valid until the next call of glyph.
  const GlyphImage& glyph(char32_t code, double size);
  // The glyph's advance in whole pixels, without rendering it.
  int32_t advance(char32_t code, double size);
  // Rendered glyphs a face keeps, and advances; past either it starts afresh.
  static constexpr size_t MAX_GLYPH_BYTES = size_t{32} << 20;
  static constexpr size_t MAX_ADVANCES = size_t{1} << 16;
  size_t get_glyphBytes() const { return _glyphBytes; }
  std::string familyName() const;

 private:
  void useSize(int64_t size26);
  // Loads the glyph into the face's slot, slanted and emboldened as the face
  // needs; false when the font has no such glyph.
  bool load(char32_t code, int64_t size26);

  void* _face;  // FT_Face
  bool _emboldened;
  bool _slanted;
  int64_t _size26 = -1;
  std::unordered_map<int64_t, Metrics> _metrics;
  std::unordered_map<uint64_t, GlyphImage> _glyphs;
  size_t _glyphBytes = 0;
  std::unordered_map<uint64_t, int32_t> _advances;
};

class FontLibrary {
 public:
  // The family every unknown name falls back to (from fonts-dejavu-core).
  static const char* const DEFAULT_FAMILY;

  static FontLibrary& instance();

  // Stable number for a family name as given (names differ in case only
  // when the caller wrote them so).
  int32_t familyId(const std::string& family);
  const std::string& familyName(int32_t id) const;

  // The face for a family and style; null only when no font is installed.
  FontFace* face(int32_t familyId, bool bold, bool italic);

  // Reads a font file and registers it under its own family and style;
  // returns the family name, or "" when the file is not a readable font.
  std::string registerFile(const std::string& path);
  // The family name a font file declares; "" when it is not a font.
  std::string familyOfFile(const std::string& path);
  // Makes `family` draw with `target` (documented stand-ins for fonts the
  // engine names but does not ship).
  void addAlias(const std::string& family, const std::string& target);
  // True when the name resolves without falling back.
  bool hasFamily(const std::string& family);

 private:
  FontLibrary();
  ~FontLibrary();

  struct FileFace {
    std::string path;
    int32_t index = 0;
    bool bold = false;
    bool italic = false;
  };
  // The file for a style, and whether it needs emboldening or slanting.
  struct Choice {
    FileFace file;
    bool embolden = false;
    bool slant = false;
  };

  bool choose(const std::string& family, bool bold, bool italic, Choice& out, int depth);
  bool chooseRegistered(const std::string& key, bool bold, bool italic, Choice& out);
  // `exact`: only the asked family counts, not fontconfig's nearest substitute.
  bool chooseInstalled(const std::string& family, bool bold, bool italic, Choice& out, bool exact = true);
  FontFace* open(const Choice& choice);

  void* _library = nullptr;  // FT_Library
  std::vector<std::string> _names;
  std::unordered_map<std::string, int32_t> _ids;
  std::map<std::string, std::vector<FileFace>> _registered;  // by lower-case family
  std::map<std::string, std::string> _aliases;                // lower-case name -> family
  std::set<std::string> _warned;
  std::map<std::string, std::unique_ptr<FontFace>> _open;  // by path, index and synthesis
  std::unordered_map<int64_t, FontFace*> _resolved;        // by family id and style
};

}  // namespace platform::text
