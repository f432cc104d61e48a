#pragma once
// An upper bound on the work of one Lua pattern search. The library's
// matcher backtracks: every repeated item (`*`, `+`, `-`, `?`) tries each
// length it can take before giving up, so a pattern of several repeated
// items over a long subject can run for years inside one library call,
// allocating nothing and running no Lua instruction the budget could see.
//
// The bound multiplies, for every repeated item, the number of lengths it
// can take on this subject (one more than the longest run of subject
// characters its class matches), by the number of start positions and by
// the cost of one step. Past the limit, it counts instead the ways the
// items can really follow one another on this subject, position by
// position. Either is never below the matcher's real work, and both stay
// small for the patterns scripts use (trimming, splitting, scanning a
// line), since their repeated items mostly match short runs.

#include <optional>
#include <string_view>

namespace platform::lua {

class LuaPatternBound {
 public:
  struct Steps {
    // Start positions the search may try, and matcher steps from each.
    double starts = 1;
    double perStart = 0;
    // The steps of the whole search counted on the subject, when the bound
    // from the runs was past the limit (and counting could be done).
    std::optional<double> counted;
    double total() const { return counted ? *counted : starts * perStart; }
  };
  // Matcher steps `pattern` may take on `subject`. `anchorable` is false
  // for string.gmatch, where a leading `^` is no anchor.
  static Steps steps(std::string_view subject, std::string_view pattern, bool anchorable);

  // Steps one library call may take at once: a third of a second or so of
  // the matcher's work (2-4 x 10^8 counted steps a second, measured on a
  // loaded desktop processor). A search past it
  // whose steps from one start are not is run one start at a time, with
  // the budget's clock looked at in between; the rest are refused.
  static constexpr double MAX_STEPS = 1e8;

  // True when `pattern` holds a character that makes it a pattern rather
  // than plain text (the library searches plain text without backtracking).
  static bool hasSpecials(std::string_view pattern);
};

}  // namespace platform::lua
