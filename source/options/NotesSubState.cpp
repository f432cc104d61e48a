/*
 * Builds a colour page of four arrow lanes with three shift numbers each, and turns key presses
 * into changes to ClientPrefs::arrowHSV. Browsing and editing are two modes split by changingNote.
 * Both work on the pair curSelected and typeSelected, and each edit passes through updateValue or
 * resetValue, which write the setting, recolour the arrow and redraw the number together. curValue
 * is the working copy of the selected value, so it has to be reloaded from the setting whenever
 * the selection moves.
 */
#include "options/NotesSubState.h"

#include <string>

#include "ClientPrefs.h"
#include "Paths.h"
#include "engine/graphics/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Numbers.h"

using flixel::FlxG;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

// Static, so the selection outlives one opening of the page. It is also open to reflection, and
// constructed brings both values back into range before they index anything.
int32_t NotesSubState::curSelected = 0;
int32_t NotesSubState::typeSelected = 0;

namespace notes_page {

// Without a sound front end the page stays silent rather than failing.
void playSound(const char* name) {
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound(name)), 1);
}

// Hue runs over half the colour wheel each way, the others over 100.
double boundOf(int32_t type) { return type == 0 ? 180 : 100; }

// Indexed by lane, so the order has to match the lanes of arrowHSV.
const char* const kLanePrefixes[NotesSubState::LANES] = {"purple0", "blue0", "green0", "red0"};

}  // namespace notes_page

NotesSubState::NotesSubState() = default;

void NotesSubState::constructed() {
  MusicBeatSubstate::constructed();
  bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->set_color(FlxColor(0xFFEA71FDu));
  // The hitbox is refreshed after scaling because screenCenter places the sprite by its hitbox
  // size.
  bg->setGraphicSize(platform::rt::toInt32(bg->get_width() * 1.1));
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);

  // The y of 0 is provisional: changeSelection moves the strip to the selected lane, as it does
  // with hsbText.
  blackBG = make<flixel::FlxSprite>(posX - 25, 0);
  blackBG->makeGraphic(870, 200, FlxColor(0xFF000000u));
  blackBG->set_alpha(0.4);
  add(blackBG);

  grpNotes = make<flixel::group::FlxTypedGroup<flixel::FlxSprite>>();
  add(grpNotes);
  grpNumbers = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpNumbers);

  // Numbers are added lane by lane, three to a lane, which fixes the index lane * 3 + type used
  // everywhere else. Lane 2's saturation is member 7, for example. Rows start at y 35, 200, 365
  // and 530, and with posX at 230 the columns start at x 480, 705 and 930.
  for (int32_t i = 0; i < LANES; ++i) {
    const double y = 165 * i + 35;
    for (int32_t j = 0; j < 3; ++j) {
      auto number = make<Alphabet>(0, y + 60, std::to_string(storedValue(i, j)), true);
      number->set_x(posX + 250 + 225 * j);
      grpNumbers->add(number);
    }
    auto note = make<flixel::FlxSprite>(posX, y);
    note->set_frames(Paths::getSparrowAtlas("NOTE_assets"));
    note->animation->addByPrefix("idle", notes_page::kLanePrefixes[i]);
    note->animation->play("idle");
    note->antialiasing = ClientPrefs::globalAntialiasing;
    grpNotes->add(note);

    // The sprite takes only the shader. The swap itself is kept in shaderArray at the lane's
    // index, where applyShift finds it to recolour the arrow later.
    auto swap = make<ColorSwap>();
    note->shader = swap->shader;
    // Stored units become fractions: a hue of -180 to 180 turns into -0.5 to 0.5, the other two
    // from -100 to 100 into -1 to 1. applyShift has to use the same divisors, or an arrow would
    // change colour on its first edit.
    swap->set_hue(storedValue(i, 0) / 360.0);
    swap->set_saturation(storedValue(i, 1) / 100.0);
    swap->set_brightness(storedValue(i, 2) / 100.0);
    shaderArray.push_back(swap);
  }

  hsbText = make<Alphabet>(0, 0, std::string("Hue    Saturation  Brightness"), false, false, 0, 0.65);
  hsbText->set_x(posX + 240);
  add(hsbText);

  // A selection kept from an older build of the page may lie outside.
  if (curSelected < 0 || curSelected >= LANES) curSelected = 0;
  if (typeSelected < 0 || typeSelected > 2) typeSelected = 0;
  // Has to come last, since it reaches into both groups, shaderArray, hsbText and blackBG.
  changeSelection();
}

// Reading never grows a short setting; only storeValue does that.
int32_t NotesSubState::storedValue(int32_t lane, int32_t type) {
  const auto& hsv = ClientPrefs::arrowHSV;
  if (lane < 0 || type < 0 || static_cast<size_t>(lane) >= hsv.size()) return 0;
  const auto& values = hsv[static_cast<size_t>(lane)];
  return static_cast<size_t>(type) < values.size() ? values[static_cast<size_t>(type)] : 0;
}

// Fills a short setting out to four lanes, and the written lane to three values, before indexing.
// The values added are 0, which means no shift.
void NotesSubState::storeValue(int32_t lane, int32_t type, int32_t value) {
  auto& hsv = ClientPrefs::arrowHSV;
  if (hsv.size() < static_cast<size_t>(LANES)) hsv.resize(LANES);
  auto& values = hsv[static_cast<size_t>(lane)];
  if (values.size() < 3) values.resize(3, 0);
  values[static_cast<size_t>(type)] = value;
}

void NotesSubState::applyShift(int32_t lane, int32_t type, int32_t value) {
  ColorSwap& swap = *shaderArray[static_cast<size_t>(lane)];
  if (type == 0) swap.set_hue(value / 360.0);
  else if (type == 1) swap.set_saturation(value / 100.0);
  else swap.set_brightness(value / 100.0);
}

// The x offset shifts the text left as it gets longer. With one letter per character, "5" gets 0,
// "120" gets 40, and "-45" gets 40 plus 10.
void NotesSubState::showNumber(int32_t lane, int32_t type, int32_t value) {
  Alphabet& number = *grpNumbers->members[static_cast<size_t>(lane * 3 + type)];
  number.changeText(std::to_string(value));
  // Numbers stay right-aligned; the minus sign is narrower than a digit.
  const double glyphs = static_cast<double>(number.lettersArray.size());
  number.offset->x = 20 * (glyphs - 1) + (value < 0 ? 10 : 0);
}

// Adds to the unrounded curValue, so fractions gathered over several frames of holding are not
// lost, while the setting receives whole numbers. The bound is tested on the rounded value: a hue
// of 180.4 rounds to 180 and stays, 180.6 rounds to 181 and is pulled back to 180. A change of 0
// rewrites the current value, which also brings an out-of-range setting within bounds.
void NotesSubState::updateValue(double change) {
  curValue += change;
  const double bound = notes_page::boundOf(typeSelected);
  const double rounded = platform::rt::roundHalfUp(curValue);
  if (rounded < -bound) curValue = -bound;
  else if (rounded > bound) curValue = bound;
  const int32_t value = platform::rt::toInt32(platform::rt::roundHalfUp(curValue));
  storeValue(curSelected, typeSelected, value);
  applyShift(curSelected, typeSelected, value);
  showNumber(curSelected, typeSelected, value);
}

// Also zeroes curValue, whichever value is named, so the next edit counts from 0.
void NotesSubState::resetValue(int32_t selected, int32_t type) {
  curValue = 0;
  storeValue(selected, type, 0);
  applyShift(selected, type, 0);
  showNumber(selected, type, 0);
}

void NotesSubState::highlightNumbers() {
  for (const Ref<Alphabet>& number : grpNumbers->members) number->set_alpha(0.6);
  grpNumbers->members[static_cast<size_t>(curSelected * 3 + typeSelected)]->set_alpha(1);
}

// Wraps at both ends: up from lane 0 gives 3, down from lane 3 gives 0. With a change of 0 it
// works as a refresh, restoring the alphas that edit mode set to 0.
void NotesSubState::changeSelection(int32_t change) {
  curSelected += change;
  if (curSelected < 0) curSelected = LANES - 1;
  if (curSelected >= LANES) curSelected = 0;
  // Loaded before updateValue, which would otherwise write the previous lane's value into this
  // one.
  curValue = storedValue(curSelected, typeSelected);
  updateValue();
  highlightNumbers();
  for (int32_t i = 0; i < LANES; ++i) {
    flixel::FlxSprite& note = *grpNotes->members[static_cast<size_t>(i)];
    const bool selected = i == curSelected;
    note.set_alpha(selected ? 1 : 0.6);
    note.scale->set(selected ? 1 : 0.75, selected ? 1 : 0.75);
    if (!selected) continue;
    hsbText->set_y(note.y - 70);
    blackBG->set_y(note.y - 20);
  }
  notes_page::playSound("scrollMenu");
}

void NotesSubState::changeType(int32_t change) {
  typeSelected += change;
  if (typeSelected < 0) typeSelected = 2;
  if (typeSelected > 2) typeSelected = 0;
  curValue = storedValue(curSelected, typeSelected);
  updateValue();
  highlightNumbers();
}

void NotesSubState::browseInput(Controls& c) {
  if (c.get_UI_UP_P()) {
    changeSelection(-1);
    notes_page::playSound("scrollMenu");
  }
  if (c.get_UI_DOWN_P()) {
    changeSelection(1);
    notes_page::playSound("scrollMenu");
  }
  if (c.get_UI_LEFT_P()) {
    changeType(-1);
    notes_page::playSound("scrollMenu");
  }
  if (c.get_UI_RIGHT_P()) {
    changeType(1);
    notes_page::playSound("scrollMenu");
  }
  // While browsing, reset clears all three values of the lane; in edit mode it clears just the
  // selected one.
  if (c.get_RESET()) {
    for (int32_t type = 0; type < 3; ++type) resetValue(curSelected, type);
    notes_page::playSound("scrollMenu");
  }
}

void NotesSubState::editInput(Controls& c, double elapsed) {
  // Until the hold delay has passed, a press moves the value by exactly one unit and reset works.
  // Releasing either key starts the count again.
  if (holdTime < HOLD_DELAY) {
    if (c.get_UI_LEFT_P()) {
      updateValue(-1);
      notes_page::playSound("scrollMenu");
    } else if (c.get_UI_RIGHT_P()) {
      updateValue(1);
      notes_page::playSound("scrollMenu");
    } else if (c.get_RESET()) {
      resetValue(curSelected, typeSelected);
      notes_page::playSound("scrollMenu");
    }
    if (c.get_UI_LEFT_R() || c.get_UI_RIGHT_R()) holdTime = 0;
    else if (c.get_UI_LEFT() || c.get_UI_RIGHT()) holdTime += elapsed;
    return;
  }
  // Steps scale with frame time, so the speed does not depend on the frame rate. At 60 frames a
  // second a hue moves 1.5 a frame, and curValue keeps the half.
  const double speed = typeSelected == 0 ? HUE_SPEED : SHIFT_SPEED;
  if (c.get_UI_LEFT()) updateValue(-speed * elapsed);
  else if (c.get_UI_RIGHT()) updateValue(speed * elapsed);
  if (c.get_UI_LEFT_R() || c.get_UI_RIGHT_R()) {
    notes_page::playSound("scrollMenu");
    holdTime = 0;
  }
}

void NotesSubState::update(double elapsed) {
  Ref<Controls> c = get_controls();
  if (!c) {
    MusicBeatSubstate::update(elapsed);
    return;
  }
  if (!changingNote) {
    browseInput(*c);
    // Accept counts only once nextAccept has run down from 5, one step per update.
    if (c->get_ACCEPT() && nextAccept <= 0) {
      notes_page::playSound("scrollMenu");
      changingNote = true;
      holdTime = 0;
      const size_t number = static_cast<size_t>(curSelected * 3 + typeSelected);
      for (size_t i = 0; i < grpNumbers->members.size(); ++i) grpNumbers->members[i]->set_alpha(i == number ? 1 : 0);
      for (int32_t i = 0; i < LANES; ++i)
        grpNotes->members[static_cast<size_t>(i)]->set_alpha(i == curSelected ? 1 : 0);
      MusicBeatSubstate::update(elapsed);
      // Returning here keeps the same accept press from reaching the check below, which would end
      // edit mode in the frame it began.
      return;
    }
  } else {
    editInput(*c, elapsed);
  }
  // Leaving edit mode keeps the edits, since they are already in the setting; back does not undo
  // them. Only back pressed while browsing closes the page.
  if (c->get_BACK() || (changingNote && c->get_ACCEPT())) {
    if (changingNote) changeSelection();
    else close();
    changingNote = false;
    notes_page::playSound("cancelMenu");
  }
  if (nextAccept > 0) --nextAccept;
  MusicBeatSubstate::update(elapsed);
}

void NotesSubState::destroy() {
  grpNumbers = nullptr;
  grpNotes = nullptr;
  shaderArray.clear();
  blackBG = nullptr;
  hsbText = nullptr;
  bg = nullptr;
  MusicBeatSubstate::destroy();
}

}  // namespace options

// The {0} and {0.0} lists repeat the header's default arguments, because a member pointer does not
// carry them. Change both together.
RT_REFLECT(options::NotesSubState, "options.NotesSubState") {
  using T = options::NotesSubState;
  c.constructor<>();
  c.staticField("curSelected", &T::curSelected);
  c.staticField("typeSelected", &T::typeSelected);
  c.field("grpNumbers", &T::grpNumbers);
  c.field("grpNotes", &T::grpNotes);
  c.field("shaderArray", &T::shaderArray);
  c.field("curValue", &T::curValue);
  c.field("holdTime", &T::holdTime);
  c.field("nextAccept", &T::nextAccept);
  c.field("blackBG", &T::blackBG);
  c.field("hsbText", &T::hsbText);
  c.field("posX", &T::posX);
  c.field("changingNote", &T::changingNote);
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("changeType", &T::changeType, {0});
  c.method("updateValue", &T::updateValue, {0.0});
  c.method("resetValue", &T::resetValue);
}
