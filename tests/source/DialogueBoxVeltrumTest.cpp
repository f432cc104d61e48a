// The speech-bubble box's documents, bubble offsets, portrait placement and
// frame rates, and the portraits' files and expressions, over the fixture
// content of DialogueTestSupport (no input: the box is stepped directly).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueBoxVeltrum.h"
#include "DialogueDocument.h"
#include "DialogueTestSupport.h"
#include "PortraitDocument.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/runtime/Json.h"

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace dialogue_box_veltrum_test {

// Dialogue text is built in code, parsed and handed to a box or portrait, whose public state is
// then compared with tables of expected values. SetUp writes the fixture portraits, atlases and
// sounds first, because boxes and portraits look their files up when they are constructed. Time
// passes only where a test calls update itself, so positions and animations can be checked
// exactly. The expected offsets and names come from the portrait files that writeDialogueContent
// writes, so the two have to change together.
class DialogueBoxVeltrumTest : public gameplaytest::SoundTimerObjectsTest {
 protected:
  void SetUp() override {
    SoundTimerObjectsTest::SetUp();
    dialoguetest::writeDialogueContent(folder.assets);
  }
  // The lines go through JSON text and the parser, so the box gets its document in the form a file
  // would give it.
  static Ref<DialogueBoxVeltrum> boxOf(const std::vector<dialoguetest::Line>& lines) {
    return make<DialogueBoxVeltrum>(platform::rt::Json::parse(dialoguetest::dialogueJson(lines)));
  }
  // A sprite without a controller or a current animation gives an empty name, so a comparison
  // fails with a readable message instead of reading through null.
  static std::string animOf(const flixel::FlxSprite& sprite) {
    auto anim = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
    return anim ? anim->name : "";
  }

  // Lives as long as the fixture, so the tests that read gametest::traces or countTraces also see
  // what a constructor traced.
  gametest::TraceCapture traces;
};

}  // namespace dialogue_box_veltrum_test

using dialogue_box_veltrum_test::DialogueBoxVeltrumTest;

// A missing or null portrait or expression reads as the text "null", and other values are turned
// into text, 7 into "7". Empty text becomes one space. A speed that is not a number falls back to
// 0.05, but 0 is a valid speed and is kept.
TEST_F(DialogueBoxVeltrumTest, LinesReadTheirKeysWithTheFileDefaultsAndWriteThemBack) {
  struct Case {
    const char* line;
    const char* portrait;
    const char* expression;
    const char* text;
    const char* boxState;
    double speed;
  };
  const Case cases[] = {
      {"{}", "null", "null", " ", "normal", 0.05},
      {"{\"portrait\": null, \"text\": null, \"boxState\": null, \"speed\": null}", "null", "null", " ", "normal", 0.05},
      {"{\"portrait\": 7, \"expression\": true, \"text\": \"\", \"speed\": \"fast\"}", "7", "true", " ", "normal", 0.05},
      {"{\"portrait\": \"dad\", \"expression\": \"grin\", \"text\": \"Hi\", \"boxState\": \"loud\", \"speed\": 0}",
       "dad", "grin", "Hi", "loud", 0},
  };
  for (const Case& c : cases) {
    auto entry = make<DialogueLineEntry>(platform::rt::Json::parse(c.line).asRecord());
    EXPECT_EQ(entry->get_portrait(), c.portrait) << c.line;
    EXPECT_EQ(entry->get_expression(), c.expression) << c.line;
    EXPECT_EQ(entry->get_text(), c.text) << c.line;
    EXPECT_EQ(entry->get_boxState(), c.boxState) << c.line;
    EXPECT_DOUBLE_EQ(entry->get_speed(), c.speed) << c.line;
    // fillDefaults writes text, boxState and speed into the record itself, so the values read from
    // it afterwards must equal what the getters gave before.
    entry->fillDefaults();
    EXPECT_EQ(entry->get_record()->get("text").asString(), c.text) << c.line;
    EXPECT_EQ(entry->get_record()->get("boxState").asString(), c.boxState) << c.line;
    EXPECT_DOUBLE_EQ(entry->get_record()->get("speed").asFloat(), c.speed) << c.line;
    // The check bites on the "{}" case alone, since the other lines bring their own portrait key.
    // Comparing with a std::string compares the characters, not the pointers.
    EXPECT_FALSE(entry->get_record()->has("portrait") && c.line == std::string("{}")) << "only the three are written";
  }
}

// Whatever the file holds, parseDialogue returns a record with a dialogue array. Entries that are
// not objects are dropped: "holes" has six entries and keeps the two with text.
TEST_F(DialogueBoxVeltrumTest, ParseDialogueKeepsTheUsableLinesOfAnyFile) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    size_t lines;
  };
  const Case cases[] = {
      {"good", "{\"dialogue\": [{\"text\": \"a\"}, {\"text\": \"b\"}]}", 2},
      {"broken", "{\"dialogue\": [", 0},
      {"nolist", "{\"lines\": []}", 0},
      {"notlist", "{\"dialogue\": 5}", 0},
      {"array", "[1, 2]", 0},
      {"holes", "{\"dialogue\": [null, {\"text\": \"a\"}, 3, \"x\", [], {\"text\": \"b\"}]}", 2},
      {"empty", "", 0},
      {"missing", nullptr, 0},
  };
  for (const Case& c : cases) {
    std::string path = std::string("assets/data/song/") + c.name + ".json";
    if (c.text) gametest::writeFile(path, c.text);
    // Cleared for each case, so the trace check below sees this file's messages and not those of
    // the case before.
    gametest::traces().clear();
    Value tree = DialogueBoxVeltrum::parseDialogue(path);
    ASSERT_TRUE(tree.isRecord()) << c.name;
    auto document = DialogueDocument::fromValue(tree);
    EXPECT_EQ(document->get_dialogue().size(), c.lines) << c.name;
    // The count is checked on the tree as well as on the document, so the unusable entries must
    // already be gone from what parseDialogue returns.
    EXPECT_EQ(tree.get("dialogue").asIArray()->get_length(), static_cast<int32_t>(c.lines)) << c.name;
    // Every case but "good" has to leave a trace, "holes" too, although two of its lines are
    // usable.
    EXPECT_EQ(gametest::traces().empty(), std::string(c.name) == "good") << c.name;
  }
  EXPECT_EQ(DialogueDocument::fromValue(DialogueBoxVeltrum::parseDialogue("../outside.json"))->get_dialogue().size(),
            0u);
  EXPECT_EQ(DialogueDocument::fromValue(Value())->get_dialogue().size(), 0u);
}

// Short arrays are filled up with zeros and null counts as zero: [null] gives {0, 0} and [4] gives
// {4, 0}. Of the three animations the null and the 2 are dropped, leaving one.
TEST_F(DialogueBoxVeltrumTest, PortraitFilesReadMissingValuesAsZero) {
  auto doc = make<PortraitDocument>(platform::rt::Json::parse(
      "{\"image\": \"x\", \"position\": [null], \"animations\": [null, {\"anim\": \"a\", \"loop_offsets\": [4]}, 2]}"));
  EXPECT_EQ(doc->get_position(), (std::vector<double>{0, 0}));
  EXPECT_DOUBLE_EQ(doc->get_scale(), 0);
  EXPECT_EQ(doc->get_dialogue_pos(), "null");
  ASSERT_EQ(doc->get_animations().size(), 1u);
  auto entry = doc->get_animations()[0];
  EXPECT_EQ(entry->get_loop_offsets(), (std::vector<double>{4, 0}));
  EXPECT_EQ(entry->get_idle_offsets(), (std::vector<double>{0, 0}));
  EXPECT_TRUE(entry->alwaysIdle()) << "no talking animation of its own";
  auto none = make<PortraitDocument>(Value());
  EXPECT_EQ(none->get_position(), (std::vector<double>{0, 0}));
  EXPECT_TRUE(none->get_animations().empty());
}

// Mirroring takes 10 off the y offset in each style tested: normal goes from 10 to 0, angry from
// 75 to 65, center-angry from 40 to 30. An Open animation has the offsets of the loop it leads to.
TEST_F(DialogueBoxVeltrumTest, BubbleOffsetsFollowTheAnimationAndTheMirroring) {
  struct Case {
    const char* anim;
    bool flip;
    double x, y;
  };
  const Case cases[] = {
      {"normal", false, 10, 10},          {"normal", true, 10, 0},          {"angryOpen", false, 50, 75},
      {"angry", true, 50, 65},            {"center-angry", false, 50, 40},  {"center-angryOpen", true, 50, 30},
      {"center-normalOpen", false, 10, 10},
  };
  auto box = boxOf({{"dad", "x"}});
  for (const Case& c : cases) {
    box->box->animation->play(std::string(c.anim), true);
    box->box->set_flipX(c.flip);
    // The offsets are worked out from the current animation and flipX, so both have to be set
    // before this call.
    DialogueBoxVeltrum::updateBoxOffsets(box->box.get());
    EXPECT_DOUBLE_EQ(box->box->offset->x, c.x) << c.anim << " " << c.flip;
    EXPECT_DOUBLE_EQ(box->box->offset->y, c.y) << c.anim << " " << c.flip;
  }
}

// A side speaker waits 600 pixels beyond its resting x, while the centre one waits below the
// screen. For "mid" startingPos is therefore a y: 60 + 25 from its position gives 85, and its x is
// already the final 490.
TEST_F(DialogueBoxVeltrumTest, PortraitsWaitOffTheirSideAndRestAtTheirPlaces) {
  auto box = boxOf({{"bf", "a"}, {"dad", "b"}, {"mid", "c"}});
  ASSERT_EQ(box->arrayCharacters.size(), 3u);
  struct Case {
    const char* name;
    double x, y, rest;
  };
  const Case cases[] = {
      {"bf", 880 + 600, 60, 880},  // 1280 - 300 - 100
      {"dad", -660, 60, -60},
      {"mid", 640 - 150, 720 + 50 + 25, 85},
  };
  for (size_t i = 0; i < 3; ++i) {
    const auto& p = box->arrayCharacters[i];
    EXPECT_EQ(p->curCharacter, cases[i].name);
    EXPECT_DOUBLE_EQ(p->get_width(), 300) << "no \"scale\": the natural size";
    EXPECT_DOUBLE_EQ(p->get_x(), cases[i].x) << cases[i].name;
    EXPECT_DOUBLE_EQ(p->get_y(), cases[i].y) << cases[i].name;
    EXPECT_DOUBLE_EQ(p->startingPos, cases[i].rest) << cases[i].name;
    EXPECT_DOUBLE_EQ(p->get_alpha(), 0.00001);
  }
  // The right speaker slides in at 4,500 px/s and stops at its rest.
  box->update(0.02);  // the opening frame only clears its flag
  box->update(0.1);
  // 4,500 px/s for 0.1 s is 450 pixels, from 1480 to 1030. A second full step would end at 580, so
  // the portrait is stopped at 880. The alpha rises by 3 per second, from 0.00001 to 0.30001.
  EXPECT_DOUBLE_EQ(box->arrayCharacters[0]->get_x(), 1480 - 450);
  EXPECT_NEAR(box->arrayCharacters[0]->get_alpha(), 0.30001, 1e-9);
  box->update(0.1);
  EXPECT_DOUBLE_EQ(box->arrayCharacters[0]->get_x(), 880);
  EXPECT_DOUBLE_EQ(box->arrayCharacters[1]->get_x(), -660) << "the others stay away";
}

// The rates fit a line through 24 at a delay of 0.05 that falls by 96 per second of delay, held
// between 12 and 48. A delay of 0 gives 24 + 4.8 = 28.8, 0.2 would give 9.6 and is held at 12, and
// -1 would give 124.8 and is held at 48.
TEST_F(DialogueBoxVeltrumTest, TheSpeakersFrameRateFollowsTheTypingDelay) {
  struct Case {
    const char* speed;
    double fps;
    bool idle;
  };
  for (const Case& c : {Case{"0.05", 24, false}, Case{"0.2", 12, false}, Case{"0", 28.8, true}, Case{"-1", 48, true}}) {
    // The speed is kept as text and pasted in without quotes, so the parser reads a number and not
    // a string.
    auto box = boxOf({{"dad", "hello", std::string("\"expression\": \"talk\", \"speed\": ") + c.speed}});
    const auto& dad = box->arrayCharacters[0];
    auto anim = dad->animation->get_curAnim();
    ASSERT_TRUE(anim) << c.speed;
    EXPECT_NEAR(anim->frameRate, c.fps, 1e-9) << c.speed;
    EXPECT_EQ(anim->name, c.idle ? "talk-IDLE" : "talk") << "a line complete at once idles";
    // These are the x values of the "talk" entry in dad.json: idle_offsets [7, 8] and loop_offsets
    // [5, 6].
    EXPECT_EQ(dad->offset->x, c.idle ? 7 : 5);
  }
}

TEST_F(DialogueBoxVeltrumTest, TheBubbleOpensForANewSpeakerAndChangesStyleWithoutOpening) {
  auto box = boxOf({{"dad", "a"}, {"dad", "b"}, {"dad", "c", "\"boxState\": \"angry\""}, {"bf", "d"},
                    {"mid", "e", "\"boxState\": \"whisper\""}});
  EXPECT_EQ(animOf(*box->box), "normalOpen");
  EXPECT_TRUE(box->box->get_flipX()) << "mirrored for a left speaker";
  EXPECT_TRUE(box->box->get_visible());
  // No update runs here, so normalOpen would stay current. The loop is started by hand, and the
  // next line then has to leave it alone.
  box->box->animation->play(std::string("normal"), true);
  box->startNextDialog();
  EXPECT_EQ(animOf(*box->box), "normal") << "same speaker, same style: no reopening";
  box->startNextDialog();
  EXPECT_EQ(animOf(*box->box), "angry");
  // A new speaker brings the Open animation back, and a line without boxState returns the style
  // from angry to normal.
  box->startNextDialog();
  EXPECT_EQ(animOf(*box->box), "normalOpen");
  EXPECT_FALSE(box->box->get_flipX());
  box->startNextDialog();
  EXPECT_EQ(animOf(*box->box), "center-normalOpen") << "an unknown style shows as normal";
  EXPECT_EQ(box->lastBoxType, "normal");
  // The constructor shows the first line and the four startNextDialog calls the rest, so the index
  // stands after the fifth.
  EXPECT_EQ(box->currentText, 5);
}

// A name without a usable file gets the data of "bf" but keeps its own name in curCharacter, also
// when the name climbs out of the folder.
TEST_F(DialogueBoxVeltrumTest, PortraitsFallBackToTheDefaultFileAndKeepTheirName) {
  struct Case {
    const char* name;
    const char* image;
  };
  for (const Case& c : {Case{"nobody", "bfPortrait"}, Case{"../../outside", "bfPortrait"}, Case{"dad", "dadPortrait"}}) {
    auto p = make<DialogueCharacter>(0, 0, std::string(c.name));
    EXPECT_EQ(p->curCharacter, c.name);
    EXPECT_EQ(p->jsonFile->get_image(), c.image) << c.name;
  }
  auto fallback = make<DialogueCharacter>();
  EXPECT_EQ(fallback->curCharacter, "bf");
  EXPECT_EQ(fallback->dialogueAnimations.size(), 1u);

  // A file that exists does not fall back to "bf", even when it cannot be parsed or names an image
  // outside the folder. Such a portrait has no animations and no frames.
  gametest::writeFile(folder.assets + "/images/dialogue/broken.json", "{\"image\": ");
  gametest::writeFile(folder.assets + "/images/dialogue/outside.json", "{\"image\": \"../../../etc\", \"animations\": []}");
  for (const char* name : {"broken", "outside"}) {
    auto p = make<DialogueCharacter>(0, 0, std::string(name));
    EXPECT_TRUE(p->dialogueAnimations.empty()) << name;
    EXPECT_FALSE(p->get_frames()) << name << " shows nothing";
    p->playAnim(std::string("talk"));
    EXPECT_EQ(p->offset->x, 0);
  }
  // One message for each of the two portraits, from the playAnim call that found no offsets for
  // "talk" and left the offset at 0.
  EXPECT_EQ(gametest::countTraces("Offsets not found! Dialogue character is badly formatted, anim: talk, loop anim"), 2);
}

TEST_F(DialogueBoxVeltrumTest, ExpressionsPlayTalkingOrIdleWithTheirOffsets) {
  gametest::writeFile(folder.assets + "/images/dialogue/still.json",
                      "{\"image\": \"dadPortrait\", \"position\": [0, 0], \"animations\": [" +
                          dialoguetest::portraitAnim("calm", "dad idle", "dad idle", "[1, 1]", "[2, 3]") + "]}");
  auto still = make<DialogueCharacter>(0, 0, std::string("still"));
  // The false asks for the talking animation, yet the idle one plays with its own offsets [2, 3],
  // because both names in the file are the same.
  still->playAnim(std::string("calm"), false);
  EXPECT_EQ(animOf(*still), "calm-IDLE") << "loop_name equal to idle_name always idles";
  EXPECT_EQ(still->offset->y, 3);
  EXPECT_FALSE(still->animationIsLoop());

  auto dad = make<DialogueCharacter>(0, 0, std::string("dad"));
  // "shrug" is not defined for dad, so playAnim picks one of his expressions at random. The fixed
  // seed makes the twelve picks the same on every run, so finding both does not depend on luck.
  FlxG::random->set_initialSeed(7);
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    dad->playAnim(std::string("shrug"));
    seen.push_back(animOf(*dad));
    // 5 is the talking x offset of "talk" and 9 that of "grin", so the offset must follow the
    // expression picked, not the one asked for.
    EXPECT_EQ(dad->offset->x, seen.back() == "talk" ? 5 : 9);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), "talk"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "grin"), seen.end()) << "either defined expression";
  EXPECT_TRUE(dad->animationIsLoop());

  for (bool ghost : {false, true}) {
    auto p = make<DialogueCharacter>(0, 0, std::string("dad"));
    // The flag is set before reloadAnimations, which builds the animations again with it: talking
    // loops for a ghost only, idling loops in both cases.
    p->isGhost = ghost;
    p->reloadAnimations();
    EXPECT_EQ(p->animation->getByName("talk")->looped, ghost);
    EXPECT_TRUE(p->animation->getByName("talk-IDLE")->looped);
  }
}
