/*
 * Fills a settings page with one row for each gameplay preference, all in the constructor, in the
 * order the rows are added. A row carries its label, its help text, the name of the preference it
 * edits, the value type and a default. On/off rows go through a local helper and millisecond rows
 * through windowRow; the frame count is set up by hand because it is fractional.
 */
#include "options/GameplaySettingsSubState.h"

#include "platform/runtime/ClassBuilder.h"

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace options {

namespace {

// The value is an "int" while speed and bounds are doubles, as the row's fields take them. The
// caller keeps defaultValue between low and high, since nothing here checks it.
Ref<Option> windowRow(const char* name, const char* description, const char* variable, int32_t defaultValue,
                      double speed, double low, double high) {
  auto row = make<Option>(name, std::string(description), variable, "int", Value(defaultValue));
  row->displayFormat = "%vms";
  row->scrollSpeed = speed;
  row->minValue = low;
  row->maxValue = high;
  return row;
}

}  // namespace

GameplaySettingsSubState::GameplaySettingsSubState() {
  title = "Gameplay Settings";
  rpcTitle = "Gameplay Settings Menu";
  auto check = [this](const char* name, const char* description, const char* variable, bool defaultValue) {
    addOption(make<Option>(name, std::string(description), variable, "bool", Value(defaultValue)));
  };
  check("Controller Mode", "Check this if you want to play with\na controller instead of using your Keyboard.",
        "controllerMode", false);
  check("Downscroll", "If checked, notes go Down instead of Up, simple enough.", "downScroll", false);
  check("Middlescroll", "If checked, your notes get centered.", "middleScroll", false);
  check("Ghost Tapping",
        "If checked, you won't get misses from pressing keys\nwhile there are no notes able to be hit.",
        "ghostTapping", true);
  check("Disable Reset Button", "If checked, pressing Reset won't do anything.", "noReset", false);
  // The one millisecond row that may go below zero: it starts at 0 and reaches 30 either way.
  addOption(windowRow("Rating Offset",
                      "Changes how late/early you have to hit for a \"Sick!\"\nHigher values mean you have to hit later.",
                      "ratingOffset", 0, 20, -30, 30));
  // For the three hit windows the default is also the upper bound, so from 45 this row can only
  // tighten the window, down to 15.
  addOption(windowRow("Sick! Hit Window",
                      "Changes the amount of time you have\nfor hitting a \"Sick!\" in milliseconds.", "sickWindow",
                      45, 15, 15, 45));
  addOption(windowRow("Good Hit Window",
                      "Changes the amount of time you have\nfor hitting a \"Good\" in milliseconds.", "goodWindow",
                      90, 30, 15, 90));
  addOption(windowRow("Bad Hit Window", "Changes the amount of time you have\nfor hitting a \"Bad\" in milliseconds.",
                      "badWindow", 135, 60, 15, 135));
  // A step of 0.1 needs the "float" type and a 10.0 default; from 2 to 10 that makes 80 steps.
  auto safeFrames = make<Option>("Safe Frames", std::string("Changes how many frames you have for\nhitting a note earlier or late."),
                                 "safeFrames", "float", Value(10.0));
  safeFrames->scrollSpeed = 5;
  safeFrames->minValue = 2;
  safeFrames->maxValue = 10;
  safeFrames->changeValue = 0.1;
  addOption(safeFrames);
}

}  // namespace options

RT_REFLECT(options::GameplaySettingsSubState, "options.GameplaySettingsSubState") { c.constructor<>(); }
