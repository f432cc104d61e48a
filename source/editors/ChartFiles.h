#pragma once
// What the chart editor writes and reads besides the chart tree itself: the
// texts of the chart file, of its events file and of the autosave, the
// folder names a chart goes under, and the characters, stages and health
// icons the content folders offer. Nothing here holds state: each function
// reads the chart (or the content folders) as they are when called.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace editors {

class ChartFiles {
 public:
  // "Milk Tea" -> "milk-tea": lower case, blanks as "-".
  static std::string folderName(const std::string& song);
  // A name from a chart or a list file that may stand in a path: no
  // separators, no "..", not empty.
  static bool isSafeName(const std::string& name);

  // Two event groups by time: -1, 0 or 1.
  static int32_t sortByTime(const platform::rt::Value& a, const platform::rt::Value& b);
  // The event groups by time, stable (a missing or NaN time counts as 0).
  static void sortEvents(const platform::rt::Ref<platform::rt::Array>& events);
  // The chart file's text: pretty, one tab per level.
  static std::string chartText(const platform::rt::Value& song);
  // The events file's text: the chart's header and events, no notes.
  static std::string eventsText(const platform::rt::Value& song);
  // The autosave's text: compact.
  static std::string autosaveText(const platform::rt::Value& song);

  // The characters the Song page offers: the list file's, then each
  // character file's (without the "-dead" ones), each name once.
  static std::vector<std::string> characters();
  // The stages the Song page offers, "stage" when none is found.
  static std::vector<std::string> stages();
  // The health icon a character's file names, "face" when it names none or
  // cannot be read.
  static std::string healthIconOf(const std::string& character);
};

}  // namespace editors
