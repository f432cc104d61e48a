/*
 * Runs patterns over short texts, mostly from tables of cases, and compares what comes back with
 * expected strings. A Regex remembers its last match: match or matchSub has to succeed first, and
 * matched, matchedPos, matchedLeft and matchedRight then read from that result. replace, split and
 * map do their own searching and return a new text or list, with the "g" option deciding whether
 * they go on past the first match. Bad patterns, bad text and reads without a match surface as
 * Error.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/Regex.h"

using platform::rt::Error;
using platform::rt::Regex;

namespace {

TEST(RegexTest, MatchReadsGroups) {
  struct Case {
    const char* pattern;
    const char* options;
    const char* text;
    std::vector<std::string> groups;  // empty: no match
  };
  const Case cases[] = {
      {"abc", "i", "xxABCyy", {"ABC"}},
      {"abc", "", "xxABCyy", {}},
      {"(\\d+)-(\\d+)?", "", "v 12- end", {"12-", "12", ""}},  // a group that took no part reads ""
      {"^b", "m", "a\nb", {"b"}},
      {"^b", "", "a\nb", {}},
      {"a.b", "s", "a\nb", {"a\nb"}},
      {"a.b", "", "a\nb", {}},
      {"^(.)", "u", "\xC3\xA9z", {"\xC3\xA9", "\xC3\xA9"}},  // one character, two bytes
      {"^(.)", "", "\xC3\xA9z", {"\xC3", "\xC3"}},
      {"\\w+", "i", "", {}},
  };
  for (const Case& c : cases) {
    Regex r(c.pattern, c.options);
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
    // When no match is expected the group list is empty, so the loop below reads nothing from a
    // failed match.
    ASSERT_EQ(r.match(c.text), !c.groups.empty());
    for (size_t i = 0; i < c.groups.size(); ++i) EXPECT_EQ(r.matched(static_cast<int32_t>(i)), c.groups[i]);
  }
}

TEST(RegexTest, MatchedPositionAndSides) {
  Regex r("b+");
  ASSERT_TRUE(r.match("aabbbc"));
  EXPECT_EQ(r.matchedPos().pos, 2);
  EXPECT_EQ(r.matchedPos().len, 3);
  EXPECT_EQ(r.matchedLeft(), "aa");
  EXPECT_EQ(r.matchedRight(), "c");
  // The pattern has no group 1, so the read throws; a group that exists but took no part reads ""
  // instead.
  EXPECT_THROW(r.matched(1), Error);

  // A sub-range search still reports against the whole text.
  Regex an("an$");
  // The range "ban" ends the text as far as "$" is concerned, so "an" at 1 matches although "ana"
  // follows.
  EXPECT_TRUE(an.matchSub("banana", 0, 3));
  EXPECT_EQ(an.matchedRight(), "ana");
  EXPECT_FALSE(an.matchSub("banana", 2, 2));
  // Without a length the range runs to the end of the text, where the last "an" is still followed
  // by "a".
  EXPECT_FALSE(an.matchSub("banana", 2));
  ASSERT_TRUE(an.matchSub("banana", 2, 3));
  // The match lies at 1 inside the range "nan" and is reported as 2 + 1 = 3.
  EXPECT_EQ(an.matchedPos().pos, 3);
  EXPECT_EQ(an.matchedLeft(), "ban");

  EXPECT_FALSE(r.match("ccc"));
  // The failed match drops the earlier one, so even group 0 cannot be read.
  EXPECT_THROW(r.matched(0), Error);
}

TEST(RegexTest, Replace) {
  struct Case {
    const char* pattern;
    const char* options;
    const char* text;
    const char* by;
    const char* out;
  };
  const Case cases[] = {
      {"(\\w+)@(\\w+)", "g", "a@b c@d", "$2@$1", "b@a d@c"},
      {"o", "", "foo", "0", "f0o"},
      {"o", "g", "foo", "0", "f00"},
      {"(o)", "g", "foo", "[$1$$]", "f[o$][o$]"},
      {"(a)|b", "g", "ab", "<$1>", "<a><>"},
      {"a", "g", "a", "$9$", "$9$"},  // names no group: kept as written
      {"x*", "g", "abc", "-", "-a-b-c-"},
      {"\xC3\xA9", "gu", "\xC3\xA9" "a\xC3\xA9", "e", "eae"},
  };
  for (const Case& c : cases) EXPECT_EQ(Regex(c.pattern, c.options).replace(c.text, c.by), c.out) << c.pattern;
}

TEST(RegexTest, Split) {
  struct Case {
    const char* pattern;
    const char* options;
    const char* text;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      // How text files are cut into lines: the groups do not show in the result.
      {"[ \\t]*((\\r\\n)|\\r|\\n)[ \\t]*", "g", "a \r\nb\t\rc \n d\n", {"a", "b", "c", "d", ""}},
      {",", "", "a,b,c", {"a", "b,c"}},
      {",", "g", "a,b,c", {"a", "b", "c"}},
      {",", "g", "abc", {"abc"}},
      {",", "g", "", {""}},
      {"", "gu", "\xC3\xA9" "b", {"\xC3\xA9", "b"}},
  };
  // Without "g" only the first separator cuts; the empty pattern cuts between characters, so a
  // two-byte letter stays whole.
  for (const Case& c : cases) EXPECT_EQ(Regex(c.pattern, c.options).split(c.text), c.parts) << c.pattern;
}

TEST(RegexTest, Map) {
  // The callback gets the Regex itself, set to the current match, and reads the groups from there.
  auto wrap = [](Regex& r) { return "<" + r.matched(1) + ">"; };
  EXPECT_EQ(Regex("(\\d+)", "g").map("a1b22c", wrap), "a<1>b<22>c");
  EXPECT_EQ(Regex("(\\d+)").map("a1b22c", wrap), "a<1>b22c");
}

TEST(RegexTest, BadPatternsAndTextThrow) {
  try {
    // The constructor compiles the pattern, so the error comes before any match is tried.
    Regex("(a", "");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("missing closing parenthesis"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Regex("a", "x"), Error);
  EXPECT_THROW(Regex(".", "u").match("\xFF"), Error);
}

}  // namespace
