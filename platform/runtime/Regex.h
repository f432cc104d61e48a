#pragma once
// Regular expressions over PCRE2, with the game's EReg-style interface: one
// remembered match that the matched* readers look at. Positions and lengths
// are byte offsets into the UTF-8 text.
//
// Options: "g" global (replace, split and map go over every match instead of
// the first), "i" caseless, "m" multi-line anchors, "s" dot matches newlines,
// "u" UTF-8 mode (a dot is one character, not one byte).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::rt {

class Regex {
 public:
  struct Pos {
    int32_t pos = 0;
    int32_t len = 0;
  };

  // Throws rt::Error with PCRE2's message for a bad pattern or option.
  explicit Regex(std::string_view pattern, std::string_view options = "");
  // A copy shares the compiled pattern and starts with the same remembered match.
  Regex(const Regex& other);
  Regex(Regex&&) noexcept;
  Regex& operator=(const Regex& other);
  Regex& operator=(Regex&&) noexcept;
  ~Regex();

  // First match in the whole text; remembers it for the readers below.
  bool match(std::string_view text);
  // First match inside text[pos, pos + len) (len < 0: to the end). The text
  // before pos stays visible to look-behinds; the readers refer to the whole text.
  bool matchSub(std::string_view text, int32_t pos, int32_t len = -1);

  // Group n of the remembered match (0 is the whole match); "" for a group
  // that took no part in it. Throws when nothing matched or n is no group.
  std::string matched(int32_t n) const;
  Pos matchedPos() const;
  std::string matchedLeft() const;
  std::string matchedRight() const;

  // `by` may name groups as $1..$9 and a dollar as $$.
  std::string replace(std::string_view text, std::string_view by) const;
  // The pieces between matches; groups are not included.
  std::vector<std::string> split(std::string_view text) const;
  // Each match replaced by fn's result; fn reads the match through the
  // regex it gets (matched, matchedPos) and must not start other matches on it.
  std::string map(std::string_view text, const std::function<std::string(Regex&)>& fn);

  bool isGlobal() const noexcept { return _global; }

 private:
  struct Code;
  struct Scratch;

  void remember(std::string_view text, const std::size_t* ovector);
  void requireMatch() const;

  std::shared_ptr<const Code> _code;
  std::unique_ptr<Scratch> _scratch;  // reused by match and matchSub
  bool _global = false;
  std::string _subject;
  std::vector<std::size_t> _groups;  // start/end pairs; empty when the last match failed
};

}  // namespace platform::rt
