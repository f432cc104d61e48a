/*
 * Compiles a pattern once with PCRE2 and runs searches over text with it. match and matchSub copy
 * the subject and the group offsets into the object, and the matched* readers cut their answers
 * from that copy. replace, split and map share the loop in eachMatch and use match data of their
 * own; of the three, only map changes the remembered match. Copies of a Regex share the compiled
 * code, but each has its own match data, because a search writes into it.
 */
#include "platform/runtime/Regex.h"

// Must come before the include: pcre2.h uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <new>
#include <type_traits>

#include "platform/runtime/Error.h"

namespace platform::rt {

// The header declares offsets as std::size_t, and remember receives PCRE2's offset array through
// such a pointer.
static_assert(std::is_same_v<PCRE2_SIZE, std::size_t>);

// Sole owner of the compiled pattern, hence not copyable; the last Regex sharing it frees it.
struct Regex::Code {
  pcre2_code* code = nullptr;
  uint32_t groupCount = 0;  // capture groups, not counting the whole match
  bool utf = false;
  Code() = default;
  Code(const Code&) = delete;
  Code& operator=(const Code&) = delete;
  ~Code() { pcre2_code_free(code); }
};

// Match data sized from the pattern, so it has room for the whole match and every group.
struct Regex::Scratch {
  pcre2_match_data* data;
  explicit Scratch(const Code& c) : data(pcre2_match_data_create_from_pattern(c.code, nullptr)) {
    if (!data) throw std::bad_alloc();
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() { pcre2_match_data_free(data); }
};

namespace {

std::string pcreMessage(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  // A negative result means PCRE2 has no text for the code or the buffer is too small.
  if (n < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// PCRE2 refuses a null subject even when it is empty.
PCRE2_SPTR subjectOf(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

// One search of text[0, end) starting at `start`; false when nothing matches.
bool search(const pcre2_code* code, pcre2_match_data* md, std::string_view text, std::size_t start, std::size_t end,
            uint32_t flags) {
  int rc = pcre2_match(code, subjectOf(text), end, start, flags, md, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // Errors other than "no match", such as invalid UTF-8 in the subject or a match limit reached,
  // are thrown rather than passed off as a miss.
  if (rc < 0) throw Error("Regex match failed: " + pcreMessage(rc));
  return true;
}

// Runs `each(ovector)` on successive matches while it returns true.
template <class F>
void eachMatch(const pcre2_code* code, bool utf, pcre2_match_data* md, std::string_view text, F&& each) {
  std::size_t pos = 0;
  uint32_t flags = 0;
  // `<=` lets a pattern match the empty text at the very end.
  while (pos <= text.size()) {
    if (!search(code, md, text, pos, text.size(), flags)) return;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    // \K inside a lookahead can put the start past the end; max treats such a match as empty.
    std::size_t start = ov[0], end = std::max(ov[0], ov[1]);
    if (!each(ov)) return;
    // After an empty match, look again from the same place for a non-empty
    // one (or a later one), so the scan always moves on.
    flags = start == end ? PCRE2_NOTEMPTY_ATSTART : 0;
    // The text was checked once; every later start is a character boundary.
    if (utf) flags |= PCRE2_NO_UTF_CHECK;
    // For a* on "baa" the matches are empty at 0, then 1 to 3, then empty at 3. The next search
    // from 3 must not be empty there, so it finds nothing and the loop ends. A global replace with
    // "-" therefore gives "-b--".
    pos = end;
  }
}

// A replacement template split into literal text and group references.
struct Piece {
  std::string literal;
  int group = -1;
};

// Text and groups alternate: with one group, "$1-$$" becomes an empty literal, group 1 and the
// literal "-$". Only one digit is read, so "$12" is group 1 followed by "2", and "$0" stays as
// written.
std::vector<Piece> parseReplacement(std::string_view by, uint32_t groupCount) {
  std::vector<Piece> pieces(1);
  for (std::size_t i = 0; i < by.size(); ++i) {
    char c = by[i];
    if (c != '$' || i + 1 == by.size()) {
      pieces.back().literal += c;
      continue;
    }
    char next = by[i + 1];
    if (next == '$') {
      pieces.back().literal += '$';
      ++i;
    } else if (next >= '1' && next <= '9' && static_cast<uint32_t>(next - '0') <= groupCount) {
      pieces.push_back({"", next - '0'});
      pieces.push_back({});
      ++i;
    } else {
      // A dollar that names no group stays as written.
      pieces.back().literal += c;
    }
  }
  return pieces;
}

}  // namespace

Regex::Regex(std::string_view pattern, std::string_view options) {
  uint32_t flags = 0;
  for (char c : options) {
    switch (c) {
      case 'g': _global = true; break;
      case 'i': flags |= PCRE2_CASELESS; break;
      case 'm': flags |= PCRE2_MULTILINE; break;
      case 's': flags |= PCRE2_DOTALL; break;
      case 'u': flags |= PCRE2_UTF; break;
      default: throw Error("Unknown regex option '" + std::string(1, c) + "' for /" + std::string(pattern) + "/");
    }
  }
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* compiled = pcre2_compile(subjectOf(pattern), pattern.size(), flags, &errorCode, &errorOffset, nullptr);
  if (!compiled) {
    throw Error("Invalid regex /" + std::string(pattern) + "/: " + pcreMessage(errorCode) + " at offset " +
                std::to_string(errorOffset));
  }
  auto code = std::make_shared<Code>();
  code->code = compiled;
  code->utf = (flags & PCRE2_UTF) != 0;
  pcre2_pattern_info(compiled, PCRE2_INFO_CAPTURECOUNT, &code->groupCount);
  // Built while `code` still owns the pattern; the move on the next line empties it.
  _scratch = std::make_unique<Scratch>(*code);
  _code = std::move(code);
}

Regex::Regex(const Regex& other)
    : _code(other._code),
      _scratch(std::make_unique<Scratch>(*other._code)),
      _global(other._global),
      _subject(other._subject),
      _groups(other._groups) {}

// The moves and the destructor are defaulted here because unique_ptr needs the full Scratch type,
// which the header only declares.
Regex::Regex(Regex&&) noexcept = default;

Regex& Regex::operator=(const Regex& other) {
  // The copy is finished before anything is replaced, so if making it throws, this regex keeps its
  // old state.
  if (this != &other) *this = Regex(other);
  return *this;
}

Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

bool Regex::match(std::string_view text) { return matchSub(text, 0, -1); }

bool Regex::matchSub(std::string_view text, int32_t pos, int32_t len) {
  // Cleared first, so each failing path, a thrown error included, leaves no match to read.
  _groups.clear();
  if (pos < 0 || static_cast<std::size_t>(pos) > text.size()) return false;
  auto start = static_cast<std::size_t>(pos);
  // For pos 2 and len 3 in a longer text the search covers offsets 2 to 5. PCRE2 is told the text
  // ends at 5, so "$" can match there and look-aheads see nothing beyond.
  std::size_t end = len < 0 ? text.size() : std::min(text.size(), start + static_cast<std::size_t>(len));
  if (!search(_code->code, _scratch->data, text, start, end, 0)) return false;
  remember(text, pcre2_get_ovector_pointer(_scratch->data));
  return true;
}

void Regex::remember(std::string_view text, const std::size_t* ovector) {
  _subject.assign(text);
  // Two groups give three pairs, or six offsets. They are copied because the next search
  // overwrites PCRE2's array.
  _groups.assign(ovector, ovector + 2 * (_code->groupCount + 1));
}

void Regex::requireMatch() const {
  if (_groups.empty()) throw Error("Regex: no match to read from");
}

std::string Regex::matched(int32_t n) const {
  requireMatch();
  if (n < 0 || static_cast<std::size_t>(n) > _code->groupCount)
    throw Error("Regex: no group " + std::to_string(n));
  std::size_t start = _groups[2 * n], end = _groups[2 * n + 1];
  // A group on a branch not taken, like the second in (a)|(b) matched against "a", has unset
  // offsets and reads as "".
  if (start == PCRE2_UNSET || end < start) return "";
  return _subject.substr(start, end - start);
}

Regex::Pos Regex::matchedPos() const {
  requireMatch();
  std::size_t start = _groups[0], end = std::max(_groups[0], _groups[1]);
  return {static_cast<int32_t>(start), static_cast<int32_t>(end - start)};
}

std::string Regex::matchedLeft() const {
  requireMatch();
  return _subject.substr(0, _groups[0]);
}

std::string Regex::matchedRight() const {
  requireMatch();
  return _subject.substr(std::max(_groups[0], _groups[1]));
}

std::string Regex::replace(std::string_view text, std::string_view by) const {
  std::vector<Piece> pieces = parseReplacement(by, _code->groupCount);
  // Local match data lets this method stay const and leaves the remembered match alone.
  Scratch scratch(*_code);
  std::string out;
  std::size_t last = 0;
  eachMatch(_code->code, _code->utf, scratch.data, text, [&](const PCRE2_SIZE* ov) {
    out.append(text.substr(last, ov[0] - last));
    for (const Piece& p : pieces) {
      if (p.group < 0) {
        out += p.literal;
      } else if (ov[2 * p.group] != PCRE2_UNSET) {
        out.append(text.substr(ov[2 * p.group], ov[2 * p.group + 1] - ov[2 * p.group]));
      }
    }
    last = std::max(ov[0], ov[1]);
    // Without the global option the loop stops after the first match, and the text after it is
    // copied unchanged below.
    return _global;
  });
  out.append(text.substr(last));
  return out;
}

std::vector<std::string> Regex::split(std::string_view text) const {
  Scratch scratch(*_code);
  std::vector<std::string> out;
  std::size_t last = 0;
  eachMatch(_code->code, _code->utf, scratch.data, text, [&](const PCRE2_SIZE* ov) {
    std::size_t start = ov[0], end = std::max(ov[0], ov[1]);
    // An empty match at either end of the text cuts nothing off.
    if (start == end && (start == 0 || start == text.size())) return true;
    out.emplace_back(text.substr(last, start - last));
    last = end;
    return _global;
  });
  out.emplace_back(text.substr(last));
  return out;
}

std::string Regex::map(std::string_view text, const std::function<std::string(Regex&)>& fn) {
  // Scan a private copy with private match data: fn reads this regex's state.
  const std::string whole(text);
  Scratch scratch(*_code);
  std::string out;
  std::size_t last = 0;
  _subject = whole;
  _groups.clear();
  eachMatch(_code->code, _code->utf, scratch.data, whole, [&](const PCRE2_SIZE* ov) {
    out.append(whole, last, ov[0] - last);
    // Must be set before fn runs, since fn reads the match through matched and matchedPos. The
    // last match visited stays remembered after map returns.
    _groups.assign(ov, ov + 2 * (_code->groupCount + 1));
    out += fn(*this);
    last = std::max(ov[0], ov[1]);
    return _global;
  });
  out.append(whole, last);
  return out;
}

}  // namespace platform::rt
