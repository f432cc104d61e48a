// Faces registered from files: a family that has only a bold face still
// draws regular text with it (emboldening is then not needed).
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
