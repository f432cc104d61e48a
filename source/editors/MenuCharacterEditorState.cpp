/*
 * Edits one story menu character as a JSON record and previews it live in one of three slots.
 * characterFile is the document: typed fields, the scale stepper and the arrow keys write into it,
 * and reloadSelectedCharacter and updateOffset draw from it. The type boxes only pick the slot
 * that shows it and are not saved. Loading, saving and quitting go through fileSession and
 * LeavePrompt, which compare documentText() with the text last kept to find unsaved edits.
 * create() must make the document first, then the slots and panels, and only then refresh the
 * preview, which touches them all.
 */
#include "editors/MenuCharacterEditorState.h"

#include <algorithm>
#include <cctype>

#include "DiscordClient.h"
#include "Paths.h"
#include "editors/EditorText.h"
#include "editors/FileSession.h"
#include "editors/LeavePrompt.h"
#include "editors/MasterEditorMenu.h"
#include "editors/SaveNames.h"
#include "editors/TypingGuard.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimation.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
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
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr uint32_t BAND_COLOR = 0xFFF9CF51u;

bool keyJustPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool keyHeld(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

// A missing key, a value of another kind or a null document reads as "", so callers can pass the
// result straight to a text field.
std::string textOf(const Ref<Record>& doc, const char* key) {
  Value v = doc ? doc->get(key) : Value();
  return v.isString() ? v.asString() : std::string();
}

double numberOf(const Ref<Record>& doc, const char* key, double fallback) {
  Value v = doc ? doc->get(key) : Value();
  return v.isNumber() ? v.asFloat() : fallback;
}

// A whole value stays an integer, so the file reads "10", not "10.0".
Value numberValue(double n) {
  if (n == static_cast<double>(static_cast<int32_t>(n)) && n > -2147483648.0 && n < 2147483647.0)
    return Value(static_cast<int32_t>(n));
  return Value(n);
}

}  // namespace

// The session is given a reference to `_file`, not a copy: it fills and clears that slot itself,
// and saveCharacter reads it to tell whether a dialog is open.
MenuCharacterEditorState::MenuCharacterEditorState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      defaultCharacters{"dad", "bf", "gf"},
      fileSession(make<FileSession>(_file)) {
  fileSession->documentKind = "menu character";
  // The dialog may have written under another name than the one proposed, so the field takes the
  // name from the real path. It is tested because it does not exist until addCharacterUI has run.
  fileSession->saved = [this](const std::string& path) {
    if (saveNameInputText) saveNameInputText->set_text(SaveNames::stem(path));
  };
}

Ref<Record> MenuCharacterEditorState::newDocument() {
  // The game's own opponent menu character, so the first preview shows art.
  return Record::of({{"idle_anim", Value("menu dad idle")},
                     {"image", Value("menu_dad")},
                     {"position", Value(Array::of({Value(0), Value(0)}))},
                     {"scale", Value(1)},
                     {"confirm_anim", Value("menu dad confirm")}});
}

// Returns the first fault found, or "" to accept, which is the form FileSession::load expects of
// its check. Text keys are tested first, then scale, then position. A position with more than two
// entries passes as long as the first two are numbers; keys not named here are left alone.
std::string MenuCharacterEditorState::documentFault(const Value& document) {
  if (!document.isRecord()) return "the file does not hold a JSON object";
  Ref<Record> doc = document.asRecord();
  for (const char* key : {"idle_anim", "confirm_anim", "image"}) {
    const Value* v = doc->find(key);
    if (!v || v->isNull()) return std::string("\"") + key + "\" is missing";
    if (!v->isString()) return std::string("\"") + key + "\" is not a text";
  }
  const Value* scale = doc->find("scale");
  if (!scale || !scale->isNumber()) return "\"scale\" is not a number";
  const Value* position = doc->find("position");
  if (!position || !position->isArray()) return "\"position\" is not a list";
  Ref<Array> pair = position->asArray();
  if (pair->get_length() < 2 || !pair->at(0).isNumber() || !pair->at(1).isNumber())
    return "\"position\" does not hold two numbers";
  return "";
}

// Takes what follows the last underscore, drops spaces and lowers the case: "menu_dad" gives
// "dad.json" and "Menu_Big Guy" gives "bigguy.json". Without an underscore the whole name is used.
// An empty image name, or one ending in an underscore, gives just ".json".
std::string MenuCharacterEditorState::suggestedFileName(const std::string& image) {
  std::string trimmed = EditorText::trimWs(image);
  size_t cut = trimmed.rfind('_');
  std::string piece = cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
  std::string name;
  for (char c : piece)
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".json";
}

void MenuCharacterEditorState::create() {
  // Comes first because addCharacterUI fills its text fields from this record.
  characterFile = newDocument();
  updatePresence();

  grpWeekCharacters = make<flixel::group::FlxTypedGroup<MenuCharacter>>();
  for (int32_t i = 0; i < 3; ++i) {
    // Slots stand a quarter of the screen apart: at a width of 1280 their x values are 170, 490
    // and 810. They start faint, and reloadSelectedCharacter brings the selected one to full
    // opacity.
    auto slot = make<MenuCharacter>(FlxG::width * 0.25 * (i + 1) - 150, defaultCharacters[static_cast<size_t>(i)]);
    slot->set_y(slot->get_y() + 70);
    slot->set_alpha(0.2);
    grpWeekCharacters->add(slot);
  }
  auto band = make<flixel::FlxSprite>(0, 56);
  band->makeGraphic(FlxG::width, 386, flixel::util::FlxColor(BAND_COLOR));
  // Added before the characters so that they are drawn over the band.
  add(band);
  add(grpWeekCharacters);

  txtOffsets = make<flixel::text::FlxText>(20, 10, 0, std::string("[0, 0]"), 32);
  txtOffsets->setFormat(std::string("VCR OSD Mono"), 32, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"));
  txtOffsets->set_alpha(0.7);
  add(txtOffsets);

  auto help = make<flixel::text::FlxText>(
      0, 540, FlxG::width,
      std::string("Arrow Keys - Change Offset (Hold shift for 10x speed)\n\t\t\t\nSpace - Play \"Start Press\" "
                  "animation (Boyfriend Character Type)"),
      16);
  help->setFormat(Paths::font("vcr.ttf"), 16, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"));
  help->scrollFactor->set(0, 0);
  add(help);

  addEditorBox();
  // The help lines stand between the two panels, never under either.
  constexpr double kHelpGap = 20;
  // With the type box at x 100 and 120 wide, the text starts at 240. On a 1280 wide screen the
  // main box starts at 940, which leaves the text a width of 680.
  const double helpLeft = UI_typebox->get_x() + UI_typebox->get_width() + kHelpGap;
  help->set_x(helpLeft);
  help->set_fieldWidth(UI_mainbox->get_x() - kHelpGap - helpLeft);
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  // First full refresh of the preview. It needs the check boxes, the confirm field with its
  // caption and txtOffsets, so it cannot move above addEditorBox.
  updateCharTypeBox();
  proposeSaveName(SaveNames::stem(suggestedFileName(textOf(characterFile, "image"))));
  // The untouched new document is the first reference text, so leaving without an edit asks
  // nothing.
  fileSession->keep(documentText());
  MusicBeatState::create();
}

void MenuCharacterEditorState::addEditorBox() {
  UI_typebox = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Character Type", "Character Type"}}, true);
  // The size is set before the position, because the y below is worked out from the box's own
  // height; the main box does the same with its width as well.
  UI_typebox->resize(120, 180);
  UI_typebox->set_x(100);
  UI_typebox->set_y(FlxG::height - UI_typebox->get_height() - 50);
  UI_typebox->scrollFactor->set(0, 0);
  addTypeUI();
  add(UI_typebox);

  UI_mainbox = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Character", "Character"}}, true);
  UI_mainbox->resize(240, 180);
  UI_mainbox->set_x(FlxG::width - UI_mainbox->get_width() - 100);
  UI_mainbox->set_y(FlxG::height - UI_mainbox->get_height() - 50);
  UI_mainbox->scrollFactor->set(0, 0);
  addCharacterUI();
  add(UI_mainbox);

  auto load = make<flixel::ui::FlxButton>(0, 480, std::string("Load Character"),
                                          Callable::from([this]() { loadCharacter(); }));
  // Both buttons are centred and then moved 60 pixels apart from the middle, one to each side.
  load->screenCenter(flixel::util::FlxAxes::X);
  load->set_x(load->get_x() - 60);
  add(load);
  auto save = make<flixel::ui::FlxButton>(0, 480, std::string("Save Character"),
                                          Callable::from([this]() { saveCharacter(); }));
  save->screenCenter(flixel::util::FlxAxes::X);
  save->set_x(save->get_x() + 60);
  add(save);
}

void MenuCharacterEditorState::addTypeUI() {
  auto page = make<FlxUI>(Value(), UI_typebox);
  // The page carries the same name as the tab made in addEditorBox; the tab menu pairs pages with
  // tabs by that name.
  page->name = "Character Type";
  auto box = [&](double y, const char* label, int32_t type) {
    auto check = make<FlxUICheckBox>(10, y, std::nullopt, std::nullopt, label, 100);
    // `type` is captured by value, since the callback runs long after this helper has returned.
    // The number is also the index of the slot in grpWeekCharacters.
    check->callback = Callable::from([this, type]() { setType(type); });
    page->add(check);
    return check;
  };
  opponentCheckbox = box(20, "Opponent", 0);
  boyfriendCheckbox = box(60, "Boyfriend", 1);
  girlfriendCheckbox = box(100, "Girlfriend", 2);
  UI_typebox->addGroup(page);
}

void MenuCharacterEditorState::setType(int32_t type) {
  curTypeSelected = type;
  updateCharTypeBox();
}

void MenuCharacterEditorState::addCharacterUI() {
  auto page = make<FlxUI>(Value(), UI_typebox);
  page->name = "Character";

  imageInputText = make<FlxUIInputText>(10, 20, 80, textOf(characterFile, "image"), 8);
  // Each text field made here is also listed in blockPressWhileTypingOn. One left out would let
  // arrows, Space and Escape typed into it act on the editor.
  blockPressWhileTypingOn.push_back(imageInputText);
  idleInputText = make<FlxUIInputText>(10, imageInputText->get_y() + 35, 100, textOf(characterFile, "idle_anim"), 8);
  blockPressWhileTypingOn.push_back(idleInputText);
  confirmInputText =
      make<FlxUIInputText>(10, idleInputText->get_y() + 35, 100, textOf(characterFile, "confirm_anim"), 8);
  blockPressWhileTypingOn.push_back(confirmInputText);

  auto reload = make<flixel::ui::FlxButton>(10, confirmInputText->get_y() + 30, std::string("Reload Char"),
                                            Callable::from([this]() { reloadSelectedCharacter(); }));
  // Steps by 0.05 from a start of 1, within 0.1 to 30, shown with two decimals.
  scaleStepper = make<FlxUINumericStepper>(140, imageInputText->get_y(), 0.05, 1, 0.1, 30, 2);
  // Beside "Reload Char", clear of the long captions of the animation fields.
  saveNameInputText = make<FlxUIInputText>(140, confirmInputText->get_y() + 30, 90, std::string(), 8);
  blockPressWhileTypingOn.push_back(saveNameInputText);
  confirmDescText = make<flixel::text::FlxText>(10, confirmInputText->get_y() - 18, 0,
                                                std::string("Start Press animation on the .XML:"));

  page->add(make<flixel::text::FlxText>(10, imageInputText->get_y() - 18, 0, std::string("Image file name:")));
  page->add(make<flixel::text::FlxText>(10, idleInputText->get_y() - 18, 0, std::string("Idle animation on the .XML:")));
  page->add(make<flixel::text::FlxText>(scaleStepper->get_x(), scaleStepper->get_y() - 18, 0, std::string("Scale:")));
  page->add(make<flixel::text::FlxText>(saveNameInputText->get_x(), saveNameInputText->get_y() - 18, 0,
                                        std::string("Save as:")));
  page->add(reload);
  page->add(confirmDescText);
  page->add(imageInputText);
  page->add(idleInputText);
  page->add(confirmInputText);
  page->add(scaleStepper);
  page->add(saveNameInputText);
  UI_mainbox->addGroup(page);
}

// Widgets report here, and the sender is compared with the known fields to find the key to write;
// other senders are ignored. Typed names change only the document, and the preview follows on
// "Reload Char", so half-typed image names are not looked up. A scale change is shown at once.
void MenuCharacterEditorState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender,
                                        const Value&, const Ref<Array>&) {
  if (id == FlxUIInputText::CHANGE_EVENT) {
    auto* field = dynamic_cast<FlxUIInputText*>(sender.get());
    if (!field || !characterFile) return;
    if (field == saveNameInputText.get()) {
      // From here on edits of the image name no longer replace the save name. The flag is cleared
      // when another character is taken.
      _nameTyped = true;
    } else if (field == imageInputText.get()) {
      characterFile->set("image", Value(field->get_text()));
      if (!_nameTyped) proposeSaveName(SaveNames::stem(suggestedFileName(field->get_text())));
    }
    else if (field == idleInputText.get()) characterFile->set("idle_anim", Value(field->get_text()));
    else if (field == confirmInputText.get()) characterFile->set("confirm_anim", Value(field->get_text()));
  } else if (id == FlxUINumericStepper::CHANGE_EVENT) {
    if (sender.get() == scaleStepper.get() && characterFile) {
      characterFile->set("scale", numberValue(scaleStepper->get_value()));
      reloadSelectedCharacter();
    }
  }
}

// Makes the three check boxes behave as one choice: all are cleared, then the one for
// curTypeSelected is ticked, and the slots are refreshed to match.
void MenuCharacterEditorState::updateCharTypeBox() {
  opponentCheckbox->set_checked(false);
  boyfriendCheckbox->set_checked(false);
  girlfriendCheckbox->set_checked(false);
  switch (curTypeSelected) {
    case 0: opponentCheckbox->set_checked(true); break;
    case 1: boyfriendCheckbox->set_checked(true); break;
    case 2: girlfriendCheckbox->set_checked(true); break;
    default: break;
  }
  updateCharacters();
}

// Puts the stock character back into each slot first, which undoes the preview in the slot
// selected before. Only then is the edited document drawn into the current one.
void MenuCharacterEditorState::updateCharacters() {
  for (size_t i = 0; i < 3 && i < grpWeekCharacters->members.size(); ++i) {
    if (const auto& slot = grpWeekCharacters->members[i]) slot->changeCharacter(defaultCharacters[i]);
  }
  reloadSelectedCharacter();
}

// Null when the group is not made yet or the type is outside its members; the entry itself can be
// null as well, so callers test the result.
MenuCharacter* MenuCharacterEditorState::selectedSlot() const {
  if (!grpWeekCharacters || curTypeSelected < 0 ||
      static_cast<size_t>(curTypeSelected) >= grpWeekCharacters->members.size())
    return nullptr;
  return grpWeekCharacters->members[static_cast<size_t>(curTypeSelected)].get();
}

// Rebuilds the selected slot from the document in a fixed order: frames, animations, scale,
// hitbox, offset. Animations are looked up among the current frames, so they must follow
// set_frames. updateHitbox overwrites the sprite's offset, so updateOffset has to come after it or
// the document's position would be lost.
void MenuCharacterEditorState::reloadSelectedCharacter() {
  MenuCharacter* slot = selectedSlot();
  if (!slot || !characterFile) return;
  slot->set_alpha(1);
  const std::string key = "menucharacters/" + textOf(characterFile, "image");
  // A typed name that would leave the content folders counts as missing.
  if (Paths::isSafeKey("images/" + key)) {
    slot->set_frames(Paths::getSparrowAtlas(key));
  } else {
    RT_TRACE("The image \"" + key + "\" is outside the content folders");
    slot->set_frames(nullptr);
  }
  // A missing atlas still needs some frames before animations are added and played, so the
  // placeholder picture stands in.
  if (!slot->frames) slot->set_frames(Paths::get_missingGraphic()->get_imageFrame());
  slot->animation->addByPrefix("idle", textOf(characterFile, "idle_anim"), 24);
  // Only the Boyfriend slot gets "confirm". It does not loop, so it reaches its finished state,
  // which update() waits for to go back to "idle".
  if (curTypeSelected == 1) slot->animation->addByPrefix("confirm", textOf(characterFile, "confirm_anim"), 24, false);
  const double scale = numberOf(characterFile, "scale", 1);
  slot->scale->set(scale, scale);
  slot->updateHitbox();
  slot->animation->play(std::string("idle"));

  const bool boyfriend = curTypeSelected == 1;
  confirmDescText->set_visible(boyfriend);
  confirmInputText->set_visible(boyfriend);
  updateOffset();
  updatePresence();
}

// Reads 0 when there is no document, the position is not a list or the entry is not a number, so a
// damaged position still gives a usable offset.
double MenuCharacterEditorState::positionAt(int32_t index) const {
  Value position = characterFile ? characterFile->get("position") : Value();
  if (!position.isArray()) return 0;
  Value v = position.asArray()->at(index);
  return v.isNumber() ? v.asFloat() : 0;
}

// Index 0 is x and 1 is y. From [0, 0], Left gives [1, 0] and Shift with Up gives [0, 10].
// characterFile must not be null here.
void MenuCharacterEditorState::moveOffset(int32_t index, double by) {
  Value position = characterFile->get("position");
  Ref<Array> pair = position.isArray() ? position.asArray() : make<Array>();
  while (pair->get_length() < 2) pair->push(Value(0));
  pair->setAt(index, numberValue(positionAt(index) + by));
  // Needed for a list newly made above, which the document does not hold yet.
  characterFile->set("position", Value(pair));
  updateOffset();
}

void MenuCharacterEditorState::updateOffset() {
  const double x = positionAt(0), y = positionAt(1);
  if (MenuCharacter* slot = selectedSlot()) slot->offset->set(x, y);
  txtOffsets->set_text(EditorText::toDisplayString(Value(Array::of({numberValue(x), numberValue(y)}))));
}

void MenuCharacterEditorState::updatePresence() {
  DiscordClient::changePresence("Menu Character Editor", "Editting: " + textOf(characterFile, "image"));
}

// Must run each frame, since it also updates the typing guard. Enter takes the focus away, yet the
// field is still returned for that frame, so the same key press is not used as a command.
bool MenuCharacterEditorState::typing() {
  // A copy, so that the stepper's field is added for this call only and the member list does not
  // grow with each frame.
  std::vector<TypingGuard::Field> guarded = blockPressWhileTypingOn;
  // The stepper's own field too: arrows typed there must not move the offset.
  if (scaleStepper) guarded.push_back(scaleStepper->get_text_field());
  FlxUIInputText* focused = TypingGuard::update(guarded);
  if (focused && keyJustPressed(FlxKey::ENTER)) focused->set_hasFocus(false);
  return focused != nullptr;
}

void MenuCharacterEditorState::update(double elapsed) {
  // typing() stands first so that its guard is updated even while the screen is leaving.
  if (!typing() && !_leaving) {
    // True means the question is up, so the remaining keys are skipped for this frame. With
    // nothing unsaved, leaveEditor has already run inside the call and false comes back.
    if (keyJustPressed(FlxKey::ESCAPE) &&
        LeavePrompt::leaveOrAsk(*fileSession, documentText(), [this]() { saveCharacter(); },
                                [this]() { leaveEditor(); })) {
      MusicBeatState::update(elapsed);
      return;
    }
    const double step = keyHeld(FlxKey::SHIFT) ? 10 : 1;
    // A sprite is drawn at its position minus its offset, so a larger x offset moves the picture
    // left and a larger y moves it up. That is why Left and Up add while Right and Down subtract.
    if (keyJustPressed(FlxKey::LEFT)) moveOffset(0, step);
    if (keyJustPressed(FlxKey::RIGHT)) moveOffset(0, -step);
    if (keyJustPressed(FlxKey::UP)) moveOffset(1, step);
    if (keyJustPressed(FlxKey::DOWN)) moveOffset(1, -step);
    // Limited to type 1 because no "confirm" animation is added for the other types.
    if (keyJustPressed(FlxKey::SPACE) && curTypeSelected == 1)
      if (MenuCharacter* slot = selectedSlot()) slot->animation->play(std::string("confirm"), true);
  }
  if (grpWeekCharacters && grpWeekCharacters->members.size() > 1) {
    // Slot 1 is watched whichever type is selected; once its "confirm" has played out it returns
    // to "idle".
    if (const auto& bf = grpWeekCharacters->members[1]) {
      const auto& anim = bf->animation->get_curAnim();
      if (anim && anim->name == "confirm" && anim->finished) bf->animation->play(std::string("idle"), true);
    }
  }
  MusicBeatState::update(elapsed);
}

// _leaving is set first so that update() takes no more keys during the switch. The menu music is
// started again because MasterEditorMenu::openSelected turned it down to 0.
void MenuCharacterEditorState::leaveEditor() {
  _leaving = true;
  MusicBeatState::switchState(make<MasterEditorMenu>());
  if (FlxG::sound)
    if (auto music = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(music));
}

// One text serves for saving, for the kept reference and for the comparison, so equal documents
// must give equal text. numberValue helps here: Left then Right brings x from 0 to 1 and back to
// an integer 0, and the document counts as unchanged.
std::string MenuCharacterEditorState::documentText() const {
  return characterFile ? platform::rt::Json::stringify(Value(characterFile), "\t") : std::string();
}

void MenuCharacterEditorState::loadCharacter() {
  // Refused as a whole (with the reason traced), so the preview never
  // reads a key of the wrong kind.
  fileSession->load(documentFault, [this](const Value& parsed, const std::string&) {
    // The character on screen may hold unsaved edits: asked before it goes.
    LeavePrompt::leaveOrAsk(*fileSession, documentText(), [this]() { saveCharacter(); },
                            [this, picked = parsed.asRecord()]() { takeCharacter(picked); });
  });
}

// Fields, stepper and preview are refreshed from the new record, and the save name follows the
// loaded file, or the image name when no path is known. The reference text is kept last and is the
// document written out again, not the file's raw text, so different spacing in the file does not
// count as an edit.
void MenuCharacterEditorState::takeCharacter(const platform::rt::Ref<platform::rt::Record>& picked) {
  characterFile = picked;
  reloadSelectedCharacter();
  imageInputText->set_text(textOf(characterFile, "image"));
  idleInputText->set_text(textOf(characterFile, "idle_anim"));
  confirmInputText->set_text(textOf(characterFile, "confirm_anim"));
  scaleStepper->set_value(numberOf(characterFile, "scale", 1));
  updateOffset();
  _nameTyped = false;
  const std::string& loaded = fileSession->get_loadedPath();
  proposeSaveName(loaded.empty() ? SaveNames::stem(suggestedFileName(textOf(characterFile, "image")))
                                 : SaveNames::stem(loaded));
  fileSession->keep(documentText());
}

void MenuCharacterEditorState::proposeSaveName(const std::string& name) {
  if (saveNameInputText) saveNameInputText->set_text(SaveNames::proposal(FOLDER, name));
}

// True lets the game end. False means the question is up, and its Leave answer ends the game; when
// asking is impossible, the loss is only traced.
bool MenuCharacterEditorState::beforeQuit(bool canAsk) {
  return LeavePrompt::allowQuit(*fileSession, documentText(), [this]() { saveCharacter(); }, canAsk,
                                "menu character editor");
}

void MenuCharacterEditorState::saveCharacter() {
  if (_file || !characterFile) return;  // a dialog is open already
  const std::string data = documentText();
  if (data.empty()) return;
  // The name is tidied before the test, so input that cleans down to nothing is refused with a
  // notice and no dialog opens.
  const std::string name = SaveNames::clean(saveNameInputText->get_text());
  if (name.empty()) {
    flixel::addons::ui::FileDialogNotice::instance()->show("Type the file's name in \"Save as\" first", false);
    return;
  }
  fileSession->save(data, name + ".json", FileSession::modFolder(FOLDER), [](const std::string& path) {
    return SaveNames::shadowQuestion(path, FOLDER, "in the story menu");
  });
}

}  // namespace editors

// The class name here must stay equal to the text MasterEditorMenu passes to screenByName, or the
// menu opens a placeholder instead. The null defaults for both constructor arguments let it be
// created with none, as that menu does.
RT_REFLECT(editors::MenuCharacterEditorState, "editors.MenuCharacterEditorState") {
  using T = editors::MenuCharacterEditorState;
  using platform::rt::Value;
  c.constructor<platform::rt::Ref<T::TransitionData>, platform::rt::Ref<T::TransitionData>>({Value(), Value()});
  c.field("grpWeekCharacters", &T::grpWeekCharacters);
  c.field("characterFile", &T::characterFile);
  c.field("txtOffsets", &T::txtOffsets);
  c.field("defaultCharacters", &T::defaultCharacters);
  c.field("UI_typebox", &T::UI_typebox);
  c.field("UI_mainbox", &T::UI_mainbox);
  c.field("curTypeSelected", &T::curTypeSelected);
  c.field("imageInputText", &T::imageInputText);
  c.field("idleInputText", &T::idleInputText);
  c.field("confirmInputText", &T::confirmInputText);
  c.field("confirmDescText", &T::confirmDescText);
  c.field("scaleStepper", &T::scaleStepper);
  c.field("_file", &T::_file);
  c.method("updateCharTypeBox", &T::updateCharTypeBox);
  c.method("updateCharacters", &T::updateCharacters);
  c.method("reloadSelectedCharacter", &T::reloadSelectedCharacter);
  c.method("updateOffset", &T::updateOffset);
  c.method("loadCharacter", &T::loadCharacter);
  c.method("saveCharacter", &T::saveCharacter);
  c.staticMethod("suggestedFileName", &T::suggestedFileName);
}
