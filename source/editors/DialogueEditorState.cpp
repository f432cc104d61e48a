/*
 * Keeps one dialogue document as a Record in dialogueFile and mirrors its selected line onto a
 * portrait, a bubble, a typed text and a panel of fields. Data flows two ways: changeText copies
 * the line at curSelected into the fields and rebuilds the preview, while getEvent and the
 * checkbox callback write edits straight back into that line. In a frame, update gives the keys
 * either to a focused text field or to the shortcuts. documentText is the text used both for
 * saving and for the unsaved-edit questions. The panel and labels must exist before changeText
 * runs.
 */
#include "editors/DialogueEditorState.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "DiscordClient.h"
#include "Main.h"
#include "Paths.h"
#include "PlayState.h"
#include "Song.h"
#include "editors/EditorText.h"
#include "editors/FileSession.h"
#include "editors/LeavePrompt.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/animation/FlxAnimation.h"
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
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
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
using flixel::util::FlxColor;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

const std::string DialogueEditorState::DEFAULT_TEXT = "coolswag";
const std::string DialogueEditorState::DEFAULT_BUBBLETYPE = "normal";

namespace dialogue_editor {

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool held(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

// A missing line, a missing key, null or a value of another type gives an empty string, so the
// text fields can be filled without checks of their own.
std::string textOf(const Ref<Record>& line, const char* key) {
  Value v = line ? line->get(key) : Value();
  return v.isString() ? v.asString() : std::string();
}

// The help lines' top: under the frame-rate counter while it shows.
double hudTop() {
  if (!Main::fpsVar || !Main::fpsVar->get_visible()) return 10;
  // Leaves 6 pixels below the counter's text but never starts above 10: a counter at y 10 with
  // text 14 high gives 30.
  return std::max(10.0, Main::fpsVar->get_y() + Main::fpsVar->get_textHeight() + 6);
}

// Left of the editor's panel (250 wide, 10 from the right edge), never under it.
Ref<FlxText> hudText(double y, int32_t size, const std::string& text) {
  // The y argument is written as if the top were 10, and the lines shift together when the counter
  // pushes them down: y 32 stays 32 at a top of 10 and becomes 52 at a top of 30. On a screen 1280
  // wide the text gets 1000 pixels and ends at 1010, while the panel starts at 1020.
  auto t = make<FlxText>(10, hudTop() - 10 + y, FlxG::width - 250 - 30, text, size);
  t->setFormat(Paths::font("vcr.ttf"), size, FlxColor(0xFFFFFFFFu), std::string("left"),
               flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  t->scrollFactor->set(0, 0);
  return t;
}

// A whole value stays an integer in the file.
Value numberValue(double n) {
  // The magnitude test keeps the cast inside int32 and also turns infinity away, which equals its
  // own floor; NaN already fails the first test. So 0.0 is stored as the integer 0, and 0.05 stays
  // a double.
  if (n == std::floor(n) && std::fabs(n) < 2147483647.0) return Value(static_cast<int32_t>(n));
  return Value(n);
}

}  // namespace dialogue_editor

// fileSession is built from _file, so _file has to stay declared before it in the class: members
// are initialised in declaration order.
DialogueEditorState::DialogueEditorState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), fileSession(make<FileSession>(_file)) {
  fileSession->documentKind = "dialogue";
}

std::string DialogueEditorState::pickedSong;

// Builds a new Record on every call, so editing one added line changes neither the template nor
// another line made from it. Without a defaultLine the fields are there but null.
Ref<Record> DialogueEditorState::copyDefaultLine() const {
  auto value = [&](const char* key) { return defaultLine ? defaultLine->get(key) : Value(); };
  return Record::of({{"speed", value("speed")},
                     {"portrait", value("portrait")},
                     {"boxState", value("boxState")},
                     {"expression", value("expression")},
                     {"text", value("text")}});
}

std::string DialogueEditorState::documentFault(const Value& document) {
  if (!document.isRecord()) return "the file does not hold a JSON object";
  const Value* list = document.asRecord()->find("dialogue");
  if (!list || list->isNull()) return "\"dialogue\" is missing";
  if (!list->isArray()) return "\"dialogue\" is not a list";
  Ref<Array> lines = list->asArray();
  // An empty list would leave currentLine with nothing to return, and changeText would stop before
  // it refreshed the screen.
  if (lines->get_length() == 0) return "\"dialogue\" holds no line";
  for (int32_t i = 0; i < lines->get_length(); ++i) {
    Value line = lines->at(i);
    const std::string where = "line " + std::to_string(i + 1);
    if (!line.isRecord()) return where + " is not an object";
    for (const char* key : {"portrait", "expression", "text", "boxState"})
      if (const Value* v = line.asRecord()->find(key); v && !v->isNull() && !v->isString())
        return where + ": \"" + key + "\" is not a text";
    if (const Value* v = line.asRecord()->find("speed"); v && !v->isNull() && !v->isNumber())
      return where + ": \"speed\" is not a number";
  }
  return "";
}

double DialogueEditorState::talkingFrameRate(double speed) {
  // A longer interval gives a slower portrait: 0.1 gives 24 - 4.8 = 19.2, and 0 gives 28.8. At 0.5
  // the formula falls to -19.2 and the clamp lifts it to 12.
  return std::clamp(24 - ((speed - 0.05) / 5) * 480, 12.0, 48.0);
}

// Gives the document's own list, not a copy, which lets addLine and removeLine edit it in place.
// Null when there is no document or "dialogue" is not a list.
Ref<Array> DialogueEditorState::lines() const {
  Value list = dialogueFile ? dialogueFile->get("dialogue") : Value();
  return list.isArray() ? list.asArray() : nullptr;
}

// Null when the selection lies outside the list, so callers check the result before they read or
// write a field.
Ref<Record> DialogueEditorState::currentLine() const {
  Ref<Array> list = lines();
  if (!list || curSelected < 0 || curSelected >= list->get_length()) return nullptr;
  return list->at(curSelected).asRecord();
}

std::vector<Ref<PortraitAnimEntry>> DialogueEditorState::animations() const {
  return character && character->jsonFile ? character->jsonFile->get_animations()
                                           : std::vector<Ref<PortraitAnimEntry>>();
}

// -- Screen ------------------------------------------------------------------------------------

void DialogueEditorState::create() {
  // The state keeps updating and drawing while a substate is open over it, which is why update has
  // to ask whether an overlay is up before it handles shortcuts.
  persistentUpdate = persistentDraw = true;
  if (FlxG::camera) FlxG::camera->bgColor = FlxColor(0xFF808080u);

  defaultLine = Record::of({{"portrait", Value(DialogueCharacter::DEFAULT_CHARACTER)},
                            {"expression", Value("talk")},
                            {"text", Value(DEFAULT_TEXT)},
                            {"boxState", Value(DEFAULT_BUBBLETYPE)},
                            {"speed", Value(DEFAULT_SPEED)}});
  // The document starts with one line so that there is something to select. defaultLine must be
  // filled first, since the copy is read from it.
  dialogueFile = Record::of({{"dialogue", Value(Array::of({Value(copyDefaultLine())}))}});

  character = make<DialogueCharacter>();
  character->scrollFactor->set(0, 0);
  add(character);

  box = make<flixel::FlxSprite>(70, 370);
  box->set_frames(Paths::getSparrowAtlas("speech_bubble"));
  box->scrollFactor->set(0, 0);
  box->antialiasing = ClientPrefs::globalAntialiasing;
  box->animation->addByPrefix("normal", "speech bubble normal", 24);
  box->animation->addByPrefix("angry", "AHH speech bubble", 24);
  box->animation->addByPrefix("center", "speech bubble middle", 24);
  box->animation->addByPrefix("center-angry", "AHH Speech Bubble middle", 24);
  box->animation->play(std::string("normal"), true);
  box->setGraphicSize(static_cast<int32_t>(box->get_width() * 0.9));
  // setGraphicSize changes only the scale, so the hitbox must be recomputed afterwards to match
  // the bubble's drawn size.
  box->updateHitbox();
  add(box);

  addEditorBox();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);

  add(dialogue_editor::hudText(10, 16,
                               "Press O to remove the current dialogue line, Press P to add another line after the "
                               "current one."));
  selectedText = dialogue_editor::hudText(32, 24, "");
  add(selectedText);
  animText = dialogue_editor::hudText(62, 24, "");
  add(animText);

  // Fills the fields, the preview and both labels from the first line. It uses the portrait, the
  // bubble, the panel's widgets and the labels without null checks, so it has to come after them.
  changeText();
  // The session receives the document's text as it stands before any edit; loadDialogue repeats
  // this step once a new document is in place.
  fileSession->keep(documentText());
  MusicBeatState::create();
}

void DialogueEditorState::addEditorBox() {
  UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Dialogue Line", "Dialogue Line"}}, true);
  UI_box->resize(250, 190);
  // Uses the menu's width, so the resize has to come first: on a screen 1280 wide the panel starts
  // at 1280 - 250 - 10 = 1020.
  UI_box->set_x(FlxG::width - UI_box->get_width() - 10);
  UI_box->set_y(10);
  UI_box->scrollFactor->set(0, 0);
  UI_box->set_alpha(0.8);
  addDialogueLineUI();
  add(UI_box);
}

void DialogueEditorState::addDialogueLineUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  // The tab menu matches a page to its tab by name, so this must equal the tab's name given in
  // addEditorBox.
  page->name = "Dialogue Line";
  characterInputText = make<FlxUIInputText>(10, 20, 80, DialogueCharacter::DEFAULT_CHARACTER, 8);
  // Text fields in this list keep their keys to themselves while focused. A field left out of it
  // would let a typed "o" remove the current line.
  blockPressWhileTypingOn.push_back(characterInputText);
  // Steps of 0.005 between 0 and 0.5; three decimals are needed, as two would round such a step
  // away.
  speedStepper = make<FlxUINumericStepper>(10, characterInputText->get_y() + 40, 0.005, 0.05, 0, 0.5, 3);
  angryCheckbox = make<FlxUICheckBox>(speedStepper->get_x() + 120, speedStepper->get_y(), std::nullopt, std::nullopt,
                                      "Angry Textbox", 200);
  // Stores only "angry" or the default style. The centred variants are not written, because
  // updateTextBox derives them from the portrait's side.
  angryCheckbox->callback = Callable::from([this]() {
    updateTextBox();
    if (Ref<Record> line = currentLine())
      line->set("boxState", Value(angryCheckbox->get_checked() ? std::string("angry") : DEFAULT_BUBBLETYPE));
  });
  lineInputText = make<FlxUIInputText>(10, speedStepper->get_y() + 45, 200, DEFAULT_TEXT, 8);
  blockPressWhileTypingOn.push_back(lineInputText);
  auto load = make<flixel::ui::FlxButton>(20, lineInputText->get_y() + 30, std::string("Load Dialogue"),
                                          Callable::from([this]() { loadDialogue(); }));
  auto save = make<flixel::ui::FlxButton>(load->get_x() + 120, load->get_y(), std::string("Save Dialogue"),
                                          Callable::from([this]() { saveDialogue(); }));

  page->add(make<FlxText>(10, speedStepper->get_y() - 18, 0, std::string("Interval/Speed (ms):")));
  page->add(make<FlxText>(10, characterInputText->get_y() - 18, 0, std::string("Character:")));
  page->add(make<FlxText>(10, lineInputText->get_y() - 18, 0, std::string("Text:")));
  page->add(characterInputText);
  page->add(angryCheckbox);
  page->add(speedStepper);
  page->add(lineInputText);
  page->add(load);
  page->add(save);

  // Whose dialogue this is: the save goes where the game reads that song's.
  songList = songChoices();
  // With no song to offer, the list shows one blank entry while songList stays empty. The range
  // check in the callback then turns index 0 away, and the pick remains empty.
  std::vector<std::string> shown = songList;
  if (shown.empty()) shown.push_back("");
  songDropDown = make<FlxUIDropDownMenuCustom>(
      110, characterInputText->get_y() - 2, FlxUIDropDownMenuCustom::makeStrIdLabelArray(shown, true),
      Callable::from([this](std::string id) {
        // The id is the entry's position in the list as text, so "2" picks songList[2].
        const int32_t index = std::atoi(id.c_str());
        if (index >= 0 && static_cast<size_t>(index) < songList.size()) pickSong(songList[static_cast<size_t>(index)]);
      }));
  // The pick of an earlier visit is used again only if the list still offers it, as another mod
  // may have been chosen since; otherwise the first song is taken. This runs after the drop-down
  // is made, so that pickSong can set its label too.
  const bool keptPick = std::find(songList.begin(), songList.end(), pickedSong) != songList.end();
  pickSong(keptPick ? pickedSong : songList.empty() ? std::string() : songList.front());
  page->add(make<FlxText>(songDropDown->get_x(), songDropDown->get_y() - 16, 0, std::string("Song:")));
  // Members are drawn in the order they were added, so the drop-down goes in last and its open
  // list covers the widgets below it.
  page->add(songDropDown);
  UI_box->addGroup(page);
}

// Changes only where a save is offered; the document on screen stays as it is. The null check lets
// a song be picked before the panel exists.
void DialogueEditorState::pickSong(const std::string& song) {
  pickedSong = song;
  if (songDropDown) songDropDown->set_selectedLabel(song);
}

std::vector<std::string> DialogueEditorState::songChoices() {
  std::vector<std::string> out;
  // The names later become part of a save path, so one that is empty or holds a separator or ".."
  // is dropped after formatting. Duplicates are found by a search through the list, which keeps
  // the order of first appearance.
  const auto add = [&out](const std::string& name) {
    const std::string folder = Paths::formatToSongPath(name);
    if (folder.empty() || folder.find('/') != std::string::npos || folder.find('\\') != std::string::npos ||
        folder.find("..") != std::string::npos)
      return;
    if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
  };
  // The loaded chart's song is added first, which makes it the choice when an earlier pick is not
  // on offer.
  if (PlayState::SONG.isRecord()) add(Song::textOf(PlayState::SONG, "song").value_or(""));
  const std::string& mod = Paths::currentModDirectory;
  const bool safeMod = !mod.empty() && mod.find('/') == std::string::npos && mod.find("..") == std::string::npos;
  const std::string root = safeMod ? "mods/" + mod + "/" : "assets/";
  if (platform::rt::FileSystem::isDirectory(root + "weeks"))
    for (const std::string& entry : platform::rt::FileSystem::readDirectory(root + "weeks")) {
      // The length test also protects the subtraction: for a name shorter than five characters it
      // would wrap, and compare would throw. A file called just ".json" is skipped, while "a.json"
      // passes.
      if (entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      try {
        const Value songs = platform::rt::Json::parse(platform::rt::FileSystem::getContent(root + "weeks/" + entry)).get("songs");
        // A row is itself a list with the song's name as its first element; rows of another shape
        // are passed over.
        if (Ref<Array> list = songs.asArray())
          for (const Value& row : list->items)
            if (Ref<Array> fields = row.asArray(); fields && !fields->items.empty() && fields->items[0].isString())
              add(fields->items[0].asString());
      } catch (const std::exception&) {
        // A week file that does not read names no song here; the week editor says why.
      }
    }
  // Folders come after the weeks, so this adds only songs that no week has named already.
  if (platform::rt::FileSystem::isDirectory(root + "data"))
    for (const std::string& entry : platform::rt::FileSystem::readDirectory(root + "data"))
      if (platform::rt::FileSystem::isDirectory(root + "data/" + entry)) add(entry);
  return out;
}

// The index is stored from 0 and shown from 1: selection 0 in a list of three reads (1 / 3).
std::string DialogueEditorState::lineLabel() const {
  Ref<Array> list = lines();
  return "Line: (" + std::to_string(curSelected + 1) + " / " + std::to_string(list ? list->get_length() : 0) +
         ") - Press A or D to scroll";
}

// An index outside the animations gives an empty name instead of an out-of-range read.
std::string DialogueEditorState::animationLabel() const {
  auto anims = animations();
  const std::string name =
      curAnim >= 0 && curAnim < static_cast<int32_t>(anims.size()) ? anims[static_cast<size_t>(curAnim)]->get_anim() : "";
  return "Animation: " + name + " (" + std::to_string(curAnim + 1) + " / " + std::to_string(anims.size()) +
         ") - Press W or S to scroll";
}

// Moves the selection by add and brings the whole screen in line with the document; 0 just reads
// the line again, as after a load or a removal. Past either end it jumps to the other: with three
// lines, 2 + 1 becomes 0 and 0 - 1 becomes 2.
void DialogueEditorState::changeText(int32_t add) {
  Ref<Array> list = lines();
  const int32_t count = list ? list->get_length() : 0;
  curSelected += add;
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  Ref<Record> line = currentLine();
  if (!line) return;

  characterInputText->set_text(dialogue_editor::textOf(line, "portrait"));
  lineInputText->set_text(dialogue_editor::textOf(line, "text"));
  angryCheckbox->set_checked(dialogue_editor::textOf(line, "boxState") == "angry");
  Value speed = line->get("speed");
  speedStepper->set_value(speed.isNumber() ? speed.asFloat() : 0);

  // Reset before the portrait changes, since the new one may have fewer animations than the old
  // index reaches and reloadCharacter already builds a label from it.
  curAnim = 0;
  // The order matters: the portrait's file is read first, reloadCharacter and updateTextBox then
  // take its image and side from it, and reloadText makes the daText whose finishedText is read
  // further down.
  character->reloadCharacterJson(characterInputText->get_text());
  reloadCharacter();
  updateTextBox();
  reloadText(speed.isNumber() ? speed.asFloat() : DEFAULT_SPEED);

  auto anims = animations();
  if (!anims.empty()) {
    const std::string expression = dialogue_editor::textOf(line, "expression");
    // Looks the stored expression up by name. If the portrait has no such animation, curAnim stays
    // 0 and the first one plays, while the record keeps its stored name.
    for (size_t i = 0; i < anims.size(); ++i)
      if (anims[i]->get_anim() == expression) {
        curAnim = static_cast<int32_t>(i);
        break;
      }
    character->playAnim(anims[static_cast<size_t>(curAnim)]->get_anim(), daText->finishedText);
    animText->set_text(animationLabel());
  } else {
    animText->set_text("ERROR! NO ANIMATIONS FOUND");
  }
  // The frame rate is set on the current animation only, so this has to follow the playAnim call
  // above.
  characterAnimSpeed();
  selectedText->set_text(lineLabel());
}

// Rebuilds the portrait's sprite from the jsonFile already read; callers run reloadCharacterJson
// first. Without a file the sprite stays as it was.
void DialogueEditorState::reloadCharacter() {
  auto doc = character->jsonFile;
  if (!doc) return;
  const std::string key = "dialogue/" + doc->get_image();
  // A typed or loaded name that would leave the content folders counts as missing.
  if (Paths::isSafeKey("images/" + key)) character->set_frames(Paths::getSparrowAtlas(key));
  // Has to follow the change of frames, because animations are built from the frames the sprite
  // holds at that moment.
  character->reloadAnimations();
  // Starts from frameWidth, the unscaled width, so repeated reloads do not multiply the scale.
  // updateHitbox then refreshes the width that the placement below reads.
  character->setGraphicSize(static_cast<int32_t>(character->frameWidth * DialogueCharacter::DEFAULT_SCALE * doc->get_scale()));
  character->updateHitbox();

  // The left position serves for any side other than "center" or "right". A centred portrait 300
  // wide on a screen of 1280 gets 640 - 150 = 490, and the portrait's own offset is added after
  // that.
  double x = DialogueBoxVeltrum::LEFT_CHAR_X;
  const double y = DialogueBoxVeltrum::DEFAULT_CHAR_Y;
  const std::string pos = doc->get_dialogue_pos();
  if (pos == "center") x = FlxG::width * 0.5 - character->get_width() / 2;
  else if (pos == "right") x = FlxG::width - character->get_width() + DialogueBoxVeltrum::RIGHT_CHAR_X;
  const std::vector<double> position = doc->get_position();
  character->set_x(x + position[0]);
  character->set_y(y + position[1]);

  character->playAnim();
  characterAnimSpeed();
  if (animText)
    animText->set_text(character->animation->get_curAnim() ? animationLabel() : std::string("ERROR! NO ANIMATIONS FOUND"));
}

// Chooses the bubble from two inputs, the checkbox and the portrait's side: angry with "center"
// plays "center-angry", angry with "left" plays "angry" mirrored. The flip is cleared first
// because the line shown before may have set it. Without a portrait file the bubble is not
// mirrored.
void DialogueEditorState::updateTextBox() {
  box->set_flipX(false);
  std::string anim = angryCheckbox->get_checked() ? "angry" : "normal";
  const std::string pos = character->jsonFile ? character->jsonFile->get_dialogue_pos() : "";
  if (pos == "center") anim = angryCheckbox->get_checked() ? "center-angry" : "center";
  else if (pos == "left") box->set_flipX(true);
  box->animation->play(anim, true);
  DialogueBoxVeltrum::updateBoxOffsets(box.get());
}

// Replaces the typed text with a new one made from the text field, not from the record, so the
// field must hold the wanted text before the call.
void DialogueEditorState::reloadText(double speed) {
  if (daText) {
    // The old text's timer is stopped and the text taken out of the state before it is destroyed;
    // otherwise the state would go on updating and drawing a destroyed member.
    daText->killTheTimer();
    daText->kill();
    remove(daText);
    daText->destroy();
  }
  // NaN and intervals below 0.001 become 0, which skips the talking animation below: 0.0005 counts
  // as 0, while the stepper's smallest step of 0.005 is kept.
  if (std::isnan(speed) || speed < 0.001) speed = 0;
  std::string text = lineInputText->get_text();
  // An emptied field still hands the new text one character.
  if (text.empty()) text = " ";
  daText = make<Alphabet>(DialogueBoxVeltrum::DEFAULT_TEXT_X, DialogueBoxVeltrum::DEFAULT_TEXT_Y, text, false, true,
                          speed, 0.7);
  add(daText);
  // Typing in the text field calls this with speed 0, so the portrait does not start over at every
  // keystroke.
  if (speed > 0) {
    auto anims = animations();
    if (curAnim < static_cast<int32_t>(anims.size()) && anims[static_cast<size_t>(curAnim)])
      character->playAnim(anims[static_cast<size_t>(curAnim)]->get_anim());
    characterAnimSpeed();
  }
  // Discord refuses a presence text of a single character, so a short one is padded: "a" goes out
  // with two spaces after it.
  std::string state = lineInputText->get_text();
  if (state.empty()) state = "(Empty)";
  else if (state.size() < 3) state += "  ";
  DiscordClient::changePresence("Dialogue Editor", state);
}

// Takes the interval from the stepper and applies it to the animation playing now, not to the
// portrait's others.
void DialogueEditorState::characterAnimSpeed() {
  if (!character || !speedStepper) return;
  if (auto anim = character->animation->get_curAnim()) anim->set_frameRate(talkingFrameRate(speedStepper->get_value()));
}

// -- Panel events ------------------------------------------------------------------------------

void DialogueEditorState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender, const Value&,
                                   const Ref<Array>&) {
  // Without a selected line there is nowhere to store an edit, so the event is dropped. Both text
  // fields send the same event id, hence the comparison of the sender's address below.
  Ref<Record> line = currentLine();
  if (!line) return;
  if (id == FlxUIInputText::CHANGE_EVENT && sender.get() == characterInputText.get()) {
    // The new portrait starts at its first animation. Only "portrait" is written here;
    // "expression" keeps its name until stepAnimation stores another.
    curAnim = 0;
    character->reloadCharacterJson(characterInputText->get_text());
    reloadCharacter();
    updateTextBox();
    auto anims = animations();
    if (!anims.empty()) {
      if (anims[0]) {
        character->playAnim(anims[0]->get_anim(), daText->finishedText);
        animText->set_text(animationLabel());
      } else {
        animText->set_text("ERROR! NO ANIMATIONS FOUND");
      }
    }
    characterAnimSpeed();
    line->set("portrait", Value(characterInputText->get_text()));
  } else if (id == FlxUIInputText::CHANGE_EVENT && sender.get() == lineInputText.get()) {
    reloadText(0);
    line->set("text", Value(lineInputText->get_text()));
  } else if (id == FlxUINumericStepper::CHANGE_EVENT && sender.get() == speedStepper.get()) {
    reloadText(speedStepper->get_value());
    const double speed = speedStepper->get_value();
    // Uses the same cut at 0.001 as reloadText, so the file and the preview agree on what counts
    // as no interval.
    line->set("speed", dialogue_editor::numberValue(std::isnan(speed) || speed < 0.001 ? 0 : speed));
  }
}

// -- Frame -------------------------------------------------------------------------------------

void DialogueEditorState::talkingPreview() {
  auto anim = character ? character->animation->get_curAnim() : nullptr;
  if (!anim || !daText) return;
  if (daText->finishedText) {
    if (character->animationIsLoop() && anim->finished) character->playAnim(anim->name, true);
  } else if (anim->finished) {
    anim->restart();
  }
}

void DialogueEditorState::handleTyping(FlxUIInputText& field) {
  if (dialogue_editor::held(FlxKey::CONTROL) && dialogue_editor::justPressed(FlxKey::V) &&
      platform::app::Clipboard::get_text()) {
    // The paste changes the field from code, so getEvent is called directly afterwards to carry
    // the new text into the line and the preview.
    EditorText::pasteInto(field);
    getEvent(FlxUIInputText::CHANGE_EVENT, Ref<platform::rt::Object>(&field), Value(), make<Array>());
  }
  if (!dialogue_editor::justPressed(FlxKey::ENTER)) return;
  if (&field == lineInputText.get()) {
    // The break goes into the line at once, so a save right after keeps it.
    field.set_text(field.get_text() + "\\n");
    // The break is written as two characters, a backslash and an n, so the caret moves by two:
    // "ab" grows from two characters to four.
    field.set_caretIndex(field.get_caretIndex() + 2);
    getEvent(FlxUIInputText::CHANGE_EVENT, Ref<platform::rt::Object>(&field), Value(), make<Array>());
  } else {
    // Enter in the portrait field ends the typing, which gives the keys back to the shortcuts.
    field.set_hasFocus(false);
  }
}

void DialogueEditorState::handleKeys() {
  using dialogue_editor::justPressed;
  if (justPressed(FlxKey::SPACE)) reloadText(speedStepper->get_value());
  if (justPressed(FlxKey::ESCAPE)) {
    if (LeavePrompt::leaveOrAsk(*fileSession, documentText(), [this]() { saveDialogue(); },
                                [this]() { leaveEditor(); }))
      return;
    // leaveEditor sets transitioning when it runs within this call; the shortcuts below must not
    // edit the document of a state that is being left.
    if (transitioning) return;
  }
  if (justPressed(FlxKey::W)) stepAnimation(1);
  if (justPressed(FlxKey::D)) changeText(1);
  if (justPressed(FlxKey::S)) stepAnimation(-1);
  if (justPressed(FlxKey::A)) changeText(-1);
  // Read once, so that O and P pressed in the same frame remove a line and do not add one as well.
  const bool removed = justPressed(FlxKey::O);
  if (removed) removeLine();
  if (!removed && justPressed(FlxKey::P)) addLine();
}

void DialogueEditorState::update(double elapsed) {
  // Once the state is being left, preview and keys stop, but the base update below still runs for
  // the members.
  if (!transitioning) {
    talkingPreview();
    if (FlxUIInputText* focused = TypingGuard::update(blockPressWhileTypingOn)) handleTyping(*focused);
    // The editor goes on beneath a question or dialog, and under the open song list, without its keys.
    else if (!LeavePrompt::overlayOpen() && !(songDropDown && songDropDown->get_isOpen())) handleKeys();
  }
  MusicBeatState::update(elapsed);
}

void DialogueEditorState::stepAnimation(int32_t step) {
  auto anims = animations();
  if (anims.empty()) return;
  curAnim += step;
  if (curAnim < 0) curAnim = static_cast<int32_t>(anims.size()) - 1;
  if (curAnim >= static_cast<int32_t>(anims.size())) curAnim = 0;
  const std::string anim = anims[static_cast<size_t>(curAnim)]->get_anim();
  // The expression is stored only for an animation the portrait has loaded. For another name the
  // label moves on, while the portrait and the record stay unchanged.
  if (character->dialogueAnimations.contains(anim)) {
    character->playAnim(anim, daText->finishedText);
    if (Ref<Record> line = currentLine()) line->set("expression", Value(anim));
  }
  animText->set_text(animationLabel());
}

void DialogueEditorState::removeLine() {
  Ref<Array> list = lines();
  if (!list) return;
  if (curSelected >= 0 && curSelected < list->get_length())
    list->items.erase(list->items.begin() + curSelected);
  // The document never stays without a line: removing the last one puts a fresh default line in
  // its place.
  if (list->get_length() == 0) dialogueFile->set("dialogue", Value(Array::of({Value(copyDefaultLine())})));
  // The index stays, so the line after the removed one moves into view. Removing the last of three
  // leaves index 2 in a list of two, which wraps to 0.
  changeText();
}

void DialogueEditorState::addLine() {
  Ref<Array> list = lines();
  if (!list) return;
  list->items.insert(list->items.begin() + std::min(curSelected + 1, list->get_length()), Value(copyDefaultLine()));
  changeText(1);
}

void DialogueEditorState::leaveEditor() {
  MusicBeatState::switchState(make<MasterEditorMenu>());
  if (FlxG::sound)
    if (auto music = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(music), 1);
  transitioning = true;
}

// -- Load and save -----------------------------------------------------------------------------

std::string DialogueEditorState::documentText() const {
  // Tabs and layout are part of the text given to the session for comparison, so keep and the
  // later questions must both use this method.
  return dialogueFile ? platform::rt::Json::stringify(Value(dialogueFile), "\t") : std::string();
}

void DialogueEditorState::loadDialogue() {
  fileSession->load(documentFault, [this](const Value& parsed, const std::string&) {
    // The dialogue on screen may hold unsaved edits: asked before it goes.
    LeavePrompt::leaveOrAsk(*fileSession, documentText(), [this]() { saveDialogue(); },
                            [this, picked = parsed.asRecord()]() {
                              // picked holds its own reference to the record, because the answer
                              // may come after the load callback has returned. curSelected is not
                              // reset: if it lies past the end of the new document, changeText
                              // wraps it to the first line.
                              dialogueFile = picked;
                              changeText();
                              fileSession->keep(documentText());
                            });
  });
}

std::string DialogueEditorState::dialogueFolder() const {
  // A song's dialogue lies beside its charts, where the game reads it.
  if (pickedSong.empty() || std::find(songList.begin(), songList.end(), pickedSong) == songList.end()) return "data/";
  // Reached only by a song that the list offers, so a name kept from an earlier visit cannot send
  // the save into a folder of its own.
  return "data/" + pickedSong + "/";
}

// Puts the same question as Escape does, with canAsk passed on from the caller.
bool DialogueEditorState::beforeQuit(bool canAsk) {
  return LeavePrompt::allowQuit(*fileSession, documentText(), [this]() { saveDialogue(); }, canAsk,
                                "dialogue editor");
}

void DialogueEditorState::saveDialogue() {
  if (_file || !dialogueFile) return;  // a dialog is open already
  const std::string data = documentText();
  if (data.empty()) return;
  fileSession->save(data, "dialogue.json", FileSession::modFolder(dialogueFolder()));
}

}  // namespace editors

// Exposes the state by name to code that goes through reflection, so renaming a string here breaks
// lookups even though the C++ still compiles.
RT_REFLECT(editors::DialogueEditorState, "editors.DialogueEditorState") {
  using T = editors::DialogueEditorState;
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<T::TransitionData>, platform::rt::Ref<T::TransitionData>>({Value(), Value()});
  c.staticField("DEFAULT_TEXT", &T::DEFAULT_TEXT);
  c.staticField("DEFAULT_BUBBLETYPE", &T::DEFAULT_BUBBLETYPE);
  c.field("character", &T::character);
  c.field("box", &T::box);
  c.field("daText", &T::daText);
  c.field("selectedText", &T::selectedText);
  c.field("animText", &T::animText);
  c.field("defaultLine", &T::defaultLine);
  c.field("dialogueFile", &T::dialogueFile);
  c.field("UI_box", &T::UI_box);
  c.field("characterInputText", &T::characterInputText);
  c.field("lineInputText", &T::lineInputText);
  c.field("angryCheckbox", &T::angryCheckbox);
  c.field("speedStepper", &T::speedStepper);
  c.field("curSelected", &T::curSelected);
  c.field("curAnim", &T::curAnim);
  c.field("transitioning", &T::transitioning);
  c.field("_file", &T::_file);
  // C++ default arguments are not visible through a method pointer, so they are given again here
  // and must match the header: 0 for changeText, DEFAULT_SPEED for reloadText.
  c.method("changeText", &T::changeText, {Value(0)});
  c.method("reloadCharacter", &T::reloadCharacter);
  c.method("updateTextBox", &T::updateTextBox);
  c.method("reloadText", &T::reloadText, {Value(T::DEFAULT_SPEED)});
  c.method("characterAnimSpeed", &T::characterAnimSpeed);
  c.method("copyDefaultLine", &T::copyDefaultLine);
  c.method("loadDialogue", &T::loadDialogue);
  c.method("saveDialogue", &T::saveDialogue);
}
