// The dialogue portrait editor over the dialogue fixture content: placement
// and scale, the offset keys with the shared document, zoom limits, the tab
// and ghost modes, the animation list, the offered file name, refused loads,
// and a saved portrait read back by the game's portrait.
#include "editors/DialogueCharacterEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "source/DialogueTestSupport.h"
#include "source/MenuTestSupport.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"

using editors::DialogueCharacterEditorState;
using flixel::input::keyboard::FlxKey;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Drives a live portrait editor and checks it on three levels: the widgets, the preview sprites
// and the JSON document behind them. The fixture and FileReference share one scripted file dialog,
// so a test sets the dialog's answer with choose or cancel before it calls a load or a save. A
// test opens the editor first, then edits through keys, direct method calls or hand-made widget
// events. The last step of the path is covered too: a saved file is handed to DialogueCharacter,
// which has to place the portrait as it was edited.
class PortraitEditorTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dialoguetest::writeDialogueContent(folder.assets);
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
  }
  // The backend is static, so it is cleared here; otherwise the next test would still talk to this
  // test's dialog.
  void TearDown() override {
    FileReference::set_backend(nullptr);
    MenuTest::TearDown();
  }
  // Runs one frame after showing the state, so that a test reads an editor that has been through
  // an update.
  Ref<DialogueCharacterEditorState> open() {
    auto editor = show(make<DialogueCharacterEditorState>());
    game.frame();
    return editor;
  }
  // Writes a real file and queues it as the dialog's answer before loadCharacter asks for one. No
  // frame follows, so checks right after this call see what the load itself did. The name matters
  // to tests that read the trace, which shows it without its extension.
  void load(const Ref<DialogueCharacterEditorState>& editor, const std::string& text, const std::string& name = "p.json") {
    std::string path = folder.root + "/" + name;
    gametest::writeFile(path, text);
    dialog->choose(path);
    editor->loadCharacter();
  }
  // The frame lets the editor notice the new tab; checks on tips, ghosts or keys belong after it.
  void tab(const Ref<DialogueCharacterEditorState>& editor, const char* name) {
    editor->UI_mainbox->set_selected_tab_id(name);
    game.frame();
  }
  // Stands in for a click on the stepper: sets the value, then hands the editor the change event
  // with the stepper as its sender, because getEvent serves several steppers and text fields.
  static void step(const Ref<DialogueCharacterEditorState>& editor,
                   const Ref<flixel::addons::ui::FlxUINumericStepper>& stepper, double value) {
    stepper->set_value(value);
    editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, stepper, Value(), make<platform::rt::Array>());
  }
  // Gives an empty string when nothing is playing, so a comparison fails cleanly instead of
  // following a null animation.
  static std::string anim(const flixel::FlxSprite& sprite) {
    auto a = sprite.animation->get_curAnim();
    return a ? a->name : "";
  }
  // The extra text is spliced in straight after the position list, so it has to begin with a
  // comma, as in ', "scale": 20'. The talk entry carries its own loop and idle offsets, while grin
  // takes the helper's defaults.
  static std::string dadPortrait(const std::string& extra = "") {
    return "{\"image\": \"dadPortrait\", \"dialogue_pos\": \"left\", \"position\": [0, 0]" + extra +
           ", \"animations\": [" + dialoguetest::portraitAnim("talk", "dad talk", "dad idle", "[5, 6]", "[7, 8]") +
           ", " + dialoguetest::portraitAnim("grin", "dad grin talk", "dad grin idle") + "]}";
  }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(PortraitEditorTest, OpensOnTheCharacterTabWithTheDefaultPortraitPlaced) {
  auto editor = open();
  EXPECT_EQ(editor->UI_mainbox->get_selected_tab_id(), "Character");
  EXPECT_EQ(editor->lastTab, "Character");
  EXPECT_DOUBLE_EQ(editor->UI_typebox->get_x(), 900);
  EXPECT_DOUBLE_EQ(editor->UI_typebox->get_y(), 490);
  EXPECT_DOUBLE_EQ(editor->UI_mainbox->get_x(), 1020);
  EXPECT_DOUBLE_EQ(editor->UI_mainbox->get_y(), 420);
  EXPECT_TRUE(editor->rightCheckbox->get_checked());
  // These compare pointers, not contents: the portrait and both ghosts hold the same document,
  // which is why an offset edit needs no copying between them.
  EXPECT_EQ(editor->character->jsonFile.get(), editor->ghostLoop->jsonFile.get());
  EXPECT_EQ(editor->character->jsonFile.get(), editor->ghostIdle->jsonFile.get());
  EXPECT_EQ(editor->offsetLoopText->get_text(), "Loop: [1,2]");
  EXPECT_EQ(editor->offsetIdleText->get_text(), "Idle: [3,4]");
  // The lengths pin the tip texts, so a change in wording that alters a length has to be repeated
  // here.
  EXPECT_EQ(DialogueCharacterEditorState::TIP_TEXT_MAIN.size(), 136u);
  EXPECT_EQ(DialogueCharacterEditorState::TIP_TEXT_OFFSET.size(), 251u);

  // The callback is run without ticking the box first, so it has to tick the centre box itself and
  // clear the right one.
  editor->centerCheckbox->callback.call({});
  EXPECT_TRUE(editor->centerCheckbox->get_checked());
  EXPECT_FALSE(editor->rightCheckbox->get_checked());
  // 640 is half of the 1280 wide screen, so the portrait is centred by its current width.
  EXPECT_DOUBLE_EQ(editor->character->get_x(), 640 - editor->character->get_width() / 2);
  step(editor, editor->scaleStepper, 1);
  // The drawn width is the 300 wide image times 0.7 times the scale: 210 at scale 1 and 420 at
  // scale 2.
  EXPECT_DOUBLE_EQ(editor->character->get_width(), 300 * 0.7);
  step(editor, editor->scaleStepper, 2);
  EXPECT_DOUBLE_EQ(editor->character->get_width(), 300 * 1.4);
  // The document stores the stepper's own value, without the 0.7 that only the drawing uses.
  EXPECT_EQ(editor->document()->get("scale").toString(), "2");
  // The x position is added to the centred place, which follows the new width: 640 - 210 + 30 =
  // 460.
  step(editor, editor->xStepper, 30);
  EXPECT_DOUBLE_EQ(editor->character->get_x(), 640 - editor->character->get_width() / 2 + 30);
}

TEST_F(PortraitEditorTest, OffsetKeysMoveTheSharedEntryAndZoomStaysInItsRange) {
  auto editor = open();
  tab(editor, "Animations");
  EXPECT_EQ(editor->tipText->get_text(), DialogueCharacterEditorState::TIP_TEXT_OFFSET);
  EXPECT_TRUE(editor->offsetLoopText->get_visible());
  // The loop offset starts at [1,2]. Shift makes the step 10, and D moves the image right, which
  // lowers the offset because a sprite is drawn at its position minus its offset: 1 - 10 = -9.
  game.key(true, FlxKey::SHIFT);
  press({FlxKey::D});
  // Shift is let go and a frame is run, so that the next key press counts as a plain step of 1.
  game.key(false, FlxKey::SHIFT);
  game.frame();
  EXPECT_EQ(editor->offsetLoopText->get_text(), "Loop: [-9,2]");
  // The label, the stored entry and the ghost sprite are read separately, since each could lag
  // behind the others.
  EXPECT_EQ(editor->character->dialogueAnimations.at("talk")->get_loop_offsets(), (std::vector<double>{-9, 2}));
  EXPECT_DOUBLE_EQ(editor->ghostLoop->offset->x, -9);
  // The arrows move the idle offset as the letters move the loop offset; left raises x from 3 to
  // 4.
  press({FlxKey::LEFT});
  EXPECT_EQ(editor->offsetIdleText->get_text(), "Idle: [4,4]");

  // The label is blanked so that only a refresh can fill it again. A and D held together add and
  // take away 1, leaving the numbers as they were.
  editor->offsetLoopText->set_text("");
  press({FlxKey::A, FlxKey::D});
  EXPECT_EQ(editor->offsetLoopText->get_text(), "Loop: [-9,2]") << "cancelled out, but refreshed";

  // The view keys and the zoom act only with the list closed; zoom stays in 0.1..1.
  game.key(true, FlxKey::Q, 'q');
  // Far more frames than the zoom needs to reach its end, so the exact 0.1 below shows a clamp and
  // not just a stop on the way.
  for (int i = 0; i < 400; ++i) game.frame();
  game.key(false, FlxKey::Q, 'q');
  game.frame();
  EXPECT_DOUBLE_EQ(editor->camGame->get_zoom(), 0.1);
  game.key(true, FlxKey::E, 'e');
  for (int i = 0; i < 400; ++i) game.frame();
  game.key(false, FlxKey::E, 'e');
  game.frame();
  EXPECT_DOUBLE_EQ(editor->camGame->get_zoom(), 1);
  game.key(true, FlxKey::J, 'j');
  game.frame();
  game.key(false, FlxKey::J, 'j');
  game.frame();
  // Only the direction is checked, not the distance covered in the frames J was held.
  EXPECT_GT(editor->mainGroup->get_x(), 0);
  press({FlxKey::R});
  EXPECT_DOUBLE_EQ(editor->mainGroup->get_x(), 0);

  // Offset keys do nothing on the Character tab.
  tab(editor, "Character");
  // The loop offset must still be the one set on the Animations tab, because these keys act by
  // tab.
  press({FlxKey::A});
  EXPECT_EQ(editor->character->dialogueAnimations.at("talk")->get_loop_offsets(), (std::vector<double>{-9, 2}));
}

TEST_F(PortraitEditorTest, ATabSwitchResetsTheGhostModeButNotAHiddenGhost) {
  auto editor = open();
  tab(editor, "Animations");
  EXPECT_DOUBLE_EQ(editor->ghostLoop->get_alpha(), 0.6);
  // The first H leads from mode 0 to mode 1, which hides the loop ghost and shows the idle ghost
  // at full strength.
  press({FlxKey::H});
  EXPECT_EQ(editor->currentGhosts, 1);
  EXPECT_FALSE(editor->ghostLoop->get_visible());
  EXPECT_DOUBLE_EQ(editor->ghostIdle->get_alpha(), 1);
  tab(editor, "Character");
  EXPECT_EQ(editor->currentGhosts, 0);
  EXPECT_DOUBLE_EQ(editor->hudGroup->get_alpha(), 1);
  // The mode number and the sprite part ways here: the switch set the mode to 0 and the loop
  // ghost's alpha to 0.6, but left its visible flag false.
  tab(editor, "Animations");
  EXPECT_EQ(editor->currentGhosts, 0);
  EXPECT_FALSE(editor->ghostLoop->get_visible()) << "visibility waits for the next H";
  EXPECT_DOUBLE_EQ(editor->ghostLoop->get_alpha(), 0.6);
}

TEST_F(PortraitEditorTest, TheAnimationListAddsUpdatesAndRemoves) {
  auto editor = open();
  load(editor, dadPortrait());
  EXPECT_EQ(editor->animationArray, (std::vector<std::string>{"talk", "grin"}));
  // The argument is the list index as text, counted from 0, so "1" picks grin.
  editor->pickAnimation("1");
  EXPECT_EQ(editor->curSelectedAnim.value_or(""), "grin");
  EXPECT_EQ(anim(*editor->ghostLoop), "grin");
  EXPECT_EQ(editor->loopInputText->get_text(), "dad grin talk");

  // An empty name is refused.
  gametest::traces().clear();
  // Blanks count as no name, because the text is trimmed before the check.
  editor->animationInputText->set_text("  ");
  editor->addUpdateAnimation();
  EXPECT_EQ(editor->animationArray.size(), 2u);
  EXPECT_EQ(gametest::countTraces("An animation needs a name: nothing added"), 1);

  editor->animationInputText->set_text("shout");
  editor->loopInputText->set_text("dad talk");
  editor->idleInputText->set_text("dad idle");
  editor->addUpdateAnimation();
  EXPECT_EQ(editor->animationArray, (std::vector<std::string>{"talk", "grin", "shout"}));
  // A new animation goes to the end of the list, hence index 2, and starts with zero offsets until
  // the keys move them.
  EXPECT_EQ(editor->document()->get("animations").asArray()->at(2).get("loop_offsets").toString(), "[0,0]");

  // Removing the selected animation replays the ghosts with the first.
  editor->animationDropDown->set_selectedLabel("grin");
  editor->animationInputText->set_text("grin");
  editor->removeAnimation();
  EXPECT_EQ(editor->animationArray, (std::vector<std::string>{"talk", "shout"}));
  EXPECT_EQ(anim(*editor->ghostLoop), "talk");
  // The idle version of an animation is registered under the same name with "-IDLE" added, so both
  // ghosts have to fall back to talk together.
  EXPECT_EQ(anim(*editor->ghostIdle), "talk-IDLE");
  EXPECT_EQ(editor->animationInputText->get_text(), "");
}

TEST_F(PortraitEditorTest, LoadsShowTheFileAndRefuseBadOnes) {
  auto editor = open();
  load(editor, dadPortrait(", \"scale\": 20"), "dad.json");
  EXPECT_EQ(gametest::countTraces("Successfully loaded file: dad"), 1);
  // The stepper stops at its maximum of 10 although the file says 20. Showing the clamped number
  // must not write it back, or merely opening a file would change it.
  EXPECT_DOUBLE_EQ(editor->scaleStepper->get_value(), 10);
  EXPECT_EQ(editor->document()->get("scale").toString(), "20") << "the document keeps its value";
  EXPECT_TRUE(editor->leftCheckbox->get_checked());
  // A portrait on the left turns the speech box round to face it.
  EXPECT_TRUE(editor->box->get_flipX());
  EXPECT_EQ(editor->imageInputText->get_text(), "dadPortrait");
  EXPECT_EQ(editor->curSelectedAnim.value_or(""), "talk");

  // The good document is kept as text, so even a partly applied bad file would show up as a
  // difference.
  const std::string before = platform::rt::Json::stringify(Value(editor->document()), "\t");
  // A null trace marks text that the JSON parser itself rejects; there only the start of the
  // message is checked, not the parser's wording.
  struct Case {
    const char* text;
    const char* trace;
  } cases[] = {
      {"{\"image\": \"x\", \"dialogue_pos\": \"left\", \"position\": [0, 0]}",
       "Problem loading file: \"animations\" is not a list"},
      {"{\"image\": \"x\", \"position\": [0, 0], \"animations\": []}", "Problem loading file: \"dialogue_pos\" is missing"},
      {"{\"image\": \"x\", \"dialogue_pos\": \"left\", \"position\": [0], \"animations\": []}",
       "Problem loading file: \"position\" does not hold two numbers"},
      {"{\"image\": \"x\", \"dialogue_pos\": \"left\", \"position\": [0, 0], \"animations\": [1]}",
       "Problem loading file: animation 1 is not an object"},
      {"[]", "Problem loading file: the file does not hold a JSON object"},
      {"{{", nullptr},
  };
  for (const auto& c : cases) {
    gametest::traces().clear();
    load(editor, c.text, "bad.json");
    EXPECT_EQ(platform::rt::Json::stringify(Value(editor->document()), "\t"), before) << c.text;
    // Stops the test here if nothing was traced, because back() on an empty list is undefined.
    ASSERT_FALSE(gametest::traces().empty());
    if (c.trace) EXPECT_EQ(gametest::traces().back(), c.trace);
    else EXPECT_EQ(gametest::traces().back().rfind("Problem loading file: ", 0), 0u);
  }
}

TEST_F(PortraitEditorTest, TheOfferedNameIsTheFirstPieceOfTheImage) {
  struct Case {
    const char* image;
    const char* name;
  } cases[] = {{"pose_name", "pose.json"}, {" Big Owl_x ", "bigowl.json"}, {"BF", "bf.json"}, {"../up/x", "..upx.json"},
               // the game's portrait images: the file the dialogue box looks up for the character
               {"bfPortrait", "bf.json"}, {"dadPortrait_sad", "dad.json"}, {"Portrait", "portrait.json"}};
  // The image name is cut at the first underscore, lowercased, stripped of blanks and slashes, and
  // freed of a closing "portrait". So "dadPortrait_sad" becomes "dadPortrait", then "dad". A bare
  // "Portrait" keeps its name, since nothing would be left of it.
  for (const auto& c : cases) EXPECT_EQ(DialogueCharacterEditorState::suggestedFileName(c.image), c.name) << c.image;
  auto editor = open();
  editor->imageInputText->set_text("pose_name");
  editor->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, editor->imageInputText, Value(),
                   make<platform::rt::Array>());
  EXPECT_EQ(editor->document()->get("image").asString(), "pose_name");
  // A cancelled dialog still records its request, so the offered name can be read without writing
  // a file.
  dialog->cancel();
  editor->saveCharacter();
  EXPECT_EQ(dialog->requests.back().suggestedName, "pose.json");
  // The file reference is let go after a cancel as well.
  EXPECT_FALSE(editor->_file);
}

TEST_F(PortraitEditorTest, ASavedPortraitIsPlacedByTheGameAsEdited) {
  auto editor = open();
  step(editor, editor->scaleStepper, 1.5);
  step(editor, editor->yStepper, -20);
  tab(editor, "Animations");
  // W raises the loop offset's y from 2 to 3, and the two UP presses raise the idle y from 4 to 6;
  // the game's portrait has to show these numbers below.
  press({FlxKey::W});
  press({FlxKey::UP});
  press({FlxKey::UP});
  // The target folder is made beforehand, as the scripted dialog only names a path.
  std::filesystem::create_directories(folder.root + "/mods/modA/images/dialogue");
  const std::string saved = folder.root + "/mods/modA/images/dialogue/bf.json";
  dialog->choose(saved);
  editor->saveCharacter();
  ASSERT_TRUE(std::filesystem::exists(saved));
  const std::string text = platform::rt::FileSystem::getContent(saved);
  EXPECT_EQ(text, platform::rt::Json::stringify(Value(editor->document()), "\t"));

  // Selects the mod the file was saved in, so that looking up "bf" finds the edited portrait.
  Paths::currentModDirectory = "modA";
  auto portrait = make<DialogueCharacter>(0, 0, std::string("bf"));
  EXPECT_DOUBLE_EQ(portrait->jsonFile->get_scale(), 1.5);
  EXPECT_EQ(portrait->jsonFile->get_position(), (std::vector<double>{0, -20}));
  portrait->playAnim(std::string("talk"));
  EXPECT_DOUBLE_EQ(portrait->offset->x, 1);
  EXPECT_DOUBLE_EQ(portrait->offset->y, 3);
  // With true as its second argument, playAnim shows the idle version and so uses the idle
  // offsets.
  portrait->playAnim(std::string("talk"), true);
  EXPECT_DOUBLE_EQ(portrait->offset->y, 6);
}

TEST_F(PortraitEditorTest, OnTheCharacterTabTheArrowsMoveThePositionAsItsSteppersDo) {
  auto editor = open();
  // The arrows depend on the tab: here they move the position, on the Animations tab the idle
  // offset.
  ASSERT_EQ(editor->UI_mainbox->get_selected_tab_id(), "Character");
  const double x = editor->character->get_x(), y = editor->character->get_y();
  const std::vector<double> was = editor->character->jsonFile->get_position();
  press({FlxKey::RIGHT});
  press({FlxKey::UP});
  game.key(true, FlxKey::SHIFT);
  press({FlxKey::RIGHT});
  game.key(false, FlxKey::SHIFT);
  game.frame();
  const std::vector<double> now = editor->character->jsonFile->get_position();
  // One plain step and one with Shift make 1 + 10 = 11. UP lowers y by 1, as y grows downwards on
  // the screen.
  EXPECT_DOUBLE_EQ(now[0], was[0] + 11);
  EXPECT_DOUBLE_EQ(now[1], was[1] - 1);
  EXPECT_DOUBLE_EQ(editor->xStepper->get_value(), now[0]);
  EXPECT_DOUBLE_EQ(editor->yStepper->get_value(), now[1]);
  EXPECT_DOUBLE_EQ(editor->character->get_x(), x + 11) << "the preview follows at once";
  EXPECT_DOUBLE_EQ(editor->character->get_y(), y - 1);
}
