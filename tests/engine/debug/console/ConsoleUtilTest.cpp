// The console utility: commands parsed and run, objects and functions
// registered by kind of value, completion fields of every kind of value,
// the console interpreter's names and its refusal of fields of null.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/FlxDebuggerLayout.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"
#include "platform/script/ScriptError.h"

namespace dvtest {

// The completion example: plain fields, accessors of an existing field and
// of a missing one, and an underscored name.
class Sampler : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(Sampler, platform::rt::Object, "test.console.Sampler")
 public:
  double get_alpha() const { return alpha; }
  double set_alpha(double v) { return alpha = v; }
  // There is no field called size, so completion can offer that name only by deriving it from this
  // getter.
  int32_t get_size() const { return 3; }

  int32_t _hidden = 0;
  double alpha = 1;
  std::string Beta = "b";

  // The accessors are registered as plain methods, so getFields has to fold get_alpha and
  // set_alpha into alpha itself. The fields are registered out of alphabetical order, which makes
  // the sorting visible.
  static void rt_reflect(platform::rt::ClassBuilder<Sampler>& c) {
    c.constructor<>();
    c.field("_hidden", &Sampler::_hidden);
    c.field("alpha", &Sampler::alpha);
    c.field("Beta", &Sampler::Beta);
    c.method("get_alpha", &Sampler::get_alpha);
    c.method("set_alpha", &Sampler::set_alpha);
    c.method("get_size", &Sampler::get_size);
  }
};

class Holder : public platform::rt::Object {
  RT_DECLARE_TEMPLATE_CLASS(Holder, platform::rt::Object, "test.console.Holder")
 public:
  int32_t get_volume() const { return _volume; }
  int32_t set_volume(int32_t v) {
    // Throws before the assignment, so a refused value leaves the old one in place.
    if (v > 10) throw platform::rt::Error("volume too loud");
    return _volume = v;
  }
  // Stays null in these tests, which makes holder.child.volume an access to a field of null.
  platform::rt::Ref<Holder> child;
  static inline int32_t zeta = 1, Alpha = 2, _secret = 3;
  // Registered like the other statics, yet it must not appear among the completion fields.
  static inline std::string __constructs__ = "kept out";
  static int32_t make_one() { return 1; }

  static void rt_reflect(platform::rt::ClassBuilder<Holder>& c) {
    c.constructor<>();
    // Reflection sees volume only as a property. The number behind it is not registered, so
    // completion doesn't list _volume.
    c.property("volume", &Holder::get_volume, &Holder::set_volume);
    c.field("child", &Holder::child);
    c.staticField("zeta", &Holder::zeta);
    c.staticField("__constructs__", &Holder::__constructs__);
    c.staticField("Alpha", &Holder::Alpha);
    c.staticField("_secret", &Holder::_secret);
    c.staticMethod("make_one", &Holder::make_one);
  }

 private:
  int32_t _volume = 5;
};

}  // namespace dvtest

namespace {

using flixel::system::debug::console::ConsoleUtil;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;
using platform::script::ExprKind;
using platform::script::ScriptError;
using platform::script::ScriptErrorKind;
using Names = std::vector<std::string>;

// The parser and interpreter are static and shared, so each test starts with new ones and drops
// them at the end; otherwise names registered by one test could reach the next.
struct ConsoleUtilTest : ::testing::Test {
  void SetUp() override { ConsoleUtil::init(); }
  void TearDown() override {
    ConsoleUtil::parser = nullptr;
    ConsoleUtil::interp = nullptr;
  }
  // Returns a copy of the error so a caller can check its kind, name and position. Another type of
  // exception isn't caught and fails the test. If nothing is thrown, the failure is recorded and a
  // placeholder with position -1 lets the caller's checks go on.
  ScriptError failure(const std::string& command) {
    try {
      ConsoleUtil::runCommand(command);
    } catch (const ScriptError& e) {
      return e;
    }
    ADD_FAILURE() << "no error for " << command;
    return ScriptError(ScriptErrorKind::Unexpected, "", -1);
  }
};

TEST_F(ConsoleUtilTest, InitMakesAParserWithBothSwitches) {
  ASSERT_TRUE(ConsoleUtil::parser);
  ASSERT_TRUE(ConsoleUtil::interp);
  EXPECT_TRUE(ConsoleUtil::parser->allowJSON);
  EXPECT_TRUE(ConsoleUtil::parser->allowTypes);
  // One command exercises both switches: the declared type of n and the quoted key of the object.
  EXPECT_EQ(ConsoleUtil::runCommand("var n: Int = 2; {\"k\": n}.k").asInt(), 2);
  // Before init, one clear error and no crash.
  ConsoleUtil::parser = nullptr;
  EXPECT_THROW(ConsoleUtil::runCommand("1"), platform::rt::Error);
  EXPECT_THROW(ConsoleUtil::registerObject("x", Value("y")), platform::rt::Error);
}

TEST_F(ConsoleUtilTest, ParseCommandRemovesExactlyOneFinalSemicolon) {
  struct Case {
    const char* input;
    ExprKind kind;
    const char* value;
  };
  // Only a semicolon that is the very last character is removed. One inside quotes is followed by
  // the closing quote and therefore stays part of the text. The value column is read only for
  // constants.
  const Case cases[] = {
      {"x", ExprKind::Ident, ""},     {"x;", ExprKind::Ident, ""},     {"x;;", ExprKind::Ident, ""},
      {"';';", ExprKind::Const, ";"}, {"';;'", ExprKind::Const, ";;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto e = ConsoleUtil::parseCommand(c.input);
    EXPECT_EQ(e->kind, c.kind);
    if (c.kind == ExprKind::Const) {
      EXPECT_EQ(e->value.asString(), c.value);
    }
  }
  // Two final ";" leave one, which ends a statement: "1;;" runs as "1;".
  EXPECT_EQ(ConsoleUtil::runCommand("1;;").asInt(), 1);
  // "';" loses its ";" and leaves an open text.
  EXPECT_EQ(failure("';").get_kind(), ScriptErrorKind::UnterminatedString);
  // Parsing and running can be separate steps: the tree is kept and evaluated afterwards.
  auto tree = ConsoleUtil::parseCommand("2 * 3;");
  EXPECT_EQ(ConsoleUtil::runExpr(tree).asInt(), 6);
}

TEST_F(ConsoleUtilTest, RegisterObjectAndFunctionByKindOfValue) {
  auto callable = platform::rt::Callable::from([](int32_t x) { return x + 1; });
  struct Case {
    const char* name;
    Value value;
    bool asObject, asFunction;
  };
  // Texts, arrays, records, class objects and instances count as objects. Numbers, Bools and
  // enumeration values are neither objects nor functions, and registering them either way stores
  // nothing and raises no error.
  const Case cases[] = {
      {"object", Value(make<dvtest::Holder>()), true, false},
      {"array", Value(platform::rt::Array::of({Value(1)})), true, false},
      {"text", Value("hi"), true, false},
      {"record", Value(platform::rt::Record::of({{"a", Value(1)}})), true, false},
      {"class", Value::ofClass(dvtest::Holder::static_class()), true, false},
      {"int", Value(3), false, false},
      {"float", Value(2.5), false, false},
      {"bool", Value(true), false, false},
      {"function", Value(callable), false, true},
      {"enum value", platform::rt::toValue(flixel::system::debug::FlxDebuggerLayout::TOP), false, false},
  };
  // A reference to the interpreter's own table, so the checks see exactly what a command would
  // find.
  auto& variables = *ConsoleUtil::interp->variables;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an "o" or "f" stored by an earlier case would still be found in a case that
    // expects none.
    variables.clear();
    ConsoleUtil::registerObject("o", c.value);
    EXPECT_EQ(variables.has("o"), c.asObject);
    if (c.asObject) {
      EXPECT_EQ(variables.get("o"), c.value);
    }
    ConsoleUtil::registerFunction("f", c.value);
    EXPECT_EQ(variables.has("f"), c.asFunction);
  }
  // Null is stored as a null entry; a name registered again is replaced.
  ConsoleUtil::registerObject("gone", Value());
  EXPECT_TRUE(variables.has("gone"));
  EXPECT_TRUE(variables.get("gone").isNull());
  ConsoleUtil::registerObject("gone", Value("back"));
  EXPECT_EQ(ConsoleUtil::runCommand("gone + '!'").asString(), "back!");
  ConsoleUtil::registerFunction("inc", Value(callable));
  // The number from the command is passed to the native function as its int32_t, and the result
  // comes back as the command's value.
  EXPECT_EQ(ConsoleUtil::runCommand("inc(41)").asInt(), 42);
}

TEST_F(ConsoleUtilTest, GetFieldsOfEveryKindOfValue) {
  // The enumeration's statics are themselves described by a class, which can be wrapped as a class
  // object like any other.
  const platform::rt::ClassInfo& layoutStatics =
      *flixel::util::FlxEnumValues<flixel::system::debug::FlxDebuggerLayout>::enumInfo().get_statics();
  struct Case {
    const char* name;
    Value value;
    Names fields;
  };
  // Names are sorted without regard to case, and those with a leading underscore come last. Values
  // without fields, null included, give an empty list instead of an error.
  const Case cases[] = {
      {"the example class", Value(make<dvtest::Sampler>()), {"alpha", "Beta", "size", "_hidden"}},
      {"a number", Value(4), {}},
      {"a float", Value(0.5), {}},
      {"a Bool", Value(false), {}},
      {"null", Value(), {}},
      {"a class object", Value::ofClass(dvtest::Holder::static_class()), {"Alpha", "make_one", "zeta", "_secret"}},
      {"an enumeration",
       Value::ofClass(layoutStatics),
       {"BIG", "createByName", "getName", "LEFT", "MICRO", "RIGHT", "STANDARD", "TOP"}},
      {"a record",
       Value(platform::rt::Record::of({{"b", Value(1)}, {"_a", Value(2)}, {"A", Value(3)}})),
       {"A", "b", "_a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConsoleUtil::getFields(c.value), c.fields);
  }
  // An instance lists its fields and methods, accessors folded.
  Names holder = ConsoleUtil::getFields(Value(make<dvtest::Holder>()));
  // The statics belong to the class object and are missing from the instance's list.
  EXPECT_EQ(holder, (Names{"child", "volume"}));
  EXPECT_EQ(ConsoleUtil::sortFields({"_b", "c", "_A", "B", "a"}), (Names{"a", "B", "c", "_A", "_b"}));
}

TEST_F(ConsoleUtilTest, GlobalsAreLocalsThenVariablesInOrder) {
  ConsoleUtil::registerObject("zebra", Value("z"));
  ConsoleUtil::registerObject("apple", Value("a"));
  // Variables declared in a command outlive it, so they can still be listed afterwards.
  ConsoleUtil::runCommand("var later = 1; var early = 2");
  // The names keep the order in which they were declared or registered; unlike completion fields,
  // they are not sorted.
  EXPECT_EQ(ConsoleUtil::interp->getGlobals(), (Names{"later", "early", "zebra", "apple"}));
}

TEST_F(ConsoleUtilTest, FieldsOfNullAreInvalidAccessOnReadAndWrite) {
  ConsoleUtil::registerObject("holder", Value(make<dvtest::Holder>()));
  // The name is known and its value is null, so using a field of it is an invalid access and not
  // an unknown variable.
  ConsoleUtil::registerObject("nothing", Value());
  struct Case {
    const char* command;
    const char* field;
    int32_t position;
  };
  // The position is the zero-based index of the dot before the failing field: holder.child takes
  // up 0 to 11, so its next dot is at 12, and nothing takes up 0 to 6, so its dot is at 7.
  const Case cases[] = {
      {"holder.child.volume", "volume", 12},
      {"holder.child.volume = 3", "volume", 12},
      {"holder.child.volume += 3", "volume", 12},
      {"nothing.x", "x", 7},
      {"nothing.x = 1", "x", 7},
      {"nothing.f()", "f", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ScriptError e = failure(c.command);
    EXPECT_EQ(e.get_kind(), ScriptErrorKind::InvalidAccess);
    EXPECT_EQ(e.get_name(), c.field);
    EXPECT_EQ(e.get_position(), c.position);
  }
  // The errors leave the interpreter usable, and the holder itself still has its first volume.
  EXPECT_EQ(ConsoleUtil::runCommand("holder.volume").asInt(), 5);
}

TEST_F(ConsoleUtilTest, EngineErrorsComeBackAndTheConsoleGoesOn) {
  auto holder = make<dvtest::Holder>();
  ConsoleUtil::registerObject("holder", Value(holder));
  try {
    ConsoleUtil::runCommand("holder.volume = 11");
    ADD_FAILURE() << "no error";
  } catch (const platform::rt::Error& e) {
    // The setter's own message comes through the interpreter unchanged.
    EXPECT_STREQ(e.what(), "volume too loud");
  }
  EXPECT_EQ(holder->get_volume(), 5);
  EXPECT_EQ(ConsoleUtil::runCommand("holder.volume = 7").asInt(), 7);
  // The console works on the same object as the test, not on a copy, so the new volume is visible
  // here.
  EXPECT_EQ(holder->get_volume(), 7);
}

TEST_F(ConsoleUtilTest, ToArrayDrivesAnIteratorByName) {
  // Both functions capture a reference to this one record, so the count advanced by next is the
  // count that hasNext reads.
  auto state = platform::rt::Record::of({{"i", Value(0)}});
  auto iterator = platform::rt::Record::of({});
  iterator->set("hasNext", Value(platform::rt::Callable::from([state] { return state->get("i").asInt() < 3; })));
  // Returns ten times the count from before the increase, giving 0, 10 and 20; then the count is 3
  // and hasNext ends the loop.
  iterator->set("next", Value(platform::rt::Callable::from([state] {
                  int32_t i = state->get("i").asInt();
                  state->set("i", Value(i + 1));
                  return i * 10;
                })));
  EXPECT_EQ(Value(ConsoleUtil::interp->toArray(Value(iterator))).toString(), "[0,10,20]");
  EXPECT_THROW(ConsoleUtil::interp->toArray(Value(3)), platform::rt::Error);
  // One that never ends stops with an error.
  auto endless = platform::rt::Record::of({});
  endless->set("hasNext", Value(platform::rt::Callable::from([] { return true; })));
  endless->set("next", Value(platform::rt::Callable::from([] { return 0; })));
  // The conversion must have a limit of its own, since this hasNext never turns false.
  EXPECT_THROW(ConsoleUtil::interp->toArray(Value(endless)), platform::rt::Error);
}

TEST_F(ConsoleUtilTest, OperationsByName) {
  const platform::rt::ClassInfo* type =
      platform::rt::Reflection::resolveClass("flixel.system.debug.console.ConsoleUtil");
  ASSERT_TRUE(type);
  // Covers methods and fields alike. The parser and interp entries are not null only because SetUp
  // has already run init.
  for (const char* name : {"init", "parseCommand", "runCommand", "runExpr", "registerObject", "registerFunction",
                           "getFields", "sortFields", "log", "parser", "interp"})
    EXPECT_FALSE(platform::rt::Reflection::getStatic(*type, name).isNull()) << name;
  std::vector<Value> args{Value("40 + 2")};
  Value run = platform::rt::Reflection::getStatic(*type, "runCommand");
  // Calls runCommand as a script would, through a callable with a list of values, so the argument
  // and the result are converted on the way.
  EXPECT_EQ(run.asCallable().call(args).asInt(), 42);
  // Passes as long as logging raises no error; no output is checked.
  ConsoleUtil::log(Value("logged nowhere"));
}

}  // namespace
