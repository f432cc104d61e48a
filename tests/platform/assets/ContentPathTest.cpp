// The confinement rule itself, without the disk: which ids stay inside the
// content roots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/ContentPath.h"

using platform::assets::ContentPath;

TEST(ContentPathTest, OnlyRelativePathsInsideARootAreConfined) {
  // The rule judges text alone. A root by itself names no file, and "assetsx" shows that a root
  // must match as a whole folder name. Any ".." listed here is refused, even in
  // "assets/../mods/x", which would land in another root. The explicit length of 10 keeps the zero
  // byte and the "y" after it in the string.
  const std::pair<std::string, bool> cases[] = {
      {"assets/images/x.png", true},
      {"assets/./images//x.png", true},
      {"mods/week1/data/a.json", true},
      {"mods/x", true},
      {"assets", false},
      {"assets/", false},
      {"mods/..", false},
      {"assets/../mods/x", false},
      {"assets/a/../../x", false},
      {"/assets/x", false},
      {"../assets/x", false},
      {"images/x.png", false},
      {"assetsx/y", false},
      {"assets\\x", false},
      {std::string("assets/x\0y", 10), false},
      {"", false},
  };
  for (auto& [path, confined] : cases) EXPECT_EQ(ContentPath::isConfined(path), confined) << path;
}

TEST(ContentPathTest, TheLibraryPrefixIsDroppedBeforeTheRule) {
  EXPECT_EQ(ContentPath::pathPart("shared:assets/shared/x.png"), "assets/shared/x.png");
  // A colon after a slash belongs to the file name, and a leading colon has no library name before
  // it; neither marks a prefix.
  EXPECT_EQ(ContentPath::pathPart("assets/a:b.png"), "assets/a:b.png");
  EXPECT_EQ(ContentPath::pathPart(":x"), ":x");
  EXPECT_EQ(ContentPath::resolve("shared:/etc/passwd", ""), "");
}

TEST(ContentPathTest, RootsCanBeReplaced) {
  std::vector<std::string> old = ContentPath::get_roots();
  // The new list replaces the old one, so "assets" stops being a root. The roots are static, so
  // the old list has to be put back for other tests.
  ContentPath::set_roots({"data/packs"});
  EXPECT_TRUE(ContentPath::isConfined("data/packs/a.txt"));
  EXPECT_FALSE(ContentPath::isConfined("data/a.txt"));
  EXPECT_FALSE(ContentPath::isConfined("assets/a.txt"));
  ContentPath::set_roots(old);
  EXPECT_TRUE(ContentPath::isConfined("assets/a.txt"));
}
