#pragma once
// The chart editor's recoveries: one autosave per chart being edited, kept
// side by side in the settings slot, so a chart opened after a crash (a new
// blank one included) never takes another chart's place. Each recovery has
// an id of its own and says which chart it is (song, difficulty, mod) and
// when it was written; it stays until its chart is saved, it is loaded into
// the editor (which then goes on writing it), or the modder dismisses it.
//
// In the slot: the field "autosaves", a map from id to
//   {"song": text, "difficulty": text, "mod": text, "time": ms since 1970, "chart": compact chart text}
// and, as before, "autosave": the chart text written last. A "autosave"
// text that no recovery holds (an earlier build's) becomes a recovery of
// its own the first time the list is read.
//
// Together the recoveries stay within `maxBytes`; past it the oldest go
// first, each with a trace line, and a chart too large on its own is not
// kept (the caller says so).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Record.h"

namespace editors {

class ChartAutosaves {
 public:
  static constexpr const char* FIELD = "autosaves";
  static constexpr const char* LATEST_FIELD = "autosave";
  static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t{8} << 20;
  // What the recoveries may take together (tests lower it).
  static std::size_t maxBytes;

  struct Entry {
    std::string id;
    std::string song;
    std::string difficulty;
    std::string mod;
    double time = 0;
    std::string chart;
  };

  // Newest first.
  static std::vector<Entry> list(const platform::rt::Ref<platform::rt::Record>& data);
  static std::optional<Entry> find(const platform::rt::Ref<platform::rt::Record>& data, const std::string& id);
  // Writes `entry` under its id (a new one when it has none) and makes it
  // the latest; the id, or "" when the chart alone is past the bound.
  // Older recoveries dropped to make room land in `dropped`.
  static std::string store(const platform::rt::Ref<platform::rt::Record>& data, Entry entry,
                           std::vector<Entry>* dropped = nullptr);
  // False when no recovery has that id.
  static bool remove(const platform::rt::Ref<platform::rt::Record>& data, const std::string& id);
  // The bytes the recoveries take now.
  static std::size_t bytesUsed(const platform::rt::Ref<platform::rt::Record>& data);

  // "Milk Tea (Hard, mod lamplight), 2024-05-01 14:03".
  static std::string describe(const Entry& entry);
  // Local date and minute of `time` (ms since 1970); "an earlier run" for 0.
  static std::string timeText(double time);
  static double now();

 private:
  static platform::rt::Ref<platform::rt::Record> map(const platform::rt::Ref<platform::rt::Record>& data,
                                                     bool create);
  static void adoptLatest(const platform::rt::Ref<platform::rt::Record>& data);
  static std::string freshId(const platform::rt::Ref<platform::rt::Record>& recoveries, double time);
};

}  // namespace editors
