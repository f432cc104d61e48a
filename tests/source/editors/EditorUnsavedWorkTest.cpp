// Every editor with an edited document: an action that puts another
// document in its place, and a closed window, ask "Leave without saving?"
// first. Stay keeps the edit, Leave lets the other document in (or the game
// end); a stop from outside cannot ask, and the trace says the edit is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "QuitGuard.h"
#include "editors/CharacterEditorState.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/DialogueEditorState.h"
#include "editors/LeavePrompt.h"
#include "editors/MenuCharacterEditorState.h"
#include "editors/WeekEditorState.h"
#include "source/DialogueTestSupport.h"
#include "source/MenuTestSupport.h"
#include "platform/app/WindowEvent.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Array.h"
#include "platform/ui/kit/FlxUIInputText.h"

using editors::LeavePrompt;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Runs one scenario over five editors, each given as a row of callbacks: open and edit, replace
// the document, read back which document is shown. The fixture supplies the files the editors load
// and a scripted dialog, whose answer is set by pick() before a load starts. The loop at the end
// takes each row through Stay, a window close that may ask, one that may not, and then Leave.
// Leave comes last because it discards the edit that the earlier steps check. The next row shows
// its own editor over whatever the last one left.
class EditorUnsavedWorkTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dialoguetest::writeDialogueContent(folder.assets);
    // The character editor's row opens "dad", so both its atlas and its character file have to
    // exist in the fixture folder.
    gameplaytest::writeAtlas(folder.assets, "characters/DAD", {{"dad idle", 4, 90, 150}});
    folder.writeCharacter("dad", "{\"image\": \"characters/DAD\", \"healthicon\": \"dad\", \"animations\": [" +
                                     gameplaytest::animEntry("idle", "dad idle") + "]}");
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
    // Both are static and outlive a test, so they are cleared before and after each one; otherwise
    // a week loaded elsewhere could turn up here.
    editors::WeekEditorState::loadedWeek = nullptr;
    editors::WeekEditorState::_file = nullptr;
  }
  void TearDown() override {
    editors::WeekEditorState::loadedWeek = nullptr;
    editors::WeekEditorState::_file = nullptr;
    // The backend is shared by the whole process; resetting it keeps later tests from reaching
    // this fixture's dialog.
    FileReference::set_backend(nullptr);
    MenuTest::TearDown();
  }
  // The dialog's next answer: a file of `text`.
  void pick(const std::string& text) {
    // The path is the same each time, so a later pick overwrites the earlier file.
    const std::string path = folder.root + "/picked.json";
    gametest::writeFile(path, text);
    dialog->choose(path);
  }
  template <class Editor, class Field>
  static void type(Editor& editor, const Field& field, const std::string& text) {
    // Stands in for typing. The text goes in first, so that the editor's handler finds the new
    // text when it gets the change event.
    field->set_text(text);
    editor.getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, field, Value(), make<platform::rt::Array>());
  }
  template <class T>
  T& screen() {
    // Looked up afresh on each call, so the callbacks hold no pointer across a change of screen.
    T* shown = current<T>();
    EXPECT_NE(shown, nullptr);
    return *shown;
  }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

struct EditorCase {
  const char* editor;
  // Shows the editor and edits its document.
  std::function<void()> openAndEdit;
  // The action that puts another document in its place.
  std::function<void()> replace;
  // Which document the editor shows.
  std::function<std::string()> shown;
  // The texts shown() must return before and after the replacement. They have to differ, or the
  // checks could not tell Stay from Leave.
  const char* edited;
  const char* replaced;
};

platform::app::WindowEvent closeEvent(bool askable) {
  platform::app::WindowEvent close;
  close.type = platform::app::WindowEventType::Close;
  close.askable = askable;
  return close;
}

}  // namespace

TEST_F(EditorUnsavedWorkTest, AnEditedDocumentIsReplacedOrQuitOnlyAfterTheQuestion) {
  using namespace editors;
  const EditorCase cases[] = {
      {"character editor (the Character list)",
       [&] {
         show(make<CharacterEditorState>("dad", false));
         // Written straight into the character, with no event sent: the question must come from
         // the state of the document, not from a record of input.
         screen<CharacterEditorState>().char_->healthIcon = "edited";
       },
       [&] {
         auto& editor = screen<CharacterEditorState>();
         // The list hands over its choice as an index in text form, so the position of "bf" is
         // looked up rather than assumed.
         auto at = std::find(editor.characterList.begin(), editor.characterList.end(), "bf");
         // A failed ASSERT leaves only this lambda; the loop goes on and then stops at its own
         // check for the prompt.
         ASSERT_NE(at, editor.characterList.end());
         editor.onPickCharacter(std::to_string(at - editor.characterList.begin()));
       },
       [&] {
         auto& editor = screen<CharacterEditorState>();
         // Animation, icon and list label together: after Stay the label must be "dad" again as
         // well, not only the character behind it.
         return editor.daAnim + "/" + editor.char_->healthIcon + "/" + editor.charDropDown->get_selectedLabel().value_or("");
       },
       "dad/edited/dad", "bf/bf/bf"},
      {"week editor (Load Week)",
       [&] {
         show(make<WeekEditorState>());
         screen<WeekEditorState>().weekFile->set("storyName", Value("Edited"));
       },
       [&] {
         // Picked inside the action because the loop runs each replacement twice, once for Stay
         // and once for Leave.
         pick(menutest::weekText("[\"Tutorial\", \"gf\", [1, 2, 3]]", ""));
         WeekEditorState::loadWeek();
       },
       [&] { return screen<WeekEditorState>().weekFile->get("storyName").toString(); }, "Edited", "A Story"},
      {"menu character editor (Load Character)",
       [&] {
         show(make<MenuCharacterEditorState>());
         screen<MenuCharacterEditorState>().characterFile->set("idle_anim", Value("edited idle"));
       },
       [&] {
         pick("{\"image\": \"menu_bf\", \"scale\": 1, \"position\": [0, 0], \"idle_anim\": \"file idle\","
              " \"confirm_anim\": \"menu bf confirm\"}");
         screen<MenuCharacterEditorState>().loadCharacter();
       },
       [&] { return screen<MenuCharacterEditorState>().characterFile->get("idle_anim").toString(); }, "edited idle",
       "file idle"},
      {"dialogue editor (Load Dialogue)",
       [&] {
         show(make<DialogueEditorState>());
         auto& editor = screen<DialogueEditorState>();
         type(editor, editor.lineInputText, "edited line");
       },
       [&] {
         pick(dialoguetest::dialogueJson({{"bf", "from the file"}}));
         screen<DialogueEditorState>().loadDialogue();
       },
       [&] {
         return screen<DialogueEditorState>().dialogueFile->get("dialogue").asArray()->at(0).get("text").toString();
       },
       "edited line", "from the file"},
      {"dialogue portrait editor (Load Character)",
       [&] {
         show(make<DialogueCharacterEditorState>());
         auto& editor = screen<DialogueCharacterEditorState>();
         type(editor, editor.imageInputText, "editedPortrait");
       },
       [&] {
         pick("{\"image\": \"dadPortrait\", \"dialogue_pos\": \"left\", \"position\": [0, 0], \"animations\": [" +
              dialoguetest::portraitAnim("talk", "dad talk", "dad idle", "[5, 6]", "[7, 8]") + "]}");
         screen<DialogueCharacterEditorState>().loadCharacter();
       },
       [&] { return screen<DialogueCharacterEditorState>().document()->get("image").toString(); }, "editedPortrait",
       "dadPortrait"},
  };
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.editor);
    c.openAndEdit();
    game.frame();
    // Proves that the edit took hold; without it "Stay keeps the edit" could pass on an untouched
    // document.
    ASSERT_EQ(c.shown(), c.edited);

    c.replace();
    game.frame();
    LeavePrompt* prompt = LeavePrompt::get_open();
    ASSERT_NE(prompt, nullptr) << "the edit is not dropped without a word";
    prompt->answerStay();
    game.frame();
    game.frame();
    EXPECT_EQ(c.shown(), c.edited) << "Stay keeps the edit";

    // The window's close button asks too; a stop from outside cannot.
    EXPECT_FALSE(QuitGuard::allowQuit(closeEvent(true)));
    // The refused close has put up the prompt, which must be answered before the next step.
    game.frame();
    ASSERT_NE(LeavePrompt::get_open(), nullptr);
    LeavePrompt::get_open()->answerStay();
    game.frame();
    // Emptied so that the last trace read below can only come from the close that cannot ask.
    gametest::traces().clear();
    EXPECT_TRUE(QuitGuard::allowQuit(closeEvent(false)));
    ASSERT_FALSE(gametest::traces().empty());
    EXPECT_NE(gametest::traces().back().find("unsaved changes in the "), std::string::npos);
    EXPECT_NE(gametest::traces().back().find("not kept"), std::string::npos);
    EXPECT_EQ(LeavePrompt::get_open(), nullptr);

    c.replace();
    game.frame();
    prompt = LeavePrompt::get_open();
    ASSERT_NE(prompt, nullptr);
    prompt->answerLeave();
    // Gives the prompt time to close and the held-back action time to finish before the document
    // is read.
    for (int i = 0; i < 3; ++i) game.frame();
    EXPECT_EQ(c.shown(), c.replaced) << "Leave lets the other document in";
    // The document just let in counts as saved, so even a close that could ask goes through
    // without a prompt.
    EXPECT_TRUE(QuitGuard::allowQuit(closeEvent(true))) << "nothing unsaved: the window just closes";
    EXPECT_EQ(LeavePrompt::get_open(), nullptr);
  }
}
