// The chart editor's Section, Note and Events pages: their widgets, the
// section copy buffer and its operations, the note-type registry, and the
// event group's entries.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "Conductor.h"
#include "Paths.h"
#include "editors/ChartRecords.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/kit/FlxUI.h"

namespace editors {

using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIInputText;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using flixel::ui::FlxButton;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// A new [name, value 1, value 2] for each entry of an event list.
Ref<Array> chartCopyEvents(const Ref<Array>& list) {
  // Fresh arrays matter because pickEvent renames an entry in place; with shared ones, a rename in
  // a pasted group would change the source group too. A null list gives an empty copy.
  auto copy = make<Array>();
  for (const Value& entry : list ? list->items : Array::Items{}) {
    Ref<Array> ev = entry.asArray();
    copy->push(Value(Array::of({chartElement(ev, 0), chartElement(ev, 1), chartElement(ev, 2)})));
  }
  return copy;
}

// The label is copied into a string and the handler moved into the button's callback, so neither
// depends on the caller's arguments afterwards.
Ref<FlxButton> chartPageButton(double x, double y, const char* label, std::function<void()> handler) {
  return make<FlxButton>(x, y, std::string(label), Callable::from(std::move(handler)));
}

}  // namespace

// -- Section page -------------------------------------------------------------------

void ChartingState::addSectionUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Section";
  Ref<Record> sec = sectionAt(curSection);
  stepperLength = make<FlxUINumericStepper>(10, 10, 4, 0, 0, 999, 0);
  stepperLength->set_value(sec ? chartNumber(sec->get("lengthInSteps")) : 16);
  stepperLength->name = "section_length";
  blockPressWhileTypingOnStepper.push_back(stepperLength);
  const auto box = [&](double x, double y, const char* label, const char* name, const char* member) {
    auto check = make<FlxUICheckBox>(x, y, std::nullopt, std::nullopt, label, 100);
    check->name = name;
    check->set_checked(sec && sec->get(member).truthy());
    return check;
  };
  check_mustHitSection = box(10, 30, "Must hit section", "check_mustHit", "mustHitSection");
  check_gfSection = box(130, 30, "GF section", "check_gf", "gfSection");
  check_altAnim = box(10, 60, "Alt Animation", "check_altAnim", "altAnim");
  check_changeBPM = box(10, 90, "Change BPM", "check_changeBPM", "changeBPM");
  stepperSectionBPM = make<FlxUINumericStepper>(10, 110, 1, 0, 0, 999, 1);
  // A section's own bpm is shown only when its changeBPM is set. Otherwise the stepper starts from
  // the tempo in force, so ticking the box begins with that value.
  stepperSectionBPM->set_value(sec && sec->get("changeBPM").truthy() ? chartNumber(sec->get("bpm")) : Conductor::bpm);
  stepperSectionBPM->name = "section_bpm";
  blockPressWhileTypingOnStepper.push_back(stepperSectionBPM);

  auto copyButton = chartPageButton(10, 150, "Copy Section", [this] { copySection(); });
  auto pasteButton = chartPageButton(10, 180, "Paste Section", [this] { pasteSection(); });
  auto clearButton = chartPageButton(10, 210, "Clear", [this] { clearSection(); });
  auto swapButton = chartPageButton(10, 240, "Swap section", [this] { swapSection(); });
  // Starts at 1, which copies from the section just before; a negative value reaches for a later
  // section.
  sectionOffsetStepper = make<FlxUINumericStepper>(110, 276, 1, 1, -999, 999, 0);
  blockPressWhileTypingOnStepper.push_back(sectionOffsetStepper);
  auto copyLastButton = chartPageButton(10, 270, "Copy last section", [this] {
    copyLastSection(static_cast<int32_t>(std::trunc(sectionOffsetStepper->get_value())));
  });
  copyLastButton->setGraphicSize(80, 30);
  // setGraphicSize only scales the picture; updateHitbox makes the clickable area follow it.
  copyLastButton->updateHitbox();

  page->add(stepperLength);
  page->add(stepperSectionBPM);
  page->add(check_mustHitSection);
  page->add(check_gfSection);
  page->add(check_altAnim);
  page->add(check_changeBPM);
  page->add(copyButton);
  page->add(pasteButton);
  page->add(clearButton);
  page->add(swapButton);
  page->add(sectionOffsetStepper);
  page->add(copyLastButton);
  UI_box->addGroup(page);
}

// Notes and events go into one buffer at their original times. sectionToCopy remembers where they
// came from, so pasteSection can work out the shift.
void ChartingState::copySection() {
  notesCopied = make<Array>();
  sectionToCopy = curSection;
  Ref<Array> notes = sectionNotes(curSection);
  // The conditional yields a temporary copy of the items, because its other branch is a new empty
  // list. The same form elsewhere in these methods also walks a copy.
  for (const Value& note : notes ? notes->items : Array::Items{}) notesCopied->push(note);
  const double start = sectionStartTime(), end = sectionStartTime(1);
  for (const Value& entry : events()->items) {
    Ref<Array> group = entry.asArray();
    // Groups without a numeric time cannot be placed in a section and are passed over.
    if (!group || group->items.empty() || !group->items[0].isNumber()) continue;
    const double t = chartTime(group);
    // The end is exclusive, so an event on a boundary belongs to one section: with a window of
    // 1600 to 3200 ms, one at 3200 is left to the next section. The -1 put in the lane's place
    // marks the record as an event for pasteSection.
    if (start <= t && t < end)
      notesCopied->push(Value(Array::of({Value(t), Value(-1), Value(chartCopyEvents(chartEventList(group)))})));
  }
}

void ChartingState::pasteSection() {
  Ref<Array> notes = sectionNotes(curSection);
  if (!notesCopied || notesCopied->items.empty() || !notes) return;
  // Comes after the checks, so a paste with nothing to do leaves no undo step, and before the
  // first change.
  recordUndo();
  // The real start times: the sections between may differ in length or tempo.
  const double shift = sectionStartTime() - sectionStartTime(sectionToCopy - curSection);
  for (const Value& entry : notesCopied->items) {
    Ref<Array> record = entry.asArray();
    if (!record) continue;
    const double time = chartTime(record) + shift;
    const Value second = chartElement(record, 1);
    // A negative lane marks a copied event. It goes to the chart's event list as time and entries,
    // without the marker, and not into the section's notes.
    if (second.isNumber() && chartNumber(second) < 0) {
      events()->push(Value(Array::of({Value(time), Value(chartCopyEvents(chartElement(record, 2).asArray()))})));
      continue;
    }
    auto copy = Array::of({Value(time), chartElement(record, 1), chartElement(record, 2), chartElement(record, 3)});
    // The fifth element is appended only if the copied note had one, so ordinary notes stay four
    // long.
    if (!chartElement(record, 4).isNull()) copy->push(chartElement(record, 4));
    notes->push(Value(copy));
  }
  updateGrid();
}

void ChartingState::clearSection() {
  Ref<Record> sec = sectionAt(curSection);
  if (!sec) return;
  recordUndo();
  Ref<Array> old = sectionNotes(curSection);
  // The section gets a new array instead of having its old one emptied, so the old notes can still
  // be compared with the selection below.
  sec->set("sectionNotes", Value(make<Array>()));
  const double start = sectionStartTime(), end = sectionStartTime(1);
  Ref<Array> list = events();
  // Runs backwards because erasing moves the later groups down by one; those were already visited,
  // so none is skipped.
  for (size_t i = list->items.size(); i-- > 0;) {
    Ref<Array> group = list->items[i].asArray();
    if (!group || group->items.empty() || !group->items[0].isNumber()) continue;
    const double t = chartTime(group);
    if (!(start <= t && t < end)) continue;
    // The selection is matched by identity, not by time, so another group at the same time does
    // not clear it.
    if (group == curSelectedNote) curSelectedNote = nullptr;
    list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A selection that is no longer in the chart would edit nothing.
  for (const Value& note : old ? old->items : Array::Items{})
    if (note.asArray() == curSelectedNote) curSelectedNote = nullptr;
  updateGrid();
  updateNoteUI();
}

void ChartingState::swapSection() {
  Ref<Array> notes = sectionNotes(curSection);
  if (!notes) return;
  recordUndo();
  const size_t count = notes->items.size();
  for (size_t i = 0; i < count; ++i) {
    Ref<Array> note = notes->items[i].asArray();
    if (!note || note->items.size() < 2) continue;
    // Moves each note to the other side's four lanes: 1 becomes 5, and 6 becomes 10, which wraps
    // to 2. Running it twice gives lanes 0 to 7 back. The notes are changed in place, so a
    // selected note stays selected.
    note->items[1] = Value(std::fmod(chartNumber(note->items[1]) + 4, 8.0));
  }
  updateGrid();
}

// Adds the notes and events of the section offset places back to what the target already holds;
// nothing there is removed. A section cannot be copied onto itself, so 0 is refused.
void ChartingState::copyLastSection(int32_t offset) {
  if (offset == 0) return;
  // Taking the larger of the two keeps the source from going below 0. In section 5 with offset 2,
  // section 3 is copied into 5. In section 1 with offset 3, the target becomes 3 and the source 0.
  // With offset -1 the source is the section after the current one.
  const int32_t target = std::max(curSection, offset);
  const int32_t source = target - offset;
  Ref<Array> from = sectionAt(source) ? sectionNotes(source) : nullptr;
  Ref<Array> into = sectionAt(target) ? sectionNotes(target) : nullptr;
  // A source or target outside the chart ends here, before an undo step is recorded.
  if (!from || !into) return;
  recordUndo();
  // The real start times of both sections, whatever lies between them.
  const double shift = sectionStartTime(target - curSection) - sectionStartTime(source - curSection);
  // Walks a copy, so the loop stays valid even if both sections hold the same array and it grows
  // under the pushes.
  const Array::Items notes = from->items;
  for (const Value& entry : notes) {
    Ref<Array> note = entry.asArray();
    if (!note) continue;
    into->push(Value(Array::of(
        {Value(chartTime(note) + shift), chartElement(note, 1), chartElement(note, 2), chartElement(note, 3)})));
  }
  // The events of the source section's window follow its notes.
  const double start = sectionStartTime(source - curSection), end = sectionStartTime(source - curSection + 1);
  Ref<Array> list = events();
  // The copies go on the end of the very list being read, so the count is fixed first and the loop
  // never reaches them.
  const size_t present = list->items.size();
  for (size_t i = 0; i < present; ++i) {
    Ref<Array> group = list->items[i].asArray();
    if (!group || group->items.empty() || !group->items[0].isNumber()) continue;
    const double t = chartTime(group);
    if (start <= t && t < end)
      list->push(Value(Array::of({Value(t + shift), Value(chartCopyEvents(chartEventList(group)))})));
  }
  updateGrid();
}

// -- Note page ----------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> ChartingState::customFileNames(const std::string& folder,
                                                                                const std::string& extension,
                                                                                const std::string& skip) {
  // Returns the name without its extension and the full path of each matching file. The shared
  // mods folder is read before the current mod's, and the first file with a name wins, so a mod's
  // file of the same name is not listed.
  std::vector<std::pair<std::string, std::string>> names;
  std::set<std::string> seen;
  const std::string folders[] = {Paths::mods(folder + "/"),
                                 Paths::mods(Paths::currentModDirectory + "/" + folder + "/")};
  for (const std::string& dir : folders) {
    if (!platform::rt::FileSystem::isDirectory(dir)) continue;
    // Sorted by name, so the numbering does not depend on the file system.
    for (const std::string& entry : platform::rt::FileSystem::readDirectory(dir)) {
      // The size test comes first because the subtraction after it would wrap around for shorter
      // names. It also rejects a file that is nothing but the extension, which would have an empty
      // name.
      if (entry == skip || entry.size() <= extension.size() ||
          entry.compare(entry.size() - extension.size(), extension.size(), extension) != 0)
        continue;
      if (platform::rt::FileSystem::isDirectory(dir + entry)) continue;
      const std::string name = entry.substr(0, entry.size() - extension.size());
      if (seen.insert(name).second) names.emplace_back(name, dir + entry);
    }
  }
  return names;
}

void ChartingState::addNoteUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Note";
  // One press moves by half a step, and the limit is 32 steps: at a stepCrochet of 100 ms that is
  // 50 and 3200.
  stepperSusLength = make<FlxUINumericStepper>(10, 25, Conductor::stepCrochet / 2, 0, 0, Conductor::stepCrochet * 32, 0);
  stepperSusLength->set_value(0);
  stepperSusLength->name = "note_susLength";
  blockPressWhileTypingOnStepper.push_back(stepperSusLength);
  strumTimeInputText = make<FlxUIInputText>(10, 65, 180, std::string("0"));
  blockPressWhileTypingOn.push_back(strumTimeInputText);

  noteTypeMap.clear();
  noteTypeIntMap.clear();
  std::vector<std::string> labels;
  // Gives each new name the next number and skips repeats, so a number is also the name's position
  // in the dropdown. The built-in types go in first, so their numbers do not depend on which
  // scripts are installed.
  const auto enter = [&](const std::string& name) {
    if (noteTypeMap.count(name)) return;
    const auto key = static_cast<int32_t>(labels.size());
    labels.push_back(name);
    noteTypeMap[name] = key;
    noteTypeIntMap[key] = name;
  };
  for (const std::string& name : noteTypeList) enter(name);
  for (const auto& found : customFileNames("custom_notetypes", ".lua")) enter(found.first);
  // The maps were filled before this, so they hold the plain names and only the visible labels get
  // a number. Entry 0 stays without one, and entry 3 reads "3. " and its name.
  for (size_t i = 1; i < labels.size(); ++i) labels[i] = std::to_string(i) + ". " + labels[i];

  noteTypeDropDown = make<FlxUIDropDownMenuCustom>(10, 105, FlxUIDropDownMenuCustom::makeStrIdLabelArray(labels, true),
                                                   Callable::from([this](std::string id) { pickNoteType(id); }));
  blockPressWhileScrolling.push_back(noteTypeDropDown);
  page->add(caption(10, 10, "Sustain length:"));
  page->add(caption(10, 50, "Strum time (in miliseconds):"));
  page->add(caption(10, 90, "Note type:"));
  page->add(stepperSusLength);
  page->add(strumTimeInputText);
  // Added last because a group draws its members in order, which puts the open list above the
  // other widgets.
  page->add(noteTypeDropDown);
  UI_box->addGroup(page);
}

void ChartingState::pickNoteType(const std::string& id) {
  // Remembered even with no note selected; the selection is looked at only afterwards.
  currentType = chartIdNumber(id);
  const Value lane = chartElement(curSelectedNote, 1);
  // Event groups have no lane number above -1, so a note type is never written into one.
  if (!curSelectedNote || !lane.isNumber() || chartNumber(lane) <= -1) return;
  recordUndo();
  auto found = noteTypeIntMap.find(currentType);
  // The chart stores the name, not the number, since the numbers of custom types shift with the
  // scripts found. A number that is not in the map clears the type to null.
  const Value name = found == noteTypeIntMap.end() ? Value() : Value(found->second);
  while (curSelectedNote->items.size() < 4) curSelectedNote->push(Value());
  curSelectedNote->items[3] = name;
  updateGrid();
}

// -- Events page --------------------------------------------------------------------

void ChartingState::addEventsUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Events";
  // Each text file adds an event named after the file, with its content as the description. The
  // readme is left out, and a file that cannot be read drops that one event with a trace.
  for (const auto& [name, path] : customFileNames("custom_events", ".txt", "readme.txt")) {
    std::string description;
    try {
      description = platform::rt::FileSystem::getContent(path);
    } catch (const platform::rt::Error& e) {
      RT_TRACE("The event description \"" + path + "\" cannot be read: " + e.get_message());
      continue;
    }
    eventStuff.emplace_back(name, description);
  }
  // The labels are made from eventStuff in the same order, so the id the dropdown sends back is a
  // row in eventStuff. Sorting one without the other would make pickEvent choose the wrong event.
  std::vector<std::string> names;
  for (const auto& row : eventStuff) names.push_back(row.first);

  eventDropDown = make<FlxUIDropDownMenuCustom>(20, 50, FlxUIDropDownMenuCustom::makeStrIdLabelArray(names, true),
                                                Callable::from([this](std::string id) { pickEvent(id); }));
  blockPressWhileScrolling.push_back(eventDropDown);
  value1InputText = make<FlxUIInputText>(20, 110, 100, std::string());
  value2InputText = make<FlxUIInputText>(20, 150, 100, std::string());
  blockPressWhileTypingOn.push_back(value1InputText);
  blockPressWhileTypingOn.push_back(value2InputText);
  descText = make<FlxText>(20, 200, 0, eventStuff.empty() ? std::string() : eventStuff[0].first);

  const auto small = [this](const Ref<FlxButton>& button, uint32_t labelColor) {
    if (const auto& label = button->get_label()) {
      label->set_size(12);
      label->set_color(flixel::util::FlxColor(labelColor));
    }
    setAllLabelsOffset(button, -30, 0);
  };
  auto removeButton = chartPageButton(0, 0, "-", [this] { removeCurrentEvent(); });
  removeButton->set_x(eventDropDown->get_x() + eventDropDown->get_width() + 10);
  removeButton->set_y(eventDropDown->get_y());
  // The button's original height becomes both its sides, so it must be read before the resize.
  const int32_t side = static_cast<int32_t>(removeButton->get_height());
  removeButton->setGraphicSize(side, side);
  // Needed before the next button is placed, since that one reads this one's width. The add,
  // previous and next buttons form the same chain, so resizing one moves all those after it.
  removeButton->updateHitbox();
  removeButton->set_color(flixel::util::FlxColor(0xFFFF0000u));
  small(removeButton, 0xFFFFFFFFu);

  auto addButton = chartPageButton(removeButton->get_x() + removeButton->get_width() + 10, removeButton->get_y(), "+",
                                   [this] { addEventToGroup(); });
  addButton->setGraphicSize(static_cast<int32_t>(removeButton->get_width()), static_cast<int32_t>(removeButton->get_height()));
  addButton->updateHitbox();
  addButton->set_color(flixel::util::FlxColor(0xFF008000u));
  small(addButton, 0xFFFFFFFFu);

  auto previousButton = chartPageButton(addButton->get_x() + addButton->get_width() + 20, addButton->get_y(), "<",
                                        [this] { changeEventSelected(-1); });
  previousButton->setGraphicSize(static_cast<int32_t>(addButton->get_width()), static_cast<int32_t>(addButton->get_height()));
  previousButton->updateHitbox();
  setAllLabelsOffset(previousButton, -30, 0);
  if (const auto& label = previousButton->get_label()) label->set_size(12);

  auto nextButton = chartPageButton(previousButton->get_x() + previousButton->get_width() + 10, previousButton->get_y(),
                                    ">", [this] { changeEventSelected(1); });
  nextButton->setGraphicSize(static_cast<int32_t>(previousButton->get_width()),
                             static_cast<int32_t>(previousButton->get_height()));
  nextButton->updateHitbox();
  setAllLabelsOffset(nextButton, -30, 0);
  if (const auto& label = nextButton->get_label()) label->set_size(12);

  selectedEventText = make<FlxText>(addButton->get_x() - 100, addButton->get_y() + addButton->get_height() + 6,
                                    (nextButton->get_x() - addButton->get_x()) + 186, std::string("Selected Event: None"));
  selectedEventText->set_alignment("center");
  for (FlxText* text : {descText.get(), selectedEventText.get()})
    text->setBorderStyle(flixel::text::FlxTextBorderStyle::OUTLINE, flixel::util::FlxColor(0xFF000000u), 1);

  page->add(caption(20, 30, "Event:"));
  page->add(caption(20, 90, "Value 1:"));
  page->add(caption(20, 130, "Value 2:"));
  page->add(removeButton);
  page->add(addButton);
  page->add(previousButton);
  page->add(nextButton);
  page->add(selectedEventText);
  page->add(descText);
  page->add(value1InputText);
  page->add(value2InputText);
  // Added after the text fields, so its open list is drawn over them.
  page->add(eventDropDown);
  UI_box->addGroup(page);
}

void ChartingState::pickEvent(const std::string& id) {
  const int32_t row = chartIdNumber(id);
  // Ids outside the table are ignored, which also covers an empty table.
  if (row < 0 || static_cast<size_t>(row) >= eventStuff.size()) return;
  if (descText) descText->set_text(eventStuff[static_cast<size_t>(row)].second);
  // The description changes even with nothing selected, so events can be browsed without editing
  // the chart.
  if (!curSelectedNote) return;
  if (isChartEventGroup(curSelectedNote)) {
    // The entry is changed in place inside the selected group. Only its name is replaced, and both
    // values stay.
    Ref<Array> ev =
        chartElement(chartEventList(curSelectedNote), static_cast<size_t>(std::max(0, curEventSelected))).asArray();
    if (ev && !ev->items.empty()) {
      recordUndo();
      ev->items[0] = Value(eventStuff[static_cast<size_t>(row)].first);
    }
  }
  updateGrid();
}

void ChartingState::addEventToGroup() {
  if (!isChartEventGroup(curSelectedNote)) return;
  recordUndo();
  // Pushed before the selection moves, because changeEventSelected wraps at the current count.
  // With one entry selected, the count is now 2 and index 0 moves to 1; in the other order it
  // would wrap back to 0.
  chartEventList(curSelectedNote)->push(Value(Array::of({Value(""), Value(""), Value("")})));
  changeEventSelected(1);
  updateGrid();
}

void ChartingState::removeCurrentEvent() {
  if (!isChartEventGroup(curSelectedNote)) return;
  recordUndo();
  Ref<Array> list = chartEventList(curSelectedNote);
  // A group with one entry or none is removed from the chart as a whole, so no empty group is left
  // on the grid. With the selection cleared, changeEventSelected then shows "None".
  if (list->items.size() < 2) {
    Ref<Array> all = events();
    const Ref<Array> group = curSelectedNote;
    auto at = std::find_if(all->items.begin(), all->items.end(), [&](const Value& v) { return v.asArray() == group; });
    if (at != all->items.end()) all->items.erase(at);
    curSelectedNote = nullptr;
  } else if (curEventSelected >= 0 && static_cast<size_t>(curEventSelected) < list->items.size()) {
    list->items.erase(list->items.begin() + curEventSelected);
  }
  // The selection steps to the entry before the removed one: taking index 2 out of three leaves
  // index 1 selected. Removing index 0 gives -1, which is raised to 0 so the new first entry is
  // selected.
  --curEventSelected;
  if (curEventSelected < 0) {
    curEventSelected = 0;
  } else if (curSelectedNote && curEventSelected >= static_cast<int32_t>(list->items.size())) {
    curEventSelected = static_cast<int32_t>(list->items.size()) - 1;
  }
  // With its default argument this moves nothing and only refreshes the text and the note widgets.
  changeEventSelected();
  updateGrid();
}

// Steps through the entries of the selected group and wraps at both ends: with three entries, one
// forward from index 2 gives 0, and one back from 0 gives 2. Without an event group selected, the
// index returns to 0.
void ChartingState::changeEventSelected(int32_t change) {
  if (isChartEventGroup(curSelectedNote)) {
    Ref<Array> list = chartEventList(curSelectedNote);
    const int32_t n = static_cast<int32_t>(list->items.size());
    curEventSelected += change;
    if (curEventSelected < 0) curEventSelected = n - 1;
    else if (curEventSelected >= n) curEventSelected = 0;
    // The text widget may not exist yet if this runs before the Events page is built. The index
    // counts from 0 and the text from 1, so index 0 of three reads "1 / 3".
    if (selectedEventText)
      selectedEventText->set_text("Selected Event: " + std::to_string(curEventSelected + 1) + " / " + std::to_string(n));
  } else {
    curEventSelected = 0;
    if (selectedEventText) selectedEventText->set_text("Selected Event: None");
  }
  updateNoteUI();
}

// Joins the first element of each entry with commas, so entries named "A" and "B" give "A, B". A
// value that is not an array gives an empty string, and an entry without a name shows as "null"
// and still takes its place.
std::string ChartingState::getEventName(const Value& names) {
  Ref<platform::rt::IArray> list = names.asIArray();
  std::string out;
  for (int32_t i = 0; list && i < list->get_length(); ++i) {
    if (i > 0) out += ", ";
    const Value first = chartElement(list->read(i).asArray(), 0);
    out += first.isNull() ? "null" : first.toString();
  }
  return out;
}

}  // namespace editors
