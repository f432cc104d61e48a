// What the character, menu-character and portrait editors save under: the
// name proposed for a document (its own, or a new one when it came from the
// game while a mod is chosen), the question before a save in a mod would
// stand for a file the game ships, and the character list after a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/CharacterEditorState.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/MenuCharacterEditorState.h"
#include "editors/SaveNames.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/FileSystem.h"
#include "source/DialogueTestSupport.h"
#include "source/MenuTestSupport.h"

using editors::SaveNames;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::make;
using platform::rt::Ref;

namespace {

namespace fs = std::filesystem;

class EditorSaveNamesTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    dialoguetest::writeDialogueContent(folder.assets);
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
  }
  void TearDown() override {
    FileReference::set_backend(nullptr);
    MenuTest::TearDown();
  }
  static std::string absolute(const std::string& relative) { return platform::rt::FileSystem::absolutePath(relative); }
  template <class T, class... Args>
  Ref<T> open(Args&&... args) {
    auto editor = show(make<T>(std::forward<Args>(args)...));
    game.frame();
    return editor;
  }
  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(EditorSaveNamesTest, ADocumentFromTheGameIsProposedUnderANewNameInAMod) {
  gametest::writeFile("mods/modA/characters/hero.json", "{}");
  gametest::writeFile("mods/modA/characters/bf-copy.json", "{}");
  const struct Case {
    const char* mod;
    const char* name;
    const char* proposed;
  } cases[] = {
      {"", "bf", "bf"},              // no mod: nothing to stand for
      {"modA", "hero", "hero"},      // the mod's own file
      {"modA", "bf", "bf-copy2"},    // the game's, and "bf-copy" is taken
      {"modB", "bf", "bf-copy"},     // the game's
      {"modB", "ghost", "ghost"},    // no file anywhere
  };
  for (const Case& c : cases) {
    Paths::currentModDirectory = c.mod;
    EXPECT_EQ(SaveNames::proposal("characters/", c.name), c.proposed) << c.mod << " " << c.name;
  }
  EXPECT_EQ(SaveNames::clean("  ../evil/na\tme.json "), "evilname");
  EXPECT_EQ(SaveNames::stem("/a/b/hero.json"), "hero");
}

TEST_F(EditorSaveNamesTest, TheEditorsProposeTheirNamesInTheSaveDialog) {
  gametest::writeFile("mods/modB/characters/hero.json",
                      "{\"image\": \"characters/BOYFRIEND\", \"animations\": []}");
  Paths::currentModDirectory = "modB";
  const struct Case {
    const char* editor;
    std::function<void()> save;
    const char* name;
    const char* folder;
  } cases[] = {
      {"a game character in a mod",
       [&] { open<editors::CharacterEditorState>(std::string("bf"), false)->saveCharacter(); }, "bf-copy.json",
       "characters/"},
      {"the mod's own character",
       [&] { open<editors::CharacterEditorState>(std::string("hero"), false)->saveCharacter(); }, "hero.json",
       "characters/"},
      {"the template",
       [&] {
         auto editor = open<editors::CharacterEditorState>(std::string("hero"), false);
         editor->loadTemplate();
         editor->saveCharacter();
       },
       "new-character.json", "characters/"},
      {"a new menu character (the game's dad)",
       [&] { open<editors::MenuCharacterEditorState>()->saveCharacter(); }, "dad-copy.json",
       "images/menucharacters/"},
      {"a new portrait (the game's bf)",
       [&] { open<editors::DialogueCharacterEditorState>()->saveCharacter(); }, "bf-copy.json", "images/dialogue/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    dialog->requests.clear();
    dialog->cancel();
    c.save();
    ASSERT_EQ(dialog->requests.size(), 1u);
    EXPECT_EQ(dialog->requests[0].suggestedName, c.name);
    EXPECT_EQ(dialog->requests[0].suggestedFolder, absolute("mods/modB") + "/" + c.folder);
  }
}

// Before a save would stand in a mod for a file the game ships, the editor
// asks; a no writes nothing, a yes writes it. A file the mod has already,
// and a name the game does not ship, ask nothing.
TEST_F(EditorSaveNamesTest, ASaveThatWouldStandForTheGamesOwnFileAsksFirst) {
  fs::create_directories("mods/characters");
  gametest::writeFile("mods/modB/characters/dad.json", "{}");
  Paths::currentModDirectory = "modB";
  const struct Case {
    const char* path;
    bool yes;
    bool asked;
  } cases[] = {
      {"mods/modB/characters/bf.json", false, true},
      {"mods/modB/characters/bf.json", true, true},
      {"mods/modB/characters/dad.json", true, false},   // the mod stands for dad already
      {"mods/modB/characters/hero.json", true, false},  // the game has no hero
      {"mods/characters/gf-like.json", true, false},
  };
  auto editor = open<editors::CharacterEditorState>(std::string("bf"), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const bool existed = fs::exists(c.path);
    fs::remove(c.path);
    if (existed) gametest::writeFile(c.path, "{}");
    dialog->questions.clear();
    dialog->answerQuestionsYes = c.yes;
    dialog->choose(absolute(c.path));
    editor->saveCharacter();
    ASSERT_EQ(dialog->questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialog->questions[0],
                "The game has its own \"bf\": this file would replace it in every song. Save anyway?");
    }
    EXPECT_EQ(fs::exists(c.path) && platform::rt::FileSystem::getContent(c.path) != "{}", c.yes) << "written";
    fs::remove(c.path);
  }
  // The other editors ask in their own words.
  EXPECT_EQ(SaveNames::shadowQuestion(absolute("mods/modB/images/menucharacters/dad.json"), "images/menucharacters/",
                                      "in the story menu"),
            "The game has its own \"dad\": this file would replace it in the story menu. Save anyway?");
  EXPECT_EQ(SaveNames::shadowQuestion(absolute("saved/dad.json"), "images/menucharacters/", "in the story menu"), "")
      << "outside the mods nothing stands for the game's";
}

// A character saved where the game reads characters is in the list at once
// and is the one edited from then on; the name follows a name changed in the dialog.
TEST_F(EditorSaveNamesTest, TheCharacterListShowsASavedCharacterAtOnce) {
  Paths::currentModDirectory = "modB";
  fs::create_directories("mods/modB/characters");
  auto editor = open<editors::CharacterEditorState>(std::string("bf"), false);
  const auto listed = [&](const std::string& name) {
    return std::find(editor->characterList.begin(), editor->characterList.end(), name) != editor->characterList.end();
  };
  ASSERT_FALSE(listed("hero"));
  dialog->choose(absolute("mods/modB/characters/hero.json"));
  editor->saveCharacter();
  EXPECT_TRUE(listed("hero"));
  EXPECT_EQ(editor->daAnim, "hero");
  EXPECT_EQ(editor->charDropDown->get_selectedLabel().value_or(""), "hero");
  EXPECT_EQ(editor->saveNameInputText->get_text(), "hero");
  dialog->requests.clear();
  dialog->cancel();
  editor->saveCharacter();
  EXPECT_EQ(dialog->requests.back().suggestedName, "hero.json") << "not bf.json again";

  // Saved somewhere the game does not read characters: the name follows, the list stays.
  fs::create_directories("saved");
  dialog->choose(absolute("saved/villain.json"));
  editor->saveCharacter();
  EXPECT_EQ(editor->saveNameInputText->get_text(), "villain");
  EXPECT_EQ(editor->daAnim, "hero");
  EXPECT_FALSE(listed("villain"));
}
