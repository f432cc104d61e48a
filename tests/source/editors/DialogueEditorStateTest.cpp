// The dialogue editor over the dialogue fixture content: the first line's
// preview, removing and adding lines, the talking speed, the bubble by side
// and style, the save text, the animation keys, paste and Enter in the text
// field, refused loads, and a saved file read back by the dialogue box.
#include "editors/DialogueEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "source/DialogueTestSupport.h"
#include "source/MenuTestSupport.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "platform/app/Clipboard.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "PlayState.h"

using editors::DialogueEditorState;
using flixel::input::keyboard::FlxKey;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Runs the dialogue editor inside the menu test game and follows an edit from key or widget to the
// preview, the document and the saved text. Files pass through a scripted dialog whose answer is
// set before the load or save that asks for it. The picked song is static and outlives an editor,
// so the fixture clears it on both sides of a test. Saved dialogue is finally parsed by the game's
// own dialogue box, which ties the editor's output to what the game accepts.
class DialogueEditorTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dialoguetest::writeDialogueContent(folder.assets);
    dialog = std::make_shared<ScriptedFileDialog>();
    // The fixture keeps its own pointer to the dialog, so tests can still script it and read its
    // requests after the backend has taken it.
    FileReference::set_backend(dialog);
    DialogueEditorState::pickedSong.clear();
  }
  void TearDown() override {
    // Drops the static backend, so that no later test gets answers scripted here.
    FileReference::set_backend(nullptr);
    DialogueEditorState::pickedSong.clear();
    MenuTest::TearDown();
  }
  // One frame passes before the editor is handed out, so that labels and preview are read after a
  // first update.
  Ref<DialogueEditorState> open() {
    auto editor = show(make<DialogueEditorState>());
    game.frame();
    return editor;
  }
  // Queues the written file as the dialog's answer, then loads it without running a frame; what
  // the tests read next was set by the load itself.
  void load(const Ref<DialogueEditorState>& editor, const std::string& text, const std::string& name = "intro.json") {
    std::string path = folder.root + "/" + name;
    gametest::writeFile(path, text);
    dialog->choose(path);
    editor->loadDialogue();
  }
  // An empty result means that no animation is playing.
  static std::string anim(const flixel::FlxSprite& sprite) {
    auto a = sprite.animation->get_curAnim();
    return a ? a->name : "";
  }
  // Replaces the whole text and sends the change event by hand. The field needs no focus for this,
  // so the editor's letter keys stay active for the press that follows.
  static void type(const Ref<DialogueEditorState>& editor, const Ref<flixel::addons::ui::FlxUIInputText>& field,
                   const std::string& text) {
    field->set_text(text);
    editor->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, field, Value(), make<platform::rt::Array>());
  }
  // The three portraits stand right, left and centre in that order, and the texts tell the lines
  // apart after one is removed.
  static std::string threeLines() {
    return dialoguetest::dialogueJson({{"bf", "one"}, {"dad", "two"}, {"mid", "three"}});
  }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(DialogueEditorTest, TheNewDocumentShowsItsFirstLineAndSavesInTheLineKeyOrder) {
  auto editor = open();
  EXPECT_EQ(editor->selectedText->get_text(), "Line: (1 / 1) - Press A or D to scroll");
  EXPECT_EQ(editor->animText->get_text(), "Animation: talk (1 / 1) - Press W or S to scroll");
  EXPECT_EQ(anim(*editor->character), "talk");
  // A portrait on the right is placed from the right edge: the 1280 wide screen less its own width
  // and a margin of 100.
  EXPECT_DOUBLE_EQ(editor->character->get_x(), 1280 - editor->character->get_width() - 100) << "bf stands right";
  EXPECT_EQ(anim(*editor->box), "normal");
  EXPECT_FALSE(editor->box->get_flipX());
  EXPECT_EQ(editor->characterInputText->get_text(), "bf");
  EXPECT_DOUBLE_EQ(editor->UI_box->get_x(), 1280 - 250 - 10);

  dialog->choose(folder.root + "/dialogue.json");
  editor->saveDialogue();
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_EQ(dialog->requests[0].suggestedName, "dialogue.json");
  // The whole file is compared, so the order of the keys in a line, the tabs and the way 0.05 is
  // printed are all fixed by this text.
  EXPECT_EQ(platform::rt::FileSystem::getContent(folder.root + "/dialogue.json"),
            "{\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"speed\": 0.05,\n\t\t\t\"portrait\": \"bf\",\n\t\t\t\"boxState\": "
            "\"normal\",\n\t\t\t\"expression\": \"talk\",\n\t\t\t\"text\": \"coolswag\"\n\t\t}\n\t]\n}");
  // The file reference is released once the save has finished.
  EXPECT_FALSE(editor->_file);
}

TEST_F(DialogueEditorTest, OAndPRemoveAndInsertLines) {
  // The select field counts from 0 and the label from 1, so select 2 of three lines starts at
  // "Line: (3 / 3)". Removing the only line leaves one default line, removing the last goes to the
  // first, and removing a middle one shows the line that moved into its place. P inserts a default
  // line after the shown one and goes to it.
  struct Case {
    int lines;
    int select;  // 0-based line shown before the key
    int key;
    const char* label;
    const char* textShown;
  } cases[] = {
      {1, 0, FlxKey::O, "Line: (1 / 1) - Press A or D to scroll", "coolswag"},
      {3, 2, FlxKey::O, "Line: (1 / 2) - Press A or D to scroll", "one"},
      {3, 1, FlxKey::O, "Line: (2 / 2) - Press A or D to scroll", "three"},
      {3, 1, FlxKey::P, "Line: (3 / 4) - Press A or D to scroll", "coolswag"},
  };
  for (const auto& c : cases) {
    auto editor = open();
    // Cases with a single line use the document of a new editor, so nothing is loaded for them.
    if (c.lines == 3) load(editor, threeLines());
    for (int i = 0; i < c.select; ++i) press({FlxKey::D});
    // Ends the test if the D presses did not reach the wanted line, since the key would then act
    // on another one.
    ASSERT_EQ(editor->curSelected, c.select);
    press({c.key});
    EXPECT_EQ(editor->selectedText->get_text(), c.label) << c.lines << "/" << c.select;
    EXPECT_EQ(editor->lineInputText->get_text(), c.textShown);
  }
  // A wraps to the last line.
  auto editor = open();
  load(editor, threeLines());
  // From index 0 a step back lands on index 2, the last of three.
  press({FlxKey::A});
  EXPECT_EQ(editor->curSelected, 2);
}

TEST_F(DialogueEditorTest, TheStepperSetsTheTalkingSpeedAndTinySpeedsShowTheTextAtOnce) {
  struct Case {
    double speed;
    double fps;
  } cases[] = {{0, 28.8}, {0.05, 24}, {0.175, 12}, {0.5, 12}};
  // The first three pairs lie on one line that loses 96 frames per second for each unit of speed:
  // 24 + 0.05 * 96 = 28.8 and 24 - 0.125 * 96 = 12. The last one is held at 12, where the line
  // would have gone below zero.
  for (const auto& c : cases) EXPECT_NEAR(DialogueEditorState::talkingFrameRate(c.speed), c.fps, 1e-9) << c.speed;

  // The small value checks that the instant text has a threshold above zero; to_string writes six
  // decimals, so 0.0005 reaches the file intact.
  for (double speed : {0.0, 0.0005}) {
    auto editor = open();
    load(editor, dialoguetest::dialogueJson({{"bf", "hello there", "\"speed\": " + std::to_string(speed)}}));
    EXPECT_TRUE(editor->daText->finishedText) << speed;
    // With the text complete there is nothing left to say, so the portrait must already be in its
    // idle version.
    EXPECT_EQ(anim(*editor->character), "talk-IDLE") << speed;
  }
  auto editor = open();
  editor->speedStepper->set_value(0);
  // Setting the value from code is followed by a hand-made change event, through which the editor
  // stores the speed and restarts the line.
  editor->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, editor->speedStepper, Value(),
                   make<platform::rt::Array>());
  EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->at(0).get("speed").toString(), "0");
  EXPECT_TRUE(editor->daText->finishedText);
}

TEST_F(DialogueEditorTest, TheBubbleFollowsTheSideAndTheStyle) {
  // Each row pairs a side and a style with the bubble it needs. Left reuses the right side's
  // "normal" animation turned round, with a y offset of 0 instead of 10, whereas the centre has
  // animations of its own.
  struct Case {
    const char* portrait;
    bool angry;
    const char* anim;
    bool flipped;
    double offsetX, offsetY;
  } cases[] = {
      {"bf", false, "normal", false, 10, 10},  {"bf", true, "angry", false, 50, 75},
      {"dad", false, "normal", true, 10, 0},   {"mid", false, "center", false, 10, 10},
      {"mid", true, "center-angry", false, 50, 40},
  };
  for (const auto& c : cases) {
    auto editor = open();
    type(editor, editor->characterInputText, c.portrait);
    // The callback takes no argument and reads the box's mark, so the mark has to be set first.
    editor->angryCheckbox->set_checked(c.angry);
    editor->angryCheckbox->callback.call({});
    EXPECT_EQ(anim(*editor->box), c.anim) << c.portrait << c.angry;
    EXPECT_EQ(editor->box->get_flipX(), c.flipped);
    EXPECT_DOUBLE_EQ(editor->box->offset->x, c.offsetX);
    EXPECT_DOUBLE_EQ(editor->box->offset->y, c.offsetY);
    // The document keeps only the style. The side is left out of it because the portrait decides
    // it, so "center-angry" is stored as "angry".
    EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->at(0).get("boxState").asString(),
              c.angry ? "angry" : "normal");
  }
  auto editor = open();
  type(editor, editor->characterInputText, "mid");
  // The centre portrait is placed by half its width around 640, the middle of the screen.
  EXPECT_DOUBLE_EQ(editor->character->get_x(), 640 - editor->character->get_width() / 2);
  EXPECT_DOUBLE_EQ(editor->character->get_y(), 60 + 25);
}

TEST_F(DialogueEditorTest, WAndSWrapOverThePortraitsAnimationsAndStoreTheExpression) {
  auto editor = open();
  type(editor, editor->characterInputText, "dad");
  // Reads the document afresh on every call, so each check sees the value stored by the key just
  // pressed.
  auto expression = [&] { return editor->dialogueFile->get("dialogue").asArray()->at(0).get("expression").asString(); };
  press({FlxKey::W});
  EXPECT_EQ(expression(), "grin");
  EXPECT_EQ(editor->animText->get_text(), "Animation: grin (2 / 2) - Press W or S to scroll");
  // With two animations, W goes talk, grin and back to talk; S from talk then wraps the other way
  // to grin.
  press({FlxKey::W});
  EXPECT_EQ(expression(), "talk");
  press({FlxKey::S});
  EXPECT_EQ(expression(), "grin");
  EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->at(0).get("portrait").asString(), "dad");
}

TEST_F(DialogueEditorTest, TheTextFieldTakesPasteAndEnterAndKeepsTheKeys) {
  auto editor = open();
  editor->lineInputText->set_hasFocus(true);
  // The line break in the clipboard must vanish in the paste, because the field holds a single
  // line.
  platform::app::Clipboard::set_text("x\ny");
  game.key(true, FlxKey::CONTROL);
  press({FlxKey::V});
  game.key(false, FlxKey::CONTROL);
  game.frame();
  // The clipboard text appears exactly once, although both the field and the editor deal with
  // pasting.
  EXPECT_EQ(editor->lineInputText->get_text(), "coolswagxy");
  auto text = [&] { return editor->dialogueFile->get("dialogue").asArray()->at(0).get("text").asString(); };
  EXPECT_EQ(text(), "coolswagxy");
  press({FlxKey::ENTER});
  EXPECT_TRUE(editor->lineInputText->get_hasFocus());
  // Enter adds a backslash and the letter n, two characters, not a real line break.
  EXPECT_EQ(text(), "coolswagxy\\n") << "the break is in the line before any further change";
  // While the field has the focus, O is a letter and Escape does not leave the editor, so the
  // state and its one line are still there afterwards.
  press({FlxKey::O});
  press({FlxKey::ESCAPE});
  EXPECT_EQ(current<DialogueEditorState>(), editor.get());
  EXPECT_EQ(editor->dialogueFile->get("dialogue").asArray()->get_length(), 1);
  // The volume keys are off during typing, or a typed character could change the sound.
  EXPECT_TRUE(flixel::FlxG::sound->volumeUpKeys.empty());
}

TEST_F(DialogueEditorTest, RefusedFilesKeepTheDocument) {
  auto editor = open();
  load(editor, threeLines());
  EXPECT_EQ(gametest::countTraces("Successfully loaded file: intro"), 1);
  // Taken after the good load, so each refused file is measured against three real lines and not
  // the default one.
  const std::string before = platform::rt::Json::stringify(Value(editor->dialogueFile), "\t");
  // Lines are numbered from 1 in the messages. In the second row the first line is fine with only
  // a text, yet the bad second entry refuses the whole file. A null trace leaves the parser's
  // wording open.
  struct Case {
    const char* text;
    const char* trace;
  } cases[] = {
      {"{\"dialogue\": []}", "Problem loading file: \"dialogue\" holds no line"},
      {"{\"dialogue\": [{\"text\": \"a\"}, 3]}", "Problem loading file: line 2 is not an object"},
      {"{\"dialogue\": [{\"speed\": \"fast\"}]}", "Problem loading file: line 1: \"speed\" is not a number"},
      {"{\"lines\": []}", "Problem loading file: \"dialogue\" is missing"},
      {"{broken", nullptr},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that the last trace belongs to the file just loaded.
    gametest::traces().clear();
    load(editor, c.text, "bad.json");
    EXPECT_EQ(platform::rt::Json::stringify(Value(editor->dialogueFile), "\t"), before) << c.text;
    ASSERT_FALSE(gametest::traces().empty());
    if (c.trace) EXPECT_EQ(gametest::traces().back(), c.trace);
    else EXPECT_EQ(gametest::traces().back().rfind("Problem loading file: ", 0), 0u);
  }
}

TEST_F(DialogueEditorTest, ASavedDialogueIsReadByTheDialogueBoxWithItsUnknownKeys) {
  auto editor = open();
  // The keys "mood" and "extra" mean nothing to the editor; they are there to show that a load,
  // several edits and a save carry them through.
  load(editor, "{\"dialogue\": [{\"portrait\": \"bf\", \"text\": \"one\", \"mood\": [1]}], \"extra\": true}");
  type(editor, editor->lineInputText, "first line");
  // P moves on to the inserted line, so the edits after it go to the second line and leave the
  // first alone.
  press({FlxKey::P});
  type(editor, editor->characterInputText, "dad");
  type(editor, editor->lineInputText, "second line");
  editor->angryCheckbox->set_checked(true);
  editor->angryCheckbox->callback.call({});
  press({FlxKey::P});
  type(editor, editor->lineInputText, "third line");

  std::filesystem::create_directories(folder.root + "/mods/modA/data/tutorial");
  const std::string saved = folder.root + "/mods/modA/data/tutorial/dialogue.json";
  dialog->choose(saved);
  editor->saveDialogue();
  ASSERT_TRUE(std::filesystem::exists(saved));
  const std::string text = platform::rt::FileSystem::getContent(saved);
  // The list sits inside a line, inside the dialogue list, inside the document, hence four tabs
  // before its number and three before its closing bracket.
  EXPECT_NE(text.find("\"mood\": [\n\t\t\t\t1\n\t\t\t]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"extra\": true"), std::string::npos);

  Value parsed = DialogueBoxVeltrum::parseDialogue("mods/modA/data/tutorial/dialogue.json");
  auto doc = DialogueDocument::fromValue(parsed);
  // The size has to be right before the lines are indexed below.
  ASSERT_EQ(doc->get_dialogue().size(), 3u);
  EXPECT_EQ(doc->get_dialogue()[0]->get_text(), "first line");
  EXPECT_EQ(doc->get_dialogue()[1]->get_portrait(), "dad");
  EXPECT_EQ(doc->get_dialogue()[1]->get_boxState(), "angry");
  EXPECT_EQ(doc->get_dialogue()[2]->get_text(), "third line");
  // The box is built from the parsed value, not from the editor's document, so only what reached
  // the file counts.
  auto box = make<DialogueBoxVeltrum>(parsed);
  EXPECT_EQ(box->dialogueList->get_dialogue().size(), 3u);
}

// The dialogue is proposed where the game reads the song the modder picks
// from the mod's songs (the chart last opened first), the pick kept from
// one visit to the next.
TEST_F(DialogueEditorTest, TheSaveGoesWhereTheGameReadsThePickedSongsDialogue) {
  // The week gives the title "Night Walk", which becomes the folder name "night-walk". The
  // unreadable week must be passed over, extra-song is known only by its data folder, and
  // notes.txt is a file and so no song.
  gametest::writeFile("mods/modB/weeks/nights.json", "{\"songs\": [[\"Night Walk\", \"dad\", [1, 2, 3]]]}");
  gametest::writeFile("mods/modB/weeks/broken.json", "{not json");
  std::filesystem::create_directories("mods/modB/data/extra-song");
  gametest::writeFile("mods/modB/data/notes.txt", "not a song");
  // Without a mod the base songs are listed. With modB its own songs replace them, and the chart
  // last opened goes to the front even though modB does not list it.
  const struct Case {
    const char* mod;
    const char* lastChart;  // the song of the chart last opened, or none
    std::vector<std::string> songs;
  } cases[] = {
      {"", nullptr, {"tutorial", "lantern-steps", "copper-tide"}},
      {"modB", nullptr, {"night-walk", "extra-song"}},
      {"modB", "Copper Tide", {"copper-tide", "night-walk", "extra-song"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mod) + (c.lastChart ? std::string(" after ") + c.lastChart : ""));
    Paths::currentModDirectory = c.mod;
    PlayState::SONG = c.lastChart ? platform::rt::Json::parse(std::string("{\"song\": \"") + c.lastChart + "\"}")
                                  : Value();
    // The pick is static; clearing it makes each case start from the first song of its own list.
    DialogueEditorState::pickedSong.clear();
    EXPECT_EQ(DialogueEditorState::songChoices(), c.songs);
    auto editor = open();
    EXPECT_EQ(editor->dialogueFolder(), "data/" + c.songs.front() + "/") << "the first song until one is picked";
  }
  // Picked in the list: the dialog opens where the game reads that song's dialogue.
  auto editor = open();
  // The last case left modB as the current mod, so the folder checked below lies under it.
  editor->pickSong("extra-song");
  // Cancelling is enough here, because the dialog notes the suggested folder and name before it
  // answers.
  dialog->cancel();
  editor->saveDialogue();
  ASSERT_FALSE(dialog->requests.empty());
  EXPECT_EQ(dialog->requests.back().suggestedName, "dialogue.json");
  EXPECT_EQ(dialog->requests.back().suggestedFolder,
            platform::rt::FileSystem::absolutePath("mods/modB") + "/data/extra-song/");
  // A second editor is built without picking again, so its folder and its list label can only come
  // from the stored pick.
  auto again = open();
  EXPECT_EQ(again->dialogueFolder(), "data/extra-song/") << "kept from the last visit";
  EXPECT_EQ(again->songDropDown->get_selectedLabel().value_or(""), "extra-song");
  // The song is global to the game, so it is emptied for the tests that follow.
  PlayState::SONG = Value();
}

// A file that is not a dialogue (a chart, say) is refused and said on the
// notice strip with its path; the trace keeps its line.
TEST_F(DialogueEditorTest, LoadDialogueGivenAChartSaysSoOnScreen) {
  auto editor = open();
  const std::string before = platform::rt::Json::stringify(Value(editor->dialogueFile), "\t");
  gametest::traces().clear();
  // The text is valid JSON, so the refusal comes from the missing "dialogue" key and not from the
  // parser.
  load(editor, "{\"song\": {\"song\": \"Milk Tea\", \"notes\": []}}", "milk-tea.json");
  EXPECT_EQ(platform::rt::Json::stringify(Value(editor->dialogueFile), "\t"), before);
  EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(),
            "Not a dialogue file: " + folder.root + "/milk-tea.json (\"dialogue\" is missing)");
  // The notice is marked as a failure, which sets it apart from the message of a load that worked.
  EXPECT_FALSE(flixel::addons::ui::FileDialogNotice::instance()->get_shownOk());
  EXPECT_EQ(gametest::countTraces("Problem loading file: \"dialogue\" is missing"), 1);
}
