/*
 * Edits a dialogue portrait as a live JSON record: the panels and keys write into the record that
 * the portrait on screen also reads, and the preview is then refreshed from it. create builds the
 * cameras, sprites and texts first and the panels after them, because the refresh methods use
 * those objects. In each frame a focused text field takes the keyboard, otherwise the view, the
 * offsets, the zoom and the tabs get it. Two tinted ghosts share the portrait's document and show
 * the looping and the idle pose while offsets are edited. Loading, saving and leaving go through
 * one file session, which is given the document's text whenever a new starting point is set.
 */
#include "editors/DialogueCharacterEditorState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ClientPrefs.h"
#include "DiscordClient.h"
#include "Paths.h"
#include "editors/EditorText.h"
#include "editors/FileSession.h"
#include "editors/LeavePrompt.h"
#include "editors/MasterEditorMenu.h"
#include "editors/SaveNames.h"
#include "editors/TypingGuard.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "platform/app/Clipboard.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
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
using flixel::util::FlxColor;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

const std::string DialogueCharacterEditorState::DEFAULT_TEXT = "Lorem ipsum dolor sit amet";
// Shown on the "Character" tab, while the text below belongs to "Animations"; switchTabMode swaps
// them. Both describe keys read in moveView, moveOffsets, zoom and toggles, so a changed key has
// to be changed here as well.
const std::string DialogueCharacterEditorState::TIP_TEXT_MAIN =
    "JKLI - Move camera (Hold Shift to move 4x faster)\n\t\nQ/E - Zoom out/in\n\t\nR - Reset Camera\n\t\nH - Toggle "
    "Speech Bubble\n\t\nSpace - Reset text";
const std::string DialogueCharacterEditorState::TIP_TEXT_OFFSET =
    "JKLI - Move camera (Hold Shift to move 4x faster)\n\t\nQ/E - Zoom out/in\n\t\nR - Reset Camera\n\t\nH - Toggle "
    "Ghosts\n\t\nWASD - Move Looping animation offset (Red)\n\t\nArrow Keys - Move Idle/Finished animation offset "
    "(Blue)\n\t\nHold Shift to move offsets 10x faster";

namespace portrait_editor {

// Signs for the three key tables below, by index: left, up, right, down. Even indexes act on x and
// odd ones on y. Left and up are positive because they push the scene the opposite way under the
// view, and because a larger sprite offset draws the sprite further left or up.
constexpr double DIRECTIONS[4] = {1, 1, -1, -1};
constexpr int32_t VIEW_KEYS[4] = {FlxKey::J, FlxKey::I, FlxKey::L, FlxKey::K};
constexpr int32_t LOOP_KEYS[4] = {FlxKey::A, FlxKey::W, FlxKey::D, FlxKey::S};
constexpr int32_t IDLE_KEYS[4] = {FlxKey::LEFT, FlxKey::UP, FlxKey::RIGHT, FlxKey::DOWN};

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool held(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

Ref<flixel::FlxCameraList> onCamera(const Ref<flixel::FlxCamera>& camera) { return flixel::FlxCameraList::of({camera}); }

Ref<FlxText> overlayText(double y, double width, const std::string& text, int32_t size, const char* align) {
  auto t = make<FlxText>(10, y, width, text, size);
  t->setFormat(Paths::font("vcr.ttf"), size, FlxColor(0xFFFFFFFFu), std::string(align),
               flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  t->scrollFactor->set(0, 0);
  return t;
}

// A whole value stays an integer in the file.
Value numberValue(double n) {
  // The range is tested before the cast, since casting a double that does not fit an int32 is
  // undefined. 12.0 is stored as 12, while 12.5 and very large values stay floating point.
  if (n == std::floor(n) && std::fabs(n) < 2147483647.0) return Value(static_cast<int32_t>(n));
  return Value(n);
}

// The entry's offset pair as a list of at least two numbers, made so in place.
Ref<Array> offsetPair(const Ref<Record>& entry, const char* key) {
  // An existing list is reused, so edits through the result land in the document. A missing key, a
  // short list or an entry that is no number is filled with 0: a lone text becomes [0, 0].
  Value v = entry->get(key);
  Ref<Array> pair = v.isArray() ? v.asArray() : make<Array>();
  while (pair->get_length() < 2) pair->push(Value(0));
  for (int32_t i = 0; i < 2; ++i)
    if (!pair->at(i).isNumber()) pair->setAt(i, Value(0));
  // Needed when the list was just created: without it the pair would not belong to the entry and
  // edits to it would be lost.
  entry->set(key, Value(pair));
  return pair;
}

// Reads the first two numbers without a check, so the caller must pass at least two.
std::string pairText(const std::vector<double>& pair) {
  return EditorText::toDisplayString(Value(Array::of({numberValue(pair[0]), numberValue(pair[1])})));
}

}  // namespace portrait_editor

DialogueCharacterEditorState::DialogueCharacterEditorState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)), fileSession(make<FileSession>(_file)) {
  fileSession->documentKind = "dialogue portrait";
  // After a save the field takes the name the file really got, which may differ from the one
  // proposed. The field does not exist until create has built the panels, hence the test.
  fileSession->saved = [this](const std::string& path) {
    if (saveNameInputText) saveNameInputText->set_text(SaveNames::stem(path));
  };
}

// The record itself and not a copy: what setDialoguePos writes here is what updateCharTypeBox
// reads back through jsonFile. Null while there is no portrait or document, which callers that
// edit have to check.
Ref<Record> DialogueCharacterEditorState::document() const {
  return character && character->jsonFile ? character->jsonFile->get_tree().asRecord() : nullptr;
}

// Returns the first reason to refuse a document, or an empty text when it can be used.
// loadCharacter passes it to the session, so the code that shows a loaded file can count on these
// fields having the right kind.
std::string DialogueCharacterEditorState::documentFault(const Value& document) {
  if (!document.isRecord()) return "the file does not hold a JSON object";
  Ref<Record> doc = document.asRecord();
  const Value* pos = doc->find("dialogue_pos");
  if (!pos || pos->isNull()) return "\"dialogue_pos\" is missing";
  if (!pos->isString()) return "\"dialogue_pos\" is not a text";
  const Value* image = doc->find("image");
  if (!image || !image->isString()) return "\"image\" is not a text";
  // An absent scale is accepted; the stepper then shows 1.
  if (const Value* scale = doc->find("scale"); scale && !scale->isNumber()) return "\"scale\" is not a number";
  // Required in full, because reloadCharacter and showLoadedDocument read both numbers by index.
  const Value* position = doc->find("position");
  if (!position || !position->isArray() || position->asArray()->get_length() < 2 ||
      !position->asArray()->at(0).isNumber() || !position->asArray()->at(1).isNumber())
    return "\"position\" does not hold two numbers";
  const Value* anims = doc->find("animations");
  if (!anims || !anims->isArray()) return "\"animations\" is not a list";
  for (int32_t i = 0; i < anims->asArray()->get_length(); ++i) {
    Value entry = anims->asArray()->at(i);
    if (!entry.isRecord()) return "animation " + std::to_string(i + 1) + " is not an object";
    // These three may be missing or null, and are refused just when they hold something other than
    // text. The message counts animations from 1.
    for (const char* key : {"anim", "loop_name", "idle_name"})
      if (const Value* v = entry.asRecord()->find(key); v && !v->isNull() && !v->isString())
        return "animation " + std::to_string(i + 1) + ": \"" + key + "\" is not a text";
  }
  return "";
}

// Derives a file name from an image name: what stands before the first underscore, in lower case,
// without blanks and separators, and without a trailing "portrait". "BF Portrait_Assets" becomes
// "bfportrait" and then "bf.json".
std::string DialogueCharacterEditorState::suggestedFileName(const std::string& image) {
  std::string trimmed = EditorText::trimWs(image);
  // Without an underscore find returns npos, and substr then takes the whole text.
  std::string piece = trimmed.substr(0, trimmed.find('_'));
  std::string name;
  for (char c : piece) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    const auto u = static_cast<unsigned char>(c);
    // A bare file name: no blanks, separators or control characters.
    if (c == ' ' || c == '/' || c == '\\' || u < 32 || u == 127) continue;
    name += static_cast<char>(std::tolower(u));
  }
  // The game's portraits are images "<character>Portrait" described by
  // "<character>.json", the file the dialogue box looks up for a character.
  static const std::string suffix = "portrait";
  // Strictly longer than the suffix, so an image called just "Portrait" gives "portrait.json" and
  // not a file without a name.
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return name + ".json";
}

// -- Screen ------------------------------------------------------------------------------------

void DialogueCharacterEditorState::create() {
  // Keeps this state updating and drawing while a substate is open on top, which is why update has
  // to check for an open question before it reads keys.
  persistentUpdate = persistentDraw = true;
  camGame = make<flixel::FlxCamera>();
  camGame->bgColor = FlxColor(0xFF808080u);
  camOther = make<flixel::FlxCamera>();
  // Clears the alpha byte, so this camera, which is drawn after camGame, does not cover it with
  // its background.
  camOther->bgColor &= 0x00FFFFFFu;
  FlxG::cameras->reset(camGame);
  FlxG::cameras->add(camOther, false);
  // Objects that name no camera go to the overlay. Whatever belongs to the scene therefore sets
  // camGame explicitly, as the groups, ghosts and panels do.
  flixel::FlxCamera::set_defaultCameras(portrait_editor::onCamera(camOther));

  mainGroup = make<flixel::group::FlxSpriteGroup>();
  mainGroup->set_cameras(portrait_editor::onCamera(camGame));
  hudGroup = make<flixel::group::FlxSpriteGroup>();
  hudGroup->set_cameras(portrait_editor::onCamera(camGame));
  add(mainGroup);
  add(hudGroup);

  character = make<DialogueCharacter>();
  character->scrollFactor->set(0, 0);
  mainGroup->add(character);
  // Ghosts start fully transparent and are added to the state, not to mainGroup: switchTabMode
  // fades that group out on the tab where the ghosts are shown. The price is that update must copy
  // the portrait's position to them.
  auto ghost = [this](uint32_t tint) {
    auto g = make<DialogueCharacter>();
    g->scrollFactor->set(0, 0);
    g->set_alpha(0);
    g->set_color(FlxColor(tint));
    g->isGhost = true;
    g->jsonFile = character->jsonFile;
    g->set_cameras(portrait_editor::onCamera(camGame));
    add(g);
    return g;
  };
  ghostLoop = ghost(0xFFFF0000u);
  ghostIdle = ghost(0xFF0000FFu);

  box = make<flixel::FlxSprite>(70, 370);
  box->set_frames(Paths::getSparrowAtlas("speech_bubble"));
  box->scrollFactor->set(0, 0);
  box->antialiasing = ClientPrefs::globalAntialiasing;
  box->animation->addByPrefix("normal", "speech bubble normal", 24);
  box->animation->addByPrefix("center", "speech bubble middle", 24);
  box->animation->play(std::string("normal"), true);
  box->setGraphicSize(static_cast<int32_t>(box->get_width() * 0.9));
  box->updateHitbox();
  hudGroup->add(box);

  tipText = portrait_editor::overlayText(10, FlxG::width - 20, TIP_TEXT_MAIN, 16, "right");
  tipText->set_cameras(portrait_editor::onCamera(camOther));
  add(tipText);
  offsetLoopText = portrait_editor::overlayText(10, 0, "", 32, "left");
  offsetIdleText = portrait_editor::overlayText(46, 0, "", 32, "left");
  for (const auto& t : {offsetLoopText, offsetIdleText}) {
    t->set_cameras(portrait_editor::onCamera(camOther));
    t->set_visible(false);
    add(t);
  }

  // The order matters. reloadCharacter writes to the two offset texts, so they exist by now;
  // updateCharTypeBox needs the checkboxes from addEditorBox, and the proposed name needs the
  // image field.
  reloadCharacter();
  updateTextBox();
  reloadText();
  addEditorBox();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  updateCharTypeBox();
  proposeSaveName(SaveNames::stem(suggestedFileName(imageInputText->get_text())));
  // Taken last, when the starting document has settled. The question about leaving is later given
  // this session together with the text as it is then.
  fileSession->keep(documentText());
  MusicBeatState::create();
}

// Rebuilds the portrait and both ghosts from the document: frames, animations, size, place and the
// first animation's offsets. It can run before the ghosts exist, but the offset texts must be
// there.
void DialogueCharacterEditorState::reloadCharacter() {
  auto doc = character->jsonFile;
  if (!doc) return;
  const std::string key = "dialogue/" + doc->get_image();
  // The image name is typed by hand or read from a file, so the key is checked before an atlas is
  // looked up. When it is refused the old frames stay, and the rest is still brought up to date.
  const bool safe = Paths::isSafeKey("images/" + key);
  for (const auto& portrait : {character, ghostLoop, ghostIdle}) {
    if (!portrait) continue;
    if (safe) portrait->set_frames(Paths::getSparrowAtlas(key));
    // Loading gives the new document to the main portrait alone; here the ghosts receive it,
    // before their animations are rebuilt from it.
    portrait->jsonFile = doc;
    portrait->reloadAnimations();
    portrait->setGraphicSize(static_cast<int32_t>(portrait->frameWidth * DialogueCharacter::DEFAULT_SCALE * doc->get_scale()));
    // Has to come after the scaling, since the placement below reads the portrait's width.
    portrait->updateHitbox();
  }

  // Left is the fallback for a position that is neither "center" nor "right". On a screen 1280
  // wide, a centred portrait of width 400 starts at 640 - 200 = 440.
  double x = DialogueBoxVeltrum::LEFT_CHAR_X;
  const std::string pos = doc->get_dialogue_pos();
  if (pos == "center") x = FlxG::width * 0.5 - character->get_width() / 2;
  else if (pos == "right") x = FlxG::width - character->get_width() + DialogueBoxVeltrum::RIGHT_CHAR_X;
  const std::vector<double> position = doc->get_position();
  // The portrait is a member of mainGroup and its coordinates are absolute, so the distance the
  // view has been moved is added. Leaving it out would make the portrait jump back on a reload.
  character->set_x(x + position[0] + mainGroup->get_x());
  character->set_y(DialogueBoxVeltrum::DEFAULT_CHAR_Y + position[1] + mainGroup->get_y());
  character->playAnim();

  auto anims = doc->get_animations();
  // A reload selects the first animation again. With an empty list the old name stays selected,
  // which is harmless to moveOffsets because it looks the name up before using it.
  if (!anims.empty()) {
    curSelectedAnim = anims[0]->get_anim();
    playGhosts(*curSelectedAnim);
    auto found = character->dialogueAnimations.find(*curSelectedAnim);
    if (found != character->dialogueAnimations.end()) showOffsets(found->second);
  }
  DiscordClient::changePresence("Dialogue Character Editor", "Editting: " + doc->get_image());
}

// The extra true asks for the idle pose, so the two ghosts show the two halves of the same
// animation.
void DialogueCharacterEditorState::playGhosts(const std::string& name) {
  if (ghostLoop) ghostLoop->playAnim(name);
  if (ghostIdle) ghostIdle->playAnim(name, true);
}

void DialogueCharacterEditorState::showOffsets(const Ref<PortraitAnimEntry>& entry) {
  offsetLoopText->set_text("Loop: " + portrait_editor::pairText(entry->get_loop_offsets()));
  offsetIdleText->set_text("Idle: " + portrait_editor::pairText(entry->get_idle_offsets()));
}

// Derives the bubble from the side: "left" flips the normal bubble, "center" has its own
// animation, and the rest use the normal one unflipped. The flip is cleared first, or it would
// remain from an earlier "left".
void DialogueCharacterEditorState::updateTextBox() {
  box->set_flipX(false);
  std::string anim = "normal";
  const std::string pos = character->jsonFile ? character->jsonFile->get_dialogue_pos() : "";
  if (pos == "left") box->set_flipX(true);
  else if (pos == "center") anim = "center";
  box->animation->play(anim, true);
  DialogueBoxVeltrum::updateBoxOffsets(box.get());
}

// Starts the sample line over by replacing the text object. The old one has its timer stopped and
// leaves the group before it is destroyed, so the group does not keep a destroyed member.
void DialogueCharacterEditorState::reloadText() {
  if (daText) {
    daText->killTheTimer();
    daText->kill();
    hudGroup->remove(daText);
    daText->destroy();
  }
  daText = make<Alphabet>(0, 0, DEFAULT_TEXT, false, true, 0.05, 0.7);
  daText->set_x(DialogueBoxVeltrum::DEFAULT_TEXT_X);
  daText->set_y(DialogueBoxVeltrum::DEFAULT_TEXT_Y);
  // Added after it is placed: a sprite group shifts a new member by its own position, so the line
  // also appears correctly when the view has been moved.
  hudGroup->add(daText);
}

// -- Panels ------------------------------------------------------------------------------------

void DialogueCharacterEditorState::addEditorBox() {
  UI_typebox = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Character Type", "Character Type"}}, true);
  UI_typebox->resize(120, 180);
  UI_typebox->set_x(900);
  UI_typebox->set_y(FlxG::height - UI_typebox->get_height() - 50);
  UI_typebox->scrollFactor->set(0, 0);
  UI_typebox->set_cameras(portrait_editor::onCamera(camGame));
  addTypeUI();
  add(UI_typebox);

  UI_mainbox = make<FlxUITabMenu>(
      nullptr, std::vector<FlxUITabMenu::Tab>{{"Animations", "Animations"}, {"Character", "Character"}}, true);
  UI_mainbox->resize(200, 250);
  // Placed against the right edge of the type box, which therefore has to be built and sized
  // first.
  UI_mainbox->set_x(UI_typebox->get_x() + UI_typebox->get_width());
  UI_mainbox->set_y(FlxG::height - UI_mainbox->get_height() - 50);
  UI_mainbox->scrollFactor->set(0, 0);
  UI_mainbox->set_cameras(portrait_editor::onCamera(camGame));
  addAnimationsUI();
  addCharacterUI();
  add(UI_mainbox);
  UI_mainbox->set_selected_tab_id("Character");
  // Remembers the opening tab, so that switchTabMode does not take the first frame for a change of
  // tab.
  lastTab = UI_mainbox->get_selected_tab_id();
}

void DialogueCharacterEditorState::addTypeUI() {
  auto page = make<FlxUI>(Value(), UI_typebox);
  page->name = "Character Type";
  auto box = [&](double y, const char* label, const char* pos) {
    auto check = make<FlxUICheckBox>(10, y, std::nullopt, std::nullopt, label, 100);
    // The callback outlives this method, so it copies the pointer instead of referring to the
    // local variable. The pointer stays valid because the three callers below pass string
    // literals.
    check->callback = Callable::from([this, pos]() { setDialoguePos(pos); });
    page->add(check);
    return check;
  };
  leftCheckbox = box(20, "Left", "left");
  centerCheckbox = box(60, "Center", "center");
  rightCheckbox = box(100, "Right", "right");
  UI_typebox->addGroup(page);
}

// Makes the checkboxes behave like radio buttons: the click writes the side, then the three marks
// are set again from the document. Clicking the box that is already checked leaves it checked.
void DialogueCharacterEditorState::setDialoguePos(const std::string& pos) {
  if (Ref<Record> doc = document()) doc->set("dialogue_pos", Value(pos));
  updateCharTypeBox();
}

// Also rebuilds the portrait and the bubble, since both depend on the side. Besides the callbacks,
// create and showLoadedDocument use it to bring a whole document onto the screen.
void DialogueCharacterEditorState::updateCharTypeBox() {
  const std::string pos = character->jsonFile ? character->jsonFile->get_dialogue_pos() : "";
  leftCheckbox->set_checked(pos == "left");
  centerCheckbox->set_checked(pos == "center");
  rightCheckbox->set_checked(pos == "right");
  reloadCharacter();
  updateTextBox();
}

void DialogueCharacterEditorState::addAnimationsUI() {
  auto page = make<FlxUI>(Value(), UI_mainbox);
  page->name = "Animations";
  animationDropDown = make<FlxUIDropDownMenuCustom>(10, 30, FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
                                                    Callable::from([this](std::string id) { pickAnimation(id); }));
  animationInputText = make<FlxUIInputText>(15, 85, 80, std::string(), 8);
  loopInputText = make<FlxUIInputText>(15, animationInputText->get_y() + 35, 150, std::string(), 8);
  idleInputText = make<FlxUIInputText>(15, loopInputText->get_y() + 40, 150, std::string(), 8);
  // Fields in this list are the ones TypingGuard watches; a new text field has to be added, or
  // typing in it would also trigger the editor's keys.
  for (const auto& f : {animationInputText, loopInputText, idleInputText}) blockPressWhileTypingOn.push_back(f);
  auto addUpdate = make<FlxButton>(10, idleInputText->get_y() + 30, std::string("Add/Update"),
                                   Callable::from([this]() { addUpdateAnimation(); }));
  auto remove = make<FlxButton>(100, addUpdate->get_y(), std::string("Remove"),
                                Callable::from([this]() { removeAnimation(); }));

  page->add(make<FlxText>(10, animationDropDown->get_y() - 18, 0, std::string("Animations:")));
  page->add(make<FlxText>(15, animationInputText->get_y() - 18, 0, std::string("Animation name:")));
  page->add(make<FlxText>(15, loopInputText->get_y() - 18, 0, std::string("Loop name on .XML file:")));
  page->add(make<FlxText>(15, idleInputText->get_y() - 18, 0, std::string("Idle/Finished name on .XML file:")));
  page->add(animationInputText);
  page->add(loopInputText);
  page->add(idleInputText);
  page->add(addUpdate);
  page->add(remove);
  // Added last, so that the opened list is drawn over the fields beneath it.
  page->add(animationDropDown);
  UI_mainbox->addGroup(page);
  // The drop-down was created with a single blank entry; the document's animations are filled in
  // now that it exists.
  reloadAnimationsDropDown();
}

void DialogueCharacterEditorState::addCharacterUI() {
  auto page = make<FlxUI>(Value(), UI_mainbox);
  page->name = "Character";
  auto doc = character->jsonFile;
  imageInputText = make<FlxUIInputText>(10, 30, 80, doc ? doc->get_image() : std::string(), 8);
  blockPressWhileTypingOn.push_back(imageInputText);
  const std::vector<double> position = doc ? doc->get_position() : std::vector<double>{0, 0};
  // A step of 10 within -2000 to 2000, without decimals. movePosition clamps to the same limits,
  // so a change to one needs the other.
  xStepper = make<FlxUINumericStepper>(10, imageInputText->get_y() + 50, 10, position[0], -2000, 2000, 0);
  yStepper = make<FlxUINumericStepper>(imageInputText->get_x() + 80, xStepper->get_y(), 10, position[1], -2000, 2000, 0);
  // Read straight from the record, so that a scale that is missing or no number leaves the stepper
  // at its starting value of 1.
  Value scale = document() ? document()->get("scale") : Value();
  scaleStepper = make<FlxUINumericStepper>(10, xStepper->get_y() + 50, 0.05, 1, 0.1, 10, 2);
  if (scale.isNumber()) scaleStepper->set_value(scale.asFloat());
  auto reload = make<FlxButton>(10, scaleStepper->get_y() + 60, std::string("Reload Image"),
                                Callable::from([this]() { reloadCharacter(); }));
  auto load = make<FlxButton>(reload->get_x() + 100, reload->get_y(), std::string("Load Character"),
                              Callable::from([this]() { loadCharacter(); }));
  auto save = make<FlxButton>(load->get_x(), load->get_y() - 30, std::string("Save Character"),
                              Callable::from([this]() { saveCharacter(); }));
  // Left empty here; create fills in the proposed name once the image field can be read.
  saveNameInputText = make<FlxUIInputText>(save->get_x(), scaleStepper->get_y(), 80, std::string(), 8);
  blockPressWhileTypingOn.push_back(saveNameInputText);

  page->add(make<FlxText>(10, imageInputText->get_y() - 18, 0, std::string("Image file name:")));
  page->add(make<FlxText>(10, xStepper->get_y() - 18, 0, std::string("Position Offset:")));
  page->add(make<FlxText>(10, scaleStepper->get_y() - 18, 0, std::string("Scale:")));
  page->add(make<FlxText>(saveNameInputText->get_x(), saveNameInputText->get_y() - 18, 0, std::string("Save as:")));
  page->add(saveNameInputText);
  page->add(imageInputText);
  page->add(xStepper);
  page->add(yStepper);
  page->add(scaleStepper);
  page->add(reload);
  page->add(load);
  page->add(save);
  UI_mainbox->addGroup(page);
}

// animationArray runs parallel to the drop-down: an entry's id is its index here, which
// pickAnimation relies on. Without animations one blank label is kept, so the list is not empty.
void DialogueCharacterEditorState::reloadAnimationsDropDown() {
  animationArray.clear();
  if (character->jsonFile)
    for (const auto& entry : character->jsonFile->get_animations()) animationArray.push_back(entry->get_anim());
  if (animationArray.empty()) animationArray.push_back("");
  animationDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(animationArray, true));
}

// The id is an index written as text: "2" picks the third name. Text that does not begin with a
// number counts as 0. The blank label of an empty list ends at the lookup, because no animation is
// found for it.
void DialogueCharacterEditorState::pickAnimation(const std::string& id) {
  const int32_t index = EditorText::parseIntPrefix(id).value_or(0);
  if (index < 0 || index >= static_cast<int32_t>(animationArray.size())) return;
  const std::string name = animationArray[static_cast<size_t>(index)];
  auto found = character->dialogueAnimations.find(name);
  if (found == character->dialogueAnimations.end()) return;
  playGhosts(name);
  curSelectedAnim = name;
  showOffsets(found->second);
  animationInputText->set_text(found->second->get_anim());
  loopInputText->set_text(found->second->get_loop_name());
  idleInputText->set_text(found->second->get_idle_name());
}

// Portrait and ghosts keep animations of their own, so after an edit of the list the three have to
// be rebuilt together. Unlike reloadCharacter this leaves place, size and selection alone.
void DialogueCharacterEditorState::reloadAllAnimations() {
  for (const auto& portrait : {character, ghostLoop, ghostIdle}) portrait->reloadAnimations();
}

// The trimmed name decides between two paths. A known animation gets its two frame names replaced
// and keeps its offsets; an unknown one is appended with offsets of zero.
void DialogueCharacterEditorState::addUpdateAnimation() {
  Ref<Record> doc = document();
  if (!doc) return;
  const std::string name = EditorText::trimWs(animationInputText->get_text());
  if (name.empty()) {
    RT_TRACE("An animation needs a name: nothing added");
    return;
  }
  if (character->dialogueAnimations.contains(name)) {
    for (const auto& entry : character->jsonFile->get_animations()) {
      if (EditorText::trimWs(entry->get_anim()) != name) continue;
      entry->get_record()->set("loop_name", Value(loopInputText->get_text()));
      entry->get_record()->set("idle_name", Value(idleInputText->get_text()));
      break;
    }
    reloadAllAnimations();
    // The ghosts are restarted just when the edited animation is the one they show.
    if (curSelectedAnim == name) playGhosts(name);
    return;
  }
  Value list = doc->get("animations");
  // A document without a usable list gets one, and it is put into the record before the new entry
  // is pushed, so the entry becomes part of the document.
  if (!list.isArray()) {
    list = Value(make<Array>());
    doc->set("animations", list);
  }
  list.asArray()->push(Value(Record::of({{"anim", Value(name)},
                                         {"loop_name", Value(loopInputText->get_text())},
                                         {"loop_offsets", Value(Array::of({Value(0), Value(0)}))},
                                         {"idle_name", Value(idleInputText->get_text())},
                                         {"idle_offsets", Value(Array::of({Value(0), Value(0)}))}})));
  // Read before the drop-down's data is replaced and set again afterwards, so adding an animation
  // does not change the choice.
  const std::string selected = animationDropDown->get_selectedLabel().value_or("");
  reloadAllAnimations();
  reloadAnimationsDropDown();
  animationDropDown->set_selectedLabel(selected);
}

// Removes the first entry whose trimmed name equals the one in the name field; the field decides,
// not the drop-down. If nothing matches, the document and the fields stay as they are.
void DialogueCharacterEditorState::removeAnimation() {
  Ref<Record> doc = document();
  Value list = doc ? doc->get("animations") : Value();
  if (!list.isArray()) return;
  const std::string name = EditorText::trimWs(animationInputText->get_text());
  // A reference to the document's own list, so the erase below changes the document directly.
  auto& items = list.asArray()->items;
  for (size_t i = 0; i < items.size(); ++i) {
    Ref<Record> entry = items[i].asRecord();
    if (!entry) continue;
    Value anim = entry->get("anim");
    // A name that is not text is compared in its printed form, so such an entry can still be
    // removed.
    const std::string trimmed = EditorText::trimWs(anim.isString() ? anim.asString() : anim.toString());
    if (trimmed != name) continue;
    const std::string selected = animationDropDown->get_selectedLabel().value_or("");
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    reloadAllAnimations();
    reloadAnimationsDropDown();
    auto anims = character->jsonFile->get_animations();
    // If the removed animation was the chosen one, the ghosts go to the first that is left, as
    // they would otherwise go on showing a pose that is gone.
    if (!anims.empty() && selected == trimmed) playGhosts(anims[0]->get_anim());
    animationDropDown->set_selectedLabel(selected);
    animationInputText->set_text("");
    loopInputText->set_text("");
    idleInputText->set_text("");
    // Leaves right after the erase, which has shifted the later entries down by one; going on with
    // the loop would skip one of them.
    return;
  }
}

// Index 0 is x and 1 is y. offsetPair first makes the stored position a list of at least two
// numbers, so setAt has a place to write to.
void DialogueCharacterEditorState::setPosition(int32_t index, double value) {
  Ref<Record> doc = document();
  if (!doc) return;
  Ref<Array> pair = portrait_editor::offsetPair(doc, "position");
  pair->setAt(index, portrait_editor::numberValue(value));
}

// Carries changes of the fields and steppers into the document. The sender tells which control it
// was, and events from others are ignored. update also calls it by hand after a paste.
void DialogueCharacterEditorState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender,
                                            const Value&, const Ref<Array>&) {
  Ref<Record> doc = document();
  if (!doc) return;
  if (id == FlxUIInputText::CHANGE_EVENT && sender.get() == saveNameInputText.get()) {
    // From now on a new image name no longer replaces the name typed here. Loading a document
    // clears the mark.
    _nameTyped = true;
  } else if (id == FlxUIInputText::CHANGE_EVENT && sender.get() == imageInputText.get()) {
    // Writes the name without reloading the picture, so half-typed names cause no lookups; the
    // picture follows with "Reload Image" or the next reload.
    doc->set("image", Value(imageInputText->get_text()));
    if (!_nameTyped) proposeSaveName(SaveNames::stem(suggestedFileName(imageInputText->get_text())));
  } else if (id == FlxUINumericStepper::CHANGE_EVENT) {
    if (sender.get() == scaleStepper.get()) doc->set("scale", portrait_editor::numberValue(scaleStepper->get_value()));
    else if (sender.get() == xStepper.get()) setPosition(0, xStepper->get_value());
    else if (sender.get() == yStepper.get()) setPosition(1, yStepper->get_value());
    else return;
    reloadCharacter();
  }
}

// -- Frame -------------------------------------------------------------------------------------

void DialogueCharacterEditorState::talkingPreview() {
  // Imitates the dialogue box: while the line is still being typed a finished animation starts
  // over, and when the line is complete a looping one changes to its idle pose. Once idle,
  // animationIsLoop no longer holds, so the switch happens once.
  auto anim = character->animation->get_curAnim();
  if (!anim || !daText) return;
  if (daText->finishedText) {
    if (character->animationIsLoop()) character->playAnim(anim->name, true);
  } else if (anim->finished) {
    anim->restart();
  }
}

// Moves the scene and not the camera: J pushes mainGroup to the right, so the view seems to go
// left. The speed is 300 pixels per second, or 1200 with Shift. update then carries the bubble and
// the ghosts along.
void DialogueCharacterEditorState::moveView(double elapsed) {
  const double speed = portrait_editor::held(FlxKey::SHIFT) ? 1200 : 300;
  for (int32_t i = 0; i < 4; ++i) {
    if (!portrait_editor::held(portrait_editor::VIEW_KEYS[i])) continue;
    const double by = elapsed * speed * portrait_editor::DIRECTIONS[i];
    if (i % 2 == 0) mainGroup->set_x(mainGroup->get_x() + by);
    else mainGroup->set_y(mainGroup->get_y() + by);
  }
}

void DialogueCharacterEditorState::moveOffsets() {
  // The arrow keys belong to this method on the "Animations" tab and to movePosition on
  // "Character", so the two tests keep one key press from doing both.
  if (UI_mainbox->get_selected_tab_id() != "Animations" || !curSelectedAnim) return;
  auto found = character->dialogueAnimations.find(*curSelectedAnim);
  if (found == character->dialogueAnimations.end()) return;
  // The record inside the document, so what apply stores is part of the next save without a
  // further step.
  const Ref<Record>& entry = found->second->get_record();
  const double step = portrait_editor::held(FlxKey::SHIFT) ? 10 : 1;
  bool moved = false;
  auto apply = [&](const int32_t (&keys)[4], const char* key) {
    for (int32_t i = 0; i < 4; ++i) {
      if (!portrait_editor::justPressed(keys[i])) continue;
      Ref<Array> pair = portrait_editor::offsetPair(entry, key);
      const int32_t axis = i % 2;
      // Loop offsets of [5, 0] become [15, 0] with Shift and A, and [5, -1] with S alone. Keys
      // pressed in the same frame are applied one after another.
      pair->setAt(axis, portrait_editor::numberValue(pair->at(axis).asFloat() + step * portrait_editor::DIRECTIONS[i]));
      moved = true;
    }
  };
  apply(portrait_editor::LOOP_KEYS, "loop_offsets");
  apply(portrait_editor::IDLE_KEYS, "idle_offsets");
  if (!moved) return;
  showOffsets(found->second);
  const std::vector<double> loop = found->second->get_loop_offsets(), idle = found->second->get_idle_offsets();
  // Set directly, so the ghosts shift at once and their animations do not start over.
  ghostLoop->offset->set(loop[0], loop[1]);
  ghostIdle->offset->set(idle[0], idle[1]);
}

// On the "Character" tab the arrow keys move the portrait's position offset,
// as its two steppers do, and the preview follows at once.
void DialogueCharacterEditorState::movePosition() {
  if (UI_mainbox->get_selected_tab_id() != "Character" || !character || !character->jsonFile) return;
  const double step = portrait_editor::held(FlxKey::SHIFT) ? 10 : 1;
  double dx = 0, dy = 0;
  // Opposite keys cancel out, and the test below then leaves the document untouched.
  if (portrait_editor::justPressed(FlxKey::LEFT)) dx -= step;
  if (portrait_editor::justPressed(FlxKey::RIGHT)) dx += step;
  if (portrait_editor::justPressed(FlxKey::UP)) dy -= step;
  if (portrait_editor::justPressed(FlxKey::DOWN)) dy += step;
  if (dx == 0 && dy == 0) return;
  const std::vector<double> was = character->jsonFile->get_position();
  // Same limits as the two steppers, so the document does not get a value that they could not
  // show.
  const double x = std::clamp(was[0] + dx, -2000.0, 2000.0), y = std::clamp(was[1] + dy, -2000.0, 2000.0);
  setPosition(0, x);
  setPosition(1, y);
  xStepper->set_value(x);
  yStepper->set_value(y);
  // Moves by what was really applied: from 1995 a Shift step of 10 is clamped to 2000, and the
  // portrait moves 5. Going through reloadCharacter would restart its animation on every key
  // press.
  character->set_x(character->get_x() + x - was[0]);
  character->set_y(character->get_y() + y - was[1]);
}

void DialogueCharacterEditorState::zoom(double elapsed) {
  double z = camGame->get_zoom();
  // The change is proportional to the present zoom, so it feels even at both ends: at zoom 1, a
  // tenth of a second gives 0.9. The limits are 0.1 and 1.
  if (portrait_editor::held(FlxKey::Q) && z > 0.1) z = std::max(0.1, z - elapsed * z);
  if (portrait_editor::held(FlxKey::E) && z < 1) z = std::min(1.0, z + elapsed * z);
  if (z != camGame->get_zoom()) camGame->set_zoom(z);
}

void DialogueCharacterEditorState::applyGhostMode() {
  // Mode 0 shows both ghosts at 0.6, mode 1 the idle one alone and mode 2 the looping one alone,
  // each at full strength.
  ghostLoop->set_visible(currentGhosts != 1);
  ghostIdle->set_visible(currentGhosts != 2);
  ghostLoop->set_alpha(currentGhosts == 0 ? 0.6 : 1);
  ghostIdle->set_alpha(currentGhosts == 0 ? 0.6 : 1);
}

void DialogueCharacterEditorState::toggles() {
  if (portrait_editor::justPressed(FlxKey::H)) {
    // H acts by tab: it steps through the three ghost modes on "Animations" and switches the
    // bubble and its text elsewhere.
    if (UI_mainbox->get_selected_tab_id() == "Animations") {
      currentGhosts = (currentGhosts + 1) % 3;
      applyGhostMode();
    } else {
      hudGroup->set_visible(!hudGroup->get_visible());
    }
  }
  // Resets the view alone: zoom, position and the visible bubble. The document's position and
  // offsets are not touched.
  if (portrait_editor::justPressed(FlxKey::R)) {
    camGame->set_zoom(1);
    mainGroup->set_x(0);
    mainGroup->set_y(0);
    hudGroup->set_visible(true);
  }
}

// Compares the tab with the one from the previous frame and rearranges the screen when it changed.
// It fades the groups by alpha, while H uses visibility, so a bubble hidden with H is still hidden
// on return.
void DialogueCharacterEditorState::switchTabMode() {
  const std::string tab = UI_mainbox->get_selected_tab_id();
  if (tab == lastTab) return;
  const bool animations = tab == "Animations";
  hudGroup->set_alpha(animations ? 0 : 1);
  mainGroup->set_alpha(animations ? 0 : 1);
  ghostLoop->set_alpha(animations ? 0.6 : 0);
  ghostIdle->set_alpha(animations ? 0.6 : 0);
  tipText->set_text(animations ? TIP_TEXT_OFFSET : TIP_TEXT_MAIN);
  offsetLoopText->set_visible(animations);
  offsetIdleText->set_visible(animations);
  if (!animations) {
    // Back on "Character" the portrait, the bubble and the text start together, as they did when
    // the editor opened.
    character->playAnim();
    updateTextBox();
    reloadText();
  }
  lastTab = tab;
  currentGhosts = 0;
}

void DialogueCharacterEditorState::update(double elapsed) {
  // Once the editor is being left, the keys are dead and the base class alone runs, so a second
  // Escape cannot ask or switch again.
  if (transitioning) {
    MusicBeatState::update(elapsed);
    return;
  }
  // Runs before the keyboard is looked at, so the portrait goes on talking while a field has the
  // focus or a question is open.
  talkingPreview();
  if (FlxUIInputText* focused = TypingGuard::update(blockPressWhileTypingOn)) {
    if (portrait_editor::held(FlxKey::CONTROL) && portrait_editor::justPressed(FlxKey::V) &&
        platform::app::Clipboard::get_text()) {
      EditorText::pasteInto(*focused);
      // Sent by hand, so that pasted text reaches the document and the proposed name in the same
      // way as typed text.
      getEvent(FlxUIInputText::CHANGE_EVENT, Ref<platform::rt::Object>(focused), Value(), make<Array>());
    }
    // Enter gives the focus back. The frame still ends below, so none of the editor's keys see
    // this press.
    if (portrait_editor::justPressed(FlxKey::ENTER)) focused->set_hasFocus(false);
    MusicBeatState::update(elapsed);
    return;
  }
  // The editor goes on beneath a question or a file dialog, without its keys.
  if (!animationDropDown->get_isOpen() && !LeavePrompt::overlayOpen()) {
    if (portrait_editor::justPressed(FlxKey::SPACE) && UI_mainbox->get_selected_tab_id() == "Character") {
      character->playAnim();
      updateTextBox();
      reloadText();
    }
    moveView(elapsed);
    moveOffsets();
    movePosition();
    zoom(elapsed);
    toggles();
    switchTabMode();
    // The current text goes along with the session, and the two callbacks are the ways to save and
    // to leave. A true result ends the frame here, without the base update.
    if (portrait_editor::justPressed(FlxKey::ESCAPE) &&
        LeavePrompt::leaveOrAsk(*fileSession, documentText(), [this]() { saveCharacter(); },
                                [this]() { leaveEditor(); }))
      return;
    // After the keys, so that ghosts, bubble and text follow a move in the frame it happens and do
    // not trail behind by one.
    ghostLoop->setPosition(character->get_x(), character->get_y());
    ghostIdle->setPosition(character->get_x(), character->get_y());
    hudGroup->setPosition(mainGroup->get_x(), mainGroup->get_y());
  }
  MusicBeatState::update(elapsed);
}

void DialogueCharacterEditorState::leaveEditor() {
  MusicBeatState::switchState(make<MasterEditorMenu>());
  if (FlxG::sound)
    if (auto music = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(music), 1);
  // The switch does not take effect at once; the flag keeps update from reading keys in the frames
  // until it does.
  transitioning = true;
}

// -- Load and save -----------------------------------------------------------------------------

std::string DialogueCharacterEditorState::documentText() const {
  // Serves as the content of the saved file and as the text given to the session when it is asked
  // about changes. Both have to use the same format, so it is produced in this one place. Empty
  // when there is no document.
  Ref<Record> doc = document();
  return doc ? platform::rt::Json::stringify(Value(doc), "\t") : std::string();
}

// Three steps: the session reads a file and checks it with documentFault, the user is asked about
// unsaved edits, and then the document is replaced. Until the last step the present portrait is
// untouched, so a refused file or a cancelled question changes nothing.
void DialogueCharacterEditorState::loadCharacter() {
  fileSession->load(documentFault, [this](const Value& parsed, const std::string&) {
    // The portrait on screen may hold unsaved edits: asked before it goes.
    LeavePrompt::leaveOrAsk(*fileSession, documentText(), [this]() { saveCharacter(); }, [this, parsed]() {
      character->jsonFile = make<PortraitDocument>(parsed);
      showLoadedDocument();
      _nameTyped = false;
      proposeSaveName(SaveNames::stem(fileSession->get_loadedPath()));
      // Kept after the new document has been shown, so that it becomes the starting point for the
      // next question about leaving.
      fileSession->keep(documentText());
    });
  });
}

bool DialogueCharacterEditorState::beforeQuit(bool canAsk) {
  return LeavePrompt::allowQuit(*fileSession, documentText(), [this]() { saveCharacter(); }, canAsk,
                                "dialogue portrait editor");
}

// Brings a freshly loaded document onto the screen and into the fields. reloadCharacter comes
// first, since it hands the document to the ghosts. The fields are filled from the document
// without a null check, so one must be loaded.
void DialogueCharacterEditorState::showLoadedDocument() {
  reloadCharacter();
  reloadAnimationsDropDown();
  updateCharTypeBox();
  updateTextBox();
  reloadText();
  auto doc = character->jsonFile;
  imageInputText->set_text(doc->get_image());
  Value scale = document()->get("scale");
  scaleStepper->set_value(scale.isNumber() ? scale.asFloat() : 1);
  const std::vector<double> position = doc->get_position();
  xStepper->set_value(position[0]);
  yStepper->set_value(position[1]);
}

void DialogueCharacterEditorState::saveCharacter() {
  Ref<Record> doc = document();
  if (_file || !doc) return;  // a dialog is open already
  const std::string data = documentText();
  if (data.empty()) return;
  // The cleaned name is what counts: if nothing usable is left of the typed one, a notice asks for
  // a name and no dialog opens.
  const std::string name = SaveNames::clean(saveNameInputText->get_text());
  if (name.empty()) {
    flixel::addons::ui::FileDialogNotice::instance()->show("Type the portrait's name in \"Save as\" first", false);
    return;
  }
  // The extension is added here, as the field holds the bare name. The last argument turns the
  // path into the question to ask about it.
  fileSession->save(data, name + ".json", FileSession::modFolder(FOLDER), [](const std::string& path) {
    return SaveNames::shadowQuestion(path, FOLDER, "in every dialogue");
  });
}

void DialogueCharacterEditorState::proposeSaveName(const std::string& name) {
  if (saveNameInputText) saveNameInputText->set_text(SaveNames::proposal(FOLDER, name));
}

}  // namespace editors

// The strings are the names by which these members are reached at run time. They are independent
// of the C++ identifiers, so renaming a member leaves its published name as it was. The
// constructor's two transitions default to null.
RT_REFLECT(editors::DialogueCharacterEditorState, "editors.DialogueCharacterEditorState") {
  using T = editors::DialogueCharacterEditorState;
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<T::TransitionData>, platform::rt::Ref<T::TransitionData>>({Value(), Value()});
  c.staticField("DEFAULT_TEXT", &T::DEFAULT_TEXT);
  c.staticField("TIP_TEXT_MAIN", &T::TIP_TEXT_MAIN);
  c.staticField("TIP_TEXT_OFFSET", &T::TIP_TEXT_OFFSET);
  c.field("box", &T::box);
  c.field("daText", &T::daText);
  c.field("tipText", &T::tipText);
  c.field("offsetLoopText", &T::offsetLoopText);
  c.field("offsetIdleText", &T::offsetIdleText);
  c.field("camGame", &T::camGame);
  c.field("camOther", &T::camOther);
  c.field("mainGroup", &T::mainGroup);
  c.field("hudGroup", &T::hudGroup);
  c.field("character", &T::character);
  c.field("ghostLoop", &T::ghostLoop);
  c.field("ghostIdle", &T::ghostIdle);
  c.field("UI_typebox", &T::UI_typebox);
  c.field("UI_mainbox", &T::UI_mainbox);
  c.field("animationDropDown", &T::animationDropDown);
  c.field("currentGhosts", &T::currentGhosts);
  c.field("lastTab", &T::lastTab);
  c.field("transitioning", &T::transitioning);
  c.field("_file", &T::_file);
  c.method("reloadCharacter", &T::reloadCharacter);
  c.method("updateTextBox", &T::updateTextBox);
  c.method("reloadText", &T::reloadText);
  c.method("updateCharTypeBox", &T::updateCharTypeBox);
  c.method("reloadAnimationsDropDown", &T::reloadAnimationsDropDown);
  c.method("loadCharacter", &T::loadCharacter);
  c.method("saveCharacter", &T::saveCharacter);
  c.staticMethod("suggestedFileName", &T::suggestedFileName);
}
