/*
 * Shows a table of controls with two key names each and writes newly pressed keys into
 * ClientPrefs::keyBinds. optionShit drives everything: constructed() makes one line per row, so
 * grpOptions shares its indices, while grpInputs and grpInputsAlt hold one text per control row,
 * in row order. update() is either moving the selection or, while rebindingKey is set, waiting for
 * a key for the selected control and the column in curAlt. A new key goes through bindKey(), which
 * stores it and has reloadKeys() rebuild all key texts from the stored bindings.
 */
#include "options/ControlsSubState.h"

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "InputFormatter.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Verbose.h"

using flixel::FlxG;
using flixel::util::FlxAxes;
using flixel::util::FlxColor;
using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

// -1 means nothing has been selected yet; constructed() then picks the first control row.
int32_t ControlsSubState::curSelected = -1;
bool ControlsSubState::curAlt = false;
// Both the label of the reset row and the mark by which that row is recognised.
std::string ControlsSubState::defaultKey = "Reset to Default Keys";

namespace {

// The two codes of a binding; -1 for a missing one.
std::vector<int32_t> bindingOf(const std::string& control) {
  // Starts with both columns empty and fills in only what is stored as a number: no table or no
  // list leaves -1 and -1, and a list holding just 65 gives 65 and -1. Entries past the second are
  // ignored.
  std::vector<int32_t> keys = {-1, -1};
  Value stored = ClientPrefs::keyBinds ? ClientPrefs::keyBinds->get(control) : Value();
  if (auto list = stored.asIArray())
    for (int32_t i = 0; i < 2 && i < list->get_length(); ++i)
      if (list->read(i).isNumber()) keys[static_cast<size_t>(i)] = list->read(i).asInt();
  return keys;
}

Value keyList(const std::vector<int32_t>& keys) {
  auto list = make<Array>();
  for (int32_t key : keys) list->push(Value(key));
  return Value(list);
}

// A map of new lists: later rebinding never changes the source.
Ref<Record> deepCopy(const Ref<Record>& source) {
  Ref<Record> copy = Record::newMap();
  for (auto& [name, keys] : source->fields()) {
    // A name whose value is not a list still gets an entry, an empty list, which bindingOf() reads
    // as two missing keys.
    auto list = make<Array>();
    if (auto items = keys.asIArray())
      for (int32_t i = 0; i < items->get_length(); ++i) list->push(items->read(i));
    copy->set(name, Value(list));
  }
  return copy;
}

// Empties the list and takes each text off the page. The local reference keeps the text alive
// after the list and the page have let go of it, until destroy() has run; the true makes the page
// close the gap instead of keeping an empty slot.
void drop(std::vector<Ref<AttachedText>>& texts, flixel::FlxSubState& page) {
  while (!texts.empty()) {
    Ref<AttachedText> text = texts.front();
    text->kill();
    texts.erase(texts.begin());
    page.remove(text, true);
    text->destroy();
  }
}

}  // namespace

// The rows stand in display order. The second entry of a control row is its name in
// ClientPrefs::keyBinds, so it has to match the name used there.
ControlsSubState::ControlsSubState()
    : optionShit{{"NOTES"}, {"Left", "note_left"}, {"Down", "note_down"}, {"Up", "note_up"},
                 {"Right", "note_right"}, {""}, {"UI"}, {"Left", "ui_left"}, {"Down", "ui_down"},
                 {"Up", "ui_up"}, {"Right", "ui_right"}, {""}, {"Reset", "reset"}, {"Accept", "accept"},
                 {"Back", "back"}, {"Pause", "pause"}, {""}, {"VOLUME"}, {"Mute", "volume_mute"},
                 {"Up", "volume_up"}, {"Down", "volume_down"}, {""}, {"DEBUG"}, {"Key 1", "debug_1"},
                 {"Key 2", "debug_2"}} {}

void ControlsSubState::constructed() {
  MusicBeatSubstate::constructed();
  bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->set_color(FlxColor(0xFFEA71FDu));
  bg->setGraphicSize(platform::rt::toInt32(bg->get_width() * 1.1));
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = ClientPrefs::globalAntialiasing;
  add(bg);

  grpOptions = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpOptions);
  // A spacer and the reset row close the table. They are added here, so defaultKey is read when
  // the page is built.
  optionShit.push_back({""});
  optionShit.push_back({defaultKey});

  for (int32_t i = 0; i < rowCount(); ++i) {
    // The two checks differ only for the reset row: it is centred like a heading and has no key
    // texts, yet it can be selected.
    const bool centred = unselectableCheck(i, true);
    auto line = make<Alphabet>(0, 10 * i, optionShit[static_cast<size_t>(i)][0], !unselectableCheck(i), false);
    line->isMenuItem = true;
    if (centred) {
      line->screenCenter(FlxAxes::X);
      line->forceX = line->x;
      line->yAdd = -55;
    } else {
      line->forceX = 200;
      // The label may be at most 400 - 30 = 370 wide.
      line->set_maxWidth(FIRST_KEY_X - KEY_GAP);  // clear of the first key
    }
    line->yMult = 60;
    line->targetY = i;
    grpOptions->add(line);
    if (!centred) {
      addBindTexts(line, i);
      // On the first visit this chooses row 1, as row 0 is a heading; later visits keep the row
      // they had.
      if (curSelected < 0) curSelected = i;
    }
  }
  changeSelection();
}

// A row outside the table counts as unselectable, so changeSelection() steps off it. Otherwise a
// row needs a second entry, its binding name: "NOTES" alone is unselectable, "Left" with
// "note_left" is not. The reset row has one entry and answers with checkDefaultKey.
bool ControlsSubState::unselectableCheck(int32_t num, bool checkDefaultKey) const {
  if (num < 0 || num >= rowCount()) return true;
  const auto& row = optionShit[static_cast<size_t>(num)];
  if (row[0] == defaultKey && row.size() == 1) return checkDefaultKey;
  return row.size() < 2;
}

// Dims every key text and selectable line first, then lights the selected line and its key in the
// active column, so nothing stays lit from the previous selection.
void ControlsSubState::highlight() {
  for (const Ref<AttachedText>& text : grpInputs) text->set_alpha(0.6);
  for (const Ref<AttachedText>& text : grpInputsAlt) text->set_alpha(0.6);
  int32_t k = 0;
  for (const Ref<Alphabet>& line : grpOptions->members) {
    const int32_t row = k++;
    line->targetY = row - curSelected;
    // Headings and spacers get a new target so that they scroll along, but keep their own alpha.
    if (unselectableCheck(row)) continue;
    line->set_alpha(0.6);
    if (line->targetY != 0) continue;
    line->set_alpha(1);
    // A key text knows its line only through sprTracker, so that is what is compared. The reset
    // row matches no text and lights just its line.
    for (const Ref<AttachedText>& text : curAlt ? grpInputsAlt : grpInputs)
      if (text->sprTracker.get() == line.get()) text->set_alpha(1);
  }
}

void ControlsSubState::changeSelection(int32_t change) {
  // Standing on a row that cannot be chosen (a stale selection) moves on.
  if (change == 0 && unselectableCheck(curSelected)) change = 1;
  // Steps until a selectable row is reached, wrapping at both ends: down from row 4 passes the
  // spacer and the "UI" heading to row 7, and up from row 1 passes row 0 to the reset row at the
  // end. A step of 0 on an unselectable row would never leave this loop, hence the 1 above.
  do {
    curSelected += change;
    if (curSelected < 0) curSelected = rowCount() - 1;
    if (curSelected >= rowCount()) curSelected = 0;
  } while (unselectableCheck(curSelected));
  highlight();
  CoolUtil::playMenuSound("scrollMenu");
}

// Only the selected row's two texts trade brightness, so the other rows are left alone. On the
// reset row the column still switches, though no text shows it.
void ControlsSubState::changeAlt() {
  curAlt = !curAlt;
  Alphabet* selected = grpOptions->members[static_cast<size_t>(curSelected)].get();
  for (const Ref<AttachedText>& text : grpInputs)
    if (text->sprTracker.get() == selected) text->set_alpha(curAlt ? 0.6 : 1);
  for (const Ref<AttachedText>& text : grpInputsAlt)
    if (text->sprTracker.get() == selected) text->set_alpha(curAlt ? 1 : 0.6);
  CoolUtil::playMenuSound("scrollMenu");
}

int32_t ControlsSubState::getInputTextNum() const {
  int32_t num = 0;
  // Each row with a binding name adds 1. For row 7, the first under "UI", the four note rows give
  // 4. On the reset row the count equals the number of controls, one past the last key text.
  for (int32_t i = 0; i < curSelected && i < rowCount(); ++i) num += optionShit[static_cast<size_t>(i)].size() > 1;
  return num;
}

// The row must be a control row, as its second entry is read. One text goes into each list per
// call, and calling this in row order is what lets getInputTextNum() index both lists.
void ControlsSubState::addBindTexts(Ref<Alphabet> optionText, int32_t num) {
  const std::vector<int32_t> keys = bindingOf(optionShit[static_cast<size_t>(num)][1]);
  auto first = make<AttachedText>(InputFormatter::getKeyName(keys[0]), FIRST_KEY_X, -55);
  first->setPosition(optionText->x + FIRST_KEY_X, optionText->y - 55);
  // Each key's name keeps to its column: long names ("BckSpc") would run
  // into the next one.
  first->set_maxWidth(SECOND_KEY_X - FIRST_KEY_X - KEY_GAP);
  first->sprTracker = optionText;
  grpInputs.push_back(first);
  add(first);
  auto second = make<AttachedText>(InputFormatter::getKeyName(keys[1]), SECOND_KEY_X, -55);
  second->setPosition(optionText->x + SECOND_KEY_X, optionText->y - 55);
  // The second name has the room up to the screen's right edge: on a screen 1280 wide, 1280 - 850
  // - 30 = 400. forceX is used because the line is created at x 0, not at its column.
  second->set_maxWidth(FlxG::width - (optionText->forceX + SECOND_KEY_X) - KEY_GAP);
  second->sprTracker = optionText;
  grpInputsAlt.push_back(second);
  add(second);
}

void ControlsSubState::reloadKeys() {
  // Both lists are emptied and refilled together, so their indices keep matching the control rows.
  // The new texts also replace one that was hidden during a wait.
  drop(grpInputs, *this);
  drop(grpInputsAlt, *this);
  RT_VERBOSE("Reloaded keys: " + Value(ClientPrefs::keyBinds).toString());
  // The true leaves out the reset row, which has no binding name to look up.
  for (int32_t i = 0; i < rowCount(); ++i)
    if (!unselectableCheck(i, true)) addBindTexts(grpOptions->members[static_cast<size_t>(i)], i);
  highlight();
}

Ref<AttachedText> ControlsSubState::waitingText() const {
  const auto& texts = curAlt ? grpInputsAlt : grpInputs;
  const size_t at = static_cast<size_t>(getInputTextNum());
  // Null when the selection has no key text, as on the reset row; callers test for it.
  return at < texts.size() ? texts[at] : nullptr;
}

void ControlsSubState::bindKey(int32_t key) {
  // Needs a control row to be selected. The reference stays valid through reloadKeys(), which does
  // not touch optionShit.
  const std::string& control = optionShit[static_cast<size_t>(curSelected)][1];
  std::vector<int32_t> keys = bindingOf(control);
  const size_t column = curAlt ? 1 : 0;
  // With 65 and 66 bound, pressing 65 for the second column gives -1 and 65: the key moves over
  // and the first column is left empty.
  keys[column] = key;
  // One key never sits in both columns of a control.
  if (keys[1 - column] == key) keys[1 - column] = -1;
  // Stored before reloadKeys(), which reads the names back from the table.
  ClientPrefs::keyBinds->set(control, keyList(keys));
  reloadKeys();
  CoolUtil::playMenuSound("confirmMenu");
  rebindingKey = false;
}

void ControlsSubState::resetToDefaults() {
  // Before the built-in table was copied at start-up, it is the default.
  const bool known = ClientPrefs::defaultKeys && !ClientPrefs::defaultKeys->fields().empty();
  // The copy keeps the defaults intact, since bindKey() writes into whatever map keyBinds points
  // to.
  ClientPrefs::keyBinds = deepCopy(known ? ClientPrefs::defaultKeys : ClientPrefs::builtInKeys());
  reloadKeys();
  changeSelection();
  CoolUtil::playMenuSound("confirmMenu");
}

void ControlsSubState::update(double elapsed) {
  Ref<Controls> c = get_controls();
  // While waiting, the menu controls are not read at all; that is what lets Back, Enter and the
  // arrows be bound like other keys. A wait begins in the branch below, so its first key is read
  // one frame later, when the Enter that started it is no longer newly pressed.
  if (rebindingKey) {
    const int32_t key = FlxG::keys ? FlxG::keys->firstJustPressed() : -1;
    if (key > -1) bindKey(key);
    bindingTime += elapsed;
    if (bindingTime > BIND_TIMEOUT) {
      // Shows the old key name again, which was hidden when the wait began.
      if (Ref<AttachedText> text = waitingText()) text->set_alpha(1);
      CoolUtil::playMenuSound("scrollMenu");
      rebindingKey = false;
      bindingTime = 0;
    }
  } else if (c) {
    if (c->get_UI_UP_P()) changeSelection(-1);
    if (c->get_UI_DOWN_P()) changeSelection(1);
    if (c->get_UI_LEFT_P() || c->get_UI_RIGHT_P()) changeAlt();
    if (c->get_BACK()) {
      ClientPrefs::reloadControls();
      close();
      CoolUtil::playMenuSound("cancelMenu");
    }
    if (c->get_ACCEPT() && nextAccept <= 0) {
      if (optionShit[static_cast<size_t>(curSelected)][0] == defaultKey) {
        resetToDefaults();
      } else {
        // Cleared at the start of each wait, because bindKey() leaves the time of the last one
        // standing.
        bindingTime = 0;
        rebindingKey = true;
        // The empty spot shows which of the two keys is about to change.
        if (Ref<AttachedText> text = waitingText()) text->set_alpha(0);
        CoolUtil::playMenuSound("scrollMenu");
      }
    }
  }
  // Counted down after the check above, so Enter is ignored for the first five updates and works
  // from the sixth. This keeps a press that opened the page from also starting a rebind.
  if (nextAccept > 0) --nextAccept;
  MusicBeatSubstate::update(elapsed);
}

void ControlsSubState::destroy() {
  // Drops only the page's own references. curSelected and curAlt are static and stay as they are
  // for the next visit.
  grpOptions = nullptr;
  grpInputs.clear();
  grpInputsAlt.clear();
  bg = nullptr;
  MusicBeatSubstate::destroy();
}

}  // namespace options

RT_REFLECT(options::ControlsSubState, "options.ControlsSubState") {
  using T = options::ControlsSubState;
  c.constructor<>();
  // The static fields belong to the class, so a change made through them affects every instance of
  // the page.
  c.staticField("curSelected", &T::curSelected);
  c.staticField("curAlt", &T::curAlt);
  c.staticField("defaultKey", &T::defaultKey);
  c.field("optionShit", &T::optionShit);
  c.field("grpOptions", &T::grpOptions);
  c.field("grpInputs", &T::grpInputs);
  c.field("grpInputsAlt", &T::grpInputsAlt);
  c.field("rebindingKey", &T::rebindingKey);
  c.field("bindingTime", &T::bindingTime);
  c.field("nextAccept", &T::nextAccept);
  // The defaults in braces repeat those in the header, since a member pointer does not carry them.
  c.method("unselectableCheck", &T::unselectableCheck, {false});
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("changeAlt", &T::changeAlt);
  c.method("getInputTextNum", &T::getInputTextNum);
  c.method("addBindTexts", &T::addBindTexts);
  c.method("reloadKeys", &T::reloadKeys);
}
