/*
 * Builds a page of setting rows and keeps what is on screen in step with the selected row.
 * constructed() adds the layers in drawing order, then buildRow() makes one label per option plus
 * a check box or a value text, so the options must be in optionsArray by then. changeSelection()
 * is where the highlight, the description, its box and curOption are set together. update() turns
 * key presses into those calls and hands the selected row to updateRowInput(), while draw() clips
 * the rows each frame against _listTop and the box's top. A label's index in grpOptions is its
 * option's index; boxes and values carry that index in their ID instead.
 */
#include "options/BaseOptionsMenu.h"

#include <algorithm>
#include <cmath>

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using flixel::util::FlxAxes;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

namespace {

// A font file in the mod folder wins when it exists on disk; otherwise the bundled one is used.
std::string descriptionFont() {
  const std::string modFont = Paths::modFolders("fonts/vcr.ttf");
  return Paths::existsOnDisk(modFont) ? modFont : std::string("assets/fonts/vcr.ttf");
}

// The description's box reaches this far past its text (top, then bottom),
// and keeps this clear of the row above it.
constexpr double kBoxTop = 10, kBoxBottom = 15, kClearOfTheRow = 2;

// Where the top of the sprite's frame is drawn on the screen.
double drawnTopOf(flixel::FlxSprite& sprite) {
  auto at = sprite.getScreenPosition();
  // Scaling works about the origin, so a shrunk sprite's top moves down: with origin y 20 and
  // scale 0.5 it is drawn 10 lower. The point goes back to its pool only after its y has been
  // read.
  const double top = at->y - sprite.offset->y + sprite.origin->y * (1 - sprite.scale->y);
  at->put();
  return top;
}

// The lowest visible pixel the sprite draws, on the screen (its top when it
// draws none).
double inkBottomOf(flixel::FlxSprite& sprite) {
  // Scans the frame's pixels from the bottom row up and stops at the first one whose alpha, the
  // top byte, is not zero. The + 1 gives that pixel's lower edge: top 40, frame offset 5, ink in
  // row 9 and scale 0.6 give 40 + 15 * 0.6 = 49.
  const auto& frame = sprite.get_frame();
  const double top = drawnTopOf(sprite);
  auto* parent = frame ? frame->get_parent() : nullptr;
  if (!parent || !parent->bitmap || !frame->frame) return top;
  const platform::display::BitmapData& pixels = *parent->bitmap;
  const auto& r = *frame->frame;
  for (int32_t y = static_cast<int32_t>(r.height) - 1; y >= 0; --y)
    for (int32_t x = 0; x < static_cast<int32_t>(r.width); ++x)
      if (pixels.getPixel32(static_cast<int32_t>(r.x) + x, static_cast<int32_t>(r.y) + y) >> 24)
        return top + (frame->offset->y + y + 1) * sprite.scale->y;
  return top;
}

// Shows only what the sprite draws between two heights of the screen.
void showBetween(flixel::FlxSprite& sprite, double top, double bottom) {
  // Turns the two screen heights into frame pixels and clips to them. A frame 60 high at scale
  // 0.5, drawn from 100 to 130 and shown between 110 and 125, keeps pixels 20 to 50.
  const double scale = sprite.scale->y;
  if (scale <= 0 || sprite.frameHeight <= 0) return;
  const double drawnTop = drawnTopOf(sprite), height = sprite.frameHeight;
  // Rounding goes inwards, up for the start and down for the end, so a partly covered pixel is not
  // drawn past either edge. The end is clamped to no less than the start, so a sprite wholly
  // outside gets a clip of height 0 rather than a negative one.
  const double from = std::clamp(std::ceil((top - drawnTop) / scale), 0.0, height);
  const double to = std::clamp(std::floor((bottom - drawnTop) / scale), from, height);
  const auto& clip = sprite.get_clipRect();
  if (from == 0 && to == height) {
    if (clip) sprite.set_clipRect(nullptr);
    return;
  }
  // draw() comes here every frame; an unchanged clip is kept so that a resting row does not
  // allocate a new rectangle each time.
  if (clip && clip->y == from && clip->height == to - from && clip->width == sprite.frameWidth) return;
  sprite.set_clipRect(make<flixel::math::FlxRect>(0, from, sprite.frameWidth, to - from));
}

// Each glyph is a sprite of its own with its own frame, so a line is cut glyph by glyph.
void showLineBetween(Alphabet& line, double top, double bottom) {
  for (const Ref<AlphaCharacter>& glyph : line.group->members)
    if (glyph) showBetween(*glyph, top, bottom);
}

}  // namespace

void BaseOptionsMenu::addOption(Ref<Option> option) { optionsArray.push_back(std::move(option)); }

void BaseOptionsMenu::constructed() {
  MusicBeatSubstate::constructed();
  // The defaults must be filled in before the presence text and the title sprite below read them.
  if (title.empty()) title = "Options";
  if (rpcTitle.empty()) rpcTitle = "Options Menu";
  DiscordClient::changePresence(rpcTitle, std::nullopt);

  bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->set_color(FlxColor(0xFFEA71FDu));
  bg->setGraphicSize(platform::rt::toInt32(bg->get_width() * 1.1));
  // The hitbox has to take the enlarged size before screenCenter() uses it, or the picture would
  // be centred by its old size.
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);

  // The groups are added while still empty to fix their place in the drawing order: over the
  // background and under the description's box, the title and the description. buildRow() fills
  // them later.
  grpOptions = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpOptions);
  grpTexts = make<flixel::group::FlxTypedGroup<AttachedText>>();
  add(grpTexts);
  checkboxGroup = make<flixel::group::FlxTypedGroup<CheckboxThingie>>();
  add(checkboxGroup);

  descBox = make<flixel::FlxSprite>();
  // One pixel is enough, as changeSelection() stretches it to the size of the text.
  descBox->makeGraphic(1, 1, FlxColor(0xFF000000u));
  descBox->set_alpha(0.6);
  add(descBox);

  titleText = make<Alphabet>(0, 0, title, true, false, 0, 0.6);
  titleText->set_x(titleText->x + 60);
  titleText->set_y(titleText->y + 40);
  titleText->set_alpha(0.4);
  add(titleText);
  // The lowest ink of all the title's glyphs decides, rounded up and with one pixel to spare: ink
  // ending at 88.4 starts the list at 90.
  _listTop = titleText->y;
  for (const Ref<AlphaCharacter>& glyph : titleText->group->members)
    if (glyph) _listTop = std::max(_listTop, std::ceil(inkBottomOf(*glyph)) + 1);

  descText = make<flixel::text::FlxText>(50, 600, 1180, std::string(), 32);
  descText->setFormat(descriptionFont(), 32, FlxColor(0xFFFFFFFFu), std::string("center"),
                      flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  descText->scrollFactor->set(0, 0);
  descText->set_borderSize(2.4);
  add(descText);

  // The rows come last because the calls after them need every sprite above to exist.
  // changeSelection() with no step fills in the description and the highlight for the starting
  // row.
  for (size_t i = 0; i < optionsArray.size(); ++i) buildRow(static_cast<int32_t>(i), optionsArray[i]);
  changeSelection();
  reloadCheckboxes();
}

// Adds exactly one label for every option, whatever its type, which keeps the indices of
// grpOptions and optionsArray equal. The type decides only what stands beside the label.
void BaseOptionsMenu::buildRow(int32_t i, const Ref<Option>& option) {
  auto label = make<Alphabet>(0, 70 * i, option->name, false, false);
  label->isMenuItem = true;
  label->set_x(label->x + 300);
  label->xAdd = 200;
  label->targetY = i;
  grpOptions->add(label);

  if (option->get_type() == "bool") {
    label->set_maxWidth(Alphabet::menuLineRoom(label->xAdd));
    auto box = make<CheckboxThingie>(label->x - 105, label->y, option->getValue() == Value(true));
    box->sprTracker = label;
    // The box's place in its group counts bool rows only, so the ID records the option it belongs
    // to: with a number row first and a bool row second, the group's member 0 has ID 1.
    box->ID = i;
    checkboxGroup->add(box);
  } else {
    // Rows with a value start 80 further left, at 220 instead of 300, and xAdd shrinks by the same
    // amount.
    label->set_x(label->x - 80);
    label->xAdd -= 80;
    auto value = make<AttachedText>(option->getValue().toString(), label->get_width() + 80);
    value->fitBeside(*label, 80);
    value->sprTracker = label;
    value->copyAlpha = true;
    value->ID = i;
    grpTexts->add(value);
    // The option gets its text object here, before updateTextFrom() below sets the text.
    option->setChild(value);
  }
  // The first row that asks for the preview creates it and later rows share it. It starts hidden
  // until changeSelection() shows it.
  if (option->showBoyfriend && !boyfriend) reloadBoyfriend();
  updateTextFrom(option);
}

// A step past either end lands on the opposite end, however long the step: in five rows, -1 from
// row 0 gives 4, and +4 from row 3 gives 0. A step of 0 refreshes the page without moving.
void BaseOptionsMenu::changeSelection(int32_t change) {
  if (optionsArray.empty()) return;
  const int32_t count = static_cast<int32_t>(optionsArray.size());
  curSelected += change;
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  const Ref<Option>& row = optionsArray[static_cast<size_t>(curSelected)];

  // The text has to be set and placed first, since the box below takes its position and size from
  // it.
  descText->set_text(row->description);
  placeDescription();

  int32_t k = 0;
  for (const Ref<Alphabet>& label : grpOptions->members) {
    // Targets are relative to the selection: with row 2 selected, rows 0 to 3 get -2, -1, 0 and 1.
    label->targetY = k++ - curSelected;
    label->set_alpha(label->targetY == 0 ? 1 : 0.6);
  }
  for (const Ref<AttachedText>& text : grpTexts->members) text->set_alpha(text->ID == curSelected ? 1 : 0.6);

  // The box reaches 10 past the text on the left and right, so a text 1180 wide and 40 high gets a
  // box of 1200 by 65.
  descBox->setPosition(descText->x - 10, descText->y - kBoxTop);
  descBox->setGraphicSize(platform::rt::toInt32(descText->get_width() + 20),
                          platform::rt::toInt32(descText->get_height() + kBoxTop + kBoxBottom));
  descBox->updateHitbox();

  if (boyfriend) boyfriend->set_visible(row->showBoyfriend);
  curOption = row;
  CoolUtil::playMenuSound("scrollMenu");
}

void BaseOptionsMenu::placeDescription() {
  // Starting again from the centre keeps repeated calls from adding up: on a screen 720 high, a
  // text 40 high always starts at 340 + 270 = 610.
  descText->screenCenter(FlxAxes::Y);
  descText->set_y(descText->y + 270);
  const size_t next = static_cast<size_t>(curSelected) + 1;
  if (next >= grpOptions->members.size()) return;
  // The next row's glyphs stand on the line they sit on, however far it
  // has glided yet.
  const Alphabet& row = *grpOptions->members[next];
  // How far the lowest glyph of the next row reaches below that row's own y.
  double below = 0;
  for (const Ref<AlphaCharacter>& glyph : row.group->members)
    if (glyph) below = std::max(below, glyph->y + glyph->get_height() - row.y);
  // The text's y at which the box's top edge, kBoxTop above the text, still leaves the gap under
  // the next row.
  const double clear = row.menuSlotY(1) + below + kClearOfTheRow + kBoxTop;
  const double lowest = flixel::FlxG::height - descText->get_height() - kBoxBottom;
  const double placed = descText->y;
  // Both bounds are at least the usual place, so the text only ever moves down, and the screen's
  // edge wins over the row. With placed 610 and lowest 665, a clear of 630 gives 630 and one of
  // 680 gives 665.
  descText->set_y(std::min(std::max(placed, clear), std::max(placed, lowest)));
}

void BaseOptionsMenu::keepRowsInTheList() {
  // Read anew each time, because the box moves and grows with the description.
  const double bottom = descBox->y;
  for (const Ref<Alphabet>& label : grpOptions->members)
    if (label) showLineBetween(*label, _listTop, bottom);
  for (const Ref<AttachedText>& value : grpTexts->members)
    if (value) showLineBetween(*value, _listTop, bottom);
  for (const Ref<CheckboxThingie>& box : checkboxGroup->members)
    if (box) showBetween(*box, _listTop, bottom);
}

void BaseOptionsMenu::draw() {
  // Clipping happens right before drawing, so it uses the positions this frame really shows. The
  // test covers a page whose sprites are not built yet or are already released.
  if (grpOptions && descBox) keepRowsInTheList();
  MusicBeatSubstate::draw();
}

void BaseOptionsMenu::updateTextFrom(const Ref<Option>& option) { option->set_text(option->valueText()); }

// Replaces the preview character with a newly built one and carries over whether the old one was
// showing. The old one leaves the page before it is destroyed, so the page does not go on updating
// or drawing it.
void BaseOptionsMenu::reloadBoyfriend() {
  bool wasVisible = false;
  if (boyfriend) {
    wasVisible = boyfriend->get_visible();
    boyfriend->kill();
    remove(boyfriend);
    boyfriend->destroy();
  }
  boyfriend = make<Character>(840, 170, std::string("bf"), true);
  boyfriend->setGraphicSize(platform::rt::toInt32(boyfriend->get_width() * 0.75));
  boyfriend->updateHitbox();
  boyfriend->dance();
  // Position 1 puts it over the background and under the rows.
  insert(1, boyfriend);
  boyfriend->set_visible(wasVisible);
}

void BaseOptionsMenu::reloadCheckboxes() {
  for (const Ref<CheckboxThingie>& box : checkboxGroup->members) {
    // The ID indexes optionsArray directly, so a box without a matching option is passed over.
    if (box->ID < 0 || box->ID >= static_cast<int32_t>(optionsArray.size())) continue;
    box->set_daValue(optionsArray[static_cast<size_t>(box->ID)]->getValue() == Value(true));
  }
}

void BaseOptionsMenu::resetRows() {
  for (const Ref<Option>& row : optionsArray) {
    // Each callback runs straight after its own row is restored, so it may still see old values in
    // later rows. The check boxes are read once all callbacks are done.
    restoreRow(*row);
    row->change();
  }
  CoolUtil::playMenuSound("cancelMenu");
  reloadCheckboxes();
}

void BaseOptionsMenu::update(double elapsed) {
  Ref<Controls> c = get_controls();
  if (c && curOption) {
    if (c->get_UI_UP_P()) changeSelection(-1);
    if (c->get_UI_DOWN_P()) changeSelection(1);
    if (c->get_BACK()) {
      close();
      CoolUtil::playMenuSound("cancelMenu");
    }
  }
  // Runs after the selection keys, so a row chosen in this frame already takes this frame's input.
  // close() above does not end the function.
  updateRowInput(c.get(), curOption.get(), elapsed);
  // The dance is started again whenever its animation has run out.
  if (boyfriend && boyfriend->animation->get_finished()) boyfriend->dance();
  MusicBeatSubstate::update(elapsed);
}

void BaseOptionsMenu::destroy() {
  // The options are not sprites in the page's groups, so the page destroys them itself; for its
  // sprites it only drops its references before the base class cleans up.
  for (const Ref<Option>& row : optionsArray) row->destroy();
  optionsArray.clear();
  curOption = nullptr;
  grpOptions = nullptr;
  checkboxGroup = nullptr;
  grpTexts = nullptr;
  boyfriend = nullptr;
  bg = descBox = nullptr;
  descText = nullptr;
  titleText = nullptr;
  MusicBeatSubstate::destroy();
}

}  // namespace options

RT_REFLECT(options::BaseOptionsMenu, "options.BaseOptionsMenu") {
  using T = options::BaseOptionsMenu;
  c.constructor<>();
  c.field("curOption", &T::curOption);
  c.field("curSelected", &T::curSelected);
  c.field("optionsArray", &T::optionsArray);
  c.field("grpOptions", &T::grpOptions);
  c.field("checkboxGroup", &T::checkboxGroup);
  c.field("grpTexts", &T::grpTexts);
  c.field("boyfriend", &T::boyfriend);
  c.field("descBox", &T::descBox);
  c.field("descText", &T::descText);
  c.field("title", &T::title);
  c.field("rpcTitle", &T::rpcTitle);
  // These three are inherited, so their member pointers have a base class's type, and the value
  // type is spelled out.
  c.field<int32_t>("nextAccept", &T::nextAccept);
  c.field<double>("holdTime", &T::holdTime);
  c.field<double>("holdValue", &T::holdValue);
  c.method("addOption", &T::addOption);
  // A default argument is lost through a member pointer, so the 0 is repeated here and must match
  // the header.
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("updateTextFrom", &T::updateTextFrom);
  // The cast picks the overload that takes no arguments.
  c.method("clearHold", static_cast<void (T::*)()>(&T::clearHold));
  c.method("reloadBoyfriend", &T::reloadBoyfriend);
  c.method("reloadCheckboxes", &T::reloadCheckboxes);
  c.method("update", &T::update);
}
