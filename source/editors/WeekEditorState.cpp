/*
 * Edits one week record on two screens, the story-menu view and the free-play rows, which hand the
 * same record to each other through their constructors. Fields, checkboxes and steppers write into
 * the record as they change, and the previews are drawn again from it. Both screens share one file
 * session. A picked week is parked in a static and taken up by the next update of the screen that
 * is showing. The record's text is kept when the record is first shown, and that kept text is the
 * measure for unsaved edits when the user leaves, quits or loads another week.
 */
#include "editors/WeekEditorState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "ClientPrefs.h"
#include "Controls.h"
#include "DiscordClient.h"
#include "Paths.h"
#include "WeekData.h"
#include "editors/EditorText.h"
#include "editors/FileSession.h"
#include "editors/LeavePrompt.h"
#include "editors/MasterEditorMenu.h"
#include "ModsList.h"
#include "editors/TypingGuard.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "platform/app/Clipboard.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Verbose.h"
#include "platform/runtime/WeakRef.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/kit/FileDialogNotice.h"
#include "platform/ui/kit/FlxUI.h"

namespace editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::addons::ui::FlxUITabMenu;
using flixel::input::keyboard::FlxKey;
using flixel::text::FlxText;
using flixel::ui::FlxButton;
using flixel::util::FlxAxes;
using flixel::util::FlxColor;
using platform::display::FileReference;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Held without ".json", which saveWeek appends. It is static so that the name survives the switch
// between the two screens and can be set by the static load handler.
std::string WeekEditorState::weekFileName = "week1";
// Null except between an accepted pick and the update that takes it up. Whoever takes it must
// clear it, or the same week would be loaded again in the next frame.
Ref<Record> WeekEditorState::loadedWeek;
// Also serves as the busy mark: saveWeek does nothing while it is set.
Ref<FileReference> WeekEditorState::_file;

namespace week_editor {

constexpr int32_t NEW_ROW_COLOR[3] = {146, 113, 253};

bool keyJustPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }

// A song row is a list of name, icon and an R/G/B list. The readers rowName, rowIcon and rowColor
// depend on these positions 0, 1 and 2.
Value newRow(const std::string& name) {
  return Value(Array::of({Value(name), Value("dad"),
                          Value(Array::of({Value(NEW_ROW_COLOR[0]), Value(NEW_ROW_COLOR[1]), Value(NEW_ROW_COLOR[2])}))}));
}

// Null stands for a missing list, an index out of range and a row that is not a list, so the
// readers above it need just one check before they give their default. Such rows do occur, because
// documentFault checks that "songs" is a list but not what it holds.
Ref<Array> rowAt(const Ref<Record>& week, int32_t i) {
  Ref<Array> rows = WeekEditorState::songRows(week);
  if (!rows || i < 0 || i >= rows->get_length()) return nullptr;
  Value row = rows->at(i);
  return row.isArray() ? row.asArray() : nullptr;
}

// Null and values of another type read as "", which lets the text fields be filled from any
// record.
std::string valueText(const Value& v) { return v.isString() ? v.asString() : std::string(); }

void playMenuMusic() {
  if (!FlxG::sound) return;
  if (auto music = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(music), 1);
}

// One session for both week screens, over their shared `_file`.
FileSession& fileSession() {
  // Built at the first call and kept for the rest of the run, so the kept text outlives a switch
  // from one week screen to the other.
  static Ref<FileSession> shared = [] {
    auto session = make<FileSession>(WeekEditorState::_file);
    // Runs with the path of the finished save. The notice is only information: the file stays
    // where it was saved.
    session->saved = [](const std::string& path) {
      const std::string notice = WeekEditorState::shadowNotice(path);
      if (notice.empty()) return;
      RT_TRACE(notice);
      flixel::addons::ui::FileDialogNotice::instance()->show(notice, false);
    };
    return session;
  }();
  return *shared;
}

// The same tab-indented text is written to disk and compared for unsaved edits, so a change counts
// exactly when it would change the file. A null week gives "", which saveWeek refuses to write.
std::string weekText(const Ref<Record>& week) {
  return week ? platform::rt::Json::stringify(Value(week), "\t") : std::string();
}

// Both screens edit one week record, handed from one to the other: its
// text as loaded (or as made) is kept when a screen first shows that record.
platform::rt::WeakRef<Record>& keptWeek() {
  // Weak, so that this mark does not keep a discarded week alive. It reads as null once the record
  // is gone, and loadWeek then has nothing to ask about.
  static platform::rt::WeakRef<Record> week;
  return week;
}

// Makes the present text the new baseline. It belongs after a load, when the record holds no edits
// yet.
void keepWeek(const Ref<Record>& week) {
  keptWeek() = week.get();
  fileSession().keep(weekText(week));
}

// Both create methods call this. A record handed over by the other screen is already the marked
// one, so its older baseline stays and edits made there still count as unsaved. A different
// record, or a session emptied by leaving the editor, gets a new baseline.
void keepWeekOnce(const Ref<Record>& week) {
  if (keptWeek().get() != week.get() || !fileSession().get_keeps()) keepWeek(week);
}

// Asks before leaving a week with unsaved changes; true while asking.
bool leaveToMenu(const Ref<Record>& week, bool& leaving) {
  return LeavePrompt::leaveOrAsk(fileSession(), weekText(week), [week]() { WeekEditorState::saveWeek(week); },
                                 [&leaving]() {
                                   // The flag belongs to the calling screen and is captured by
                                   // reference, so that screen must still exist when this runs.
                                   // Once set, it keeps Escape from starting to leave a second
                                   // time.
                                   leaving = true;
                                   // With the baseline dropped, the next visit to the editor keeps
                                   // the text of whatever week it shows first.
                                   fileSession().forget();
                                   MusicBeatState::switchState(make<MasterEditorMenu>());
                                   playMenuMusic();
                                 });
}

}  // namespace week_editor

// -- Document helpers --------------------------------------------------------------------------

Ref<Record> WeekEditorState::newWeek() { return WeekData::createWeekFile().asRecord(); }

// Answers with the first fault found. Only "weekCharacters" and "weekName" are required. The other
// keys may be missing or null, because the code that reads them has a default for that, but a
// value of the wrong type refuses the file. Entries inside the two lists are not checked here.
std::string WeekEditorState::documentFault(const Value& document) {
  if (!document.isRecord()) return "the file does not hold a JSON object";
  Ref<Record> doc = document.asRecord();
  const Value* characters = doc->find("weekCharacters");
  if (!characters || characters->isNull()) return "\"weekCharacters\" is missing";
  if (!characters->isArray()) return "\"weekCharacters\" is not a list";
  const Value* name = doc->find("weekName");
  if (!name || name->isNull()) return "\"weekName\" is missing";
  if (!name->isString()) return "\"weekName\" is not a text";
  for (const char* key : {"storyName", "weekBackground", "weekBefore", "difficulties"})
    if (const Value* v = doc->find(key); v && !v->isNull() && !v->isString())
      return std::string("\"") + key + "\" is not a text";
  for (const char* key : {"hideStoryMode", "hideFreeplay", "startUnlocked"})
    if (const Value* v = doc->find(key); v && !v->isNull() && !v->isBool())
      return std::string("\"") + key + "\" is not true or false";
  if (const Value* songs = doc->find("songs"); songs && !songs->isNull() && !songs->isArray())
    return "\"songs\" is not a list";
  return "";
}

// Compares a lower-cased copy of the last five characters, so "Week1.JSON" gives "Week1" with its
// own case kept. The length check comes first because size() - 5 would wrap around for a shorter
// name.
std::string WeekEditorState::withoutJsonEnding(const std::string& name) {
  if (name.size() < 5) return name;
  std::string end = name.substr(name.size() - 5);
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end == ".json" ? name.substr(0, name.size() - 5) : name;
}

// This is the record's own list and not a copy: applySongList and editableRow change it in place.
// Null when there is no week or "songs" is not a list.
Ref<Array> WeekEditorState::songRows(const Ref<Record>& week) {
  Value songs = week ? week->get("songs") : Value();
  return songs.isArray() ? songs.asArray() : nullptr;
}

std::string WeekEditorState::rowName(const Ref<Record>& week, int32_t i) {
  Ref<Array> row = week_editor::rowAt(week, i);
  return row ? week_editor::valueText(row->at(0)) : std::string();
}

// Left as a raw value so that callers choose their own default: the free-play page draws "face"
// for an icon that is not text but leaves the icon field empty.
Value WeekEditorState::rowIcon(const Ref<Record>& week, int32_t i) {
  Ref<Array> row = week_editor::rowAt(week, i);
  return row ? row->at(1) : Value();
}

// `channel` is 0, 1 or 2 for red, green or blue. A missing row gives 255 as well.
int32_t WeekEditorState::rowColor(const Ref<Record>& week, int32_t i, int32_t channel) {
  Ref<Array> row = week_editor::rowAt(week, i);
  Value color = row ? row->at(2) : Value();
  // Anything but three numbers shows white.
  if (!color.isArray() || color.asArray()->get_length() < 3) return 255;
  Value v = color.asArray()->at(channel);
  if (!v.isNumber()) return 255;
  // Rounds halves up, so 127.5 becomes 128. updateBG rounds the steppers the same way, which lets
  // it compare the two as whole numbers.
  return static_cast<int32_t>(std::floor(v.asFloat() + 0.5));
}

// Matches names to rows by position, so an existing row keeps its icon and colour under a new
// name. With three rows, "Bopeebo, Fresh" renames the first two and drops the third. Blank text
// still yields one piece, "", and therefore leaves one row with an empty name.
void WeekEditorState::applySongList(const Ref<Record>& week, const std::string& text) {
  if (!week) return;
  std::vector<std::string> pieces;
  std::string trimmed = EditorText::trimWs(text);
  size_t start = 0;
  for (;;) {
    size_t comma = trimmed.find(',', start);
    // For "a, b" the first comma is at 1, which gives "a"; the next search starts at 2 and takes "
    // b" to the end, trimmed to "b". Passing npos as the length means the rest of the text.
    pieces.push_back(EditorText::trimWs(trimmed.substr(start, comma == std::string::npos ? comma : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  Ref<Array> rows = songRows(week);
  if (!rows) {
    rows = make<Array>();
    // A newly made list must be put into the record, or the rows added below would be lost.
    week->set("songs", Value(rows));
  }
  while (rows->get_length() > static_cast<int32_t>(pieces.size())) rows->pop();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int32_t at = static_cast<int32_t>(i);
    if (at >= rows->get_length()) {
      rows->push(week_editor::newRow(pieces[i]));
      continue;
    }
    Value row = rows->at(at);
    // A row that is not a list has no icon or colour to keep, so it is replaced as a whole.
    if (!row.isArray()) {
      rows->setAt(at, week_editor::newRow(pieces[i]));
      continue;
    }
    Ref<Array> list = row.asArray();
    list->setAt(0, Value(pieces[i]));
    // A null icon marks a row without details, and it gets the default icon and colour together. A
    // row that has an icon keeps its colour entry as it is.
    if (list->at(1).isNull()) {
      list->setAt(1, Value("dad"));
      list->setAt(2, week_editor::newRow("").asArray()->at(2));
    }
  }
}

// -- Week editor screen -------------------------------------------------------------------------

WeekEditorState::WeekEditorState(Ref<Record> given) : MusicBeatState() {
  weekFile = newWeek();
  // A given week comes with its file name already in the static. Only a new week needs a name of
  // its own, and it takes one that is free.
  if (given) weekFile = std::move(given);
  else weekFileName = freeWeekName();
}

// The order matters: shadowNotice treats an earlier folder as the one found first. Each entry ends
// in "/" because callers append "weeks/" directly.
std::vector<std::string> WeekEditorState::weekSearchFolders() {
  std::vector<std::string> folders{"mods/", "assets/"};
  for (const std::string& mod : ModsList::load()->searchedFolders()) folders.push_back("mods/" + mod + "/");
  return folders;
}

// Takes the lowest number unused in all searched folders: with week1 and week3 present, wherever
// they are, the answer is "week2". The loop has no upper bound and ends at the first gap.
std::string WeekEditorState::freeWeekName() {
  const std::vector<std::string> folders = weekSearchFolders();
  for (int32_t n = 1;; ++n) {
    std::string name = "week" + std::to_string(n);
    bool taken = false;
    for (const std::string& folder : folders)
      taken = taken || platform::rt::FileSystem::exists(folder + "weeks/" + name + ".json");
    if (!taken) return name;
  }
}

// Concerns only paths that end in "weeks/<name>.json". For "/game/mods/foo/weeks/week1.json" the
// name is "week1" and the root, two levels up, is "/game/mods/foo".
std::string WeekEditorState::shadowNotice(const std::string& savedPath) {
  namespace fs = std::filesystem;
  const fs::path saved = fs::path(savedPath).lexically_normal();
  if (saved.extension() != ".json" || saved.parent_path().filename() != "weeks") return "";
  const std::string name = saved.stem().string();
  const fs::path root = saved.parent_path().parent_path();
  const std::vector<std::string> folders = weekSearchFolders();
  // The folders the game looks in before the one saved into: the first that
  // holds a week of that name is the one the menus show.
  for (const std::string& folder : folders) {
    const fs::path here = fs::path(platform::rt::FileSystem::absolutePath(folder)).lexically_normal();
    // Reaching the folder saved into means that no earlier one holds the name. Both spellings are
    // compared because a normalized path keeps the trailing slash of `folder`, while `root` has
    // none.
    if (here == root || here == root / "") return "";
    if (!platform::rt::FileSystem::exists(folder + "weeks/" + name + ".json")) continue;
    // The mod's name is cut out of its folder: "mods/foo/" has 9 characters, so 3 are taken from
    // position 5, giving "foo".
    std::string owner = folder == "assets/" ? "the game's own " + name
                        : folder == "mods/" ? "mods/weeks/" + name
                                            : "the mod " + folder.substr(5, folder.size() - 6) + "'s " + name;
    return "Saved " + savedPath + ": " + owner + " is found first; choose another name";
  }
  return "";
}

std::string WeekEditorState::textOf(const char* key) const {
  return weekFile ? week_editor::valueText(weekFile->get(key)) : std::string();
}

// Any entry that is missing or not text is drawn as "bf". The input field for the same entry shows
// it as empty, so the record is not filled with a character nobody chose. `i` must not be
// negative.
std::string WeekEditorState::characterAt(int32_t i) const {
  Value list = weekFile ? weekFile->get("weekCharacters") : Value();
  if (!list.isArray() || i >= list.asArray()->get_length()) return "bf";
  Value v = list.asArray()->at(i);
  return v.isString() ? v.asString() : std::string("bf");
}

// Sprites are drawn in the order they are added, so the order of the add calls decides what covers
// what. Every member that reloadAllShit touches must exist before it is called near the end.
void WeekEditorState::create() {
  const double W = FlxG::width;
  txtWeekTitle = make<FlxText>(W * 0.7, 10, 0, std::string(), 32);
  txtWeekTitle->setFormat(std::string("VCR OSD Mono"), 32, FlxColor(0xFFFFFFFFu), std::string("right"));
  txtWeekTitle->set_alpha(0.7);

  auto ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");
  auto bgYellow = make<flixel::FlxSprite>(0, 56);
  bgYellow->makeGraphic(FlxG::width, 386, FlxColor(0xFFF9CF51u));
  bgSprite = make<flixel::FlxSprite>(0, 56);
  bgSprite->antialiasing = ClientPrefs::globalAntialiasing;

  weekThing = make<MenuItem>(0, bgSprite->y + 396, weekFileName);
  // Moved down by its own height plus 20, which is known only after the item has been made.
  weekThing->set_y(weekThing->get_y() + weekThing->get_height() + 20);
  weekThing->antialiasing = ClientPrefs::globalAntialiasing;
  add(weekThing);

  auto blackBar = make<flixel::FlxSprite>();
  blackBar->makeGraphic(FlxG::width, 56, FlxColor(0xFF000000u));
  add(blackBar);

  grpWeekCharacters = make<flixel::group::FlxTypedGroup<MenuCharacter>>();

  lock = make<flixel::FlxSprite>();
  lock->set_frames(ui);
  lock->animation->addByPrefix("lock", "lock", 30);
  lock->animation->play(std::string("lock"));
  lock->antialiasing = ClientPrefs::globalAntialiasing;
  add(lock);

  // Centred left of the editor's panel (250 wide at the right edge), never
  // under it, and right of the tracks label (placed with the label below).
  missingFileText = make<FlxText>(0, 0, FlxG::width - 250, std::string());
  missingFileText->setFormat(Paths::font("vcr.ttf"), 24, FlxColor(0xFFFFFFFFu), std::string("center"),
                             flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  missingFileText->set_borderSize(2);
  missingFileText->set_visible(false);
  add(missingFileText);

  // The slots stand a quarter of the screen apart: at a width of 1280 their x values are 170, 490
  // and 810. updateText relies on there being three of them.
  for (int32_t i = 0; i < 3; ++i) {
    auto slot = make<MenuCharacter>(W * 0.25 * (i + 1) - 150, characterAt(i));
    slot->set_y(slot->get_y() + 70);
    grpWeekCharacters->add(slot);
  }
  // Added after the week title and the lock, so the yellow band covers them where they overlap,
  // and before the characters, which stand in front of it. The plain band also shows whenever
  // bgSprite is hidden.
  add(bgYellow);
  add(bgSprite);
  add(grpWeekCharacters);

  auto tracksLabel = make<flixel::FlxSprite>(W * 0.07, bgSprite->y + 435);
  tracksLabel->loadGraphic(Paths::image("Menu_Tracks"));
  tracksLabel->antialiasing = ClientPrefs::globalAntialiasing;
  add(tracksLabel);

  // The missing-file message stands between the tracks label and the panel.
  constexpr double kMessageGap = 20;
  const double messageLeft = tracksLabel->x + tracksLabel->get_width() + kMessageGap;
  missingFileText->set_x(messageLeft);
  // Ends the text one gap before the panel. At a width of 1280 with the message starting at 300,
  // the field is 710 wide and ends at 1010, 20 short of the panel at 1030.
  missingFileText->set_fieldWidth(FlxG::width - 250 - kMessageGap - messageLeft);

  txtTracklist = make<FlxText>(W * 0.05, tracksLabel->y + 60, 0, std::string(), 32);
  txtTracklist->set_alignment(std::string("center"));
  txtTracklist->set_font(Paths::font("vcr.ttf"));
  txtTracklist->set_color(FlxColor(0xFFE55777u));
  add(txtTracklist);
  add(txtWeekTitle);

  // Must come before reloadAllShit, which writes into the fields and checkboxes made here.
  addEditorBox();
  reloadAllShit();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  week_editor::keepWeekOnce(weekFile);
  MusicBeatState::create();
}

// Text fields of this screen are made through here so that TypingGuard knows them. With a field
// left out of the list, Escape typed in it would leave the editor and the volume keys would stay
// live.
WeekEditorState::InputText WeekEditorState::field(double x, double y, double width) {
  auto input = make<FlxUIInputText>(x, y, width, std::string(), 8);
  blockPressWhileTypingOn.push_back(input);
  return input;
}

void WeekEditorState::addEditorBox() {
  UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Week", "Week"}, {"Other", "Other"}}, true);
  UI_box->resize(250, 375);
  UI_box->set_x(FlxG::width - UI_box->get_width());
  UI_box->set_y(FlxG::height - UI_box->get_height());
  UI_box->scrollFactor->set(0, 0);
  addWeekUI();
  addOtherUI();
  UI_box->set_selected_tab_id("Week");
  add(UI_box);

  auto button = [this](const char* label, double dx, Callable onClick) {
    auto b = make<FlxButton>(0, 650, std::string(label), std::move(onClick));
    b->screenCenter(FlxAxes::X);
    // Centred first and then shifted, so `dx` is the distance from the middle of the screen.
    b->set_x(b->get_x() + dx);
    add(b);
  };
  button("Load Week", -120, Callable::from([]() { loadWeek(); }));
  // Passes on the record itself, unsaved edits included, so both screens work on the same object.
  button("Freeplay", 0, Callable::from([this]() { MusicBeatState::switchState(make<WeekEditorFreeplayState>(weekFile)); }));
  button("Save Week", 120, Callable::from([this]() { saveWeek(weekFile); }));
}

// Fields are placed relative to the ones made before them, so moving one also moves those that
// follow, and the order of creation has to stay.
void WeekEditorState::addWeekUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Week";
  songsInputText = field(10, 30, 200);
  opponentInputText = field(10, songsInputText->get_y() + 40, 70);
  boyfriendInputText = field(opponentInputText->get_x() + 75, opponentInputText->get_y(), 70);
  girlfriendInputText = field(boyfriendInputText->get_x() + 75, opponentInputText->get_y(), 70);
  backgroundInputText = field(10, opponentInputText->get_y() + 40, 120);
  displayNameInputText = field(10, backgroundInputText->get_y() + 60, 200);
  weekNameInputText = field(10, displayNameInputText->get_y() + 60, 150);
  weekFileInputText = field(10, weekNameInputText->get_y() + 40, 100);
  hideCheckbox = make<FlxUICheckBox>(10, weekFileInputText->get_y() + 40, std::nullopt, std::nullopt,
                                     "Hide Week from Story Mode?", 100);
  // Reads `weekFile` at the moment of the click, so after a load it writes into the new week
  // without being set again.
  hideCheckbox->callback = Callable::from([this]() { weekFile->set("hideStoryMode", Value(hideCheckbox->get_checked())); });

  auto label = [&](const InputText& above, const char* text) {
    page->add(make<FlxText>(above->get_x(), above->get_y() - 18, 0, std::string(text)));
  };
  label(songsInputText, "Songs:");
  label(opponentInputText, "Characters:");
  label(backgroundInputText, "Background Asset:");
  label(displayNameInputText, "Display Name:");
  label(weekNameInputText, "Week Name (for Reset Score Menu):");
  label(weekFileInputText, "Week File:");
  for (const InputText& f : {songsInputText, opponentInputText, boyfriendInputText, girlfriendInputText,
                             backgroundInputText, displayNameInputText, weekNameInputText, weekFileInputText})
    page->add(f);
  page->add(hideCheckbox);
  UI_box->addGroup(page);
}

void WeekEditorState::addOtherUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Other";
  lockedCheckbox = make<FlxUICheckBox>(10, 30, std::nullopt, std::nullopt, "Week starts Locked", 100);
  // The box says "locked" while the record says "startUnlocked", so the value is inverted here and
  // again in reloadAllShit. The lock sprite is switched at once, as no reload follows a click.
  lockedCheckbox->callback = Callable::from([this]() {
    weekFile->set("startUnlocked", Value(!lockedCheckbox->get_checked()));
    lock->set_visible(lockedCheckbox->get_checked());
  });
  weekBeforeInputText = field(10, lockedCheckbox->get_y() + 55, 100);
  difficultiesInputText = field(10, weekBeforeInputText->get_y() + 60, 200);

  page->add(make<FlxText>(weekBeforeInputText->get_x(), weekBeforeInputText->get_y() - 28, 0,
                          std::string("Week File name of the Week you have\nto finish for Unlocking:")));
  page->add(make<FlxText>(difficultiesInputText->get_x(), difficultiesInputText->get_y() - 20, 0,
                          std::string("Difficulties:")));
  page->add(make<FlxText>(difficultiesInputText->get_x(), difficultiesInputText->get_y() + 20, 0,
                          std::string("Default difficulties are \"Easy, Normal, Hard\"\nwithout quotes.")));
  page->add(weekBeforeInputText);
  page->add(difficultiesInputText);
  page->add(lockedCheckbox);
  UI_box->addGroup(page);
}

// Brings the controls and previews in line with the record. The fields are filled before the
// previews are redrawn, because reloadWeekThing takes the image name from the week file field.
void WeekEditorState::reloadAllShit() {
  std::string songs;
  Ref<Array> rows = songRows(weekFile);
  // Joins the names with ", ", the form that applySongList takes apart again.
  for (int32_t i = 0; rows && i < rows->get_length(); ++i) songs += (i ? ", " : "") + rowName(weekFile, i);
  songsInputText->set_text(songs);
  backgroundInputText->set_text(textOf("weekBackground"));
  displayNameInputText->set_text(textOf("storyName"));
  weekNameInputText->set_text(textOf("weekName"));
  // The file name comes from the static, since the record does not hold it.
  weekFileInputText->set_text(weekFileName);

  Value characters = weekFile->get("weekCharacters");
  const InputText slots[] = {opponentInputText, boyfriendInputText, girlfriendInputText};
  for (int32_t i = 0; i < 3; ++i) {
    Value v = characters.isArray() ? characters.asArray()->at(i) : Value();
    slots[i]->set_text(week_editor::valueText(v));
  }
  hideCheckbox->set_checked(weekFile->get("hideStoryMode").isBool() && weekFile->get("hideStoryMode").asBool());
  weekBeforeInputText->set_text(textOf("weekBefore"));
  difficultiesInputText->set_text("");
  if (weekFile->has("difficulties")) difficultiesInputText->set_text(textOf("difficulties"));
  Value unlocked = weekFile->get("startUnlocked");
  // Only an explicit false counts as locked: a week without "startUnlocked" shows as unlocked.
  lockedCheckbox->set_checked(unlocked.isBool() && !unlocked.asBool());
  lock->set_visible(lockedCheckbox->get_checked());

  reloadBG();
  reloadWeekThing();
  updateText();
}

// When no name is set or the image is not found, the sprite is hidden and the plain yellow band
// behind it shows instead.
void WeekEditorState::reloadBG() {
  bgSprite->set_visible(true);
  const std::string name = textOf("weekBackground");
  if (!name.empty() && Paths::fileExists("images/menubackgrounds/menu_" + name + ".png", "IMAGE"))
    bgSprite->loadGraphic(Paths::image("menubackgrounds/menu_" + name));
  else
    bgSprite->set_visible(false);
}

// Shows either the title image or the message naming the path that was looked for, and resets both
// first so that a name corrected while typing brings the image back.
void WeekEditorState::reloadWeekThing() {
  weekThing->set_visible(true);
  missingFileText->set_visible(false);
  const std::string name = EditorText::trimWs(weekFileInputText->get_text());
  if (!name.empty() && Paths::fileExists("images/storymenu/" + name + ".png", "IMAGE")) {
    weekThing->loadGraphic(Paths::image("storymenu/" + name));
  } else {
    weekThing->set_visible(false);
    missingFileText->set_visible(true);
    missingFileText->set_text("MISSING FILE: images/storymenu/" + name + ".png");
  }
  recalculateStuffPosition();
  DiscordClient::changePresence("Week Editor", "Editting: " + weekFileName);
}

// Depends on the width of the loaded image, so it must follow a change of graphic. An image 400
// wide on a screen of 1280 stands at 440, and the lock goes to 850.
void WeekEditorState::recalculateStuffPosition() {
  weekThing->screenCenter(FlxAxes::X);
  lock->set_x(weekThing->get_width() + 10 + weekThing->get_x());
}

// Redraws everything that depends on the characters, song names or title. Upper case is for
// display only and does not reach the record.
void WeekEditorState::updateText() {
  for (int32_t i = 0; i < 3; ++i)
    if (const auto& slot = grpWeekCharacters->members[static_cast<size_t>(i)]) slot->changeCharacter(characterAt(i));

  std::string list;
  Ref<Array> rows = songRows(weekFile);
  for (int32_t i = 0; rows && i < rows->get_length(); ++i) list += rowName(weekFile, i) + "\n";
  std::transform(list.begin(), list.end(), list.begin(), [](unsigned char c) { return std::toupper(c); });
  txtTracklist->set_text(list);
  // Positioned after the text is set, because the width of the text decides where its centre lies.
  // The list is then moved left by 35% of the screen.
  txtTracklist->screenCenter(FlxAxes::X);
  txtTracklist->set_x(txtTracklist->get_x() - FlxG::width * 0.35);

  std::string title = textOf("storyName");
  std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
  txtWeekTitle->set_text(title);
  // The title grows to the left: its right edge stays 10 from the screen's edge whatever its
  // length.
  txtWeekTitle->set_x(FlxG::width - (txtWeekTitle->get_width() + 10));
}

// Tells the fields apart by comparing pointers and writes the trimmed text to the matching key.
// Checkboxes are not handled here, as they have their own callbacks. Each branch redraws just the
// preview that depends on its key.
void WeekEditorState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender, const Value&,
                               const Ref<Array>&) {
  if (id != FlxUIInputText::CHANGE_EVENT || !weekFile) return;
  auto* input = dynamic_cast<FlxUIInputText*>(sender.get());
  if (!input) return;
  const std::string text = EditorText::trimWs(input->get_text());
  if (input == weekFileInputText.get()) {
    // The name is not part of the record, so changing it alone does not change the text compared
    // for unsaved edits.
    weekFileName = text;
    reloadWeekThing();
  } else if (input == opponentInputText.get() || input == boyfriendInputText.get() ||
             input == girlfriendInputText.get()) {
    // The list is built anew from all three fields, so it holds three texts afterwards even if the
    // loaded one was shorter or held other types.
    weekFile->set("weekCharacters", Value(Array::of({Value(EditorText::trimWs(opponentInputText->get_text())),
                                                     Value(EditorText::trimWs(boyfriendInputText->get_text())),
                                                     Value(EditorText::trimWs(girlfriendInputText->get_text()))})));
    updateText();
  } else if (input == backgroundInputText.get()) {
    weekFile->set("weekBackground", Value(text));
    reloadBG();
  } else if (input == displayNameInputText.get()) {
    weekFile->set("storyName", Value(text));
    updateText();
  } else if (input == weekNameInputText.get()) {
    weekFile->set("weekName", Value(text));
  } else if (input == songsInputText.get()) {
    // Runs at each change event, so removing a comma while typing drops the last row, and putting
    // it back adds a row with the default icon and colour.
    applySongList(weekFile, input->get_text());
    updateText();
  } else if (input == weekBeforeInputText.get()) {
    weekFile->set("weekBefore", Value(text));
  } else if (input == difficultiesInputText.get()) {
    weekFile->set("difficulties", Value(text));
  }
}

void WeekEditorState::update(double elapsed) {
  // A load is taken up here, between frames of drawing, and not in the dialog's handler. The
  // static is cleared so it happens once, and the baseline is set last, for the week now on
  // screen.
  if (loadedWeek) {
    weekFile = loadedWeek;
    loadedWeek = nullptr;
    reloadAllShit();
    week_editor::keepWeek(weekFile);
  }
  FlxUIInputText* focused = TypingGuard::update(blockPressWhileTypingOn);
  // While a field is focused, Enter only gives up the focus and Escape is ignored, so typing
  // cannot leave the editor.
  if (focused) {
    if (week_editor::keyJustPressed(FlxKey::ENTER)) focused->set_hasFocus(false);
  } else if (!_leaving && week_editor::keyJustPressed(FlxKey::ESCAPE)) {
    week_editor::leaveToMenu(weekFile, _leaving);
  }
  MusicBeatState::update(elapsed);
  // Set after the base update, so the lock and the message follow a move of the title within the
  // same frame.
  lock->set_y(weekThing->get_y());
  missingFileText->set_y(weekThing->get_y() + 36);
}

// -- Load and save ------------------------------------------------------------------------------

namespace week_editor {
// Without a week there is nothing to lose and the quit goes ahead. Otherwise the decision rests on
// the same baseline and the same save call as leaving with Escape.
bool allowQuit(const Ref<Record>& week, bool canAsk) {
  if (!week) return true;
  return LeavePrompt::allowQuit(fileSession(), weekText(week), [week]() { WeekEditorState::saveWeek(week); }, canAsk,
                                "week editor");
}
}  // namespace week_editor

bool WeekEditorState::beforeQuit(bool canAsk) { return week_editor::allowQuit(weekFile, canAsk); }
bool WeekEditorFreeplayState::beforeQuit(bool canAsk) { return week_editor::allowQuit(weekFile, canAsk); }

// A picked week is parked in `loadedWeek` for the screen shown next frame;
// a refused pick leaves nothing parked.
void WeekEditorState::loadWeek() {
  week_editor::fileSession().load(
      documentFault,
      [](const Value& parsed, const std::string& name) {
        Ref<Record> picked = parsed.asRecord();
        // This function is static and has no screen to ask, so it finds the week on display
        // through the weak mark. The strong reference captured below keeps that week alive while
        // the question is open.
        Ref<Record> shown(week_editor::keptWeek().get());
        // Name and record are replaced together and only once the pick goes through, so the old
        // week never stands under the new name after a cancelled question.
        auto take = [picked, name]() {
          weekFileName = name;
          loadedWeek = picked;
        };
        // The week on screen may hold unsaved edits: asked before it goes.
        if (!shown) {
          take();
          return;
        }
        LeavePrompt::leaveOrAsk(week_editor::fileSession(), week_editor::weekText(shown),
                                [shown]() { saveWeek(shown); }, take);
      },
      withoutJsonEnding, [] { loadedWeek = nullptr; });
}

void WeekEditorState::saveWeek(const Ref<Record>& week) {
  if (_file || !week) return;  // a dialog is open already
  // The text is fixed before the dialog opens, so edits made while it is open are not part of this
  // save.
  const std::string data = week_editor::weekText(week);
  if (data.empty()) return;
  week_editor::fileSession().save(data, weekFileName + ".json", FileSession::modFolder("weeks/"));
}

// -- Free-play page -----------------------------------------------------------------------------

WeekEditorFreeplayState::WeekEditorFreeplayState(Ref<Record> given) : MusicBeatState() {
  // Without a given week a new one is made, but unlike on the other screen no free name is chosen:
  // the static name stays as it is.
  weekFile = WeekEditorState::newWeek();
  if (given) weekFile = std::move(given);
}

// A missing list counts as no rows. Callers use this as the check before they index into the list.
int32_t WeekEditorFreeplayState::rowCount() const {
  Ref<Array> rows = WeekEditorState::songRows(weekFile);
  return rows ? rows->get_length() : 0;
}

// Lines and icons are built from the rows once, here, and an icon's index equals its row's index.
// Nothing adds or removes them later, which is why a loaded week gets a new screen.
void WeekEditorFreeplayState::create() {
  bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  bg->set_color(FlxColor(0xFFFFFFFFu));
  add(bg);

  grpSongs = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpSongs);
  for (int32_t i = 0; i < rowCount(); ++i) {
    auto line = make<Alphabet>(0, 70 * i + 30, WeekEditorState::rowName(weekFile, i), true, false);
    line->isMenuItem = true;
    line->targetY = i;
    grpSongs->add(line);
    Value icon = WeekEditorState::rowIcon(weekFile, i);
    auto healthIcon = make<HealthIcon>(icon.isString() ? icon.asString() : std::string("face"));
    healthIcon->sprTracker = line;
    iconArray.push_back(healthIcon);
    add(healthIcon);
  }
  addEditorBox();
  // Comes after the editor box because it fills the steppers and the icon field. It also sets the
  // first highlight and the background colour.
  changeSelection();
  week_editor::keepWeekOnce(weekFile);
  MusicBeatState::create();
}

void WeekEditorFreeplayState::addEditorBox() {
  UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Freeplay", "Freeplay"}}, true);
  UI_box->resize(250, 200);
  UI_box->set_x(FlxG::width - UI_box->get_width() - 100);
  UI_box->set_y(FlxG::height - UI_box->get_height() - 60);
  UI_box->scrollFactor->set(0, 0);
  addFreeplayUI();
  add(UI_box);
  // Nothing to edit without a row.
  if (rowCount() == 0) {
    UI_box->set_active(false);
    UI_box->set_alpha(0.5);
  }

  auto bar = make<flixel::FlxSprite>(0, 670);
  bar->makeGraphic(FlxG::width, 50, FlxColor(0xFF000000u));
  bar->set_alpha(0.6);
  add(bar);

  auto button = [this](const char* label, double dx, Callable onClick) {
    auto b = make<FlxButton>(0, 685, std::string(label), std::move(onClick));
    b->screenCenter(FlxAxes::X);
    b->set_x(b->get_x() + dx);
    add(b);
  };
  button("Load Week", -120, Callable::from([]() { WeekEditorState::loadWeek(); }));
  button("Story Mode", 0, Callable::from([this]() { MusicBeatState::switchState(make<WeekEditorState>(weekFile)); }));
  button("Save Week", 120, Callable::from([this]() { WeekEditorState::saveWeek(weekFile); }));
}

void WeekEditorFreeplayState::addFreeplayUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Freeplay";
  // The steppers move by 20 within 0 to 255 and hold no decimals, the range a colour channel
  // needs.
  bgColorStepperR = make<FlxUINumericStepper>(10, 40, 20, 255, 0, 255, 0);
  bgColorStepperG = make<FlxUINumericStepper>(80, 40, 20, 255, 0, 255, 0);
  bgColorStepperB = make<FlxUINumericStepper>(150, 40, 20, 255, 0, 255, 0);
  auto copy = make<FlxButton>(10, bgColorStepperR->get_y() + 25, std::string("Copy Color"),
                              Callable::from([this]() { copyColor(); }));
  auto paste = make<FlxButton>(140, copy->get_y(), std::string("Paste Color"), Callable::from([this]() { pasteColor(); }));
  iconInputText = make<FlxUIInputText>(10, bgColorStepperR->get_y() + 70, 100, std::string(), 8);
  hideCheckbox = make<FlxUICheckBox>(10, iconInputText->get_y() + 30, std::nullopt, std::nullopt,
                                     "Hide Week from Freeplay?", 100);
  // Set once here, with no reload on this screen. Anything but an explicit true leaves the box
  // empty.
  Value hide = weekFile->get("hideFreeplay");
  hideCheckbox->set_checked(hide.isBool() && hide.asBool());
  hideCheckbox->callback = Callable::from([this]() { weekFile->set("hideFreeplay", Value(hideCheckbox->get_checked())); });

  page->add(make<FlxText>(10, bgColorStepperR->get_y() - 18, 0, std::string("Selected background Color R/G/B:")));
  page->add(make<FlxText>(10, iconInputText->get_y() - 18, 0, std::string("Selected icon:")));
  page->add(bgColorStepperR);
  page->add(bgColorStepperG);
  page->add(bgColorStepperB);
  page->add(copy);
  page->add(paste);
  page->add(iconInputText);
  page->add(hideCheckbox);
  UI_box->addGroup(page);
}

// Reads the first three comma-separated pieces and ignores the rest; fewer than three give no
// colour. A piece without a number counts as 0, a minus sign is dropped and large values are cut
// to 255: "300,-20,x" becomes 255, 20, 0.
std::optional<std::vector<int32_t>> WeekEditorFreeplayState::colorOfText(const std::string& text) {
  std::vector<int32_t> values;
  std::string trimmed = EditorText::trimWs(text);
  size_t start = 0;
  for (;;) {
    size_t comma = trimmed.find(',', start);
    std::string piece = trimmed.substr(start, comma == std::string::npos ? comma : comma - start);
    int32_t v = EditorText::parseIntPrefix(piece).value_or(0);
    // The smallest int32_t has no positive counterpart, so abs would overflow. It goes straight to
    // 255, where any other value of that size ends up too.
    v = v == INT32_MIN ? 255 : std::abs(v);
    values.push_back(std::min(v, 255));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() < 3) return std::nullopt;
  values.resize(3);
  return values;
}

// Reads the colour from the background, which updateBG keeps equal to the steppers, and writes it
// as "R,G,B", the form colorOfText accepts.
void WeekEditorFreeplayState::copyColor() {
  const uint32_t c = bg->get_color().bits();
  platform::app::Clipboard::set_text(std::to_string((c >> 16) & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
                                     std::to_string(c & 0xFF));
}

// Changes nothing when the clipboard has no text, the week has no rows or the text is not a
// colour. Setting the steppers is not enough, so updateBG is called to store the result in the
// row.
void WeekEditorFreeplayState::pasteColor() {
  std::optional<std::string> text = platform::app::Clipboard::get_text();
  if (!text || rowCount() == 0) return;
  std::optional<std::vector<int32_t>> rgb = colorOfText(*text);
  if (!rgb) return;
  bgColorStepperR->set_value((*rgb)[0]);
  bgColorStepperG->set_value((*rgb)[1]);
  bgColorStepperB->set_value((*rgb)[2]);
  updateBG();
}

// Wraps around at both ends: with four rows, going up from 0 gives -1 and then 3, and going down
// from 3 gives 4 and then 0. A change of 0 only refreshes the display for the current row.
void WeekEditorFreeplayState::changeSelection(int32_t change) {
  if (FlxG::sound)
    if (auto sound = Paths::sound("scrollMenu")) FlxG::sound->play(Value(sound), 0.4);
  const int32_t count = rowCount();
  curSelected += change;
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  if (count == 0) return;  // an empty list: nothing is selected

  for (const auto& icon : iconArray) icon->set_alpha(0.6);
  if (curSelected < static_cast<int32_t>(iconArray.size())) iconArray[static_cast<size_t>(curSelected)]->set_alpha(1);
  for (size_t k = 0; k < grpSongs->members.size(); ++k) {
    const auto& line = grpSongs->members[k];
    if (!line) continue;
    // A line's target is its distance from the selection, so the selected one has 0 and is the one
    // drawn at full opacity.
    line->targetY = static_cast<double>(k) - curSelected;
    line->set_alpha(line->targetY == 0 ? 1 : 0.6);
  }
  RT_VERBOSE(WeekEditorState::songRows(weekFile)->at(curSelected).toString());
  Value icon = WeekEditorState::rowIcon(weekFile, curSelected);
  iconInputText->set_text(icon.isString() ? icon.asString() : std::string());
  // The steppers take the row's own colour before updateBG compares the two. For channels within 0
  // to 255 it finds no difference, so merely selecting a row leaves the week unedited.
  bgColorStepperR->set_value(WeekEditorState::rowColor(weekFile, curSelected, 0));
  bgColorStepperG->set_value(WeekEditorState::rowColor(weekFile, curSelected, 1));
  bgColorStepperB->set_value(WeekEditorState::rowColor(weekFile, curSelected, 2));
  updateBG();
}

// Makes the selected row fit to be written at positions 0 to 2, changing the week as it does so: a
// row that is not a list becomes an empty name with two nulls, and a short one is padded with
// nulls. Call it only when a value is about to be stored. Null means no row is selected.
Ref<Array> WeekEditorFreeplayState::editableRow() {
  Ref<Array> rows = WeekEditorState::songRows(weekFile);
  if (!rows || curSelected < 0 || curSelected >= rows->get_length()) return nullptr;
  Value row = rows->at(curSelected);
  if (!row.isArray()) {
    row = Value(Array::of({Value(std::string()), Value(), Value()}));
    rows->setAt(curSelected, row);
  }
  Ref<Array> list = row.asArray();
  while (list->get_length() < 3) list->push(Value());
  return list;
}

// Takes the colour from the steppers to the row and then to the background. The steppers are the
// source, so they must hold the wanted colour before the call.
void WeekEditorFreeplayState::updateBG() {
  auto channel = [](const Ref<FlxUINumericStepper>& s) {
    return std::clamp(static_cast<int32_t>(std::floor(s->get_value() + 0.5)), 0, 255);
  };
  const int32_t r = channel(bgColorStepperR), g = channel(bgColorStepperG), b = channel(bgColorStepperB);
  const int32_t rowR = WeekEditorState::rowColor(weekFile, curSelected, 0);
  const int32_t rowG = WeekEditorState::rowColor(weekFile, curSelected, 1);
  const int32_t rowB = WeekEditorState::rowColor(weekFile, curSelected, 2);
  // A row keeps its colour as loaded until the steppers change it.
  if (r != rowR || g != rowG || b != rowB)
    if (Ref<Array> row = editableRow()) row->setAt(2, Value(Array::of({Value(r), Value(g), Value(b)})));
  // Packs the channels under a full alpha byte: 146, 113 and 253 give 0xFF9271FD.
  bg->set_color(FlxColor(0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                         static_cast<uint32_t>(b)));
}

// With no rows there is nothing to store into, so events are ignored. The icon's name is stored as
// typed and the preview follows at each change.
void WeekEditorFreeplayState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender, const Value&,
                                       const Ref<Array>&) {
  if (rowCount() == 0) return;
  if (id == FlxUIInputText::CHANGE_EVENT && sender.get() == iconInputText.get()) {
    if (Ref<Array> row = editableRow()) row->setAt(1, Value(iconInputText->get_text()));
    if (curSelected < static_cast<int32_t>(iconArray.size()))
      iconArray[static_cast<size_t>(curSelected)]->changeIcon(iconInputText->get_text());
  } else if (id == FlxUINumericStepper::CHANGE_EVENT &&
             (sender.get() == bgColorStepperR.get() || sender.get() == bgColorStepperG.get() ||
              sender.get() == bgColorStepperB.get())) {
    updateBG();
  }
}

void WeekEditorFreeplayState::update(double elapsed) {
  // A loaded week replaces the whole screen, because the lines and icons are built only in create.
  // Both transitions are skipped so that the swap shows no fade.
  if (WeekEditorState::loadedWeek) {
    MusicBeatState::update(elapsed);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    // Kept before the switch, so the new screen's keepWeekOnce finds this record already marked
    // and leaves the baseline alone.
    week_editor::keepWeek(WeekEditorState::loadedWeek);
    MusicBeatState::switchState(make<WeekEditorFreeplayState>(WeekEditorState::loadedWeek));
    // Cleared only after the new screen has been given the record, and before that screen's first
    // update could take it for another load.
    WeekEditorState::loadedWeek = nullptr;
    return;
  }
  FlxUIInputText* focused = TypingGuard::update({iconInputText});
  if (focused) {
    if (week_editor::keyJustPressed(FlxKey::ENTER)) focused->set_hasFocus(false);
  } else if (!_leaving) {
    // While the question stands, the frame ends after the base update, so the arrow keys cannot
    // move the selection behind it.
    if (week_editor::keyJustPressed(FlxKey::ESCAPE) && week_editor::leaveToMenu(weekFile, _leaving)) {
      MusicBeatState::update(elapsed);
      return;
    }
    Ref<Controls> controls = get_controls();
    if (controls && rowCount() > 0) {
      if (controls->get_UI_UP_P()) changeSelection(-1);
      if (controls->get_UI_DOWN_P()) changeSelection(1);
    }
  }
  MusicBeatState::update(elapsed);
}

}  // namespace editors

RT_REFLECT(editors::WeekEditorState, "editors.WeekEditorState") {
  using T = editors::WeekEditorState;
  using platform::rt::Value;
  // The null default lets the screen be made without a week, in which case the constructor starts
  // a new one.
  c.constructor<platform::rt::Ref<platform::rt::Record>>({Value()});
  c.staticField("weekFileName", &T::weekFileName);
  c.staticField("loadedWeek", &T::loadedWeek);
  c.staticField("_file", &T::_file);
  c.field("weekFile", &T::weekFile);
  c.field("txtWeekTitle", &T::txtWeekTitle);
  c.field("bgSprite", &T::bgSprite);
  c.field("grpWeekCharacters", &T::grpWeekCharacters);
  c.field("weekThing", &T::weekThing);
  c.field("lock", &T::lock);
  c.field("missingFileText", &T::missingFileText);
  c.field("txtTracklist", &T::txtTracklist);
  c.field("UI_box", &T::UI_box);
  c.method("reloadAllShit", &T::reloadAllShit);
  c.method("reloadBG", &T::reloadBG);
  c.method("reloadWeekThing", &T::reloadWeekThing);
  c.method("recalculateStuffPosition", &T::recalculateStuffPosition);
  c.method("updateText", &T::updateText);
  c.staticMethod("loadWeek", &T::loadWeek);
  c.staticMethod("saveWeek", &T::saveWeek);
}

RT_REFLECT(editors::WeekEditorFreeplayState, "editors.WeekEditorFreeplayState") {
  using T = editors::WeekEditorFreeplayState;
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<platform::rt::Record>>({Value()});
  c.field("weekFile", &T::weekFile);
  c.field("bg", &T::bg);
  c.field("grpSongs", &T::grpSongs);
  c.field("curSelected", &T::curSelected);
  c.field("UI_box", &T::UI_box);
  c.field("iconInputText", &T::iconInputText);
  // The default of 0 matches the call in create, which refreshes the selection without moving it.
  c.method("changeSelection", &T::changeSelection, {Value(0)});
  c.method("updateBG", &T::updateBG);
}
