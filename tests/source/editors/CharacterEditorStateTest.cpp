// The character editor over the gameplay fixture folder: placement from
// the menu and from song play, the backgrounds, the offset keys, the
// animation page, zoom, the template, the paste, the typing guard, the
// saved text, and character files that cannot be read.
#include "editors/CharacterEditorState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BGSprite.h"
#include "editors/MasterEditorMenu.h"
#include "engine/input/mouse/FlxMouse.h"
#include "source/MenuTestSupport.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/text/FlxText.h"
#include "platform/app/Clipboard.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FlxUI.h"
#include "engine/ui/FlxButton.h"

using editors::CharacterEditorState;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using flixel::input::keyboard::FlxKey;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Adds two things to the menu fixture: a scripted file dialog, so that saving needs no window, and
// a "dad" character whose entries differ on purpose. His "idle" has no offsets key while
// "singLEFT" has [3, 4], which the offset list tests rely on.
class CharacterEditorTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    // The base goes first because the content folder written to below belongs to it.
    MenuTest::SetUp();
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
    gameplaytest::writeAtlas(folder.assets, "characters/DAD", {{"dad idle", 4, 90, 150}, {"dad left", 2, 90, 150}});
    folder.writeCharacter("dad", "{\"image\": \"characters/DAD\", \"position\": [20, 40], \"camera_position\": [5, 6],"
                                 " \"healthicon\": \"dad\", \"healthbar_colors\": [10, 20, 30], \"animations\": [" +
                                     gameplaytest::animEntry("idle", "dad idle") + ", " +
                                     gameplaytest::animEntry("singLEFT", "dad left", "\"offsets\": [3, 4]") + "]}");
  }
  void TearDown() override {
    // The dialog backend and the clipboard are shared by the whole process, so both are put back
    // here or the next test would start with this one's.
    FileReference::set_backend(nullptr);
    platform::app::Clipboard::set_text("");
    MenuTest::TearDown();
  }
  // The frame after showing lets the editor run one update before a test looks at it or sends
  // keys.
  Ref<CharacterEditorState> open(const std::string& name, bool fromPlay) {
    auto editor = show(make<CharacterEditorState>(name, fromPlay));
    game.frame();
    return editor;
  }
  // Shift goes down before the key and up after it, and the closing frame lets the game take in
  // the release, so a following plain press counts as unshifted. The difference shows in the step:
  // Shift+Left moves an offset by 10, a plain arrow by 1.
  void shiftPress(int32_t key) {
    game.key(true, FlxKey::SHIFT);
    press({key});
    game.key(false, FlxKey::SHIFT);
    game.frame();
  }
  // Letter keys come with their character, as the platform sends them.
  void hold(int32_t key, bool down) {
    // A letter's character is counted from 'a' by its distance from A, so E is sent with 'e'. Any
    // key outside A to Z goes with 0, meaning no character.
    game.key(down, key, key >= FlxKey::A && key <= FlxKey::Z ? key - FlxKey::A + 'a' : 0);
  }
  // The offset list's line of that animation, or "" when it has none.
  static std::string lineOf(const Ref<CharacterEditorState>& editor, const std::string& anim) {
    // Searching backwards from position 0 makes this a "starts with" test. The ": " is part of the
    // prefix, so asking for "sing" does not find "singLEFT: [3,4]".
    for (const auto& t : editor->dumbTexts->members)
      if (t && t->get_text().rfind(anim + ": ", 0) == 0) return t->get_text();
    return "";
  }
  // Runs the callback of the Character page's button with that text; false when none has it.
  static bool clickButtonOn(const Ref<CharacterEditorState>& editor, const std::string& text) {
    for (const auto& member : editor->UI_characterbox->getPage("Character")->get_members()) {
      // The page holds other widgets besides buttons, and the cast gives null for those. The first
      // button with the text has its release callback fired directly, so no pointer position or
      // page selection matters.
      auto* button = dynamic_cast<flixel::ui::FlxButton*>(member.get());
      if (!button || button->get_text().value_or("") != text) continue;
      button->onUp->fire();
      return true;
    }
    return false;
  }
  static std::vector<std::string> offsetLines(const Ref<CharacterEditorState>& editor) {
    std::vector<std::string> lines;
    for (const auto& t : editor->dumbTexts->members)
      if (t) lines.push_back(t->get_text());
    return lines;
  }
  // The names come in stored order, which is how a test can tell that an updated entry has moved.
  static std::vector<std::string> animNames(const Ref<CharacterEditorState>& editor) {
    std::vector<std::string> names;
    for (const auto& e : editor->char_->animationsArray) names.push_back(e->get_anim());
    return names;
  }
  // A missing background makes at() throw, which fails the test instead of reading past the end.
  static flixel::FlxSprite& bg(const Ref<CharacterEditorState>& editor, size_t i) {
    return *editor->bgLayer->members.at(i);
  }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(CharacterEditorTest, FromTheMenuBfStandsAsThePlayerOnTheShiftedStage) {
  auto editor = open("bf", false);
  ASSERT_TRUE(editor->char_);
  EXPECT_TRUE(editor->char_->isPlayer);
  EXPECT_TRUE(editor->playableCheckBox->get_checked());
  // The character stands at its file's x plus 400. bf's file has position [0, 350], so x is 400
  // and y is taken as it is.
  EXPECT_DOUBLE_EQ(editor->char_->get_x(), 0 + 400);
  EXPECT_DOUBLE_EQ(editor->char_->get_y(), 350);
  // The same background is at -300 for an opponent, so the stage of a player lies 670 further
  // left.
  EXPECT_DOUBLE_EQ(bg(editor, 0).get_x(), -970);
  EXPECT_DOUBLE_EQ(bg(editor, 0).get_y(), -300);
  EXPECT_EQ(editor->changeBGbutton->get_text(), "Pixel BG");
  // The marker: 100 left of the midpoint (camera x 0), 100 up.
  auto mid = editor->char_->getMidpoint();
  // The marker is compared by its centre, hence the half width and height added to its corner.
  EXPECT_DOUBLE_EQ(editor->cameraFollowPointer->get_x() + editor->cameraFollowPointer->get_width() / 2, mid->x - 100);
  EXPECT_DOUBLE_EQ(editor->cameraFollowPointer->get_y() + editor->cameraFollowPointer->get_height() / 2, mid->y - 100);
  // getMidpoint lends a pooled point, so it goes back only after its last use; read later, it
  // might already hold another caller's numbers.
  mid->put();
  EXPECT_DOUBLE_EQ(editor->cameraFollowPointer->get_width(), 40);
  EXPECT_FALSE(editor->ghostChar->get_visible()) << "the ghost list starts on its empty entry";
  EXPECT_DOUBLE_EQ(editor->char_->get_alpha(), 1);
  // The lower panel hangs right under the upper one, whose size includes its
  // tabs (and the "Save as" row: 20 more than the original 120).
  EXPECT_DOUBLE_EQ(editor->UI_box->get_height(), 140);
  EXPECT_DOUBLE_EQ(editor->UI_characterbox->get_x(), 905);
  EXPECT_DOUBLE_EQ(editor->UI_characterbox->get_y(), 165);
  EXPECT_DOUBLE_EQ(editor->UI_characterbox->get_height(), 250);

  // The pixel school, for a player: 870 further left, 220 up.
  editor->onPixelBG = true;
  // Setting the flag does not redraw anything by itself; the rebuild picks the stage from it and
  // renames the button, which names the background a click would switch to.
  editor->reloadBGs();
  EXPECT_EQ(editor->changeBGbutton->get_text(), "Regular BG");
  // The sum is -770 across, and the line below gives 6 - 220 = -214 down.
  EXPECT_DOUBLE_EQ(bg(editor, 1).get_x(), 300 - 200 - 870);
  EXPECT_DOUBLE_EQ(bg(editor, 1).get_y(), 6 - 220);
  EXPECT_DOUBLE_EQ(bg(editor, 0).get_y(), -220);
}

TEST_F(CharacterEditorTest, FromSongPlayTheOpponentStandsOnTheRegularStage) {
  auto editor = open("dad", true);
  EXPECT_FALSE(editor->char_->isPlayer);
  EXPECT_FALSE(editor->playableCheckBox->get_checked());
  // dad's file puts him at x 20, so he stands at 420.
  EXPECT_DOUBLE_EQ(editor->char_->get_x(), 20 + 400);
  EXPECT_DOUBLE_EQ(bg(editor, 0).get_x(), -300);
  EXPECT_DOUBLE_EQ(bg(editor, 1).get_x(), -350);
  EXPECT_DOUBLE_EQ(bg(editor, 1).get_y(), 500);
  auto mid = editor->char_->getMidpoint();
  // 20 is half of the marker's width of 40. An opponent's marker goes 150 right of the midpoint
  // where a player's goes 100 left, and the file's camera_position [5, 6] is added on top.
  EXPECT_DOUBLE_EQ(editor->cameraFollowPointer->get_x() + 20, mid->x + 150 + 5);
  EXPECT_DOUBLE_EQ(editor->cameraFollowPointer->get_y() + 20, mid->y - 100 + 6);
  mid->put();
  // Green is the middle one of the file's healthbar_colors [10, 20, 30], so a mix-up in the order
  // of the channels would show here.
  EXPECT_EQ(editor->healthColorStepperG->get_value(), 20);
  EXPECT_EQ(offsetLines(editor), (std::vector<std::string>{"singLEFT: [3,4]"})) << "only the entries with offsets";
  EXPECT_EQ(editor->textAnim->get_text(), "idle");
}

TEST_F(CharacterEditorTest, ShiftLeftMovesTheCurrentOffsetAndTheCharacter) {
  auto editor = open("bf", false);
  // The sprite's offset is read first because the test checks how far it moves, not where it
  // starts.
  const double before = editor->char_->offset->x;
  shiftPress(FlxKey::LEFT);
  EXPECT_EQ(editor->char_->animationsArray[0]->get_offsets(), (std::vector<double>{10, 0}));
  EXPECT_EQ(lineOf(editor, "idle"), "idle: [10,0]");
  EXPECT_DOUBLE_EQ(editor->char_->offset->x, before + 10) << "drawn 10 pixels further left";
  // Without Shift the step is 1, and Down lowers y while x keeps its 10. R then sets both to 0 but
  // leaves the line in the list.
  press({FlxKey::DOWN});
  EXPECT_EQ(lineOf(editor, "idle"), "idle: [10,-1]");
  press({FlxKey::R});
  EXPECT_EQ(lineOf(editor, "idle"), "idle: [0,0]");
  // W wraps to the last animation, S back to the first.
  press({FlxKey::W});
  // bf has four animations, so stepping back from 0 lands on 3, and stepping on from 3 returns to
  // 0.
  EXPECT_EQ(editor->curAnim, 3);
  EXPECT_EQ(editor->char_->animation->get_name().value_or(""), "hey");
  press({FlxKey::S});
  EXPECT_EQ(editor->curAnim, 0);
}

TEST_F(CharacterEditorTest, AnOpenListOrAStepperFieldKeepsTheOffsetKeysOff) {
  auto editor = open("bf", false);
  editor->UI_characterbox->set_selected_tab_id("Animations");
  editor->animationDropDown->showList(true);
  game.frame();
  press({FlxKey::LEFT});
  press({FlxKey::R});
  // bf's idle has no line until an offset key touches it; even R would add "idle: [0,0]". An empty
  // answer therefore proves that neither key got through.
  EXPECT_EQ(lineOf(editor, "idle"), "");
  // The list is closed before the field takes focus, so that the field alone has to hold the keys
  // back.
  editor->animationDropDown->showList(false);
  editor->positionXStepper->get_text_field()->set_hasFocus(true);
  press({FlxKey::LEFT});
  press({FlxKey::S});
  EXPECT_EQ(lineOf(editor, "idle"), "");
  EXPECT_EQ(editor->curAnim, 0);
  // The mute shortcuts are emptied while a field has the focus, so typing into it cannot silence
  // the game.
  EXPECT_TRUE(flixel::FlxG::sound->muteKeys.empty());
}

TEST_F(CharacterEditorTest, IndicesAreReadFromCommaSeparatedWholeNumbers) {
  struct Case {
    const char* text;
    std::vector<int32_t> indices;
  } cases[] = {{"5", {}}, {"5,6", {5, 6}}, {"5,,x,-1,7", {5, 7}}, {" 1, 2 ,3 ", {1, 2, 3}}, {"", {}}, {",", {}}};
  // A text without a comma gives no indices, even a plain "5". Otherwise each piece is trimmed and
  // kept if it is a whole number of zero or more: "5,,x,-1,7" loses the empty piece, the "x" and
  // the -1, which leaves 5 and 7.
  for (const auto& c : cases) EXPECT_EQ(CharacterEditorState::parseIndices(c.text), c.indices) << c.text;
}

TEST_F(CharacterEditorTest, AddUpdateKeepsTheOffsetsAndMovesTheEntryLast) {
  auto editor = open("bf", false);
  // Gives idle the offset [10, 0] first, so there is something the update could lose.
  shiftPress(FlxKey::LEFT);
  editor->animationInputText->set_text("idle");
  editor->animationNameInputText->set_text("BF idle dance");
  editor->animationIndicesInputText->set_text("0,1");
  // An entry of the same name is taken out and a new one is appended with the old offsets. This is
  // why idle goes from first to last while the count stays at four.
  ASSERT_TRUE(editor->addUpdateAnimation());
  EXPECT_EQ(animNames(editor), (std::vector<std::string>{"singLEFT", "singDOWNmiss", "hey", "idle"}));
  const auto& moved = editor->char_->animationsArray.back();
  EXPECT_EQ(moved->get_offsets(), (std::vector<double>{10, 0}));
  EXPECT_EQ(moved->get_indices(), (std::vector<int32_t>{0, 1}));
  // The text is compared whole, so the order of the keys counts as much as their values.
  EXPECT_EQ(platform::rt::Json::stringify(Value(moved->get_record())),
            "{\"offsets\":[10,0],\"indices\":[0,1],\"fps\":24,\"anim\":\"idle\",\"loop\":false,"
            "\"name\":\"BF idle dance\"}");
  EXPECT_EQ(editor->char_->animation->get_name().value_or(""), "idle") << "the replaced current one plays again";
  EXPECT_EQ(gametest::countTraces("Added/Updated animation: idle"), 1);

  // An empty name is refused.
  editor->animationInputText->set_text("  ");
  // Two spaces count as empty, so the call returns false and the four entries stay as they were.
  EXPECT_FALSE(editor->addUpdateAnimation());
  EXPECT_EQ(editor->char_->animationsArray.size(), 4u);

  // Removing every animation leaves the error line and no ghost.
  for (const char* name : {"singLEFT", "singDOWNmiss", "hey", "idle"}) {
    editor->animationInputText->set_text(name);
    // The entry to remove is found by the name in the input field, so the field has to be set
    // before each call.
    editor->removeAnimation();
  }
  EXPECT_TRUE(editor->char_->animationsArray.empty());
  EXPECT_EQ(offsetLines(editor), (std::vector<std::string>{"ERROR! No animations found."}));
  EXPECT_FALSE(editor->textAnim->get_visible());
  EXPECT_EQ(editor->animationDropDown->get_selectedLabel().value_or(""), "NO ANIMATIONS");
}

TEST_F(CharacterEditorTest, ZoomStopsAtItsLimitsAndThePanelsFollow) {
  auto editor = open("bf", false);
  auto* camera = flixel::FlxG::camera.get();
  hold(FlxKey::E, true);
  game.frame();
  // Zoom grows by 1 per second that E is held: 0.02 s from 1 gives 1.02. The tolerance allows for
  // rounding in the sum.
  EXPECT_NEAR(camera->get_zoom(), 1.02, 1e-9) << "one 20 ms frame from zoom 1";
  // Three more seconds would reach about 4.02, well past the upper limit of 3. In the same way
  // five seconds of Q from 3 would go below zero, and the zoom stops at 0.1.
  game.seconds(3);
  hold(FlxKey::E, false);
  game.frame();
  EXPECT_DOUBLE_EQ(camera->get_zoom(), 3);
  EXPECT_DOUBLE_EQ(editor->camMenu->get_zoom(), 3);
  // The menu camera takes on the zoom of the main one, while this camera keeps its own.
  EXPECT_DOUBLE_EQ(editor->camHUD->get_zoom(), 1);
  hold(FlxKey::Q, true);
  game.seconds(5);
  hold(FlxKey::Q, false);
  game.frame();
  EXPECT_DOUBLE_EQ(camera->get_zoom(), 0.1);
  press({FlxKey::R});
  EXPECT_DOUBLE_EQ(camera->get_zoom(), 1);
}

TEST_F(CharacterEditorTest, GetIconColorTakesTheIconsMostFrequentColour) {
  // The picture is one solid colour, so the most frequent one is beyond doubt: 0x31, 0xB0 and 0xD1
  // are the 49, 176 and 209 expected below. It is written before the editor opens, so that the
  // icon is there to be loaded.
  gametest::writePng(folder.assets + "/images/icons/icon-bf.png", 300, 150, 0xFF31B0D1u);
  auto editor = open("bf", false);
  editor->getIconColor();
  EXPECT_EQ(editor->healthColorStepperR->get_value(), 49);
  EXPECT_EQ(editor->healthColorStepperG->get_value(), 176);
  EXPECT_EQ(editor->healthColorStepperB->get_value(), 209);
  EXPECT_EQ(editor->char_->healthColorArray, (std::vector<int32_t>{49, 176, 209}));
  // The mask drops the alpha byte, leaving red, green and blue to compare.
  EXPECT_EQ(editor->healthBarFill->get_color() & 0xFFFFFFu, 0x31B0D1u);
}

TEST_F(CharacterEditorTest, TheUneditedTemplateSavesAsItsOwnText) {
  const std::string templateText = CharacterEditorState::TEMPLATE_CHARACTER;
  EXPECT_EQ(templateText.size(), 1163u);
  const std::string reserialised = platform::rt::Json::stringify(platform::rt::Json::parse(templateText), "\t");
  // The template's own layout is 154 characters longer than what the writer makes of the same
  // data, so saved text is compared with this form. The two sizes also catch an accidental change
  // to the template or the writer.
  EXPECT_EQ(reserialised.size(), 1009u);

  auto editor = open("bf", false);
  editor->loadTemplate();
  // Loading the template leaves the open character's name alone, so the name suggested for saving
  // further down cannot simply be taken from here.
  EXPECT_EQ(editor->daAnim, "bf");
  EXPECT_EQ(editor->healthIconInputText->get_text(), "face");
  EXPECT_EQ(editor->imageInputText->get_text(), "characters/DADDY_DEAREST");
  EXPECT_EQ(editor->healthColorStepperR->get_value(), 161);
  EXPECT_EQ(animNames(editor), (std::vector<std::string>{"idle", "singLEFT", "singDOWN", "singUP", "singRIGHT"}));
  // Unlike dad's idle, each entry of the template carries offsets, so zeros are listed too.
  for (const auto& line : offsetLines(editor)) EXPECT_NE(line.find(": [0,0]"), std::string::npos) << line;
  EXPECT_EQ(editor->characterText(), reserialised);

  // A new character: offered under a name of its own, not over the one that was open.
  const std::string saved = folder.root + "/out/new-character.json";
  std::filesystem::create_directories(folder.root + "/out");
  // The answer has to be in place before the save starts: the dialog is answered within
  // saveCharacter, and the file is read right after it with no frame between.
  dialog->choose(saved);
  editor->saveCharacter();
  EXPECT_EQ(dialog->requests.back().suggestedName, "new-character.json");
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), reserialised);
  // The file reference is let go once the save is done.
  EXPECT_FALSE(editor->_file);
}

TEST_F(CharacterEditorTest, ASavedFileHasTheWritersKeyOrderAndTheFilesOwnFlip) {
  auto editor = open("bf", false);
  EXPECT_FALSE(editor->char_->flipX) << "bf's file flips; the player's side mirrors it back";
  shiftPress(FlxKey::LEFT);
  Value saved = platform::rt::Json::parse(editor->characterText());
  auto doc = saved.asRecord();
  EXPECT_EQ(doc->keys(), (std::vector<std::string>{"animations", "no_antialiasing", "image", "position", "healthicon",
                                                    "flip_x", "healthbar_colors", "camera_position", "sing_duration",
                                                    "scale"}));
  // The flag written is the file's own. The character on screen has flipX false at this point
  // because of the mirroring, and writing that would turn bf round at the next load.
  EXPECT_TRUE(doc->get("flip_x").asBool());
  auto idle = doc->get("animations").asArray()->at(0).asRecord();
  EXPECT_EQ(platform::rt::Json::stringify(idle->get("offsets")), "[10,0]");
  // Likewise the position is the file's, without the 400 added for the editor's stage.
  EXPECT_EQ(platform::rt::Json::stringify(doc->get("position")), "[0,350]");
}

TEST_F(CharacterEditorTest, AnAnimationEntryIsWrittenWithTheKeysItWasReadWith) {
  // A key the editor does not know, and no "indices" or "offsets" at all.
  folder.writeCharacter("dad", "{\"image\": \"characters/DAD\", \"animations\": [" +
                                   gameplaytest::animEntry("idle", "dad idle", "\"cue\": \"drum\"") + "]}");
  auto editor = open("dad", true);
  shiftPress(FlxKey::LEFT);
  auto idle = platform::rt::Json::parse(editor->characterText()).asRecord()->get("animations").asArray()->at(0).asRecord();
  // Keys that were read keep their order, "cue" among them. "offsets" comes last because the edit
  // added it, and "indices" does not appear as nothing set it.
  EXPECT_EQ(idle->keys(), (std::vector<std::string>{"anim", "name", "fps", "loop", "cue", "offsets"}));
  EXPECT_EQ(idle->get("cue").asString(), "drum");
  EXPECT_EQ(platform::rt::Json::stringify(idle->get("offsets")), "[10,0]");
}

TEST_F(CharacterEditorTest, APasteIntoTheIconFieldTakesEffectLikeTyping) {
  auto editor = open("bf", false);
  // The field starts with a letter in it, so the result shows that the paste is added at the end
  // and the line break dropped: "x" and "abc\ndef" make "xabcdef".
  editor->healthIconInputText->set_text("x");
  editor->healthIconInputText->set_hasFocus(true);
  platform::app::Clipboard::set_text("abc\ndef");
  game.key(true, FlxKey::CONTROL);
  press({FlxKey::V});
  game.key(false, FlxKey::CONTROL);
  game.frame();
  EXPECT_EQ(editor->healthIconInputText->get_text(), "xabcdef");
  // Setting the text from code does not prove that the field reports changes; the character's icon
  // following the paste does.
  EXPECT_EQ(editor->char_->healthIcon, "xabcdef");
  // Focused: Escape, W/S and the arrows only type.
  press({FlxKey::ESCAPE});
  press({FlxKey::S});
  press({FlxKey::LEFT});
  // Comparing the pointers shows that it is this very editor still running, not another one opened
  // after Escape.
  EXPECT_EQ(current<CharacterEditorState>(), editor.get());
  EXPECT_EQ(editor->curAnim, 0);
  EXPECT_EQ(lineOf(editor, "idle"), "");
  press({FlxKey::ENTER});
  EXPECT_FALSE(editor->healthIconInputText->get_hasFocus());
}

TEST_F(CharacterEditorTest, AnUnreadableCharacterFileKeepsTheOneShown) {
  auto editor = open("dad", true);
  // The file is spoilt after the editor has opened on it, so there is a good character to fall
  // back on.
  folder.writeCharacter("dad", "{ this is not json");
  // Traces left by the opening are cleared, so the last one read below belongs to the failed load.
  // The assertion before it matters too, since back() on an empty list is undefined.
  gametest::traces().clear();
  EXPECT_FALSE(editor->loadChar(true));
  EXPECT_TRUE(editor->char_);
  EXPECT_EQ(editor->char_->curCharacter, "dad");
  EXPECT_EQ(editor->char_->imageFile, "characters/DAD");
  ASSERT_FALSE(gametest::traces().empty());
  EXPECT_EQ(gametest::traces().back().rfind("Could not load the character \"dad\"", 0), 0u);

  // A pick of that name keeps the name shown before as well.
  folder.writeCharacter("broken", "[1, 2]");
  // The new file is not in the list made at opening, so the list is built again before its entry
  // is looked up.
  editor->reloadCharacterDropDown();
  const auto& list = editor->characterList;
  auto at = std::find(list.begin(), list.end(), "broken");
  // Stops the test when the name is missing; otherwise the subtraction below would give an index
  // one past the end. The index goes over as text, the form the pick callback takes.
  ASSERT_NE(at, list.end());
  editor->onPickCharacter(std::to_string(at - list.begin()));
  EXPECT_EQ(editor->daAnim, "dad");
  EXPECT_EQ(editor->char_->curCharacter, "dad");

  // A typed image that would leave the content folders counts as missing.
  editor->char_->imageFile = "../../etc/passwd";
  editor->reloadCharacterImage();
  // The reload finds no picture, and the character keeps a set of frames to draw with.
  EXPECT_TRUE(editor->char_->frames);
}

TEST_F(CharacterEditorTest, TheCharacterListTakesEachNameOnceFolderByFolderSorted) {
  folder.writeCharacter("zed", "{}", folder.root + "/mods");
  folder.writeCharacter("dad", "{}", folder.root + "/mods");
  auto editor = open("bf", false);
  // The mod folder comes first with its names sorted, then the game's own. dad exists in both and
  // keeps his earlier place, so what remains from the second folder is bf.
  EXPECT_EQ(editor->characterList, (std::vector<std::string>{"dad", "zed", "bf"}));
  EXPECT_EQ(editor->charDropDown->get_selectedLabel().value_or(""), "bf");
}

TEST_F(CharacterEditorTest, EscapeGoesBackWhereTheEditorCameFrom) {
  auto editor = open("bf", false);
  press({FlxKey::ESCAPE});
  // Leaving takes some time to play out, so the menu is looked for after 1.5 seconds and not on
  // the next frame.
  game.seconds(1.5);
  EXPECT_NE(current<editors::MasterEditorMenu>(), nullptr);
  EXPECT_FALSE(flixel::FlxG::mouse->get_visible());
}

// A character without its picture is said on the notice strip with the
// file that is missing, whether its file names it or it was typed.
TEST_F(CharacterEditorTest, AMissingPictureIsSaidOnTheNoticeStrip) {
  // HALF gets a picture but no .xml, while ghost's NOPE has neither, so the two failures can be
  // told apart by the file each message names.
  gametest::writePng(folder.assets + "/images/characters/HALF.png", 4, 4, 0xFFFFFFFF);
  folder.writeCharacter("ghost", "{\"image\": \"characters/NOPE\", \"animations\": []}");
  folder.writeCharacter("half", "{\"image\": \"characters/HALF\", \"animations\": []}");
  const struct Case {
    const char* character;
    const char* said;
  } cases[] = {
      {"dad", ""},
      {"ghost",
       "The character \"ghost\" has no picture: images/characters/NOPE.png is missing (looked in mods/ and assets/); "
       "the default character's is shown"},
      {"half",
       "The character \"half\" has no picture: images/characters/HALF.xml, the frames of images/characters/HALF.png, "
       "is missing (looked in mods/ and assets/); the default character's is shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    auto editor = open(c.character, false);
    EXPECT_EQ(editor->lastNotice, c.said);
    // An empty text means no notice is expected. The strip is then not checked, as it is shared
    // and may still show an earlier message.
    if (*c.said) {
      EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(), c.said);
    }
  }
  // A typed name that has no picture, on "Reload Image".
  auto editor = open("dad", false);
  editor->imageInputText->set_text("characters/TYPO");
  // Setting the field's text does not load anything; the button's callback reads it and tries the
  // picture.
  ASSERT_TRUE(clickButtonOn(editor, "Reload Image"));
  // This message ends without the part about the default character, unlike those given when a
  // character is opened.
  EXPECT_EQ(editor->lastNotice,
            "The character \"dad\" has no picture: images/characters/TYPO.png is missing (looked in mods/ and assets/)");
}
