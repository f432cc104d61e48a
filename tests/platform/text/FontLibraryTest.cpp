// Faces registered from files: a family that has only a bold face still
// draws regular text with it (emboldening is then not needed). What a face
// keeps of its rendered glyphs stays bounded whatever sizes are asked, and
// a glyph's advance is the same whether it was rendered or not.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/FontLibrary.h"

TEST(FontLibrary, AFamilyWithOnlyABoldFaceServesEveryStyle) {
  const std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
  if (!std::filesystem::exists(bold)) GTEST_SKIP() << "no DejaVu Serif Bold here";
  auto copy = std::filesystem::temp_directory_path() / "dv-bold-only.ttf";
  std::filesystem::copy_file(bold, copy, std::filesystem::copy_options::overwrite_existing);
  auto& fonts = platform::text::FontLibrary::instance();
  std::string family = fonts.registerFile(copy.string());
  ASSERT_FALSE(family.empty());
  int32_t id = fonts.familyId(family);
  for (bool b : {false, true})
    for (bool i : {false, true}) EXPECT_NE(fonts.face(id, b, i), nullptr) << b << i;
}

TEST(FontLibrary, RenderedGlyphsStayBoundedAndAdvancesNeedNoRendering) {
  auto& fonts = platform::text::FontLibrary::instance();
  platform::text::FontFace* face = fonts.face(fonts.familyId(platform::text::FontLibrary::DEFAULT_FAMILY), false, false);
  if (!face) GTEST_SKIP() << "no font installed";
  // A text whose size changes every frame asks for a new size of every glyph.
  for (int size = 100; size < 1200; size += 7) {
    face->glyph(U'W', size);
    EXPECT_LE(face->get_glyphBytes(), platform::text::FontFace::MAX_GLYPH_BYTES + size_t(size) * size * 2);
  }
  for (double size : {12.0, 16.5, 300.0, 4096.0}) {
    const int32_t unrendered = face->advance(U'Q', size);
    EXPECT_EQ(unrendered, face->glyph(U'Q', size).advance) << size;
  }
}
