// Characters from their files: the file and atlas lookup with its
// fallbacks, the file's conversions and defaults, and the dance, sing,
// special, follow-up and player rules.
#include <gtest/gtest.h>

#include <cmath>

#include "Boyfriend.h"
#include "Character.h"
#include "CharacterDefinition.h"
#include "GameplayObjectsTestSupport.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Reflection.h"

using gameplaytest::animEntry;
using gameplaytest::writeAtlas;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The cases write character files and atlases into a content folder, build a Character or
// Boyfriend by name, and check its fields, playing animation and offset. SetUp supplies one
// "singer" sheet that writeSinger's files refer to, while cases that use "bf" rely on the base
// fixture's content. A file has to be written before the constructor runs, because construction
// reads it and already starts the first idle or dance. Time moves only through explicit update
// calls, so the seconds in each case can be added up by hand.
class CharacterTest : public gameplaytest::GameplayObjectsTest {
 protected:
  // A character "<name>" on its own Sparrow image, with the given extra
  // top-level keys and animation entries.
  void writeSinger(const std::string& name, const std::string& keys, const std::vector<std::string>& anims) {
    std::string list;
    // The separator goes in front of every entry but the first, so an empty anims still gives a
    // valid "[]".
    for (const std::string& a : anims) list += (list.empty() ? "" : ", ") + a;
    // The keys are spliced in as raw JSON. Pass them without a leading or trailing comma: the one
    // before them is added here, and only when there are keys, since a stray comma would make the
    // file malformed.
    folder.writeCharacter(name, "{\"image\": \"singer\"" + (keys.empty() ? "" : ", " + keys) + ", \"animations\": [" +
                                    list + "]}");
  }
  void SetUp() override {
    GameplayObjectsTest::SetUp();
    // A row holds the frame prefix, the number of frames, and the width and height of a frame.
    // Other cases count on these numbers: "idle" gives 3 frames of 80 by 90 in the conversion and
    // scale checks, so a change here moves their expected values.
    writeAtlas(folder.assets, "singer",
               {{"idle", 3, 80, 90},
                {"left", 2, 90, 90},
                {"right", 2, 90, 90},
                {"up", 2, 80, 100},
                {"down", 2, 80, 80},
                {"dl", 3, 80, 90},
                {"dr", 3, 80, 90},
                {"cheer", 2, 80, 90},
                {"hey", 2, 80, 90},
                {"loop", 2, 80, 90}});
  }
  // Gives a text even when nothing plays, so a missing animation shows up as a failed comparison
  // instead of a null dereference.
  static std::string animName(Character& c) {
    auto anim = c.animation->get_curAnim();
    return anim ? anim->name : "<none>";
  }
  // Updates until the current animation has finished (a few seconds at most).
  static void finishAnim(Character& c) {
    // 200 steps of 0.02 s cap the wait at 4 s, which also ends the loop for an animation that
    // never finishes. Something must already be playing, as the current animation is read without
    // a null check.
    for (int i = 0; i < 200 && !c.animation->get_curAnim()->finished; ++i) c.update(0.02);
  }
};

}  // namespace

TEST_F(CharacterTest, ANameWithoutAFileLoadsTheDefaultFileButKeepsTheName) {
  // Names with path parts end the same way as a plain unknown name. Because curCharacter keeps the
  // requested text, comparing it with "bf" does not tell whether a character fell back; imageFile
  // does.
  for (const char* name : {"nobody", "../characters/bf", "/etc/passwd"}) {
    auto c = make<Character>(0, 0, std::string(name));
    EXPECT_EQ(c->curCharacter, name);
    EXPECT_EQ(c->imageFile, "characters/BOYFRIEND") << name;
    EXPECT_EQ(c->healthIcon, "bf");
  }
  // No name at all differs from an unknown one: here curCharacter itself becomes "bf".
  auto unnamed = make<Character>(0, 0, std::nullopt);
  EXPECT_EQ(unnamed->curCharacter, "bf");
}

TEST_F(CharacterTest, TheActiveModsFileComesBeforeTheAssetFile) {
  // Both files carry the same name and image, so the health icon alone tells which of them was
  // read.
  writeSinger("rival", "\"healthicon\": \"packaged\"", {animEntry("idle", "idle")});
  folder.writeCharacter("rival", "{\"image\": \"singer\", \"healthicon\": \"modded\"}", folder.root + "/mods/modA");
  EXPECT_EQ(make<Character>(0, 0, std::string("rival"))->healthIcon, "packaged");
  // The file is looked up at construction, so the same name gives the packaged icon before this
  // assignment and the mod's icon after it.
  Paths::currentModDirectory = "modA";
  EXPECT_EQ(Character::characterFile("rival"), "mods/modA/characters/rival.json");
  EXPECT_EQ(make<Character>(0, 0, std::string("rival"))->healthIcon, "modded");
}

TEST_F(CharacterTest, TheAtlasKindFollowsTheDescriptionFilesBesideTheImage) {
  // The last argument asks for a packer description in place of the Sparrow one that "singer" has.
  writeAtlas(folder.assets, "sheetPacked", {{"idle", 1, 10, 10}}, true);
  writeAtlas(folder.assets, "exported", {{"idle", 1, 10, 10}}, true);
  // "exported" now has a packer description and an Animation.json; the expected kind "texture"
  // shows that Animation.json wins.
  gametest::writeFile(folder.assets + "/images/exported/Animation.json", "{}");
  // No image or atlas description is written for this one, so Animation.json alone is enough to
  // decide the kind.
  gametest::writeFile(folder.assets + "/images/onlyExport/Animation.json", "{}");
  // This sheet lies directly in the mods folder, not in a named mod's, and its description must be
  // found there too.
  writeAtlas(folder.root + "/mods", "modPacked", {{"idle", 1, 10, 10}}, true);
  struct Case {
    const char* image;
    const char* kind;
  } cases[] = {{"singer", "sparrow"},        {"sheetPacked", "packer"},  {"exported", "texture"},
               {"onlyExport", "texture"},    {"modPacked", "packer"},    {"nothingHere", "sparrow"}};
  // The kind comes from looking for description files, not from loading the image: "nothingHere"
  // has no files at all and still answers "sparrow", the kind left when no other matches.
  for (const Case& k : cases) EXPECT_EQ(Character::atlasKind(k.image), k.kind) << k.image;
}

TEST_F(CharacterTest, APackerAtlasCharacterLoadsItsFrames) {
  writeAtlas(folder.assets, "packed", {{"packed idle", 4, 60, 70}}, true);
  // The animation's own name and its frame prefix differ on purpose: "idle" must be filled from
  // the frames called "packed idle".
  folder.writeCharacter("packed", "{\"image\": \"packed\", \"animations\": [" + animEntry("idle", "packed idle") + "]}");
  auto c = make<Character>(0, 0, std::string("packed"));
  EXPECT_EQ(c->imageFile, "packed");
  // No animation was asked for, so "idle" plays because construction starts it. The 4 frames and
  // the width of 60 below come from the atlas row above.
  EXPECT_EQ(animName(*c), "idle");
  EXPECT_EQ(c->animation->get_curAnim()->get_numFrames(), 4);
  EXPECT_DOUBLE_EQ(c->get_width(), 60);
}

TEST_F(CharacterTest, CharactersWithoutUsableFramesFallBackToTheDefaultCharacter) {
  // The sheet itself is complete, but the Animation.json beside it makes the kind "texture", and
  // that path yields no frames here.
  writeAtlas(folder.assets, "exported", {{"idle", 1, 10, 10}}, true);
  gametest::writeFile(folder.assets + "/images/exported/Animation.json", "{}");
  // An image with no description beside it counts as Sparrow, and then the description turns out
  // to be absent.
  gametest::writePng(folder.assets + "/images/noDescription.png", 20, 20, 0xFF00FF00);
  struct Case {
    const char* image;
    const char* trace;
  } cases[] = {
      {"exported", "gives no frames"},
      {"noDescription", "has no atlas description"},
      {"noImage", "is missing"},
  };
  for (const Case& k : cases) {
    // Cleared for each row, so that a matching line can only come from this row's load.
    gametest::traces().clear();
    // The same name is rewritten for each row, which works because each construction reads the
    // file again. The icon "mine" marks the broken file: it must not survive into the fallback.
    folder.writeCharacter("broken", std::string("{\"image\": \"") + k.image + "\", \"healthicon\": \"mine\"}");
    auto c = make<Character>(0, 0, std::string("broken"));
    EXPECT_EQ(c->curCharacter, "broken");
    EXPECT_EQ(c->imageFile, "characters/BOYFRIEND") << k.image;
    EXPECT_EQ(c->healthIcon, "bf") << "the whole default character, not just its image";
    EXPECT_EQ(animName(*c), "idle");
    bool traced = false;
    // One line containing the text is enough; a fallback may trace other lines as well.
    for (const std::string& line : gametest::traces()) traced = traced || line.find(k.trace) != std::string::npos;
    EXPECT_TRUE(traced) << k.image;
  }
}

TEST_F(CharacterTest, TheScaleResizesFromTheFirstFrame) {
  // The new width is cut to a whole number and the height follows from that width. For 0.333, 80 *
  // 0.333 = 26.64 becomes 26, the real factor is 26 / 80 = 0.325, and the height is 90 * 0.325 =
  // 29.25 rather than 29.97. The field jsonScale still reports 0.333, so it is not always the
  // exact drawn scale.
  struct Case {
    const char* scale;
    double jsonScale;
    double width;
    double height;
  } cases[] = {
      {"\"scale\": 1,", 1, 80, 90},
      {"\"scale\": 0.5,", 0.5, 40, 45},
      {"\"scale\": 0.333,", 0.333, 26, 90 * 26.0 / 80},
      {"", 1, 80, 90},
  };
  for (const Case& k : cases) {
    folder.writeCharacter("sized", std::string("{") + k.scale + "\"image\": \"singer\", \"animations\": [" +
                                       animEntry("idle", "idle") + "]}");
    auto c = make<Character>(0, 0, std::string("sized"));
    EXPECT_DOUBLE_EQ(c->jsonScale, k.jsonScale) << k.scale;
    EXPECT_DOUBLE_EQ(c->get_width(), k.width) << k.scale;
    // The height passes through a division by the width, so it is compared with a small tolerance.
    EXPECT_NEAR(c->get_height(), k.height, 1e-9) << k.scale;
  }
}

TEST_F(CharacterTest, TheFilesValuesAreConvertedAsTheFormatSays) {
  // Each entry bends one rule of the format: a list that is empty or too short, a real where a
  // whole number is used, a number where a flag is used, or one offset value too many.
  writeSinger("conv", "\"healthbar_colors\": [1, 2], \"sing_duration\": 6.5, \"flip_x\": 1",
              {animEntry("idle", "idle", "\"indices\": []"), animEntry("singLEFT", "left", "\"offsets\": [5]"),
               animEntry("singUP", "up", "\"fps\": 12.9, \"loop\": 2, \"indices\": [1, 0]"),
               animEntry("singDOWN", "down", "\"loop\": 0, \"offsets\": [1.5, -2, 9]")});
  auto c = make<Character>(0, 0, std::string("conv"));
  EXPECT_EQ(c->healthColorArray, (std::vector<int32_t>{255, 0, 0})) << "two entries are not a colour";
  EXPECT_DOUBLE_EQ(c->singDuration, 6.5);
  // The number 1 counts as true. For a character that is not a player, flipX and originalFlipX
  // agree.
  EXPECT_TRUE(c->flipX);
  EXPECT_TRUE(c->originalFlipX);
  EXPECT_EQ(c->animation->getByName("idle")->get_numFrames(), 3) << "no indices: every frame of the prefix";
  EXPECT_FALSE(c->animOffsets->has("singLEFT")) << "one number is no offset";
  auto up = c->animation->getByName("singUP");
  // 12.9 is cut to 12, not rounded to 13. For the loop flag, 2 counts as true and 0 as false.
  EXPECT_DOUBLE_EQ(up->frameRate, 12);
  EXPECT_TRUE(up->looped);
  ASSERT_EQ(up->get_numFrames(), 2);
  // Frame names count from 0000, so index 1 is the second "up" frame. Finding it first shows that
  // the order [1, 0] from the file is kept and not sorted.
  EXPECT_EQ(up->frames->at(0), c->frames->getIndexByName("up0001"));
  EXPECT_FALSE(c->animation->getByName("singDOWN")->looped);
  // An offset takes effect when its animation is played, so this call has to come before the two
  // checks. The third number, 9, is ignored.
  c->playAnim("singDOWN");
  EXPECT_DOUBLE_EQ(c->offset->x, 1.5);
  EXPECT_DOUBLE_EQ(c->offset->y, -2);
  // The list keeps the file's order, which makes index 2 "singUP". The size is asserted because a
  // shorter list would be read past its end.
  ASSERT_EQ(c->animationsArray.size(), 4u);
  EXPECT_EQ(c->animationsArray[2]->get_fps(), 12);
  EXPECT_EQ(c->animationsArray[2]->get_record()->get("fps"), Value(12.9)) << "what was read is kept for editors";

  // Three entries do make a colour, and each is cut to a whole number: 30.7 gives 30.
  folder.writeCharacter("colours", "{\"image\": \"singer\", \"healthbar_colors\": [10, 20, 30.7]}");
  EXPECT_EQ(make<Character>(0, 0, std::string("colours"))->healthColorArray, (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(CharacterTest, MissingKeysGetUsableDefaults) {
  // An empty file is not a missing one. The file is accepted and each key gets its own default,
  // which is why the icon below is "face" and not the "bf" of a full fallback.
  folder.writeCharacter("bare", "{}");
  auto c = make<Character>(0, 0, std::string("bare"));
  EXPECT_EQ(c->imageFile, "characters/BOYFRIEND") << "the default character's image";
  EXPECT_EQ(c->positionArray, (std::vector<double>{0, 0}));
  EXPECT_EQ(c->cameraPosition, (std::vector<double>{0, 0}));
  EXPECT_DOUBLE_EQ(c->jsonScale, 1);
  EXPECT_DOUBLE_EQ(c->singDuration, 4);
  EXPECT_EQ(c->healthIcon, "face");
  EXPECT_EQ(c->healthColorArray, (std::vector<int32_t>{255, 0, 0}));
  EXPECT_FALSE(c->flipX);
  // The idle checked below is added to the animation controller only. The list of the file's own
  // animations stays empty.
  EXPECT_TRUE(c->animationsArray.empty());
  EXPECT_EQ(animName(*c), "idle") << "no animations: the idle of \"BF idle dance\"";
  EXPECT_EQ(c->animation->get_curAnim()->get_numFrames(), 14);
}

TEST_F(CharacterTest, AMalformedFileThrowsAnErrorNamingIt) {
  // The first text is broken JSON, the second has a list at the top level, and the others give one
  // key a wrong type. A wrong type throws, whereas a colour list that is merely too short falls
  // back to its default.
  const char* files[] = {
      "{\"image\": \"singer\",",
      "[1, 2]",
      "{\"image\": 5}",
      "{\"animations\": {}}",
      "{\"animations\": [{\"anim\": \"idle\", \"indices\": [\"a\"]}]}",
      "{\"position\": \"left\"}",
  };
  for (const char* text : files) {
    folder.writeCharacter("bad", text);
    try {
      make<Character>(0, 0, std::string("bad"));
      // Reports the accepted text and goes on, so one bad row does not hide the rows after it.
      ADD_FAILURE() << text << " was accepted";
    } catch (const platform::rt::Error& e) {
      // The path is searched together with its quotes, so the message has to name exactly this
      // file.
      EXPECT_NE(e.get_message().find("\"assets/characters/bad.json\""), std::string::npos) << e.get_message();
    }
  }
}

TEST_F(CharacterTest, OnlyMissAnimationsWithOffsetsCountAsMissAnimations) {
  writeSinger("noMissOffsets", "", {animEntry("idle", "idle"), animEntry("singLEFTmiss", "left")});
  // Offsets of [0, 0] are enough: what counts is that the entry exists, not that it moves
  // anything.
  writeSinger("missOffsets", "", {animEntry("idle", "idle"), animEntry("singUPmiss", "up", "\"offsets\": [0, 0]")});
  EXPECT_FALSE(make<Character>(0, 0, std::string("noMissOffsets"))->hasMissAnimations);
  EXPECT_TRUE(make<Character>(0, 0, std::string("missOffsets"))->hasMissAnimations);
}

TEST_F(CharacterTest, TwoDanceSidesAlternateStartingWithTheRight) {
  writeSinger("dancer", "", {animEntry("danceLeft", "dl"), animEntry("danceRight", "dr")});
  auto c = make<Character>(0, 0, std::string("dancer"));
  EXPECT_TRUE(c->danceIdle);
  // Construction has already danced once, to the right, so the loop below has to start with the
  // left.
  EXPECT_EQ(animName(*c), "danceRight");
  for (const char* expected : {"danceLeft", "danceRight", "danceLeft"}) {
    c->dance();
    EXPECT_EQ(animName(*c), expected);
  }
  c->idleSuffix = "-alt";
  // Asks again whether both dance sides exist, this time with the suffix added to their names.
  c->recalculateDanceIdle();
  EXPECT_FALSE(c->danceIdle) << "no \"danceLeft-alt\"";
}

TEST_F(CharacterTest, AGirlfriendDancesOnTowardsTheSideSheSang) {
  std::vector<std::string> anims = {animEntry("danceLeft", "dl"), animEntry("danceRight", "dr"),
                                    animEntry("singLEFT", "left"), animEntry("singRIGHT", "right"),
                                    animEntry("singUP", "up")};
  // Both files hold the same animations, so any difference in behaviour between the two characters
  // can only come from the name.
  writeSinger("gf-test", "", anims);
  writeSinger("other", "", anims);
  auto gf = make<Character>(0, 0, std::string("gf-test"));
  gf->playAnim("singLEFT");
  gf->dance();
  EXPECT_EQ(animName(*gf), "danceLeft");
  gf->playAnim("singRIGHT");
  gf->dance();
  EXPECT_EQ(animName(*gf), "danceRight");
  // The last dance was right: singing up inverts the side, so right again.
  gf->playAnim("singUP");
  gf->dance();
  // This step tells the sing rule from plain alternation, which would give "danceLeft" after the
  // "danceRight" above.
  EXPECT_EQ(animName(*gf), "danceRight");

  auto other = make<Character>(0, 0, std::string("other"));
  other->playAnim("singLEFT");
  other->dance();
  EXPECT_EQ(animName(*other), "danceLeft") << "plain alternation after the first danceRight";
}

TEST_F(CharacterTest, APlayerIsMirroredButKeepsTheFilesFlip) {
  writeSinger("plain", "\"flip_x\": false", {animEntry("idle", "idle"), animEntry("singLEFT", "left")});
  auto player = make<Character>(0, 0, std::string("plain"), true);
  // A player's flip is the opposite of the file's, so false becomes true, while originalFlipX
  // keeps the value that was read.
  EXPECT_TRUE(player->flipX);
  EXPECT_FALSE(player->originalFlipX);
  player->playAnim("singLEFT");
  EXPECT_EQ(animName(*player), "singLEFT") << "the sing directions are not exchanged";
  // Boyfriend makes itself a player without being told. The "bf" file is flipped, so mirroring
  // turns it back to false.
  auto bf = make<Boyfriend>(0, 0, std::string("bf"));
  EXPECT_TRUE(bf->isPlayer);
  EXPECT_FALSE(bf->flipX) << "the file's flip, mirrored";
  EXPECT_TRUE(bf->originalFlipX);
}

TEST_F(CharacterTest, AnOpponentReturnsToItsDanceAfterTheSingDuration) {
  writeSinger("opponent", "\"sing_duration\": 4", {animEntry("idle", "idle"), animEntry("singLEFT", "left")});
  auto c = make<Character>(0, 0, std::string("opponent"));
  // Every time below rests on this step length: a sing_duration of 4 steps of 150 ms gives a hold
  // of 0.6 s.
  ASSERT_DOUBLE_EQ(Conductor::stepCrochet, 150);
  c->playAnim("singLEFT", true);
  c->update(0.3);
  c->update(0.29);
  EXPECT_EQ(animName(*c), "singLEFT") << "0.59 s into a 0.6 s hold";
  EXPECT_NEAR(c->holdTimer, 0.59, 1e-9);
  // 0.59 + 0.02 = 0.61 s passes the 0.6 s limit, so the character dances and its timer starts over
  // from 0.
  c->update(0.02);
  EXPECT_EQ(animName(*c), "idle");
  EXPECT_DOUBLE_EQ(c->holdTimer, 0);

  // A player never goes back by itself; song play decides.
  auto player = make<Character>(0, 0, std::string("opponent"), true);
  player->playAnim("singLEFT", true);
  // One second is well past the 0.6 s after which the opponent above went back.
  player->update(1.0);
  EXPECT_EQ(animName(*player), "singLEFT");
}

TEST_F(CharacterTest, TimedSpecialAnimationsEndWithTheirTimer) {
  writeSinger("crowd", "", {animEntry("idle", "idle", "\"loop\": true"), animEntry("cheer", "cheer"),
                            animEntry("hey", "hey")});
  // When the timer runs out, "cheer" goes back to the idle with or without the special flag, but
  // "hey" does so only with it. The timer and the flag are cleared in all four rows, even where
  // the animation stays.
  struct Case {
    const char* anim;
    bool special;
    const char* after;
  } cases[] = {
      {"cheer", false, "idle"},
      {"cheer", true, "idle"},
      {"hey", true, "idle"},
      {"hey", false, "hey"},
  };
  for (const Case& k : cases) {
    auto c = make<Character>(0, 0, std::string("crowd"));
    c->playAnim(k.anim, true);
    // The flag is set after playAnim because playAnim clears it; the other way round, the special
    // rows would run as plain ones.
    c->specialAnim = k.special;
    c->heyTimer = 0.6;
    // Leaves 0.1 s of the 0.6 s. The second update of 0.2 s overshoots that, and the timer must
    // then read exactly 0, not a negative rest.
    c->update(0.5);
    EXPECT_EQ(animName(*c), k.anim) << "the timer still runs";
    c->update(0.2);
    EXPECT_EQ(animName(*c), k.after) << k.anim << (k.special ? " special" : "");
    EXPECT_DOUBLE_EQ(c->heyTimer, 0);
    EXPECT_FALSE(c->specialAnim);
  }
}

TEST_F(CharacterTest, ASpecialAnimationWithoutATimerEndsWhenItFinishes) {
  writeSinger("zero", "", {animEntry("idle", "idle"), animEntry("hey", "hey", "\"fps\": 0"),
                           animEntry("cheer", "cheer")});
  auto c = make<Character>(0, 0, std::string("zero"));
  c->playAnim("hey", true);
  c->specialAnim = true;
  // Called while specialAnim is set, so it must leave "hey" alone.
  c->dance();
  EXPECT_EQ(animName(*c), "hey") << "no dancing during a special animation";
  // A tiny step is enough: with no timer set, the special animation ends as soon as it counts as
  // finished.
  c->update(0.001);
  EXPECT_EQ(animName(*c), "idle") << "a frame rate of 0 is finished at once";

  c->playAnim("cheer", true);
  c->specialAnim = true;
  c->update(0.05);
  EXPECT_EQ(animName(*c), "cheer");
  finishAnim(*c);
  // One more update after the finish gives the rule its turn before the animation is checked.
  c->update(0.01);
  EXPECT_EQ(animName(*c), "idle");
}

TEST_F(CharacterTest, AFinishedAnimationIsFollowedByItsLoop) {
  // Only the "-loop" suffix links the two entries; the file has no key that names a follow-up.
  writeSinger("looping", "", {animEntry("idle", "idle"), animEntry("hey", "hey"),
                              animEntry("hey-loop", "loop", "\"loop\": true")});
  auto c = make<Character>(0, 0, std::string("looping"));
  c->playAnim("hey", true);
  // The first check lies before the end of "hey", so a switch that came at once would be noticed.
  c->update(0.05);
  EXPECT_EQ(animName(*c), "hey");
  finishAnim(*c);
  c->update(0.01);
  EXPECT_EQ(animName(*c), "hey-loop");
}

TEST_F(CharacterTest, TheDebugModeStopsEveryAutomaticRule) {
  writeSinger("edited", "", {animEntry("idle", "idle"), animEntry("singLEFT", "left"), animEntry("hey", "hey"),
                             animEntry("hey-loop", "loop")});
  auto c = make<Character>(0, 0, std::string("edited"));
  c->debugMode = true;
  // The cases below would each act without debugMode: 2 s is past the sing hold, "hey" has a
  // "hey-loop" to follow it, and dance() would start the idle.
  c->playAnim("singLEFT", true);
  c->update(2.0);
  EXPECT_EQ(animName(*c), "singLEFT");
  c->playAnim("hey", true);
  c->update(2.0);
  EXPECT_EQ(animName(*c), "hey");
  c->dance();
  EXPECT_EQ(animName(*c), "hey");
}

TEST_F(CharacterTest, PlayingAnUnknownNameKeepsTheAnimationButNotTheOffset) {
  auto c = make<Character>(0, 0, std::string("bf"));
  c->playAnim("singLEFT", true);
  EXPECT_DOUBLE_EQ(c->offset->x, 12);
  EXPECT_DOUBLE_EQ(c->offset->y, -6);
  c->specialAnim = true;
  // Registers an offset for a name that has no animation. Playing it leaves "singLEFT" running,
  // yet still clears specialAnim and applies the 7.
  c->addOffset("nothing", 7, 8);
  c->playAnim("nothing");
  EXPECT_EQ(animName(*c), "singLEFT");
  EXPECT_FALSE(c->specialAnim);
  EXPECT_DOUBLE_EQ(c->offset->x, 7);
  // This name has no offset either, so the offset goes to 0, 0 instead of keeping the previous
  // one.
  c->playAnim("stillNothing");
  EXPECT_DOUBLE_EQ(c->offset->x, 0);
  EXPECT_DOUBLE_EQ(c->offset->y, 0);
}

TEST_F(CharacterTest, BoyfriendRecoversFromMissesAndDeath) {
  auto bf = make<Boyfriend>(0, 0, std::string("bf"));
  bf->playAnim("singDOWNmiss", true);
  // Waits at most 20 * 0.05 = 1 s and stops at the first update that leaves the miss. Further
  // updates would move the idle on from frame 10 and spoil the check below.
  for (int i = 0; i < 20 && animName(*bf) == "singDOWNmiss"; ++i) bf->update(0.05);
  EXPECT_EQ(animName(*bf), "idle");
  EXPECT_EQ(bf->animation->get_curAnim()->curFrame, 10) << "forced from frame 10";

  // Set to 0 by hand so that the 0.1 s below is measured from a known start.
  bf->holdTimer = 0;
  bf->playAnim("singLEFT", true);
  bf->update(0.1);
  EXPECT_NEAR(bf->holdTimer, 0.1, 1e-12);
  bf->playAnim("idle", true);
  // For a Boyfriend, the timer counts only during a sing animation; any update in the idle puts it
  // back to 0.
  bf->update(0.1);
  EXPECT_DOUBLE_EQ(bf->holdTimer, 0);

  writeAtlas(folder.assets, "dying", {{"idle", 1, 50, 50}, {"dies", 2, 50, 50}, {"dead", 2, 50, 50}});
  folder.writeCharacter("bf-dead", "{\"image\": \"dying\", \"animations\": [" + animEntry("idle", "idle") + ", " +
                                       animEntry("firstDeath", "dies") + ", " +
                                       animEntry("deathLoop", "dead", "\"loop\": true") + "]}");
  auto dead = make<Boyfriend>(0, 0, std::string("bf-dead"));
  dead->playAnim("firstDeath");
  finishAnim(*dead);
  dead->update(0.01);
  EXPECT_EQ(animName(*dead), "firstDeath") << "the overlay has not started the death";
  // The finished "firstDeath" waits for this flag, which is set from outside; the next update then
  // moves on to "deathLoop".
  dead->startedDeath = true;
  dead->update(0.01);
  EXPECT_EQ(animName(*dead), "deathLoop");
}

TEST_F(CharacterTest, CharactersOfOneImageShareOneGraphic) {
  auto a = make<Character>(0, 0, std::string("bf"));
  auto b = make<Character>(0, 0, std::string("bf"));
  // Two null graphics would compare equal below, so one of them is first shown to exist.
  ASSERT_TRUE(a->graphic);
  EXPECT_EQ(a->graphic.get(), b->graphic.get());
  EXPECT_EQ(a->frames.get(), b->frames.get()) << "the atlas is read once per graphic";
}

TEST_F(CharacterTest, ScriptsReadAndWriteTheFieldsByName) {
  auto c = make<Character>(0, 0, std::string("bf"));
  // The value refers to the same object as c, so what is written through it can be read back from
  // the fields.
  Value v(c);
  EXPECT_EQ(platform::rt::Reflection::getPath(v, "curCharacter"), Value("bf"));
  EXPECT_EQ(platform::rt::Reflection::getPath(v, "healthColorArray").asIArray()->read(0), Value(49));
  EXPECT_EQ(platform::rt::Reflection::getPath(v, "animationsArray").asIArray()->get_length(), 4);
  platform::rt::Reflection::setPath(v, "singDuration", Value(8.0));
  platform::rt::Reflection::setPath(v, "idleSuffix", Value("-alt"));
  EXPECT_DOUBLE_EQ(c->singDuration, 8);
  EXPECT_EQ(c->idleSuffix, "-alt");
  // The offsets read by name as a record of lists, with x at index 0: 12 for "singLEFT", the same
  // number playAnim applies to the character.
  auto offsets = platform::rt::Reflection::getPath(v, "animOffsets").asRecord();
  ASSERT_TRUE(offsets);
  EXPECT_EQ(offsets->get("singLEFT").asIArray()->read(0), Value(12.0));
  // Elements of the list can in turn be read by key. Index 1 is "singLEFT" because the order of
  // the file is kept.
  EXPECT_EQ(platform::rt::Reflection::getPath(v, "animationsArray").asIArray()->read(1).get("anim"),
            Value("singLEFT"));
}
