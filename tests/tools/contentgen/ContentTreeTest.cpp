// Every key the game loads exists after generation with its exact name and
// case, through the loader that reads it; and the sizes the layouts depend
// on hold.
//
// The loaders' path rules live in ContentFiles (filesFor): once `Paths` is
// built, the table's checks go through it instead, with the generated tree
// as the working directory.

#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "platform/text/FontLibrary.h"

namespace cf = contentfiles;
using cf::Loader;

namespace {

// A key as a loader is given it, paired with that loader, because the loader decides the folder,
// the extension and how many files the key needs.
struct Entry {
  Loader loader;
  std::string key;
};

// The list is kept by hand: a new asset is checked for its exact name once its key is added here
// under the right loader.
std::vector<Entry> table() {
  std::vector<Entry> t;
  // Adds a group of keys that share one loader.
  auto add = [&](Loader loader, std::initializer_list<const char*> keys) {
    for (const char* k : keys) t.push_back({loader, k});
  };
  // Font keys include the extension, since filesFor adds just the folder.
  add(Loader::Font, {"vcr.ttf", "pixel.ttf", "families.json", "LICENSE-DejaVu.txt"});
  // Each of these keys asks for a .png and an .xml of the same name.
  add(Loader::SparrowAtlas, {"NOTE_assets", "HURTNOTE_assets", "noteSplashes", "HURTnoteSplashes", "alphabet",
                             "logoBumpin", "mainMenu", "titleEnter", "checkboxanim", "campaign_menu_UI_assets",
                             "chart_quant", "mainmenu/menu_freeplay", "mainmenu/menu_mods", "mainmenu/menu_credits",
                             "mainmenu/menu_donate", "mainmenu/menu_options", "mainmenu/menu_story_mode",
                             "characters/bf", "characters/gf", "menucharacters/menu_bf", "menucharacters/menu_dad",
                             "menucharacters/menu_gf", "speech_bubble", "dialogue/bfPortrait",
                             "dialogue/dadPortrait"});
  // This one is described by a .txt beside its picture; listed under the Sparrow loader it would
  // ask for an .xml.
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
  // Five files for each song: two tracks and three charts. The audio keys stay display names
  // because filesFor formats them, but the chart paths go through the plain file loader and have
  // to be formatted here.
  for (const char* song : {"Tutorial", "Lantern Steps", "Copper Tide"}) {
    t.push_back({Loader::Inst, song});
    t.push_back({Loader::Voices, song});
    std::string folder = cf::formatToSongPath(song);
    for (const char* suffix : {"-easy", "", "-hard"})
      t.push_back({Loader::File, "data/" + folder + "/" + folder + suffix + ".json"});
  }
  // Paths relative to the root, used exactly as written.
  add(Loader::File, {"data/copper-tide/events.json", "data/introText.txt", "characters/bf.json", "characters/dad.json",
                     "characters/gf.json", "stages/stage.json", "weeks/weekList.txt", "weeks/tutorial.json",
                     "weeks/week1.json", "images/gfDanceTitle.json", "images/menucharacters/bf.json",
                     "images/menucharacters/dad.json", "images/menucharacters/gf.json", "images/dialogue/bf.json",
                     "images/dialogue/dad.json", "data/tutorial/dialogue.json"});
  return t;
}

}  // namespace

// The checks are not fatal, so one run lists every missing file together with the loader and key
// that need it.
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
  // Walks every level below the root. The lamplight mod's scripts do not trip this, because mods/
  // lies beside the root and not in it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cf::root()))
    EXPECT_NE(entry.path().extension(), ".lua") << entry.path();
}

TEST(ContentTree, LayoutSizes) {
  struct Size {
    const char* image;
    int width, height;
  };
  // These must match to the pixel. A picture that is missing or is no PNG measures 0 by 0 and
  // fails as well.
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
    // Lower limits, not exact sizes: the least height that passes is 17, which leaves 9 for the
    // inner bar.
    EXPECT_GT(size.height, 16) << bar;
    EXPECT_GT(size.width, 100) << bar;
  }
  for (const char* bg : {"menuBG", "menuDesat", "menuBGBlue", "menuThing"}) {
    cf::PngSize size = cf::pngSize(cf::root() / "images" / (std::string(bg) + ".png"));
    // At least 1280 by 720; larger pictures pass.
    EXPECT_GE(size.width, 1280) << bg;
    EXPECT_GE(size.height, 720) << bg;
  }
}

TEST(ContentTree, NoteFramesAreTheLaneWidth) {
  // Notes and receptors are sized from the atlas's first frame: 160 × 0.7 = 112.
  for (const char* skin : {"NOTE_assets", "HURTNOTE_assets"}) {
    std::vector<cf::Frame> frames = cf::atlasFrames(skin);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(frames.empty()) << skin;
    // File order matters here: an atlas whose first entry is a narrower piece fails even when
    // every note frame is right.
    EXPECT_EQ(frames.front().width, 160) << skin;
    // The 0 after each colour keeps to names where the frame number follows at once, so
    // "purple0000" is measured and a name like "purple hold" is not. The stored width is compared,
    // not the drawn frame's.
    for (const char* prefix : {"purple0", "blue0", "green0", "red0", "arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"})
      for (const cf::Frame& f : cf::framesWithPrefix(frames, prefix)) EXPECT_EQ(f.width, 160) << skin << " " << f.name;
  }
}

TEST(ContentTree, FontTableNamesTheShippedFaces) {
  cf::JsonFile families = cf::readJson(cf::root() / "fonts/families.json");
  ASSERT_TRUE(cf::isObject(families));
  for (const char* family : {"VCR OSD Mono", "Pixel Arial 11 Bold"}) {
    // Fatal, so that a missing family is reported by name and its file is not looked up
    // afterwards.
    ASSERT_TRUE(cf::has(families, family)) << family;
    // The table's value is a file name inside fonts/, and it is checked for exact case like the
    // keys of the main table.
    EXPECT_TRUE(cf::existsWithExactCase(cf::root(), "fonts/" + cf::text(families[family]))) << family;
  }
  EXPECT_EQ(cf::text(families["VCR OSD Mono"]), "vcr.ttf");
  // Families of their own: a shipped bold copy registered under the
  // installed family's name would answer for the engine's regular text too.
  auto& fonts = platform::text::FontLibrary::instance();
  for (const char* file : {"vcr.ttf", "pixel.ttf"}) {
    const std::string family = fonts.familyOfFile((cf::root() / "fonts" / file).string());
    EXPECT_FALSE(family.empty()) << file;
    // The name may not contain "DejaVu" anywhere, so "DejaVu Sans Mono" would fail just as the
    // bare name does.
    EXPECT_EQ(family.find("DejaVu"), std::string::npos) << file << " is named " << family;
  }
}

TEST(ContentTree, WeeksListTheSongsInOrder) {
  // The whole file is compared, so order, line ends and the final line feed all count.
  EXPECT_EQ(cf::readText(cf::root() / "weeks/weekList.txt"), "tutorial\nweek1\n");
  cf::JsonFile tutorial = cf::readJson(cf::root() / "weeks/tutorial.json");
  cf::JsonFile week1 = cf::readJson(cf::root() / "weeks/week1.json");
  // Each entry of "songs" is a list: the song's name, its icon's name and a list of three values.
  EXPECT_EQ(cf::text(tutorial["songs"].at(0).at(0)), "Tutorial");
  EXPECT_TRUE(cf::flag(tutorial["startUnlocked"]));
  EXPECT_EQ(cf::text(week1["songs"].at(0).at(0)), "Lantern Steps");
  EXPECT_EQ(cf::text(week1["songs"].at(1).at(0)), "Copper Tide");
  // Refers to the other week by its file name without the extension, the same spelling
  // weekList.txt uses.
  EXPECT_EQ(cf::text(week1["weekBefore"]), "tutorial");
  // Pointers, because a JsonFile owns its parser through a unique_ptr and cannot be copied into
  // the list.
  for (const cf::JsonFile* w : {&tutorial, &week1}) {
    EXPECT_EQ(cf::text((*w)["weekBackground"]), "stage");
    EXPECT_EQ(cf::text((*w)["difficulties"]), "");
    EXPECT_EQ(cf::size((*w)["weekCharacters"]), 3u);
    for (cf::Json song : cf::items((*w)["songs"])) {
      // The icon comes from the week file itself: a song that names "dad" needs
      // images/icons/icon-dad.png, and a misspelt name fails here.
      EXPECT_TRUE(cf::existsWithExactCase(cf::root(), "images/icons/icon-" + cf::text(song.at(1)) + ".png"));
      EXPECT_EQ(cf::size(song.at(2)), 3u);
    }
  }
  EXPECT_EQ(cf::text(tutorial["weekCharacters"].at(0)), "");
  EXPECT_EQ(cf::text(week1["weekCharacters"].at(0)), "dad");
  // Story-menu pictures of each week and its background.
  for (const char* key : {"storymenu/tutorial", "storymenu/week1", "menubackgrounds/menu_stage"})
    EXPECT_TRUE(cf::existsWithExactCase(cf::root(), std::string("images/") + key + ".png")) << key;
}

TEST(ContentTree, StageAndTitleFiles) {
  cf::JsonFile stage = cf::readJson(cf::root() / "stages/stage.json");
  EXPECT_EQ(cf::text(stage["directory"]), "");
  // Allows for rounding in the last digits only; 0.91 would fail.
  EXPECT_DOUBLE_EQ(cf::number(stage["defaultZoom"]), 0.9);
  EXPECT_FALSE(cf::flag(stage["isPixelStage"]));
  // The x and y of each slot. They are read as integers, so the file has to say 770 and not 770.0.
  const std::pair<const char*, std::pair<int, int>> slots[] = {
      {"boyfriend", {770, 100}}, {"girlfriend", {400, 310}}, {"opponent", {100, 100}}};
  for (const auto& [slot, xy] : slots) {
    EXPECT_EQ(cf::integer(stage[slot].at(0)), xy.first) << slot;
    EXPECT_EQ(cf::integer(stage[slot].at(1)), xy.second) << slot;
  }
  // For these keys any number will do, apart from the bpm, which must also be above 0. The checks
  // ask without reporting, so the failure message names the key.
  cf::JsonFile title = cf::readJson(cf::root() / "images/gfDanceTitle.json");
  for (const char* key : {"titlex", "titley", "startx", "starty", "gfx", "gfy", "bpm"})
    EXPECT_TRUE(cf::has(title, key) && cf::isNumber(title[key])) << key;
  EXPECT_EQ(cf::text(title["backgroundSprite"]), "");
  EXPECT_GT(cf::number(title["bpm"]), 0);
  // Intro lines: "first--second", no empty entry from a trailing line feed.
  std::string intro = cf::readText(cf::root() / "data/introText.txt");
  // Fatal, because back() on an empty string is undefined.
  ASSERT_FALSE(intro.empty());
  // A line feed at the end would give the loop below an empty last line, which has no "--" in it.
  EXPECT_NE(intro.back(), '\n');
  size_t start = 0;
  // Cuts the text at each line feed; the last line has none and leaves through the break.
  // "a--b\nc--d" first gives "a--b" with the next start at 5, then finds no further line feed and
  // takes the rest.
  while (start <= intro.size()) {
    size_t end = intro.find('\n', start);
    std::string line = intro.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_NE(line.find("--"), std::string::npos) << line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

TEST(ContentTree, TheLamplightModBesideTheAssets) {
  // The root has to be set without a trailing slash: parent_path of "game/assets/" is
  // "game/assets", and every path below would be looked for inside the assets.
  const std::filesystem::path game = cf::root().parent_path();
  EXPECT_EQ(cf::readText(game / "modsList.txt"), "lamplight|1\n");
  const std::filesystem::path mod = game / "mods/lamplight";
  cf::JsonFile pack = cf::readJson(mod / "pack.json");
  EXPECT_EQ(cf::text(pack["name"]), "Lamplight");
  EXPECT_FALSE(cf::flag(pack["restart"]));
  // The same triple is used by the mod's week, whose song entry is checked below for its middle
  // value, 176. A new colour has to be changed in both files and in this test.
  EXPECT_EQ(cf::integer(pack["color"].at(0)), 255);
  EXPECT_EQ(cf::integer(pack["color"].at(1)), 176);
  EXPECT_EQ(cf::integer(pack["color"].at(2)), 64);
  cf::PngSize icon = cf::pngSize(mod / "pack.png");
  EXPECT_EQ(icon.width, 150);
  EXPECT_EQ(icon.height, 150);
  // The mod's week has the same shape as the game's own weeks and refers to a song from the main
  // tree, so renaming Lantern Steps affects this file too.
  cf::JsonFile week = cf::readJson(mod / "weeks/lamplight.json");
  EXPECT_EQ(cf::text(week["songs"].at(0).at(0)), "Lantern Steps");
  EXPECT_EQ(cf::text(week["songs"].at(0).at(1)), "dad");
  EXPECT_EQ(cf::integer(week["songs"].at(0).at(2).at(1)), 176);
  EXPECT_EQ(cf::text(week["storyName"]), "Lamplight");
  EXPECT_EQ(cf::text(week["weekName"]), "Lamplight");
  EXPECT_TRUE(cf::flag(week["startUnlocked"]));
  EXPECT_TRUE(cf::flag(week["hideStoryMode"]));
  EXPECT_EQ(cf::size(week["weekCharacters"]), 3u);
  // The script is the reviewed copy under tools/contentgen.
  EXPECT_EQ(cf::readText(mod / "scripts/bounce.lua"),
            cf::readText(std::filesystem::path(DV_SOURCE_DIR) / "tools/contentgen/scripts/bounce.lua"));
  // Compared byte for byte with the source tree, so after an edit to the script the content has to
  // be generated again before this passes.
  EXPECT_EQ(cf::readText(mod / "scripts/lanterns.lua"),
            cf::readText(std::filesystem::path(DV_SOURCE_DIR) / "tools/contentgen/scripts/lanterns.lua"));
  // The lantern's four flicker frames and its chime, a short mono bell.
  const std::string atlas = cf::readText(mod / "images/lantern.xml");
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(atlas.find("name=\"lantern flicker000" + std::to_string(i) + "\""), std::string::npos) << i;
  // Together with the loop this fixes the numbering at 0000 to 0003: a fifth frame fails as surely
  // as a missing one.
  EXPECT_EQ(atlas.find("lantern flicker0004"), std::string::npos);
  // A width above 0 shows that the PNG header could be read; the exact size is left open.
  EXPECT_GT(cf::pngSize(mod / "images/lantern.png").width, 0);
  cf::Audio chime = cf::decodeOgg(mod / "sounds/lanternChime.ogg");
  EXPECT_EQ(chime.channels, 1);
  // The chime has to last longer than half a second and less than two.
  EXPECT_GT(cf::oggSeconds(mod / "sounds/lanternChime.ogg"), 0.5);
  EXPECT_LT(cf::oggSeconds(mod / "sounds/lanternChime.ogg"), 2.0);
}

TEST(ContentTree, DialogueAtlasesHoldEveryPrefixTheirFilesName) {
  const std::vector<cf::Frame> bubble = cf::atlasFrames("speech_bubble");
  // The mixed capitals are deliberate keys, not variants of one name: matching is case-sensitive,
  // so "Speech Bubble Normal Open" is not found by "speech bubble normal".
  for (const char* prefix : {"speech bubble normal", "Speech Bubble Normal Open", "AHH speech bubble",
                             "speech bubble loud open", "speech bubble middle", "Speech Bubble Middle Open",
                             "AHH Speech Bubble middle", "speech bubble Middle loud open"})
    EXPECT_FALSE(cf::framesWithPrefix(bubble, prefix).empty()) << prefix;
  for (const char* who : {"bf", "dad"}) {
    cf::JsonFile file = cf::readJson(cf::root() / "images/dialogue" / (std::string(who) + ".json"));
    // The atlas is found through the "image" value in the character's file, so renaming the
    // picture means changing that value as well.
    const std::vector<cf::Frame> frames = cf::atlasFrames("dialogue/" + cf::text(file["image"]));
    ASSERT_EQ(cf::size(file["animations"]), 2u) << who;
    // Every animation needs frames for both its looping and its idle name, or one of the two
    // lookups comes back empty and fails.
    for (cf::Json anim : cf::items(file["animations"]))
      for (const char* key : {"loop_name", "idle_name"})
        EXPECT_FALSE(cf::framesWithPrefix(frames, cf::text(anim[key])).empty()) << who << " " << key;
    EXPECT_EQ(cf::size(file["position"]), 2u);
  }
  // The temporary file lives until the end of the statement, and text copies the string out before
  // then. Keeping the looked-up value in a variable instead would leave it pointing into a
  // destroyed parser.
  EXPECT_EQ(cf::text(cf::readJson(cf::root() / "images/dialogue/bf.json")["dialogue_pos"]), "right");
  EXPECT_EQ(cf::text(cf::readJson(cf::root() / "images/dialogue/dad.json")["dialogue_pos"]), "left");
  cf::JsonFile tutorial = cf::readJson(cf::root() / "data/tutorial/dialogue.json");
  // Fatal, so the lines are looked at only when there are exactly three.
  ASSERT_EQ(cf::size(tutorial["dialogue"]), 3u);
  for (cf::Json line : cf::items(tutorial["dialogue"])) {
    std::string portrait = cf::text(line["portrait"]);
    // Limited to the two characters whose portrait files and atlases were checked above; a new
    // speaker has to be added to that loop as well as here.
    EXPECT_TRUE(portrait == "bf" || portrait == "dad") << portrait;
  }
}
