// The save dialog over every editor, in a real window: nothing of the
// editor is drawn over the dialog's rectangle (what the dialog shows there
// is the same with every editor object hidden), and with a mod chosen in
// the editors menu the dialog proposes the folder the game reads the file
// from, listing the files that are there, under a name of the document's
// own (a new one for a document that came from the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "EditorWindowTest.h"
#include "PlayState.h"
#include "editors/CharacterEditorState.h"
#include "editors/ChartingState.h"
#include "editors/DialogueCharacterEditorState.h"
#include "editors/DialogueEditorState.h"
#include "editors/MenuCharacterEditorState.h"
#include "editors/WeekEditorState.h"
#include "engine/core/FlxG.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/FileSystem.h"
#include "platform/ui/kit/FileDialogPanel.h"

using flixel::addons::ui::FileDialogPanel;
using platform::rt::make;
using platform::rt::Ref;

namespace editor_save_dialog_gl_test {

namespace fs = std::filesystem;

class EditorSaveDialogGlTest : public editortest::EditorWindowTest {
 protected:
  EditorSaveDialogGlTest() : EditorWindowTest({"weeks", "characters"}) {}

  struct EditorCase {
    const char* editor;
    std::function<Ref<flixel::FlxState>()> make;
    // Opens the editor's save dialog.
    std::function<void()> save;
    // Where the game reads the file, inside the mod, and the name offered.
    const char* folder;
    const char* name;
  };

  void show(const Ref<flixel::FlxState>& editor) {
    flixel::FlxG::switchState(editor);
    for (int i = 0; i < 600 && (flixel::FlxG::get_state() != editor || editor->get_subState()); ++i) runFrame();
    frames(10);
  }
  template <class T>
  T& shown() {
    return *dynamic_cast<T*>(flixel::FlxG::get_state().get());
  }
  // The pixels of the dialog's rectangle.
  static std::vector<uint32_t> dialogPixels(const Ref<platform::display::BitmapData>& shot) {
    const int left = (1280 - FileDialogPanel::WIDTH) / 2, top = (720 - FileDialogPanel::HEIGHT) / 2;
    std::vector<uint32_t> pixels;
    for (int y = top; y < top + FileDialogPanel::HEIGHT; ++y)
      for (int x = left; x < left + FileDialogPanel::WIDTH; ++x) pixels.push_back(shot->getPixel32(x, y));
    return pixels;
  }
};

}  // namespace editor_save_dialog_gl_test

using editor_save_dialog_gl_test::EditorSaveDialogGlTest;

TEST_F(EditorSaveDialogGlTest, TheDialogIsDrawnAboveTheWholeEditorAndOffersTheGamesPlace) {
  using namespace editors;
  Paths::currentModDirectory = "e2emod";
  platform::rt::FileSystem::saveContent("mods/e2emod/weeks/already.json", "{}");
  const EditorCase cases[] = {
      {"chart editor", [] { return Ref<flixel::FlxState>(make<ChartingState>()); },
       [&] { shown<ChartingState>().saveLevel(); }, "data/test/", "test.json"},
      {"character editor", [] { return Ref<flixel::FlxState>(make<CharacterEditorState>(std::string("bf"), false)); },
       [&] { shown<CharacterEditorState>().saveCharacter(); }, "characters/", "bf-copy.json"},
      {"week editor", [] { return Ref<flixel::FlxState>(make<WeekEditorState>()); },
       [&] { WeekEditorState::saveWeek(shown<WeekEditorState>().weekFile); }, "weeks/", nullptr},
      {"week editor's free-play page", [] { return Ref<flixel::FlxState>(make<WeekEditorFreeplayState>()); },
       [&] { WeekEditorState::saveWeek(shown<WeekEditorFreeplayState>().weekFile); }, "weeks/", nullptr},
      {"menu character editor", [] { return Ref<flixel::FlxState>(make<MenuCharacterEditorState>()); },
       [&] { shown<MenuCharacterEditorState>().saveCharacter(); }, "images/menucharacters/", "dad-copy.json"},
      {"dialogue editor", [] { return Ref<flixel::FlxState>(make<DialogueEditorState>()); },
       [&] { shown<DialogueEditorState>().saveDialogue(); }, "data/test/", "dialogue.json"},
      {"dialogue portrait editor", [] { return Ref<flixel::FlxState>(make<DialogueCharacterEditorState>()); },
       [&] { shown<DialogueCharacterEditorState>().saveCharacter(); }, "images/dialogue/", nullptr},
  };
  PlayState::SONG = platform::rt::Value();
  const std::string mod = platform::rt::FileSystem::absolutePath("mods/e2emod") + "/";
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.editor);
    show(c.make());
    c.save();
    frames(3);
    FileDialogPanel* panel = FileDialogPanel::get_open();
    ASSERT_NE(panel, nullptr);
    const std::string path = panel->get_pathText();
    EXPECT_EQ(path.rfind(mod + c.folder, 0), 0u) << path;
    if (c.name) {
      EXPECT_EQ(path.substr(path.rfind('/') + 1), c.name);
    }
    if (std::string(c.folder) == "weeks/") {
      EXPECT_EQ(panel->get_folder(), mod + "weeks/");
      const auto& entries = panel->get_entries();
      EXPECT_NE(std::find(entries.begin(), entries.end(), "already.json"), entries.end())
          << "the files already there are listed";
    }

    const auto withEditor = dialogPixels(shot());
    // The same frame with every object of the editor hidden.
    for (const auto& member : flixel::FlxG::get_state()->members)
      if (member) member->set_visible(false);
    frame(0);
    const auto alone = dialogPixels(shot());
    size_t differing = 0;
    for (size_t i = 0; i < withEditor.size(); ++i) differing += withEditor[i] != alone[i];
    EXPECT_EQ(differing, 0u) << "editor pixels drawn over the dialog";
    panel->cancel();
    frames(3);
    // Chart and dialogue proposals follow the chart the editors last opened.
    if (std::string(c.editor) == "chart editor") PlayState::SONG = shown<ChartingState>()._song;
  }
  Paths::currentModDirectory = "";
}
