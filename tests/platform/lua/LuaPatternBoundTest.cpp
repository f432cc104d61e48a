// The bound on a pattern search: never below the matcher's real work (the
// searches it lets through end quickly, whatever the subject), and low for
// the patterns scripts use, since it reads the runs the subject really has
// and, past the limit, counts the ways its items follow one another.
#include <gtest/gtest.h>

#include <string>

#include "platform/lua/LuaPatternBound.h"

using platform::lua::LuaPatternBound;

TEST(LuaPatternBoundTest, TheBoundFollowsTheRunsEachRepeatedItemCanTake) {
  const std::string as(1000, 'a');
  const std::string mixed = std::string(500, 'a') + std::string(500, 'b');
  struct Case {
    const char* what;
    std::string subject;
    const char* pattern;
    bool anchorable;
    double atLeast, atMost;
  };
  const Case cases[] = {
      {"plain text: one step per item per start", as, "ab", true, 1001, 4000},
      {"anchored: one start", as, "^ab", true, 1, 10},
      {"gmatch takes no anchor", as, "^ab", false, 1001, 5000},
      {"two repeated items over one run, counted: n^3/6", as, "a*a*b", true, 1.6e8, 4e8},
      {"a class that matches nothing of the subject", as, "%d*%d*%d*b", true, 1001, 1e5},
      {"a set and its complement", mixed, "[ab]*[^b]*b", true, 1e7, 1e8},
      {"classes that follow one another apart", mixed, "a*b*c", true, 1e6, 2e6},
      {"an optional item doubles", as, "^a?a?a?b", true, 8, 100},
      {"a back-reference costs a pass over the subject", as, "^(a)%1", true, 1000, 1e4},
      {"a frontier is one step", as, "^%f[%a]a", true, 1, 10},
      {"escaped specials are plain characters", as, "^%*%*%*", true, 1, 10},
      {"a pattern cut short stops the reading", as, "^a*[a", true, 1, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double steps = LuaPatternBound::steps(c.subject, c.pattern, c.anchorable).total();
    EXPECT_GE(steps, c.atLeast);
    EXPECT_LE(steps, c.atMost);
  }
}

TEST(LuaPatternBoundTest, OnlySpecialCharactersMakeAPattern) {
  EXPECT_FALSE(LuaPatternBound::hasSpecials("plain words, 123"));
  for (const char* pattern : {"a*", "^a", "a$", "a+", "a?", ".", "(a)", "[a]", "%a", "a-"})
    EXPECT_TRUE(LuaPatternBound::hasSpecials(pattern)) << pattern;
}
