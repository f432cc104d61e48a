// What a mod's content can weigh and where its links may lead, each case as
// the game meets it on a windowless game with its bounds set low: pictures
// past the bound of the pictures held, an atlas description with more
// frames than one may have, a week with too many songs and a mods list too
// long are cut with one trace line naming the file and the bound, and the
// rest plays; folder scans pass over links that loop or lead out of the
// content folders; a script that cannot be opened is an inert script, not a
// box; and a burst of hits shows no more pop-ups than their bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "ModsList.h"
#include "Note.h"
#include "Paths.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPath.h"
#include "platform/runtime/Reflection.h"

using flixel::graphics::frames::FlxAtlasFrames;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
namespace fs = std::filesystem;

namespace {

bool tracedLine(const std::string& part, const std::string& alsoPart = "") {
  for (const std::string& line : gametest::traces())
    if (line.find(part) != std::string::npos && line.find(alsoPart) != std::string::npos) return true;
  return false;
}

int tracedCount(const std::string& part) {
  int n = 0;
  for (const std::string& line : gametest::traces()) n += line.find(part) != std::string::npos;
  return n;
}

std::string traceDump() {
  std::string out;
  for (const std::string& line : gametest::traces()) out += line + "\n";
  return out;
}

bool isListed(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A bound set for one case and put back after it.
template <class T>
struct SetBound {
  SetBound(T& bound, T value) : bound(bound), saved(bound) { bound = value; }
  ~SetBound() { bound = saved; }
  T& bound;
  T saved;
};

class ContentBoundsTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    GroovakLua::installAsLoader();
  }
  // Song play of the fixture chart on a fresh screen, a few frames on: true when it stands.
  bool playsOn() {
    if (play) play->luaArray.clear();
    gametest::traces().clear();
    resetPaths();
    startPlay();
    game.frames(3);
    return play && flixel::FlxG::get_state() == play && play->boyfriend;
  }
  // The next frames come, with song play still the screen.
  bool goesOn() {
    game.frames(3);
    return flixel::FlxG::get_state() == play;
  }
};

TEST_F(ContentBoundsTest, PicturesPastTheBoundShowAsThePlaceholderAndTheSongGoesOn) {
  for (const char* name : {"p1", "p2", "p3"}) gametest::writePng(std::string("mods/images/") + name + ".png", 100, 100, 0xFF336699);
  ASSERT_TRUE(playsOn()) << traceDump();
  // Room for two more pictures of 100 x 100 beside what song play holds.
  SetBound<size_t> bound(Paths::maxPictureBytes, Paths::get_pictureBytes() + 2 * 40000 + 100);
  auto props = script("mods/scripts/props.lua",
                      "function makeProps()\n"
                      "  for i = 1, 3 do makeLuaSprite('prop' .. i, 'p' .. i, 0, 0) addLuaSprite('prop' .. i) end\n"
                      "  for i = 1, 3 do makeLuaSprite('again' .. i, 'p' .. i, 0, 0) end\n"
                      "end");
  ask(*props, "makeProps");
  EXPECT_TRUE(goesOn());
  EXPECT_TRUE(Paths::currentTrackedAssets.count("p1"));
  EXPECT_TRUE(Paths::currentTrackedAssets.count("p2"));
  EXPECT_FALSE(Paths::currentTrackedAssets.count("p3"));
  EXPECT_LE(Paths::get_pictureBytes(), Paths::maxPictureBytes);
  EXPECT_EQ(tracedCount("Image \"mods/images/p3.png\" is refused"), 1) << "once, though asked twice\n" << traceDump();
  EXPECT_TRUE(tracedLine("mods/images/p3.png", "past the bound of")) << traceDump();
  auto prop = play->modchartSprites->get("prop3").as<flixel::FlxSprite>();
  ASSERT_TRUE(prop);
  EXPECT_EQ(prop->get_graphic(), Paths::get_missingGraphic()) << "the refused picture shows as the placeholder";
}

TEST_F(ContentBoundsTest, AnAtlasPastTheBoundIsCutAndTheCharacterStands) {
  // The fixture's player atlas has 20 frames.
  SetBound<int32_t> bound(FlxAtlasFrames::maxFrames, 16);
  ASSERT_TRUE(playsOn()) << traceDump();
  EXPECT_TRUE(tracedLine("characters/BOYFRIEND", "more than 16 frames")) << traceDump();
  EXPECT_EQ(tracedCount("characters/BOYFRIEND.xml has more than"), 1) << traceDump();
  EXPECT_EQ(play->boyfriend->numFrames, 16);
  EXPECT_TRUE(play->boyfriend->animation->getByName("idle")) << "the animations of the frames kept still play";
  EXPECT_TRUE(goesOn());
}

TEST_F(ContentBoundsTest, AWeekPastTheBoundKeepsItsFirstSongs) {
  std::string songs;
  for (int i = 0; i < 6; ++i) songs += std::string(i ? ", " : "") + "[\"Song " + std::to_string(i) + "\", \"bf\", [0, 0, 0]]";
  gametest::writeFile("mods/weeks/long.json", "{\"songs\": [" + songs + "], \"weekName\": \"Long\"}");
  gametest::writeFile("mods/weeks/short.json", "{\"songs\": [[\"Only\", \"bf\", [0, 0, 0]]], \"weekName\": \"Short\"}");
  SetBound<int32_t> bound(WeekData::maxSongs, 4);
  gametest::traces().clear();
  WeekData::reloadWeekFiles(false);
  auto week = WeekData::loaded("long");
  ASSERT_TRUE(week) << traceDump();
  auto list = week->songs.as<platform::rt::Array>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->items.size(), 4u);
  EXPECT_EQ(platform::rt::Reflection::getIndex(list->items[3], 0).toString(), "Song 3");
  EXPECT_EQ(tracedCount("The week file \"mods/weeks/long.json\" lists 6 songs"), 1) << traceDump();
  EXPECT_TRUE(tracedLine("long.json", "the first 4 are kept")) << traceDump();
  ASSERT_TRUE(WeekData::loaded("short"));
  EXPECT_FALSE(tracedLine("short.json")) << traceDump();
}

TEST_F(ContentBoundsTest, AModsListPastTheBoundIsCut) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "mod" + std::to_string(i) + "|1\n";
  gametest::writeFile("modsList.txt", text);
  SetBound<int32_t> bound(ModsList::maxLines, 5);
  gametest::traces().clear();
  auto list = ModsList::load();
  ASSERT_EQ(list->get_lines().size(), 5u);
  EXPECT_EQ(list->get_lines().back().folder, "mod4");
  EXPECT_EQ(tracedCount("modsList.txt has more than 5 lines"), 1) << traceDump();
  fs::remove("modsList.txt");
}

// Links in the content folders that go round in a loop, or out of the
// content folders, are passed over by every scan, which ends; what they
// lead to is never listed.
TEST_F(ContentBoundsTest, ScansPassOverLinkLoopsAndLinksOutOfTheContentFolders) {
  const std::string outside = folder.root + "/outside";
  gametest::writeFile(outside + "/weeks/stolen.json", "{\"songs\": [[\"Stolen\", \"bf\", [0, 0, 0]]]}");
  gametest::writePng(outside + "/images/stolen.png", 2, 2, 0xFFFF0000);
  fs::create_directory_symlink(outside, "mods/away");
  fs::create_directory_symlink("loopB", "mods/loopA");
  fs::create_directory_symlink("loopA", "mods/loopB");
  fs::create_directory_symlink("modA", "mods/alias");
  fs::create_directories("mods/modB/weeks");
  fs::create_symlink("self.json", "mods/modB/weeks/self.json");
  fs::create_symlink(outside + "/weeks/stolen.json", "mods/modB/weeks/stolen.json");
  fs::create_symlink("../../../outside/images/stolen.png", "mods/modA/images/stolen.png");
  gametest::writeFile("mods/modB/weeks/kept.json", "{\"songs\": [[\"Kept\", \"bf\", [0, 0, 0]]]}");
  gametest::traces().clear();

  const std::vector<std::string> mods = Paths::getModDirectories();
  EXPECT_TRUE(isListed(mods, "modA"));
  EXPECT_TRUE(isListed(mods, "modB"));
  EXPECT_TRUE(isListed(mods, "alias")) << "a link that stays inside is followed";
  for (const char* passed : {"away", "loopA", "loopB"}) EXPECT_FALSE(isListed(mods, passed)) << passed;
  EXPECT_TRUE(tracedLine("\"mods/away\" is passed over", "outside")) << traceDump();
  EXPECT_TRUE(tracedLine("\"mods/loopA\" is passed over", "loop")) << traceDump();

  WeekData::reloadWeekFiles(false);
  EXPECT_TRUE(WeekData::loaded("kept")) << traceDump();
  EXPECT_FALSE(WeekData::loaded("stolen"));
  EXPECT_FALSE(WeekData::loaded("self"));
  EXPECT_TRUE(tracedLine("\"mods/modB/weeks/self.json\" is passed over", "loop")) << traceDump();
  EXPECT_TRUE(tracedLine("\"mods/modB/weeks/stolen.json\" is passed over", "outside")) << traceDump();

  const std::vector<std::string> images = platform::assets::Assets::list(platform::assets::AssetType::IMAGE);
  EXPECT_TRUE(isListed(images, "mods/modA/images/menuBG.png"));
  for (const std::string& id : images) EXPECT_EQ(id.find("stolen"), std::string::npos) << id;
  EXPECT_TRUE(tracedLine("\"mods/modA/images/stolen.png\" is passed over", "outside")) << traceDump();
  EXPECT_FALSE(platform::assets::ContentPath::isFolder("mods/away"));
  EXPECT_FALSE(platform::assets::ContentPath::isFile("mods/modB/weeks/self.json"));
  EXPECT_TRUE(platform::assets::ContentPath::isFolder("mods/alias/images"));
}

// Reads follow links as the scans do, by their text: a link that leads out
// is refused whether or not its target exists (a dangling one too, so the
// target was never looked at), a loop is refused, and every path inside
// resolves as it is.
TEST_F(ContentBoundsTest, ReadsThroughALinkOutOfTheContentFoldersAreRefusedByTheLinkAlone) {
  using platform::assets::ContentPath;
  const std::string outside = folder.root + "/outside";
  gametest::writeFile(outside + "/secret.json", "{}");
  fs::create_directories("mods/modA/data");
  gametest::writeFile("mods/modA/data/kept.json", "{}");
  fs::create_symlink(outside + "/secret.json", "mods/modA/data/stolen.json");
  fs::create_symlink(outside + "/nothing.json", "mods/modA/data/dangling.json");
  fs::create_symlink("../../../outside/secret.json", "mods/modA/data/climbing.json");
  fs::create_directory_symlink(outside, "mods/away");
  fs::create_symlink("loop2.json", "mods/modA/data/loop1.json");
  fs::create_symlink("loop1.json", "mods/modA/data/loop2.json");
  fs::create_symlink("kept.json", "mods/modA/data/alias.json");
  fs::create_symlink("../../../assets/nothing.json", "mods/modA/data/danglingInside.json");
  fs::create_directory_symlink("modA", "mods/alias");
  const struct {
    const char* path;
    bool refused;
    const char* why;
  } cases[] = {
      {"mods/modA/data/stolen.json", true, "outside"},
      {"mods/modA/data/dangling.json", true, "outside"},
      {"mods/modA/data/climbing.json", true, "outside"},
      {"mods/away/secret.json", true, "outside"},
      {"mods/away/nothing.json", true, "outside"},
      {"mods/modA/data/loop1.json", true, "loop"},
      {"mods/modA/data/kept.json", false, ""},
      {"mods/modA/data/alias.json", false, ""},
      {"mods/alias/data/kept.json", false, ""},
      {"mods/modA/data/danglingInside.json", false, ""},
      {"mods/modA/data/missing.json", false, ""},
      {"mods/missing/data/missing.json", false, ""},
  };
  for (const auto& c : cases) {
    gametest::traces().clear();
    const std::string resolved = ContentPath::resolve(c.path, "");
    if (c.refused) {
      EXPECT_EQ(resolved, "") << c.path;
      EXPECT_TRUE(tracedLine(std::string("\"") + c.path + "\" is refused", c.why)) << c.path << "\n" << traceDump();
      EXPECT_FALSE(platform::assets::Assets::exists(c.path)) << c.path;
    } else {
      EXPECT_EQ(resolved, c.path) << "a path inside resolves as it is";
      EXPECT_FALSE(tracedLine("is refused")) << c.path << "\n" << traceDump();
    }
  }
  EXPECT_TRUE(platform::assets::Assets::exists("mods/alias/data/kept.json"));
  EXPECT_EQ(platform::assets::Assets::getText("mods/modA/data/stolen.json"), "");
}

// The roots' own real paths are kept between look-ups; a root relinked while
// the game runs is followed, so a link judged inside the old target is
// judged again against the new one.
TEST_F(ContentBoundsTest, ARootRelinkedWhileRunningIsJudgedByItsNewTarget) {
  using platform::assets::ContentPath;
  const std::string packA = folder.root + "/packA", packB = folder.root + "/packB";
  gametest::writeFile(packA + "/data/kept.json", "{}");
  fs::create_directories(packB + "/data");
  fs::create_symlink(packA + "/data/kept.json", packB + "/data/kept.json");
  fs::remove_all("mods");
  EXPECT_EQ(ContentPath::resolve("mods/data/kept.json", ""), "mods/data/kept.json") << "missing, not refused";
  fs::create_directory_symlink(packA, "mods");
  EXPECT_EQ(ContentPath::resolve("mods/data/kept.json", ""), "mods/data/kept.json");
  EXPECT_TRUE(ContentPath::isFile("mods/data/kept.json", ""));
  fs::remove("mods");
  fs::create_directory_symlink(packB, "mods");
  EXPECT_EQ(ContentPath::resolve("mods/data/kept.json", ""), "") << "packA lies outside the content folders now";
  EXPECT_FALSE(ContentPath::isFile("mods/data/kept.json", ""));
}

TEST_F(ContentBoundsTest, AScriptLinkedToItselfIsSkippedWithoutABox) {
  fs::create_directories("mods/scripts");
  fs::create_symlink("loop.lua", "mods/scripts/loop.lua");
  gametest::writeFile("mods/scripts/fine.lua", "function onCreatePost() setProperty('boyfriend.alpha', 0.5) end");
  ASSERT_TRUE(playsOn()) << traceDump();
  EXPECT_TRUE(luatest::alerts().empty()) << luatest::alerts().front().message;
  EXPECT_TRUE(tracedLine("Script skipped: mods/scripts/loop.lua cannot be opened")) << traceDump();
  EXPECT_DOUBLE_EQ(play->boyfriend->alpha, 0.5) << "the other scripts run";
  EXPECT_TRUE(goesOn());
}

// A burst of hits shows at most the bound of pop-ups, the oldest leaving
// first; what is shown sits just below the receptors, newest on top, and
// every pop-up goes back to the pool when it has faded.
TEST_F(ContentBoundsTest, ABurstOfHitsShowsNoMorePopUpsThanTheBound) {
  ASSERT_TRUE(playsOn()) << traceDump();
  SetBound<size_t> bound(PlayState::maxPopUps, 12);
  const size_t membersBefore = play->members.size();
  auto receptors = [&] { return play->indexNear(play->strumLineNotes.get(), 0); };
  const int32_t strumsBefore = receptors();
  ASSERT_GE(strumsBefore, 0);
  auto hit = [&](int32_t combo) {
    play->combo = combo;
    play->popUpScore(make<Note>(Conductor::songPosition, 0));
  };
  auto below = [&](size_t count) {
    std::vector<flixel::FlxBasic*> out;
    const int32_t at = receptors();
    for (size_t i = count; i > 0; --i) out.push_back(play->members[at - static_cast<int32_t>(i)].get());
    return out;
  };
  hit(10);
  ASSERT_EQ(play->get_popUpsShown(), 4u) << "the judgement and three digits";
  const auto first = below(4);
  hit(11);
  ASSERT_EQ(play->get_popUpsShown(), 8u);
  const auto both = below(8);
  EXPECT_EQ(std::vector<flixel::FlxBasic*>(both.begin(), both.begin() + 4), first) << "older pop-ups stay below";
  hit(5);
  EXPECT_EQ(play->get_popUpsShown(), 9u) << "combos under 10 show the judgement alone";
  for (int i = 0; i < 200; ++i) hit(100 + i);
  EXPECT_EQ(play->get_popUpsShown(), 12u);
  EXPECT_EQ(play->members.size(), membersBefore + 12);
  EXPECT_EQ(receptors(), strumsBefore + 12) << "pop-ups go just below the receptors";
  EXPECT_LE(play->get_popUpsShown() + play->get_popUpsPooled(), 12u + 4u) << "the pool stays as small as the screen";
  // Two beats and the fade later every pop-up is back in the pool.
  game.frames(120);
  EXPECT_EQ(play->get_popUpsShown(), 0u);
  EXPECT_EQ(receptors(), strumsBefore) << "no pop-up is left below the receptors";
}

}  // namespace
