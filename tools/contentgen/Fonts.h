#pragma once
// The two DejaVu faces the game ships, found through fontconfig, and their
// Cairo faces for lettering drawn into images.

#include <cairo.h>

#include <filesystem>
#include <mutex>

#include "Canvas.h"

namespace contentgen {

class Fonts {
 public:
  // Looks the faces up once; throws GenError naming the missing package.
  static Fonts& instance();

  const std::filesystem::path& get_monoBold() const { return _monoBold; }
  const std::filesystem::path& get_sansBold() const { return _sansBold; }
  const std::filesystem::path& get_license() const { return _license; }
  cairo_font_face_t* cairoFace(FontFace face) const;

 private:
  Fonts();

  std::filesystem::path _monoBold;
  std::filesystem::path _sansBold;
  std::filesystem::path _license;
  cairo_font_face_t* _monoFace = nullptr;
  cairo_font_face_t* _sansFace = nullptr;
};

}  // namespace contentgen
