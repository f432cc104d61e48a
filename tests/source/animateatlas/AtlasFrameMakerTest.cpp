// Baking texture-atlas exports into frames: names per label, the bitmap of
// each composed frame (origin at the top-left, content left of or above it
// cut), source sizes, refused and broken exports, baking the same export
// twice, and a character that plays an export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameplayObjectsTestSupport.h"
#include "AtlasExportSupport.h"
#include "Character.h"
#include "PlayState.h"
#include "animateatlas/AtlasFrameMaker.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

using animateatlas::AtlasFrameMaker;
using atlastest::animation;
using atlastest::instance;
using atlastest::keyframe;
using atlastest::layer;
using atlastest::matrix;
using atlastest::piece;
using atlastest::symbol;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The dot starts at x = 100, where the body ends, so the two do not overlap, and both fit the 128
// x 256 image. COLORS follows the same order: blue body, white dot.
const std::vector<atlastest::Sprite> SPRITES = {{"body", 0, 0, 100, 200}, {"dot", 100, 0, 4, 4}};
const std::vector<uint32_t> COLORS = {0xFF2040C0u, 0xFFFFFFFFu};

class AtlasFrameMakerTest : public gameplaytest::GameplayObjectsTest {
 protected:
  // All exports here share one atlas, so tests differ only in the animation tree and in what they
  // change on disk afterwards.
  void write(const std::string& key, const Value& main, std::vector<Value> symbols = {}) {
    atlastest::writeExport(folder.assets, key, animation(main, std::move(symbols)), atlastest::atlas(SPRITES),
                           atlastest::image(128, 256, SPRITES, COLORS));
  }
  // A 15-frame animation labelled "idle" at 0 and "sing" at 10; the dot
  // moves one pixel right per frame.
  void writeDancer(const std::string& key) {
    std::vector<Value> keyframes;
    // Each keyframe lasts one frame and only two carry a label, so frames 1 to 9 belong to "idle"
    // and 11 to 14 to "sing".
    for (int32_t f = 0; f < 15; ++f)
      keyframes.push_back(keyframe(f, 1, {piece("dot", f, 0)}, f == 0 ? "idle" : (f == 10 ? "sing" : "")));
    write(key, symbol("main", {layer("L", keyframes)}));
  }
  // A frame without a name shows as "?", so it fails the comparison visibly instead of being
  // skipped.
  static std::vector<std::string> names(const AtlasFrameMaker::CollectionRef& c) {
    std::vector<std::string> out;
    for (auto& f : c->frames) out.push_back(f->name.value_or("?"));
    return out;
  }
  static bool traced(const std::string& part) {
    for (const std::string& line : gametest::traces())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

// The numbers start again at each label: ten idle frames, then sing0 for timeline frame 10. Widths
// grow with the dot, which is 4 wide: at x = 3 the frame is 7 wide, at x = 10 it is 14.
TEST_F(AtlasFrameMakerTest, EveryLabelBecomesNumberedFrames) {
  writeDancer("dancer");
  auto frames = AtlasFrameMaker::construct("dancer");
  ASSERT_TRUE(frames);
  std::vector<std::string> expected;
  for (int32_t i = 0; i < 10; ++i) expected.push_back("idle" + std::to_string(i));
  for (int32_t i = 0; i < 5; ++i) expected.push_back("sing" + std::to_string(i));
  EXPECT_EQ(names(frames), expected);

  // Each frame its own graphic; all share the origin, so the dot moves.
  auto idle3 = frames->getByName("idle3");
  auto sing0 = frames->getByName("sing0");
  ASSERT_TRUE(idle3 && sing0);
  EXPECT_NE(idle3->get_parent(), sing0->get_parent());
  EXPECT_EQ(idle3->frame->width, 7);
  EXPECT_EQ(idle3->get_parent()->bitmap->getPixel32(3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(idle3->get_parent()->bitmap->getPixel32(2, 0), 0u);
  // Source size comes from where the label starts, not from the frame itself: idle0 has the dot at
  // 0, giving 4 even for idle3, and sing0 has it at 10, giving 14.
  EXPECT_EQ(idle3->sourceSize->x, 4) << "the label's first frame";
  EXPECT_EQ(sing0->sourceSize->x, 14);
  EXPECT_EQ(sing0->frame->width, 14);

  // Empties the trace list, so the check below sees only the second call.
  gametest::traces().clear();
  // A label the export does not have adds no frames and does not make the call fail.
  auto picked = AtlasFrameMaker::construct("dancer", std::vector<std::string>{"sing", "nothing"});
  ASSERT_TRUE(picked);
  EXPECT_EQ(names(picked), (std::vector<std::string>{"sing0", "sing1", "sing2", "sing3", "sing4"}));
  EXPECT_TRUE(traced("Creating :[sing,nothing]"));
}

// The bitmap runs from the origin to the furthest right and bottom edges, so the empty space
// before the body stays in it.
TEST_F(AtlasFrameMakerTest, FramesKeepTheOriginAndCutWhatLiesBeforeIt) {
  // The body at (30, 40) tinted and half transparent inside a nested
  // symbol; a second piece far up and left is cut off.
  Value tint = Value(platform::rt::Record::of({{"RedMultiplier", Value(0)}, {"alphaMultiplier", Value(0.5)}}));
  write("placed", symbol("main", {layer("L", {keyframe(0, 2, {instance("holder", matrix(1, 0, 0, 1, 30, 40),
                                                                          {{"color", tint}}),
                                                                 piece("dot", -50, -50)},
                                                          "still"),
                                               keyframe(2, 1, {piece("dot", -60, -60)}, "gone")})}),
        {symbol("holder", {layer("L", {keyframe(0, 1, {piece("body", 0, 0)})})})});
  auto frames = AtlasFrameMaker::construct("placed");
  ASSERT_TRUE(frames);
  EXPECT_EQ(names(frames), (std::vector<std::string>{"still0", "still1"})) << "nothing right of the origin: no frame";
  auto bitmap = frames->getByName("still0")->get_parent()->bitmap;
  // The body's offset plus its size: 30 + 100 = 130 wide and 40 + 200 = 240 high. The dot at (-50,
  // -50) adds nothing.
  ASSERT_EQ(bitmap->get_width(), 130);
  ASSERT_EQ(bitmap->get_height(), 240);
  // One pixel left of the body's first column, and below it one pixel above its first row; both
  // must still be transparent.
  EXPECT_EQ(bitmap->getPixel32(29, 100), 0u);
  EXPECT_EQ(bitmap->getPixel32(60, 39), 0u);
  uint32_t inside = bitmap->getPixel32(80, 140);
  // Half of 255 is 127.5, so a small tolerance allows for rounding either way.
  EXPECT_NEAR(static_cast<int>(inside >> 24), 128, 2);
  EXPECT_EQ((inside >> 16) & 0xFF, 0u) << "red multiplied away";
  // Green and blue come back at full strength, 0x40 and 0xC0, because the pixel is read with its
  // alpha kept apart from its colour.
  EXPECT_EQ(inside & 0xFFFF, 0x40C0u);
}

// The second bake must not be spoiled by anything the first one left behind, so the pixels are
// compared and not just the sizes.
TEST_F(AtlasFrameMakerTest, BakingTheSameExportAgainGivesTheSameFrames) {
  writeDancer("again");
  auto first = AtlasFrameMaker::construct("again");
  auto second = AtlasFrameMaker::construct("again");
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->get_numFrames(), second->get_numFrames());
  for (int32_t i = 0; i < first->get_numFrames(); ++i) {
    auto a = first->frames[i]->get_parent()->bitmap, b = second->frames[i]->get_parent()->bitmap;
    ASSERT_EQ(a->get_width(), b->get_width()) << i;
    EXPECT_EQ(a->pixelData(), b->pixelData()) << i;
    // The last column of row 0 belongs to the dot in every frame. Without this check two equally
    // blank bitmaps would pass as the same.
    EXPECT_GT(b->getPixel32(b->get_width() - 1, 0) >> 24, 0u) << "not blank: " << i;
  }
  // While a sprite shows the frames, the cache's clean-ups leave every
  // frame's graphic; once it lets go they all go.
  auto sprite = make<flixel::FlxSprite>();
  sprite->set_frames(first);
  auto frame3 = first->frames[3];
  // The sprite holds the collection but shows one frame at a time; frame 3 is checked because the
  // use has to protect the graphics of frames not on screen too.
  flixel::FlxG::bitmap->clearCache();
  ASSERT_TRUE(frame3->get_parent());
  EXPECT_EQ(frame3->get_parent()->bitmap->get_width(), 7);
  sprite->destroy();
  flixel::FlxG::bitmap->clearCache();
  // With the sprite destroyed nothing holds the graphics, so the same clean-up now removes them
  // and the frame loses its parent.
  EXPECT_FALSE(frame3->get_parent());
}

TEST_F(AtlasFrameMakerTest, SplitAndBrokenExportsGiveNothingWithATrace) {
  writeDancer("split");
  // A numbered spritemap file marks a split export, and its presence alone is enough for a
  // refusal. Animation.json is spoiled as well, so that the order of the two checks shows in the
  // traces.
  gametest::writeFile(folder.assets + "/images/split/spritemap1.json", "{}");
  gametest::writeFile(folder.assets + "/images/split/Animation.json", "not json");
  EXPECT_FALSE(AtlasFrameMaker::construct("split"));
  EXPECT_TRUE(traced("Only Spritemaps made with Adobe Animate 2018 are supported"));
  EXPECT_FALSE(traced("not valid JSON")) << "refused before reading Animation.json";

  // Each export starts out whole and then loses or spoils one file, so the trace can only be about
  // that one.
  writeDancer("noAtlas");
  std::filesystem::remove(folder.assets + "/images/noAtlas/spritemap.json");
  writeDancer("noImage");
  std::filesystem::remove(folder.assets + "/images/noImage/spritemap.png");
  writeDancer("badJson");
  gametest::writeFile(folder.assets + "/images/badJson/Animation.json", "{\"ANIMATION\": ");
  writeDancer("noDictionary");
  gametest::writeFile(folder.assets + "/images/noDictionary/Animation.json", "{\"ANIMATION\": {}}");
  struct Case {
    const char* key;
    const char* trace;
  } cases[] = {{"missing", "images/missing/Animation.json\" is missing"},
               {"noAtlas", "images/noAtlas/spritemap.json\" is missing"},
               {"noImage", "images/noImage/spritemap.png\" is missing"},
               {"badJson", "images/badJson/Animation.json\" is not valid JSON"},
               {"noDictionary", "Animation.json"}};
  for (const Case& k : cases) {
    // Every case must give its own trace; an older line with the same words would otherwise hide a
    // silent failure.
    gametest::traces().clear();
    EXPECT_FALSE(AtlasFrameMaker::construct(k.key)) << k.key;
    EXPECT_TRUE(traced(k.trace)) << k.key;
  }
}

// The song play is only constructed, never started, so the test supplies the debug group itself
// and sets PlayState::instance by hand.
TEST_F(AtlasFrameMakerTest, TheSplitMessageAlsoGoesToARunningSongPlay) {
  writeDancer("split");
  gametest::writeFile(folder.assets + "/images/split/spritemap1.json", "{}");
  auto play = make<PlayState>();
  play->luaDebugGroup = make<flixel::group::FlxTypedGroup<flixel::text::FlxText>>();
  PlayState::instance = play;
  EXPECT_FALSE(AtlasFrameMaker::construct("split"));
  // Reset before the ASSERT below, which leaves the test at once on failure and would leave the
  // static pointer set for later tests.
  PlayState::instance = nullptr;
  ASSERT_EQ(play->luaDebugGroup->members.size(), 1u);
  EXPECT_EQ(play->luaDebugGroup->members[0]->get_text(), "Only Spritemaps made with Adobe Animate 2018 are supported");
  play->luaDebugGroup->destroy();
}

// The mod holds only the picture; both JSON files still come from the assets. Each file is
// therefore looked up on its own, and a mod can repaint an export without copying its animation.
TEST_F(AtlasFrameMakerTest, AModsImageIsTakenFromTheModFolders) {
  writeDancer("modded");
  Paths::currentModDirectory = "modA";
  auto modImage = atlastest::image(128, 256, SPRITES, {0xFF2040C0u, 0xFF00FF00u});
  gametest::makeParent(folder.root + "/mods/modA/images/modded/spritemap.png");
  modImage->savePng(folder.root + "/mods/modA/images/modded/spritemap.png");
  auto frames = AtlasFrameMaker::construct("modded");
  ASSERT_TRUE(frames);
  auto bitmap = frames->getByName("idle0")->get_parent()->bitmap;
  // In idle0 the dot sits at the origin, so pixel (0, 0) shows which picture was used: green from
  // the mod, white from the assets.
  EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF00FF00u) << "the mod's dot";
}

// The frames named after labels serve as animation prefixes: "idle" collects ten frames, and
// "singLEFT" is built from the five "sing" frames.
TEST_F(AtlasFrameMakerTest, ACharacterPlaysAnExportAsItsAtlas) {
  writeDancer("characters/exported");
  folder.writeCharacter("exported", "{\"image\": \"characters/exported\", \"scale\": 1, \"healthicon\": \"face\","
                                    " \"animations\": [" +
                                        gameplaytest::animEntry("idle", "idle", "\"fps\": 10") + ", " +
                                        gameplaytest::animEntry("singLEFT", "sing") + "]}");
  auto c = make<Character>(0, 0, std::string("exported"));
  EXPECT_EQ(c->imageFile, "characters/exported");
  // An animation is already playing once the constructor returns, with no playAnim call from the
  // test.
  ASSERT_TRUE(c->animation->get_curAnim());
  EXPECT_EQ(c->animation->get_curAnim()->name, "idle");
  EXPECT_EQ(c->animation->get_curAnim()->get_numFrames(), 10);
  c->playAnim("singLEFT");
  EXPECT_EQ(c->animation->get_curAnim()->get_numFrames(), 5);
  EXPECT_EQ(c->frame->name, "sing0");
  // A step of 0.05 seconds moves the animation on by exactly one frame.
  c->update(0.05);
  EXPECT_EQ(c->frame->name, "sing1");

  // A refused export falls back to the default character.
  writeDancer("characters/split");
  gametest::writeFile(folder.assets + "/images/characters/split/spritemap1.json", "{}");
  folder.writeCharacter("splitter", "{\"image\": \"characters/split\", \"healthicon\": \"mine\"}");
  // Only the look falls back: the image is the default character's, while curCharacter keeps the
  // name that was asked for.
  auto fallback = make<Character>(0, 0, std::string("splitter"));
  EXPECT_EQ(fallback->imageFile, "characters/BOYFRIEND");
  EXPECT_EQ(fallback->curCharacter, "splitter");
}
