/*
 * Keeps two lists side by side, mods (what is drawn) and modsList (folder and flag, what is
 * saved); index i means the same folder in both, and the static curSelected points into both.
 * create() fills modsList from ModsList, writes it back, then builds one row of mods per folder
 * still there. After that, update() turns keys into changeSelection(), the buttons call the click
 * methods, which alter the lists in memory, and updatePosition() glides the rows into place.
 * leave() writes the file, then goes to the main menu or restarts the game.
 */
#include "ModsMenuState.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Alphabet.h"
#include "ClientPrefs.h"
#include "DiscordClient.h"
#include "MainMenuState.h"
#include "ModsList.h"
#include "Paths.h"
#include "TitleState.h"
#include "WeekData.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/WeakRef.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::ui::FlxButton;
using flixel::util::FlxColor;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

// Static, so the choice survives closing the screen; create() puts it back to 0 when it lies past
// the last row.
int32_t ModsMenuState::curSelected = 0;
uint32_t ModsMenuState::defaultColor = ModMetadata::DEFAULT_COLOR;

namespace mods_menu {

// In pixels: the distance between two rows, and below it the y where the selected row rests.
constexpr double kRowStep = 225;
constexpr double kRowTop = 200;
// Both are ARGB. fillRect replaces pixels instead of blending, so filling with kClear cuts a hole.
constexpr uint32_t kBlack = 0xFF000000u, kClear = 0x00000000u;

void playScroll(double volume = 1) {
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound("scrollMenu")), volume);
}

// The pointer is borrowed: mod->alphabet owns the line, so it must not be kept after that
// reference is cleared. Null for a null mod or when the cast fails.
Alphabet* nameLine(const Ref<ModMetadata>& mod) { return mod ? mod->alphabet.cast<Alphabet>().get() : nullptr; }

void showAll(const std::vector<Ref<flixel::FlxBasic>>& objects, bool shown) {
  for (const Ref<flixel::FlxBasic>& object : objects)
    if (object) object->set_visible(shown);
}

}  // namespace mods_menu

ModsMenuState::ModsMenuState(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

// Counts up from 0: 3 gives {0, 1, 2}; zero or less gives an empty list.
std::vector<int32_t> ModsMenuState::getIntArray(int32_t count) {
  std::vector<int32_t> list;
  for (int32_t i = 0; i < count; ++i) list.push_back(i);
  return list;
}

// Gives every label point of the button the same offset, so the label does not shift when the
// button changes state.
void ModsMenuState::setAllLabelsOffset(FlxButton& button, double x, double y) {
  for (const auto& point : button.labelOffsets)
    if (point) point->set(x, y);
}

void ModsMenuState::create() {
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  WeekData::setDirectoryFromWeek();
  DiscordClient::changePresence("In the Menus", std::nullopt);

  bg = make<FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);
  bg->scale->set(scaleRatio, scaleRatio);
  bg->screenCenter();

  std::string message = "NO MODS INSTALLED\nPRESS BACK TO EXIT AND INSTALL A MOD";
  if (FlxG::random && FlxG::random->float_(0, 100) < 0.1) message += "\nBITCH.";
  noModsTxt = make<flixel::text::FlxText>(0, 0, FlxG::width, message, 48);
  noModsTxt->setFormat(Paths::font("vcr.ttf"), 32, FlxColor(0xFFFFFFFFu), std::string("center"),
                       flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(mods_menu::kBlack));
  noModsTxt->set_borderSize(2);
  noModsTxt->scrollFactor->set(0, 0);
  add(noModsTxt);
  noModsTxt->screenCenter();
  visibleWhenNoMods.push_back(noModsTxt);

  // Made before the first write, which it reports; added last, to draw above all.
  saveErrorTxt = make<flixel::text::FlxText>(0, FlxG::height - 40, FlxG::width, std::string(), 20);
  saveErrorTxt->setFormat(Paths::font("vcr.ttf"), 20, FlxColor(0xFFFF4040u), std::string("center"),
                          flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(mods_menu::kBlack));
  saveErrorTxt->scrollFactor->set(0, 0);
  saveErrorTxt->set_visible(false);

  for (const ModsList::MenuEntry& entry : ModsList::load()->menuEntries()) addToModsList({entry.folder, entry.enabled});
  // Written before any row is built, so folders that the file did not name yet are listed in it
  // from the first opening on.
  saveTxt();

  selector = make<AttachedSprite>();
  selector->xAdd = -205;
  selector->yAdd = -68;
  selector->alphaMult = 0.5;
  makeSelectorGraphic();
  add(selector);
  visibleWhenHasMods.push_back(selector);

  // Label, x, width, label colour, label x offset, action. The x values leave 20 px between
  // neighbours: TOP spans 880 to 960 and the next button starts at 980. makeButton() calls below
  // pick the entries by index, so the order matters.
  const ButtonSpec specs[] = {
      {"ON", 1120, 50, 0xFFFFFFFFu, -15, &ModsMenuState::clickToggle},
      {"/\\", 1050, 50, mods_menu::kBlack, -15, &ModsMenuState::clickUp},
      {"\\/", 980, 50, mods_menu::kBlack, -15, &ModsMenuState::clickDown},
      {"TOP", 880, 80, mods_menu::kBlack, 0, &ModsMenuState::clickTop},
      {"DISABLE ALL", 690, 170, mods_menu::kBlack, 0, &ModsMenuState::clickDisableAll},
      {"ENABLE ALL", 500, 170, mods_menu::kBlack, 0, &ModsMenuState::clickEnableAll},
  };
  buttonToggle = makeButton(specs[0]);
  buttonUp = makeButton(specs[1]);
  buttonDown = makeButton(specs[2]);
  buttonTop = makeButton(specs[3]);
  buttonDisableAll = makeButton(specs[4]);
  buttonEnableAll = makeButton(specs[5]);

  descriptionTxt = make<flixel::text::FlxText>(148, 0, FlxG::width - 216, std::string(), 32);
  descriptionTxt->setFormat(Paths::font("vcr.ttf"), 32, FlxColor(0xFFFFFFFFu), std::string("left"));
  descriptionTxt->scrollFactor->set(0, 0);
  add(descriptionTxt);
  visibleWhenHasMods.push_back(descriptionTxt);


  // Drops entries whose folder has gone and adds one row for each that stays, which is what makes
  // mods[i] and modsList[i] the same folder. The index does not advance after an erase, because
  // the next entry has moved into its place; the reference to the folder must not be used after
  // the erase either.
  for (size_t i = 0; i < modsList.size();) {
    const std::string& folder = modsList[i].folder;
    if (!ModsList::isPlainFolderName(folder) || !platform::rt::FileSystem::exists("mods/" + folder)) {
      modsList.erase(modsList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    addModRow(make<ModMetadata>(folder));
    ++i;
  }

  if (curSelected >= static_cast<int32_t>(mods.size())) curSelected = 0;
  // Set before changeSelection(), which starts a tween only when the colour differs, so the screen
  // opens in the right colour at once.
  intendedColor = mods.empty() ? defaultColor : mods[static_cast<size_t>(curSelected)]->color;
  bg->set_color(FlxColor(intendedColor));

  changeSelection();
  // The default argument of -1 puts the rows straight at their targets instead of gliding there
  // from y 0.
  updatePosition();
  add(saveErrorTxt);
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  MusicBeatState::create();
}

Ref<FlxButton> ModsMenuState::makeButton(const ButtonSpec& spec) {
  // The screen owns the button and the button owns this callback. A strong reference back to the
  // screen would close the circle and keep all three alive.
  auto weak = platform::rt::WeakRef<ModsMenuState>(this);
  auto action = spec.action;
  auto button = make<FlxButton>(spec.x, 0, std::string(spec.label), Callable::from([weak, action]() {
                                  if (auto screen = weak.lock()) (screen.get()->*action)();
                                }));
  button->setGraphicSize(spec.width, 50);
  // Brings the clickable area in line with the size just set.
  button->updateHitbox();
  add(button);
  buttonsArray.push_back(button);
  visibleWhenHasMods.push_back(button);
  if (auto label = button->get_label()) {
    label->setFormat(Paths::font("vcr.ttf"), 24, FlxColor(spec.labelColor), std::string("center"));
    // Only the two long labels, DISABLE ALL and ENABLE ALL, have this width; the field is made as
    // wide as their button to centre the text over it.
    if (spec.width == 170) label->set_fieldWidth(170);
  }
  setAllLabelsOffset(*button, spec.offsetX, 10);
  return button;
}

void ModsMenuState::addModRow(const Ref<ModMetadata>& mod) {
  mods.push_back(mod);
  // Long names are shrunk to fit: up to 16 bytes keep scale 1, 32 give 16 / 32 = 0.5. The minimum
  // of 1 keeps an empty name from dividing by zero.
  const double length = static_cast<double>(std::max<size_t>(mod->name.size(), 1));
  auto line = make<Alphabet>(0, 0, mod->name, true, false, 0.05, std::min(16 / length, 1.0));
  line->set_x(310);
  add(line);
  mod->alphabet = line;

  auto icon = make<AttachedSprite>();
  loadIcon(*icon, mod->folder);
  icon->sprTracker = line;
  // Uses the width that loadIcon() has just set, so the icon must be loaded before this line.
  icon->xAdd = -icon->get_width() - 30;
  icon->yAdd = -45;
  add(icon);
  mod->icon = icon;
}

// Plays pack.png as a looping strip of square frames at 10 frames a second. An unreadable file is
// traced and leaves bitmap null, which falls through to the placeholder just as a frame count of 0
// does, so a bad icon never stops the menu from opening.
void ModsMenuState::loadIcon(AttachedSprite& icon, const std::string& folder) {
  const std::string path = "mods/" + folder + "/pack.png";
  const int32_t frames = ModMetadata::iconFrameCount(folder);
  if (frames > 0) {
    Ref<platform::display::BitmapData> bitmap;
    try {
      bitmap = platform::display::BitmapData::fromFile(path);
    } catch (const platform::rt::Error& e) {
      RT_TRACE("The icon \"" + path + "\" cannot be read: " + e.get_message());
    }
    if (bitmap) {
      icon.loadGraphic(bitmap, true, ModMetadata::ICON_FRAME_SIZE, ModMetadata::ICON_FRAME_SIZE);
      icon.animation->add("icon", getIntArray(frames), 10, true);
      icon.animation->play(std::string("icon"));
      return;
    }
  }
  // No icon, or one smaller than a frame: the placeholder.
  icon.loadGraphic(Paths::image("unknownMod"));
}

// The first row for a folder wins; a later one is ignored together with its flag.
void ModsMenuState::addToModsList(const ModRow& row) {
  for (const ModRow& existing : modsList)
    if (existing.folder == row.folder) return;
  modsList.push_back(row);
}

// The line break goes between rows, not after the last: A on and B off give "A|1", a break, "B|0".
// No rows give an empty text.
std::string ModsMenuState::listText() const {
  std::string text;
  for (size_t i = 0; i < modsList.size(); ++i) {
    if (i) text += '\n';
    text += modsList[i].folder + "|" + (modsList[i].enabled ? "1" : "0");
  }
  return text;
}

// Catches the write error here, so callers go on either way. A later successful write hides the
// message of an earlier failure.
bool ModsMenuState::saveTxt() {
  try {
    platform::rt::FileSystem::saveContent(ModsList::FILE_NAME, listText());
  } catch (const platform::rt::Error& e) {
    const std::string message = std::string("The mods list \"") + ModsList::FILE_NAME + "\" could not be saved: " +
                                e.get_message();
    RT_TRACE(message);
    if (saveErrorTxt) {
      saveErrorTxt->set_text(message);
      saveErrorTxt->set_visible(true);
    }
    return false;
  }
  if (saveErrorTxt) saveErrorTxt->set_visible(false);
  return true;
}

void ModsMenuState::makeSelectorGraphic() {
  // The last argument asks for a graphic of its own. The pixels are edited below, and a cached
  // graphic shared with other sprites would change with them.
  selector->makeGraphic(1100, 450, FlxColor(mods_menu::kBlack), true);
  auto pixels = selector->get_pixels();
  if (!pixels) return;
  const double w = pixels->get_width(), h = pixels->get_height(), c = cornerSize;
  platform::geom::Rectangle stripe(0, 190, w, 5);
  pixels->fillRect(&stripe, mods_menu::kClear);
  const struct {
    bool right, bottom;
  } corners[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  // Each corner is first cleared as a whole square, then drawCircleCornerOnSelector() paints the
  // rounded part back in. The other order would wipe out the curve.
  for (const auto& corner : corners) {
    platform::geom::Rectangle square(corner.right ? w - c : 0, corner.bottom ? h - c : 0, c, c);
    pixels->fillRect(&square, mods_menu::kClear);
    drawCircleCornerOnSelector(corner.right, corner.bottom);
  }
  // Tells the sprite that its pixels changed, so that the edit shows.
  selector->dirty = true;
}

// Paints one corner as seven strips, a staircase for a curve. On the left, left + width is 11 in
// every strip, so each reaches the inner edge of the cleared square; on the right they start at
// that edge instead. The table is drawn for a cornerSize of 11 and must change with it.
void ModsMenuState::drawCircleCornerOnSelector(bool rightSide, bool bottomSide) {
  auto pixels = selector ? selector->get_pixels() : nullptr;
  if (!pixels) return;
  const double w = pixels->get_width(), h = pixels->get_height();
  double b = bottomSide ? h - 1 - 2 : 0;
  const struct {
    double left, d, width, height;
  } rects[] = {{1, 8, 10, 3}, {2, 6, 9, 2}, {3, 5, 8, 1}, {4, 4, 7, 1}, {5, 3, 6, 1}, {6, 2, 5, 1}, {8, 1, 3, 1}};
  for (size_t i = 0; i < std::size(rects); ++i) {
    const auto& r = rects[i];
    platform::geom::Rectangle area(rightSide ? w - cornerSize : r.left, std::trunc(std::abs(b - r.d)), r.width,
                                   r.height);
    pixels->fillRect(&area, mods_menu::kBlack);
    // Strips are filled downwards from their y, so the thicker ones need a shift when mirrored to
    // the bottom. With h 450, b starts at 447: strip one covers 439 to 441, b becomes 448 and
    // strip two covers 442 to 443, then b stays 449 and strip three is row 444. No gap or overlap
    // is left.
    if (bottomSide && i < 2) b += 1;
  }
}

void ModsMenuState::updatePosition(double elapsed) {
  // The share of the remaining way covered in this frame: 1/60 s gives 0.2. The upper limit of 1,
  // reached from 1/12 s on, keeps a slow frame from overshooting.
  const double f = std::clamp(elapsed * 12, 0.0, 1.0);
  for (size_t i = 0; i < mods.size(); ++i) {
    Alphabet* line = mods_menu::nameLine(mods[i]);
    if (!line) continue;
    const int32_t index = static_cast<int32_t>(i);
    double target = (index - curSelected) * mods_menu::kRowStep + mods_menu::kRowTop;
    // Rows below the selected one move down a further step to make room for its description and
    // buttons. With row 1 selected, rows 0, 1 and 2 aim at -25, 200 and 650.
    if (index > curSelected) target += mods_menu::kRowStep;
    line->set_y(elapsed == -1 ? target : line->y + (target - line->y) * f);
    if (index != curSelected) continue;
    if (descriptionTxt) descriptionTxt->set_y(line->y + 160);
    for (const Ref<FlxButton>& button : buttonsArray) button->set_y(line->y + 320);
  }
}

// Members are drawn in list order, so removing and adding again puts the object on top. The true
// takes its slot out as well, so no empty slot is left behind.
void ModsMenuState::bringToFront(const Ref<flixel::FlxBasic>& object) {
  if (!object) return;
  remove(object, true);
  add(object);
}

// Moves the selection by change, wrapping at both ends, and refreshes everything that depends on
// it; 0 refreshes only. With no mods it swaps the visible groups and returns before any index is
// used.
void ModsMenuState::changeSelection(int32_t change) {
  if (mods.empty()) {
    mods_menu::showAll(visibleWhenHasMods, false);
    mods_menu::showAll(visibleWhenNoMods, true);
    return;
  }
  mods_menu::showAll(visibleWhenHasMods, true);
  mods_menu::showAll(visibleWhenNoMods, false);

  const int32_t count = static_cast<int32_t>(mods.size());
  curSelected += change;
  if (curSelected < 0) curSelected = count - 1;
  else if (curSelected >= count) curSelected = 0;
  const Ref<ModMetadata>& mod = mods[static_cast<size_t>(curSelected)];

  // Compares with the target colour, not the one on screen, so moving between mods of equal colour
  // leaves a running tween alone. The old tween is cancelled first, or two would write to bg at
  // once.
  if (mod->color != intendedColor) {
    if (colorTween) colorTween->cancel();
    intendedColor = mod->color;
    auto weak = platform::rt::WeakRef<ModsMenuState>(this);
    colorTween = flixel::tweens::FlxTween::color(
        bg, 1, bg->get_color().bits(), intendedColor,
        platform::rt::Record::of({{"onComplete", Callable::from([weak](Value) {
                                     if (auto screen = weak.lock()) screen->colorTween = nullptr;
                                   })}}));
  }
  mods_menu::playScroll();

  for (const Ref<ModMetadata>& other : mods)
    if (Alphabet* line = mods_menu::nameLine(other)) line->set_alpha(0.6);
  Alphabet* line = mods_menu::nameLine(mod);
  if (line) line->set_alpha(1);
  selector->sprTracker = Ref<FlxSprite>(line);
  std::string description = mod->description;
  if (mod->restart) {
    description += " (This will restart the game)";
    // Never set back: passing over such a mod once is enough for leave() to restart the game.
    needaReset = true;
  }
  descriptionTxt->set_text(description);

  // The order of these calls is the drawing order: panel, description, name, icon, then the
  // buttons on top.
  bringToFront(selector);
  bringToFront(descriptionTxt);
  bringToFront(Ref<flixel::FlxBasic>(line));
  bringToFront(mod->icon);
  for (const Ref<FlxButton>& button : buttonsArray) bringToFront(button);
  updateButtonToggle();
}

// Reads the flag from modsList, so call it after every change of the selection or of a flag. An
// index outside the list is ignored.
void ModsMenuState::updateButtonToggle() {
  if (!buttonToggle || curSelected < 0 || static_cast<size_t>(curSelected) >= modsList.size()) return;
  const bool on = modsList[static_cast<size_t>(curSelected)].enabled;
  buttonToggle->set_text(std::string(on ? "ON" : "OFF"));
  buttonToggle->set_color(FlxColor(on ? 0xFF008000u : 0xFFFF0000u));
}

// Moves the selected mod one place (change is -1 or 1) and makes the same move in both lists.
// Lists of unequal size are refused, since their indexes would no longer match.
void ModsMenuState::moveMod(int32_t change) {
  const int32_t count = static_cast<int32_t>(mods.size());
  if (count < 2 || static_cast<int32_t>(modsList.size()) != count) return;
  const int32_t p = curSelected + change;
  if (p < 0) {
    // The first row moved up goes to the end and the others close up: A, B, C becomes B, C, A. The
    // branch below does the reverse for the last row.
    std::rotate(modsList.begin(), modsList.begin() + 1, modsList.end());
    std::rotate(mods.begin(), mods.begin() + 1, mods.end());
  } else if (p >= count) {
    std::rotate(modsList.rbegin(), modsList.rbegin() + 1, modsList.rend());
    std::rotate(mods.rbegin(), mods.rbegin() + 1, mods.rend());
  } else {
    std::swap(modsList[static_cast<size_t>(curSelected)], modsList[static_cast<size_t>(p)]);
    std::swap(mods[static_cast<size_t>(curSelected)], mods[static_cast<size_t>(p)]);
  }
  // The selection takes the same step, wrap included, so it stays on the mod that was moved.
  changeSelection(change);
}

// Changes the flag in memory only; the file follows when leave() saves.
void ModsMenuState::clickToggle() {
  if (curSelected < 0 || static_cast<size_t>(curSelected) >= modsList.size()) return;
  modsList[static_cast<size_t>(curSelected)].enabled = !modsList[static_cast<size_t>(curSelected)].enabled;
  updateButtonToggle();
  mods_menu::playScroll(0.6);
}

void ModsMenuState::clickUp() {
  moveMod(-1);
  mods_menu::playScroll(0.6);
}

void ModsMenuState::clickDown() {
  moveMod(1);
  mods_menu::playScroll(0.6);
}

void ModsMenuState::clickTop() {
  // The count is taken from curSelected once, because each moveMod() lowers it. Single steps keep
  // the order of the others: with C selected, A, B, C becomes A, C, B and then C, A, B.
  for (int32_t i = curSelected; i > 0; --i) moveMod(-1);
  mods_menu::playScroll(0.6);
}

void ModsMenuState::clickDisableAll() {
  for (ModRow& row : modsList) row.enabled = false;
  updateButtonToggle();
  mods_menu::playScroll(0.6);
}

void ModsMenuState::clickEnableAll() {
  for (ModRow& row : modsList) row.enabled = true;
  updateButtonToggle();
  mods_menu::playScroll(0.6);
}

// Saves before either way out, so the next screen or the restarted game reads the new list.
void ModsMenuState::leave() {
  _leaving = true;
  if (colorTween) colorTween->cancel();
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound("cancelMenu")));
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
  saveTxt();
  if (!needaReset) {
    MusicBeatState::switchState(make<MainMenuState>());
    return;
  }
  // Statics outlive the state objects, so these are cleared by hand before the restart.
  TitleState::initialized = false;
  TitleState::closedState = false;
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->fadeOut(0.3);
  // The front end calls back once, when the last camera has faded.
  if (FlxG::cameras) FlxG::cameras->fade(mods_menu::kBlack, 0.5, false, Callable::from([]() { FlxG::resetGame(); }));
  else FlxG::resetGame();
}

void ModsMenuState::update(double elapsed) {
  if (noModsTxt && noModsTxt->get_visible()) {
    // The sine is kept in degrees and grows by 180 a second: the text starts opaque, is gone at 90
    // degrees after half a second and is back at 180.
    noModsSine += 180 * elapsed;
    noModsTxt->set_alpha(1 - std::sin(noModsSine * M_PI / 180));
  }
  if (Ref<Controls> controls = get_controls()) {
    // The fade before a restart takes half a second, and _leaving keeps a second BACK in that time
    // from saving and leaving again.
    if (canExit && !_leaving && controls->get_BACK()) leave();
    if (controls->get_UI_UP_P()) changeSelection(-1);
    if (controls->get_UI_DOWN_P()) changeSelection(1);
  }
  updatePosition(elapsed);
  MusicBeatState::update(elapsed);
}

void ModsMenuState::destroy() {
  // Cancelled first, so the tween does not go on colouring a background that is being torn down.
  if (colorTween) colorTween->cancel();
  colorTween = nullptr;
  for (const Ref<ModMetadata>& mod : mods) {
    // The metadata may be held elsewhere; clearing these keeps it from holding the row's sprites.
    mod->alphabet = nullptr;
    mod->icon = nullptr;
  }
  mods.clear();
  visibleWhenHasMods.clear();
  visibleWhenNoMods.clear();
  buttonsArray.clear();
  bg = nullptr;
  noModsTxt = descriptionTxt = saveErrorTxt = nullptr;
  selector = nullptr;
  buttonDown = buttonTop = buttonDisableAll = buttonEnableAll = buttonUp = buttonToggle = nullptr;
  MusicBeatState::destroy();
}

// Makes the members reachable by name at run time. The defaults given here, 0 for changeSelection
// and -1 for updatePosition, repeat those in the class declaration and must change with them.
RT_REFLECT(ModsMenuState, "ModsMenuState") {
  using T = ModsMenuState;
  c.constructor<Ref<flixel::addons::transition::TransitionData>, Ref<flixel::addons::transition::TransitionData>>(
      {Value(), Value()});
  c.staticField("curSelected", &T::curSelected);
  c.staticField("defaultColor", &T::defaultColor);
  c.field("mods", &T::mods);
  c.field("bg", &T::bg);
  c.field("intendedColor", &T::intendedColor);
  c.field("colorTween", &T::colorTween);
  c.field("noModsTxt", &T::noModsTxt);
  c.field("selector", &T::selector);
  c.field("descriptionTxt", &T::descriptionTxt);
  c.field("needaReset", &T::needaReset);
  c.field("buttonToggle", &T::buttonToggle);
  c.field("buttonUp", &T::buttonUp);
  c.field("buttonDown", &T::buttonDown);
  c.field("buttonTop", &T::buttonTop);
  c.field("buttonDisableAll", &T::buttonDisableAll);
  c.field("buttonEnableAll", &T::buttonEnableAll);
  c.field("noModsSine", &T::noModsSine);
  c.field("canExit", &T::canExit);
  c.field("cornerSize", &T::cornerSize);
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("updatePosition", &T::updatePosition, {-1.0});
  c.method("moveMod", &T::moveMod);
  c.method("saveTxt", &T::saveTxt);
  c.method("updateButtonToggle", &T::updateButtonToggle);
  c.staticMethod("getIntArray", &T::getIntArray);
}
