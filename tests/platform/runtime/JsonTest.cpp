#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/Json.h"
#include "platform/runtime/Runtime.h"

using namespace platform::rt;

namespace {

const char* const kText =
    R"({"zeta":1,"alpha":1.5,"whole":2.0,"mid":[1,[2.5,"x"],[]],"esc":"q\"b\\s/\n\r\t\b\f\u0001é","obj":{},)"
    R"("neg":-7,"big":3000000000,"t":true,"n":null})";

TEST(JsonTest, ParseKeepsFieldOrderAndNumberKinds) {
  Value v = Json::parse(kText);
  auto r = v.asRecord();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->keys(), (std::vector<std::string>{"zeta", "alpha", "whole", "mid", "esc", "obj", "neg", "big", "t", "n"}));
  EXPECT_TRUE(r->get("zeta").isInt());
  EXPECT_TRUE(r->get("alpha").isFloat());
  EXPECT_TRUE(r->get("whole").isFloat());
  EXPECT_TRUE(r->get("big").isFloat());
  EXPECT_EQ(r->get("neg").asInt(), -7);
  EXPECT_EQ(r->get("mid").asArray()->at(1).asArray()->at(1).asString(), "x");
  EXPECT_EQ(r->get("esc").asString(), "q\"b\\s/\n\r\t\b\f\x01\xC3\xA9");
  EXPECT_TRUE(r->get("n").isNull());
}

TEST(JsonTest, IntegersThatFit32BitsAreInts) {
  const std::pair<const char*, bool> cases[] = {
      {"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false},
      {"1e2", false},       {"1.0", false},        {"0", true},
  };
  for (auto [text, isInt] : cases) EXPECT_EQ(Json::parse(text).isInt(), isInt) << text;
}

TEST(JsonTest, StringifyCompactAndIndented) {
  Value v = Json::parse(kText);
  const std::string compact =
      R"({"zeta":1,"alpha":1.5,"whole":2,"mid":[1,[2.5,"x"],[]],"esc":"q\"b\\s/\n\r\t\b\f\u0001é","obj":{},)"
      R"("neg":-7,"big":3000000000,"t":true,"n":null})";
  EXPECT_EQ(Json::stringify(v), compact);

  const std::string indented =
      "{\n"
      "\t\"zeta\": 1,\n"
      "\t\"alpha\": 1.5,\n"
      "\t\"whole\": 2,\n"
      "\t\"mid\": [\n"
      "\t\t1,\n"
      "\t\t[\n"
      "\t\t\t2.5,\n"
      "\t\t\t\"x\"\n"
      "\t\t],\n"
      "\t\t[]\n"
      "\t],\n"
      "\t\"esc\": \"q\\\"b\\\\s/\\n\\r\\t\\b\\f\\u0001\xC3\xA9\",\n"
      "\t\"obj\": {},\n"
      "\t\"neg\": -7,\n"
      "\t\"big\": 3000000000,\n"
      "\t\"t\": true,\n"
      "\t\"n\": null\n"
      "}";
  EXPECT_EQ(Json::stringify(v, "\t"), indented);
  // What was written reads back to the same text (2.0 comes back as the int 2).
  EXPECT_EQ(Json::stringify(Json::parse(indented)), compact);
}

TEST(JsonTest, StringifyOtherValues) {
  auto map = Record::newMap();
  map->set("k\"ey\n", Value(1));
  map->set("fn", Value(Callable::from([] {})));
  auto byInt = make<IntMap>();
  byInt->set(3, Value("c"));
  byInt->set(-1, Value("a"));
  auto self = make<Array>();
  self->push(Value(self));

  const std::pair<Value, const char*> cases[] = {
      {Value(map), R"({"k\"ey\n":1})"},  // keys are escaped; callable members are left out
      {Value(byInt), R"({"-1":"a","3":"c"})"},
      {Value(Array::of({Value(std::nan("")), Value(std::numeric_limits<double>::infinity()), Value(0.1 + 0.2),
                        Value(1e-7), Value(Callable::from([] {}))})),
       "[null,null,0.3,1e-07,null]"},
      {Value(), "null"},
      {Value(""), R"("")"},
  };
  for (auto& [value, text] : cases) EXPECT_EQ(Json::stringify(value), text);
  EXPECT_THROW(Json::stringify(Value(self)), Error);
  self->items.clear();  // break the cycle so the array is freed
}

TEST(JsonTest, ParseErrorsNameTheOffset) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"a":1,})", "offset 7"},
      {"[1,2", "offset 4"},
      {"", "offset 0"},
      {"1 2", "offset 2"},
      {R"("\x")", "offset 1"},
  };
  for (auto [text, where] : cases) {
    try {
      Json::parse(text);
      ADD_FAILURE() << "parsed: " << text;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
}

}  // namespace
