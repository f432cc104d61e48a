// For every atlas and every prefix the game asks for, the frames whose names
// start with the prefix are exactly one animation's frames, at least one, in
// index order; and the character files name only what their atlases hold.

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "ContentFiles.h"

namespace cf = contentfiles;

namespace {

// "purple hold piece0003" -> ("purple hold piece", 3); no index -> -1.
std::pair<std::string, int> splitIndex(const std::string& name) {
  // An index is exactly four digits, so a shorter name cannot carry one.
  if (name.size() < 4) return {name, -1};
  std::string digits = name.substr(name.size() - 4);
  // The cast is needed because isdigit is undefined for negative char values, which bytes above
  // 127 can give.
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return {name, -1};
  // Only the last four digits count: "frame12345" gives "frame1" and 2345. Leading zeros are read
  // as decimal, so "0010" is 10.
  return {name.substr(0, name.size() - 4), std::stoi(digits)};
}

// Returns the number of frames, or 0 after reporting the fault.
size_t expectOneAnimation(const std::vector<cf::Frame>& frames, const std::string& atlas, const std::string& prefix) {
  // A fault is recorded without stopping the test, so a caller may ignore the result and go on to
  // the next prefix.
  std::vector<cf::Frame> picked = cf::framesWithPrefix(frames, prefix);
  if (picked.empty()) {
    ADD_FAILURE() << atlas << ": no frame starts with \"" << prefix << "\"";
    return 0;
  }
  std::set<std::string> animations;
  for (size_t i = 0; i < picked.size(); ++i) {
    auto [animation, index] = splitIndex(picked[i].name);
    animations.insert(animation);
    // The frame at position i must have index i, so the run starts at 0 and has no gap or repeat.
    // A name without an index gives -1 and can never match.
    if (index != static_cast<int>(i)) {
      ADD_FAILURE() << atlas << ": \"" << picked[i].name << "\" is out of index order for \"" << prefix << "\"";
      return 0;
    }
  }
  // Indices alone do not prove one animation: "a0000" followed by "b0001" counts correctly but
  // comes from two names.
  if (animations.size() != 1) {
    ADD_FAILURE() << atlas << ": \"" << prefix << "\" takes frames of " << animations.size() << " animations";
    return 0;
  }
  return picked.size();
}

std::vector<std::string> alphabetPrefixes() {
  std::vector<std::string> p;
  // Three prefixes for each letter; for 'a' they are "A bold", "a lowercase" and "A capital".
  for (char c = 'a'; c <= 'z'; ++c) {
    char upper = static_cast<char>(std::toupper(c));
    p.push_back(std::string(1, upper) + " bold");
    p.push_back(std::string(1, c) + " lowercase");
    p.push_back(std::string(1, upper) + " capital");
  }
  // Looping over a std::string and not over the literal itself leaves out the terminating zero
  // character.
  for (char d : std::string("1234567890")) {
    // Digits follow "bold" without a space, as in "bold1", whereas the symbols below have one, as
    // in "bold $".
    p.push_back(std::string("bold") + d);
    p.push_back(std::string(1, d));
  }
  // Symbols whose frames go by a word. A null first entry means that the bold form keeps its plain
  // name: '#' gives "bold #" and "hashtag", while '!' has both names replaced.
  const std::pair<char, std::pair<const char*, const char*>> named[] = {
      {'!', {"EXCLAMATION POINT bold", "exclamation point"}}, {'\'', {"APOSTRAPHIE bold", "apostraphie"}},
      {'.', {"PERIOD bold", "period"}}, {'?', {"QUESTION MARK bold", "question mark"}}, {'#', {nullptr, "hashtag"}},
      {',', {nullptr, "comma"}}};
  for (char s : std::string("|~#$%()*+-:;<=>@[]^_.,'!?")) {
    // The default names, used unless the table above has an entry for the symbol.
    std::string bold = std::string("bold ") + s, normal(1, s);
    for (const auto& [c, names] : named)
      if (c == s) {
        if (names.first) bold = names.first;
        normal = names.second;
      }
    p.push_back(bold);
    p.push_back(normal);
  }
  return p;
}

struct AtlasCase {
  // Path below the images folder, without extension.
  std::string key;
  std::vector<std::string> prefixes;
};

std::vector<AtlasCase> atlasCases() {
  std::vector<AtlasCase> cases;
  // The 0 at the end is the first digit of the frame index. "purple" alone would also take the
  // "purple hold piece" frames, but "purple0" cannot. Prefixes are matched letter by letter, so
  // "pruple end hold" has to stay spelled as the atlas spells it.
  std::vector<std::string> notes = {"purple0", "blue0", "green0", "red0", "purple hold piece", "blue hold piece",
                                    "green hold piece", "red hold piece", "pruple end hold", "blue hold end",
                                    "green hold end", "red hold end"};
  for (const char* dir : {"LEFT", "DOWN", "UP", "RIGHT"}) notes.push_back(std::string("arrow") + dir);
  for (const char* word : {"left", "down", "up", "right"}) {
    notes.push_back(std::string(word) + " press");
    notes.push_back(std::string(word) + " confirm");
  }
  // Both note atlases must offer the same 24 prefixes: 12 for the notes, 4 for the arrows and 8
  // for press and confirm.
  cases.push_back({"NOTE_assets", notes});
  cases.push_back({"HURTNOTE_assets", notes});
  std::vector<std::string> splashes;
  // Two variants for each of four colours make eight prefixes, such as "note splash purple 1".
  for (const char* colour : {"purple", "blue", "green", "red"})
    for (const char* k : {"1", "2"}) splashes.push_back(std::string("note splash ") + colour + " " + k);
  cases.push_back({"noteSplashes", splashes});
  cases.push_back({"HURTnoteSplashes", splashes});
  cases.push_back({"alphabet", alphabetPrefixes()});
  cases.push_back({"logoBumpin", {"logo bumpin"}});
  cases.push_back({"mainMenu", {"mainMenu idle"}});
  cases.push_back({"titleEnter", {"Press Enter to Begin", "ENTER PRESSED"}});
  // Here too the 0 separates names that begin alike: "checkbox anim" would also take the "checkbox
  // anim reverse" frames.
  cases.push_back({"checkboxanim", {"checkbox0", "checkbox anim reverse", "checkbox anim0", "checkbox finish"}});
  cases.push_back({"campaign_menu_UI_assets", {"lock", "arrow left", "arrow push left", "arrow right", "arrow push right"}});
  cases.push_back({"chart_quant", {"chart_quant"}});
  for (const char* id : {"freeplay", "mods", "credits", "donate", "options", "story_mode"})
    cases.push_back({std::string("mainmenu/menu_") + id, {std::string(id) + " basic", std::string(id) + " white"}});
  return cases;
}

}  // namespace

TEST(Atlas, EveryPrefixIsExactlyOneAnimation) {
  for (const AtlasCase& c : atlasCases()) {
    std::vector<cf::Frame> frames = cf::atlasFrames(c.key);
    // The returned count is not needed, since any fault has already been recorded.
    for (const std::string& prefix : c.prefixes) expectOneAnimation(frames, c.key, prefix);
  }
}

TEST(Atlas, FramesLieInsideTheirImage) {
  for (const AtlasCase& c : atlasCases()) {
    cf::PngSize image = cf::pngSize(cf::root() / "images" / (c.key + ".png"));
    for (const cf::Frame& f : cf::atlasFrames(c.key)) {
      // A frame may touch the right or bottom edge but not pass it, and a frame without area
      // fails.
      EXPECT_TRUE(f.width > 0 && f.height > 0 && f.x >= 0 && f.y >= 0 && f.x + f.width <= image.width &&
                  f.y + f.height <= image.height)
          << c.key << " " << f.name;
    }
  }
}

TEST(Atlas, FrameCountsTheScreensDependOn) {
  // A faulty prefix returns 0, so it fails the count here as well as being reported.
  EXPECT_EQ(expectOneAnimation(cf::atlasFrames("mainMenu"), "mainMenu", "mainMenu idle"), 26u);
  EXPECT_EQ(expectOneAnimation(cf::atlasFrames("chart_quant"), "chart_quant", "chart_quant"), 5u);
  for (const char* key : {"noteSplashes", "HURTnoteSplashes"}) {
    std::vector<cf::Frame> frames = cf::atlasFrames(key);
    for (const char* colour : {"purple", "blue", "green", "red"})
      for (const char* k : {" 1", " 2"}) {
        size_t n = expectOneAnimation(frames, key, std::string("note splash ") + colour + k);
        // Both ends are allowed: four, five or six frames.
        EXPECT_GE(n, 4u);
        EXPECT_LE(n, 6u);
      }
  }
}

namespace {

// What a character file must offer. Animations beyond the required ones are allowed, but they go
// through the same prefix and offset checks.
struct CharacterCase {
  std::string name;
  std::vector<std::pair<std::string, size_t>> required;  // animation, least frames
  std::string icon;
};

}  // namespace

TEST(Characters, FilesNameOnlyWhatTheirAtlasesHold) {
  const CharacterCase cases[] = {
      {"bf",
       {{"idle", 11}, {"singLEFT", 1}, {"singDOWN", 1}, {"singUP", 1}, {"singRIGHT", 1}, {"singLEFTmiss", 1},
        {"singDOWNmiss", 1}, {"singUPmiss", 1}, {"singRIGHTmiss", 1}, {"hey", 1}, {"hurt", 1}, {"firstDeath", 13},
        {"deathLoop", 1}, {"deathConfirm", 1}},
       "bf"},
      {"dad", {{"idle", 1}, {"singLEFT", 1}, {"singDOWN", 1}, {"singUP", 1}, {"singRIGHT", 1}}, "dad"},
      {"gf",
       {{"danceLeft", 1}, {"danceRight", 1}, {"singLEFT", 1}, {"singDOWN", 1}, {"singUP", 1}, {"singRIGHT", 1},
        {"cheer", 1}, {"sad", 1}},
       "gf"},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(c.name);
    cf::JsonFile file = cf::readJson(cf::root() / ("characters/" + c.name + ".json"));
    for (const char* key : {"animations", "image", "scale", "sing_duration", "healthicon", "position",
                            "camera_position", "flip_x", "no_antialiasing", "healthbar_colors"})
      EXPECT_TRUE(cf::has(file, key)) << key;
    EXPECT_EQ(cf::number(file["sing_duration"]), 4);
    EXPECT_EQ(cf::size(file["healthbar_colors"]), 3u);
    EXPECT_EQ(cf::text(file["healthicon"]), c.icon);
    // The exact-case check matters because some file systems would accept a name in the wrong case
    // and others would not.
    EXPECT_TRUE(cf::existsWithExactCase(cf::root(), "images/icons/icon-" + c.icon + ".png"));
    std::string image = cf::text(file["image"]);
    // Dad's atlas is the packer format, so both readers run on real content.
    EXPECT_EQ(std::filesystem::exists(cf::root() / "images" / (image + ".txt")), c.name == "dad");
    std::vector<cf::Frame> frames = cf::atlasFrames(image);
    // Both are keyed by the animation's name in the character file, not by the atlas prefix. A
    // count of 0 means that the prefix was faulty.
    std::map<std::string, size_t> counts;
    std::set<std::string> offsets;
    for (cf::Json a : cf::items(file["animations"])) {
      for (const char* key : {"anim", "name", "fps", "loop", "indices", "offsets"}) EXPECT_TRUE(cf::has(a, key)) << key;
      std::string anim = cf::text(a["anim"]);
      counts[anim] = expectOneAnimation(frames, image, cf::text(a["name"]));
      // An animation with fewer than two offset numbers is left out of the set, which the checks
      // after the loop then report.
      if (cf::size(a["offsets"]) >= 2) offsets.insert(anim);
      if (anim == "deathLoop") {
        EXPECT_TRUE(cf::flag(a["loop"]));
      }
    }
    for (const auto& [anim, least] : c.required) {
      // Looking up an absent animation adds it with a count of 0, so it fails the minimum, and the
      // size comparison below as well.
      EXPECT_GE(counts[anim], least) << anim;
      EXPECT_TRUE(offsets.count(anim)) << anim << " has no offsets";
    }
    // Each name in offsets is also in counts, so equal sizes mean that the two hold the same
    // names.
    EXPECT_EQ(offsets.size(), counts.size()) << "every animation carries offsets";
  }
}

TEST(Characters, MenuCharactersNameTheirAtlasPrefixes) {
  for (const char* who : {"bf", "dad", "gf"}) {
    cf::JsonFile file = cf::readJson(cf::root() / "images/menucharacters" / (std::string(who) + ".json"));
    EXPECT_EQ(cf::number(file["scale"]), 1) << who;
    EXPECT_EQ(cf::size(file["position"]), 2u) << who;
    // The image name in the file is relative to the menucharacters folder, while atlas keys start
    // at the images folder.
    std::string atlas = "menucharacters/" + cf::text(file["image"]);
    std::vector<cf::Frame> frames = cf::atlasFrames(atlas);
    // The idle and confirm entries hold atlas prefixes, so each must pick out exactly one
    // animation, as for the atlases above.
    expectOneAnimation(frames, atlas, cf::text(file["idle_anim"]));
    expectOneAnimation(frames, atlas, cf::text(file["confirm_anim"]));
  }
}
