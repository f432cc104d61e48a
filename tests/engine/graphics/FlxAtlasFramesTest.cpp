/*
 * Checks the readers that turn a text description and an image into an atlas of named frames:
 * Sparrow XML, packer lines, TexturePacker JSON and XML, and LibGdx. For each format the tests
 * compare a frame's region in the image, the size and offset of its untrimmed picture, and its
 * rotation. An image keeps the first atlas read for it, so tests use a new image key whenever a
 * description has to be read afresh. Broken input must throw and leave no atlas on the image,
 * since a partial one would be handed out on the next call. The final test lowers the shared frame
 * bound and catches trace output, both restored by a guard object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameAngle;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::math::FlxPoint;
using platform::rt::Ref;
namespace fs = std::filesystem;

namespace {

class FlxAtlasFramesTest : public gfxtest::GraphicsTest {
 protected:
  Ref<FlxGraphic> image(const std::string& key, int32_t w = 200, int32_t h = 200) {
    return gfxtest::graphic(w, h, key);
  }
  // Counts the atlases attached to the image, which is how a test sees that a failed read left
  // none.
  static size_t atlasCount(const Ref<FlxGraphic>& g) {
    return g->getFramesCollections(FlxFrameCollectionType::ATLAS).size();
  }
};

void expectRegion(const Ref<FlxFrame>& f, double x, double y, double w, double h) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->frame->x, x);
  EXPECT_DOUBLE_EQ(f->frame->y, y);
  EXPECT_DOUBLE_EQ(f->frame->width, w);
  EXPECT_DOUBLE_EQ(f->frame->height, h);
}

// Each entry covers one rule: rotation, trimming, both together, spellings of true, a repeated
// name, a nested element, and an escaped name with an untidy number.
const char* kSparrow = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="x.png">
  <SubTexture name="turned" x="10" y="20" width="30" height="50" rotated="true"/>
  <SubTexture name="trimmed" x="0" y="0" width="30" height="40" frameX="-3" frameY="-4" frameWidth="40" frameHeight="50"/>
  <SubTexture name="both" x="100" y="0" width="30" height="40" rotated="true" frameX="-1" frameY="-2" frameWidth="44" frameHeight="33"/>
  <SubTexture name="capital" x="0" y="100" width="5" height="5" rotated="True"/>
  <SubTexture name="one" x="0" y="110" width="5" height="5" rotated="1" flipX="true"/>
  <SubTexture name="turned" x="50" y="50" width="1" height="1"/>
  <Group><SubTexture name="nested" x="0" y="0" width="1" height="1"/></Group>
  <SubTexture name="a &amp; b" x=" 1.5e1" y="0" width="5" height="5"/>
</TextureAtlas>)";

}  // namespace

TEST_F(FlxAtlasFramesTest, SparrowFramesAreTrimmedTurnedAndFlipped) {
  auto g = image("chars.png");
  auto atlas = FlxAtlasFrames::fromSparrow(g, kSparrow);
  ASSERT_TRUE(atlas);
  // Eight SubTexture elements: the nested one is not read and the second "turned" is dropped,
  // which leaves six.
  EXPECT_EQ(atlas->get_numFrames(), 6);

  auto turned = atlas->getByName("turned");
  expectRegion(turned, 10, 20, 30, 50);
  EXPECT_EQ(turned->angle, FlxFrameAngle::ANGLE_NEG_90);
  // The region stays 30 x 50 as written in the image; the upright picture has the sides swapped,
  // 50 x 30.
  EXPECT_DOUBLE_EQ(turned->sourceSize->x, 50);
  EXPECT_DOUBLE_EQ(turned->sourceSize->y, 30);
  EXPECT_DOUBLE_EQ(turned->offset->x, 0);

  auto trimmed = atlas->getByName("trimmed");
  expectRegion(trimmed, 0, 0, 30, 40);
  // The offset is the negated frameX, so -3 becomes 3.
  EXPECT_DOUBLE_EQ(trimmed->offset->x, 3);
  EXPECT_DOUBLE_EQ(trimmed->offset->y, 4);
  EXPECT_DOUBLE_EQ(trimmed->sourceSize->x, 40);
  EXPECT_DOUBLE_EQ(trimmed->sourceSize->y, 50);

  // Trimmed and turned: the source size stands as written.
  auto both = atlas->getByName("both");
  EXPECT_DOUBLE_EQ(both->sourceSize->x, 44);
  EXPECT_DOUBLE_EQ(both->sourceSize->y, 33);

  // Only the exact text "true" turns a frame; "True" and "1" do not.
  EXPECT_EQ(atlas->getByName("capital")->angle, 0);
  EXPECT_EQ(atlas->getByName("one")->angle, 0);
  EXPECT_TRUE(atlas->getByName("one")->flipX);
  EXPECT_FALSE(atlas->getByName("nested"));
  // Names are decoded, numbers read from their leading text.
  expectRegion(atlas->getByName("a & b"), 15, 0, 5, 5);
  // The first frame of a name stays.
  EXPECT_EQ(atlas->getIndexByName(std::string("turned")), 0);
  expectRegion(atlas->getByIndex(0), 10, 20, 30, 50);
}

TEST_F(FlxAtlasFramesTest, AnImageKeepsItsFirstAtlas) {
  auto g = image("reuse.png");
  auto first = FlxAtlasFrames::fromSparrow(g, kSparrow);
  // The second description is not used: the image already has an atlas, and that one is returned.
  // The same holds across formats, as the packer call shows.
  auto again = FlxAtlasFrames::fromSparrow(g, "<TextureAtlas/>");
  EXPECT_EQ(again, first);
  EXPECT_EQ(FlxAtlasFrames::fromSpriteSheetPacker(g, "x = 1 2 3 4"), first);
  EXPECT_EQ(g->get_atlasFrames(), first);
  EXPECT_EQ(atlasCount(g), 1u);
  // Without a description and without an atlas there is nothing to give.
  EXPECT_FALSE(FlxAtlasFrames::fromSparrow(image("bare.png"), ""));
  // A path that leads to no image gives null, not an error.
  EXPECT_FALSE(FlxAtlasFrames::fromSparrow(std::string("no/such/image.png"), kSparrow));
}

TEST_F(FlxAtlasFramesTest, BrokenSparrowIsReportedAndLeavesNothingBehind) {
  struct Case {
    const char* xml;
    const char* message;
  };
  // The first two cases carry frameX, which marks the frame as trimmed and makes frameY,
  // frameWidth and frameHeight required. The others lack a basic attribute or hold text where a
  // number belongs.
  const Case cases[] = {
      {R"(<A><SubTexture name="f" x="0" y="0" width="1" height="1" frameX="0" frameWidth="1" frameHeight="1"/></A>)",
       "SubTexture is missing attribute frameY"},
      {R"(<A><SubTexture name="f" x="0" y="0" width="1" height="1" frameX="0" frameY="0" frameHeight="1"/></A>)",
       "SubTexture is missing attribute frameWidth"},
      {R"(<A><SubTexture x="0" y="0" width="1" height="1"/></A>)", "SubTexture is missing attribute name"},
      {R"(<A><SubTexture name="f" x="0" width="1" height="1"/></A>)", "SubTexture is missing attribute y"},
      {R"(<A><SubTexture name="f" x="0" y="0" width="wide" height="1"/></A>)",
       "SubTexture \"f\" has no number in attribute width: \"wide\""},
  };
  for (const Case& c : cases) {
    auto g = image("broken.png");
    try {
      FlxAtlasFrames::fromSparrow(g, c.xml);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const platform::rt::Error& e) {
      EXPECT_EQ(e.get_message(), c.message);
    }
    EXPECT_EQ(atlasCount(g), 0u) << c.xml;
    // Frees the key, so that the next case starts with a new image.
    FlxG::bitmap->removeByKey("broken.png");
  }

  // Text that is not XML at all, then a good description for the same image.
  auto g = image("retry.png");
  EXPECT_THROW(FlxAtlasFrames::fromSparrow(g, "<A><SubTexture"), platform::rt::Error);
  // This names no existing file, so it is read as the XML text itself and fails to parse.
  EXPECT_THROW(FlxAtlasFrames::fromSparrow(g, "missing/atlas.xml"), platform::rt::Error);
  EXPECT_EQ(atlasCount(g), 0u);
  // The two failures must not have left an atlas behind, or it would be returned here in place of
  // the six frames.
  auto good = FlxAtlasFrames::fromSparrow(g, kSparrow);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->get_numFrames(), 6);
}

TEST_F(FlxAtlasFramesTest, PackerLines) {
  auto g = image("packer.png");
  // Mixes line ends, indentation, blank lines, a decimal, a surplus number, a non-number and a
  // second "=". Five lines hold a frame.
  auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(
      g, "\n  body = 1 2 3 4\r\nhead = 5  6 7 8\r\n\r\n\t\nleg = 1.5 0 2 2 99\nbad = x 1\narm=9 9 9 9=1 1 1 1\n  ");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->get_numFrames(), 5);
  auto body = atlas->getByName("body");
  expectRegion(body, 1, 2, 3, 4);
  EXPECT_DOUBLE_EQ(body->sourceSize->x, 3);
  EXPECT_DOUBLE_EQ(body->sourceSize->y, 4);
  EXPECT_DOUBLE_EQ(body->offset->x, 0);
  // Runs of spaces separate the numbers like single ones; blank lines are no frames.
  expectRegion(atlas->getByName("head"), 5, 6, 7, 8);
  EXPECT_EQ(atlas->getIndexByName(std::string("leg")), 2);
  // 1.5 is cut to 1, and the fifth number is ignored.
  expectRegion(atlas->getByName("leg"), 1, 0, 2, 2);
  // "x" reads as 0, and the absent width and height are 0 as well.
  expectRegion(atlas->getByName("bad"), 0, 1, 0, 0);
  // Spaces around "=" are optional, and what follows a second "=" does not count.
  expectRegion(atlas->getByName("arm"), 9, 9, 9, 9);
  EXPECT_FALSE(atlas->getByName(""));
}

TEST_F(FlxAtlasFramesTest, PackerDescriptionFromAnAssetFile) {
  fs::path dir = fs::temp_directory_path() / "dv_atlas_test";
  fs::create_directories(dir / "assets");
  std::string oldRoot = platform::assets::Assets::get_rootDirectory();
  // The asset path is looked up under this root, so the temporary folder stands in for the real
  // one during the read.
  platform::assets::Assets::set_rootDirectory(dir.string());
  { std::ofstream(dir / "assets/sheet.txt") << "a = 0 0 2 2\nb = 2 0 2 2\n"; }
  auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(image("sheet.png"), "assets/sheet.txt");
  // Restored before the first ASSERT, which would leave the test on failure and keep the changed
  // root for later tests.
  platform::assets::Assets::set_rootDirectory(oldRoot);
  fs::remove_all(dir);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->get_numFrames(), 2);
  // Text that names no file and holds no "=" is still packer text: the line
  // names one empty frame.
  auto g = image("nosheet.png");
  // The same text as above, but the file is gone and the root is back, so it is taken as the
  // description itself.
  auto bare = FlxAtlasFrames::fromSpriteSheetPacker(g, "assets/sheet.txt");
  ASSERT_TRUE(bare);
  ASSERT_EQ(bare->get_numFrames(), 1);
  EXPECT_EQ(bare->frames[0]->name, std::optional<std::string>("assets/sheet.txt"));
  EXPECT_EQ(bare->frames[0]->frame->width, 0.0);
}

TEST_F(FlxAtlasFramesTest, RegionsAreClampedToTheImage) {
  auto g = image("small.png", 100, 50);
  auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, "edge = 90 0 20 10\nout = 200 -5 10 10");
  // "edge" spans x 90 to 110 in an image 100 wide, so 10 remain; its source size keeps the written
  // 20. "out" starts past the right edge, giving x 100 and width 0, and its y range of -5 to 5 is
  // cut to 0 to 5.
  expectRegion(atlas->getByName("edge"), 90, 0, 10, 10);
  EXPECT_DOUBLE_EQ(atlas->getByName("edge")->sourceSize->x, 20);
  expectRegion(atlas->getByName("out"), 100, 0, 0, 5);
}

TEST_F(FlxAtlasFramesTest, BorderedCopyIsMadeOnce) {
  auto g = image("bordered.png");
  auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, "a = 0 0 10 12");
  auto bordered = atlas->addBorder(FlxPoint::get(1, 1));
  ASSERT_TRUE(bordered);
  EXPECT_NE(bordered, atlas);
  EXPECT_DOUBLE_EQ(bordered->border->x, 1);
  auto f = bordered->getByName("a");
  // The border is taken off on both sides: 10 - 2 = 8 wide and 12 - 2 = 10 high.
  EXPECT_DOUBLE_EQ(f->sourceSize->x, 8);
  EXPECT_DOUBLE_EQ(f->sourceSize->y, 10);
  // An equal border finds the copy made before. The lookups below tell the plain atlas from the
  // bordered one by the border alone.
  EXPECT_EQ(atlas->addBorder(FlxPoint::get(1, 1)), bordered);
  EXPECT_EQ(FlxAtlasFrames::findFrame(g), atlas);
  EXPECT_EQ(FlxAtlasFrames::findFrame(g, FlxPoint::get(1, 1)), bordered);
}

// A description key from content never reads a file outside the asset
// folders: "/etc/passwd" is no asset, so it is read as (broken) text.
TEST_F(FlxAtlasFramesTest, DescriptionKeysOutsideTheAssetFoldersReadNothing) {
  for (const char* key : {"/etc/passwd", "../../../../etc/passwd", "shared:/etc/passwd"}) {
    try {
      // A fresh image per key: an image keeps the atlas it was first read with.
      auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(image(std::string("outside_") + key + ".png"), key);
      ASSERT_TRUE(atlas) << key;
      // As plain text a key is a single line and gives one frame at most, named after the key. A
      // file with several lines would give more.
      EXPECT_LE(atlas->get_numFrames(), 1) << key << " was read as a file";
      if (atlas->get_numFrames() == 1) {
        EXPECT_EQ(atlas->frames[0]->name.value_or(""), key);
      }
    } catch (const platform::rt::Error&) {
      // Refused as a mistyped key: as good, nothing was read.
    }
    try {
      auto atlas = FlxAtlasFrames::fromSparrow(image(std::string("outside2_") + key + ".png"), key);
      // Either null or an atlas without frames is accepted here, as is an error.
      if (atlas) {
        EXPECT_EQ(atlas->get_numFrames(), 0) << key;
      }
    } catch (const platform::rt::Error&) {
    }
  }
}

TEST_F(FlxAtlasFramesTest, TexturePackerJsonArrayAndObject) {
  const char* array = R"({"frames": [
    {"filename": "turned", "frame": {"x": 2, "y": 4, "w": 30, "h": 10}, "rotated": true,
     "sourceSize": {"w": 32, "h": 12}, "spriteSourceSize": {"x": 1, "y": 2, "w": 30, "h": 10}},
    {"frame": {"x": 50, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": null}},
    {"filename": "bare", "frame": {"x": 60, "y": 0, "w": 5, "h": 6}}
  ], "meta": {"image": "x.png"}})";
  // The description may be passed as JSON text, as here, or as an already parsed value, as further
  // down.
  auto atlas = FlxAtlasFrames::fromTexturePackerJson(image("tp.png"), platform::rt::Value(array));
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->get_numFrames(), 3);
  auto turned = atlas->getByName("turned");
  // This format writes the upright size, so for a rotated frame the 30 x 10 is swapped to get the
  // region in the image. The source size is upright already and stays 32 x 12.
  expectRegion(turned, 2, 4, 10, 30);
  EXPECT_EQ(turned->angle, FlxFrameAngle::ANGLE_NEG_90);
  EXPECT_DOUBLE_EQ(turned->sourceSize->x, 32);
  EXPECT_DOUBLE_EQ(turned->offset->y, 2);
  // No "filename": an unnamed frame, not one called "null"; null numbers read as 0.
  EXPECT_FALSE(atlas->frames[1]->name.has_value());
  EXPECT_FALSE(atlas->getByName("null"));
  EXPECT_DOUBLE_EQ(atlas->frames[1]->sourceSize->y, 0);
  // Without "sourceSize" and "spriteSourceSize" the picture is the untrimmed region.
  auto bare = atlas->getByName("bare");
  EXPECT_DOUBLE_EQ(bare->sourceSize->x, 5);
  EXPECT_DOUBLE_EQ(bare->sourceSize->y, 6);
  EXPECT_DOUBLE_EQ(bare->offset->x, 0);

  // "frames" as an object: field names are the frame names, in document order.
  auto parsed = platform::rt::Json::parse(R"({"frames": {
    "zeta": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}},
    "alpha": {"frame": {"x": 4, "y": 0, "w": 4, "h": 4}},
    "mid": {"frame": {"x": 8, "y": 0, "w": 4, "h": 4}}}})");
  auto byName = FlxAtlasFrames::fromTexturePackerJson(image("tpobj.png"), parsed);
  ASSERT_TRUE(byName);
  ASSERT_EQ(byName->get_numFrames(), 3);
  // Neither sorted by name nor reordered by hashing: frame indices depend on this order.
  EXPECT_EQ(byName->frames[0]->name, std::optional<std::string>("zeta"));
  EXPECT_EQ(byName->frames[1]->name, std::optional<std::string>("alpha"));
  EXPECT_EQ(byName->frames[2]->name, std::optional<std::string>("mid"));
}

TEST_F(FlxAtlasFramesTest, TexturePackerXmlTrimmingAndRotation) {
  const char* xml = R"(<TextureAtlas imagePath="x.png">
    <sprite n="turned" x="1" y="2" w="30" h="10" r="y"/>
    <sprite n="left" x="0" y="20" w="8" h="9" oX="3"/>
    <sprite n="full" x="0" y="40" w="8" h="9" oX="1" oY="2" oW="12" oH="14"/>
    <other x="50" y="50" w="2" h="2"/>
    <sprite n="no" x="0" y="60" w="2" h="2" r="Y"/>
  </TextureAtlas>)";
  auto atlas = FlxAtlasFrames::fromTexturePackerXml(image("tpx.png"), xml);
  ASSERT_TRUE(atlas);
  // All five elements count, including <other>, because the element name is not looked at.
  ASSERT_EQ(atlas->get_numFrames(), 5);
  auto turned = atlas->getByName("turned");
  // Unlike in the JSON format, the width and height are those of the region in the image and are
  // not swapped; without trimming the source size repeats them.
  expectRegion(turned, 1, 2, 30, 10);
  EXPECT_EQ(turned->angle, FlxFrameAngle::ANGLE_NEG_90);
  EXPECT_DOUBLE_EQ(turned->sourceSize->x, 30);
  EXPECT_DOUBLE_EQ(turned->sourceSize->y, 10);
  // Only "oX": trimmed, so the absent numbers read as 0.
  auto left = atlas->getByName("left");
  EXPECT_DOUBLE_EQ(left->offset->x, 3);
  EXPECT_DOUBLE_EQ(left->offset->y, 0);
  EXPECT_DOUBLE_EQ(left->sourceSize->x, 0);
  EXPECT_DOUBLE_EQ(left->sourceSize->y, 0);
  auto full = atlas->getByName("full");
  EXPECT_DOUBLE_EQ(full->offset->y, 2);
  EXPECT_DOUBLE_EQ(full->sourceSize->x, 12);
  // An element of any name without "n" is an unnamed frame.
  EXPECT_FALSE(atlas->frames[3]->name.has_value());
  // Only a lower-case "y" turns a frame.
  EXPECT_EQ(atlas->getByName("no")->angle, 0);

  // A document without any element is refused like text that is no XML.
  auto empty = image("tpempty.png");
  EXPECT_THROW(FlxAtlasFrames::fromTexturePackerXml(empty, "<?xml version=\"1.0\"?><!-- none -->"),
               platform::rt::Error);
  // The refused document leaves the image without an atlas.
  EXPECT_EQ(atlasCount(empty), 0u);
}

TEST_F(FlxAtlasFramesTest, LibGdxBlocksIndicesAndLineEnds) {
  // After the header each frame takes seven lines: its name and six properties. "partial" has only
  // two lines, so it makes no frame and three remain.
  const std::string text =
      "\r\nsheet.png\r\nsize: 64, 64\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\nrepeat: none\r\n"
      "walk\r\n  rotate: false\r\n  xy: 2, 4\r\n  size: 10, 12\r\n  orig: 14, 16\r\n  offset: 1, 2\r\n"
      "  index: 3\r\n"
      "turn\r\n  rotate: true\r\n  xy: 20, 0\r\n  size: 8, 6\r\n  orig: 6, 8\r\n  offset: 0, 0\r\n  index: -1\r\n"
      "odd\r\n  rotate: false\r\n  xy: 0, 30\r\n  size: 2, 2\r\n  orig: 2, 2\r\n  offset: 0, 0\r\n  index: x\r\n"
      "partial\r\n  rotate: false\r\n";
  auto atlas = FlxAtlasFrames::fromLibGdx(image("gdx.png"), text);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->get_numFrames(), 3);
  // A CR LF file: names keep no carriage return; an index names the frame.
  auto walk = atlas->getByName("walk_3");
  expectRegion(walk, 2, 4, 10, 12);
  EXPECT_DOUBLE_EQ(walk->sourceSize->x, 14);
  EXPECT_DOUBLE_EQ(walk->offset->x, 1);
  // The file measures the offset from the bottom and the frame from the top: picture height 16,
  // less 2 below, less region height 12, gives 2.
  EXPECT_DOUBLE_EQ(walk->offset->y, 16 - 2 - 12);
  // Rotated frames turn back the way every other reader turns them; the
  // offset counts from the bottom of the upright picture.
  auto turn = atlas->getByName("turn");
  expectRegion(turn, 20, 0, 8, 6);
  EXPECT_EQ(turn->angle, FlxFrameAngle::ANGLE_NEG_90);
  // Upright, the 8 x 6 region is 6 wide and 8 high, so 8 - 0 - 8 = 0. Using the unturned height of
  // 6 would give 2.
  EXPECT_DOUBLE_EQ(turn->offset->y, 0);
  // An index that is no number is still appended, as "null", while -1 above adds no suffix.
  EXPECT_TRUE(atlas->getByName("odd_null"));

  // The numbers after the colon are read with spaces and signs allowed; a part that is no number,
  // or is blank, stays without a value.
  auto d = FlxAtlasFrames::getDimensions("  xy: 12, -3");
  EXPECT_EQ(d.x, std::optional<int32_t>(12));
  EXPECT_EQ(d.y, std::optional<int32_t>(-3));
  auto none = FlxAtlasFrames::getDimensions("size: a, ");
  EXPECT_FALSE(none.x.has_value());
  EXPECT_FALSE(none.y.has_value());
  // Fewer than seven lines after the header: no frames.
  auto shortText = FlxAtlasFrames::fromLibGdx(image("gdxshort.png"), "\na\nformat: x\nfilter: y\nrepeat: none\nk\n");
  // Too short a text gives an empty atlas, not null.
  ASSERT_TRUE(shortText);
  EXPECT_EQ(shortText->get_numFrames(), 0);
}

TEST_F(FlxAtlasFramesTest, BrokenJsonAndXmlLeaveNothingBehind) {
  auto g = image("broken2.png");
  EXPECT_THROW(FlxAtlasFrames::fromTexturePackerJson(g, platform::rt::Value("{\"frames\": [")), platform::rt::Error);
  // An entry without its "frame" object is an error, even when the JSON itself is well formed.
  EXPECT_THROW(FlxAtlasFrames::fromTexturePackerJson(g, platform::rt::Value("{\"frames\": [{\"filename\": \"f\"}]}")),
               platform::rt::Error);
  EXPECT_THROW(FlxAtlasFrames::fromTexturePackerXml(g, "<A><sprite"), platform::rt::Error);
  EXPECT_EQ(atlasCount(g), 0u);
  // The same image still takes a good description after three failures.
  auto good = FlxAtlasFrames::fromTexturePackerXml(g, R"(<A><s n="f" x="0" y="0" w="1" h="1"/></A>)");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->get_numFrames(), 1);
}

namespace {

// Kept outside the test because the trace sink is a plain function and cannot capture a local
// list.
std::vector<std::string>& caughtTraces() {
  static std::vector<std::string> lines;
  return lines;
}
// The message is copied into a string, since a view does not own its text.
void catchTrace(const char*, int, std::string_view message) { caughtTraces().emplace_back(message); }

// Sets the frame bound and redirects traces for one scope. The destructor puts both back, also
// when a failed ASSERT leaves the test early.
struct FewFrames {
  // The old bound is saved before the body overwrites it; the caught lines are cleared so that
  // each scope counts its own.
  explicit FewFrames(int32_t most) : saved(FlxAtlasFrames::maxFrames), sink(platform::rt::Trace::setSink(catchTrace)) {
    FlxAtlasFrames::maxFrames = most;
    caughtTraces().clear();
  }
  ~FewFrames() {
    FlxAtlasFrames::maxFrames = saved;
    platform::rt::Trace::setSink(sink);
  }
  int32_t saved;
  platform::rt::Trace::Sink sink;
};

}  // namespace

// Every reader stops at the bound of one description: the frames before it
// play, the rest are left out, with one trace line naming the atlas and the
// bound.
TEST_F(FlxAtlasFramesTest, EveryReaderKeepsNoMoreFramesThanTheBound) {
  std::string sparrow = "<TextureAtlas>", packer, tpArray = R"({"frames": [)", tpObject = R"({"frames": {)",
              tpXml = "<TextureAtlas>", gdx = "\nsheet.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // Writes the same five frames, f0 to f4 at x 0 to 40, in every format, so that one set of checks
  // fits all readers.
  for (int i = 0; i < 5; ++i) {
    const std::string n = "f" + std::to_string(i), x = std::to_string(i * 10);
    sparrow += "<SubTexture name=\"" + n + "\" x=\"" + x + "\" y=\"0\" width=\"5\" height=\"5\"/>";
    packer += n + " = " + x + " 0 5 5\n";
    tpArray += std::string(i ? "," : "") + "{\"filename\": \"" + n + "\", \"frame\": {\"x\": " + x + ", \"y\": 0, \"w\": 5, \"h\": 5}}";
    tpObject += std::string(i ? "," : "") + "\"" + n + "\": {\"frame\": {\"x\": " + x + ", \"y\": 0, \"w\": 5, \"h\": 5}}";
    tpXml += "<sprite n=\"" + n + "\" x=\"" + x + "\" y=\"0\" w=\"5\" h=\"5\"/>";
    // An index of -1 keeps the name plain, so "f2" can be looked up as in the other formats.
    gdx += n + "\n  rotate: false\n  xy: " + x + ", 0\n  size: 5, 5\n  orig: 5, 5\n  offset: 0, 0\n  index: -1\n";
  }
  sparrow += "</TextureAtlas>";
  tpArray += "]}";
  tpObject += "}}";
  tpXml += "</TextureAtlas>";
  struct Case {
    const char* what;
    // The readers differ in their parameters; wrapping each in a function of the image lets the
    // loop treat them alike.
    std::function<Ref<FlxAtlasFrames>(const Ref<FlxGraphic>&)> read;
  };
  const Case cases[] = {
      {"sparrow", [&](const Ref<FlxGraphic>& g) { return FlxAtlasFrames::fromSparrow(g, sparrow); }},
      {"packer", [&](const Ref<FlxGraphic>& g) { return FlxAtlasFrames::fromSpriteSheetPacker(g, packer); }},
      {"json array",
       [&](const Ref<FlxGraphic>& g) { return FlxAtlasFrames::fromTexturePackerJson(g, platform::rt::Value(tpArray)); }},
      {"json object",
       [&](const Ref<FlxGraphic>& g) {
         return FlxAtlasFrames::fromTexturePackerJson(g, platform::rt::Json::parse(tpObject));
       }},
      {"texture packer xml", [&](const Ref<FlxGraphic>& g) { return FlxAtlasFrames::fromTexturePackerXml(g, tpXml); }},
      {"libgdx", [&](const Ref<FlxGraphic>& g) { return FlxAtlasFrames::fromLibGdx(g, gdx); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The scope ends the guard before the next one begins; otherwise the second would save the
      // lowered bound.
      FewFrames bound(3);
      // The key is new for each reader and bound, because a reused image would return its earlier
      // atlas unread. It is also looked for in the trace line.
      const std::string key = std::string("cut-") + c.what + ".png";
      auto atlas = c.read(image(key));
      ASSERT_TRUE(atlas);
      EXPECT_EQ(atlas->get_numFrames(), 3);
      EXPECT_TRUE(atlas->get_cut());
      // With a bound of 3, f2 is the last frame kept and f3 the first left out.
      EXPECT_TRUE(atlas->getByName("f2"));
      EXPECT_FALSE(atlas->getByName("f3"));
      // Two frames are left out, yet one line is traced for the whole description.
      ASSERT_EQ(caughtTraces().size(), 1u);
      EXPECT_NE(caughtTraces()[0].find(key), std::string::npos) << caughtTraces()[0];
      EXPECT_NE(caughtTraces()[0].find("more than 3 frames"), std::string::npos) << caughtTraces()[0];
    }
    {
      FewFrames bound(5);
      auto atlas = c.read(image(std::string("whole-") + c.what + ".png"));
      ASSERT_TRUE(atlas);
      EXPECT_EQ(atlas->get_numFrames(), 5) << "exactly the bound is no cut";
      EXPECT_FALSE(atlas->get_cut());
      EXPECT_TRUE(caughtTraces().empty());
    }
  }
}
