// Script-made sprites and texts: tags without dots, the place behind the
// characters, animations from index lists, camera and blend names, pixels,
// texts with their style, the game-over overlay's list, the deprecated
// aliases, and sizes from scripts held within what a texture takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameOverSubstate.h"
#include "LuaTestSupport.h"
#include "ModchartSprite.h"
#include "ModchartText.h"
#include "engine/system/FlxAssets.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr const char* kSpriteProbe = R"lua(
  function onCreate() luaDebugMode = true end
  function eval(code) return assert(loadstring("return " .. code))() end
  function run(code) assert(loadstring(code))() end
)lua";

class GroovakLuaSpritesTest : public luatest::LuaTest {
 protected:
  void SetUp() override {
    luatest::LuaTest::SetUp();
    // Four frames of 8x8 named "lamp glow"; the index lists and frame counts below rely on there
    // being four.
    gameplaytest::writeAtlas("assets", "lamp", {{"lamp glow", 4, 8, 8}});
    // A 4x4 picture of opaque white: pixel reads at x = 0 to 3 are inside it and x = 4 is the
    // first outside.
    gametest::writePng("assets/images/white.png", 4, 4, 0xFFFFFFFFu);
    startPlay();
    probe = script("t/sprites.lua", kSpriteProbe);
  }
  Value eval(const std::string& code) { return probe->call("eval", args({Value(code)})); }
  void run(const std::string& code) { probe->call("run", args({Value(code)})); }
  // Looks in the play state's map under the literal tag, so a dotted tag finds nothing unless it
  // was stored with its dot. Null means that the tag holds no sprite.
  Ref<ModchartSprite> sprite(const std::string& tag) {
    const Value* v = play->modchartSprites->find(tag);
    return v ? v->as<ModchartSprite>() : nullptr;
  }
  Ref<ModchartText> text(const std::string& tag) {
    const Value* v = play->modchartTexts->find(tag);
    return v ? v->as<ModchartText>() : nullptr;
  }
  // Gives the object's place in the group's drawing order, or -1 when it isn't there. Objects are
  // compared by address. A null object would match an empty slot, so assert the object first where
  // its absence is possible.
  template <class T>
  static int32_t indexIn(const flixel::group::FlxGroup& group, const Ref<T>& object) {
    for (size_t i = 0; i < group.members.size(); ++i)
      if (group.members[i].get() == object.get()) return static_cast<int32_t>(i);
    return -1;
  }
  Ref<GroovakLua> probe;
};

}  // namespace

TEST_F(GroovakLuaSpritesTest, TagsLoseTheirDotsAndARemakeDestroysTheOld) {
  run("makeLuaSprite('my.sprite', 'white', 5, 6); addLuaSprite('mysprite')");
  // This reference keeps the old sprite readable after the remake has put another one under the
  // tag, which is what lets the checks below see that it was destroyed.
  auto first = sprite("mysprite");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->x, 5);
  EXPECT_TRUE(first->get_antialiasing());
  EXPECT_FALSE(play->modchartSprites->find("my.sprite"));
  // In a property path the dot parts the tag from the field, so a tag that kept its own dot could
  // not be told from such a path.
  EXPECT_EQ(eval("getProperty('mysprite.y')"), Value(6.0));
  run("makeLuaSprite('mysprite', '', 0, 0)");
  EXPECT_FALSE(first->get_alive());
  EXPECT_EQ(indexIn(*play, first), -1) << "taken out of the play state";
  EXPECT_FALSE(first->graphic) << "destroyed";
  EXPECT_NE(sprite("mysprite"), first);
  // The new sprite starts as not added even though its predecessor was on screen, so the script
  // has to add it again.
  EXPECT_FALSE(sprite("mysprite")->wasAdded);
}

TEST_F(GroovakLuaSpritesTest, AddedSpritesStandJustBeforeTheCharacters) {
  // Taken before anything is added: the sprite should take over this index and push gfGroup to gf
  // + 1. A second insertion would leave gfGroup at gf + 2.
  const int32_t gf = indexIn(*play, play->gfGroup);
  ASSERT_LT(gf, indexIn(*play, play->dadGroup));
  run("makeLuaSprite('lamp', 'white', 0, 0); addLuaSprite('lamp'); addLuaSprite('lamp')");
  auto lamp = sprite("lamp");
  EXPECT_EQ(indexIn(*play, lamp), gf) << "added once, just before gfGroup";
  EXPECT_EQ(indexIn(*play, play->gfGroup), gf + 1);
  EXPECT_TRUE(lamp->wasAdded);
  run("addLuaSprite('lamp2', true)");  // no such tag
  // With false the sprite only leaves the screen and its tag stays usable, so the next call can
  // add it again; without the argument, further down, the tag goes too.
  run("removeLuaSprite('lamp', false)");
  EXPECT_EQ(indexIn(*play, lamp), -1);
  EXPECT_TRUE(lamp->get_alive()) << "kept under its tag";
  run("addLuaSprite('lamp', true)");
  EXPECT_EQ(indexIn(*play, lamp), static_cast<int32_t>(play->members.size()) - 1) << "in front: at the end";
  run("removeLuaSprite('lamp')");
  EXPECT_FALSE(sprite("lamp"));
  EXPECT_EQ(indexIn(*play, lamp), -1);

  // The drawing order of tags never added.
  run("makeLuaSprite('loose', '', 0, 0)");
  EXPECT_EQ(eval("getObjectOrder('loose')"), Value(-1));
  // Setting the order puts a sprite that was never added into the play state, at index 0, without
  // going through addLuaSprite.
  run("setObjectOrder('loose', 0)");
  EXPECT_EQ(indexIn(*play, sprite("loose")), 0);
  EXPECT_FALSE(sprite("loose")->wasAdded) << "setObjectOrder leaves the flag";
}

TEST_F(GroovakLuaSpritesTest, DuringTheGameOverSpritesJoinTheOverlayAndLeaveIt) {
  auto over = platform::rt::make<GameOverSubstate>(0, 0, 0, 0);
  GameOverSubstate::instance = over.get();
  play->isDead = true;
  run("makeLuaSprite('ghost', 'white', 0, 0); addLuaSprite('ghost')");
  auto ghost = sprite("ghost");
  const int32_t at = indexIn(*over, ghost);
  ASSERT_GE(at, 0);
  EXPECT_EQ(indexIn(*over, over->boyfriend), at + 1) << "just behind the overlay's character";
  EXPECT_EQ(indexIn(*play, ghost), -1);
  // Remaking the tag takes it out of the overlay that still draws it.
  run("makeLuaSprite('ghost', '', 0, 0)");
  EXPECT_EQ(indexIn(*over, ghost), -1);
  EXPECT_FALSE(ghost->get_alive());
  // A sprite added in front during the game over leaves the overlay even
  // after the player came back.
  run("makeLuaSprite('front', '', 0, 0); addLuaSprite('front', true)");
  auto front = sprite("front");
  EXPECT_EQ(indexIn(*over, front), static_cast<int32_t>(over->members.size()) - 1);
  // With the flag cleared first, a removal that looked only at isDead would search the play state
  // and leave the sprite in the overlay's list.
  play->isDead = false;
  run("removeLuaSprite('front', false)");
  EXPECT_EQ(indexIn(*over, front), -1);
  EXPECT_FALSE(front->wasAdded);
  // The static pointer would otherwise outlive the overlay made in this test and reach the tests
  // that follow.
  GameOverSubstate::instance = static_cast<GameOverSubstate*>(nullptr);
}

TEST_F(GroovakLuaSpritesTest, AnimationsFromPrefixesAndIndexLists) {
  run("makeAnimatedLuaSprite('lamp', 'lamp', 0, 0)");
  auto lamp = sprite("lamp");
  ASSERT_TRUE(lamp->frames);
  // The list is split at commas and each piece is trimmed: " 0", " 1", "2", "" and "3 " give 0, 1,
  // 2, 0 and 3. An empty piece counts as frame 0 rather than being skipped.
  run("addAnimationByIndices('lamp', 'some', 'lamp glow', ' 0, 1,2,,3 ', 12)");
  auto some = lamp->animation->getByName("some");
  ASSERT_TRUE(some);
  EXPECT_EQ(some->frames->items, (std::vector<int32_t>{0, 1, 2, 0, 3}));
  EXPECT_FALSE(some->looped);
  EXPECT_EQ(lamp->animation->get_curAnim(), some) << "the first animation plays at once";
  run("addAnimationByPrefix('lamp', 'glow', 'lamp glow', 12)");
  EXPECT_EQ(lamp->animation->get_curAnim(), some) << "later ones do not";
  EXPECT_TRUE(lamp->animation->getByName("glow")->looped);
  run("objectPlayAnimation('lamp', 'glow', true)");
  EXPECT_EQ(lamp->animation->get_curAnim()->name, "glow");
  // A packer atlas by its kind, a Sparrow atlas for an unknown kind.
  gameplaytest::writeAtlas("assets", "packed", {{"p", 2, 4, 4}}, true);
  run("makeAnimatedLuaSprite('p', 'packed', 0, 0, 'PACKER')");
  ASSERT_TRUE(sprite("p")->frames);
  EXPECT_EQ(sprite("p")->frames->frames.size(), 2u);
  run("makeAnimatedLuaSprite('j', 'lamp', 0, 0, 'json')");
  EXPECT_EQ(sprite("j")->frames->frames.size(), 4u);
}

TEST_F(GroovakLuaSpritesTest, CameraBlendCentreAndPixels) {
  run("makeLuaSprite('s', 'white', 0, 0)");
  auto s = sprite("s");
  struct CameraRow {
    const char* name;
    Ref<flixel::FlxCamera> camera;
  };
  // Names match in any case, and the HUD rows show that "cam" in front is optional. Only a whole
  // name counts: "hudd" is not taken for the HUD and falls back to the game camera, as the empty
  // name does.
  for (const CameraRow& row : std::vector<CameraRow>{{"HUD", play->camHUD}, {"camHUD", play->camHUD},
                                                     {"other", play->camOther}, {"", play->camGame},
                                                     {"game", play->camGame}, {"hudd", play->camGame}}) {
    EXPECT_EQ(eval(std::string("setObjectCamera('s', '") + row.name + "')"), Value(true)) << row.name;
    // One entry means that the call replaces the camera list; appending would make it grow with
    // each row.
    ASSERT_EQ(s->get_cameras()->get_length(), 1) << row.name;
    EXPECT_EQ(s->get_cameras()->at(0), row.camera) << row.name;
  }
  EXPECT_EQ(eval("setObjectCamera('nobody', 'hud')"), Value(false));
  using platform::display::BlendMode;
  // Blend names are trimmed and compared without case, and an unknown one such as "multiplyy"
  // becomes NORMAL while the call still returns true. The doubled backslashes leave \t and \n for
  // Lua to turn into characters, since a bare line break inside a quoted Lua string would not
  // compile.
  for (const auto& [name, mode] : std::vector<std::pair<const char*, BlendMode>>{
           {" Multiply ", BlendMode::MULTIPLY}, {"normal", BlendMode::NORMAL}, {"multiplyy", BlendMode::NORMAL},
           {"\\tADD\\n", BlendMode::ADD}, {"subtract", BlendMode::SUBTRACT}}) {
    EXPECT_EQ(eval(std::string("setBlendMode('s', '") + name + "')"), Value(true)) << name;
    EXPECT_EQ(s->get_blend(), std::optional<BlendMode>(mode)) << name;
  }
  EXPECT_EQ(eval("setBlendMode('nobody', 'add')"), Value(false));

  s->setPosition(3, 4);
  run("screenCenter('s', 'X')");
  EXPECT_DOUBLE_EQ(s->x, (flixel::FlxG::width - s->get_width()) / 2);
  EXPECT_DOUBLE_EQ(s->y, 4) << "horizontally only";
  run("screenCenter('s')");
  EXPECT_DOUBLE_EQ(s->y, (flixel::FlxG::height - s->get_height()) / 2);

  EXPECT_EQ(eval("getPixelColor('s', 1, 1)"), Value(-1)) << "opaque white";
  EXPECT_EQ(eval("getPixelColor('s', 4, 0)"), Value(0)) << "outside the bitmap";
  EXPECT_EQ(eval("getPixelColor('s', -1, 0)"), Value(0));
  run("makeLuaSprite('bare', '', 0, 0)");
  EXPECT_EQ(eval("getPixelColor('bare', 0, 0)"), Value(0)) << "no graphic of its own";
  run("makeGraphic('s', 2, 2, '0x00FFFFFF')");
  EXPECT_EQ(eval("getPixelColor('s', 0, 0)"), Value(0)) << "transparent";
}

TEST_F(GroovakLuaSpritesTest, GraphicColoursAndSizes) {
  run("makeLuaSprite('g', '', 0, 0)");
  auto g = sprite("g");
  struct Row {
    const char* color;
    uint32_t pixel;
  };
  // The rows fit a reading that puts 0xFF before a text without "0x" and stops at the first
  // character that is no hex digit. "FF0000" becomes 0xFFFF0000; "#FF0000" stops at once and
  // leaves 0x000000FF, as do empty and nil. "0xFF0000" is taken as written, so its alpha is 0.
  // "80FF0000" would need ten digits, more than 32 bits hold, and ends with every bit set.
  for (const Row& row : std::vector<Row>{{"'FF0000'", 0xFFFF0000u}, {"'0xFF0000'", 0x00FF0000u},
                                         {"'#FF0000'", 0x000000FFu}, {"''", 0x000000FFu}, {"nil", 0x000000FFu},
                                         {"'80FF0000'", 0xFFFFFFFFu}}) {
    run(std::string("makeGraphic('g', 3, 2, ") + row.color + ")");
    EXPECT_EQ(g->get_pixels()->getPixel32(0, 0), row.pixel) << row.color;
  }
  // Sizes from scripts stay within one texture, with a script message.
  int32_t most = flixel::system::FlxAssets::maxTextureSize();
  // Without a positive limit to go by, the bound expected here is 16384.
  if (most <= 0) most = 16384;
  run("makeGraphic('g', 0, -5, 'FFFFFF')");
  EXPECT_EQ(g->get_pixels()->get_width(), 1);
  EXPECT_EQ(g->get_pixels()->get_height(), 1);
  EXPECT_GE(gametest::countTraces("makeGraphic: height -5 is out of range, 1 is used"), 1);
  run("makeGraphic('g', 2, 100000000, 'FFFFFF')");
  EXPECT_EQ(g->get_pixels()->get_height(), most);

  // The graphic is 2 wide, so a width of 20 means a scale of 10. get_width reads the hitbox, hence
  // the updateHitbox call before the check.
  run("setGraphicSize('g', 20); updateHitbox('g')");
  EXPECT_DOUBLE_EQ(g->get_width(), 20);
  run("scaleObject('g', 0.5, 2)");
  EXPECT_DOUBLE_EQ(g->scale->x, 0.5);
  // scaleObject brings the hitbox along without a separate call: the graphic is as high as the
  // limit and scaled by 2.
  EXPECT_DOUBLE_EQ(g->get_height(), 2 * most);
  run("setScrollFactor('g', 0.9, 0.8)");
  EXPECT_DOUBLE_EQ(g->scrollFactor->x, 0.9);
  run("setScrollFactor('boyfriend', 0.5, 0.5)");
  EXPECT_DOUBLE_EQ(play->boyfriend->scrollFactor->y, 0.5) << "a field of the base object";
  run("scaleObject('nobody', 1, 1)");
  EXPECT_GE(gametest::countTraces("Couldnt find object: nobody"), 1);
  // A group member without a hitbox, a missing member or field: nothing.
  run("updateHitboxFromGroup('nothingHere', 0); updateHitboxFromGroup('strumLineNotes', 99)");
  EXPECT_EQ(eval("isColliding('g', 'nobody')"), Value(false));
}

TEST_F(GroovakLuaSpritesTest, ContentNamesStayInsideTheContentFolders) {
  for (const char* image : {"../secret", "/etc/image", "a/../../b"}) {
    // Emptied for each path so that the count below can come only from this one.
    gametest::traces().clear();
    run(std::string("makeLuaSprite('x', '") + image + "', 0, 0)");
    EXPECT_GE(gametest::countTraces(std::string("\"") + image +
                                    "\" is refused: it leads outside the content folders"),
              1)
        << image;
    ASSERT_TRUE(sprite("x")) << "stored all the same, without a graphic";
    EXPECT_FALSE(sprite("x")->graphic);
  }
}

TEST_F(GroovakLuaSpritesTest, TheDeprecatedAliasesReachTagsOnly) {
  run("luaDeprecatedWarnings = true; makeLuaSprite('t', '', 0, 0)");
  run("luaSpriteMakeGraphic('t', 2, 2, 'FF0000')");
  EXPECT_EQ(sprite("t")->get_pixels()->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_GE(gametest::countTraces("luaSpriteMakeGraphic is deprecated! Use makeGraphic instead"), 1);
  run("scaleLuaSprite('t', 3, 3); setLuaSpriteScrollFactor('t', 0, 0)");
  EXPECT_DOUBLE_EQ(sprite("t")->scale->x, 3);
  EXPECT_DOUBLE_EQ(sprite("t")->scrollFactor->x, 0);
  EXPECT_EQ(eval("setLuaSpriteCamera('t', 'hud')"), Value(true));
  EXPECT_EQ(eval("setLuaSpriteCamera('boyfriend', 'hud')"), Value(false)) << "fields are not tags here";
  EXPECT_GE(gametest::countTraces("Lua sprite with tag: boyfriend doesn't exist!"), 1);
  // The character may start with a scale other than 1, so it is compared with its own earlier
  // value.
  const double before = play->boyfriend->scale->x;
  run("scaleLuaSprite('boyfriend', 7, 7); luaSpritePlayAnimation('boyfriend', 'singUP', true)");
  EXPECT_DOUBLE_EQ(play->boyfriend->scale->x, before);
  run("setPropertyLuaSprite('t', 'alpha', 0.25)");
  EXPECT_EQ(eval("getPropertyLuaSprite('t', 'alpha')"), Value(0.25));
  EXPECT_TRUE(eval("getPropertyLuaSprite('boyfriend', 'alpha')").isNull());
  // The notices keep quiet without the warnings.
  gametest::traces().clear();
  run("luaDeprecatedWarnings = false; scaleLuaSprite('t', 1, 1)");
  // An earlier scaleLuaSprite call traced this same notice, so the 0 holds only because the list
  // was emptied just before.
  EXPECT_EQ(gametest::countTraces("scaleLuaSprite is deprecated! Use scaleObject instead"), 0);
}

TEST_F(GroovakLuaSpritesTest, ANewTextIsStyledAndShownOnce) {
  run("makeLuaText('my.text', 'Lamplight', 300, 10, 20)");
  EXPECT_FALSE(text("my.text"));
  auto t = text("mytext");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->get_text(), "Lamplight");
  EXPECT_EQ(t->get_size(), 16);
  // Only the RGB part is compared here; the mask drops the alpha.
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(t->get_color())) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(t->get_alignment(), "center");
  EXPECT_EQ(t->get_borderStyle(), flixel::text::FlxTextBorderStyle::OUTLINE);
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(t->get_borderColor())), 0xFF000000u);
  EXPECT_DOUBLE_EQ(t->get_borderSize(), 2);
  EXPECT_EQ(t->get_font(), "assets/fonts/vcr.ttf");
  ASSERT_EQ(t->get_cameras()->get_length(), 1);
  EXPECT_EQ(t->get_cameras()->at(0), play->camHUD);
  EXPECT_DOUBLE_EQ(t->scrollFactor->x, 0);
  EXPECT_DOUBLE_EQ(t->scrollFactor->y, 0);
  EXPECT_FALSE(t->wasAdded);

  run("addLuaText('mytext'); addLuaText('mytext')");
  // Counted entry by entry because indexIn stops at the first match and would not notice a second
  // one.
  int count = 0;
  for (const auto& m : play->members) count += m.get() == t.get();
  EXPECT_EQ(count, 1);
  run("setTextColor('mytext', 'FFB040'); setTextSize('mytext', 24); removeLuaText('mytext', false)");
  EXPECT_EQ(indexIn(*play, t), -1);
  run("addLuaText('mytext')");
  EXPECT_GE(indexIn(*play, t), 0) << "shown again";
  EXPECT_EQ(t->get_size(), 24) << "with its style";
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(t->get_color())) & 0xFFFFFFu, 0xFFB040u);
  run("makeLuaText('mytext', 'again', 0, 0, 0)");
  EXPECT_EQ(indexIn(*play, t), -1) << "a remake takes the old text off the screen";
  EXPECT_FALSE(t->get_alive());
}

TEST_F(GroovakLuaSpritesTest, TextFunctionsAndTheirNotFoundValues) {
  run("makeLuaText('t', 'abc', 0, 0, 0)");
  auto t = text("t");
  EXPECT_EQ(eval("getTextSize('none')"), Value(-1));
  EXPECT_EQ(eval("getTextWidth('none')"), Value(0.0));
  EXPECT_TRUE(eval("getTextString('none')").isNull());
  EXPECT_TRUE(eval("getTextFont('none')").isNull());
  // The Lua quotes belong to the table entries so that the last one can pass a real nil. Names are
  // trimmed and matched in any case; "middle" and nil, which name no alignment, give "left".
  for (const auto& [alignment, expected] : std::vector<std::pair<const char*, const char*>>{
           {"' RIGHT '", "right"}, {"'Center'", "center"}, {"'middle'", "left"}, {"nil", "left"}}) {
    run(std::string("setTextAlignment('t', ") + alignment + ")");
    EXPECT_EQ(t->get_alignment(), expected) << alignment;
  }
  run("setTextString('t', 'lit'); setTextWidth('t', 200); setTextItalic('t', true); setTextBorder('t', 3, '00FF00')");
  EXPECT_EQ(eval("getTextString('t')"), Value("lit"));
  EXPECT_EQ(eval("getTextWidth('t')"), Value(200.0));
  EXPECT_TRUE(t->get_italic());
  EXPECT_DOUBLE_EQ(t->get_borderSize(), 3);
  EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(t->get_borderColor())), 0xFF00FF00u);
  // The play state's own texts by field name: styled, never removed.
  run("setTextString('scoreTxt', 'scored'); removeLuaText('scoreTxt')");
  EXPECT_EQ(play->scoreTxt->get_text(), "scored");
  // The text functions reach the play state's own fields by name, but removal works on tags alone,
  // so scoreTxt stays in the group.
  EXPECT_GE(indexIn(*play, play->scoreTxt), 0);
  EXPECT_EQ(eval("getTextSize('health')"), Value(-1)) << "a field that is no text";
  // Sizes that no text texture holds are held, with a script message.
  run("setTextSize('t', 0)");
  EXPECT_EQ(t->get_size(), 1);
  run("setTextSize('t', 100000000)");
  // The size is held to at most a quarter of 16384, that is 4096, and the width below to at most
  // 16384 itself.
  EXPECT_LE(t->get_size(), 16384 / 4);
  run("setTextWidth('t', 1e12)");
  EXPECT_LE(t->get_fieldWidth(), 16384);
  EXPECT_GE(gametest::countTraces("setTextSize: 0 is out of range, 1 is used"), 1);
}
