// The bound on a pattern search: never below the matcher's real work (the
// searches it lets through end quickly, whatever the subject), and low for
// the patterns scripts use, since it reads the runs the subject really has.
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
      {"two repeated items over one run", as, "a*a*b", true, 1e9, 1e10},
      {"a class that matches nothing of the subject", as, "%d*%d*%d*b", true, 1001, 1e5},
      {"a set and its complement", mixed, "[ab]*[^b]*b", true, 1e8, 1e10},
      {"the runs of each class, not the whole subject", mixed, "a*b*c", true, 1e9, 1.1e9},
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
