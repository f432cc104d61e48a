/*
 * Runs the character editor: the edited character stands before a tinted ghost of itself, and the
 * widgets of two tab menus write into its fields. create() builds cameras and layers, calls
 * loadChar(), and only then makes the widgets, so the refresh helpers return early while theirs
 * are missing. Each frame update() sends the keys either to the focused text field or to the
 * shortcuts in handleKeys(). characterText() turns the character into JSON, used both for saving
 * and, through fileSession, for the question about unsaved edits. curAnim indexes
 * char_->animationsArray and is shared by the keys, the label and the offset editing.
 */
#include "editors/CharacterEditorState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "BGSprite.h"
#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "Paths.h"
#include "StateLookup.h"
#include "animateatlas/AtlasFrameMaker.h"
#include "editors/EditorText.h"
#include "editors/FileSession.h"
#include "editors/LeavePrompt.h"
#include "editors/MasterEditorMenu.h"
#include "editors/SaveNames.h"
#include "editors/TypingGuard.h"
#include "engine/core/FlxG.h"
#include "engine/debug/interaction/tools/GraphicCursorCross.h"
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
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/app/Clipboard.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"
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
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// The constructor copies this text into TemplateCharacter, and loadTemplate() parses that member,
// not this constant. The tabs and line breaks are plain JSON whitespace and do not affect what is
// loaded.
const char* const CharacterEditorState::TEMPLATE_CHARACTER =
    "{\n"
    "\t\t\t\"animations\": [\n"
    "\t\t\t\t{\n"
    "\t\t\t\t\t\"offsets\": [\n"
    "\t\t\t\t\t\t0,\n"
    "\t\t\t\t\t\t0\n"
    "\t\t\t\t\t],\n"
    "\t\t\t\t\t\"indices\": [],\n"
    "\t\t\t\t\t\"fps\": 24,\n"
    "\t\t\t\t\t\"anim\": \"idle\",\n"
    "\t\t\t\t\t\"loop\": false,\n"
    "\t\t\t\t\t\"name\": \"Dad idle dance\"\n"
    "\t\t\t\t},\n"
    "\t\t\t\t{\n"
    "\t\t\t\t\t\"offsets\": [\n"
    "\t\t\t\t\t\t0,\n"
    "\t\t\t\t\t\t0\n"
    "\t\t\t\t\t],\n"
    "\t\t\t\t\t\"indices\": [],\n"
    "\t\t\t\t\t\"fps\": 24,\n"
    "\t\t\t\t\t\"anim\": \"singLEFT\",\n"
    "\t\t\t\t\t\"loop\": false,\n"
    "\t\t\t\t\t\"name\": \"Dad Sing Note LEFT\"\n"
    "\t\t\t\t},\n"
    "\t\t\t\t{\n"
    "\t\t\t\t\t\"offsets\": [\n"
    "\t\t\t\t\t\t0,\n"
    "\t\t\t\t\t\t0\n"
    "\t\t\t\t\t],\n"
    "\t\t\t\t\t\"indices\": [],\n"
    "\t\t\t\t\t\"fps\": 24,\n"
    "\t\t\t\t\t\"anim\": \"singDOWN\",\n"
    "\t\t\t\t\t\"loop\": false,\n"
    "\t\t\t\t\t\"name\": \"Dad Sing Note DOWN\"\n"
    "\t\t\t\t},\n"
    "\t\t\t\t{\n"
    "\t\t\t\t\t\"offsets\": [\n"
    "\t\t\t\t\t\t0,\n"
    "\t\t\t\t\t\t0\n"
    "\t\t\t\t\t],\n"
    "\t\t\t\t\t\"indices\": [],\n"
    "\t\t\t\t\t\"fps\": 24,\n"
    "\t\t\t\t\t\"anim\": \"singUP\",\n"
    "\t\t\t\t\t\"loop\": false,\n"
    "\t\t\t\t\t\"name\": \"Dad Sing Note UP\"\n"
    "\t\t\t\t},\n"
    "\t\t\t\t{\n"
    "\t\t\t\t\t\"offsets\": [\n"
    "\t\t\t\t\t\t0,\n"
    "\t\t\t\t\t\t0\n"
    "\t\t\t\t\t],\n"
    "\t\t\t\t\t\"indices\": [],\n"
    "\t\t\t\t\t\"fps\": 24,\n"
    "\t\t\t\t\t\"anim\": \"singRIGHT\",\n"
    "\t\t\t\t\t\"loop\": false,\n"
    "\t\t\t\t\t\"name\": \"Dad Sing Note RIGHT\"\n"
    "\t\t\t\t}\n"
    "\t\t\t],\n"
    "\t\t\t\"no_antialiasing\": false,\n"
    "\t\t\t\"image\": \"characters/DADDY_DEAREST\",\n"
    "\t\t\t\"position\": [\n"
    "\t\t\t\t0,\n"
    "\t\t\t\t0\n"
    "\t\t\t],\n"
    "\t\t\t\"healthicon\": \"face\",\n"
    "\t\t\t\"flip_x\": false,\n"
    "\t\t\t\"healthbar_colors\": [\n"
    "\t\t\t\t161,\n"
    "\t\t\t\t161,\n"
    "\t\t\t\t161\n"
    "\t\t\t],\n"
    "\t\t\t\"camera_position\": [\n"
    "\t\t\t\t0,\n"
    "\t\t\t\t0\n"
    "\t\t\t],\n"
    "\t\t\t\"sing_duration\": 6.1,\n"
    "\t\t\t\"scale\": 1\n"
    "\t\t}";

namespace {

const uint32_t WHITE = 0xFFFFFFFFu;
const uint32_t BLACK = 0xFF000000u;

// Without a keyboard object both key helpers answer false, so callers need no check of their own.
bool keyJustPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool keyHeld(int32_t key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

Ref<flixel::FlxCameraList> onCamera(const Ref<flixel::FlxCamera>& camera) { return flixel::FlxCameraList::of({camera}); }

// A character's lists may be shorter than the two or three numbers expected: a position of {5}
// reads as X 5 and Y 0 instead of running past the end.
double entryOr0(const std::vector<double>& list, size_t i) { return i < list.size() ? list[i] : 0; }
int32_t entryOr0(const std::vector<int32_t>& list, size_t i) { return i < list.size() ? list[i] : 0; }

// A whole value is written without a fraction ("10", not "10.0").
Value numberValue(double n) {
  // The range is tested before the cast, since casting a double that int32_t cannot hold is
  // undefined. 10.0 becomes the integer 10, while 6.1, NaN, infinities and anything from
  // 2147483647 up stay doubles.
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 2147483647.0) return Value(static_cast<int32_t>(n));
  return Value(n);
}

Ref<Array> numberList(const std::vector<double>& list) {
  auto out = make<Array>();
  for (double n : list) out->push(numberValue(n));
  return out;
}

// Halves upwards, as the file's integers are stored.
int32_t roundHalfUp(double n) { return static_cast<int32_t>(std::floor(n + 0.5)); }

// False both for a name the controller does not know and for one that is registered but matched no
// frames.
bool animationPlayable(const Character& c, const std::string& name) {
  auto anim = c.animation ? c.animation->getByName(name) : nullptr;
  return anim && anim->get_numFrames() > 0;
}

// Drop-down lists hand over their choice as text holding an index. Text with no leading number
// counts as 0, the first entry. A negative number comes through, so callers must still check the
// range.
int32_t idOf(const std::string& id) { return EditorText::parseIntPrefix(id).value_or(0); }

template <class T>
void emptyLayer(flixel::group::FlxTypedGroup<T>& group) {
  // Walks backwards because a splicing remove shifts the later members down. The local reference
  // keeps the member alive until destroy() has run, and it leaves the group first so that the
  // group does not hold a destroyed object. Empty slots are skipped here and dropped by the
  // clear() at the end.
  for (size_t i = group.members.size(); i-- > 0;) {
    Ref<T> member = group.members[i];
    if (!member) continue;
    member->kill();
    group.remove(member, true);
    member->destroy();
  }
  group.clear();
}

// The "Save as" field, under the Playable Character box.
constexpr double SAVE_NAME_X = 60;
constexpr double SAVE_NAME_Y = 84;
// The trailing slash matters: onSaved() adds one to a folder's name before comparing it with this.
constexpr const char* CHARACTER_FOLDER = "characters/";
// Steppers side by side: a stepper's width and a gap.
constexpr double STEPPER_PITCH =
    FlxUINumericStepper::FIELD_WIDTH + 2 * FlxUINumericStepper::BUTTON_WIDTH + 6;
// The position and camera steppers' column, right of the "No Antialiasing" box.
constexpr double POSITION_X = 196;

// Scroll factor 0 pins the text to the screen while its camera moves. Whatever depends on the
// text's size, such as the placing of the key tips, has to come after this call.
FlxText* styled(FlxText& text, int32_t size, const char* alignment) {
  text.setFormat(std::nullopt, size, flixel::util::FlxColor(WHITE), std::string(alignment),
                 flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(BLACK));
  text.scrollFactor->set(0, 0);
  text.set_borderSize(1);
  return &text;
}

}  // namespace

// fileSession is built on _file, which saveCharacter() also reads to tell whether a dialog is
// open. The saved callback captures this as a plain pointer, so it must not run once the state is
// gone.
CharacterEditorState::CharacterEditorState(const std::optional<std::string>& character, bool goToPlay)
    : MusicBeatState(), TemplateCharacter(TEMPLATE_CHARACTER), fileSession(make<FileSession>(_file)) {
  daAnim = character.value_or("spooky");
  goToPlayState = goToPlay;
  fileSession->saved = [this](const std::string& path) { onSaved(path); };
}

// -- Screen ------------------------------------------------------------------------------

void CharacterEditorState::create() {
  // The order in this method matters: cameras first, then the layers and the objects that
  // loadChar() touches, then the character, then the widgets that read their first values from it.
  camEditor = make<flixel::FlxCamera>();
  camHUD = make<flixel::FlxCamera>();
  camMenu = make<flixel::FlxCamera>();
  // Clears the alpha byte and keeps the colour, so the HUD and menu cameras do not cover the
  // editor camera beneath them.
  camHUD->bgColor &= 0x00FFFFFFu;
  camMenu->bgColor &= 0x00FFFFFFu;
  FlxG::cameras->reset(camEditor);
  // The false keeps both cameras out of the default draw targets: a sprite appears on them only
  // when it is assigned there.
  FlxG::cameras->add(camHUD, false);
  FlxG::cameras->add(camMenu, false);
  flixel::FlxCamera::set_defaultCameras(onCamera(camEditor));

  // Added before the character layer, so the stage is drawn behind the characters even when
  // reloadBGs() refills it later.
  bgLayer = make<flixel::group::FlxTypedGroup<flixel::FlxSprite>>();
  add(bgLayer);
  charLayer = make<flixel::group::FlxTypedGroup<Character>>();
  add(charLayer);

  // Must exist before loadChar(), which places it through updatePointerPos().
  cameraFollowPointer = make<flixel::FlxSprite>();
  cameraFollowPointer->loadGraphic(flixel::graphics::FlxGraphic::fromClass(
      &flixel::system::debug::interaction::tools::GraphicCursorCross::static_class()));
  cameraFollowPointer->setGraphicSize(40, 40);
  cameraFollowPointer->updateHitbox();
  cameraFollowPointer->set_color(flixel::util::FlxColor(WHITE));
  add(cameraFollowPointer);

  // Made before loadChar() because reloadBGs() writes its label, but added to the state only at
  // the end, after the two panels.
  changeBGbutton = make<FlxButton>(FlxG::width - 360, 25, std::string(), Callable::from([this]() {
                                     onPixelBG = !onPixelBG;
                                     reloadBGs();
                                   }));
  changeBGbutton->set_cameras(onCamera(camMenu));

  // A name that starts with "bf" is loaded as a player: "bf-pixel" passes false for asOpponent,
  // "spooky" passes true. The second false skips the offset list, whose text group does not exist
  // yet.
  if (!loadChar(daAnim.rfind("bf", 0) != 0, false)) {
    // Nothing to show: not even the default character could be read.
    RT_TRACE("The character editor cannot show \"" + daAnim + "\": back to the editors menu");
    // The widgets are not built on this path, so update() must not reach the code that uses them.
    // This flag and the null char_ both stop it.
    _leaving = true;
    MusicBeatState::switchState(make<MasterEditorMenu>());
    MusicBeatState::create();
    return;
  }

  healthBarBG = make<flixel::FlxSprite>(30, FlxG::height - 75);
  healthBarBG->loadGraphic(Paths::image("healthBar"));
  healthBarBG->scrollFactor->set(0, 0);
  add(healthBarBG);
  healthBarBG->set_cameras(onCamera(camHUD));
  // Song play fills the bar inside this frame with the plain colour: the
  // preview does the same (a tinted frame would darken it).
  healthBarFill = make<flixel::FlxSprite>(healthBarBG->x + 4, healthBarBG->y + 4);
  // The frame is 4 pixels thick on each side, hence 8 less in both directions. The lower limit of
  // 1 keeps the graphic valid if the frame picture is tiny.
  healthBarFill->makeGraphic(std::max(1, static_cast<int32_t>(healthBarBG->get_width()) - 8),
                             std::max(1, static_cast<int32_t>(healthBarBG->get_height()) - 8),
                             flixel::util::FlxColor(0xFFFFFFFFu));
  healthBarFill->scrollFactor->set(0, 0);
  add(healthBarFill);
  healthBarFill->set_cameras(onCamera(camHUD));

  leHealthIcon = make<HealthIcon>(char_->healthIcon, false);
  leHealthIcon->set_y(FlxG::height - 150);
  add(leHealthIcon);
  leHealthIcon->set_cameras(onCamera(camHUD));

  dumbTexts = make<flixel::group::FlxTypedGroup<FlxText>>();
  add(dumbTexts);
  dumbTexts->set_cameras(onCamera(camHUD));

  textAnim = make<FlxText>(300, 16, 0, std::string());
  styled(*textAnim, 16, "right");
  textAnim->set_size(32);
  textAnim->set_cameras(onCamera(camHUD));
  add(textAnim);

  // loadChar() was told to leave this out above. The text group and the animation label it needs
  // are now there.
  genBoyOffsets();

  camFollow = make<flixel::FlxObject>(0, 0, 2, 2);
  camFollow->screenCenter();
  add(camFollow);

  const std::string tips =
      "E/Q - Camera Zoom In/Out\n\t\t\t\nJKLI - Move Camera\n\t\t\t\nW/S - Previous/Next Animation\n\t\t\t\n"
      "Space - Play Animation\n\t\t\t\nArrow Keys - Move Character Offset\n\t\t\t\nR - Reset Current Offset\n\t\t\t\n"
      "Hold Shift to Move 10x faster\n";
  auto tipText = make<FlxText>(FlxG::width - 20, FlxG::height, 0, tips, 12);
  tipText->set_cameras(onCamera(camHUD));
  styled(*tipText, 12, "center");
  // Moved only now, because the width is known once text and format are set. The right edge ends
  // 20 pixels from the screen's right side.
  tipText->set_x(tipText->get_x() - tipText->get_width());
  tipText->set_y(tipText->get_y() - (tipText->get_height() - 10));
  add(tipText);

  camEditor->follow(camFollow.get());

  UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Settings", "Settings"}}, true);
  UI_box->set_cameras(onCamera(camMenu));
  // 20 pixels taller than the original panel: the "Save as" row below the
  // Playable Character box needs them.
  UI_box->resize(250, 140);
  UI_box->set_x(FlxG::width - 275);
  UI_box->set_y(25);
  UI_box->scrollFactor->set(0, 0);

  UI_characterbox = make<FlxUITabMenu>(
      nullptr, std::vector<FlxUITabMenu::Tab>{{"Character", "Character"}, {"Animations", "Animations"}}, true);
  UI_characterbox->set_cameras(onCamera(camMenu));
  UI_characterbox->resize(350, 250);
  // Lines up the right edges of the two panels: this one is 350 wide and starts 375 from the right
  // side, the upper one is 250 wide and starts 275 from it, so both end 25 pixels short.
  UI_characterbox->set_x(UI_box->get_x() - 100);
  UI_characterbox->set_y(UI_box->get_y() + UI_box->get_height());
  UI_characterbox->scrollFactor->set(0, 0);
  add(UI_characterbox);
  // Added after the lower panel and so drawn over it: whatever hangs out of the upper panel stays
  // visible.
  add(UI_box);
  add(changeBGbutton);

  addSettingsUI();
  addCharacterUI();
  addAnimationsUI();
  UI_characterbox->set_selected_tab_id("Character");

  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  // loadChar() called this too, but it returned at once because the panels were missing. This call
  // gives the widgets the character's values.
  reloadCharacterOptions();
  // The text kept here is the state that later edits are measured against, taken once the widgets
  // have been filled.
  if (char_) fileSession->keep(characterText());
  proposeSaveName();
  // Asks the character's file rather than char_, whose image name can differ from the one in the
  // file.
  checkImage(fileImage());
  MusicBeatState::create();
}

// Builds both new characters before touching the ones on screen, so a failed load leaves the old
// pair and the stage as they were. With nothing on screen yet, it retries with the default
// character. The result is false when no new character was loaded, and a caller that changed
// daAnim beforehand must then put it back.
bool CharacterEditorState::loadChar(bool asOpponent, bool rebuildOffsets) {
  Ref<Character> ghost, edited;
  try {
    ghost = make<Character>(0, 0, daAnim, !asOpponent);
    edited = make<Character>(0, 0, daAnim, !asOpponent);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("Could not load the character \"" + daAnim + "\": " + e.get_message());
    // The ghost may have loaded before the second character failed. It is not in a layer yet, so
    // it has to be destroyed here.
    if (ghost) ghost->destroy();
    if (char_) return false;  // the character shown before stays
    if (daAnim == Character::DEFAULT_CHARACTER) return false;
    daAnim = Character::DEFAULT_CHARACTER;
    // Goes one level deep at most: daAnim is now the default name, and a second failure returns
    // false just above. The default character is loaded as a player.
    return loadChar(false, rebuildOffsets);
  }
  // Destroys the old pair, so ghostChar and char_ must both be replaced before anything else uses
  // them.
  emptyLayer(*charLayer);
  ghostChar = ghost;
  ghostChar->debugMode = true;
  ghostChar->set_alpha(0.6);
  char_ = edited;
  if (!char_->animationsArray.empty()) char_->playAnim(char_->animationsArray.front()->get_anim(), true);
  char_->debugMode = true;
  // The ghost goes in first and is therefore drawn behind the edited character.
  charLayer->add(ghostChar);
  charLayer->add(char_);
  placeCharacter();

  if (rebuildOffsets) genBoyOffsets();
  // Also brings the ghost up to date once the panels exist, through reloadAnimationDropDown() and
  // reloadGhost().
  reloadCharacterOptions();
  reloadBGs();
  updatePointerPos();
  if (fileSession) fileSession->keep(characterText());  // as read from its file
  return true;
}

// The file's position is relative to a spot at OFFSET_X + 100, so a position of {20, 350} puts the
// character at X = 20 + OFFSET_X + 100 and Y = 350. getEvent() and loadTemplate() repeat this sum
// and have to change with it.
void CharacterEditorState::placeCharacter() {
  char_->set_x(entryOr0(char_->positionArray, 0) + OFFSET_X + 100);
  char_->set_y(entryOr0(char_->positionArray, 1));
}

// Props are drawn in the order they are added, so callers go from back to front. The prop is
// returned for scaling afterwards.
Ref<flixel::FlxSprite> CharacterEditorState::stageProp(const std::string& image, double x, double y, double scrollX,
                                                       double scrollY) {
  Ref<flixel::FlxSprite> prop = make<BGSprite>(image, x, y, scrollX, scrollY);
  bgLayer->add(prop);
  return prop;
}

// Throws away the whole stage and builds the one onPixelBG selects. The layout depends on
// char_->isPlayer, which shifts the stage to the left, so this has to run again whenever that flag
// changes.
void CharacterEditorState::reloadBGs() {
  if (!bgLayer || !char_) return;
  emptyLayer(*bgLayer);
  auto widthTo = [](flixel::FlxSprite& s, double w) {
    // With only a width given, the height follows in proportion. The hitbox is updated afterwards
    // so that later width readings give the scaled size.
    s.setGraphicSize(platform::rt::toInt32(w));
    s.updateHitbox();
  };
  if (!onPixelBG) {
    const double d = char_->isPlayer ? 670 : 0;
    stageProp("stageback", OFFSET_X - 600 - d, -300, 0.9, 0.9);
    auto front = stageProp("stagefront", OFFSET_X - 650 - d, 500, 0.9, 0.9);
    widthTo(*front, front->get_width() * 1.1);
    if (changeBGbutton) changeBGbutton->set_text(std::string("Pixel BG"));
    return;
  }
  const double d = char_->isPlayer ? 870 : 0;
  const double e = char_->isPlayer ? 220 : 0;
  auto sky = stageProp("weeb/weebSky", OFFSET_X - d * 0.5 - 300, -e, 0.1, 0.1);
  auto school = stageProp("weeb/weebSchool", OFFSET_X - 200 - d, 6 - e, 0.6, 0.9);
  auto street = stageProp("weeb/weebStreet", OFFSET_X - 200 - d, -e, 0.95, 0.95);
  // Read before the sky itself is scaled, since its width changes below. A sky 300 wide gives
  // 1800, which all three backdrops take on, and the trees become 1.4 times that, 2520.
  const int32_t w = platform::rt::toInt32(sky->get_width() * 6);
  auto trees = make<flixel::FlxSprite>(OFFSET_X - 580 - d, -800 - e);
  trees->set_frames(Paths::getPackerAtlas("weeb/weebTrees"));
  std::vector<int32_t> loop;
  // Frames 0 to 18 are 19 frames, so at 12 per second one round takes about 1.6 seconds.
  for (int32_t i = 0; i <= 18; ++i) loop.push_back(i);
  trees->animation->add("treeLoop", loop, 12);
  trees->animation->play(std::string("treeLoop"));
  trees->scrollFactor->set(0.85, 0.85);
  bgLayer->add(trees);
  for (auto* s : {sky.get(), school.get(), street.get()}) widthTo(*s, w);
  widthTo(*trees, platform::rt::toInt32(w * 1.4));
  // Smoothing would blur these small pictures at several times their size.
  for (auto* s : {sky.get(), school.get(), street.get(), trees.get()}) s->antialiasing = false;
  if (changeBGbutton) changeBGbutton->set_text(std::string("Regular BG"));
}

// Gives the ghost the edited character's frames, then registers its animations from the same list,
// so both can show the same poses. It needs to run after a change of image, scale or animation
// list.
void CharacterEditorState::reloadGhost() {
  if (!ghostChar || !char_) return;
  ghostChar->set_frames(char_->frames);
  for (const auto& entry : char_->animationsArray) {
    const std::string anim = entry->get_anim();
    const std::vector<int32_t> indices = entry->get_indices();
    if (!indices.empty())
      ghostChar->animation->addByIndices(anim, entry->get_name(), indices, "", entry->get_fps(), entry->get_loop());
    else
      ghostChar->animation->addByPrefix(anim, entry->get_name(), entry->get_fps(), entry->get_loop());
    const std::vector<double> offsets = entry->get_offsets();
    // An entry with fewer than two offsets is passed over, and the ghost keeps whatever offset it
    // has under that name.
    if (offsets.size() >= 2) ghostChar->addOffset(anim, offsets[0], offsets[1]);
  }
  char_->set_alpha(0.85);
  ghostChar->set_visible(true);
  // An empty label is the ghost list's first entry and means no ghost: it is hidden again, and the
  // character becomes fully opaque.
  if (ghostDropDown && ghostDropDown->get_selectedLabel().value_or("").empty()) {
    ghostChar->set_visible(false);
    char_->set_alpha(1);
  }
  ghostChar->set_color(flixel::util::FlxColor(0xFF666688u));
  ghostChar->setGraphicSize(platform::rt::toInt32(ghostChar->get_width() * char_->jsonScale));
  ghostChar->updateHitbox();
}

// Rebuilds the offset readout from char_->animOffsets, not from the animation entries, so a
// changed offset has to be passed to addOffset() before this is called. Lines stand 18 pixels
// apart: the third one is at 20 + 18 * 2 = 56.
void CharacterEditorState::genBoyOffsets() {
  if (!dumbTexts || !char_) return;
  emptyLayer(*dumbTexts);
  int32_t i = 0;
  for (const auto& [name, value] : char_->animOffsets->fields()) {
    auto line = make<FlxText>(10, 20 + 18 * i, 0, name + ": " + EditorText::toDisplayString(value), 15);
    styled(*line, 16, "center");
    line->set_cameras(onCamera(camHUD));
    dumbTexts->add(line);
    ++i;
  }
  if (textAnim) textAnim->set_visible(true);
  // No line was made, so the error takes the place of the list and the animation label is hidden.
  // The label comes back by itself on the next call that finds offsets.
  if (dumbTexts->members.empty()) {
    auto error = make<FlxText>(10, 38, 0, std::string("ERROR! No animations found."), 15);
    error->scrollFactor->set(0, 0);
    error->set_borderSize(1);
    error->set_cameras(onCamera(camHUD));
    dumbTexts->add(error);
    if (textAnim) textAnim->set_visible(false);
  }
}

// Marks the point the camera aims at for this character. For an opponent with its midpoint at
// (400, 300) and a camera position of {20, -30} that is X = 400 + 150 + 20 = 570 and Y = 300 -
// (100 + 30) = 170. For a player the X part is subtracted instead: 400 - (100 + 20) = 280.
void CharacterEditorState::updatePointerPos() {
  if (!char_ || !cameraFollowPointer) return;
  auto mid = char_->getMidpoint();
  // Copied out before put() hands the point back to its pool, where it may be reused.
  double x = mid->x, y = mid->y;
  mid->put();
  const double camX = entryOr0(char_->cameraPosition, 0), camY = entryOr0(char_->cameraPosition, 1);
  if (!char_->isPlayer) x += 150 + camX;
  else x -= 100 + camX;
  y -= 100 - camY;
  // The sprite is placed by its corner, so half its size is taken off to centre it on the point.
  cameraFollowPointer->set_x(x - cameraFollowPointer->get_width() * 0.5);
  cameraFollowPointer->set_y(y - cameraFollowPointer->get_height() * 0.5);
}

// Also runs before the health icon exists, while the first character loads. The icon is then
// simply left out.
void CharacterEditorState::updatePresence() {
  DiscordClient::changePresence("Character Editor", "Character: " + daAnim,
                                leHealthIcon ? std::optional<std::string>(leHealthIcon->getCharacter())
                                             : std::nullopt);
}

// -- Settings and character pages ------------------------------------------------------

void CharacterEditorState::addSettingsUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Settings";

  playableCheckBox = make<FlxUICheckBox>(10, 60, std::nullopt, std::nullopt, "Playable Character", 100);
  playableCheckBox->set_checked(daAnim.rfind("bf", 0) == 0);
  // Switches side and facing together. Neither originalFlipX nor anything else that
  // characterText() writes is changed, so trying a character on the other side does not count as
  // an edit. The stage and the camera mark depend on the side and are redone.
  playableCheckBox->callback = Callable::from([this]() {
    char_->isPlayer = !char_->isPlayer;
    char_->set_flipX(!char_->flipX);
    updatePointerPos();
    reloadBGs();
    ghostChar->set_flipX(char_->flipX);
  });

  charDropDown = make<FlxUIDropDownMenuCustom>(
      10, 30, FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
      Callable::from([this](std::string id) { onPickCharacter(id); }));
  charDropDown->set_selectedLabel(daAnim);
  reloadCharacterDropDown();

  // Reads daAnim from its file again, dropping edits once replaceOrAsk() allows it. The side comes
  // from the check box, not from the name as it does in pickCharacter().
  auto reload = make<FlxButton>(140, 20, std::string("Reload Char"), Callable::from([this]() {
                                  replaceOrAsk([this]() {
                                    if (loadChar(!playableCheckBox->get_checked())) checkImage(fileImage());
                                    reloadCharacterDropDown();
                                  });
                                }));
  auto templateButton = make<FlxButton>(140, 50, std::string("Load Template"), Callable::from([this]() {
                                          replaceOrAsk([this]() { loadTemplate(); });
                                        }));
  templateButton->set_color(flixel::util::FlxColor(0xFFFF0000u));
  if (const auto& label = templateButton->get_label()) label->set_color(flixel::util::FlxColor(WHITE));

  saveNameInputText = make<FlxUIInputText>(SAVE_NAME_X, SAVE_NAME_Y, 170, daAnim, 8);
  page->add(make<FlxText>(charDropDown->get_x(), charDropDown->get_y() - 18, 0, std::string("Character:")));
  page->add(make<FlxText>(10, SAVE_NAME_Y, 0, std::string("Save as:")));
  page->add(saveNameInputText);
  page->add(playableCheckBox);
  page->add(reload);
  page->add(charDropDown);
  page->add(templateButton);
  UI_box->addGroup(page);
}

// With no character there is nothing to lose, so replace runs at once. Otherwise LeavePrompt
// decides, given the present text and a way to save. As replace may run later, it has to capture
// what it needs by value.
bool CharacterEditorState::replaceOrAsk(std::function<void()> replace) {
  if (!char_) {
    if (replace) replace();
    return false;
  }
  return LeavePrompt::leaveOrAsk(*fileSession, characterText(), [this]() { saveCharacter(); }, std::move(replace));
}

bool CharacterEditorState::beforeQuit(bool canAsk) {
  // Without a character there is nothing to save, so quitting is allowed without a question.
  if (!char_) return true;
  return LeavePrompt::allowQuit(*fileSession, characterText(), [this]() { saveCharacter(); }, canAsk,
                                "character editor");
}

void CharacterEditorState::onPickCharacter(const std::string& id) {
  const int32_t index = idOf(id);
  // The id is an index into characterList as reloadCharacterDropDown() last filled it. The list
  // and the drop-down must be changed together, or a pick would load another name.
  if (index < 0 || static_cast<size_t>(index) >= characterList.size()) return;
  const std::string picked = characterList[static_cast<size_t>(index)];
  // Until the question is answered the list shows the character still edited.
  charDropDown->set_selectedLabel(daAnim);
  // The name is captured by value: the answer may come later, when characterList may have been
  // rebuilt.
  replaceOrAsk([this, picked]() { pickCharacter(picked); });
}

// loadChar() reads the name from daAnim, so it is set first and put back on failure. As a
// character is already shown here, loadChar() does not fall back to the default one, and the old
// name still fits what is on screen.
void CharacterEditorState::pickCharacter(const std::string& name) {
  const std::string previous = daAnim;
  daAnim = name;
  const bool player = daAnim.rfind("bf", 0) == 0;
  if (!loadChar(!player)) {
    daAnim = previous;  // the character shown before stays, and keeps its name
  } else {
    playableCheckBox->set_checked(player);
    proposeSaveName();
    checkImage(fileImage());
  }
  updatePresence();
  reloadCharacterDropDown();
}

// Needs char_ and leHealthIcon, whose values fill the widgets. Most widgets are placed relative to
// an earlier one, so moving one also moves those that follow from it.
void CharacterEditorState::addCharacterUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Character";

  imageInputText = make<FlxUIInputText>(15, 30, 200, std::string("characters/BOYFRIEND"), 8);
  auto reloadImage = make<FlxButton>(imageInputText->get_x() + 210, imageInputText->get_y() - 3,
                                     std::string("Reload Image"), Callable::from([this]() {
                                       // Takes the name from the field itself, so the button works
                                       // whether or not a change event has stored it already.
                                       char_->imageFile = imageInputText->get_text();
                                       reloadCharacterImage();
                                       playCurrentAgain();
                                       checkImage(char_->imageFile);
                                     }));
  auto iconColor = make<FlxButton>(reloadImage->get_x(), reloadImage->get_y() + 30, std::string("Get Icon Color"),
                                   Callable::from([this]() { getIconColor(); }));
  healthIconInputText = make<FlxUIInputText>(15, imageInputText->get_y() + 35, 75, leHealthIcon->getCharacter(), 8);
  singDurationStepper = make<FlxUINumericStepper>(15, healthIconInputText->get_y() + 45, 0.1, 4, 0, 999, 1);
  scaleStepper = make<FlxUINumericStepper>(15, singDurationStepper->get_y() + 40, 0.1, 1, 0.05, 10, 1);
  flipXCheckBox = make<FlxUICheckBox>(singDurationStepper->get_x() + 80, singDurationStepper->get_y(), std::nullopt,
                                      std::nullopt, "Flip X", 50);
  // A player is shown mirrored, so its flipX is the reverse of what the file says. The box shows
  // the file's side of that.
  flipXCheckBox->set_checked(char_->isPlayer ? !char_->flipX : char_->flipX);
  flipXCheckBox->callback = Callable::from([this]() {
    // The file's flag is the one toggled, and the facing follows from it: with originalFlipX
    // false, an opponent gets flipX false and a player gets true. characterText() saves
    // originalFlipX.
    char_->originalFlipX = !char_->originalFlipX;
    char_->set_flipX(char_->isPlayer ? !char_->originalFlipX : char_->originalFlipX);
    ghostChar->set_flipX(char_->flipX);
  });
  noAntialiasingCheckBox = make<FlxUICheckBox>(flipXCheckBox->get_x(), flipXCheckBox->get_y() + 40, std::nullopt,
                                               std::nullopt, "No Antialiasing", 80);
  noAntialiasingCheckBox->set_checked(char_->noAntialiasing);
  noAntialiasingCheckBox->callback = Callable::from([this]() {
    const bool off = noAntialiasingCheckBox->get_checked();
    // Smoothing also needs the player's global setting. With that off, clearing the box changes
    // what is saved but not what is seen.
    char_->antialiasing = !off && ClientPrefs::globalAntialiasing;
    char_->noAntialiasing = off;
  });
  const auto& pos = char_->positionArray;
  const auto& cam = char_->cameraPosition;
  // Our steppers (a field and two buttons) are wider than the 60 pixels the
  // original layout leaves between them: each pair stands a stepper's width
  // and a gap apart, so no field covers its neighbour's buttons.
  positionXStepper = make<FlxUINumericStepper>(POSITION_X, flipXCheckBox->get_y(), 10, entryOr0(pos, 0), -9000, 9000, 0);
  positionYStepper = make<FlxUINumericStepper>(positionXStepper->get_x() + STEPPER_PITCH, positionXStepper->get_y(), 10,
                                               entryOr0(pos, 1), -9000, 9000, 0);
  positionCameraXStepper = make<FlxUINumericStepper>(positionXStepper->get_x(), positionXStepper->get_y() + 40, 10,
                                                     entryOr0(cam, 0), -9000, 9000, 0);
  positionCameraYStepper = make<FlxUINumericStepper>(positionYStepper->get_x(), positionYStepper->get_y() + 40, 10,
                                                     entryOr0(cam, 1), -9000, 9000, 0);
  // The colour row hangs below the "No Antialiasing" box, at 110 + 40 + 40 = 190 in this layout.
  const double colourRow = noAntialiasingCheckBox->get_y() + 40;
  const auto& colours = char_->healthColorArray;
  healthColorStepperR = make<FlxUINumericStepper>(singDurationStepper->get_x(), colourRow, 20,
                                                  entryOr0(colours, 0), 0, 255, 0);
  healthColorStepperG = make<FlxUINumericStepper>(singDurationStepper->get_x() + STEPPER_PITCH, colourRow, 20,
                                                  entryOr0(colours, 1), 0, 255, 0);
  healthColorStepperB = make<FlxUINumericStepper>(singDurationStepper->get_x() + 2 * STEPPER_PITCH, colourRow, 20,
                                                  entryOr0(colours, 2), 0, 255, 0);
  auto save = make<FlxButton>(healthColorStepperB->get_x() + STEPPER_PITCH + 6, colourRow, std::string("Save Character"),
                              Callable::from([this]() { saveCharacter(); }));

  // These positions are fixed numbers while the widgets' are computed, so a moved widget needs its
  // label moved by hand. Each label stands 18 pixels above its widget: the scale stepper is at 30
  // + 35 + 45 + 40 = 150, its label at 132.
  const std::pair<const char*, std::pair<double, double>> labels[] = {
      {"Image file name:", {15, 12}},       {"Health icon name:", {15, 47}}, {"Sing Animation length:", {15, 92}},
      {"Scale:", {15, 132}},                {"Character X/Y:", {POSITION_X, 92}}, {"Camera X/Y:", {POSITION_X, 132}},
      {"Health bar R/G/B:", {15, 172}}};
  for (const auto& [text, at] : labels) page->add(make<FlxText>(at.first, at.second, 0, std::string(text)));
  page->add(imageInputText);
  page->add(reloadImage);
  page->add(iconColor);
  page->add(healthIconInputText);
  page->add(singDurationStepper);
  page->add(scaleStepper);
  page->add(flipXCheckBox);
  page->add(noAntialiasingCheckBox);
  page->add(positionXStepper);
  page->add(positionYStepper);
  page->add(positionCameraXStepper);
  page->add(positionCameraYStepper);
  page->add(healthColorStepperR);
  page->add(healthColorStepperG);
  page->add(healthColorStepperB);
  page->add(save);
  UI_characterbox->addGroup(page);
}

void CharacterEditorState::getIconColor() {
  // One packed number with red in the high byte: 0x31B0D1 splits into 49, 176 and 209.
  const int32_t c = CoolUtil::dominantColor(leHealthIcon.get());
  healthColorStepperR->set_value((c >> 16) & 0xFF);
  healthColorStepperG->set_value((c >> 8) & 0xFF);
  healthColorStepperB->set_value(c & 0xFF);
  for (const Stepper& s : {healthColorStepperR, healthColorStepperG, healthColorStepperB})
    getEvent(FlxUINumericStepper::CHANGE_EVENT, s, Value(), nullptr);
}

// The forced restart makes the animation start over even if it is the one playing. With no
// animation playing, nothing happens.
void CharacterEditorState::playCurrentAgain() {
  if (!char_->animation) return;
  if (auto name = char_->animation->get_name()) char_->playAnim(*name, true);
}

// Takes the widgets' change events and stores the new value in the character. The id tells a text
// field from a stepper, and comparing pointers tells which one it is. The fields of the animations
// page have no branch here, since addUpdateAnimation() reads them when its button is pressed.
void CharacterEditorState::getEvent(const std::string& id, const Ref<platform::rt::Object>& sender, const Value&,
                                    const Ref<Array>&) {
  if (!char_) return;
  if (id == FlxUIInputText::CHANGE_EVENT) {
    auto* field = dynamic_cast<FlxUIInputText*>(sender.get());
    if (!field) return;
    if (field == healthIconInputText.get()) {
      leHealthIcon->changeIcon(field->get_text());
      char_->healthIcon = field->get_text();
      updatePresence();
    } else if (field == imageInputText.get()) {
      char_->imageFile = field->get_text();
    }
    return;
  }
  if (id != FlxUINumericStepper::CHANGE_EVENT) return;
  auto* stepper = dynamic_cast<FlxUINumericStepper*>(sender.get());
  if (!stepper) return;
  const double value = stepper->get_value();
  // Fills a short list with zeros up to the index: setting Y to 50 in an empty list gives {0, 50}.
  auto setAt = [](std::vector<double>& list, size_t i, double v) {
    if (list.size() <= i) list.resize(i + 1, 0.0);
    list[i] = v;
  };
  if (stepper == scaleStepper.get()) {
    // This already rebuilds the ghost, but with the old jsonScale. Hence the second reloadGhost()
    // below, once the new scale is stored.
    reloadCharacterImage();
    char_->jsonScale = value;
    char_->setGraphicSize(platform::rt::toInt32(char_->get_width() * char_->jsonScale));
    char_->updateHitbox();
    reloadGhost();
    updatePointerPos();
    playCurrentAgain();
  } else if (stepper == singDurationStepper.get()) {
    char_->singDuration = value;
  } else if (stepper == positionXStepper.get()) {
    setAt(char_->positionArray, 0, value);
    // The same sum as in placeCharacter(), so dragging the value and reloading the file give the
    // same place.
    char_->set_x(value + OFFSET_X + 100);
    updatePointerPos();
  } else if (stepper == positionYStepper.get()) {
    setAt(char_->positionArray, 1, value);
    char_->set_y(value);
    updatePointerPos();
  } else if (stepper == positionCameraXStepper.get()) {
    setAt(char_->cameraPosition, 0, value);
    updatePointerPos();
  } else if (stepper == positionCameraYStepper.get()) {
    setAt(char_->cameraPosition, 1, value);
    updatePointerPos();
  } else {
    const FlxUINumericStepper* colour[] = {healthColorStepperR.get(), healthColorStepperG.get(),
                                           healthColorStepperB.get()};
    // The stepper's place in the array is also its index in healthColorArray. A stepper that
    // belongs to none of the branches, such as the frame rate, matches nothing here and is
    // ignored.
    for (size_t i = 0; i < 3; ++i) {
      if (stepper != colour[i]) continue;
      if (char_->healthColorArray.size() <= i) char_->healthColorArray.resize(i + 1, 0);
      // The file holds whole numbers: 127.5 is stored as 128.
      char_->healthColorArray[i] = roundHalfUp(value);
      resetHealthBarColor();
    }
  }
}

void CharacterEditorState::resetHealthBarColor() {
  const auto& c = char_->healthColorArray;
  // The three steppers are created together in addCharacterUI(), so testing one covers all.
  if (healthColorStepperR) {
    healthColorStepperR->set_value(entryOr0(c, 0));
    healthColorStepperG->set_value(entryOr0(c, 1));
    healthColorStepperB->set_value(entryOr0(c, 2));
  }
  // Clamped so that a value outside a byte cannot spill into its neighbour's bits: 300 becomes
  // 255. The colours {49, 176, 209} pack to 0xFF31B0D1, with the alpha fully opaque.
  auto part = [&](size_t i) { return static_cast<uint32_t>(std::clamp(entryOr0(c, i), 0, 255)); };
  if (healthBarFill)
    healthBarFill->set_color(flixel::util::FlxColor(0xFF000000u | (part(0) << 16) | (part(1) << 8) | part(2)));
}

// Carries values from the character to the widgets, the opposite way to getEvent(). A new field of
// the character that has a widget needs a line in both, or the widget keeps showing the previous
// character's value.
void CharacterEditorState::reloadCharacterOptions() {
  if (!UI_characterbox || !char_) return;
  imageInputText->set_text(char_->imageFile);
  healthIconInputText->set_text(char_->healthIcon);
  singDurationStepper->set_value(char_->singDuration);
  scaleStepper->set_value(char_->jsonScale);
  flipXCheckBox->set_checked(char_->originalFlipX);
  noAntialiasingCheckBox->set_checked(char_->noAntialiasing);
  resetHealthBarColor();
  leHealthIcon->changeIcon(healthIconInputText->get_text());
  positionXStepper->set_value(entryOr0(char_->positionArray, 0));
  positionYStepper->set_value(entryOr0(char_->positionArray, 1));
  positionCameraXStepper->set_value(entryOr0(char_->cameraPosition, 0));
  positionCameraYStepper->set_value(entryOr0(char_->cameraPosition, 1));
  // Refreshes the ghost as well, so callers need not do it themselves.
  reloadAnimationDropDown();
  updatePresence();
}

// Chooses the loader by which description file exists: Animation.json first, then a packer .txt,
// and a Sparrow atlas when neither is found. The animations are then registered again on the new
// frames, and the one that was playing is resumed.
void CharacterEditorState::reloadCharacterImage() {
  // Read before the frames are replaced, as that may end the animation and lose its name.
  const std::string current = char_->animation->get_name().value_or("");
  const std::string& image = char_->imageFile;
  // A typed name that would leave the content folders counts as missing.
  if (image.empty() || !Paths::isSafeKey("images/" + image)) {
    RT_TRACE("The image \"" + image + "\" cannot be used: it is missing");
    char_->set_frames(Paths::get_missingGraphic()->get_imageFrame());
  } else if (Paths::fileExists("images/" + image + "/Animation.json", "TEXT")) {
    char_->set_frames(animateatlas::AtlasFrameMaker::construct(image));
  } else if (Paths::fileExists("images/" + image + ".txt", "TEXT")) {
    char_->set_frames(Paths::getPackerAtlas(image));
  } else {
    char_->set_frames(Paths::getSparrowAtlas(image));
  }
  // Catches a loader that came back with nothing, so the animations below have frames to be
  // registered on.
  if (!char_->frames) char_->set_frames(Paths::get_missingGraphic()->get_imageFrame());

  if (char_->animationsArray.empty()) {
    char_->quickAnimAdd("idle", "BF idle dance");
  } else {
    // An entry with indices plays just those frames of its prefix, in that order. One without
    // plays everything the prefix matches.
    for (const auto& entry : char_->animationsArray) {
      const std::vector<int32_t> indices = entry->get_indices();
      if (!indices.empty())
        char_->animation->addByIndices(entry->get_anim(), entry->get_name(), indices, "", entry->get_fps(),
                                       entry->get_loop());
      else
        char_->animation->addByPrefix(entry->get_anim(), entry->get_name(), entry->get_fps(), entry->get_loop());
    }
  }
  if (!current.empty()) char_->playAnim(current, true);
  else char_->dance();
  // Clears the choice first, so that reloadGhost() finds an empty label, hides the ghost and makes
  // the character opaque again.
  if (ghostDropDown) ghostDropDown->set_selectedLabel("");
  reloadGhost();
}

// Collects the names in the order of the folders and keeps the first of each: a "bf" in both
// mods/characters/ and assets/characters/ is listed once. With no mod selected the second path
// amounts to the first again, and the same test drops its names.
void CharacterEditorState::reloadCharacterDropDown() {
  characterList.clear();
  std::vector<std::string> seen;
  const std::string folders[] = {"mods/characters/", "mods/" + Paths::currentModDirectory + "/characters/",
                                 "assets/characters/"};
  for (const std::string& folder : folders) {
    if (!platform::rt::FileSystem::isDirectory(folder)) continue;
    // Sorted by name: a directory's own order differs from one machine to the next.
    for (const std::string& entry : platform::rt::FileSystem::readDirectory(folder)) {
      // Also passes over a file named just ".json", which would leave an empty name. "bf.json" is
      // long enough and gives "bf".
      if (entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      if (platform::rt::FileSystem::isDirectory(folder + entry)) continue;
      std::string name = entry.substr(0, entry.size() - 5);
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      seen.push_back(name);
      characterList.push_back(name);
    }
  }
  charDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(characterList, true));
  charDropDown->set_selectedLabel(daAnim);
}

// Replaces the contents of both characters instead of loading new ones. The text is parsed before
// anything is changed, so an unreadable template leaves the current character alone. fileSession
// is not told to keep the result, so the template counts as unsaved.
void CharacterEditorState::loadTemplate() {
  Value parsed;
  try {
    parsed = platform::rt::Json::parse(TemplateCharacter);
  } catch (const platform::rt::Error& e) {
    RT_TRACE("The character template cannot be read: " + e.get_message());
    return;
  }
  CharacterDefinition definition(parsed.asRecord());
  const std::vector<Character::AnimationDefinitionRef> animations = definition.get_animations();
  for (Character* c : {char_.get(), ghostChar.get()}) {
    // Without this, offsets of the former character's animations would stay in the readout under
    // names that no longer exist.
    c->animOffsets->clear();
    // Both characters get the same entries, so an edit made through an entry is seen by both
    // lists.
    c->animationsArray = animations;
    for (const auto& entry : animations) {
      const auto offsets = entry->get_offsets();
      c->addOffset(entry->get_anim(), entryOr0(offsets, 0), entryOr0(offsets, 1));
    }
    if (!animations.empty()) c->playAnim(animations.front()->get_anim(), true);
    // The values given here and below apply only where the template leaves a field out. The
    // built-in one sets 6.1, so the 4 is not used with it.
    c->singDuration = definition.get_sing_duration().value_or(4);
    c->positionArray = definition.get_position().value_or(std::vector<double>{0, 0});
    c->cameraPosition = definition.get_camera_position().value_or(std::vector<double>{0, 0});
    c->imageFile = definition.get_image().value_or("");
    c->jsonScale = definition.get_scale().value_or(1);
    c->noAntialiasing = definition.get_no_antialiasing();
    c->originalFlipX = definition.get_flip_x();
    c->healthIcon = definition.get_healthicon().value_or("face");
    c->healthColorArray = definition.get_healthbar_colors().value_or(std::vector<int32_t>{161, 161, 161});
    c->set_x(entryOr0(c->positionArray, 0) + OFFSET_X + 100);
    c->set_y(entryOr0(c->positionArray, 1));
  }
  // Comes after the loop because it reads imageFile and animationsArray. The widgets and the
  // readout follow, since they show the finished character.
  reloadCharacterImage();
  reloadCharacterDropDown();
  reloadCharacterOptions();
  resetHealthBarColor();
  updatePointerPos();
  genBoyOffsets();
  // A new character: saved under a name no file has, not over the one that was open.
  if (saveNameInputText) saveNameInputText->set_text(SaveNames::freeName(CHARACTER_FOLDER, "new-character"));
}

// -- Animations page --------------------------------------------------------------------

void CharacterEditorState::addAnimationsUI() {
  // The widgets here work as a form: typing in them changes nothing until Add/Update or Remove is
  // pressed.
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Animations";

  animationInputText = make<FlxUIInputText>(15, 85, 80, std::string(), 8);
  animationNameInputText = make<FlxUIInputText>(animationInputText->get_x(), animationInputText->get_y() + 35, 150,
                                                std::string(), 8);
  animationIndicesInputText = make<FlxUIInputText>(animationNameInputText->get_x(),
                                                   animationNameInputText->get_y() + 40, 250, std::string(), 8);
  animationNameFramerate =
      make<FlxUINumericStepper>(animationInputText->get_x() + 170, animationInputText->get_y(), 1, 24, 0, 240, 0);
  animationLoopCheckBox = make<FlxUICheckBox>(animationNameInputText->get_x() + 170,
                                              animationNameInputText->get_y() - 1, std::nullopt, std::nullopt,
                                              "Should it Loop?", 100);
  animationDropDown = make<FlxUIDropDownMenuCustom>(
      15, animationInputText->get_y() - 55, FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
      Callable::from([this](std::string id) { onPickAnimation(id); }));
  ghostDropDown = make<FlxUIDropDownMenuCustom>(
      animationDropDown->get_x() + 150, animationDropDown->get_y(),
      FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
      Callable::from([this](std::string id) { onPickGhost(id); }));
  auto addUpdate = make<FlxButton>(70, animationIndicesInputText->get_y() + 30, std::string("Add/Update"),
                                   Callable::from([this]() { addUpdateAnimation(); }));
  auto remove = make<FlxButton>(180, animationIndicesInputText->get_y() + 30, std::string("Remove"),
                                Callable::from([this]() { removeAnimation(); }));

  const std::pair<const char*, std::pair<double, double>> labels[] = {
      {"Animations:", {15, 12}},
      {"Animation Ghost:", {165, 12}},
      {"Animation name:", {15, 67}},
      {"Framerate:", {185, 67}},
      {"Animation on .XML/.TXT file:", {15, 102}},
      {"ADVANCED - Animation Indices:", {15, 142}}};
  for (const auto& [text, at] : labels) page->add(make<FlxText>(at.first, at.second, 0, std::string(text)));
  page->add(animationInputText);
  page->add(animationNameInputText);
  page->add(animationIndicesInputText);
  page->add(animationNameFramerate);
  page->add(animationLoopCheckBox);
  page->add(addUpdate);
  page->add(remove);
  // The two lists are added last, so that an opened one is drawn over the fields and buttons.
  page->add(ghostDropDown);
  page->add(animationDropDown);
  UI_characterbox->addGroup(page);
}

// Position in the first list equals position in animationsArray. The ghost list starts with an
// empty entry for "no ghost", so its positions are one higher: with idle and singLEFT, number 2 is
// singLEFT.
void CharacterEditorState::reloadAnimationDropDown() {
  if (!animationDropDown || !char_) return;
  std::vector<std::string> names;
  std::vector<std::string> ghostNames{""};
  for (const auto& entry : char_->animationsArray) {
    names.push_back(entry->get_anim());
    ghostNames.push_back(entry->get_anim());
  }
  // A placeholder only: picking it gives index 0, which onPickAnimation() refuses because the
  // array is empty.
  if (names.empty()) names.push_back("NO ANIMATIONS");
  animationDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(names, true));
  ghostDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(ghostNames, true));
  reloadGhost();
}

// Only copies the entry into the form. It does not play the animation or move curAnim, so the
// arrow keys go on working on the animation that was selected before.
void CharacterEditorState::onPickAnimation(const std::string& id) {
  const int32_t k = idOf(id);
  if (k < 0 || static_cast<size_t>(k) >= char_->animationsArray.size()) return;
  const auto& entry = char_->animationsArray[static_cast<size_t>(k)];
  animationInputText->set_text(entry->get_anim());
  animationNameInputText->set_text(entry->get_name());
  animationLoopCheckBox->set_checked(entry->get_loop());
  animationNameFramerate->set_value(entry->get_fps());
  std::vector<double> indices;
  for (int32_t i : entry->get_indices()) indices.push_back(i);
  std::string list = EditorText::toDisplayString(Value(numberList(indices)));
  // Cuts the enclosing bracket at each end, leaving the comma-separated text that parseIndices()
  // reads.
  animationIndicesInputText->set_text(list.size() >= 2 ? list.substr(1, list.size() - 2) : std::string());
}

void CharacterEditorState::onPickGhost(const std::string& id) {
  const int32_t k = idOf(id);
  // Starts from "no ghost", so the empty entry 0 and an index out of range both end with the ghost
  // hidden and the character opaque.
  ghostChar->set_visible(false);
  char_->set_alpha(1);
  if (k >= 1 && static_cast<size_t>(k) <= char_->animationsArray.size()) {
    ghostChar->set_visible(true);
    // One less than the id, because of the empty first entry.
    ghostChar->playAnim(char_->animationsArray[static_cast<size_t>(k - 1)]->get_anim(), true);
    char_->set_alpha(0.85);
  }
}

// Reads a comma-separated list and drops pieces that are not numbers or are negative: "0,1,x,-2,3"
// gives 0, 1, 3. Text without a comma gives no indices at all, which callers take to mean the
// whole prefix. A single index can be written as "4,".
std::vector<int32_t> CharacterEditorState::parseIndices(const std::string& text) {
  std::vector<int32_t> out;
  const std::string trimmed = EditorText::trimWs(text);
  if (trimmed.find(',') == std::string::npos) return out;
  size_t start = 0;
  // start may equal the length after a trailing comma. The piece is then empty, no further comma
  // is found, and the loop ends.
  while (start <= trimmed.size()) {
    size_t comma = trimmed.find(',', start);
    std::string piece = trimmed.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (auto n = EditorText::parseIntPrefix(piece); n && *n >= 0) out.push_back(*n);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// Replaces by removing and appending, so an updated animation moves to the end: updating idle in
// idle, left, down gives left, down, idle. Offsets survive the update. It returns false, with
// nothing changed, when the name is blank.
bool CharacterEditorState::addUpdateAnimation() {
  const std::string anim = animationInputText->get_text();
  if (EditorText::trimWs(anim).empty()) {
    RT_TRACE("An animation needs a name: nothing was added");
    return false;
  }
  const std::vector<int32_t> indices = parseIndices(animationIndicesInputText->get_text());
  auto& list = char_->animationsArray;
  // Taken before the list changes, as curAnim may stand for a different entry afterwards.
  const std::string current =
      curAnim >= 0 && static_cast<size_t>(curAnim) < list.size() ? list[static_cast<size_t>(curAnim)]->get_anim() : "";
  std::vector<double> offsets{0, 0};
  // The index moves on only when nothing was erased, since the next entry slides into the gap.
  // Duplicates of the name all go, and the last one's offsets are kept.
  for (size_t i = 0; i < list.size();) {
    if (list[i]->get_anim() != anim) {
      ++i;
      continue;
    }
    offsets = list[i]->get_offsets();
    if (char_->animation->getByName(anim)) char_->animation->remove(anim);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  while (offsets.size() < 2) offsets.push_back(0);

  const int32_t fps = roundHalfUp(animationNameFramerate->get_value());
  const bool loop = animationLoopCheckBox->get_checked();
  const std::string prefix = animationNameInputText->get_text();
  auto indexList = make<Array>();
  for (int32_t i : indices) indexList->push(Value(i));
  // The keys are those of the character file, because characterText() writes each entry's record
  // out as it is.
  auto record = Record::of({{"offsets", Value(numberList(offsets))},
                            {"indices", Value(indexList)},
                            {"fps", Value(fps)},
                            {"anim", Value(anim)},
                            {"loop", Value(loop)},
                            {"name", Value(prefix)}});
  if (!indices.empty()) char_->animation->addByIndices(anim, prefix, indices, "", fps, loop);
  else char_->animation->addByPrefix(anim, prefix, fps, loop);
  // Only a new name starts at 0, 0. An updated one already has its offset in the character.
  if (!char_->animOffsets->has(anim)) char_->addOffset(anim, 0, 0);
  list.push_back(make<CharacterAnimationDefinition>(record));

  if (current == anim) {
    if (animationPlayable(*char_, anim)) {
      char_->playAnim(anim, true);
    } else {
      // The updated animation matched no frames, so the first one that has some is played and
      // selected in its place. If there is none, the selection stays.
      for (size_t i = 0; i < list.size(); ++i) {
        if (!animationPlayable(*char_, list[i]->get_anim())) continue;
        char_->playAnim(list[i]->get_anim(), true);
        curAnim = static_cast<int32_t>(i);
        break;
      }
    }
  }
  reloadAnimationDropDown();
  genBoyOffsets();
  RT_VERBOSE("Added/Updated animation: " + anim);
  return true;
}

// Removes the animation named in the form's field, which need not be the one selected with the
// keys. The name has to leave the entries, the controller and the offsets together, or the readout
// and the saved file would disagree.
void CharacterEditorState::removeAnimation() {
  const std::string anim = animationInputText->get_text();
  auto& list = char_->animationsArray;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->get_anim() == anim; });
  if (found == list.end()) return;
  // Asked before the removal, which may clear the name of the current animation. The selection
  // index is not adjusted here: update() checks its range, and handleKeys() wraps it.
  const bool playing = char_->animation->get_name().value_or("") == anim;
  if (char_->animation->getByName(anim)) char_->animation->remove(anim);
  char_->animOffsets->remove(anim);
  list.erase(found);
  if (playing && !list.empty()) char_->playAnim(list.front()->get_anim(), true);
  reloadAnimationDropDown();
  genBoyOffsets();
  RT_VERBOSE("Removed animation: " + anim);
}

// -- Keys and frame ---------------------------------------------------------------------

FlxUIInputText* CharacterEditorState::typingField() {
  // Filled on the first call and kept, so the widgets must all exist by then and must not be
  // replaced later. A non-null result tells update() that someone is typing.
  if (_guarded.empty()) {
    // The steppers' own fields count too: keys typed there must not also
    // move offsets, step animations or leave the editor.
    _guarded = {animationInputText, imageInputText, healthIconInputText, animationNameInputText,
                animationIndicesInputText, saveNameInputText};
    for (const Stepper& s : {singDurationStepper, scaleStepper, positionXStepper, positionYStepper,
                             positionCameraXStepper, positionCameraYStepper, healthColorStepperR, healthColorStepperG,
                             healthColorStepperB, animationNameFramerate})
      if (s) _guarded.push_back(s->get_text_field());
  }
  return TypingGuard::update(_guarded);
}

bool CharacterEditorState::widgetsBusy() const {
  for (const DropDown& list : {charDropDown, animationDropDown, ghostDropDown})
    if (list && list->get_isOpen()) return true;
  return false;
}

// Needs a valid curAnim, which handleKeys() ensures before calling. The offset is written in three
// places: the entry, which is saved, and both characters, which draw with it.
void CharacterEditorState::moveOffset(double dx, double dy) {
  const auto& entry = char_->animationsArray[static_cast<size_t>(curAnim)];
  std::vector<double> offsets = entry->get_offsets();
  if (offsets.size() < 2) offsets = {0, 0};
  offsets[0] += dx;
  offsets[1] += dy;
  entry->set_offsets(offsets);
  const std::string anim = entry->get_anim();
  char_->addOffset(anim, offsets[0], offsets[1]);
  ghostChar->addOffset(anim, offsets[0], offsets[1]);
  // Played without forcing a restart, to show the new offset without sending the animation back to
  // its first frame.
  char_->playAnim(anim, false);
  // The ghost is replayed only when it shows the same animation. In another pose it stays still as
  // a reference to align against.
  if (ghostChar->animation->get_name() && ghostChar->animation->get_name() == char_->animation->get_name())
    ghostChar->playAnim(anim, false);
  genBoyOffsets();
}

// Camera keys come first and work even for a character without animations. Selecting and playing
// need at least one, and moving offsets also needs the lists to be closed.
void CharacterEditorState::handleKeys(double elapsed) {
  auto* camera = FlxG::camera.get();
  if (keyJustPressed(FlxKey::R)) camera->set_zoom(1);
  // The change is proportional to the zoom, so zooming feels even at every level: at zoom 2, a
  // frame of 0.1 seconds adds 0.2. The limits are 0.1 and 3.
  if (keyHeld(FlxKey::E) && camera->get_zoom() < 3) {
    camera->set_zoom(std::min(3.0, camera->get_zoom() + elapsed * camera->get_zoom()));
  }
  if (keyHeld(FlxKey::Q) && camera->get_zoom() > 0.1) {
    camera->set_zoom(std::max(0.1, camera->get_zoom() - elapsed * camera->get_zoom()));
  }
  if (keyHeld(FlxKey::I) || keyHeld(FlxKey::J) || keyHeld(FlxKey::K) || keyHeld(FlxKey::L)) {
    const double step = 500 * elapsed * (keyHeld(FlxKey::SHIFT) ? 4 : 1);
    if (keyHeld(FlxKey::I)) camFollow->set_y(camFollow->get_y() - step);
    else if (keyHeld(FlxKey::K)) camFollow->set_y(camFollow->get_y() + step);
    if (keyHeld(FlxKey::J)) camFollow->set_x(camFollow->get_x() - step);
    else if (keyHeld(FlxKey::L)) camFollow->set_x(camFollow->get_x() + step);
  }
  const int32_t count = static_cast<int32_t>(char_->animationsArray.size());
  if (count == 0) return;
  if (keyJustPressed(FlxKey::W)) curAnim -= 1;
  if (keyJustPressed(FlxKey::S)) curAnim += 1;
  // Wraps at both ends: with 5 animations, -1 becomes 4 and 5 becomes 0. This also brings back an
  // index left past the end by a removal, so it has to stand before the array access below.
  if (curAnim < 0) curAnim = count - 1;
  if (curAnim >= count) curAnim = 0;
  const auto& entry = char_->animationsArray[static_cast<size_t>(curAnim)];
  if (keyJustPressed(FlxKey::S) || keyJustPressed(FlxKey::W) || keyJustPressed(FlxKey::SPACE)) {
    char_->playAnim(entry->get_anim(), true);
    genBoyOffsets();
  }
  // An open list scrolls with the arrows and a stepper's field types them:
  // neither may also move or reset the offset.
  if (widgetsBusy()) return;
  if (keyJustPressed(FlxKey::R)) {
    // R has two effects in one press: the zoom went back to 1 above, and here the selected
    // animation's offset is cleared in the entry and in both characters.
    entry->set_offsets({0, 0});
    char_->addOffset(entry->get_anim(), 0, 0);
    ghostChar->addOffset(entry->get_anim(), 0, 0);
    genBoyOffsets();
  }
  const double m = keyHeld(FlxKey::SHIFT) ? 10 : 1;
  // Left adds to X and Up adds to Y because an offset is subtracted from the position when
  // drawing. With Shift, one press of Left turns {5, 0} into {15, 0}.
  if (keyJustPressed(FlxKey::LEFT)) moveOffset(m, 0);
  if (keyJustPressed(FlxKey::RIGHT)) moveOffset(-m, 0);
  if (keyJustPressed(FlxKey::UP)) moveOffset(0, m);
  if (keyJustPressed(FlxKey::DOWN)) moveOffset(0, -m);
}

// Takes one of three paths: only the base update when there is no character or the editor is being
// left, text entry while a field has the focus, or the shortcuts. Each path runs the base update
// itself, except where leaving or its question ends the frame early.
void CharacterEditorState::update(double elapsed) {
  if (!char_ || _leaving) {
    MusicBeatState::update(elapsed);
    return;
  }
  const std::string* shown = &_shownAnim;
  std::string label;
  if (curAnim >= 0 && static_cast<size_t>(curAnim) < char_->animationsArray.size()) {
    label = char_->animationsArray[static_cast<size_t>(curAnim)]->get_anim();
    if (!animationPlayable(*char_, label)) label += " (ERROR!)";
  }
  // The text is set only when it differs, to avoid drawing it anew each frame. With no valid
  // selection the label is empty.
  if (label != *shown) {
    _shownAnim = label;
    textAnim->set_text(label);
  }

  if (FlxUIInputText* field = typingField()) {
    // Pasting is limited to the real text fields. The steppers' number fields also count as typing
    // but are left out here.
    const bool pastes = field == animationInputText.get() || field == imageInputText.get() ||
                        field == healthIconInputText.get() || field == animationNameInputText.get() ||
                        field == animationIndicesInputText.get() || field == saveNameInputText.get();
    if (pastes && keyHeld(FlxKey::CONTROL) && keyJustPressed(FlxKey::V) && platform::app::Clipboard::get_text()) {
      EditorText::pasteInto(*field);
      // Sent by hand so that a pasted image or icon name reaches the character in the same way as
      // a typed one.
      getEvent(FlxUIInputText::CHANGE_EVENT, Ref<platform::rt::Object>(field), Value(), make<Array>());
    }
    // Gives up the focus, so the shortcuts work again from the next frame on. This frame still
    // returns below, which keeps the same key press from acting twice.
    if (keyJustPressed(FlxKey::ENTER)) field->set_hasFocus(false);
    MusicBeatState::update(elapsed);
    return;
  }

  // While the character list is open, Escape and the shortcuts are held back so that they do not
  // act behind it.
  if (!charDropDown->get_isOpen()) {
    if (keyJustPressed(FlxKey::ESCAPE)) {
      if (char_ && LeavePrompt::leaveOrAsk(*fileSession, characterText(), [this]() { saveCharacter(); },
                                           [this]() { leaveEditor(); }))
        return;
      if (!char_) leaveEditor();
      // Without a question the editor may have been left inside the call above, and then the
      // shortcuts must not run. If the switch failed, leaveEditor() has cleared the flag and the
      // frame carries on.
      if (_leaving) return;
    }
    handleKeys(elapsed);
  }
  // Only on a change: setting a camera's zoom rebuilds its scroll rectangle.
  if (camMenu->get_zoom() != FlxG::camera->get_zoom()) camMenu->set_zoom(FlxG::camera->get_zoom());
  // The ghost has no position controls of its own and is put back on the character each frame.
  ghostChar->set_x(char_->get_x());
  ghostChar->set_y(char_->get_y());
  MusicBeatState::update(elapsed);
}

// Sets the flag first and takes it back if PlayState cannot be reached, so the editor stays usable
// and the mouse pointer visible. Going to the menu also starts its music, when both the sound
// system and the track are there.
void CharacterEditorState::leaveEditor() {
  _leaving = true;
  if (goToPlayState) {
    if (!StateLookup::switchTo("PlayState")) _leaving = false;
  } else {
    MusicBeatState::switchState(make<MasterEditorMenu>());
    if (FlxG::sound)
      if (auto music = Paths::music("freakyMenu")) FlxG::sound->playMusic(Value(music));
  }
  if (_leaving && FlxG::mouse) FlxG::mouse->set_visible(false);
}

// -- Saving -----------------------------------------------------------------------------

std::string CharacterEditorState::characterText() const {
  auto animations = make<Array>();
  for (const auto& entry : char_->animationsArray) animations->push(Value(entry->get_record()));
  auto colours = make<Array>();
  for (int32_t c : char_->healthColorArray) colours->push(Value(c));
  auto doc = Record::of({{"animations", Value(animations)},
                         {"no_antialiasing", Value(char_->noAntialiasing)},
                         {"image", Value(char_->imageFile)},
                         {"position", Value(numberList(char_->positionArray))},
                         {"healthicon", Value(char_->healthIcon)},
                         {"flip_x", Value(char_->originalFlipX)},
                         {"healthbar_colors", Value(colours)},
                         {"camera_position", Value(numberList(char_->cameraPosition))},
                         {"sing_duration", numberValue(char_->singDuration)},
                         {"scale", numberValue(char_->jsonScale)}});
  return platform::rt::Json::stringify(Value(doc), "\t");
}

void CharacterEditorState::saveCharacter() {
  if (_file || !char_) return;  // a dialog is open already
  const std::string data = characterText();
  if (data.empty()) return;
  // The name comes from the "Save as" field, cleaned for use as a file name. daAnim stays as it is
  // until onSaved() reports where the file went.
  const std::string name = SaveNames::clean(saveNameInputText ? saveNameInputText->get_text() : daAnim);
  if (name.empty()) {
    lastNotice = "Type the character's name in \"Save as\" (Settings) first";
    flixel::addons::ui::FileDialogNotice::instance()->show(lastNotice, false);
    return;
  }
  // The name and folder are only what the dialog starts with. The function passed last gets the
  // path and supplies a question about it from SaveNames.
  fileSession->save(data, name + ".json", FileSession::modFolder(CHARACTER_FOLDER), [](const std::string& path) {
    return SaveNames::shadowQuestion(path, CHARACTER_FOLDER, "in every song");
  });
}

void CharacterEditorState::proposeSaveName() {
  if (saveNameInputText) saveNameInputText->set_text(SaveNames::proposal(CHARACTER_FOLDER, daAnim));
}

// Follows the path really chosen: ".../characters/pico.json" puts "pico" in the field and, as the
// folder is named characters, makes it daAnim. For a file saved elsewhere only the field changes,
// since loadChar() could not find it by that name.
void CharacterEditorState::onSaved(const std::string& path) {
  const std::string name = SaveNames::stem(path);
  if (saveNameInputText) saveNameInputText->set_text(name);
  // Saved where the game reads characters: the list offers it at once, as the one being edited.
  const std::string folder = std::filesystem::path(path).parent_path().filename().string();
  if (folder + "/" == CHARACTER_FOLDER && !name.empty()) daAnim = name;
  if (charDropDown) reloadCharacterDropDown();
  updatePresence();
}

// Returns a description of the first problem found, or an empty string when there is none. The
// order goes from the name to the picture to its frame description, so the message names the
// earliest cause.
std::string CharacterEditorState::imageFault(const std::string& image) {
  if (image.empty()) return "the character names no image";
  if (!Paths::isSafeKey("images/" + image)) return "\"images/" + image + "\" lies outside the content folders";
  const std::string kind = Character::atlasKind(image);
  // A texture atlas is accepted here, since the single picture and description file tested below
  // do not apply to it.
  if (kind == "texture") return "";
  const std::string picture = "images/" + image + ".png";
  // Names the selected mod's folder only when there is one, so the message lists just the places
  // that apply.
  const std::string places = std::string(" (looked in ") +
                             (Paths::currentModDirectory.empty() ? "" : "mods/" + Paths::currentModDirectory + "/, ") +
                             "mods/ and assets/)";
  if (!Paths::fileExists(picture, "IMAGE")) return picture + " is missing" + places;
  // A packer atlas needs a .txt and the remaining kind an .xml: for "characters/GF" that is
  // images/characters/GF.xml beside the .png.
  const std::string description = "images/" + image + (kind == "packer" ? ".txt" : ".xml");
  if (!Paths::fileExists(description, "TEXT")) return description + ", the frames of " + picture + ", is missing" + places;
  return "";
}

// Reads the image name from the file of daAnim, because char_->imageFile may hold a substitute.
// When the file cannot be read or its "image" is not text, the character's own value is used.
std::string CharacterEditorState::fileImage() const {
  try {
    const Value image =
        platform::rt::Json::parse(platform::rt::FileSystem::getContent(Character::characterFile(daAnim))).get("image");
    if (image.isString()) return image.asString();
  } catch (const std::exception&) {
    // An unreadable file was said when it was loaded.
  }
  return char_ ? char_->imageFile : std::string();
}

// Says nothing when the image is in order. The message is also kept in lastNotice.
void CharacterEditorState::checkImage(const std::string& image) {
  const std::string fault = imageFault(image);
  if (fault.empty()) return;
  // A name that differs from the one in use means the character loaded with another picture, and
  // the message then says so.
  const bool fellBack = char_ && char_->imageFile != image;
  lastNotice = "The character \"" + daAnim + "\" has no picture: " + fault +
               (fellBack ? "; the default character's is shown" : "");
  RT_TRACE(lastNotice);
  flixel::addons::ui::FileDialogNotice::instance()->show(lastNotice, false);
}

}  // namespace editors

// Registers the members the runtime can reach by name, with "spooky" and true as the constructor's
// defaults. The strings are the lookup keys, so renaming a C++ member need not change them: "char"
// stands for char_, because char is a reserved word in C++.
RT_REFLECT(editors::CharacterEditorState, "editors.CharacterEditorState") {
  using T = editors::CharacterEditorState;
  using platform::rt::Value;
  c.constructor<std::optional<std::string>, bool>({Value("spooky"), Value(true)});
  c.field("char", &T::char_);
  c.field("ghostChar", &T::ghostChar);
  c.field("textAnim", &T::textAnim);
  c.field("curAnim", &T::curAnim);
  c.field("daAnim", &T::daAnim);
  c.field("goToPlayState", &T::goToPlayState);
  c.field("camFollow", &T::camFollow);
  c.field("UI_box", &T::UI_box);
  c.field("UI_characterbox", &T::UI_characterbox);
  c.field("camEditor", &T::camEditor);
  c.field("camHUD", &T::camHUD);
  c.field("camMenu", &T::camMenu);
  c.field("changeBGbutton", &T::changeBGbutton);
  c.field("leHealthIcon", &T::leHealthIcon);
  c.field("characterList", &T::characterList);
  c.field("cameraFollowPointer", &T::cameraFollowPointer);
  c.field("healthBarBG", &T::healthBarBG);
  c.field("healthBarFill", &T::healthBarFill);
  c.field("onPixelBG", &T::onPixelBG);
  c.field("OFFSET_X", &T::OFFSET_X);
  c.field("TemplateCharacter", &T::TemplateCharacter);
  c.field("_file", &T::_file);
  // The one default belongs to the last parameter: a call by name with only asOpponent also
  // rebuilds the offset list.
  c.method("loadChar", &T::loadChar, {Value(true)});
  c.method("reloadBGs", &T::reloadBGs);
  c.method("reloadGhost", &T::reloadGhost);
  c.method("genBoyOffsets", &T::genBoyOffsets);
  c.method("updatePointerPos", &T::updatePointerPos);
  c.method("updatePresence", &T::updatePresence);
  c.method("reloadCharacterDropDown", &T::reloadCharacterDropDown);
  c.method("reloadCharacterImage", &T::reloadCharacterImage);
  c.method("reloadCharacterOptions", &T::reloadCharacterOptions);
  c.method("resetHealthBarColor", &T::resetHealthBarColor);
  c.method("reloadAnimationDropDown", &T::reloadAnimationDropDown);
  c.method("saveCharacter", &T::saveCharacter);
  c.staticMethod("parseIndices", &T::parseIndices);
}
