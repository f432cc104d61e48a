/*
 * Checks the JSON reader and writer, mostly by parsing text into Values and comparing the kinds,
 * the field order or the text written back. Kinds matter because whole numbers that fit 32 bits
 * become ints and other numbers floats. Both directions share the nesting limit Json::MAX_DEPTH,
 * and several tests stand exactly on it or one level past it. Bad input must give an Error with a
 * telling message, which faultOf collects. The last tests cover the writer's replacer callback and
 * the form that keeps the kinds of values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Json.h"
#include "platform/runtime/Runtime.h"

using namespace platform::rt;

namespace {

// Shared by the parse and stringify tests, so a change here also means changing the key list and
// both expected texts. The raw string leaves the backslashes for the JSON parser to read.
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
  // A written fraction makes a float even when it is zero, and 3000000000 is a float because it is
  // above 2147483647.
  EXPECT_TRUE(r->get("whole").isFloat());
  EXPECT_TRUE(r->get("big").isFloat());
  EXPECT_EQ(r->get("neg").asInt(), -7);
  EXPECT_EQ(r->get("mid").asArray()->at(1).asArray()->at(1).asString(), "x");
  EXPECT_EQ(r->get("esc").asString(), "q\"b\\s/\n\r\t\b\f\x01\xC3\xA9");
  EXPECT_TRUE(r->get("n").isNull());
}

TEST(JsonTest, IntegersThatFit32BitsAreInts) {
  // The pairs sit on both sides of the 32-bit limits. "1e2" is a whole number in value, but its
  // exponent makes it a float.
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
  // Differs from the input in one place: 2.0 is written as 2. The slash stays unescaped and the
  // accented letter is written as it is.
  EXPECT_EQ(Json::stringify(v), compact);

  // Empty arrays and objects stay on one line even when indenting.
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
  // Set as 3 and then -1, but expected in ascending order of key.
  auto byInt = make<IntMap>();
  byInt->set(3, Value("c"));
  byInt->set(-1, Value("a"));
  // An array that holds itself has no end to its nesting, so writing it must throw rather than
  // recurse without limit.
  auto self = make<Array>();
  self->push(Value(self));

  // JSON has no NaN or infinity, so both become null. A callable in an array also becomes null,
  // which keeps the later positions in place, while in a map its member is dropped. 0.1 + 0.2 is
  // 0.30000000000000004 in memory and is written as 0.3.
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

// For example, 3 levels of square brackets give "[[[]]]".
std::string nested(int levels, char open, char close) {
  return std::string(static_cast<size_t>(levels), open) + std::string(static_cast<size_t>(levels), close);
}

// Returns an empty string when the text parses, so the search for an expected fault fails and
// accepted bad text is reported.
std::string faultOf(std::string_view text) {
  try {
    Json::parse(text);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(JsonTest, MalformedTextGivesAClearError) {
  // The nesting cases are 513 levels, just one too many, and 50000, which would strain a parser
  // that recursed without a check. The 40000 brackets left open are also too deep, but must be
  // reported as malformed text.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"a":1,})", "Invalid JSON"},
      {"[1,2", "Invalid JSON"},
      {"", "no value"},
      {"   ", "no value"},
      {"1 2", "Invalid JSON"},
      {R"("\x")", "string"},
      {"tru", "Invalid JSON"},
      {"\"\xFF\"", "not valid UTF-8"},
      {"1e400", "a number JSON cannot hold"},
      {"123456789012345678901234567890", "a number JSON cannot hold"},
      {nested(Json::MAX_DEPTH + 1, '[', ']'), "nesting deeper than 512 levels"},
      {nested(50000, '[', ']'), "nesting deeper than 512 levels"},
      {std::string(40000, '['), "Invalid JSON"},
  };
  for (auto& [text, fault] : cases) {
    std::string message = faultOf(text);
    EXPECT_NE(message.find(fault), std::string::npos) << text.substr(0, 40) << " gave: " << message;
  }
}

TEST(JsonTest, HostileNumbersReadExactly) {
  // This is 1e-401, far below the smallest double, written without an exponent.
  const std::string zeros400 = "0." + std::string(400, '0') + "1";
  // Numbers too small for a double read as zero and are not an error, unlike 1e400, which is too
  // large and refused. 18446744073709551615 has no exact double and rounds to 2 to the power 64.
  const std::pair<std::string, double> cases[] = {
      {"0.1000000000000000000000000000000000001e-330", 0.0},
      {"0e-300", 0.0},
      {"0.000000e-308", 0.0},
      {zeros400, 0.0},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"0.30000000000000004", 0.30000000000000004},
      {"18446744073709551615", 18446744073709551615.0},
      {"-9223372036854775808", -9223372036854775808.0},
  };
  for (auto& [text, expected] : cases) {
    Value v = Json::parse(text);
    // All of these are floats: they have a fraction or an exponent, or do not fit 32 bits.
    ASSERT_TRUE(v.isFloat()) << text;
    EXPECT_EQ(v.asFloat(), expected) << text;
  }
  // Rounding this one to 15 digits would give 1.79769313486232e308, which is past the largest
  // double and would be refused on reading. The writer has to avoid that.
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(Json::parse(Json::stringify(Value(largest))).asFloat(), largest) << "what is written reads back";
  EXPECT_EQ(Json::parse(Json::stringify(Value(-largest))).asFloat(), -largest);
  Value save = Json::parse("{\"volume\": " + zeros400 + "}");
  EXPECT_EQ(save.asRecord()->get("volume").asFloat(), 0.0);
}

TEST(JsonTest, NestingUpToTheLimitBothWays) {
  const std::string deepest = nested(Json::MAX_DEPTH, '[', ']');
  Value v = Json::parse(deepest);
  EXPECT_EQ(Json::stringify(v), deepest);
  std::string deepObject;
  // The limit counts objects as well as arrays: 512 objects inside one another, with a 1 in the
  // innermost.
  for (int i = 0; i < Json::MAX_DEPTH; ++i) deepObject += "{\"a\":";
  deepObject += "1" + std::string(Json::MAX_DEPTH, '}');
  EXPECT_EQ(Json::stringify(Json::parse(deepObject)), deepObject);

  // One level more cannot be written, so nothing written fails to read back.
  auto outer = make<Array>();
  // Wraps the deepest readable value once more, making 513 levels.
  outer->push(v);
  EXPECT_THROW(Json::stringify(Value(outer)), Error);
  auto chain = make<Array>();
  Value top(chain);
  // Each turn puts the previous value in a new one-element array, building the depth without the
  // parser.
  for (int i = 0; i < 2000; ++i) top = Value(Array::of({top}));
  EXPECT_THROW(Json::stringify(top), Error);
}

// A fault part way through an array (nesting past the limit, as its last
// element) lets go of the elements read before it, whether the array keeps
// them in its own node or in a buffer, inside an array or a record or at
// the top; the sanitizer build reports anything leaked or freed twice.
TEST(JsonTest, AFaultInsideAnArrayLetsGoOfWhatWasRead) {
  const std::string longText = "\"" + std::string(40, 's') + "\"";
  // From no elements up to five, mixing strings, records, nested arrays and numbers, so that
  // different kinds of value are held when the fault comes.
  const std::vector<std::string> before[] = {
      {},
      {longText},
      {longText, "[1,[2]]"},
      {"1", longText, "{\"a\":" + longText + "}", "[[3]]", "2.5"},
  };
  for (auto& elements : before) {
    std::string array = "[";
    for (auto& element : elements) array += element + ",";
    // The inner part is as deep as allowed by itself. The array around it adds the level that goes
    // over, after the earlier elements have been read.
    array += nested(Json::MAX_DEPTH, '[', ']') + "]";
    for (const std::string& text : {array, "[" + array + "]", "{\"k\":" + array + "}"})
      EXPECT_NE(faultOf(text).find("nesting deeper than"), std::string::npos) << text.substr(0, 80);
  }
}

// Strings keep their stated length (an escaped NUL inside, an empty one,
// names alike up to a NUL), and containers of every size come back whole,
// beside empty ones and at their ends.
TEST(JsonTest, StringsAndContainersComeBackWhole) {
  Value v = Json::parse(R"({"a\u0000b":"x\u0000y","a":"","list":[[],{},"",[[]]],"end":[1]})");
  auto r = v.asRecord();
  ASSERT_TRUE(r);
  // The length of 3 is needed, since without it the name would end at the NUL and equal the second
  // key, "a".
  EXPECT_EQ(r->keys(), (std::vector<std::string>{std::string("a\0b", 3), "a", "list", "end"}));
  EXPECT_EQ(r->get(std::string_view("a\0b", 3)).asString(), std::string("x\0y", 3));
  EXPECT_EQ(r->get("a").asString(), "");
  EXPECT_EQ(Json::stringify(r->get("list")), R"([[],{},"",[[]]])");
  EXPECT_EQ(r->get("end").asArray()->at(0).asInt(), 1);

  // 70000 is more than a 16-bit count can hold. The text runs [[0,"n"],[1,"n"] and so on, with a
  // comma before all but the first element, and the last one is checked by its content.
  std::string many = "[";
  for (int i = 0; i < 70000; ++i) many += (i ? ",[" : "[") + std::to_string(i) + ",\"n\"]";
  auto items = Json::parse(many + "]").asArray();
  ASSERT_TRUE(items);
  ASSERT_EQ(items->get_length(), 70000);
  EXPECT_EQ(items->at(69999).asArray()->at(0).asInt(), 69999);
  EXPECT_EQ(items->at(69999).asArray()->at(1).asString(), "n");
}

TEST(JsonTest, AByteOrderMarkIsSkipped) {
  // The three bytes EF BB BF are the UTF-8 byte order mark.
  EXPECT_EQ(Json::parse("\xEF\xBB\xBF[1]").asArray()->at(0).asInt(), 1);
}

// A repeated name keeps its first place and takes the last value: among few
// fields or many, and among names alike in length and first and last
// letters, and in their middle letter too.
TEST(JsonTest, ARepeatedMemberKeepsItsPlaceAndTakesTheLastValue) {
  // Holds one text, the full key order expected from it, and one name to look up with its value.
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    const char* name;
    int value;
  };
  // Some texts appear twice, asking once for the repeated name and once for its neighbour, so a
  // value stored under the wrong look-alike is caught. In the last text k1 and k9 both repeat
  // among ten names: k1 stays second in order and takes 10.
  const Case cases[] = {
      {R"({"a":1,"b":2,"a":3})", {"a", "b"}, "a", 3},
      {R"({"axb":1,"ayb":2,"axb":3})", {"axb", "ayb"}, "ayb", 2},
      {R"({"axb":1,"ayb":2,"axb":3})", {"axb", "ayb"}, "axb", 3},
      {R"({"axmyb":1,"aymxb":2,"axmyb":3})", {"axmyb", "aymxb"}, "aymxb", 2},
      {R"({"axmyb":1,"aymxb":2,"axmyb":3})", {"axmyb", "aymxb"}, "axmyb", 3},
      {R"({"":1,"x":2,"":3})", {"", "x"}, "", 3},
      {R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k1":10,"k9":11})",
       {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"}, "k1", 10},
  };
  for (const Case& c : cases) {
    auto record = Json::parse(std::string_view(c.text)).asRecord();
    ASSERT_TRUE(record) << c.text;
    EXPECT_EQ(record->keys(), c.keys) << c.text;
    EXPECT_EQ(record->get(c.name).asInt(), c.value) << c.text;
  }
}

// Text parsed where it lies, with room to read past its end: what follows
// the text never joins it.
TEST(JsonTest, TextParsedInPlaceEndsAtItsEnd) {
  const std::string buffer = "[12, true]" + std::string(64, ' ');
  // The view covers the ten characters of the array and leaves the 64 spaces outside it.
  const std::string_view whole(buffer.data(), 10);
  EXPECT_EQ(Json::stringify(Json::parse(whole, buffer.size())), "[12,true]");
  // The second argument counts the readable bytes from the start of the view, so it drops by one
  // when the view starts one later. The view holds just the "1" of "12" and must give 1.
  EXPECT_EQ(Json::parse(std::string_view(buffer.data() + 1, 1), buffer.size() - 1).asInt(), 1);
  // The bytes that would complete the array lie right behind the view, so a parser that read on
  // would wrongly accept these two texts.
  EXPECT_THROW(Json::parse(std::string_view(buffer.data(), 7), buffer.size()), Error) << "[12, t";
  EXPECT_THROW(Json::parse(std::string_view(buffer.data(), 9), buffer.size()), Error) << "[12, true";
  std::string roomy = "{\"a\": [1.5, \"x\"]}";
  // Spare capacity behind the string's own end must not change the result either.
  roomy.reserve(roomy.size() + 100);
  EXPECT_EQ(Json::stringify(Json::parse(roomy)), R"({"a":[1.5,"x"]})");
}

TEST(JsonTest, TheReplacerSeesEveryValueWithItsKey) {
  Value v = Json::parse(R"({"name":"menu","list":[1,{"b":2}],"drop":3})");
  std::vector<std::string> seen;
  Json::Replacer replacer = [&](const Value& key, const Value& value) -> Value {
    // Notes an array index as # and a number, a name in quotes, and the value just when it is an
    // int. The first element of the list becomes "#0=1".
    seen.push_back((key.isInt() ? "#" + std::to_string(key.asInt()) : "'" + key.asString() + "'") +
                   (value.isInt() ? "=" + std::to_string(value.asInt()) : ""));
    // A null from the replacer is written as null; the member is not removed.
    if (key.isString() && key.asString() == "drop") return Value();
    if (value.isInt()) return Value(value.asInt() * 10);
    return value;
  };
  EXPECT_EQ(Json::stringify(v, replacer), R"({"name":"menu","list":[10,{"b":20}],"drop":null})");
  // The top value comes first, with an empty key. A container is seen before its contents, and the
  // ints are noted as they were before being multiplied by 10.
  EXPECT_EQ(seen, (std::vector<std::string>{"''", "'name'", "'list'", "#0=1", "#1", "'b'=2", "'drop'=3"}));
}

TEST(JsonTest, AReplacedValueIsReplacedInsideInTurn) {
  // As the action manager exports: a set becomes an object whose actions
  // the replacer then turns into names, indented by tabs.
  auto action = Record::of({{"name", std::string("accept")}, {"kind", std::string("action")}});
  auto set = Record::of({{"kind", std::string("set")}, {"label", std::string("menu")},
                         {"actions", Value(Array::of({Value(action)}))}});
  Json::Replacer replacer = [](const Value&, const Value& value) -> Value {
    auto r = value.asRecord();
    // Values that are not records, and records without a kind, pass through unchanged. The record
    // built for a set has no kind itself.
    if (!r || !r->has("kind")) return value;
    if (r->get("kind").asString() == "action") return r->get("name");
    return Value(Record::of({{"name", r->get("label")}, {"digitalActions", r->get("actions")}}));
  };
  // The set turns into a new record first, then the writer goes into that record's digitalActions
  // and hands the action to the replacer, which gives "accept". Had it walked the original set
  // instead, the new names would be missing.
  EXPECT_EQ(Json::stringify(Value(Record::of({{"actionSets", Value(Array::of({Value(set)}))}})), replacer, "\t"),
            "{\n\t\"actionSets\": [\n\t\t{\n\t\t\t\"name\": \"menu\",\n\t\t\t\"digitalActions\": [\n"
            "\t\t\t\t\"accept\"\n\t\t\t]\n\t\t}\n\t]\n}");
  EXPECT_EQ(Json::stringify(Value(action), Json::Replacer()), R"({"name":"accept","kind":"action"})")
      << "an empty replacer writes values unchanged";
}

TEST(JsonTest, KeepKindsWritesWhatTheSaveFormReadsBack) {
  auto map = Record::newMap();
  map->set("k", Value(1.0));
  auto ints = make<IntMap>();
  ints->set(2, Value(std::nan("")));
  // A plain record whose own field name starts with a dollar sign, like the names the writer uses
  // for its wrappers.
  auto odd = Record::of({{"$x", 1}});
  Json::WriteOptions options;
  options.keepKinds = true;
  // 1.0 keeps its fraction so that it reads as a float, and NaN is wrapped where the plain form
  // would write null. Maps and int maps are marked by wrappers, and the record with "$x" goes
  // inside "$object" so that its field is not taken for one.
  EXPECT_EQ(Json::write(Value(Array::of({Value(map), Value(ints), Value(odd), Value(0.5)})), options),
            R"([{"$map":{"k":1.0}},{"$intMap":{"2":{"$float":"NaN"}}},{"$object":{"$x":1}},0.5])");
}

}  // namespace
