#include "platform/lua/LuaPatternBound.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace platform::lua {

namespace {

constexpr char kEscape = '%';

// The library's character classes, on ASCII as its own tables have them
// (not the C locale's).
bool inClass(unsigned char c, char name) {
  bool match = false;
  switch (name | 0x20) {
    case 'a': match = (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; break;
    case 'c': match = c < 32 || c == 127; break;
    case 'd': match = c >= '0' && c <= '9'; break;
    case 'l': match = c >= 'a' && c <= 'z'; break;
    case 'p': match = c > 32 && c < 127 && !inClass(c, 'a') && !inClass(c, 'd'); break;
    case 's': match = c == ' ' || (c >= '\t' && c <= '\r'); break;
    case 'u': match = c >= 'A' && c <= 'Z'; break;
    case 'w': match = inClass(c, 'a') || inClass(c, 'd'); break;
    case 'x': match = inClass(c, 'd') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); break;
    case 'z': match = c == 0; break;
    default: return static_cast<unsigned char>(name) == c;
  }
  // An upper-case class name is the complement.
  return (name >= 'A' && name <= 'Z') ? !match : match;
}

// One single-character item of a pattern: `.`, `%x`, `[set]` or a plain
// character, as the text [from, to) of the pattern.
struct Item {
  std::string_view spec;
  char repeat = 0;
};

// `[set]` with `set` the text between the brackets (a leading `^` included).
bool inSet(unsigned char c, std::string_view set) {
  bool wanted = true;
  size_t i = 0;
  if (!set.empty() && set[0] == '^') {
    wanted = false;
    i = 1;
  }
  for (; i < set.size(); ++i) {
    if (set[i] == kEscape && i + 1 < set.size()) {
      if (inClass(c, set[++i])) return wanted;
    } else if (i + 2 < set.size() && set[i + 1] == '-') {
      if (static_cast<unsigned char>(set[i]) <= c && c <= static_cast<unsigned char>(set[i + 2])) return wanted;
      i += 2;
    } else if (static_cast<unsigned char>(set[i]) == c) {
      return wanted;
    }
  }
  return !wanted;
}

bool matches(unsigned char c, std::string_view spec) {
  switch (spec[0]) {
    case '.': return true;
    case kEscape: return inClass(c, spec[1]);
    case '[': return inSet(c, spec.substr(1, spec.size() - 2));
    default: return static_cast<unsigned char>(spec[0]) == c;
  }
}

// The end of the single-character item at `p`, as the library finds it;
// nothing for a pattern cut short (the library refuses it itself).
std::optional<size_t> itemEnd(std::string_view pattern, size_t p) {
  const size_t end = pattern.size();
  if (pattern[p] == kEscape) {
    if (p + 1 >= end) return std::nullopt;
    return p + 2;
  }
  if (pattern[p] != '[') return p + 1;
  ++p;
  if (p < end && pattern[p] == '^') ++p;
  // The first character of a set is never its end, so "[]]" holds "]".
  do {
    if (p >= end) return std::nullopt;
    if (pattern[p++] == kEscape && p < end) ++p;
  } while (p >= end || pattern[p] != ']');
  return p + 1;
}

bool isRepeat(char c) { return c == '*' || c == '+' || c == '-' || c == '?'; }

// What a walk over a pattern finds besides its items: the anchor, and the
// back-references and balances (each may cost a pass over the subject in
// one step).
struct Shape {
  bool anchored = false;
  size_t items = 0;
  size_t linear = 0;
};

// Calls `visit` with each single-character item of the pattern, in order,
// and gives its shape. A pattern cut short ends the walk where it breaks.
template <class Visit>
Shape walk(std::string_view pattern, bool anchorable, Visit&& visit) {
  Shape shape;
  size_t p = 0;
  const size_t end = pattern.size();
  if (anchorable && p < end && pattern[p] == '^') {
    shape.anchored = true;
    ++p;
  }
  while (p < end) {
    const char c = pattern[p];
    if (c == '(' || c == ')' || (c == '$' && p + 1 == end)) {
      ++p;
      continue;
    }
    if (c == kEscape && p + 1 < end) {
      const char d = pattern[p + 1];
      if (d == 'b') {
        ++shape.linear;
        p += 4;
        continue;
      }
      if (d == 'f') {
        p += 2;
        if (p >= end || pattern[p] != '[') break;
        std::optional<size_t> next = itemEnd(pattern, p);
        if (!next) break;
        p = *next;
        continue;
      }
      if (d >= '0' && d <= '9') {
        ++shape.linear;
        p += 2;
        continue;
      }
    }
    size_t next = p + 1;
    if (c == kEscape || c == '[') {
      std::optional<size_t> found = itemEnd(pattern, p);
      if (!found) break;
      next = *found;
    }
    Item item{pattern.substr(p, next - p)};
    p = next;
    if (p < end && isRepeat(pattern[p])) item.repeat = pattern[p++];
    ++shape.items;
    visit(item);
  }
  return shape;
}

size_t longestRun(std::string_view subject, std::string_view spec) {
  size_t longest = 0, run = 0;
  for (char c : subject) {
    run = matches(static_cast<unsigned char>(c), spec) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// The matcher's work counted on this subject: for every item and subject
// position, the number of ways the items before it can reach there (from
// any start), as if every attempt failed and was retried. Each item is one
// pass over the subject: a repeated item reaches a position from every
// position of the run of its class that ends there, a running sum.
// Only for patterns without back-references or balances, whose lengths
// this does not follow; nothing for those.
class PathCount {
 public:
  PathCount(std::string_view subject, bool anchored) : _subject(subject), _ways(subject.size() + 1, anchored ? 0.0 : 1.0) {
    _ways[0] = 1;
    _next.resize(_ways.size());
  }
  void add(const Item& item) {
    const size_t n = _subject.size();
    if (item.repeat == 0) {
      _next[0] = 0;
      for (size_t q = 0; q < n; ++q) _next[q + 1] = matches(static_cast<unsigned char>(_subject[q]), item.spec) ? _ways[q] : 0;
    } else {
      // `within`: the ways into the run of the class that ends before q.
      double within = 0;
      _next[0] = item.repeat == '+' ? 0 : _ways[0];
      for (size_t q = 1; q <= n; ++q) {
        const bool extends = matches(static_cast<unsigned char>(_subject[q - 1]), item.spec);
        within = extends ? within + _ways[q - 1] : 0;
        if (item.repeat == '?') within = extends ? _ways[q - 1] : 0;
        _next[q] = within + (item.repeat == '+' ? 0 : _ways[q]);
      }
    }
    // Every way in is one step, and a repeated item's pass over its run
    // is one step per position it passes.
    for (size_t q = 0; q <= n; ++q) _work += _ways[q] + (item.repeat ? _next[q] : 0);
    _ways.swap(_next);
  }
  double work() const {
    double last = 0;
    for (double w : _ways) last += w;
    return _work + last;
  }

 private:
  std::string_view _subject;
  std::vector<double> _ways, _next;
  double _work = 0;
};

// Subjects past this are not counted position by position: the count
// would take more memory than the search.
constexpr size_t kMaxCountedSubject = size_t{1} << 21;

// Lengths one repeated item can take: one more than `run`, plus the pass
// that finds that run.
double choices(const Item& item, size_t run) {
  return item.repeat == '?' ? 2.0 : static_cast<double>(run) + 2.0;
}

}  // namespace

bool LuaPatternBound::hasSpecials(std::string_view pattern) {
  for (char c : pattern) {
    switch (c) {
      case '^': case '$': case '*': case '+': case '?': case '.': case '(': case '[': case '%': case '-':
        return true;
      default:
        break;
    }
  }
  return false;
}

LuaPatternBound::Steps LuaPatternBound::steps(std::string_view subject, std::string_view pattern, bool anchorable) {
  // First with every repeated item taking any length: most searches are
  // far below the limit that way, and need no pass over the subject.
  double choicesAnyLength = 1;
  const Shape shape = walk(pattern, anchorable, [&](const Item& item) {
    if (item.repeat) choicesAnyLength *= choices(item, subject.size());
  });
  Steps steps;
  steps.starts = shape.anchored ? 1.0 : static_cast<double>(subject.size()) + 1.0;
  const double perStep = static_cast<double>(shape.items + 1) +
                         static_cast<double>(shape.linear) * static_cast<double>(subject.size());
  steps.perStart = perStep * choicesAnyLength;
  if (steps.total() <= MAX_STEPS) return steps;
  // Then with the runs this subject really has, one pass per class.
  std::map<std::string_view, size_t> runs;
  steps.perStart = perStep;
  walk(pattern, anchorable, [&](const Item& item) {
    if (!item.repeat) return;
    auto found = runs.find(item.spec);
    if (found == runs.end()) found = runs.emplace(item.spec, longestRun(subject, item.spec)).first;
    steps.perStart *= choices(item, found->second);
  });
  if (steps.total() <= MAX_STEPS || shape.linear > 0 || subject.size() > kMaxCountedSubject) return steps;
  // Last, the ways this subject really gives the items, when classes that
  // follow one another match apart (a name, spaces, an equals sign). The
  // steps from one start keep their bound: they tell whether the search
  // may run one start at a time.
  PathCount count(subject, shape.anchored);
  walk(pattern, anchorable, [&](const Item& item) { count.add(item); });
  steps.counted = count.work();
  return steps;
}

}  // namespace platform::lua
