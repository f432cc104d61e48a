// Every key the game loads exists after generation with its exact name and
// case, through the loader that reads it; and the sizes the layouts depend
// on hold.
//
// The loaders' path rules live in ContentFiles (filesFor): once `Paths` is
// built, the table's checks go through it instead, with the generated tree
// as the working directory.

#include <gtest/gtest.h>

#include "ContentFiles.h"

namespace cf = contentfiles;
using cf::Loader;

namespace {

struct Entry {
  Loader loader;
  std::string key;
};

std::vector<Entry> table() {
  std::vector<Entry> t;
  auto add = [&](Loader loader, std::initializer_list<const char*> keys) {
    for (const char* k : keys) t.push_back({loader, k});
  };
  add(Loader::Font, {"vcr.ttf", "pixel.ttf", "families.json", "LICENSE-DejaVu.txt"});
  add(Loader::SparrowAtlas, {"NOTE_assets", "HURTNOTE_assets", "noteSplashes", "HURTnoteSplashes", "alphabet",
                             "logoBumpin", "mainMenu", "titleEnter", "checkboxanim", "campaign_menu_UI_assets",
                             "chart_quant", "mainmenu/menu_freeplay", "mainmenu/menu_mods", "mainmenu/menu_credits",
                             "mainmenu/menu_donate", "mainmenu/menu_options", "mainmenu/menu_story_mode",
                             "characters/bf", "characters/gf", "menucharacters/menu_bf", "menucharacters/menu_dad",
                             "menucharacters/menu_gf", "speech_bubble", "dialogue/bfPortrait",
                             "dialogue/dadPortrait"});
  add(Loader::PackerAtlas, {"characters/dad"});
  add(Loader::Image,
      {"healthBar", "timeBar", "sick", "good", "bad", "shit", "combo", "num0", "num1", "num2", "num3", "num4", "num5",
       "num6", "num7", "num8", "num9", "ready", "set", "go", "icons/icon-bf", "icons/icon-dad", "icons/icon-gf",
       "icons/icon-face", "stageback", "stagefront", "stage_light", "stagecurtains", "menuBG", "menuDesat",
       "menuBGBlue", "menuThing", "partnerLogo", "credits/team", "credits/contributor", "menubackgrounds/menu_stage",
       "menudifficulties/easy", "menudifficulties/normal", "menudifficulties/hard", "Menu_Tracks",
       "storymenu/tutorial", "storymenu/week1", "unknownMod", "achievementgrid", "lockedachievement", "eventArrow"});
  add(Loader::Sound, {"scrollMenu", "confirmMenu", "cancelMenu", "missnote1", "missnote2", "missnote3", "intro3",
                      "intro2", "intro1", "introGo", "dvl_loss_sfx", "dialogue", "ChartingTick", "GF_1", "GF_2", "GF_3",
                      "GF_4", "Metronome_Tick", "dialogueClose", "clickText"});
  add(Loader::Music, {"freakyMenu", "breakfast", "gameOver", "gameOverEnd", "offsetSong"});
  for (const char* song : {"Tutorial", "Lantern Steps", "Copper Tide"}) {
    t.push_back({Loader::Inst, song});
    t.push_back({Loader::Voices, song});
    std::string folder = cf::formatToSongPath(song);
    for (const char* suffix : {"-easy", "", "-hard"})
      t.push_back({Loader::File, "data/" + folder + "/" + folder + suffix + ".json"});
  }
  add(Loader::File, {"data/copper-tide/events.json", "data/introText.txt", "characters/bf.json", "characters/dad.json",
                     "characters/gf.json", "stages/stage.json", "weeks/weekList.txt", "weeks/tutorial.json",
                     "weeks/week1.json", "images/gfDanceTitle.json", "images/menucharacters/bf.json",
                     "images/menucharacters/dad.json", "images/menucharacters/gf.json", "images/dialogue/bf.json",
                     "images/dialogue/dad.json", "data/tutorial/dialogue.json"});
  return t;
}

}  // namespace

TEST(ContentTree, EveryKeyResolvesWithItsExactName) {
  for (const Entry& e : table())
    for (const std::string& file : cf::filesFor(e.loader, e.key))
      EXPECT_TRUE(cf::existsWithExactCase(cf::root(), file))
          << cf::loaderName(e.loader) << "(\"" << e.key << "\") needs " << file;
}

TEST(ContentTree, NothingOutsideTheDefaultLibrary) {
  // Until a song sets a level library the menus look only in assets/, so
  // nothing may hide in a "shared" folder, and no script or manifest ships.
  EXPECT_FALSE(std::filesystem::exists(cf::root() / "shared"));
  EXPECT_FALSE(std::filesystem::exists(cf::root() / "manifest"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cf::root()))
    EXPECT_NE(entry.path().extension(), ".lua") << entry.path();
}

TEST(ContentTree, LayoutSizes) {
  struct Size {
    const char* image;
    int width, height;
  };
  const Size exact[] = {{"icons/icon-bf", 300, 150}, {"icons/icon-dad", 300, 150}, {"icons/icon-gf", 300, 150},
                        {"icons/icon-face", 300, 150}, {"unknownMod", 150, 150},   {"achievementgrid", 600, 600},
                        {"lockedachievement", 150, 150}, {"eventArrow", 40, 40}};
  for (const Size& s : exact) {
    cf::PngSize size = cf::pngSize(cf::root() / "images" / (std::string(s.image) + ".png"));
    EXPECT_EQ(size.width, s.width) << s.image;
    EXPECT_EQ(size.height, s.height) << s.image;
  }
  // The inner bar is the frame less 8 pixels.
  for (const char* bar : {"healthBar", "timeBar"}) {
    cf::PngSize size = cf::pngSize(cf::root() / "images" / (std::string(bar) + ".png"));
    EXPECT_GT(size.height, 16) << bar;
    EXPECT_GT(size.width, 100) << bar;
  }
  for (const char* bg : {"menuBG", "menuDesat", "menuBGBlue", "menuThing"}) {
    cf::PngSize size = cf::pngSize(cf::root() / "images" / (std::string(bg) + ".png"));
    EXPECT_GE(size.width, 1280) << bg;
    EXPECT_GE(size.height, 720) << bg;
  }
}

TEST(ContentTree, NoteFramesAreTheLaneWidth) {
  // Notes and receptors are sized from the atlas's first frame: 160 × 0.7 = 112.
  for (const char* skin : {"NOTE_assets", "HURTNOTE_assets"}) {
    std::vector<cf::Frame> frames = cf::atlasFrames(skin);
    ASSERT_FALSE(frames.empty()) << skin;
    EXPECT_EQ(frames.front().width, 160) << skin;
    for (const char* prefix : {"purple0", "blue0", "green0", "red0", "arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"})
      for (const cf::Frame& f : cf::framesWithPrefix(frames, prefix)) EXPECT_EQ(f.width, 160) << skin << " " << f.name;
  }
}

TEST(ContentTree, FontTableNamesTheShippedFaces) {
  rapidjson::Document families = cf::readJson(cf::root() / "fonts/families.json");
  ASSERT_TRUE(families.IsObject());
  for (const char* family : {"VCR OSD Mono", "Pixel Arial 11 Bold"}) {
    ASSERT_TRUE(families.HasMember(family)) << family;
    EXPECT_TRUE(cf::existsWithExactCase(cf::root(), std::string("fonts/") + families[family].GetString())) << family;
  }
  EXPECT_STREQ(families["VCR OSD Mono"].GetString(), "vcr.ttf");
}

TEST(ContentTree, WeeksListTheSongsInOrder) {
  EXPECT_EQ(cf::readText(cf::root() / "weeks/weekList.txt"), "tutorial\nweek1\n");
  rapidjson::Document tutorial = cf::readJson(cf::root() / "weeks/tutorial.json");
  rapidjson::Document week1 = cf::readJson(cf::root() / "weeks/week1.json");
  EXPECT_STREQ(tutorial["songs"][0][0].GetString(), "Tutorial");
  EXPECT_TRUE(tutorial["startUnlocked"].GetBool());
  EXPECT_STREQ(week1["songs"][0][0].GetString(), "Lantern Steps");
  EXPECT_STREQ(week1["songs"][1][0].GetString(), "Copper Tide");
  EXPECT_STREQ(week1["weekBefore"].GetString(), "tutorial");
  for (const rapidjson::Document* w : {&tutorial, &week1}) {
    EXPECT_STREQ((*w)["weekBackground"].GetString(), "stage");
    EXPECT_STREQ((*w)["difficulties"].GetString(), "");
    EXPECT_EQ((*w)["weekCharacters"].Size(), 3u);
    for (const rapidjson::Value& song : (*w)["songs"].GetArray()) {
      EXPECT_TRUE(cf::existsWithExactCase(cf::root(), "images/icons/icon-" + std::string(song[1].GetString()) + ".png"));
      EXPECT_EQ(song[2].Size(), 3u);
    }
  }
  EXPECT_STREQ(tutorial["weekCharacters"][0].GetString(), "");
  EXPECT_STREQ(week1["weekCharacters"][0].GetString(), "dad");
  // Story-menu pictures of each week and its background.
  for (const char* key : {"storymenu/tutorial", "storymenu/week1", "menubackgrounds/menu_stage"})
    EXPECT_TRUE(cf::existsWithExactCase(cf::root(), std::string("images/") + key + ".png")) << key;
}

TEST(ContentTree, StageAndTitleFiles) {
  rapidjson::Document stage = cf::readJson(cf::root() / "stages/stage.json");
  EXPECT_STREQ(stage["directory"].GetString(), "");
  EXPECT_DOUBLE_EQ(stage["defaultZoom"].GetDouble(), 0.9);
  EXPECT_FALSE(stage["isPixelStage"].GetBool());
  const std::pair<const char*, std::pair<int, int>> slots[] = {
      {"boyfriend", {770, 100}}, {"girlfriend", {400, 130}}, {"opponent", {100, 100}}};
  for (const auto& [slot, xy] : slots) {
    EXPECT_EQ(stage[slot][0].GetInt(), xy.first) << slot;
    EXPECT_EQ(stage[slot][1].GetInt(), xy.second) << slot;
  }
  rapidjson::Document title = cf::readJson(cf::root() / "images/gfDanceTitle.json");
  for (const char* key : {"titlex", "titley", "startx", "starty", "gfx", "gfy", "bpm"})
    EXPECT_TRUE(title.HasMember(key) && title[key].IsNumber()) << key;
  EXPECT_STREQ(title["backgroundSprite"].GetString(), "");
  EXPECT_GT(title["bpm"].GetDouble(), 0);
  // Intro lines: "first--second", no empty entry from a trailing line feed.
  std::string intro = cf::readText(cf::root() / "data/introText.txt");
  ASSERT_FALSE(intro.empty());
  EXPECT_NE(intro.back(), '\n');
  size_t start = 0;
  while (start <= intro.size()) {
    size_t end = intro.find('\n', start);
    std::string line = intro.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_NE(line.find("--"), std::string::npos) << line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

TEST(ContentTree, TheLamplightModBesideTheAssets) {
  const std::filesystem::path game = cf::root().parent_path();
  EXPECT_EQ(cf::readText(game / "modsList.txt"), "lamplight|1\n");
  const std::filesystem::path mod = game / "mods/lamplight";
  rapidjson::Document pack = cf::readJson(mod / "pack.json");
  EXPECT_STREQ(pack["name"].GetString(), "Lamplight");
  EXPECT_FALSE(pack["restart"].GetBool());
  EXPECT_EQ(pack["color"][0].GetInt(), 255);
  EXPECT_EQ(pack["color"][1].GetInt(), 176);
  EXPECT_EQ(pack["color"][2].GetInt(), 64);
  cf::PngSize icon = cf::pngSize(mod / "pack.png");
  EXPECT_EQ(icon.width, 150);
  EXPECT_EQ(icon.height, 150);
  rapidjson::Document week = cf::readJson(mod / "weeks/lamplight.json");
  EXPECT_STREQ(week["songs"][0][0].GetString(), "Lantern Steps");
  EXPECT_STREQ(week["songs"][0][1].GetString(), "dad");
  EXPECT_EQ(week["songs"][0][2][1].GetInt(), 176);
  EXPECT_STREQ(week["storyName"].GetString(), "Lamplight");
  EXPECT_STREQ(week["weekName"].GetString(), "Lamplight");
  EXPECT_TRUE(week["startUnlocked"].GetBool());
  EXPECT_TRUE(week["hideStoryMode"].GetBool());
  EXPECT_EQ(week["weekCharacters"].Size(), 3u);
  // The script is the reviewed copy under tools/contentgen.
  EXPECT_EQ(cf::readText(mod / "scripts/bounce.lua"),
            cf::readText(std::filesystem::path(DV_SOURCE_DIR) / "tools/contentgen/scripts/bounce.lua"));
  EXPECT_EQ(cf::readText(mod / "scripts/lanterns.lua"),
            cf::readText(std::filesystem::path(DV_SOURCE_DIR) / "tools/contentgen/scripts/lanterns.lua"));
  // The lantern's four flicker frames and its chime, a short mono bell.
  const std::string atlas = cf::readText(mod / "images/lantern.xml");
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(atlas.find("name=\"lantern flicker000" + std::to_string(i) + "\""), std::string::npos) << i;
  EXPECT_EQ(atlas.find("lantern flicker0004"), std::string::npos);
  EXPECT_GT(cf::pngSize(mod / "images/lantern.png").width, 0);
  cf::Audio chime = cf::decodeOgg(mod / "sounds/lanternChime.ogg");
  EXPECT_EQ(chime.channels, 1);
  EXPECT_GT(cf::oggSeconds(mod / "sounds/lanternChime.ogg"), 0.5);
  EXPECT_LT(cf::oggSeconds(mod / "sounds/lanternChime.ogg"), 2.0);
}

TEST(ContentTree, DialogueAtlasesHoldEveryPrefixTheirFilesName) {
  const std::vector<cf::Frame> bubble = cf::atlasFrames("speech_bubble");
  for (const char* prefix : {"speech bubble normal", "Speech Bubble Normal Open", "AHH speech bubble",
                             "speech bubble loud open", "speech bubble middle", "Speech Bubble Middle Open",
                             "AHH Speech Bubble middle", "speech bubble Middle loud open"})
    EXPECT_FALSE(cf::framesWithPrefix(bubble, prefix).empty()) << prefix;
  for (const char* who : {"bf", "dad"}) {
    rapidjson::Document file = cf::readJson(cf::root() / "images/dialogue" / (std::string(who) + ".json"));
    const std::vector<cf::Frame> frames = cf::atlasFrames(std::string("dialogue/") + file["image"].GetString());
    ASSERT_EQ(file["animations"].Size(), 2u) << who;
    for (const rapidjson::Value& anim : file["animations"].GetArray())
      for (const char* key : {"loop_name", "idle_name"})
        EXPECT_FALSE(cf::framesWithPrefix(frames, anim[key].GetString()).empty()) << who << " " << key;
    EXPECT_EQ(file["position"].Size(), 2u);
  }
  EXPECT_EQ(std::string(cf::readJson(cf::root() / "images/dialogue/bf.json")["dialogue_pos"].GetString()), "right");
  EXPECT_EQ(std::string(cf::readJson(cf::root() / "images/dialogue/dad.json")["dialogue_pos"].GetString()), "left");
  rapidjson::Document tutorial = cf::readJson(cf::root() / "data/tutorial/dialogue.json");
  ASSERT_EQ(tutorial["dialogue"].Size(), 3u);
  for (const rapidjson::Value& line : tutorial["dialogue"].GetArray()) {
    std::string portrait = line["portrait"].GetString();
    EXPECT_TRUE(portrait == "bf" || portrait == "dad") << portrait;
  }
}
