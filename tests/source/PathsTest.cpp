// Content paths: lookup order (active mod, "mods/", level library, "shared",
// "assets/"), existence and text reads, the mod folder list, the content
// rule, image loading with its tracking and the two clean-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameTestSupport.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/PngPrefetch.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"
#include "platform/text/FontLibrary.h"

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using gametest::countTraces;
using gametest::traces;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Part of the trace a failed image load leaves. Tests count it to tell one failed load from none
// or from several.
const char* const MISSING = "oh no its returning null NOOOO";

// Gives each test a fresh engine bitmap cache and empty Paths statics over its own game folder.
// Both are global, so anything left behind would be found by the next test under the same keys.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlxGraphic::defaultPersist = true;  // as at start-up: the engine frees nothing itself
    // The cache may be null when no earlier test made one. An existing one is emptied before it is
    // replaced, so its graphics do not linger outside any cache.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    FlxG::bitmap = make<flixel::system::frontEnds::BitmapFrontEnd>();
    resetPaths();
  }
  void TearDown() override {
    resetPaths();
    FlxG::bitmap->reset();
    FlxGraphic::defaultPersist = false;
  }
  // The asset service has a cache of its own, apart from the lists in Paths. It is cleared too,
  // since the next test writes other content under the same relative paths.
  static void resetPaths() {
    Paths::currentModDirectory = "";
    Paths::currentLevel.reset();
    Paths::currentTrackedAssets.clear();
    Paths::localTrackedAssets.clear();
    Paths::dumpExclusions.clear();
    platform::assets::Assets::get_cache()->clear();
  }
  // The request list keeps duplicates, one entry for each request, so this gives how often a key
  // was asked for and not just whether it was.
  static int tracked(const std::string& key) {
    return static_cast<int>(std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), key));
  }

  gametest::GameFolder folder;
  gametest::TraceCapture capture;
};

}  // namespace

TEST_F(PathsTest, ModImagesPreferTheActiveModWhenItHasTheFile) {
  EXPECT_EQ(Paths::modsImages("menuBG"), "mods/images/menuBG.png");
  Paths::currentModDirectory = "modA";
  EXPECT_EQ(Paths::modsImages("menuBG"), "mods/modA/images/menuBG.png");
  // modB is active but has no such picture, so the path falls back to the top of the mod tree
  // instead of naming a file in modB that does not exist.
  Paths::currentModDirectory = "modB";
  EXPECT_EQ(Paths::modsImages("menuBG"), "mods/images/menuBG.png");
}

TEST_F(PathsTest, GetPathTriesTheLevelThenSharedThenAssets) {
  EXPECT_EQ(Paths::getPath("images/x.png", "IMAGE"), "assets/images/x.png") << "no level: no library is tried";
  // The level is stored in lower case, since it is used as the library and folder name: "Week2"
  // looks in assets/week2.
  Paths::setCurrentLevel("Week2");
  EXPECT_EQ(Paths::currentLevel, "week2");
  // Each row gets one step further down the order: found in the level's library, then only in
  // "shared", then only in the plain assets folder. The last file exists nowhere and still gets
  // the assets path, so a returned path is no proof that the file exists.
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"images/x.png", "week2:assets/week2/images/x.png"},
      {"images/sharedOnly.png", "shared:assets/shared/images/sharedOnly.png"},
      {"images/menuBG.png", "assets/images/menuBG.png"},
      {"images/nowhere.png", "assets/images/nowhere.png"},
  };
  for (auto& c : cases) EXPECT_EQ(Paths::getPath(c.file, "IMAGE"), c.expected) << c.file;

  Paths::setCurrentLevel("shared");
  EXPECT_EQ(Paths::getPath("images/x.png", "IMAGE"), "shared:assets/shared/images/x.png");
  // "preload" and "default" both mean the plain assets folder. They bypass the level, which is
  // still "shared" here and would otherwise win, as the line before shows.
  EXPECT_EQ(Paths::getPath("images/x.png", "IMAGE", "preload"), "assets/images/x.png");
  EXPECT_EQ(Paths::getPath("images/x.png", "IMAGE", "default"), "assets/images/x.png");
  EXPECT_EQ(Paths::getPath("images/x.png", "IMAGE", "week1"), "week1:assets/week1/images/x.png")
      << "a given library is returned untested";
  EXPECT_EQ(Paths::txt("notes"), "assets/data/notes.txt");
  EXPECT_EQ(Paths::json("week1/a", std::string("week1")), "week1:assets/week1/data/week1/a.json");
  EXPECT_EQ(Paths::lua("scripts/x"), "assets/scripts/x.lua");
}

TEST_F(PathsTest, BuildersAndSongPaths) {
  EXPECT_EQ(Paths::getPreloadPath(), "assets/");
  EXPECT_EQ(Paths::mods(), "mods/");
  EXPECT_EQ(Paths::formatToSongPath("Two Words"), "two-words");
  // Spaces become dashes and A to Z become lower case, but letters outside ASCII keep their case:
  // the T and the S change and both É stay. A song folder with such letters has to be named
  // accordingly.
  EXPECT_EQ(Paths::formatToSongPath("ÉTÉ Song"), "ÉtÉ-song") << "only ASCII letters change";
  EXPECT_EQ(Paths::video("intro"), "assets/videos/intro.mp4");
  EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
  // The same call gave the packaged video a few lines up. Once the active mod has the file, the
  // answer changes without any reset, because the lookup asks the disk each time.
  gametest::writeFile("mods/modA/videos/intro.mp4", "x");
  Paths::currentModDirectory = "modA";
  EXPECT_EQ(Paths::video("intro"), "mods/modA/videos/intro.mp4");
  // modA is active here, yet the path names mods/ itself: the same fallback as for images when the
  // active mod lacks the file.
  EXPECT_EQ(Paths::modsSounds("sounds", "tick"), "mods/sounds/tick.ogg");
}

TEST_F(PathsTest, ModDirectoriesAreFoldersNotInTheIgnoreList) {
  // The comparison is of the whole list, so the order counts as well as the names. The ignore list
  // is matched with case, which is what lets "Images" through.
  std::vector<std::string> expected = {"Images", "modA", "modB"};
  EXPECT_EQ(Paths::getModDirectories(), expected) << "\"images\" is a content kind, \"Images\" a mod";
  // With no mod folder at all the list is empty; the call must not fail on the missing directory.
  std::filesystem::remove_all("mods");
  EXPECT_TRUE(Paths::getModDirectories().empty());
}

TEST_F(PathsTest, ExistenceAndTextLookInModsFirst) {
  EXPECT_FALSE(Paths::fileExists("data/modOnly.json", "TEXT")) << "without an active mod: only mods/ itself";
  // The lookup of "mods//key" with no mod is the same as "mods/key".
  gametest::writeFile("mods/data/top.json", "{}");
  EXPECT_TRUE(Paths::fileExists("data/top.json", "TEXT"));
  Paths::currentModDirectory = "modA";
  EXPECT_TRUE(Paths::fileExists("data/modOnly.json", "TEXT")) << "a file only the mod has, unlike getPath";
  EXPECT_EQ(Paths::getPath("data/modOnly.json", "TEXT"), "assets/data/modOnly.json");
  EXPECT_TRUE(Paths::fileExists("data/notes.txt", "IMAGE")) << "the asset service is asked for any kind";
  EXPECT_FALSE(Paths::fileExists("data/none.txt", "TEXT"));

  EXPECT_EQ(Paths::getTextFromFile("data/notes.txt"), "packaged notes");
  gametest::writeFile("mods/data/notes.txt", "mod notes");
  gametest::writeFile("mods/modA/data/notes.txt", "active mod notes");
  // Text reads differ from fileExists here: modA is active and has its own notes, but its copy is
  // passed over for the one in mods/data. A file that fileExists reports for the active mod may
  // therefore not be the one this call reads.
  EXPECT_EQ(Paths::getTextFromFile("data/notes.txt"), "mod notes") << "only the top of the mod tree is read";
  // The second argument leaves the mod folders out, so the packaged text comes back although two
  // mod copies exist.
  EXPECT_EQ(Paths::getTextFromFile("data/notes.txt", true), "packaged notes");
  // A level has to be set for this step, as the "shared" library is tried only then.
  Paths::setCurrentLevel("week2");
  gametest::writeFile("assets/shared/data/lib.txt", "from shared");
  EXPECT_EQ(Paths::getTextFromFile("data/lib.txt"), "from shared");
  traces().clear();
  EXPECT_EQ(Paths::getTextFromFile("data/none.txt"), "");
  EXPECT_FALSE(traces().empty()) << "a text found nowhere is traced";
}

// Keys come from charts, week files and scripts: none reads outside the
// content folders, whichever loader it reaches.
TEST_F(PathsTest, KeysThatLeaveTheContentFoldersAreMissing) {
  // Both files are real and sit beside the content folders, where the keys below would lead: from
  // assets/, "data/../../secret.txt" ends at secret.txt. A key reported as missing has thus been
  // refused, not merely looked up in vain.
  gametest::writeFile("secret.txt", "outside");
  gametest::writePng("outside.png", 2, 2, 0xFFFFFFFF);
  const char* keys[] = {"../secret.txt", "../../secret.txt", "/etc/passwd", "data/../../secret.txt",
                        "data\\..\\..\\secret.txt"};
  for (const char* key : keys) {
    traces().clear();
    EXPECT_FALSE(Paths::fileExists(key, "TEXT")) << key;
    EXPECT_EQ(Paths::getTextFromFile(key), "") << key;
    EXPECT_FALSE(traces().empty()) << "a refused key is traced: " << key;
  }
  traces().clear();
  EXPECT_EQ(Paths::image("../../outside"), Paths::get_missingGraphic());
  EXPECT_EQ(countTraces(MISSING), 1);
  Paths::currentModDirectory = "../..";
  EXPECT_EQ(Paths::modsImages("outside"), "mods/images/outside.png") << "a mod folder name cannot climb out";
  // The length is given because the text holds a zero byte: 14 characters, the zero and ".png"
  // make 19. Built without it, the string would stop at data/notes.txt, a file that exists, and
  // the check would test nothing.
  std::string nul("data/notes.txt\0.png", 19);
  EXPECT_FALSE(Paths::fileExists(nul, "TEXT"));
}

TEST_F(PathsTest, ImagesLoadOncePerKeyAndAreTracked) {
  auto first = Paths::image("menuBG");
  auto second = Paths::image("menuBG");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->width, 4);
  // Two requests leave two entries on the request list but one tracked graphic: the list records
  // use in the current period, the map records what is loaded.
  EXPECT_EQ(tracked("menuBG"), 2);
  EXPECT_EQ(Paths::currentTrackedAssets.size(), 1u);
  EXPECT_EQ(FlxG::bitmap->get("menuBG"), first) << "entered in the engine's cache under the bare key";
  EXPECT_TRUE(traces().empty());
}

TEST_F(PathsTest, TheFirstLoadOfAKeyDecidesWhichFileServesIt) {
  Paths::currentModDirectory = "modA";
  EXPECT_EQ(Paths::image("menuBG")->width, 8) << "the mod's image wins";
  // The cache is keyed by the bare key, with no trace of the mod it came from, so changing the mod
  // does not change a picture already loaded.
  Paths::currentModDirectory = "";
  EXPECT_EQ(Paths::image("menuBG")->width, 8) << "the tracked entry serves until freed";
  // The order matters. The stored clean-up empties the request list; the unused clean-up then
  // frees the tracked graphics that are not on it. Run alone, the second would keep menuBG, which
  // was requested just above.
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_EQ(Paths::image("menuBG")->width, 4) << "freed: the packaged image now";
}

TEST_F(PathsTest, TheFilesToDecodeAheadAreTheOnesAFirstLoadReads) {
  gametest::writeFile("assets/images/broken.png", "\x89PNG not really");
  gametest::writePng("mods/modA/images/modPic.png", 2, 2, 0xFF00FF00);
  Paths::image("menuBG");  // loaded before (the packaged one): nothing left to decode
  Paths::currentModDirectory = "modA";
  traces().clear();
  // Of the seven keys, menuBG is already loaded, "nowhere" has no file, and "../menuBG" and the
  // empty key name none that may be read. That leaves modPic, broken and modPic again. The broken
  // file is listed because only its place is looked up here, not whether it can be decoded.
  const std::vector<std::string> files =
      Paths::imageFilesToLoad({"modPic", "menuBG", "nowhere", "../menuBG", "", "broken", "modPic"});
  ASSERT_EQ(files.size(), 3u);
  EXPECT_NE(files[0].find("mods/modA/images/modPic.png"), std::string::npos) << "the active mod's file: " << files[0];
  EXPECT_NE(files[1].find("assets/images/broken.png"), std::string::npos) << files[1];
  EXPECT_EQ(files[2], files[0]) << "a repeated key repeats";
  for (const std::string& line : traces()) ADD_FAILURE() << "quiet, the loads themselves report: " << line;

  // Loads taken from those files are the loads without them: the same
  // picture, the same placeholder and trace for the broken one.
  platform::display::PngPrefetch ahead(files, 2);
  EXPECT_EQ(Paths::image("modPic")->width, 2);
  EXPECT_EQ(Paths::image("broken"), Paths::get_missingGraphic());
  EXPECT_EQ(countTraces(MISSING), 1);
  // Two pictures were taken from the prefetch though three files were handed over: the repeated
  // path is served once, and the broken file counts as taken even though it ends in the
  // placeholder.
  EXPECT_EQ(ahead.get_taken(), 2);
}

TEST_F(PathsTest, TheFilesToDecodeAheadStayWithinThePictureBound) {
  // Sizes are weighed as decoded, four bytes a pixel: 10 by 10 is 400, 20 by 20 is 1600 and 5 by 5
  // is 100, however small the files are on disk.
  gametest::writePng("mods/modA/images/small.png", 10, 10, 0xFF00FF00);  // 400 bytes decoded
  gametest::writePng("mods/modA/images/large.png", 20, 20, 0xFF00FF00);  // 1600
  gametest::writePng("mods/modA/images/tiny.png", 5, 5, 0xFF00FF00);     // 100
  Paths::currentModDirectory = "modA";
  // The bound is a static that later tests share. A destructor puts it back even when a failed
  // ASSERT leaves the test early.
  struct Restore {
    size_t saved = Paths::maxPictureBytes;
    ~Restore() { Paths::maxPictureBytes = saved; }
  } restore;
  // Room beside what is held for the small and the tiny one, not the large.
  Paths::maxPictureBytes = Paths::get_pictureBytes() + 400 + 100 + 50;
  const std::vector<std::string> files = Paths::imageFilesToLoad({"small", "large", "tiny", "small"});
  ASSERT_EQ(files.size(), 3u);
  EXPECT_NE(files[0].find("small.png"), std::string::npos) << files[0];
  EXPECT_NE(files[1].find("tiny.png"), std::string::npos) << "a picture past the bound is not decoded ahead, "
                                                              "the ones after it still are: " << files[1];
  EXPECT_EQ(files[2], files[0]) << "a repeat weighs once";
  // The large one is left to its own load, which refuses and reports it.
  platform::display::PngPrefetch ahead(files, 2);
  traces().clear();
  EXPECT_EQ(Paths::image("large"), Paths::get_missingGraphic());
  EXPECT_EQ(Paths::image("small")->width, 10);
  bool refused = false;
  for (const std::string& line : traces()) refused |= line.find("large.png\" is refused") != std::string::npos;
  EXPECT_TRUE(refused);
  // Only the small picture came from the prefetch. The large one was never handed to it, and the
  // tiny one was not asked for.
  EXPECT_EQ(ahead.get_taken(), 1);
}

TEST_F(PathsTest, MissingAndBrokenImagesGiveThePlaceholder) {
  gametest::writeFile("assets/images/broken.png", "\x89PNG not really");
  // One key has no file, the other a file that cannot be decoded. Callers see no difference: the
  // same shared graphic, one trace, and no entry on the request list.
  for (const char* key : {"nowhere", "broken"}) {
    traces().clear();
    auto graphic = Paths::image(key);
    ASSERT_TRUE(graphic) << key;
    EXPECT_EQ(graphic, Paths::get_missingGraphic()) << key;
    EXPECT_EQ(countTraces(MISSING), 1) << key;
    EXPECT_EQ(tracked(key), 0) << "a placeholder is not a loaded asset";
  }
  // The trace names the image and every place it was looked for (a missing week banner, say).
  Paths::currentModDirectory = "modA";
  traces().clear();
  Paths::image("storymenu/week9");
  // No level is set, so just three places are tried, and they are named in the order of the
  // lookup: active mod, top of the mod tree, packaged assets.
  EXPECT_EQ(countTraces("Image \"storymenu/week9\" is missing: none of mods/modA/images/storymenu/week9.png, "
                        "mods/images/storymenu/week9.png, assets/images/storymenu/week9.png exists"),
            1);
  Paths::currentModDirectory = "";
  auto missing = Paths::get_missingGraphic();
  EXPECT_EQ(missing->width, 16);
  EXPECT_EQ(missing->height, 16);
  // The placeholder is kept out of the engine's cache. It would otherwise count there as a graphic
  // Paths did not load, and a stored clean-up would destroy it for everyone who shows it.
  EXPECT_FALSE(FlxG::bitmap->checkCache(missing->key)) << "no clean-up walks over it";

  // A sprite cutting it into quarters gets whole frames.
  auto sprite = make<flixel::FlxSprite>();
  // The placeholder is 16 wide, so a quarter is 4 pixels. Code that cuts an icon strip this way
  // gets usable frames even when the picture is missing.
  sprite->loadGraphic(missing, true, missing->width / 4, missing->height);
  EXPECT_EQ(sprite->frameWidth, 4);
  sprite->destroy();
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_EQ(Paths::get_missingGraphic(), missing);
  EXPECT_FALSE(missing->key.empty()) << "never destroyed by a clean-up or by its sprites";
}

TEST_F(PathsTest, CleanUpsFreeWhatWasNotRequested) {
  auto menu = Paths::image("menuBG");
  Paths::setCurrentLevel("week2");
  auto x = Paths::image("x");
  // A graphic entered in the engine's cache without going through Paths, so no Paths list knows
  // it.
  auto untracked = FlxGraphic::fromRectangle(2, 2, 0xFFFFFFFF, false, "someone-elses");
  ASSERT_TRUE(FlxG::bitmap->checkCache("someone-elses"));

  // The stored clean-up frees what the engine's cache holds and Paths does not track, then empties
  // the request list. Tracked graphics are left for the second clean-up.
  Paths::clearStoredMemory();
  EXPECT_FALSE(FlxG::bitmap->checkCache("someone-elses")) << "a graphic Paths did not load goes";
  // An empty key is the sign of a destroyed graphic. The reference held here keeps the object
  // itself alive, so the key can still be read.
  EXPECT_TRUE(untracked->key.empty()) << "and is destroyed";
  EXPECT_TRUE(FlxG::bitmap->checkCache("menuBG")) << "tracked graphics stay, whoever used them";
  EXPECT_TRUE(Paths::localTrackedAssets.empty());

  Paths::image("menuBG");  // requested in the new period
  // Of the two tracked pictures only menuBG has been requested since the list was emptied, so x
  // alone is freed, from Paths' map and from the engine's cache.
  Paths::clearUnusedMemory();
  EXPECT_TRUE(Paths::currentTrackedAssets.count("menuBG"));
  EXPECT_FALSE(Paths::currentTrackedAssets.count("x"));
  EXPECT_FALSE(FlxG::bitmap->checkCache("x"));
  EXPECT_TRUE(x->key.empty());
  EXPECT_FALSE(menu->key.empty());

  // The two run back to back with no request between them, so the list is empty when the second
  // one looks. menuBG goes as well, although it was asked for shortly before.
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_TRUE(Paths::currentTrackedAssets.empty()) << "right after a stored clean-up every tracked graphic goes";
}

TEST_F(PathsTest, ExcludedKeysSurviveBothCleanUps) {
  Paths::image("menuBG");
  Paths::excludeAsset("menuBG");
  // Excluding a key twice leaves a single entry, so callers may repeat it freely.
  Paths::excludeAsset("menuBG");
  EXPECT_EQ(Paths::dumpExclusions.size(), 1u);
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_TRUE(Paths::currentTrackedAssets.count("menuBG"));
  EXPECT_TRUE(FlxG::bitmap->checkCache("menuBG"));
}

// A graphic a live sprite draws, or the engine's own white pixel, is never
// destroyed under it; it is freed by a later clean-up once let go.
TEST_F(PathsTest, CleanUpsLeaveGraphicsInUse) {
  auto sprite = make<flixel::FlxSprite>();
  auto menu = Paths::image("menuBG");
  sprite->loadGraphic(menu);
  // This one stands for graphics made outside Paths, which the stored clean-up would take. The
  // menu picture is tracked and would fall to the unused clean-up. Both clean-ups thus have a
  // reason to respect the sprites.
  auto text = FlxGraphic::fromRectangle(4, 4, 0xFFFFFFFF, false, "text-sprite-pixels");
  auto textSprite = make<flixel::FlxSprite>();
  textSprite->loadGraphic(text);
  // The white pixel is a frame, and what a clean-up could destroy is the graphic behind it, its
  // parent. That is why the parent's key is checked below.
  auto white = FlxG::bitmap->get_whitePixel();

  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_FALSE(menu->key.empty());
  EXPECT_EQ(sprite->graphic, menu);
  EXPECT_FALSE(text->key.empty());
  EXPECT_TRUE(FlxG::bitmap->checkCache("text-sprite-pixels"));
  ASSERT_TRUE(white->parent.get());
  EXPECT_FALSE(white->parent->key.empty()) << "the engine's white pixel stays";
  EXPECT_EQ(FlxG::bitmap->get_whitePixel(), white);

  // Only the sprites let go; the test still holds menu and text. Both graphics are destroyed all
  // the same, so holding a reference is not what counts as use: being drawn by a sprite is.
  sprite->destroy();
  textSprite->destroy();
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_TRUE(menu->key.empty()) << "let go: freed now";
  EXPECT_TRUE(text->key.empty());
}

TEST_F(PathsTest, AtlasesReadTheirDescriptionWithModPriority) {
  gametest::writePng("assets/images/sheet.png", 8, 4, 0xFFFFFFFF);
  gametest::writeFile("assets/images/sheet.xml",
                      "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"idle0000\" x=\"0\" y=\"0\" "
                      "width=\"4\" height=\"4\"/></TextureAtlas>");
  auto atlas = Paths::getSparrowAtlas("sheet");
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(atlas->getByName("idle0000"));

  // The description lies in the mod tree and its picture in the packaged one. The two are looked
  // up separately, so a mod may replace either alone. Each line gives a name, then x, y, width and
  // height, hence two frames.
  gametest::writeFile("mods/images/packed.txt", "a = 0 0 2 2\nb = 2 0 2 2\n");
  gametest::writePng("assets/images/packed.png", 4, 2, 0xFFFFFFFF);
  auto packed = Paths::getPackerAtlas("packed");
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->get_numFrames(), 2);
}

TEST_F(PathsTest, PackerAtlasOfALibraryImageTracesOnce) {
  gametest::writePng("assets/week3/images/lib.png", 4, 2, 0xFFFFFFFF);
  gametest::writeFile("assets/week3/images/lib.txt", "a = 0 0 2 2\n");
  Paths::setCurrentLevel("week2");
  // The picture exists only in week3. The first try goes without the library, looks in week2,
  // shared and assets, and leaves the one trace; the second try names week3 and loads it. The
  // width of 4 shows that the atlas sits on the real picture and not on the 16 wide placeholder.
  auto atlas = Paths::getPackerAtlas("lib", std::string("week3"));
  EXPECT_EQ(countTraces(MISSING), 1) << "from the first try, without the library";
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->get_numFrames(), 1);
  EXPECT_EQ(atlas->parent.get()->width, 4);
}

TEST_F(PathsTest, AnUnreadableAtlasGivesOneFrameOverTheImage) {
  gametest::writePng("assets/images/bare.png", 6, 2, 0xFFFFFFFF);
  gametest::writeFile("assets/images/bare.xml", "this is not xml");
  auto atlas = Paths::getSparrowAtlas("bare");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->get_numFrames(), 1);
  // The single frame spans the whole picture, 6 pixels wide, so a sprite with a damaged
  // description still shows something.
  EXPECT_EQ(atlas->frames[0]->frame->width, 6);
  auto none = Paths::getSparrowAtlas("nowhere");
  ASSERT_TRUE(none) << "no image and no description: still something to draw";
  EXPECT_EQ(none->get_numFrames(), 1);
}

// Every missing image shares one stand-in picture; the frames one missing
// image's description cut from it must not come back for another.
TEST_F(PathsTest, MissingImagesDoNotShareTheirAtlases) {
  // The frame lies at 900, 900, far outside the 16 by 16 placeholder that stands in for lost.png.
  // If the atlas were remembered by its graphic, the next missing image would get this frame back
  // and draw nothing.
  gametest::writeFile("assets/images/lost.xml",
                      "<TextureAtlas imagePath=\"lost.png\"><SubTexture name=\"far0000\" x=\"900\" y=\"900\" "
                      "width=\"4\" height=\"4\"/></TextureAtlas>");
  auto lost = Paths::getSparrowAtlas("lost");
  ASSERT_TRUE(lost);
  EXPECT_TRUE(lost->getByName("far0000"));
  auto other = Paths::getSparrowAtlas("elsewhere");
  ASSERT_TRUE(other);
  // The second missing image has no description, so it gets one fresh frame over the placeholder,
  // with a real width.
  ASSERT_EQ(other->get_numFrames(), 1);
  EXPECT_FALSE(other->getByName("far0000"));
  EXPECT_GT(other->frames[0]->frame->width, 0);
}

TEST_F(PathsTest, StaticsAreReachableByName) {
  const platform::rt::ClassInfo* info = platform::rt::ClassRegistry::find("Paths");
  ASSERT_TRUE(info);
  Paths::currentModDirectory = "modA";
  EXPECT_EQ(platform::rt::Reflection::getStaticPath(*info, "currentModDirectory").asString(), "modA");
  platform::rt::Value modsImages = platform::rt::Reflection::getStaticPath(*info, "modsImages");
  // A static method comes back as a callable value that reads the same Paths state as a direct
  // call: modA, set above, shows in its result.
  ASSERT_TRUE(modsImages.isCallable());
  EXPECT_EQ(modsImages.asCallable()("menuBG").asString(), "mods/modA/images/menuBG.png");
  // Called with two arguments; the library may be left out here just as in a direct call.
  EXPECT_EQ(platform::rt::Reflection::getStaticPath(*info, "getPath").asCallable()("images/a.png", "IMAGE").asString(),
            "assets/images/a.png");
}

TEST_F(PathsTest, FontListMapsFamilyNamesToTheContentsFiles) {
  std::filesystem::create_directories("assets/fonts");
  // A real font is needed, as a family counts only once its file has been read. copy_file throws
  // when the source is absent, so the test depends on this font being installed.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "assets/fonts/mono.ttf");
  // One entry of each kind: a file that exists, one whose path leaves the font folder, and one
  // that is missing. A bad entry must not stop the others from being registered.
  gametest::writeFile(folder.root + "/assets/fonts/families.json",
                      "{\"Lantern Test Mono\": \"mono.ttf\", \"Escaping Family\": \"../../secret.ttf\","
                      " \"Broken Family\": \"missing.ttf\"}");
  Paths::registerFontFamilies();
  auto& fonts = platform::text::FontLibrary::instance();
  EXPECT_TRUE(fonts.hasFamily("Lantern Test Mono"));
  EXPECT_FALSE(fonts.hasFamily("Escaping Family")) << "a file outside the font folder is never read";
  EXPECT_FALSE(fonts.hasFamily("Broken Family"));
  EXPECT_EQ(countTraces("Font \"assets/fonts/missing.ttf\" for \"Broken Family\" is not readable"), 1);

  gametest::writeFile(folder.root + "/assets/fonts/families.json", "{not json");
  Paths::registerFontFamilies();
  ASSERT_FALSE(traces().empty());
  // rfind from position 0 asks whether the trace starts with this text. What follows is the
  // parser's own message, which the test leaves open.
  EXPECT_EQ(traces().back().rfind("\"assets/fonts/families.json\" is not a font list: ", 0), 0u);
}
