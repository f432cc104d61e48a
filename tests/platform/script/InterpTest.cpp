// The console's expression language on small reflected fixtures: values of
// expressions, errors with their kinds and positions, and the limits that
// keep any typed line from crashing or hanging.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"
#include "platform/script/Interp.h"
#include "platform/script/Parser.h"
#include "platform/script/ScriptError.h"

namespace dvtest {

// A reflected object with a property that counts its reads and writes, so tests can see how often
// the interpreter touches it. The counters are not registered and stay out of reach of scripts.
// next starts as null and serves the tests of field chains through null.
class Gauge : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(Gauge, platform::rt::Object, "test.script.Gauge")
 public:
  double get_level() const {
    ++getterCalls;
    return _level;
  }
  double set_level(double v) {
    ++setterCalls;
    // The throw comes before the store, so a refused write leaves the old level, though the call
    // has been counted.
    if (v < 0) throw platform::rt::Error("level below zero");
    return _level = v;
  }
  double scale(double factor) { return _level * factor; }
  void fail() { throw platform::rt::Error("gauge broke"); }

  // Mutable because the const getter counts its own calls.
  mutable int32_t getterCalls = 0;
  int32_t setterCalls = 0;
  std::string label = "drum";
  platform::rt::Ref<Gauge> next;

  static void rt_reflect(platform::rt::ClassBuilder<Gauge>& c) {
    c.constructor<>();
    c.property("level", &Gauge::get_level, &Gauge::set_level);
    c.field("label", &Gauge::label);
    c.field("next", &Gauge::next);
    c.method("scale", &Gauge::scale);
    c.method("fail", &Gauge::fail);
  }

 private:
  double _level = 2.5;
};

// A class with static members only, reached from scripts through a class value instead of an
// object.
class Limits : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(Limits, platform::rt::Object, "test.script.Limits")
 public:
  static inline int32_t top = 10;
  static int32_t twice(int32_t v) { return 2 * v; }
  static void rt_reflect(platform::rt::ClassBuilder<Limits>& c) {
    c.staticField("top", &Limits::top);
    c.staticMethod("twice", &Limits::twice);
  }
};

}  // namespace dvtest

namespace {

using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using platform::rt::ValueType;
using platform::script::Interp;
using platform::script::Parser;
using platform::script::ScriptError;
using platform::script::ScriptErrorKind;

struct ScriptTest : ::testing::Test {
  // Google Test builds a new fixture for each test, so parser, interpreter and gauge start fresh.
  // Both syntax options are on here; a test that wants them off switches them off itself before
  // parsing.
  void SetUp() override {
    parser->allowJSON = true;
    parser->allowTypes = true;
    // The script variable and the fixture member refer to the same gauge, so a test can read the
    // counters after a command.
    interp->variables->set("gauge", Value(gauge));
    interp->variables->set("Limits", Value::ofClass(dvtest::Limits::static_class()));
    interp->variables->set("items", Value(platform::rt::Array::of({Value(1), Value(2), Value(3)})));
    interp->variables->set("name", Value("drum"));
    // The static outlives the fixture, so it is put back by hand before each test.
    dvtest::Limits::top = 10;
  }
  // Parses, then evaluates; either step may raise the error. Locals and variables stay in the
  // interpreter, so a later run sees what an earlier one set.
  Value run(const std::string& command) { return interp->expr(parser->parseString(command)); }
  // Runs the command and answers the error it must raise.
  ScriptError failure(const std::string& command) {
    // Only ScriptError is caught. Any other exception leaves the helper and fails the test.
    try {
      run(command);
    } catch (const ScriptError& e) {
      return e;
    }
    ADD_FAILURE() << "no error for " << command;
    return ScriptError(ScriptErrorKind::Unexpected, "", -1);
  }

  Ref<Parser> parser = make<Parser>();
  Ref<Interp> interp = make<Interp>();
  Ref<dvtest::Gauge> gauge = make<dvtest::Gauge>();
};

TEST_F(ScriptTest, ValuesOfExpressions) {
  struct Case {
    const char* command;
    const char* text;
    ValueType type;
  };
  // The cases share one interpreter and run in order, so those that change items or the gauge's
  // label stand after those that read them. Some results worth tracing: 0xFFFFFFFF reads as -1, so
  // adding 0x10 gives 15; 3000000000 does not fit an int and becomes a float; x goes 5, 3, 12 and
  // then 6, a float because "/" gives one even when the division comes out even.
  const Case cases[] = {
      // arithmetic and precedence
      {"1 + 2 * 3", "7", ValueType::Int},
      {"(1 + 2) * 3", "9", ValueType::Int},
      {"10 - 2 - 3", "5", ValueType::Int},
      {"7 / 2", "3.5", ValueType::Float},
      {"6 / 3", "2", ValueType::Float},
      {"7 % 3", "1", ValueType::Int},
      {"-7 % 3", "-1", ValueType::Int},
      {"7.5 % 2", "1.5", ValueType::Float},
      {"2147483647 + 1", "-2147483648", ValueType::Int},
      {"-(-2147483647 - 1)", "-2147483648", ValueType::Int},
      {"1 + 0.5", "1.5", ValueType::Float},
      {"--3", "3", ValueType::Int},
      // literals of every kind
      {"42", "42", ValueType::Int},
      {"0x10 + 0xFFFFFFFF", "15", ValueType::Int},
      {"3000000000", "3000000000", ValueType::Float},
      {"1.5e2", "150", ValueType::Float},
      {"2.5E-1", "0.25", ValueType::Float},
      {"'single'", "single", ValueType::String},
      {"\"a\\tb\\\\c\\'d\\\"e\"", "a\tb\\c'd\"e", ValueType::String},
      {"'line\\nbreak\\r'", "line\nbreak\r", ValueType::String},
      {"'é' + \"ü\"", "éü", ValueType::String},
      {"true", "true", ValueType::Bool},
      {"false", "false", ValueType::Bool},
      {"null", "null", ValueType::Null},
      {"[1, 'two', [3], ]", "[1,two,[3]]", ValueType::Array},
      {"[]", "[]", ValueType::Array},
      {"{a: 1, b: 'x'}", "{a: 1, b: x}", ValueType::Record},
      {"{\"quoted key\": [1]}", "{quoted key: [1]}", ValueType::Record},
      {"{}", "{}", ValueType::Record},
      // text joining
      {"'a' + 1", "a1", ValueType::String},
      {"1.5 + 'c'", "1.5c", ValueType::String},
      {"'x' + null + true", "xnulltrue", ValueType::String},
      {"1 + 2 + 'z'", "3z", ValueType::String},
      // comparisons and logic, with short-circuit
      {"1 < 2 && 'a' < 'b'", "true", ValueType::Bool},
      {"2 >= 3 || 3 != 3", "false", ValueType::Bool},
      {"1 == 1.0", "true", ValueType::Bool},
      {"'a' == 'a' && null == null", "true", ValueType::Bool},
      {"false && nosuch", "false", ValueType::Bool},
      {"true || nosuch.x", "true", ValueType::Bool},
      {"!true", "false", ValueType::Bool},
      {"!null", "true", ValueType::Bool},
      // names, fields, indices, calls, statics
      {"gauge.level", "2.5", ValueType::Float},
      {"gauge.label", "drum", ValueType::String},
      {"gauge.scale(2)", "5", ValueType::Float},
      {"gauge.next", "null", ValueType::Null},
      {"gauge.next.level", "null", ValueType::Null},
      {"Limits.top + 1", "11", ValueType::Int},
      {"Limits.twice(4)", "8", ValueType::Int},
      {"items[1]", "2", ValueType::Int},
      {"items[7]", "null", ValueType::Null},
      {"items.length", "3", ValueType::Int},
      {"name.length", "4", ValueType::Int},
      {"{a: {b: [5, 6]}}.a.b[1]", "6", ValueType::Int},
      {"{k: 2}['k']", "2", ValueType::Int},
      // statements, var and assignment
      {"1; 2; 3", "3", ValueType::Int},
      {"1;", "1", ValueType::Int},
      {"", "null", ValueType::Null},
      {"var n: Int = 4; n * 2", "8", ValueType::Int},
      {"var t: Array<Map<String, Int>> = 1; t", "1", ValueType::Int},
      {"x = 5; x -= 2; x *= 4; x /= 2", "6", ValueType::Float},
      {"items[0] *= 10", "10", ValueType::Int},
      {"gauge.label += '!'", "drum!", ValueType::String},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Value v = run(c.command);
    EXPECT_EQ(v.toString(), c.text);
    // The text alone cannot tell the kinds apart: "6 / 3" and an integer 2 both print as "2".
    EXPECT_EQ(v.type(), c.type);
  }
}

TEST_F(ScriptTest, IntegerArithmeticNeverTraps) {
  // Division works on floats, so a zero divisor gives infinity instead of stopping the program.
  EXPECT_TRUE(std::isinf(run("1 / 0").asFloat()));
  EXPECT_TRUE(std::isnan(run("7 % 0").asFloat()));
  // The smallest int is written as a difference because 2147483648 is too large for an int
  // literal. In C++ its remainder by -1 is undefined and traps on common processors, so the result
  // comes back as a float zero.
  Value minMod = run("(-2147483647 - 1) % -1");
  EXPECT_TRUE(minMod.isFloat());
  EXPECT_EQ(minMod.asFloat(), 0.0);
  EXPECT_EQ(run("(-2147483647 - 1) / -1").asFloat(), 2147483648.0);
  // The product is 2 to the 32nd, whose low 32 bits are all zero.
  EXPECT_EQ(run("65536 * 65536").asInt(), 0);
}

TEST_F(ScriptTest, VarGoesIntoLocalsAndAssignmentIntoVariables) {
  // The var statement itself answers null, not the value it stored.
  EXPECT_TRUE(run("var m = 3").isNull());
  EXPECT_EQ(interp->locals->get("m").asInt(), 3);
  EXPECT_FALSE(interp->variables->has("m"));
  // m already exists as a local and is updated there; fresh exists nowhere, so the assignment
  // creates it among the variables.
  run("m = 4; fresh = 'new'");
  EXPECT_EQ(interp->locals->get("m").asInt(), 4);
  EXPECT_EQ(interp->variables->get("fresh").asString(), "new");
  // A local hides a variable of the same name.
  run("var gauge = 1");
  EXPECT_EQ(run("gauge + 1").asInt(), 2);
  // A var without a value is declared and holds null, so reading it raises no unknown-variable
  // error.
  EXPECT_TRUE(run("var empty; empty").isNull());
}

TEST_F(ScriptTest, CompoundAssignmentRunsGetterAndSetterOnce) {
  gauge->getterCalls = gauge->setterCalls = 0;
  // 2.5 is read once, 1 is added and 3.5 is written once; evaluating the target twice would show
  // in the counters.
  EXPECT_EQ(run("gauge.level += 1").asFloat(), 3.5);
  EXPECT_EQ(gauge->getterCalls, 1);
  EXPECT_EQ(gauge->setterCalls, 1);
  run("gauge.level = 7");
  // A plain assignment does not read the old value, so the getter count stays at 1.
  EXPECT_EQ(gauge->getterCalls, 1);
  EXPECT_EQ(gauge->setterCalls, 2);
  // This direct call raises getterCalls itself, so it has to come after the counters are checked.
  EXPECT_EQ(gauge->get_level(), 7);
}

TEST_F(ScriptTest, QuotedKeysAndTypesOnlyWhenAllowed) {
  // The parser looks at its options when it parses, so changing them after SetUp takes effect on
  // the next command.
  parser->allowJSON = false;
  parser->allowTypes = false;
  // Unquoted keys work without the JSON option.
  EXPECT_EQ(run("{a: 1}.a").asInt(), 1);
  ScriptError quoted = failure("{\"a\": 1}");
  EXPECT_EQ(quoted.get_kind(), ScriptErrorKind::Unexpected);
  EXPECT_EQ(quoted.get_position(), 1);
  ScriptError typed = failure("var n: Int = 1");
  EXPECT_EQ(typed.get_kind(), ScriptErrorKind::Unexpected);
  EXPECT_EQ(typed.get_name(), ":");
  // The error points at the colon, the first token that belongs to the type.
  EXPECT_EQ(typed.get_position(), 5);
}

TEST_F(ScriptTest, ErrorsWithKindNameAndPosition) {
  struct Case {
    std::string command;
    ScriptErrorKind kind;
    std::string name;
    int32_t position;
  };
  // Positions count characters from 0, not bytes: in the case with "é" the "#" is at 6 although
  // the letter takes two bytes. An operator error points at the operator, a failed call at its
  // opening parenthesis, a failed index at its bracket and an open string at its first quote. When
  // input ends too early the name is <eof> and the position is the command's length.
  const Case cases[] = {
      {"'abc", ScriptErrorKind::UnterminatedString, "", 0},
      {"1 + \"ab\\", ScriptErrorKind::UnterminatedString, "", 4},
      {"1 + #", ScriptErrorKind::InvalidChar, "#", 4},
      {"'é' + #", ScriptErrorKind::InvalidChar, "#", 6},
      {"'\\q'", ScriptErrorKind::InvalidChar, "\\q", 1},
      {"1e", ScriptErrorKind::InvalidChar, "e", 1},
      {"12abc", ScriptErrorKind::InvalidChar, "a", 2},
      {"0x", ScriptErrorKind::InvalidChar, "x", 2},
      {"a\x01", ScriptErrorKind::InvalidChar, "\\x01", 1},
      {"'\xff'", ScriptErrorKind::InvalidChar, "\\xFF", 1},
      {"'\xc3('", ScriptErrorKind::InvalidChar, "\\xC3", 1},
      {"1 +", ScriptErrorKind::Unexpected, "<eof>", 3},
      {"(1 + )", ScriptErrorKind::Unexpected, ")", 5},
      {"1 2", ScriptErrorKind::Unexpected, "2", 2},
      {"gauge.", ScriptErrorKind::Unexpected, "<eof>", 6},
      {"var 3", ScriptErrorKind::Unexpected, "3", 4},
      {"[1, 2", ScriptErrorKind::Unexpected, "<eof>", 5},
      {"nosuch + 1", ScriptErrorKind::UnknownVariable, "nosuch", 0},
      {"1 + nosuch.x", ScriptErrorKind::UnknownVariable, "nosuch", 4},
      {"nosuch += 1", ScriptErrorKind::UnknownVariable, "nosuch", 0},
      {"5(1)", ScriptErrorKind::NotCallable, "5", 1},
      {"gauge.level(1)", ScriptErrorKind::NotCallable, "level", 11},
      {"name()", ScriptErrorKind::NotCallable, "name", 4},
      {"'a' - 1", ScriptErrorKind::InvalidOp, "-", 4},
      {"true * 2", ScriptErrorKind::InvalidOp, "*", 5},
      {"-'a'", ScriptErrorKind::InvalidOp, "-", 0},
      {"[1] < [2]", ScriptErrorKind::InvalidOp, "<", 4},
      {"3 = 4", ScriptErrorKind::InvalidOp, "=", 2},
      {"items['a']", ScriptErrorKind::InvalidOp, "[]", 5},
      {"null[0]", ScriptErrorKind::InvalidOp, "[]", 4},
      {"items[-1] = 0", ScriptErrorKind::InvalidOp, "[]", 5},
      {"items[100000] = 0", ScriptErrorKind::InvalidOp, "[]", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ScriptError e = failure(c.command);
    EXPECT_EQ(e.get_kind(), c.kind) << e.what();
    EXPECT_EQ(e.get_name(), c.name);
    EXPECT_EQ(e.get_position(), c.position);
  }
  // The message joins the source, the position, the kind in words and the name.
  EXPECT_STREQ(failure("nosuch").what(), "console:0: Unknown variable: nosuch");
}

TEST_F(ScriptTest, LengthAndDepthLimits) {
  // "1+1+...": exactly the limit runs, one more character is refused.
  std::string sum = "1";
  while (sum.size() + 2 <= static_cast<size_t>(Parser::MAX_LENGTH)) sum += "+1";
  // Each step adds two characters, so the loop stops at 4095 with 2048 ones in the sum; one space
  // fills the text up to the limit of 4096.
  sum.resize(Parser::MAX_LENGTH, ' ');
  EXPECT_EQ(run(sum).asInt(), 2048);
  ScriptError tooLong = failure(sum + " ");
  EXPECT_EQ(tooLong.get_kind(), ScriptErrorKind::TooLong);
  // The error's name carries the length that was refused, here 4096 + 1.
  EXPECT_EQ(tooLong.get_name(), "4097");
  // Characters, not bytes, are counted.
  std::string accents;
  // 4094 letters and two quotes make 4096 characters but 8190 bytes; a byte count would refuse the
  // command.
  for (int i = 0; i < 4094; ++i) accents += "é";
  EXPECT_EQ(run("'" + accents + "'").toString().size(), accents.size());

  // Puts a 1 inside depth pairs of the given opening and closing text.
  auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "1";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  EXPECT_EQ(run(nested(64, "(", ")")).asInt(), 1);
  EXPECT_EQ(run(nested(64, "[", "]")).toString(), std::string(64, '[') + "1" + std::string(64, ']'));
  // Every bracket form and the unary minus count as nesting, so 65 levels are refused where 64
  // parentheses or lists pass.
  for (auto [open, close] : {std::pair{"(", ")"}, {"[", "]"}, {"-", ""}, {"{a:", "}"}, {"items[", "]"}}) {
    SCOPED_TRACE(open);
    ScriptError deep = failure(nested(65, open, close));
    EXPECT_EQ(deep.get_kind(), ScriptErrorKind::TooDeep);
  }
  std::string chain = "a";
  // Assignment groups to the right, so each "=a" sits one level deeper inside the one before. The
  // name a was never set, yet the error is TooDeep: the limit applies before the name is looked
  // up.
  for (int i = 0; i < 65; ++i) chain += "=a";
  EXPECT_EQ(failure(chain).get_kind(), ScriptErrorKind::TooDeep);
  // Long left-leaning chains are no nesting: a field chain as long as allowed.
  std::string fields = "gauge";
  while (fields.size() + 5 <= static_cast<size_t>(Parser::MAX_LENGTH)) fields += ".next";
  // gauge.next is null and a field of null reads as null, so the 818 links run through to the end.
  EXPECT_TRUE(run(fields).isNull());
  // Texts do not double without end.
  std::string doubling = "var s = 'xxxxxxxxxxxxxxxx'";
  // Each step doubles the text: 16 characters after 40 steps would be 2 to the 44th. The
  // interpreter has to refuse long before that.
  for (int i = 0; i < 40; ++i) doubling += "; s += s";
  EXPECT_EQ(failure(doubling).get_kind(), ScriptErrorKind::InvalidOp);
  // Nor do lists that hold themselves, or the same list twice at every level.
  std::string selfText = run("var a = [1]; a.push(a); 'x' + a").asString();
  // The list contains itself, so turning it into text would have no end; the writer follows it for
  // some levels and then stops, which keeps the result short.
  EXPECT_EQ(selfText.substr(0, 6), "x[1,[1");
  EXPECT_LT(selfText.size(), 1000u);
  std::string twice = "var b = [1]";
  // Each step holds the previous list twice. Few lists exist in memory, but written out they would
  // hold 2 to the 60th ones.
  for (int i = 0; i < 60; ++i) twice += "; b = [b, b]";
  // Either outcome is accepted: a text cut to the limit, or a refusal as an invalid operation.
  // What must not happen is unbounded work.
  try {
    EXPECT_LE(run(twice + "; '' + b").asString().size(), static_cast<size_t>(Interp::MAX_TEXT));
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.get_kind(), ScriptErrorKind::InvalidOp);
  }
  run("a.pop()");  // breaks the cycle so the list can go
}

TEST_F(ScriptTest, EngineErrorsPassThroughUnchanged) {
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"gauge.fail()", "gauge broke"},
      {"gauge.level = -1", "level below zero"},
      {"gauge.nosuch = 1", "Invalid field nosuch of test.script.Gauge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    try {
      // The error is thrown inside the gauge or by reflection and has to cross the interpreter
      // with its type and message intact.
      run(c.command);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      // This handler stands first, so an engine error that was wrapped fails the case even if its
      // text would match.
      ADD_FAILURE() << "an engine error became a script error: " << e.what();
    } catch (const platform::rt::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The interpreter goes on after an error.
  EXPECT_EQ(run("1 + 1").asInt(), 2);
}

TEST_F(ScriptTest, ByNameTheParserAndInterpreterAreObjects) {
  Value p = Value(parser);
  // The write by name reaches the member that parseString consults.
  p.set("allowJSON", Value(false));
  EXPECT_FALSE(parser->allowJSON);
  std::vector<Value> text{Value("1 + 1")};
  // The same path as run(), but with both calls made by name: the tree comes back as an object
  // inside a Value and is handed on to expr as its argument.
  Value tree = platform::rt::Reflection::callMethod(*parser, "parseString", text);
  ASSERT_TRUE(tree.isObject());
  std::vector<Value> args{tree};
  EXPECT_EQ(platform::rt::Reflection::callMethod(*interp, "expr", args).asInt(), 2);
}

}  // namespace
