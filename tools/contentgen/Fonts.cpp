#include "Fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "GenError.h"
#include "Job.h"
#include "JsonValue.h"
#include "Output.h"
#include "SfntNames.h"

namespace fs = std::filesystem;

namespace contentgen {

namespace {

const char* const kMissing = " was not found through fontconfig (install the Debian package fonts-dejavu-core)";

// The file of exactly this family and style; a substitute is refused, since
// the game's lettering and metrics are made for this face.
fs::path findFace(const std::string& family, const std::string& style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  fs::path file;
  if (match) {
    FcChar8* foundFamily = nullptr;
    FcChar8* foundStyle = nullptr;
    FcChar8* foundFile = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        FcPatternGetString(match, FC_STYLE, 0, &foundStyle) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &foundFile) == FcResultMatch &&
        family == reinterpret_cast<const char*>(foundFamily) && style == reinterpret_cast<const char*>(foundStyle))
      file = reinterpret_cast<const char*>(foundFile);
    FcPatternDestroy(match);
  }
  if (file.empty() || !fs::is_regular_file(file)) throw GenError(family + " " + style + kMissing);
  return file;
}

// Debian keeps a package's license as share/doc/<package>/copyright beside
// share/fonts/ of the same prefix.
fs::path findLicense(const fs::path& font) {
  std::string text = font.string();
  size_t at = text.rfind("/share/fonts/");
  if (at != std::string::npos) {
    fs::path copyright = fs::path(text.substr(0, at)) / "share/doc/fonts-dejavu-core/copyright";
    if (fs::is_regular_file(copyright)) return copyright;
  }
  for (const char* name : {"LICENSE", "LICENSE.txt", "COPYING"}) {
    fs::path beside = font.parent_path() / name;
    if (fs::is_regular_file(beside)) return beside;
  }
  throw GenError("the license of " + font.filename().string() + " was not found (install fonts-dejavu-core)");
}

cairo_font_face_t* faceForFile(const fs::path& file) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, 0);
  // No hinting: outlines stay as drawn whatever the machine's font settings.
  FcPatternAddBool(pattern, FC_HINTING, FcFalse);
  FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) throw GenError("cannot open " + file.string());
  return face;
}

// The face copied into the tree under a family name of its own. Under
// DejaVu's name it would also answer for the installed DejaVu family, the
// engine's default text: every regular label would draw in this bold face,
// whose small sizes close up the dots of a colon. The license asks a
// changed copy to be renamed anyway.
void copyRenamed(Output& out, const fs::path& from, const std::string& family, const std::string& newFamily,
                 std::string_view relative) {
  std::ifstream in(from, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw GenError("cannot read " + from.string());
  try {
    out.write(relative, renameFontFamily(bytes, family, newFamily));
  } catch (const GenError& e) {
    throw GenError(from.string() + ": " + e.what());
  }
}

}  // namespace

Fonts::Fonts() {
  if (!FcInit()) throw GenError("fontconfig cannot start");
  _monoBold = findFace("DejaVu Sans Mono", "Bold");
  _sansBold = findFace("DejaVu Sans", "Bold");
  _license = findLicense(_monoBold);
  _monoFace = faceForFile(_monoBold);
  _sansFace = faceForFile(_sansBold);
}

Fonts& Fonts::instance() {
  static Fonts fonts;
  return fonts;
}

cairo_font_face_t* Fonts::cairoFace(FontFace face) const { return face == FontFace::MonoBold ? _monoFace : _sansFace; }

void addFontJobs(JobList& jobs) {
  jobs.push_back({"fonts", [](Output& out) {
                    Fonts& fonts = Fonts::instance();
                    copyRenamed(out, fonts.get_monoBold(), "DejaVu Sans Mono", "Drumvale Mono", "fonts/vcr.ttf");
                    copyRenamed(out, fonts.get_sansBold(), "DejaVu Sans", "Drumvale Sans", "fonts/pixel.ttf");
                    out.copy(fonts.get_license(), "fonts/LICENSE-DejaVu.txt");
                    // Family names the screens ask for, mapped to our files.
                    // "_sans" is left to the system's sans lookup.
                    JsonValue families = JsonValue::object();
                    families.set("VCR OSD Mono", "vcr.ttf");
                    families.set("Pixel Arial 11 Bold", "pixel.ttf");
                    out.writeText("fonts/families.json", families.dump());
                  }});
}

}  // namespace contentgen
