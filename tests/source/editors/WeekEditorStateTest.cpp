// The week editor and its free-play page over the story menu's fixture
// folder: the template preview, the song-list rule, the panels' writes, the
// save text, loads that are refused or taken over in the next frame, the
// colour copy and paste, and a saved week read back by the game's menus.
#include "editors/WeekEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SongMetadata.h"
#include "editors/LeavePrompt.h"
#include "source/MenuTestSupport.h"
#include "engine/text/FlxText.h"
#include "platform/app/Clipboard.h"
#include "platform/display/FileReference.h"
#include "platform/display/ScriptedFileDialog.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/ui/kit/FileDialogNotice.h"

using editors::WeekEditorFreeplayState;
using editors::WeekEditorState;
using flixel::input::keyboard::FlxKey;
using platform::display::FileReference;
using platform::display::ScriptedFileDialog;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// Runs the editor against a scripted file dialog, so a save or load takes the path queued with
// choose() instead of asking a user. The file name, the pending load and the open dialog are
// statics of WeekEditorState and outlive a screen. They are therefore set before and after a test;
// a load left pending by one test would otherwise be taken over by the next test's first frame.
class WeekEditorTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The fixture shares ownership of the dialog with FileReference, so a test can queue a path
    // before the editor asks and read the recorded requests afterwards.
    dialog = std::make_shared<ScriptedFileDialog>();
    FileReference::set_backend(dialog);
    WeekEditorState::weekFileName = "week1";
    WeekEditorState::loadedWeek = nullptr;
    WeekEditorState::_file = nullptr;
  }
  void TearDown() override {
    WeekEditorState::loadedWeek = nullptr;
    WeekEditorState::_file = nullptr;
    WeekEditorState::weekFileName = "week1";
    FileReference::set_backend(nullptr);
    MenuTest::TearDown();
  }
  // Runs one frame after the switch, so the checks see a screen that has updated once. Without an
  // argument the state gets a null week and starts from the template.
  Ref<WeekEditorState> open(Ref<platform::rt::Record> week = nullptr) {
    auto editor = show(make<WeekEditorState>(week));
    game.frame();
    return editor;
  }
  Ref<WeekEditorFreeplayState> openFreeplay(Ref<platform::rt::Record> week = nullptr) {
    auto editor = show(make<WeekEditorFreeplayState>(week));
    game.frame();
    return editor;
  }
  // Returns the full path of the written file, ready to be queued with choose() for a load.
  std::string file(const std::string& name, const std::string& text) {
    std::string path = folder.root + "/" + name;
    gametest::writeFile(path, text);
    return path;
  }
  // Types into a field as the user would: the kit's change event follows.
  template <class Editor>
  static void typeInto(Editor& editor, const WeekEditorState::InputText& field, const std::string& text) {
    // The change event is raised by hand with the field as its sender, which lets one handler tell
    // the fields apart. It is a template because the week editor and the free-play page are
    // different classes that take the same call.
    field->set_text(text);
    editor.getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, field, Value(), make<platform::rt::Array>());
  }
  // Rows are compared in printed form, as [name,icon,[r,g,b]]. That form has no quotes, so an
  // empty name shows as nothing before the comma.
  static std::string songsOf(const Ref<platform::rt::Record>& week) { return week->get("songs").toString(); }

  std::shared_ptr<ScriptedFileDialog> dialog;
};

}  // namespace

TEST_F(WeekEditorTest, OpensOnTheTemplateWeekInTheStoryMenuLook) {
  auto editor = open();
  EXPECT_EQ(editor->txtWeekTitle->get_text(), "YOUR NEW WEEK");
  // The title is aligned by its right edge, 10 pixels inside the 1280 wide screen, so the check
  // adds the width to x. Its x alone changes with the length of the name.
  EXPECT_NEAR(editor->txtWeekTitle->get_x() + editor->txtWeekTitle->get_width(), 1280 - 10, 1e-9);
  // The preview shows upper-case names, one a line with a line break after the last, while the
  // field below keeps the case as stored and joins the names with commas.
  EXPECT_EQ(editor->txtTracklist->get_text(), "BOPEEBO\nFRESH\nDAD BATTLE\n");
  EXPECT_EQ(editor->songsInputText->get_text(), "Bopeebo, Fresh, Dad Battle");
  EXPECT_EQ(editor->weekFileInputText->get_text(), "week2") << "week1 is the game's own: the first free name";
  const char* characters[] = {"dad", "bf", "gf"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(editor->grpWeekCharacters->members[i]->character, characters[i]);
    // The places are quarters of the width less 150, which gives 170, 490 and 810 for the three
    // characters.
    EXPECT_DOUBLE_EQ(editor->grpWeekCharacters->members[i]->get_x(), 1280 * 0.25 * (i + 1) - 150);
  }
  EXPECT_FALSE(editor->lock->get_visible());
  EXPECT_DOUBLE_EQ(editor->UI_box->get_x(), 1280 - 250);
  EXPECT_DOUBLE_EQ(editor->UI_box->get_y(), 720 - 375);
  EXPECT_EQ(editor->blockPressWhileTypingOn.size(), 10u);
}

// A typed name replaces the name in the row at the same position, and that row's icon and colour
// stay. Rows do not follow their song: typing the same names in another order leaves the icons and
// colours where they were.
TEST_F(WeekEditorTest, TheSongListRuleMatchesRowsByPosition) {
  // Blanks around a name are trimmed, an empty part between two commas still makes a row, and
  // empty text makes one row with an empty name rather than an empty list.
  struct Case {
    const char* typed;
    const char* songs;
  } cases[] = {
      {" a , b,c ", "[[a,dad,[146,113,253]],[b,dad,[146,113,253]],[c,dad,[146,113,253]]]"},
      {"a,,c", "[[a,dad,[146,113,253]],[,dad,[146,113,253]],[c,dad,[146,113,253]]]"},
      {"", "[[,dad,[146,113,253]]]"},
      {"a,b,c,d", "[[a,gf,[1,2,3]],[b,dad,[146,113,253]],[c,dad,[146,113,253]],[d,dad,[146,113,253]]]"},
  };
  for (const auto& c : cases) {
    // applySongList changes the week in place, so a case needs a fresh template or it would start
    // from the rows of the case before.
    auto week = WeekEditorState::newWeek();
    // This case marks the first row with gf and 1,2,3. After typing "a,b,c,d" its name is a but
    // the mark is still there, while d, a fourth row the template lacks, gets dad and 146,113,253.
    if (std::string(c.typed) == "a,b,c,d")
      week->get("songs").asArray()->setAt(0, Value(platform::rt::Array::of(
                                                 {Value("x"), Value("gf"), Value(platform::rt::Array::of(
                                                                              {Value(1), Value(2), Value(3)}))})));
    WeekEditorState::applySongList(week, c.typed);
    EXPECT_EQ(songsOf(week), c.songs) << c.typed;
  }
  // Back to two names drops the last rows; a row without an icon gets the new row's.
  auto week = WeekEditorState::newWeek();
  // The second row now has a null icon and no colour entry at all. Two names against three rows
  // drop the third, and the damaged row comes out whole, with dad and the default colour.
  week->get("songs").asArray()->setAt(1, Value(platform::rt::Array::of({Value("Fresh"), Value()})));
  WeekEditorState::applySongList(week, "p, q");
  EXPECT_EQ(songsOf(week), "[[p,dad,[146,113,253]],[q,dad,[146,113,253]]]");
}

TEST_F(WeekEditorTest, PanelEditsWriteTheDocumentAndThePreview) {
  auto editor = open();
  typeInto(*editor, editor->songsInputText, "One, Two");
  EXPECT_EQ(editor->txtTracklist->get_text(), "ONE\nTWO\n");
  // The document gets the trimmed text in the case it was typed; upper case belongs to the preview
  // alone, so a save keeps "Night Owl".
  typeInto(*editor, editor->displayNameInputText, "  Night Owl ");
  EXPECT_EQ(editor->weekFile->get("storyName").asString(), "Night Owl");
  EXPECT_EQ(editor->txtWeekTitle->get_text(), "NIGHT OWL");

  // A document with two characters gets all three from the fields.
  editor->weekFile->set("weekCharacters", Value(platform::rt::Array::of({Value("dad"), Value("bf")})));
  // The line above changes the document behind the panel's back. The reload has to copy it into
  // the fields first, because the next edit writes the characters from the fields and would bring
  // the old third one back.
  editor->reloadAllShit();
  EXPECT_EQ(editor->girlfriendInputText->get_text(), "");
  EXPECT_EQ(editor->grpWeekCharacters->members[2]->character, "bf") << "a missing entry shows bf";
  typeInto(*editor, editor->opponentInputText, "gf ");
  // Typing in one character field writes the three of them, so the list grows from two entries to
  // three. The empty girlfriend field becomes an empty string, printed as nothing after the last
  // comma.
  EXPECT_EQ(editor->weekFile->get("weekCharacters").toString(), "[gf,bf,]");

  // An empty name leads to images/storymenu/.png, which does not exist, so the title image is
  // hidden and the text with the full path takes its place.
  typeInto(*editor, editor->weekFileInputText, "");
  EXPECT_FALSE(editor->weekThing->get_visible());
  EXPECT_TRUE(editor->missingFileText->get_visible());
  EXPECT_EQ(editor->missingFileText->get_text(), "MISSING FILE: images/storymenu/.png");
  typeInto(*editor, editor->weekFileInputText, " mine ");
  // The trimmed name goes into the static and not into the week document; saveWeek later builds
  // the suggested file name from it.
  EXPECT_EQ(WeekEditorState::weekFileName, "mine");

  editor->lockedCheckbox->set_checked(true);
  // The test runs the checkbox's callback itself after setting the mark. The box is the reverse of
  // the stored key: checked means startUnlocked is false.
  editor->lockedCheckbox->callback.call({});
  EXPECT_FALSE(editor->weekFile->get("startUnlocked").asBool());
  EXPECT_TRUE(editor->lock->get_visible());
  EXPECT_DOUBLE_EQ(editor->lock->get_x(), editor->weekThing->get_x() + editor->weekThing->get_width() + 10);
  // The horizontal place of the lock is right as soon as the callback returns; the vertical places
  // of the lock and the missing-file text are checked after a frame has run.
  game.frame();
  EXPECT_DOUBLE_EQ(editor->lock->get_y(), editor->weekThing->get_y());
  EXPECT_DOUBLE_EQ(editor->missingFileText->get_y(), editor->weekThing->get_y() + 36);
}

TEST_F(WeekEditorTest, ANewWeekSavesElevenKeysInTheTemplateOrder) {
  auto editor = open();
  const std::string saved = folder.root + "/week2.json";
  // The path must be queued before saveWeek, because the scripted dialog answers within the call:
  // the file is read back below without a frame in between.
  dialog->choose(saved);
  WeekEditorState::saveWeek(editor->weekFile);
  ASSERT_EQ(dialog->requests.size(), 1u);
  EXPECT_EQ(dialog->requests[0].suggestedName, "week2.json");
  // A finished save has to let go of the dialog handle. While it is set, saveWeek and loadWeek
  // return without asking, so a handle left behind would block later saves and loads.
  EXPECT_FALSE(WeekEditorState::_file);
  auto doc = platform::rt::Json::parse(platform::rt::FileSystem::getContent(saved)).asRecord();
  // The parsed record keeps the order of the file, so comparing the key list checks the order that
  // was written and not just which keys are there.
  EXPECT_EQ(doc->keys(), (std::vector<std::string>{"songs", "hideFreeplay", "weekBackground", "difficulties",
                                                   "weekCharacters", "storyName", "weekName", "freeplayColor",
                                                   "hideStoryMode", "weekBefore", "startUnlocked"}));
  // Comparing with a fresh template shows that opening the editor and filling its fields has not
  // changed the document by a byte.
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved),
            platform::rt::Json::stringify(Value(WeekEditorState::newWeek()), "\t"));

  // A second dialog while one is open is ignored.
  WeekEditorState::_file = make<FileReference>();
  // The empty FileReference above stands for an open dialog. Both calls must leave the count at
  // the one request made by the first save.
  WeekEditorState::saveWeek(editor->weekFile);
  WeekEditorState::loadWeek();
  EXPECT_EQ(dialog->requests.size(), 1u);
  WeekEditorState::_file = nullptr;
}

// A load has two stages: loadWeek reads and checks the file and puts the result in loadedWeek,
// then the screen's next update takes it over and clears it. A refused file must stop in the first
// stage.
TEST_F(WeekEditorTest, RefusedFilesChangeNothingAndALoadIsTakenOverNextFrame) {
  auto editor = open();
  // The whole document is kept as text, so the comparison after a refused load notices a change in
  // a value, a key or the order of keys.
  const std::string before = platform::rt::Json::stringify(Value(editor->weekFile), "\t");
  // A null trace means that the wording after the prefix is left open; for text that is not JSON
  // only the start of the message is checked.
  struct Case {
    const char* text;
    const char* trace;
  } cases[] = {
      {"{\"weekCharacters\": [\"dad\", \"bf\", \"gf\"]}", "Problem loading file: \"weekName\" is missing"},
      {"{\"weekCharacters\": \"dad\", \"weekName\": \"x\"}", "Problem loading file: \"weekCharacters\" is not a list"},
      {"{\"weekCharacters\": [], \"weekName\": \"x\", \"songs\": 3}", "Problem loading file: \"songs\" is not a list"},
      {"not json", nullptr},
  };
  for (const auto& c : cases) {
    gametest::traces().clear();
    dialog->choose(file("bad.json", c.text));
    WeekEditorState::loadWeek();
    // The frame gives a wrongly kept load the chance to be taken over, so that it would show in
    // the document compared below.
    game.frame();
    EXPECT_FALSE(WeekEditorState::loadedWeek) << c.text;
    EXPECT_EQ(WeekEditorState::weekFileName, "week2");
    EXPECT_EQ(platform::rt::Json::stringify(Value(editor->weekFile), "\t"), before) << c.text;
    ASSERT_FALSE(gametest::traces().empty());
    // The other branch searches backwards from position 0, which can match nowhere but at the
    // start, so a result of 0 means the trace begins with the prefix.
    if (c.trace) EXPECT_EQ(gametest::traces().back(), c.trace);
    else EXPECT_EQ(gametest::traces().back().rfind("Problem loading file: ", 0), 0u);
  }

  // Unknown keys stay, in the file's own order, byte for byte.
  const std::string text =
      "{\n\t\"weekName\": \"Mine\",\n\t\"extra\": [\n\t\t1.5,\n\t\t\"kept\"\n\t],\n\t\"weekCharacters\": [\n\t\t\"gf\","
      "\n\t\t\"bf\",\n\t\t\"dad\"\n\t],\n\t\"storyName\": \"Mine Story\",\n\t\"songs\": [\n\t\t[\n\t\t\t\"Only\",\n\t\t\t"
      "\"gf\",\n\t\t\t[\n\t\t\t\t1,\n\t\t\t\t2,\n\t\t\t\t3\n\t\t\t]\n\t\t]\n\t]\n}";
  // The extension may be in upper case, and it is dropped from the name: mine.JSON becomes the
  // week "mine".
  dialog->choose(file("mine.JSON", text));
  WeekEditorState::loadWeek();
  EXPECT_EQ(gametest::countTraces("Successfully loaded file: mine"), 1);
  EXPECT_EQ(WeekEditorState::weekFileName, "mine");
  ASSERT_TRUE(WeekEditorState::loadedWeek);
  EXPECT_EQ(editor->txtWeekTitle->get_text(), "YOUR NEW WEEK") << "taken over in the next frame";
  game.frame();
  EXPECT_FALSE(WeekEditorState::loadedWeek);
  EXPECT_EQ(editor->txtWeekTitle->get_text(), "MINE STORY");
  EXPECT_EQ(editor->weekFileInputText->get_text(), "mine");
  EXPECT_EQ(editor->songsInputText->get_text(), "Only");
  const std::string saved = folder.root + "/again.json";
  dialog->choose(saved);
  WeekEditorState::saveWeek(editor->weekFile);
  EXPECT_EQ(dialog->requests.back().suggestedName, "mine.json");
  // The text above is laid out just as stringify prints it with tabs, so an untouched load and
  // save must give the same bytes. That also means template keys the file lacks, such as
  // weekBefore, are not filled in.
  EXPECT_EQ(platform::rt::FileSystem::getContent(saved), text);
}

TEST_F(WeekEditorTest, MalformedRowsShowEmptyFieldsInBothScreens) {
  auto week = platform::rt::Json::parse(
                  "{\"weekName\": \"x\", \"weekCharacters\": [\"dad\"], \"songs\": [\"not a row\", [\"Two\"]]}")
                  .asRecord();
  // The week goes straight to the constructor and so passes by the checks in loadWeek; the screens
  // themselves must cope with a row that is a string and a row without icon or colour.
  auto editor = open(week);
  // The string row counts as an empty name and the one-entry row as "Two"; joined with a comma and
  // a blank they read ", Two".
  EXPECT_EQ(editor->songsInputText->get_text(), ", Two");
  EXPECT_EQ(editor->boyfriendInputText->get_text(), "");
  auto freeplay = openFreeplay(week);
  EXPECT_EQ(freeplay->iconInputText->get_text(), "");
  EXPECT_DOUBLE_EQ(freeplay->bgColorStepperR->get_value(), 255) << "no colour shows white";
  // Both screens were given this same record, so one check covers both: showing a malformed row
  // must not repair it.
  EXPECT_EQ(week->get("songs").toString(), "[not a row,[Two]]") << "written back as loaded until edited";

  auto empty = platform::rt::Json::parse("{\"weekName\": \"x\", \"weekCharacters\": [], \"songs\": []}").asRecord();
  editor = open(empty);
  EXPECT_EQ(editor->songsInputText->get_text(), "");
  freeplay = openFreeplay(empty);
  EXPECT_TRUE(freeplay->grpSongs->members.empty());
  EXPECT_FALSE(freeplay->UI_box->get_active()) << "nothing to edit without a row";
  // Wrapping with no rows has nowhere to go, so both directions must leave the selection at 0
  // instead of moving to -1 or reading a row from an empty list.
  press({FlxKey::UP});
  press({FlxKey::DOWN});
  EXPECT_EQ(freeplay->curSelected, 0);
}

TEST_F(WeekEditorTest, TheFreeplayPageCopiesPastesAndWraps) {
  auto editor = openFreeplay();
  EXPECT_EQ(editor->curSelected, 0);
  EXPECT_EQ(editor->iconInputText->get_text(), "dad");
  editor->copyColor();
  EXPECT_EQ(platform::app::Clipboard::get_text().value_or(""), "146,113,253");

  // A colour part loses its sign and is then capped at 255, and a part without digits counts as 0:
  // 300 becomes 255, -20 becomes 20 and abc becomes 0.
  platform::app::Clipboard::set_text("300,-20,abc");
  editor->pasteColor();
  EXPECT_EQ(editor->weekFile->get("songs").asArray()->at(0).toString(), "[Bopeebo,dad,[255,20,0]]");
  // The same colour with full alpha in front: 255, 20, 0 is FF, 14, 00 in hex.
  EXPECT_EQ(editor->bg->get_color().bits(), 0xFFFF1400u);
  // Two parts do not make a colour, so the paste must leave the row and its earlier colour alone.
  platform::app::Clipboard::set_text("1,2");
  editor->pasteColor();
  EXPECT_EQ(editor->weekFile->get("songs").asArray()->at(0).toString(), "[Bopeebo,dad,[255,20,0]]");
  struct Case {
    const char* text;
    std::vector<int32_t> rgb;
  } cases[] = {{" 0x10, +5x, 7,9 ", {16, 5, 7}}, {"-300,0,0", {255, 0, 0}}};
  // 0x10 is read as hex 16, +5x as 5 with the trailing letter ignored, and the fourth part, 9, is
  // left out. In the second case -300 first becomes 300 and is then capped.
  for (const auto& c : cases) EXPECT_EQ(WeekEditorFreeplayState::colorOfText(c.text).value(), c.rgb) << c.text;

  press({FlxKey::UP});
  EXPECT_EQ(editor->curSelected, 2) << "up on the first row wraps to the last";
  press({FlxKey::DOWN});
  EXPECT_EQ(editor->curSelected, 0);

  editor->iconInputText->set_text("gf");
  editor->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, editor->iconInputText, Value(),
                   make<platform::rt::Array>());
  EXPECT_EQ(editor->iconArray[0]->getCharacter(), "gf");
  // The icon edit replaces the second entry of the selected row and keeps the colour pasted
  // earlier.
  EXPECT_EQ(editor->weekFile->get("songs").asArray()->at(0).toString(), "[Bopeebo,gf,[255,20,0]]");

  // A load replaces the screen at once, without fade, once the edited week may go.
  dialog->choose(file("other.json", menutest::weekText("[\"Solo\", \"bf\", [1, 2, 3]]", "")));
  WeekEditorState::loadWeek();
  // The frame finds the pending week, but the icon typed above is an unsaved change, so the page
  // opens the prompt first and switches only after the answer.
  game.frame();
  ASSERT_NE(editors::LeavePrompt::get_open(), nullptr) << "the edited icon is not dropped without a word";
  editors::LeavePrompt::get_open()->answerLeave();
  for (int i = 0; i < 4; ++i) game.frame();
  auto* reopened = current<WeekEditorFreeplayState>();
  ASSERT_NE(reopened, nullptr);
  // The test's own reference keeps the first screen alive, so the new one cannot have been given
  // the same address and the comparison means a real replacement.
  EXPECT_NE(reopened, editor.get());
  EXPECT_EQ(reopened->weekFile->get("songs").toString(), "[[Solo,bf,[1,2,3]]]");
  EXPECT_FALSE(WeekEditorState::loadedWeek);
}

TEST_F(WeekEditorTest, ASavedWeekIsListedByTheMenusAsEdited) {
  auto editor = open();
  typeInto(*editor, editor->songsInputText, "Lantern Steps, Copper Tide");
  typeInto(*editor, editor->displayNameInputText, "Owl Nights");
  typeInto(*editor, editor->weekFileInputText, "owl");
  editor->lockedCheckbox->set_checked(true);
  editor->lockedCheckbox->callback.call({});
  // The page gets the editor's own record, so the names typed there and the icon and colour set
  // here end up in one saved file.
  auto freeplay = make<WeekEditorFreeplayState>(editor->weekFile);
  show(freeplay);
  game.frame();
  typeInto(*freeplay, freeplay->iconInputText, "gf");
  // Only red changes; green and blue keep the template's 113 and 253. updateBG then carries the
  // stepper's value into the selected song's row, which gives the 0A71FD checked at the end.
  freeplay->bgColorStepperR->set_value(10);
  freeplay->updateBG();

  // The file has to lie in a mod's weeks folder for the scan to find it, and the mod's name is
  // what the loaded week reports as its folder.
  std::filesystem::create_directories(folder.root + "/mods/modA/weeks");
  const std::string saved = folder.root + "/mods/modA/weeks/owl.json";
  dialog->choose(saved);
  WeekEditorState::saveWeek(freeplay->weekFile);
  ASSERT_TRUE(std::filesystem::exists(saved));

  // Scans the folders again, so what follows is read from the saved file and not from the record
  // still in memory.
  WeekData::reloadWeekFiles(false);
  auto week = WeekData::loaded("owl");
  ASSERT_TRUE(week);
  EXPECT_EQ(week->folder, "modA");
  EXPECT_EQ(*week->storyName, "Owl Nights");
  EXPECT_FALSE(week->startUnlocked);
  auto menu = show(make<FreeplayState>());
  game.frame();
  bool found = false;
  for (const auto& song : menu->songs) {
    // The new week is expected last in weeksList. Asking for that index as well as the name keeps
    // a song of the same name in another week from passing for it.
    if (song->songName != "Lantern Steps" || song->week != static_cast<int32_t>(WeekData::weeksList.size()) - 1) continue;
    found = true;
    EXPECT_EQ(song->songCharacter, "gf");
    EXPECT_EQ(static_cast<uint32_t>(song->color), 0xFF0A71FDu);
  }
  // The checks inside the loop do not run if the song is absent, so without this line a week
  // missing from the menu would pass.
  EXPECT_TRUE(found);
}

// The game shows the first week of a name it finds (the mods root, then its
// own weeks, then the mods in order): a new week is offered a name no folder
// has yet, and a save that an earlier folder hides says so.
TEST_F(WeekEditorTest, ANewWeekGetsAFreeNameAndAHiddenSaveIsSaid) {
  gametest::writeFile("mods/early/weeks/week2.json", "{}");
  // The order of this list is the order of the search, so early's week2 is found before one saved
  // in late. The files above and below hold just {}: being there is enough to take a name.
  gametest::writeFile("modsList.txt", "early|1\nlate|1");
  std::filesystem::create_directories("mods/late/weeks");
  EXPECT_EQ(WeekEditorState::freeWeekName(), "week3") << "week1 is the game's, week2 a mod's";
  auto editor = open();
  EXPECT_EQ(editor->weekFileInputText->get_text(), "week3");

  const std::string late = platform::rt::FileSystem::absolutePath("mods/late/weeks");
  gametest::writeFile("mods/weeks/rooted.json", "{}");
  // The last three cases give no notice: a name nobody else has, a save over the very file that is
  // found first, and a path outside a weeks folder, where the game does not look.
  struct Case {
    std::string saved;
    std::string notice;
  } cases[] = {
      {late + "/week1.json", "Saved " + late + "/week1.json: the game's own week1 is found first; choose another name"},
      {late + "/week2.json", "Saved " + late + "/week2.json: the mod early's week2 is found first; choose another name"},
      {late + "/rooted.json", "Saved " + late + "/rooted.json: mods/weeks/rooted is found first; choose another name"},
      {late + "/week3.json", ""},
      {platform::rt::FileSystem::absolutePath("mods/early/weeks") + "/week2.json", ""},
      {folder.root + "/week1.json", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekEditorState::shadowNotice(c.saved), c.notice) << c.saved;

  // Through the save: the notice strip says it.
  dialog->choose(late + "/week1.json");
  // Checks that saveWeek itself passes the notice on to the strip, after the cases above asked for
  // its text directly.
  WeekEditorState::saveWeek(editor->weekFile);
  EXPECT_EQ(flixel::addons::ui::FileDialogNotice::instance()->get_shownText(), cases[0].notice);
  // These were written by relative path. Left behind, they would take names and change the search
  // order for a later test that runs in the same folder.
  std::filesystem::remove_all("mods");
  std::filesystem::remove("modsList.txt");
}
