/*
 * Builds a list of modifier rows over a dimmed screen and keeps labels, value texts and checkboxes
 * in step with the stored settings. Construction makes the rows first, then one label per row,
 * with a checkbox for bool rows and an attached text for the others; the row's index, kept as ID,
 * ties these to optionsArray. Frame input moves the selection and then goes to the inherited row
 * handling, which works on curOption and reaches back through rowStepped, resetRows and
 * reloadCheckboxes. Values live in the settings map, so the widgets have to be refreshed after a
 * change.
 */
#include "GameplayChangersSubstate.h"

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassBuilder.h"

using flixel::FlxG;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

constexpr double NORMAL_SPEED_MAX = 3;
constexpr double CONSTANT_SPEED_MAX = 6;

Ref<GameplayOption> multiplier(const char* name, const char* variable, double low) {
  auto row = make<GameplayOption>(name, variable, "float", Value(1.0));
  row->scrollSpeed = 2.5;
  row->minValue = low;
  row->maxValue = 5;
  row->changeValue = 0.1;
  row->displayFormat = "%vX";
  return row;
}

}  // namespace

// The order fixes the row indices: 0 to 3 carry value texts and 4 to 6 checkboxes. Scroll type is
// built before speed because speed's format and maximum depend on the stored type; building a row
// also repairs an entry of the wrong kind, so the type read here has already been checked.
void GameplayChangersSubstate::getOptions() {
  auto scrollType = make<GameplayOption>("Scroll Type", "scrolltype", "string", Value("multiplicative"),
                                         std::vector<std::string>{"multiplicative", "constant"});
  optionsArray.push_back(scrollType);

  auto speed = make<GameplayOption>("Scroll Speed", "scrollspeed", "float", Value(1.0));
  speed->scrollSpeed = 1.5;
  speed->minValue = 0.5;
  speed->changeValue = 0.1;
  const bool constant = scrollType->getValue() == Value("constant");
  speed->displayFormat = constant ? "%v" : "%vX";
  speed->maxValue = constant ? CONSTANT_SPEED_MAX : NORMAL_SPEED_MAX;
  optionsArray.push_back(speed);

  optionsArray.push_back(multiplier("Health Gain Multiplier", "healthgain", 0));
  optionsArray.push_back(multiplier("Health Loss Multiplier", "healthloss", 0.5));
  optionsArray.push_back(make<GameplayOption>("Instakill on Miss", "instakill", "bool", Value(false)));
  optionsArray.push_back(make<GameplayOption>("Practice Mode", "practice", "bool", Value(false)));
  optionsArray.push_back(make<GameplayOption>("Botplay", "botplay", "bool", Value(false)));
}

void GameplayChangersSubstate::constructed() {
  MusicBeatSubstate::constructed();
  bg = make<flixel::FlxSprite>();
  bg->makeGraphic(FlxG::width, FlxG::height, FlxColor(0xFF000000u));
  bg->set_alpha(0.6);
  add(bg);

  grpOptions = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpOptions);
  grpTexts = make<flixel::group::FlxTypedGroup<AttachedText>>();
  add(grpTexts);
  checkboxGroup = make<flixel::group::FlxTypedGroup<CheckboxThingie>>();
  add(checkboxGroup);

  // The rows must exist before the loop, and the groups before anything is added to them.
  getOptions();
  for (size_t n = 0; n < optionsArray.size(); ++n) {
    const int32_t i = static_cast<int32_t>(n);
    const Ref<GameplayOption>& row = optionsArray[n];
    auto label = make<Alphabet>(0, 70 * i, row->name, true, false, 0.05, 0.8);
    label->isMenuItem = true;
    label->set_x(label->x + 300);
    label->xAdd = 120;
    label->targetY = i;
    grpOptions->add(label);
    if (row->get_type() == "bool") {
      auto box = make<CheckboxThingie>(label->x - 105, label->y, row->getValue() == Value(true));
      box->sprTracker = label;
      box->offsetY = -60;
      box->ID = i;
      checkboxGroup->add(box);
      label->xAdd += 80;
      // The room is measured after xAdd has grown from 120 to 200 for the checkbox, so a long name
      // is fitted to the space really left.
      label->set_maxWidth(Alphabet::menuLineRoom(label->xAdd));
    } else {
      auto value = make<AttachedText>(row->getValue().toString(), label->get_width() + 80, 0, true, 0.8);
      value->fitBeside(*label, 80);
      value->sprTracker = label;
      value->copyAlpha = true;
      value->ID = i;
      grpTexts->add(value);
      row->setChild(value);
    }
    updateTextFrom(row);
  }
  // A change of 0 moves nothing but sets curOption, which update needs before it accepts any key,
  // and applies the highlight; it also plays the scroll sound on opening.
  changeSelection();
  reloadCheckboxes();
}

void GameplayChangersSubstate::changeSelection(int32_t change) {
  if (optionsArray.empty()) return;
  const int32_t count = static_cast<int32_t>(optionsArray.size());
  curSelected += change;
  // Stepping up from row 0 gives -1 and lands on row 6; stepping down from 6 gives 7 and lands on
  // 0. A larger jump past an end also stops at the opposite end instead of carrying the remainder
  // over.
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
  int32_t k = 0;
  for (const Ref<Alphabet>& label : grpOptions->members) {
    // Labels were added in row order, so their position is the row index. With row 2 selected,
    // targetY runs -2, -1, 0, 1 and so on, and 0 marks the selected one.
    label->targetY = k++ - curSelected;
    label->set_alpha(label->targetY == 0 ? 1 : 0.6);
  }
  // Bool rows have no text here, so position in this group is no guide to the row in general; ID
  // is compared instead.
  for (const Ref<AttachedText>& text : grpTexts->members) text->set_alpha(text->ID == curSelected ? 1 : 0.6);
  curOption = optionsArray[static_cast<size_t>(curSelected)];
  CoolUtil::playMenuSound("scrollMenu");
}

Ref<GameplayOption> GameplayChangersSubstate::getOptionByName(const std::string& name) const {
  for (const Ref<GameplayOption>& row : optionsArray)
    if (row->name == name) return row;
  return nullptr;
}

void GameplayChangersSubstate::updateTextFrom(const Ref<GameplayOption>& option) {
  option->set_text(option->valueText());
}

void GameplayChangersSubstate::reloadCheckboxes() {
  for (const Ref<CheckboxThingie>& box : checkboxGroup->members) {
    // Checked while still signed: a negative ID cast to size_t would become a huge index.
    if (box->ID < 0 || box->ID >= static_cast<int32_t>(optionsArray.size())) continue;
    box->set_daValue(optionsArray[static_cast<size_t>(box->ID)]->getValue() == Value(true));
  }
}

void GameplayChangersSubstate::fitScrollSpeed(bool constant) {
  Ref<GameplayOption> speed = getOptionByName("Scroll Speed");
  if (!speed) return;
  if (constant) {
    speed->displayFormat = "%v";
    speed->maxValue = CONSTANT_SPEED_MAX;
  } else {
    speed->displayFormat = "%vX";
    speed->maxValue = NORMAL_SPEED_MAX;
    // Only the narrower range can leave the value too high: a constant speed of 4.5 becomes 3 on
    // the switch to multiplicative, while 3 already fits under 6. This comes before the text
    // refresh so that the row shows the lowered value.
    if (speed->rowValue().asFloat() > NORMAL_SPEED_MAX) speed->setValue(Value(NORMAL_SPEED_MAX));
  }
  updateTextFrom(speed);
}

void GameplayChangersSubstate::resetRows() {
  for (const Ref<GameplayOption>& row : optionsArray) {
    restoreRow(*row);
    // The scroll type's default is multiplicative, so speed takes that type's format and maximum
    // here directly, without going through rowStepped.
    if (row->name == "Scroll Speed") {
      row->displayFormat = "%vX";
      row->maxValue = NORMAL_SPEED_MAX;
      updateTextFrom(row);
    }
    row->change();
  }
  CoolUtil::playMenuSound("cancelMenu");
  reloadCheckboxes();
}

// Reads the type back from the settings, so the new choice must be stored before this is called.
void GameplayChangersSubstate::rowStepped(options::Option& row) {
  if (row.get_type() == "string" && row.name == "Scroll Type") fitScrollSpeed(row.getValue() == Value("constant"));
}

void GameplayChangersSubstate::update(double elapsed) {
  Ref<Controls> c = get_controls();
  if (c && curOption) {
    // Selection moves before updateRowInput, so a key handled there in the same frame acts on the
    // newly selected row.
    if (c->get_UI_UP_P()) changeSelection(-1);
    if (c->get_UI_DOWN_P()) changeSelection(1);
    if (c->get_BACK()) {
      close();
      ClientPrefs::saveSettings();
      CoolUtil::playMenuSound("cancelMenu");
    }
  }
  updateRowInput(c.get(), curOption.get(), elapsed);
  MusicBeatSubstate::update(elapsed);
}

void GameplayChangersSubstate::destroy() {
  // Rows are not members of the display groups, so they are destroyed here, before the array lets
  // go of them.
  for (const Ref<GameplayOption>& row : optionsArray) row->destroy();
  optionsArray.clear();
  curOption = nullptr;
  grpOptions = nullptr;
  checkboxGroup = nullptr;
  grpTexts = nullptr;
  bg = nullptr;
  MusicBeatSubstate::destroy();
}

RT_REFLECT(GameplayChangersSubstate, "GameplayChangersSubstate") {
  using T = GameplayChangersSubstate;
  c.constructor<>();
  c.field("curOption", &T::curOption);
  c.field("curSelected", &T::curSelected);
  c.field("optionsArray", &T::optionsArray);
  c.field("grpOptions", &T::grpOptions);
  c.field("checkboxGroup", &T::checkboxGroup);
  c.field("grpTexts", &T::grpTexts);
  // This class does not declare these three fields itself, so &T::nextAccept points to a member of
  // a base; the value type is therefore spelled out.
  c.field<int32_t>("nextAccept", &T::nextAccept);
  c.field<double>("holdTime", &T::holdTime);
  c.field<double>("holdValue", &T::holdValue);
  c.method("getOptions", &T::getOptions);
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("getOptionByName", &T::getOptionByName);
  c.method("updateTextFrom", &T::updateTextFrom);
  c.method("reloadCheckboxes", &T::reloadCheckboxes);
  c.method("clearHold", static_cast<void (T::*)()>(&T::clearHold));
  c.method("update", &T::update);
}
